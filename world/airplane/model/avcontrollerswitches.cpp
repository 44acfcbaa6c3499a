// Switching the automatic controllers, the automatic rudder and the throttle
// for a thrust: the controller operations the autopilots call between steps.

#include <math.h>

#include "world/airplane/model/avcontrollermodel.h"
#include "world/airplane/model/avmodelshared.h"
#include "world/airplane/model/avtrackangle.h"
#include "world/data/avunits.h"

int AvControllerModel::SetSpeedController(AvAirplaneControllers &k, double speed)
{
    // A new target given while the controller is on keeps the integral. RunSpeedController weighs
    // it at 0.3 of the weight per unit and holds it to 5, so up to 1.5 times the weight of thrust
    // would drop out at once if it were cleared here.
    if (k.speedControllerOn != 1) {
        k.speedControllerIntegral = 0.0;
    }
    k.speedControllerOn = 1;
    k.speedControllerTarget = speed;
    return 1;
}

int AvControllerModel::SetBankController(AvAirplaneControllers &k, const KwAttitudeSinCos &attitude, double bank,
                                         double rollRateLimit)
{
    // The bank is turned once into a world up vector. RunBankController compares that fixed vector
    // with the attitude at each step, so the target does not follow a later change of heading;
    // holding a bank through a turn takes repeated calls.
    KwAttitudeSinCos target = attitude;
    target.SetB(bank);
    target.ComputeUp(k.bankControllerUpVector);
    k.bankControllerOn = 1;
    k.bankControllerRollRateLimit = rollRateLimit;
    return 1;
}

int AvControllerModel::SetBankControllerUpVector(AvAirplaneControllers &k, const KwVec3 &up, double rollRateLimit)
{
    k.bankControllerOn = 1;
    k.bankControllerUpVector = up;
    k.bankControllerRollRateLimit = rollRateLimit;
    return 1;
}

int AvControllerModel::SetPitchController(AvAirplaneControllers &k, double pitch)
{
    // Pitch, G and angle of attack all write the elevator, and Run takes them in that order, so
    // with two on the later one would overwrite the earlier.
    k.pitchControllerOn = 1;
    k.gControllerOn = 0;
    k.aoaControllerOn = 0;
    k.pitchControllerTarget = pitch;
    return 1;
}

int AvControllerModel::SetGController(AvAirplaneControllers &k, double loadFactor)
{
    k.gControllerOn = 1;
    k.pitchControllerOn = 0;
    k.aoaControllerOn = 0;
    k.gControllerTarget = loadFactor;
    // Each call opens the angle limits to 90 degrees either way, so SetGControllerAOALimit has
    // effect only when called after this one, and again after each new load factor.
    k.gControllerMinAOA = -avPi / 2.0;
    k.gControllerMaxAOA = avPi / 2.0;
    return 1;
}

int AvControllerModel::SetGControllerAOALimit(AvAirplaneControllers &k, double minAOA, double maxAOA)
{
    k.gControllerMinAOA = minAOA;
    k.gControllerMaxAOA = maxAOA;
    return 1;
}

int AvControllerModel::SetAOAController(AvAirplaneControllers &k, double aoa, double gain)
{
    k.aoaControllerOn = 1;
    k.aoaControllerTarget = aoa;
    k.aoaControllerGain = gain;
    k.pitchControllerOn = 0;
    k.gControllerOn = 0;
    return 1;
}

int AvControllerModel::ClearSpeedController(AvAirplaneControllers &k)
{
    // The throttle, spoiler and afterburner stay as the last step left them. The old integral may
    // stay too, since SetSpeedController zeroes it when it finds the controller off.
    k.speedControllerOn = 0;
    return 1;
}

int AvControllerModel::ClearBankController(AvAirplaneControllers &k)
{
    k.bankControllerOn = 0;
    return 1;
}

int AvControllerModel::ClearPitchController(AvAirplaneControllers &k)
{
    k.pitchControllerOn = 0;
    return 1;
}

