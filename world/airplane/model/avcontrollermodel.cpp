#include "world/airplane/model/avcontrollermodel.h"

#include <math.h>

#include "geometry/kwtrig.h"
#include "world/airplane/avatmosphere.h"
#include "world/airplane/model/avmodelshared.h"
#include "world/airplane/model/avpropulsionmodel.h"
#include "world/data/avunits.h"

namespace {

const double kAlmostRightAngle = 1.5533430342749535;  // 89 degrees

// The throttle, 0..1, whose thrust the search finds for the need, to within
// 0.01. The interval's ends stay multiples of 1/128, so it halves exactly
// and the search always takes seven steps; its lower end is counted in
// 128ths and moves by a select, not a branch (whether the thrust falls
// short flips from step to step, which a branch mispredicts).
template <class Thrust>
double BisectForThrust(double need, Thrust thrust)
{
    int lo = 0;
    double mid = 0.5;
    for (int half = 64; half >= 1; half /= 2) {
        mid = (lo + half) * (1.0 / 128.0);
        lo += thrust(mid) < need ? half : 0;
    }
    return mid;
}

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
    // Whether the need calls for the afterburner changes often: the setting
    // and the throttle are chosen by selects. (Lighting it needs a throttle
    // of at least 0.2, but the throttle set after it replaces that anyway.)
    const bool dry = need <= 0.7 * military + 0.3 * maxThrust;
    const double dryThrottle = KwClampNanToLow(need / military, 0.0, 1.0);
    c.afterburnerControl = dry ? c.afterburnerControl : 1;
    setter.SetThrottle(c, dry ? dryThrottle : burning);
}

// The throttle whose dry thrust is the need, to within 0.01.
double AvControllerModel::BisectThrottle(double need) const
{
    const double altitude = in.altitude;
    if (data.isJet == 1) {
        // A jet's full dry thrust at the altitude, the same at every step.
        const double military = AvGetAltitudeThrustFactor(altitude) * data.thrustMilitary;
        return BisectForThrust(need, [military](double throttle) { return military * throttle; });
    }
    // A propeller's air, the same at every step too.
    const AvPropulsionModel engine(data, AvPropulsionInputs());
    const double density = AvPropulsionModel::DensityRatioAt(altitude);
    const double speed = in.aero.speed;
    return BisectForThrust(need, [&engine, density, speed](double throttle) {
        return engine.GetPropellerThrustAtDensityRatio(throttle, density, speed);
    });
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
    // Which side of the target the pitch is on changes often: the two masked
    // steps are added instead of branched on. At most one is not +0, and
    // with dt > 0 that one is no zero, so the sum is exactly it.
    const double target = k.pitchControllerTarget;
    double toward = (predicted > target ? -2.0 * dt : 0.0) + (predicted < target ? 2.0 * dt : 0.0);
    toward = fabs(in.attitude.Attitude().b()) > avPi / 2.0 ? -toward : toward;
    const double recover = f < -3.0 ? 2.0 * dt : 0.0;
    const double step = (-2.0 < f && f < 5.0) ? toward : recover;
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
