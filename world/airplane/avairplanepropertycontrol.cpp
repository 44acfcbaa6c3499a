// The automatic controllers of the airplane property and the control
// operations the autopilots call.
//
// Autopilots set targets, not surfaces: a speed, an up vector, a pitch
// angle, a load factor or an angle of attack. Each controller inverts the
// aerodynamic model to find the control that gives its target, so an
// autopilot need not know the airplane. The flight step runs the controllers
// that are on before it computes the forces.

#include <math.h>

#include "world/airplane/avairplanepropertylocal.h"
#include "world/airplane/avatmosphere.h"

namespace {

const double kAlmostRightAngle = 1.5533430342749535;  // 89 degrees

}  // namespace

// ---- switching the controllers ----

int AvAirplaneProperty::SetPitchController(double pitch)
{
    controllers.pitchControllerOn = 1;
    controllers.gControllerOn = 0;
    controllers.aoaControllerOn = 0;
    controllers.pitchControllerTarget = pitch;
    return 1;
}

int AvAirplaneProperty::SetGController(double loadFactor)
{
    controllers.gControllerOn = 1;
    controllers.pitchControllerOn = 0;
    controllers.aoaControllerOn = 0;
    controllers.gControllerTarget = loadFactor;
    controllers.gControllerMinAOA = -avPi / 2.0;
    controllers.gControllerMaxAOA = avPi / 2.0;
    return 1;
}

// ---- running them ----

void AvAirplaneProperty::RunController(double dt)
{
    if (controllers.speedControllerOn == 1) {
        RunSpeedController(dt);
    }
    if (controllers.bankControllerOn == 1) {
        RunBankController();
    }
    if (controllers.pitchControllerOn == 1) {
        RunPitchController(dt);
    }
    if (controllers.gControllerOn == 1) {
        RunGController();
    }
    if (controllers.aoaControllerOn == 1) {
        RunAOAController();
    }
    if (controls.autoVariableGeometryWing == 1) {
        double v = status.speed;
        if (v < data.vgwSpeed1) {
            controls.variableGeometryWingControl = 1.0;
        } else if (v > data.vgwSpeed2) {
            controls.variableGeometryWingControl = 0.0;
        } else {
            controls.variableGeometryWingControl = 1.0 - (v - data.vgwSpeed1) / (data.vgwSpeed2 - data.vgwSpeed1);
        }
    }
}

// The thrust that balances drag and the pull of gravity along the path at
// the target speed, corrected by the speed error and its integral.
void AvAirplaneProperty::RunSpeedController(double dt)
{
    AvAirplaneStatus &s = status;
    double target = controllers.speedControllerTarget;
    double mg = GetTotalWeight() * avGravity;
    double a = AvClamp(s.angleOfAttack, -kAlmostRightAngle, kAlmostRightAngle);
    double lift = GetLift(a, target);
    double drag = GetDrag(a, target);
    KwVec3 gravity;
    s.attitude.WorldToLocal(gravity, KwVec3(0.0, -mg, 0.0));
    double balance = -(-cos(a) * drag + sin(a) * lift + gravity.z()) / cos(a);
    controllers.speedControllerIntegral =
        AvClamp(controllers.speedControllerIntegral + (target - s.speed) * dt, -5.0, 5.0);
    double need = (target - s.speed) * 0.2 * mg + 0.3 * mg * controllers.speedControllerIntegral + balance;

    if (need < 0.0) {
        controls.afterburnerControl = 0;
        controls.throttleControl = 0.0;
        double cleanDrag = drag / (s.spoiler * data.cdSpoiler + 1.0);
        controls.spoilerControl = AvClamp((-need / cleanDrag - 1.0) / data.cdSpoiler, 0.0, 1.0);
        return;
    }
    controls.spoilerControl = 0.0;
    if (data.hasAfterburner != 1) {
        SetThrottle(BisectThrottle(need));
        return;
    }
    double altitude = s.position.y();
    double military = data.isJet == 1 ? AvGetAltitudeThrustFactor(altitude) * data.thrustMilitary
                                 : GetPropellerThrust(1.0, altitude, s.speed);
    SetThrottleWithAfterburner(need, military, GetThrust(1.0, altitude, s.speed, 1));
}

// The afterburner goes on above 0.7 Tmil + 0.3 Tmax and off below 0.7 Tmil:
// a steady need between the two keeps the state it has.
void AvAirplaneProperty::SetThrottleWithAfterburner(double need, double military, double maxThrust)
{
    double span = maxThrust - military;
    double burning = fabs(span) > KwTolerance ? (need - military) / span : 0.0;
    if (status.afterburnerOn == 1) {
        if (need < 0.7 * military) {
            controls.afterburnerControl = 0;
            SetThrottle(need / military);
        } else if (need < 0.3 * military + 0.7 * maxThrust) {
            SetThrottle(0.7);
        } else {
            SetThrottle(burning);
        }
        return;
    }
    if (need <= 0.7 * military + 0.3 * maxThrust) {
        SetThrottle(AvClamp(need / military, 0.0, 1.0));
        return;
    }
    controls.afterburnerControl = 1;
    if (controls.throttleControl < 0.2) {
        controls.throttleControl = 0.2;
    }
    SetThrottle(burning);
}

