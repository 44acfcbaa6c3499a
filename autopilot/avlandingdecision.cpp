/*
 * Decides, step by step, which phase of an automatic landing the airplane is in. MakeDecision
 * keeps or finds an ILS, waits out a stall recovery, shifts the pattern with a moving ship and
 * then lets DecidePhase judge the current phase. The phases communicate through the shared phase,
 * pattern, descent, params and taxi members: a transition that plans a descent stores it in
 * descent for the steps that follow. The order matters: SetUpForAirplane gives speeds and radii,
 * TakeIls lays out the pattern from them, and StartApproach then picks the first phase.
 */
#include <math.h>

#include "autopilot/avlandingautopilot.h"
#include "core/kwconstants.h"
#include "core/kwlog.h"
#include "geometry/kwtrig.h"
#include "simulation/avautopilotsimulation.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanestate.h"
#include "world/ground/avground.h"
#include "world/records/avintentionkeys.h"
#include "world/sky/avweather.h"

// The decision step: keeps the ILS valid, moves the pattern with a moving
// carrier and advances the phase of the traffic pattern.

namespace {

// Below the pattern altitude by more than this the airplane is too low and
// starts the pattern again (m).
const double kTooLow = 33.0;

// Drops the height, so that distances and bearings worked out from the result are horizontal ones.
KwVec3 Ground(const KwVec3 &p)
{
    return KwVec3(p.x(), 0.0, p.z());
}

}  // namespace

// The ILS hangs on the carrier property, so a ground without one gives 0 and leaves both outputs
// as they were. Test the result before using them.
int AvGetIlsPose(KwVec3 &position, KwAttitude &attitude, const AvGround &ground)
{
    AvAircraftCarrierProperty *carrier = ground.GetProperty().GetAircraftCarrierProperty();
    if (carrier == nullptr) {
        return 0;
    }
    carrier->GetILS().GetLandingPositionAndAttitude(position, attitude);
    return 1;
}

// The ILS is remembered by its search key and looked up at each use instead of being held as a
// pointer. Callers must be ready for null.
AvGround *AvLandingAutopilot::GetIlsGround(const AvAutopilotSimulation *sim) const
{
    if (ilsGroundKey == AVEXISTENCE_NO_KEY || sim == nullptr) {
        return nullptr;
    }
    return sim->FindGroundBySearchKey(ilsGroundKey);
}

void AvLandingAutopilot::SetUpForAirplane(const AvAirplane &airplane, double bankLimit)
{
    AvLandingPath::SetUpForAirplane(airplane.GetProperty(), bankLimit);
}

// Needs the speeds, leg times and radii of a set-up, because SetUpPattern builds from them. The
// pose result is not tested here: SetIls and FindNearestIls have already made sure that the ground
// has an ILS.
void AvLandingAutopilot::TakeIls(const AvAirplane &airplane, AvGround *ground)
{
    ilsGroundKey = ground->GetSearchKey();
    KwVec3 position;
    KwAttitude attitude;
    AvGetIlsPose(position, attitude, *ground);
    SetUpPattern(position, attitude, airplane.GetProperty().GetPosition());
}

// Straight in when the airplane is already in the envelope, else the pattern
// from its entry. The altitude held below the glide path is at least 330 m
// above the touch-down point, not above sea level.
void AvLandingAutopilot::StartApproach(const AvAirplane &airplane)
{
    const AvAirplaneProperty &prop = airplane.GetProperty();
    KwVec3 velocity;
    prop.GetVelocity(velocity);
    if (IsInStraightInEnvelope(prop.GetPosition(), velocity) == 1) {
        // With the touch-down point at 100 m the floor is 430 m: an airplane at 300 m is to hold
        // 430 m, one at 600 m holds 600 m.
        double floor = pattern.touchDownPoint.y() + 330.0;
        descent.holdAltitude = prop.GetPosition().y() > floor ? prop.GetPosition().y() : floor;
        // No descent is planned: the airplane holds its altitude until the
        // glide path comes down to it (the plan's rate is read in phase 8).
        descent.descentHeight = 0.0;
        descent.descentPathLength = 0.0;
        // One second and not zero, so that a rate taken as height over time comes out as 0 instead
        // of dividing by zero.
        descent.descentTime = 1.0;
        // Starting in the final turn skips the whole pattern. The next decision computes the aim
        // and moves on to the final once IsFinalTurnComplete agrees.
        phase = AVLANDING_FINAL_TURN;
    } else {
        phase = AVLANDING_TO_ENTRY;
    }
}

