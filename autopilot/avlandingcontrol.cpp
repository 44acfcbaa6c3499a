#include <math.h>

#include "autopilot/avlandingautopilot.h"
#include "core/kwclamp.h"
#include "core/kwconstants.h"
#include "geometry/kwtrig.h"
#include "geometry/mesh/kwshell.h"
#include "simulation/avautopilotsimulation.h"
#include "world/airplane/avairplane.h"

// The control step in the air: the pattern phases, the final approach and
// the flare. Every phase flies through the shared control laws and the
// automatic controllers of the airplane property.

namespace {

const double kNoRollRateLimit = 1e32;
const double kGLimit = 3.0;

KwAttitude HeadingFrame(const KwAttitude &a)
{
    return KwAttitude(a.h(), 0.0, 0.0);
}

}  // namespace

double AvGetWingTipBankLimit(const AvAirplane &airplane, double height)
{
    const double clearance = 0.5;  // m
    const double floor = fmax(height, 0.0) * KW_RADIAN_PER_DEGREE;
    const KwShell *shell = airplane.GetCollisionShell();
    KwVec3 lo, hi;
    if (shell == nullptr || shell->OwnFrameBoundingBox(lo, hi) != KWOK || !(hi.x() - lo.x() > KwTolerance)) {
        return floor;
    }
    const double reach = (height + lo.y() - clearance) / (0.5 * (hi.x() - lo.x()));
    const double tip = reach >= 1.0 ? KW_PI / 2.0 : (reach > 0.0 ? asin(reach) : 0.0);
    return fmax(tip, floor);
}

double AvGetWingTipBankLimitAhead(const AvAirplane &airplane, double height)
{
    const AvAirplaneProperty &prop = airplane.GetProperty();
    KwVec3 v;
    prop.GetVelocity(v);
    const double roll = prop.GetRollManeuverability();
    const double lag = roll > KwTolerance ? KwClamp(2.0 / roll, 0.2, 2.0) : 2.0;
    return AvGetWingTipBankLimit(airplane, height + fmin(v.y(), 0.0) * lag);
}

int AvLandingAutopilot::ApplyControl(AvAirplane &airplane, AvAutopilotSimulation *sim, double step)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    KwAttitude frame = HeadingFrame(prop.GetAttitude());
    if (airplane.IsReplaying() != 1) {
        prop.SetShowVelocityIndicator(1);
        prop.SetMonitorIls(1);
    }
    descent.suppressStallCheck = 0;
    switch (phase) {
    case AVLANDING_STALL_RECOVERY:
        ControlStallRecovery(airplane);
        break;
    case AVLANDING_NO_ILS:
        ControlLevelTurn(airplane, sim, 3330.0, KW_PI / 2.0);
        prop.SetSpeedController(prop.GetCruiseSpeed());
        break;
    case AVLANDING_TO_ENTRY:
        SteerToward(airplane, sim, pattern.entryPoint - prop.GetPosition(), frame, step);
        HoldPatternAltitude(airplane, sim);
        prop.SetSpeedController(params.patternSpeed);
        break;
    case AVLANDING_STABILISE:
        ControlStabilise(airplane, sim, step);
        break;
    case AVLANDING_STRAIGHT_ON:
        prop.SetBankController(0.0, kNoRollRateLimit);
        prop.SetRudder(0.0);
        prop.SetSpeedController(params.patternSpeed);
        prop.ComputeAutoRudder(step);
        prop.SetLandingGear(0.0);
        prop.SetFlap(0.0);
        HoldPatternAltitude(airplane, sim);
        break;
    case AVLANDING_JOIN_TURN:
        ControlJoinTurn(airplane, sim, frame, step);
        break;
    case AVLANDING_DOWNWIND:
    case AVLANDING_DOWNWIND_DESCENT:
        ControlDownwind(airplane, sim, step);
        break;
    case AVLANDING_BASE_TURN:
    case AVLANDING_BASE_LEG:
        ControlBase(airplane, sim, step);
        break;
    case AVLANDING_FINAL_TURN:
        ControlFinalTurn(airplane, sim, step);
        break;
    case AVLANDING_FINAL:
        if (prop.IsOnGround() == 1) {
            ControlRollOut(airplane, sim, step);
        } else {
            ControlFinal(airplane, sim, step);
        }
        break;
    case AVLANDING_CLEARING:
        ControlClearing(airplane, sim, step);
        break;
    default:
        break;
    }
    return 1;
}