// The throttle whose dry thrust is the need, to within 0.01.
double AvAirplaneProperty::BisectThrottle(double need) const
{
    double altitude = status.position.y();
    double lo = 0.0, hi = 1.0, mid = 0.5;
    while (hi - lo > 0.01) {
        mid = (lo + hi) / 2.0;
        double thrust = data.isJet == 1 ? AvGetAltitudeThrustFactor(altitude) * data.thrustMilitary * mid
                                   : GetPropellerThrust(mid, altitude, status.speed);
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
void AvAirplaneProperty::RunBankController()
{
    if (data.maxInputRoll <= KwTolerance) {
        controls.aileron = 0.0;
        return;
    }
    KwVec3 up;
    status.attitude.WorldToLocal(up, controllers.bankControllerUpVector);
    double error = atan2(-up.x(), up.y());
    double limit = controllers.bankControllerRollRateLimit / data.maxInputRoll;
    limit = limit < 1.0 ? limit : 1.0;
    controls.aileron = AvClamp(error * 4.0 * data.rollManeuver / (8.0 * data.maxInputRoll), -limit, limit);
}

// Moves the elevator at 2 per second toward the pitch of the next second,
// held back while the predicted load factor is out of bounds.
void AvAirplaneProperty::RunPitchController(double dt)
{
    if (!(dt > 0.0)) {
        return;
    }
    const AvAirplaneStatus &s = status;
    KwAttitude predicted = s.attitude;
    predicted.PitchUp(s.pitchRate + 0.5 * s.pitchAcceleration);
    const double *g = s.loadFactorHistory;
    double d1 = g[0] - g[1], d2 = g[1] - g[2];
    double f = g[0] + d1 / dt + 0.5 * (d1 - d2) / dt;
    double step = 0.0;
    if (-2.0 < f && f < 5.0) {
        if (predicted.p() > controllers.pitchControllerTarget) {
            step = -2.0 * dt;
        } else if (predicted.p() < controllers.pitchControllerTarget) {
            step = 2.0 * dt;
        }
        if (fabs(s.attitude.b()) > avPi / 2.0) {
            step = -step;
        }
    } else if (f < -3.0) {
        step = 2.0 * dt;
    }
    controls.elevator = AvClamp(controls.elevator + step, -1.0, 1.0);
}

// The rate at which the path turns in the pitch plane when the wing carries
// the lift: (lift up + gravity) across the path over m v.
double AvAirplaneProperty::FlightPathRate(double lift) const
{
    double m = GetTotalWeight();
    if (!(m * status.speed > KwTolerance)) {
        return 0.0;
    }
    KwVec3 world, local;
    status.attitude.LocalToWorld(world, KwVec3(0.0, lift, 0.0));
    world.AddY(-m * avGravity);
    status.attitude.WorldToLocal(local, world);
    return local.y() / (m * status.speed);
}

void AvAirplaneProperty::RunGController()
{
    double need = GetTotalWeight() * avGravity * controllers.gControllerTarget;
    double aoa = AvClamp(GetAOAForLift(need), controllers.gControllerMinAOA, controllers.gControllerMaxAOA);
    if (AvIsGroundState(status.airplaneState)) {
        aoa += kTwoDegrees;
    }
    controls.elevator = ElevatorForAOA(aoa, FlightPathRate(need));
}

void AvAirplaneProperty::RunAOAController()
{
    double aoa = controllers.aoaControllerTarget;
    int onGround = AvIsGroundState(status.airplaneState);
    double w = FlightPathRate(GetLift(aoa, status.speed));
    if (onGround) {
        aoa += kTwoDegrees;
        w = w < 0.0 ? 0.0 : w;
    }
    controls.elevator = ElevatorForAOA(aoa, w);
}

// Inverts the pitch model: in a steady pull the commanded angle of attack
// is the present one plus CPITSTAB / gain times the pitch rate. With
// post-stall pitch authority the extra pitch term is inverted too.
double AvAirplaneProperty::ElevatorForAOA(double aoa, double pathRate) const
{
    double gp, stability;
    GetPitchManeuverability(gp, stability);
    double elevatorSetting = 0.0;
    bool postStall = data.postStallPitch >= KwTolerance && fabs(status.pitchRate) < data.postStallPitch;
    if (!postStall) {
        double lead = gp > KwTolerance ? stability / gp * pathRate : 0.0;
        if (data.maxInputAOA > KwTolerance) {
            elevatorSetting = (lead + aoa) / data.maxInputAOA - controls.elevatorTrim;
        }
    } else if (gp > KwTolerance && data.maxInputAOA + data.postStallPitch > KwTolerance) {
        elevatorSetting = (aoa + (stability / gp + 1.0) * pathRate) / (data.maxInputAOA + data.postStallPitch);
    }
    return AvClamp(elevatorSetting, -1.0, 1.0);
}

// The angle of attack whose lift is the need, from the lift slope between
// 0 and 5 degrees at the present speed; 0 when there is no slope (at rest).
double AvAirplaneProperty::GetAOAForLift(double need) const
{
    double l0 = GetLift(0.0, status.speed);
    double slope = (GetLift(kFiveDegrees, status.speed) - l0) / kFiveDegrees;
    if (fabs(slope) <= KwTolerance) {
        return 0.0;
    }
    return (need - l0) / slope;
}

double AvAirplaneProperty::GetAOAForG(double loadFactor) const
{
    return GetAOAForLift(GetTotalWeight() * avGravity * loadFactor);
}

// ---- rudder ----

// Steers the nose onto the path, adding the sideslip that cancels the side
// force; nothing on the ground or below the first manoeuvre speed.
void AvAirplaneProperty::ComputeAutoRudder(double /*dt*/)
{
    const AvAirplaneStatus &s = status;
    double m = GetTotalWeight();
    if (s.speed < data.maneuverSpeed1 || AvIsGroundState(s.airplaneState) || data.maxInputSideslip <= KwTolerance) {
        controls.autoRudder = 0.0;
        return;
    }
    double r = -data.maxInputSideslip * controls.rudder;
    KwVec3 b;
    s.attitude.WorldToLocal(b, s.velocity);
    double o = atan2(-b.x(), b.z());
    double gy = GetYawManeuverability();
    double sideTerm = 0.0;
    if (gy > KwTolerance && m * s.speed > KwTolerance) {
        sideTerm = data.yawStability / gy * (-s.lateralForce / (m * s.speed));
    }
    controls.autoRudder = ((o - r) * 4.0 + sideTerm + r) / data.maxInputSideslip - controls.rudder;
}

int AvAirplaneProperty::SetRudderForSideslip(double sideslipAngle)
{
    double r = data.maxInputSideslip > KwTolerance ? -sideslipAngle / data.maxInputSideslip : 0.0;
    controls.rudder = AvClamp(r, -1.0, 1.0);
    return 1;
}

// On the ground the nose stays on the path, so the yaw model settles where
// (MXIPTSSA x rudder) x gain equals CYAWSTAB x yaw rate; the gain is the
// taxiing one (at least three times CYAWMANE). Dividing by the speed (at
// least 1 m/s) gives the turn per metre; its inverse is the turn radius.
double AvAirplaneProperty::GetGroundSteeringRate(double rudderSetting) const
{
    if (data.yawStability <= KwTolerance) {
        return 0.0;
    }
    double gain = GetYawManeuverability();
    gain = gain > 3.0 * data.yawManeuver ? gain : 3.0 * data.yawManeuver;
    double yawRate = data.maxInputSideslip * fabs(AvClamp(rudderSetting, -1.0, 1.0)) * gain / data.yawStability;
    double speed = status.speed > 1.0 ? status.speed : 1.0;
    return yawRate / speed;
}

// ---- engine and gear ----

int AvAirplaneProperty::SetThrottleForThrust(double thrust)
{
    if (data.isJet != 1) {
        SetThrottle(AvClamp(BisectThrottle(thrust), 0.0, 1.0));
        return 1;
    }
    if (data.thrustMilitary > thrust) {
        if (data.hasAfterburner == 1) {
            controls.afterburnerControl = 0;
        }
        SetThrottle(data.thrustMilitary > KwTolerance ? thrust / data.thrustMilitary : 0.0);
        return 1;
    }
    if (data.hasAfterburner != 1) {
        SetThrottle(data.thrustMilitary > KwTolerance ? thrust / data.thrustMilitary : 1.0);
        return 1;
    }
    controls.afterburnerControl = 1;
    if (controls.throttleControl < 0.2) {
        controls.throttleControl = 0.2;
    }
    double span = data.thrustAfterburner - data.thrustMilitary;
    double t = span > KwTolerance ? (thrust - data.thrustMilitary) / span : 1.0;
    SetThrottle(AvClamp(t, 0.2, 1.0));
    return 1;
}

int AvAirplaneProperty::SetLandingGear(double value)
{
    double v = AvClamp(value, 0.0, 1.0);
    if (AvIsGroundState(status.airplaneState) && v < 1.0 - KwTolerance) {
        return 1;
    }
    controls.landingGearControl = v;
    return 1;
}

int AvAirplaneProperty::ToggleLandingGear()
{
    if (controls.landingGearControl > 0.5 && !AvIsGroundState(status.airplaneState)) {
        controls.landingGearControl = 0.0;
    } else {
        controls.landingGearControl = 1.0;
    }
    return 1;
}

int AvAirplaneProperty::IsFiringGun() const
{
    if (weapons.numGunRound <= 0) {
        return 0;
    }
    bool selected = weapons.weaponOfChoice == AVWEAPON_GUN && triggers.fireWeaponButton.current == 1;
    return (selected || triggers.fireGunButton.current == 1) ? 1 : 0;
}