// A ground without an ILS is refused before anything is changed, so the ILS and phase held so far
// stay in force.
int AvLandingAutopilot::SetIls(const AvAirplane &airplane, AvGround *ilsGround)
{
    if (ilsGround == nullptr || ilsGround->GetProperty().GetAircraftCarrierProperty() == nullptr) {
        return 0;
    }
    TakeIls(airplane, ilsGround);
    StartApproach(airplane);
    return 1;
}

// Answers for the ILS passed in, with the current parameters, and does not take it: the held ILS
// and the pattern stay as they are. On 0 the outputs are not written.
int AvLandingAutopilot::GetApproachPath(double &startSpeed, KwVec3 startPositions[2], KwAttitude startAttitudes[2],
                                        AvLandingPoints paths[2], const AvGround *ilsGround) const
{
    KwVec3 position;
    KwAttitude attitude;
    if (ilsGround == nullptr || AvGetIlsPose(position, attitude, *ilsGround) != 1) {
        return 0;
    }
    AvLandingPath::GetApproachPath(startSpeed, startPositions, startAttitudes, paths, position, attitude);
    return 1;
}

int AvLandingAutopilot::FindNearestIls(double requiredLength, const AvAirplane &airplane,
                                       const AvAutopilotSimulation *sim)
{
    // The held key is given up before the search, so a search that finds nothing also leaves the
    // autopilot without an ILS.
    ilsGroundKey = AVEXISTENCE_NO_KEY;
    AvGround *best = nullptr;
    double bestDistance = 0.0;
    const KwVec3 &from = airplane.GetProperty().GetPosition();
    for (int i = 0; i < sim->GetNumIlsGround(); ++i) {
        AvGround *g = sim->GetIlsGround(i);
        KwVec3 position, landing;
        KwAttitude attitude;
        // Grounds that move are passed over, so a ship under way becomes the ILS only through
        // SetIls.
        if (g == nullptr || g->IsAlive() != 1 || g->GetProperty().GetVelocity().Length() >= KwTolerance ||
            AvGetIlsPose(position, attitude, *g) != 1) {
            continue;
        }
        // Without the pitch the landing direction is level. Landing goes along the local -z of the
        // ILS, the approach comes in from +z.
        attitude.SetP(0.0);
        attitude.LocalToWorld(landing, KwVec3(0.0, 0.0, -1.0));
        if (sim->IsRunwayAlong(position, landing, requiredLength) != 1) {
            continue;
        }
        double d = AvHorizontalDistance(position, from);
        // The strict comparison keeps the first found of two grounds at equal distance.
        if (best == nullptr || d < bestDistance) {
            best = g;
            bestDistance = d;
        }
    }
    if (best != nullptr) {
        ilsGroundKey = best->GetSearchKey();
    }
    return best != nullptr ? 1 : 0;
}

// The wind as felt in the frame of the ILS, which is also the frame of a pattern carried along by
// a ship. In still air a ship moving at 10 m/s along +z gives a wind of 10 m/s along -z. Without
// an ILS it is simply the weather's wind.
KwVec3 AvLandingAutopilot::GetRelativeWind(AvAutopilotSimulation *sim) const
{
    KwVec3 wind = sim->GetWeather().GetWind();
    const AvGround *ground = GetIlsGround(sim);
    if (ground != nullptr) {
        wind -= ground->GetProperty().GetVelocity();
    }
    return wind;
}