// The direction, turned by the crosswind correction of its own heading, is
// taken into the frame; the bank follows three times the heading error.
void AvLandingAutopilot::SteerToward(AvAirplane &airplane, AvAutopilotSimulation *sim, KwVec3 direction,
                                     const KwAttitude &frame, double step)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    direction.SetY(0.0);
    direction.RotateInXZPlane(
        GetWindCorrectionAngle(GetRelativeWind(sim), prop.GetSpeed(), KwAtan2(-direction.x(), direction.z())));
    KwVec3 local;
    frame.WorldToLocal(local, direction);
    double e = KwAtan2(-local.x(), local.z());
    prop.SetBankController(KwClamp(3.0 * e, -params.bankAngle, params.bankAngle), kNoRollRateLimit);
    prop.SetRudder(0.0);
    prop.ComputeAutoRudder(step);
}

void AvLandingAutopilot::HoldPatternAltitude(AvAirplane &airplane, AvAutopilotSimulation *sim)
{
    ControlOverTerrain(airplane, sim, pattern.patternAltitude, 0.0);
}

// The pattern's altitude and descent, held over rising terrain under the
// airplane and 5 and 10 s ahead of it (GetTerrainFloor): where the floor
// holds, the airplane flies level over the hill instead of on down. Without
// it a formation descending in its base turn in a tail wind passed 32 m
// over a hill beside the approach, its inner wingman 7 m lower.
void AvLandingAutopilot::ControlOverTerrain(AvAirplane &airplane, AvAutopilotSimulation *sim, double altitude,
                                            double climbRateOffset)
{
    const AvAirplaneProperty &prop = airplane.GetProperty();
    const KwVec3 &p = prop.GetPosition();
    KwVec3 v;
    prop.GetVelocity(v);
    double terrain = GetFieldElevation();
    for (const double ahead : {5.0, 10.0}) {
        terrain = fmax(terrain, avAutopilotTerrain.Get().GetFieldElevation(sim, p.x() + ahead * v.x(),
                                                                           p.z() + ahead * v.z()));
    }
    const double floor = GetTerrainFloor(altitude, terrain, pattern.touchDownPoint.y(), params.gearHeight);
    ControlAltitude(airplane, sim, floor, floor > altitude ? 0.0 : climbRateOffset, kGLimit);
}

// A variable-geometry nose comes down for the approach.
void AvLandingAutopilot::LowerNose(AvAirplane &airplane)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    if (prop.HasVariableGeometryNose() == 1 && prop.HasThrustVectoring() != 1) {
        prop.SetThrustVector(1.0);
    }
}

void AvLandingAutopilot::ControlStallRecovery(AvAirplane &airplane)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    prop.ClearSpeedController();
    prop.SetBankController(0.0, kNoRollRateLimit);
    prop.SetThrottle(1.0);
    prop.SetAfterburner(1);
    KwVec3 v;
    prop.GetVelocity(v);
    double g = KwAtan2(v.y(), sqrt(v.x() * v.x() + v.z() * v.z()));
    double fiveDegrees = 5.0 * KW_RADIAN_PER_DEGREE;
    prop.SetGController(KwClamp(1.0 + 0.4 * (fiveDegrees - g) / fiveDegrees, 0.0, 1.4));
}

// Too high, the airplane circles down; too low, it flies faster to climb.
void AvLandingAutopilot::ControlStabilise(AvAirplane &airplane, AvAutopilotSimulation *sim, double step)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    double y = prop.GetPosition().y();
    double f = KwClamp((pattern.patternAltitude - y) * 0.25 / 33.0 + 1.0, 1.0, 1.25);
    double bank = 0.0;
    if (y > pattern.patternAltitude) {
        const double above = (y - pattern.patternAltitude) * 30.0 * KW_RADIAN_PER_DEGREE / 330.0;
        bank = KwClamp(above, -params.bankAngle, params.bankAngle);
    }
    prop.SetBankController(bank, kNoRollRateLimit);
    prop.SetSpeedController(f * params.patternSpeed);
    prop.SetRudder(0.0);
    prop.ComputeAutoRudder(step);
    HoldPatternAltitude(airplane, sim);
    prop.SetLandingGear(0.0);
}

