#include "world/airplane/model/avcontrollermodel.h"

#include <math.h>

#include "geometry/kwtrig.h"
#include "world/airplane/avatmosphere.h"
#include "world/airplane/model/avmodelshared.h"
#include "world/airplane/model/avpropulsionmodel.h"
#include "world/data/avunits.h"

namespace {

const double kAlmostRightAngle = 1.5533430342749535;  // 89 degrees

}  // namespace

void AvControllerModel::Run(AvAirplaneControllers &k, AvAirplaneControls &c, double dt) const
{
    if (k.speedControllerOn == 1) {
        RunSpeedController(k, c, dt);
    }
    if (k.bankControllerOn == 1) {
        RunBankController(k, c);
    }
    if (k.pitchControllerOn == 1) {
        RunPitchController(k, c, dt);
    }
    if (k.gControllerOn == 1) {
        RunGController(k, c);
    }
    if (k.aoaControllerOn == 1) {
        RunAOAController(k, c);
    }
    if (c.autoVariableGeometryWing == 1) {
        RunAutoWing(c);
    }
}

void AvControllerModel::RunAutoWing(AvAirplaneControls &c) const
{
    double v = in.aero.speed;
    if (v < data.vgwSpeed1) {
        c.variableGeometryWingControl = 1.0;
    } else if (v > data.vgwSpeed2) {
        c.variableGeometryWingControl = 0.0;
    } else {
        c.variableGeometryWingControl = 1.0 - (v - data.vgwSpeed1) / (data.vgwSpeed2 - data.vgwSpeed1);
    }
}

// The thrust that balances drag and the pull of gravity along the path at
// the target speed, corrected by the speed error and its integral.
void AvControllerModel::RunSpeedController(AvAirplaneControllers &k, AvAirplaneControls &c, double dt) const
{
    const AvAeroModel aero(data, in.aero);
    const double speed = in.aero.speed;
    double target = k.speedControllerTarget;
    double mg = in.totalMass * avGravity;
    double a = KwClampNanToLow(in.angleOfAttack, -kAlmostRightAngle, kAlmostRightAngle);
    double lift = aero.GetLift(a, target);
    double drag = aero.GetDrag(a, target);
    const double gravityDepth = in.attitude.LocalDepthOfVertical(-mg);
    double sa, ca;
    KwSinCos(a, sa, ca);
    double balance = -(-ca * drag + sa * lift + gravityDepth) / ca;
    k.speedControllerIntegral = KwClampNanToLow(k.speedControllerIntegral + (target - speed) * dt, -5.0, 5.0);
    double need = (target - speed) * 0.2 * mg + 0.3 * mg * k.speedControllerIntegral + balance;

    if (need < 0.0) {
        c.afterburnerControl = 0;
        c.throttleControl = 0.0;
        double cleanDrag = drag / (in.aero.spoiler * data.cdSpoiler + 1.0);
        c.spoilerControl = KwClampNanToLow((-need / cleanDrag - 1.0) / data.cdSpoiler, 0.0, 1.0);
        return;
    }
    c.spoilerControl = 0.0;
    const AvControlSettingModel setter(data, in.settings);
    if (data.hasAfterburner != 1) {
        setter.SetThrottle(c, BisectThrottle(need));
        return;
    }
    const AvPropulsionModel engine(data, AvPropulsionInputs());
    double altitude = in.altitude;
    double military = data.isJet == 1 ? AvGetAltitudeThrustFactor(altitude) * data.thrustMilitary
                                      : engine.GetPropellerThrust(1.0, altitude, speed);
    SetThrottleWithAfterburner(c, need, military, engine.GetThrust(1.0, altitude, speed, 1));
}

// The afterburner goes on above 0.7 Tmil + 0.3 Tmax and off below 0.7 Tmil:
// a steady need between the two keeps the state it has.
void AvControllerModel::SetThrottleWithAfterburner(AvAirplaneControls &c, double need, double military,
                                                   double maxThrust) const
{
    const AvControlSettingModel setter(data, in.settings);
    double span = maxThrust - military;
    double burning = fabs(span) > KwTolerance ? (need - military) / span : 0.0;
    if (in.afterburnerOn == 1) {
        if (need < 0.7 * military) {
            c.afterburnerControl = 0;
            setter.SetThrottle(c, need / military);
        } else if (need < 0.3 * military + 0.7 * maxThrust) {
            setter.SetThrottle(c, 0.7);
        } else {
            setter.SetThrottle(c, burning);
        }
        return;
    }
    if (need <= 0.7 * military + 0.3 * maxThrust) {
        setter.SetThrottle(c, KwClampNanToLow(need / military, 0.0, 1.0));
        return;
    }
    c.afterburnerControl = 1;
    if (c.throttleControl < 0.2) {
        c.throttleControl = 0.2;
    }
    setter.SetThrottle(c, burning);
}