int AvLandingAutopilot::CheckEmergency(AvAirplane &airplane)
{
    if (airplane.GetProperty().GetAirplaneState() == AVSTATE_STALL && descent.suppressStallCheck != 1) {
        emergencyMode = AVEMERGENCY_SPEED;
        phase = AVLANDING_STALL_RECOVERY;
        // Each call that finds the stall adds another 5 % of the reference speed, up to the cap. A
        // reference of 70 goes to 73.5, then 77. The next set-up works the landing speed out again
        // from landingSpeedFactor.
        params.landingSpeed += 0.05 * params.referenceLandingSpeed;
        double cap = AVLANDING_MAX_SPEED_FACTOR * params.referenceLandingSpeed;
        params.landingSpeed = params.landingSpeed < cap ? params.landingSpeed : cap;
    }
    return 1;
}

int AvLandingAutopilot::SaveIntention(FILE *fp, const AvAutopilotSimulation *) const
{
    fprintf(fp, "%s %d %d\n", AvIntentionKeywordText(AVINTENTIONKEY_LANDING_), checkRunwayClear, useClearingPath);
    return 1;
}

// The set-up is made again for the airplane as it is now: its weight may
// have changed since the first one, and the pattern height follows it.
void AvLandingAutopilot::RetryPattern(const AvAirplane &airplane, const AvGround *ground)
{
    // Counts the attempt and, from the second one on, raises the landing speed factor that the
    // set-up below multiplies in.
    Retry();
    // The bank in use is passed as the limit, so a lower limit given at an earlier set-up survives
    // the retry.
    SetUpForAirplane(airplane, params.bankAngle);
    KwVec3 position;
    KwAttitude attitude;
    if (AvGetIlsPose(position, attitude, *ground) == 1) {
        // The downwind side is chosen afresh from where the airplane is now.
        SetUpPattern(position, attitude, airplane.GetProperty().GetPosition());
    }
}

void AvLandingAutopilot::MoveWithIls(const AvGround &ground, double step)
{
    const AvGroundProperty &prop = ground.GetProperty();
    if (prop.GetSpeed() > KwTolerance) {
        KwVec3 moved = prop.GetVelocity() * step;
        // The entry point is not shifted, since PlanEntryPoint works it out anew from the moved
        // circle centre while the airplane flies to the entry.
        pattern.touchDownPoint += moved;
        pattern.downwindStart += moved;
        pattern.joinCircleCentre += moved;
    }
}

int AvLandingAutopilot::MakeDecision(AvAirplane &airplane, AvAutopilotSimulation *sim, double step)
{
    const AvAirplaneProperty &prop = airplane.GetProperty();
    if (isSetUp != 1) {
        // A limit of 90 degrees leaves the category's own bank in force, because the smaller of
        // the two is taken and both category banks are below it.
        SetUpForAirplane(airplane, KW_PI / 2.0);
    }
    AvGround *ground = GetIlsGround(sim);
    // With no ILS the search runs again at each decision, so an airplane without one picks one up
    // as soon as a fitting ground exists.
    if (ground == nullptr || phase == AVLANDING_NO_ILS || ground->IsAlive() != 1) {
        ground = nullptr;
        if (FindNearestIls(params.requiredRunwayLength, airplane, sim) == 1) {
            ground = GetIlsGround(sim);
            TakeIls(airplane, ground);
            StartApproach(airplane);
        } else {
            phase = AVLANDING_NO_ILS;
        }
    }
    if (phase == AVLANDING_STALL_RECOVERY) {
        // Speed and height must both be back before recovery ends. Control then runs on, so
        // DecidePhase judges the straight-on phase within this same step.
        if (!(prop.GetSpeed() >= prop.GetManeuverSpeed2() && prop.GetPosition().y() >= pattern.patternAltitude)) {
            return 1;
        }
        phase = AVLANDING_STRAIGHT_ON;
    }
    if (ground == nullptr || phase == AVLANDING_NO_ILS) {
        phase = AVLANDING_NO_ILS;
        return 1;
    }
    // Done before DecidePhase, so that positions are compared with the pattern where the ship is
    // now.
    MoveWithIls(*ground, step);
    // Seconds flown in the base turn. The step in which the turn ends is still counted, because
    // DecideBase passes the time on to GetFinalTurnRadius before the phase is left.
    pattern.baseTurnTime = phase == AVLANDING_BASE_TURN ? pattern.baseTurnTime + step : 0.0;
    return DecidePhase(airplane, sim, *ground);
}