// Circles the joining circle's centre at full bank, corrects the radius by up
// to 3 degrees of bank, and rolls out onto the downwind heading.
void AvLandingAutopilot::ControlJoinTurn(AvAirplane &airplane, AvAutopilotSimulation *sim, const KwAttitude &frame,
                                         double step)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    prop.SetSpeedController(params.patternSpeed);
    KwVec3 toCentre = pattern.joinCircleCentre - prop.GetPosition();
    toCentre.SetY(0.0);  // the radius is measured on the ground
    KwVec3 p;
    frame.WorldToLocal(p, toCentre);
    KwVec3 z = GetRunwayAxis();
    z.RotateInXZPlane(GetWindCorrectionAngle(GetRelativeWind(sim), prop.GetSpeed(), KwAtan2(-z.x(), z.z())));
    KwVec3 local;
    frame.WorldToLocal(local, z);
    double e = KwAtan2(-local.x(), local.z());
    double threeDegrees = 3.0 * KW_RADIAN_PER_DEGREE;
    double c = KwClamp((p.Length() / params.patternTurnRadius - 1.0) * threeDegrees / 0.03, -threeDegrees,
                       threeDegrees);
    double rollOut = KwClamp(3.0 * e, -params.bankAngle, params.bankAngle);
    double bank;
    if (p.x() > 0.0) {
        bank = -c + (e < 0.0 ? rollOut : -params.bankAngle);
    } else if (p.x() < 0.0) {
        bank = c + (e > 0.0 ? rollOut : params.bankAngle);
    } else {
        bank = c + params.bankAngle;
    }
    prop.SetBankController(bank, kNoRollRateLimit);
    prop.SetRudder(0.0);
    prop.ComputeAutoRudder(step);
    HoldPatternAltitude(airplane, sim);
}

void AvLandingAutopilot::ControlDownwind(AvAirplane &airplane, AvAutopilotSimulation *sim, double step)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    prop.SetLandingGear(1.0);
    prop.SetFlap(1.0);
    LowerNose(airplane);
    SteerToward(airplane, sim, GetRunwayAxis(), prop.GetAttitude(), step);
    prop.SetSpeedController(params.landingSpeed);
    if (phase == AVLANDING_DOWNWIND) {
        HoldPatternAltitude(airplane, sim);
        return;
    }
    double l =
        (params.baseLegTime + 2.0 * params.finalLegTime) * params.landingSpeed + KW_PI * params.landingTurnRadius;
    double h = pattern.patternAltitude - pattern.touchDownPoint.y();
    KwVec3 q = ToIls(prop.GetPosition());
    ControlOverTerrain(airplane, sim, pattern.touchDownPoint.y() + h * (1.0 - q.z() / l), -h * params.landingSpeed / l);
}

void AvLandingAutopilot::ControlBase(AvAirplane &airplane, AvAutopilotSimulation *sim, double step)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    KwVec3 q = ToIls(prop.GetPosition());
    KwVec3 toAxis = FromIlsDirection(KwVec3(q.x() > 0.0 ? -1.0 : 1.0, 0.0, 0.0));
    SteerToward(airplane, sim, toAxis, prop.GetAttitude(), step);
    prop.SetSpeedController(params.landingSpeed);
    if (phase == AVLANDING_BASE_TURN) {
        KwVec3 forward;
        prop.GetAttitude().ComputeForward(forward);
        KwVec3 f = ToIlsDirection(forward);
        double r = params.landingTurnRadius;
        double remaining = r * (KW_PI / 2.0 - KwAtan2(fabs(f.x()), f.z())) +
                           params.baseLegTime * params.landingSpeed + r * KW_PI / 2.0 +
                           params.finalLegTime * params.landingSpeed;
        const double share = remaining / descent.descentPathLength;
        const double target = pattern.touchDownPoint.y() + descent.descentHeight * share;
        ControlOverTerrain(airplane, sim, target, -descent.descentHeight / descent.descentTime);
        return;
    }
    DescendToGlidePath(airplane, sim, q, -tan(glideSlope) * params.landingSpeed);
}