// The throttle whose dry thrust is the need, to within 0.01.
double AvControllerModel::BisectThrottle(double need) const
{
    const AvPropulsionModel engine(data, AvPropulsionInputs());
    double altitude = in.altitude;
    // A jet's full dry thrust at the altitude, the same at every step of the
    // bisection.
    const double military = data.isJet == 1 ? AvGetAltitudeThrustFactor(altitude) * data.thrustMilitary : 0.0;
    // A propeller's air, the same at every step too.
    const double density = data.isJet == 1 ? 1.0 : AvPropulsionModel::DensityRatioAt(altitude);
    double lo = 0.0, hi = 1.0, mid = 0.5;
    while (hi - lo > 0.01) {
        mid = (lo + hi) / 2.0;
        double thrust = data.isJet == 1 ? military * mid
                                        : engine.GetPropellerThrustAtDensityRatio(mid, density, in.aero.speed);
        if (thrust < need) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return mid;
}

// Rolls toward the target up vector, the aileron limited so that the roll
// rate stays within the limit.
void AvControllerModel::RunBankController(const AvAirplaneControllers &k, AvAirplaneControls &c) const
{
    if (data.maxInputRoll <= KwTolerance) {
        c.aileron = 0.0;
        return;
    }
    KwVec3 up;
    in.attitude.WorldToLocal(up, k.bankControllerUpVector);
    double error = KwAtan2(-up.x(), up.y());
    double limit = k.bankControllerRollRateLimit / data.maxInputRoll;
    limit = limit < 1.0 ? limit : 1.0;
    c.aileron = KwClampNanToLow(error * 4.0 * data.rollManeuver / (8.0 * data.maxInputRoll), -limit, limit);
}

// Moves the elevator at 2 per second toward the pitch of the next second,
// held back while the predicted load factor is out of bounds.
void AvControllerModel::RunPitchController(const AvAirplaneControllers &k, AvAirplaneControls &c, double dt) const
{
    if (!(dt > 0.0)) {
        return;
    }
    const double predicted = in.attitude.PitchAfterPitchUp(in.pitchRate + 0.5 * in.pitchAcceleration);
    const double *g = in.loadFactorHistory;
    double d1 = g[0] - g[1], d2 = g[1] - g[2];
    double f = g[0] + d1 / dt + 0.5 * (d1 - d2) / dt;
    double step = 0.0;
    if (-2.0 < f && f < 5.0) {
        if (predicted > k.pitchControllerTarget) {
            step = -2.0 * dt;
        } else if (predicted < k.pitchControllerTarget) {
            step = 2.0 * dt;
        }
        if (fabs(in.attitude.Attitude().b()) > avPi / 2.0) {
            step = -step;
        }
    } else if (f < -3.0) {
        step = 2.0 * dt;
    }
    c.elevator = KwClampNanToLow(c.elevator + step, -1.0, 1.0);
}

// The rate at which the path turns in the pitch plane when the wing carries
// the lift: (lift up + gravity) across the path over m v.
double AvControllerModel::FlightPathRate(double lift) const
{
    double m = in.totalMass;
    double speed = in.aero.speed;
    if (!(m * speed > KwTolerance)) {
        return 0.0;
    }
    KwVec3 world, local;
    in.attitude.LocalToWorld(world, KwVec3(0.0, lift, 0.0));
    world.AddY(-m * avGravity);
    in.attitude.WorldToLocal(local, world);
    return local.y() / (m * speed);
}

void AvControllerModel::RunGController(const AvAirplaneControllers &k, AvAirplaneControls &c) const
{
    double need = in.totalMass * avGravity * k.gControllerTarget;
    double aoa = KwClampNanToLow(AvAeroModel(data, in.aero).GetAOAForLift(need), k.gControllerMinAOA, k.gControllerMaxAOA);
    if (in.onGround == 1) {
        aoa += kTwoDegrees;
    }
    c.elevator = ElevatorForAOA(c, aoa, FlightPathRate(need));
}

void AvControllerModel::RunAOAController(const AvAirplaneControllers &k, AvAirplaneControls &c) const
{
    double aoa = k.aoaControllerTarget;
    double w = FlightPathRate(AvAeroModel(data, in.aero).GetLift(aoa, in.aero.speed));
    if (in.onGround == 1) {
        aoa += kTwoDegrees;
        w = w < 0.0 ? 0.0 : w;
    }
    c.elevator = ElevatorForAOA(c, aoa, w);
}

// Inverts the pitch model: in a steady pull the commanded angle of attack
// is the present one plus CPITSTAB / gain times the pitch rate. With
// post-stall pitch authority the extra pitch term is inverted too.
double AvControllerModel::ElevatorForAOA(const AvAirplaneControls &c, double aoa, double pathRate) const
{
    double gp, stability;
    AvAeroModel(data, in.aero).GetPitchManeuverability(gp, stability);
    double elevatorSetting = 0.0;
    bool postStall = data.postStallPitch >= KwTolerance && fabs(in.pitchRate) < data.postStallPitch;
    if (!postStall) {
        double lead = gp > KwTolerance ? stability / gp * pathRate : 0.0;
        if (data.maxInputAOA > KwTolerance) {
            elevatorSetting = (lead + aoa) / data.maxInputAOA - c.elevatorTrim;
        }
    } else if (gp > KwTolerance && data.maxInputAOA + data.postStallPitch > KwTolerance) {
        elevatorSetting = (aoa + (stability / gp + 1.0) * pathRate) / (data.maxInputAOA + data.postStallPitch);
    }
    return KwClampNanToLow(elevatorSetting, -1.0, 1.0);
}

double AvControllerModel::GetAOAForG(double loadFactor) const
{
    return AOAForG(AvAeroModel(data, in.aero), in.totalMass, loadFactor);
}

double AvControllerModel::AOAForG(const AvAeroModel &aero, double totalMass, double loadFactor)
{
    return aero.GetAOAForLift(totalMass * avGravity * loadFactor);
}