int AvLandingAutopilot::DecidePhase(AvAirplane &airplane, AvAutopilotSimulation *sim, const AvGround &ground)
{
    const AvAirplaneProperty &prop = airplane.GetProperty();
    KwVec3 d = Ground(prop.GetPosition());
    double y = prop.GetPosition().y();
    switch (phase) {
    case AVLANDING_TO_ENTRY:
        DecideEntry(airplane, sim, ground, d);
        return 1;
    case AVLANDING_STABILISE:
        // This band of 10 % and 20 m is narrower than the 20 % and 33 m that DecideEntry allows,
        // so an airplane that has just settled is not sent straight back to stabilise.
        if (prop.GetSpeed() >= 0.9 * params.patternSpeed && prop.GetSpeed() <= 1.1 * params.patternSpeed &&
            y >= pattern.patternAltitude - 20.0 && y <= pattern.patternAltitude + 20.0) {
            airplane.GetProperty().ClearSpeedController();
            phase = AVLANDING_STRAIGHT_ON;
        }
        return 1;
    case AVLANDING_STRAIGHT_ON:
        // Flying on to 3.2 turn radii from the circle leaves room for a tangent to it:
        // PlanEntryPoint refuses an airplane close to the circle. For a radius of 1000 m that is
        // 3200 m.
        if (AvHorizontalDistance(d, pattern.joinCircleCentre) > 3.2 * params.patternTurnRadius) {
            phase = AVLANDING_TO_ENTRY;
        }
        return 1;
    case AVLANDING_JOIN_TURN:
        DecideJoinTurn(airplane, sim, ground);
        return 1;
    case AVLANDING_DOWNWIND: {
        if (y < pattern.patternAltitude - kTooLow) {
            phase = AVLANDING_STABILISE;
            RetryPattern(airplane, &ground);
        }
        // A positive z in the ILS frame means that the airplane, flying away along the downwind,
        // has passed abeam the touch-down point.
        if (ToIls(prop.GetPosition()).z() > 0.0) {
            phase = AVLANDING_DOWNWIND_DESCENT;
        }
        return 1;
    }
    case AVLANDING_DOWNWIND_DESCENT:
        DecideDownwind(airplane, GetRelativeWind(sim));
        return 1;
    case AVLANDING_BASE_TURN:
    case AVLANDING_BASE_LEG:
        DecideBase(airplane, GetRelativeWind(sim));
        return 1;
    case AVLANDING_FINAL_TURN:
    case AVLANDING_FINAL: {
        KwVec3 wind = GetRelativeWind(sim);
        KwAttitude frame = KwAttitude(prop.GetAttitude().h(), 0.0, 0.0);
        // Must come before IsFinalTurnComplete, which reads the aim vector stored here.
        ComputeAim(d, frame, wind, prop.GetSpeed());
        if (phase == AVLANDING_FINAL_TURN && IsFinalTurnComplete(d, frame) == 1) {
            int clear = 1;
            if (checkRunwayClear == 1) {
                // The runway axis points out toward the approach, so its negative is the direction
                // of landing. With the check switched off the runway counts as clear.
                clear = sim->IsRunwayClear(pattern.touchDownPoint, -GetRunwayAxis(), params.requiredRunwayLength);
            }
            DecideAfterFinalTurn(y, clear);
        } else if (phase == AVLANDING_FINAL) {
            DecideRollOut(airplane, sim);
        }
        return 1;
    }
    case AVLANDING_CLEARING:
        return 1;
    default:
        return 0;
    }
}