// Toward the aim point. Close to the runway the bank keeps the wing tips
// clear of it, as a wingman's does: a long-winged airplane soon banks a tip
// into the ground.
void AvLandingAutopilot::SteerToAim(AvAirplane &airplane, double step)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    double limit = params.bankAngle;
    if (phase == AVLANDING_FINAL) {
        limit = fmin(limit, AvGetWingTipBankLimitAhead(airplane, GetHeightAboveField(airplane)));
    }
    const KwVec3 &aim = descent.aimVector;
    prop.SetBankController(KwClamp(3.0 * KwAtan2(-aim.x(), aim.z()), -limit, limit), kNoRollRateLimit);
    prop.SetRudder(0.0);
    prop.ComputeAutoRudder(step);
}

// Down toward the glide path measured from where the final turn will end
// (q the ILS-local position); below it, the altitude held since the phase
// began: the airplane never climbs back to the glide path.
void AvLandingAutopilot::DescendToGlidePath(AvAirplane &airplane, AvAutopilotSimulation *sim, const KwVec3 &q,
                                            double climbRateOffset)
{
    double t = GetGlidePathHeight(q.z() + fabs(q.x()));
    if (t < airplane.GetProperty().GetPosition().y()) {
        ControlOverTerrain(airplane, sim, t, climbRateOffset);
    } else {
        ControlOverTerrain(airplane, sim, descent.holdAltitude, 0.0);
    }
}

void AvLandingAutopilot::ControlFinalTurn(AvAirplane &airplane, AvAutopilotSimulation *sim, double step)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    SteerToAim(airplane, step);
    KwVec3 q = ToIls(prop.GetPosition());
    LowerNose(airplane);
    DescendToGlidePath(airplane, sim, q, -descent.descentHeight / descent.descentTime);
    prop.SetSpeedController(params.landingSpeed);
}

// On the glide path down to the flare height, then the flare.
void AvLandingAutopilot::ControlFinal(AvAirplane &airplane, AvAutopilotSimulation *sim, double step)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    SteerToAim(airplane, step);
    double y = prop.GetPosition().y();
    double h = y - params.gearHeight - pattern.touchDownPoint.y();
    KwVec3 velocity;
    prop.GetVelocity(velocity);
    const int flaring = descent.flareStarted;
    if (IsFlaring(h, velocity.y()) == 1) {
        if (flaring != 1) {
            descent.flarePitch = prop.GetAttitude().p();
        }
        ControlFlareOut(airplane);
        return;
    }
    KwVec3 q = ToIls(prop.GetPosition());
    if (descent.glideSlopeCaptured != 1 && GetGlidePathHeight(q.z()) + params.gearHeight <= y) {
        descent.glideSlopeCaptured = 1;
    }
    if (descent.glideSlopeCaptured != 1) {
        ControlAltitude(airplane, sim, descent.holdAltitude, 0.0, kGLimit);
    } else {
        KwVec3 velocity;
        prop.GetVelocity(velocity);
        KwVec3 v = ToIlsDirection(velocity + GetRelativeWind(sim));
        double rate = GetFinalDescentRate(h, q, v);
        ControlAltitude(airplane, sim, GetGlidePathHeight(q.z()) + params.gearHeight, rate, kGLimit);
    }
    prop.SetLandingGear(1.0);
    prop.SetFlap(1.0);
    LowerNose(airplane);
    prop.SetSpeedController(params.landingSpeed);
}

// Idle, and a load factor that rounds the descent off; the pitch stays
// between level and 80 % of the tail-strike angle.
void AvLandingAutopilot::ControlFlareOut(AvAirplane &airplane)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    KwVec3 v;
    prop.GetVelocity(v);
    double horizontal = sqrt(v.x() * v.x() + v.z() * v.z());
    double g = KwAtan2(-v.y(), horizontal);
    double h = prop.GetPosition().y() - params.gearHeight - pattern.touchDownPoint.y();
    prop.ClearSpeedController();
    prop.SetThrottle(0.0);
    prop.SetGController(GetFlareLoadFactor(h, v.y()));
    const double lowest = fmin(descent.flarePitch, 0.0);
    prop.SetGControllerAOALimit(g + lowest, g + prop.GetTailStrikeAngle(0.8));
    descent.suppressStallCheck = 1;
}