int AvControllerModel::ClearGController(AvAirplaneControllers &k)
{
    k.gControllerOn = 0;
    return 1;
}

int AvControllerModel::ClearAOAController(AvAirplaneControllers &k)
{
    k.aoaControllerOn = 0;
    return 1;
}

int AvControllerModel::ClearAllController(AvAirplaneControllers &k)
{
    // The automatic wing is switched in the settings record, so it goes on running after this.
    k.speedControllerOn = 0;
    k.bankControllerOn = 0;
    k.pitchControllerOn = 0;
    k.gControllerOn = 0;
    k.aoaControllerOn = 0;
    return 1;
}

// Steers the nose onto the path, adding the sideslip that cancels the side
// force.
void AvControllerModel::ComputeAutoRudder(AvAirplaneControls &c) const
{
    ComputeAutoRudder(data, in.aero, in.onGround, [this] { return in.totalMass; }, in.attitude, in.velocity,
                      in.lateralForce, c);
}

bool AvControllerModel::AutoRudderOff(const AvAirplaneData &data, double speed, int onGround)
{
    // The last test also keeps AutoRudder from dividing by a sideslip range of zero.
    return speed < data.maneuverSpeed1 || onGround == 1 || data.maxInputSideslip <= KwTolerance;
}

double AvControllerModel::AutoRudder(const AvAirplaneData &data, const AvAeroInputs &aero, double totalMass,
                                     const KwAttitudeSinCos &attitude, const KwVec3 &velocity, double lateralForce,
                                     double rudder)
{
    const double m = totalMass, speed = aero.speed;
    double r = -data.maxInputSideslip * rudder;
    double o = AvTrackAngleOffNose(attitude, velocity);
    double gy = AvAeroModel(data, aero).GetYawManeuverability();
    double sideTerm = 0.0;
    // Force over mass times speed is the rate, in rad/s, at which the side force turns the path.
    // With hardly any yaw gain or momentum the quotients would blow up, so the term stays 0.
    if (gy > KwTolerance && m * speed > KwTolerance) {
        sideTerm = data.yawStability / gy * (-lateralForce / (m * speed));
    }
    // GetEffectiveRudder adds the rudder setting back, so subtracting it here leaves the quotient
    // as the sum. With the rudder at 0, no side force, a range of 0.2 rad and the path 0.02 rad
    // off the nose, the result is 0.02 * 4 / 0.2 = 0.4. It is not clamped here.
    return ((o - r) * 4.0 + sideTerm + r) / data.maxInputSideslip - rudder;
}

int AvControllerModel::SetThrottleForThrust(AvAirplaneControls &c, double thrust) const
{
    const AvControlSettingModel setter(data, in.settings);
    if (data.isJet != 1) {
        // The bisection ends between 1/128 and 127/128: a thrust of 0 gives the first, one beyond
        // full power the second.
        setter.SetThrottle(c, KwClampNanToLow(BisectThrottle(thrust), 0.0, 1.0));
        return 1;
    }
    if (data.thrustMilitary > thrust) {
        if (data.hasAfterburner == 1) {
            c.afterburnerControl = 0;
        }
        setter.SetThrottle(c, data.thrustMilitary > KwTolerance ? thrust / data.thrustMilitary : 0.0);
        return 1;
    }
    if (data.hasAfterburner != 1) {
        setter.SetThrottle(c, data.thrustMilitary > KwTolerance ? thrust / data.thrustMilitary : 1.0);
        return 1;
    }
    c.afterburnerControl = 1;
    if (c.throttleControl < 0.2) {
        c.throttleControl = 0.2;
    }
    double span = data.thrustAfterburner - data.thrustMilitary;
    double t = span > KwTolerance ? (thrust - data.thrustMilitary) / span : 1.0;
    // The floor of 0.2 keeps SetThrottle from putting out the afterburner just lit. With 50
    // military and 80 afterburner thrust, 65 gives 0.5, while 53 gives 0.1 and is raised to 0.2.
    setter.SetThrottle(c, KwClampNanToLow(t, 0.2, 1.0));
    return 1;
}