void AvLandingAutopilot::DecideEntry(const AvAirplane &airplane, AvAutopilotSimulation *sim, const AvGround &ground,
                                     const KwVec3 &d)
{
    const AvAirplaneProperty &prop = airplane.GetProperty();
    double speed = prop.GetSpeed(), y = prop.GetPosition().y();
    int inBand = speed >= 0.8 * params.patternSpeed && speed <= 1.2 * params.patternSpeed &&
                 y >= pattern.patternAltitude - kTooLow && y <= pattern.patternAltitude + kTooLow;
    if (inBand != 1) {
        phase = AVLANDING_STABILISE;
        // Only being too low counts as a failed attempt. An airplane too high, too fast or too
        // slow just stabilises with the same parameters.
        if (y < pattern.patternAltitude - kTooLow) {
            RetryPattern(airplane, &ground);
        }
    } else if (PlanEntryPoint(d, GetRelativeWind(sim).Length()) != 1) {
        // PlanEntryPoint found no tangent, which means the airplane has come to the joining circle
        // and turns along it.
        phase = AVLANDING_JOIN_TURN;
    }
    pattern.downwindStart.SetY(0.0);
    pattern.joinCircleCentre.SetY(0.0);
    if (inBand == 1) {
        pattern.entryPoint.SetY(0.0);
    }
}

void AvLandingAutopilot::DecideJoinTurn(const AvAirplane &airplane, AvAutopilotSimulation *sim, const AvGround &ground)
{
    const AvAirplaneProperty &prop = airplane.GetProperty();
    KwVec3 z = GetRunwayAxis();
    // The downwind runs along the axis, away from the landing direction. The axis is turned by the
    // wind correction to get the heading that keeps the path parallel to the runway.
    z.RotateInXZPlane(GetWindCorrectionAngle(GetRelativeWind(sim), prop.GetSpeed(), KwAtan2(-z.x(), z.z())));
    KwVec3 local;
    // Only the heading is taken from the attitude, so bank and pitch in the turn do not distort
    // the error.
    KwAttitude(prop.GetAttitude().h(), 0.0, 0.0).WorldToLocal(local, z);
    double e = KwAtan2(-local.x(), local.z());
    if (prop.GetPosition().y() < pattern.patternAltitude - kTooLow) {
        phase = AVLANDING_STABILISE;
        RetryPattern(airplane, &ground);
    }
    if (fabs(e) < KW_RADIAN_PER_DEGREE) {
        phase = AVLANDING_DOWNWIND;
    }
}

// The base turn begins a final leg's length past the touch-down point, and
// in a wind that blows toward the runway along it, farther by as much as the
// wind carries the airplane over the ground through the two turns and the
// base leg: else the final turn ends that much nearer the runway, the final
// is short, and a fast airplane comes down it steeply and hard.
void AvLandingAutopilot::DecideDownwind(const AvAirplane &airplane, const KwVec3 &wind)
{
    const KwVec3 &position = airplane.GetProperty().GetPosition();
    // The wind's part toward the runway on final. A wind the other way counts as zero and does not
    // bring the base turn forward.
    const double tail = fmax(-ToIlsDirection(wind).z(), 0.0);
    const double turnsAndBase = params.landingSpeed > KwTolerance
                                    ? KW_PI * params.landingTurnRadius / params.landingSpeed + params.baseLegTime
                                    : 0.0;
    // At 70 m/s with a radius of 500 m and base and final legs of 15 s, the turns and base take
    // 37.4 s. A tail wind of 5 m/s adds 187 m to the final leg's 1050 m, so the turn begins 1237 m
    // out.
    if (ToIls(position).z() > params.finalLegTime * params.landingSpeed + tail * turnsAndBase) {
        pattern.downwindEndPosition = position;
        descent.holdAltitude = position.y();
        // The way still to fly: base, final and two quarter turns. With the figures above it is
        // 3671 m or 52.4 s, so 304.8 m of height asks for about 5.8 m/s of sink.
        descent.descentPathLength =
            (params.baseLegTime + params.finalLegTime) * params.landingSpeed + KW_PI * params.landingTurnRadius;
        descent.descentHeight = position.y() - pattern.touchDownPoint.y();
        descent.descentTime = descent.descentPathLength / params.landingSpeed;
        phase = AVLANDING_BASE_TURN;
    }
}

// The base turn ends when the airplane's path over the ground crosses the
// runway's line: its heading, turned into the wind, does not, and in a wind
// along the runway a turn that waited for the heading would never end.
void AvLandingAutopilot::DecideBase(const AvAirplane &airplane, const KwVec3 &wind)
{
    const AvAirplaneProperty &prop = airplane.GetProperty();
    const KwVec3 &position = prop.GetPosition();
    KwVec3 p = ToIls(position);
    if (phase == AVLANDING_BASE_TURN) {
        KwVec3 velocity;
        prop.GetVelocity(velocity);
        // The wind passed in is relative to the ILS, so the sum is the motion as seen from the
        // runway or the deck.
        KwVec3 v = ToIlsDirection(velocity + wind);
        if (KwAtan2(fabs(v.z()), fabs(v.x())) < KW_RADIAN_PER_DEGREE) {
            descent.descentHeight =
                position.y() - (tan(glideSlope) * p.z() + pattern.touchDownPoint.y() + params.gearHeight);
            // The base leg ends one turn radius short of the runway's line, where the final turn
            // begins.
            descent.descentPathLength = fabs(p.x()) - params.landingTurnRadius;
            descent.descentTime = descent.descentPathLength / params.landingSpeed;
            descent.holdAltitude = position.y();
            pattern.baseTurnEndPosition = position;
            // Reads the position stored on the line above and the running base turn time, so it
            // must follow the one and come before the phase changes.
            pattern.finalTurnRadius = GetFinalTurnRadius(ToIlsDirection(wind));
            phase = AVLANDING_BASE_LEG;
        }
    } else if (fabs(p.x()) < pattern.finalTurnRadius) {
        descent.holdAltitude = position.y();
        descent.descentTime = KW_PI / params.landingTurnRate;
        // The turn brings the airplane one radius nearer the runway, so the height is measured
        // against the glide path there. On a 3 degree slope, 3000 m out with a radius of 500 m,
        // the path at 2500 m is 131 m up.
        descent.descentHeight =
            position.y() - (tan(glideSlope) * (p.z() - pattern.finalTurnRadius) + pattern.touchDownPoint.y());
        descent.descentPathLength = params.landingTurnRadius * KW_PI / 2.0;
        phase = AVLANDING_FINAL_TURN;
        // The control step of this same step steers by the aim.
        ComputeAim(Ground(position), KwAttitude(prop.GetAttitude().h(), 0.0, 0.0), wind, prop.GetSpeed());
    }
}

void AvLandingAutopilot::DecideRollOut(const AvAirplane &airplane, AvAutopilotSimulation *sim)
{
    const AvAirplaneProperty &prop = airplane.GetProperty();
    // Without a wish to clear the runway the phase stays at the final, and the roll-out goes on
    // under it.
    if (useClearingPath != 1 || !(prop.GetSpeed() < 8.0)) {
        return;
    }
    // A zero timer makes the first clearing step probe for a turn-off at once, and the zero
    // direction tells ChooseTaxiSpeed and SteerTaxi that none has been found yet.
    taxi.taxiTimer = 0.0;
    taxi.taxiDirection = KwVec3(0.0, 0.0, 0.0);
    taxi.clearRwyPath.Resize(0);
    taxi.clearRwyPathIdx = 0;
    KwArray<KwVec3> exitPath;
    // When there is no exit path the list stays empty, and ChooseTaxiSpeed then probes the
    // pavement instead. The phase changes either way.
    if (sim->GetRunwayClearingPath(exitPath, prop.GetPosition(), prop.GetAttitude()) == 1) {
        taxi.clearRwyPath.Set(exitPath.GetN(), exitPath.GetArray());
        KwLog(KWLOG_VERBOSE, "Use runway clearing path.\n");
    }
    phase = AVLANDING_CLEARING;
}
