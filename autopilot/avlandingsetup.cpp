/*
 * Puts airplanes in the air at the start of a landing approach and gives them the autopilots that
 * fly it. A demo set-up collects candidate ILS objects, installs a landing autopilot and sets its
 * parameters, asks it for approach paths to randomly drawn candidates, places the airplane and
 * hands over the ILS last. Wingmen, extras and the carrier escort are added around a leader; the
 * extras and the escort read the ILS from the leader's landing autopilot, so the leader must be
 * set up first. The random approach only computes a start pose and speed and moves no airplane.
 */
#include "autopilot/avlandingsetup.h"

#include <math.h>
#include <string.h>

#include "autopilot/avformation.h"
#include "autopilot/avgotoposition.h"
#include "autopilot/avlandingautopilot.h"
#include "autopilot/avlandingpattern.h"
#include "core/avrandom.h"
#include "core/kwconstants.h"
#include "core/kwlog.h"
#include "simulation/avautopilotsimulation.h"
#include "simulation/objects/avsimqueries.h"
#include "simulation/world/avworld.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"
#include "world/weapons/avweapontype.h"

namespace {

// Bits of objectFlags, tested with &, so one ground object can carry both.
const int kRunwayFlag = 1;
const int kCarrierFlag = 2;

// Filled by the autopilot's GetApproachPath. Index 0 or 1 means the same candidate pattern in all
// three arrays, and the speed is common to both.
struct Approach
{
    double speed = 0.0;
    KwVec3 positions[2];
    KwAttitude attitudes[2];
    AvLandingPoints paths[2];
};

// The aircraft carrier property is what marks an object as having an ILS, so a runway's ILS object
// needs one too before its flag counts.
int HasIls(const AvGround &g)
{
    return g.GetProperty().GetAircraftCarrierProperty() != nullptr ? 1 : 0;
}

// Appends without emptying the array first; a caller that reuses an array has to clear it.
void CollectFlagged(KwArray<AvGround *> &out, const AvAutopilotSimulation &sim, int flag)
{
    for (AvGround *g = sim.FindNextGround(nullptr); g != nullptr; g = sim.FindNextGround(g)) {
        if (HasIls(*g) == 1 && (g->objectFlags & flag) != 0) {
            out.Append(g);
        }
    }
}

// Ignores the flags: an object qualifies when its ILS pose can be read and a runway of the minimum
// length lies along the landing direction, which is -z in the ILS frame.
void CollectLongRunways(KwArray<AvGround *> &out, const AvAutopilotSimulation &sim, double minimumLength)
{
    for (AvGround *g = sim.FindNextGround(nullptr); g != nullptr; g = sim.FindNextGround(g)) {
        KwVec3 position, landing;
        KwAttitude attitude;
        if (AvGetIlsPose(position, attitude, *g) != 1) {
            continue;
        }
        attitude.LocalToWorld(landing, KwVec3(0.0, 0.0, -1.0));
        if (sim.IsRunwayAlong(position, landing, minimumLength) == 1) {
            out.Append(g);
        }
    }
}

void CollectCarriers(KwArray<AvGround *> &out, const AvAutopilotSimulation &sim)
{
    for (AvGround *g = sim.FindNextGround(nullptr); g != nullptr; g = sim.FindNextGround(g)) {
        if (HasIls(*g) == 1 && strcmp(g->GetProperty().GetIdentifier(), "AIRCRAFTCARRIER") == 0) {
            out.Append(g);
        }
    }
}

// 1000 ft: the height of the approach start above the touch-down point.
const double kApproachHeight = 304.8;
// About 3 degrees: the glide path on which that height is reached.
const double kApproachGlidePath = 0.052407779283;
// The angled approaches fly this long (s) before they reach the glide path.
const double kApproachLegTime = 30.0;

// The runway ILSes, each once and those long enough for the airplane twice.
void CollectApproachIls(KwArray<AvGround *> &out, const AvAutopilotSimulation &sim, double runwayLength)
{
    // A double entry doubles the chance in a uniform draw: with one long runway A and one short
    // runway B the list is A, A, B, so A comes up two times in three.
    KwArray<AvGround *> flagged;
    CollectFlagged(flagged, sim, kRunwayFlag);
    for (int i = 0; i < flagged.GetN(); ++i) {
        KwVec3 position, along;
        KwAttitude attitude;
        AvGetIlsPose(position, attitude, *flagged[i]);
        attitude.LocalToWorld(along, KwVec3(0.0, 0.0, -1.0));
        out.Append(flagged[i]);
        if (sim.IsRunwayAlong(position, along, runwayLength) == 1) {
            out.Append(flagged[i]);
        }
    }
}

// Up to one try per candidate, each at a random one; the chosen ILS, or null
// when every try failed.
AvGround *TryApproaches(Approach &approach, const AvLandingAutopilot &autopilot, const KwArray<AvGround *> &candidates)
{
    // Draws are made with replacement, so one candidate may be tried twice and another not at all.
    // With no candidates the loop never runs, which also keeps the remainder from dividing by
    // zero.
    int count = candidates.GetN();
    for (int i = 0; i < count; ++i) {
        AvGround *g = candidates[AvRand() % count];
        if (autopilot.GetApproachPath(approach.speed, approach.positions, approach.attitudes, approach.paths, g) == 1) {
            return g;
        }
        KwLog(KWLOG_VERBOSE, "GetApproachPath returned error!\n");
    }
    return nullptr;
}

void CapWeapons(AvAirplaneProperty &prop)
{
    const int kinds[] = {AVWEAPON_B500, AVWEAPON_ROCKET, AVWEAPON_AIM9, AVWEAPON_AGM65};
    for (int kind : kinds) {
        if (prop.GetNumWeapon(kind) > 2) {
            prop.SetNumWeapon(kind, 2);
        }
    }
}

// In flight at the pose: gear up, 15 % fuel.
void Place(AvAirplane &airplane, const KwVec3 &position, const KwAttitude &attitude, const KwVec3 &velocity)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    airplane.SendCommand("CTLLDGEA FALSE");
    prop.SetPositionAndAttitude(position, attitude);
    prop.SetVelocity(velocity);
    airplane.SendCommand("INITFUEL 15%");
}

void PlaceOnApproach(AvAirplane &airplane, const KwVec3 &position, const KwAttitude &attitude, double speed)
{
    // The velocity lies along the nose, so the airplane starts without sideslip. The weapons are
    // capped here and not in Place, because companions copy the leader's load afterwards.
    KwVec3 forward;
    attitude.ComputeForward(forward);
    Place(airplane, position, attitude, forward * speed);
    CapWeapons(airplane.GetProperty());
}

// An airplane of the leader's type at the offset in the leader's frame,
// flying as the leader flies, with the leader's weapon load; null when none
// can be added.
AvAirplane *AddCompanion(AvWorld &world, const AvAirplane &leader, const KwVec3 &offset)
{
    const AvAirplaneProperty &lead = leader.GetProperty();
    AvAirplane *companion = world.AddAirplane(lead.GetIdentifier(), 0, 0);
    if (companion == nullptr) {
        return nullptr;
    }
    AvPrepareDemoAirplane(*companion);
    KwVec3 shift, velocity;
    // The offset is turned by the leader's full attitude, so the companion keeps its place
    // relative to a leader that is pitched or banked, not merely one that is level.
    lead.GetAttitude().LocalToWorld(shift, offset);
    lead.GetVelocity(velocity);
    Place(*companion, lead.GetPosition() + shift, lead.GetAttitude(), velocity);
    KwArray<int> pairs;
    lead.GetWeaponConfig(pairs);
    // The count passed is the number of ints in the array, not the number of pairs.
    companion->GetProperty().ApplyWeaponConfig(pairs.GetN(), pairs.GetArray());
    return companion;
}

AvLandingAutopilot *InstallLandingAutopilot(AvAirplane &airplane)
{
    // The airplane is given the autopilot before it is configured; the returned pointer lets the
    // caller finish the settings. Nothing here deletes it.
    AvLandingAutopilot *autopilot = new AvLandingAutopilot;
    airplane.SetAutopilot(autopilot);
    return autopilot;
}

// A runway ILS whose touch-down point has no runway of the shortest length
// ahead of it (a runway region of no length, or none at all) cannot be
// landed on: it is dropped with a message naming it.
void DropIlsWithoutRunway(KwArray<AvGround *> &candidates, const AvAutopilotSimulation &sim)
{
    // Runs from the end so that deleting entry i shifts only entries already checked. An ILS whose
    // pose cannot be read falls through to the deletion as well.
    for (int i = candidates.GetN() - 1; i >= 0; --i) {
        KwVec3 position, along;
        KwAttitude attitude;
        if (AvGetIlsPose(position, attitude, *candidates[i]) == 1) {
            attitude.LocalToWorld(along, KwVec3(0.0, 0.0, -1.0));
            if (sim.IsRunwayAlong(position, along, AVSIM_MIN_RUNWAY_LENGTH) == 1) {
                continue;
            }
        }
        const AvGround &g = *candidates[i];
        KwLog(KWLOG_ERROR, "The ILS %s leads to no runway of %.0f m that can be landed on; it is left out.\n",
              g.placement.tag.Strlen() > 0 ? g.placement.tag.GetArray() : g.GetProperty().GetIdentifier(), AVSIM_MIN_RUNWAY_LENGTH);
        candidates.Delete(i);
    }
}

}  // namespace

// The identifier AvAddCarrierEscort passes to AddAirplane; if no airplane can be added under it,
// there is no escort.
const char *const avCarrierEscortName = "CARRIER_ESCORT";

void AvPrepareDemoAirplane(AvAirplane &airplane)
{
    airplane.iff = 0;
    airplane.GetProperty().SetSmokeOil(1.0);
    airplane.GetProperty().SelectWeapon(AVWEAPON_SMOKE);
}

// Returns 1 only when both wingmen were added. After a single success it returns 0, but that
// wingman stays in the world and flies formation.
int AvAddLandingWingmen(AvWorld &world, AvAirplane &leader)
{
    KwVec3 slots[2];
    // The slots are worked out from the leader's collision shell, so a leader without one gets no
    // wingmen.
    if (leader.GetCollisionShell() == nullptr ||
        AvFormation::GetWingmanSlots(slots[0], slots[1], *leader.GetCollisionShell()) != KWOK) {
        return 0;
    }
    int added = 0;
    for (const KwVec3 &slot : slots) {
        AvAirplane *wingman = AddCompanion(world, leader, slot);
        if (wingman == nullptr) {
            continue;
        }
        AvFormation *formation = new AvFormation;
        formation->SetLeader(&leader);
        formation->slotPosition = slot;
        formation->dropBackOnLanding = 0;
        formation->syncTriggers = 1;
        formation->minimumAltitude = 0.0;
        wingman->SetAutopilot(formation);
        ++added;
    }
    return added == 2 ? 1 : 0;
}

// Needs a leader whose landing autopilot already has an ILS, otherwise returns 0. The offsets run
// along the leader's own z axis, and the result is the number added, 0 to 2.
int AvAddLandingExtras(AvWorld &world, const AvAirplane &leader, const double offsets[2], double bankLimit)
{
    const AvLandingAutopilot *lead = AvGetLandingAutopilot(leader);
    AvGround *ils = lead != nullptr ? lead->GetIlsGround(world.GetAutopilotSimulation()) : nullptr;
    if (ils == nullptr) {
        return 0;
    }
    int added = 0;
    for (int i = 0; i < 2; ++i) {
        AvAirplane *extra = AddCompanion(world, leader, KwVec3(0.0, 0.0, offsets[i]));
        if (extra == nullptr) {
            continue;
        }
        AvLandingAutopilot *autopilot = InstallLandingAutopilot(*extra);
        // The order matters: the speed factor goes in before the set-up that derives the
        // parameters, while the glide slope follows it, because the set-up gives the glide slope a
        // value from the category that would replace the leader's.
        autopilot->landingSpeedFactor = lead->landingSpeedFactor;
        autopilot->SetUpForAirplane(*extra, bankLimit);
        autopilot->glideSlope = lead->glideSlope;
        autopilot->flareHeight = lead->flareHeight;
        autopilot->steerOnCentreline = 0;
        autopilot->useClearingPath = 0;
        // With this set the decision after the final turn is to go around, so the extras keep
        // flying the pattern instead of landing.
        autopilot->repeatApproach = 1;
        autopilot->SetIls(*extra, ils);
        ++added;
    }
    return added;
}

// Returns null when the leader has no landing autopilot, when that has no ILS object, or when the
// escort cannot be added; the first two leave the world unchanged.
AvAirplane *AvAddCarrierEscort(AvWorld &world, const AvAirplane &leader)
{
    const AvLandingAutopilot *lead = AvGetLandingAutopilot(leader);
    const AvGround *carrier = lead != nullptr ? lead->GetIlsGround(world.GetAutopilotSimulation()) : nullptr;
    AvAirplane *escort = carrier != nullptr ? world.AddAirplane(avCarrierEscortName, 0, 0) : nullptr;
    if (escort == nullptr) {
        return nullptr;
    }
    KwVec3 ahead;
    carrier->GetProperty().GetAttitude().LocalToWorld(ahead, KwVec3(0.0, 0.0, 1.0));
    const KwVec3 &deck = carrier->GetProperty().GetPosition();
    // A point 1000 m out along the carrier's z axis and 180 m above the leader: with the leader at
    // 300 m the escort's target is at 480 m. The vertical part of the carrier's axis is not used.
    const KwVec3 goal(deck.x() + 1000.0 * ahead.x(), leader.GetProperty().GetPosition().y() + 180.0,
                      deck.z() + 1000.0 * ahead.z());
    // The start lies 300 m short of the goal along the world's z axis, whatever the carrier's
    // heading, to match the zero attitude.
    escort->GetProperty().SetPositionAndAttitude(goal - KwVec3(0.0, 0.0, 300.0), KwAttitude(0.0, 0.0, 0.0));
    escort->SendCommand("INITSPED 100m/s");
    AvPrepareDemoAirplane(*escort);
    AvGotoPosition *circle = new AvGotoPosition;
    circle->targetPosition = goal;
    circle->speed = 100.0;
    circle->minimumAltitude = 0.0;
    escort->SetAutopilot(circle);
    return escort;
}

AvLandingAutopilot *AvGetLandingAutopilot(const AvAirplane &airplane)
{
    AvAutopilot *a = airplane.GetAutopilot();
    // The type check is what makes the static_cast below valid; an airplane with no autopilot or
    // one of another type gives null.
    if (a == nullptr || a->GetType() != AVAUTOPILOT_LANDING) {
        return nullptr;
    }
    return static_cast<AvLandingAutopilot *>(a);
}

// Flagged ILSes come first and need only AVSIM_MIN_RUNWAY_LENGTH ahead of them. The caller's
// minimum length applies only to the fallback search, made when no flagged one is left.
void AvCollectRunwayIls(KwArray<AvGround *> &candidates, const AvAutopilotSimulation &sim, double minimumRunwayLength)
{
    candidates.Resize(0);
    CollectFlagged(candidates, sim, kRunwayFlag);
    DropIlsWithoutRunway(candidates, sim);
    if (candidates.GetN() == 0) {
        CollectLongRunways(candidates, sim, minimumRunwayLength);
    }
}

// The search by identifier is used only when no object carries the carrier flag. No runway length
// is checked for carriers.
void AvCollectCarrierIls(KwArray<AvGround *> &candidates, const AvAutopilotSimulation &sim)
{
    candidates.Resize(0);
    CollectFlagged(candidates, sim, kCarrierFlag);
    if (candidates.GetN() == 0) {
        CollectCarriers(candidates, sim);
    }
}

// With no candidates it returns 0 and leaves the airplane as it was. When every try fails it also
// returns 0, but the airplane then already has the new autopilot, though it has not been moved.
int AvPrepareLandingDemo(AvAutopilotSimulation &sim, AvAirplane &airplane, double minimumRunwayLength, double bankLimit)
{
    KwArray<AvGround *> candidates;
    AvCollectRunwayIls(candidates, sim, minimumRunwayLength);
    KwLog(KWLOG_VERBOSE, "%d ils candidates.\n", candidates.GetN());
    if (candidates.GetN() == 0) {
        return 0;
    }
    AvLandingAutopilot *autopilot = InstallLandingAutopilot(airplane);
    // Must come before TryApproaches, since the approach path is computed from the parameters set
    // here.
    autopilot->SetUpForAirplane(airplane, bankLimit);
    Approach approach;
    AvGround *ils = TryApproaches(approach, *autopilot, candidates);
    if (ils == nullptr) {
        return 0;
    }
    int k = AvChooseApproachPattern(approach.paths, sim.GetTerrain(), AvRand());
    PlaceOnApproach(airplane, approach.positions[k], approach.attitudes[k], approach.speed);
    // Called after the placing, because the side of the pattern is chosen by where the airplane
    // is.
    autopilot->SetIls(airplane, ils);
    return 1;
}

int AvPrepareCarrierLandingDemo(AvAutopilotSimulation &sim, AvAirplane &airplane)
{
    KwArray<AvGround *> candidates;
    AvCollectCarrierIls(candidates, sim);
    KwLog(KWLOG_VERBOSE, "%d ils candidates.\n", candidates.GetN());
    if (candidates.GetN() == 0) {
        return 0;
    }
    AvLandingAutopilot *autopilot = InstallLandingAutopilot(airplane);
    autopilot->landingSpeedFactor = 1.1;
    autopilot->SetUpForAirplane(airplane, KW_PI / 2.0);
    // 5 degrees in radians, set after SetUpForAirplane so that the category's value does not
    // replace it.
    autopilot->glideSlope = 0.08726646259971647;
    autopilot->steerOnCentreline = 0;
    // The flare cannot begin until the wheels are within 0.1 m of touch-down height, so the
    // descent is held practically down to the deck.
    autopilot->flareHeight = 0.1;
    Approach approach;
    AvGround *carrier = TryApproaches(approach, *autopilot, candidates);
    if (carrier == nullptr) {
        return 0;
    }
    // Only the altitude and the speed of the computed approach are used; the start itself is built
    // on the carrier's axis below.
    double h = approach.positions[0].y();
    KwVec3 touchDown, away;
    KwAttitude attitude;
    AvGetIlsPose(touchDown, attitude, *carrier);
    attitude.SetP(0.0);
    // Turning the level ILS frame by half a circle makes its +z the landing direction, so the same
    // attitude serves the airplane, and -z leads back out along the approach. For h = 300 the
    // start is 900 m out, at 300 m above sea level rather than above the deck.
    attitude.SetH(attitude.h() + KW_PI);
    attitude.LocalToWorld(away, KwVec3(0.0, 0.0, -3.0 * h));
    KwVec3 start(touchDown.x() + away.x(), h, touchDown.z() + away.z());
    PlaceOnApproach(airplane, start, attitude, approach.speed);
    autopilot->SetIls(airplane, carrier);
    return 1;
}

// Draws from the flagged runway ILSes without checking for a runway ahead; null when there are
// none.
AvGround *AvPickRandomIlsGround(const AvAutopilotSimulation &sim)
{
    KwArray<AvGround *> candidates;
    CollectFlagged(candidates, sim, kRunwayFlag);
    return candidates.GetN() > 0 ? candidates[AvRand() % candidates.GetN()] : nullptr;
}

// On a return of 0 some outputs may already be written, as with an unknown approach type, so the
// caller must use them only after a 1.
int AvMakeRandomIlsApproach(int &side, KwVec3 &position, KwAttitude &attitude, KwVec3 &ilsPosition,
                            KwAttitude &ilsAttitude, double &speed, const AvAutopilotSimulation &sim,
                            const AvAirplane &airplane, int approachType)
{
    const AvAirplaneProperty &prop = airplane.GetProperty();
    KwArray<AvGround *> candidates;
    CollectApproachIls(candidates, sim, prop.GetReferenceLandingRunwayLength());
    if (candidates.GetN() == 0) {
        return 0;
    }
    AvGetIlsPose(ilsPosition, ilsAttitude, *candidates[AvRand() % candidates.GetN()]);
    KwVec3 course;
    ilsAttitude.LocalToWorld(course, KwVec3(0.0, 0.0, -1.0));
    // The course is flattened so that the distance is measured over the ground and the approach
    // leg is level, whatever the pitch of the ILS.
    course.SetY(0.0);
    if (course.Normalize() != KWOK) {
        return 0;  // an ILS pointing straight up or down has no course
    }
    speed = 1.4 * prop.GetLandingSpeed();
    // 304.8 m divided by the tangent of the glide path gives about 5811 m from the touch-down
    // point.
    const double distance = kApproachHeight / tan(kApproachGlidePath);
    position = ilsPosition - course * distance;
    position.SetY(ilsPosition.y() + kApproachHeight);
    if (approachType == AVAPPROACH_STRAIGHT_IN) {
        attitude.AlignToForward(course);
        side = 1;
        return 1;
    }
    if (approachType != AVAPPROACH_CROSSWIND && approachType != AVAPPROACH_ANGLED) {
        return 0;
    }
    const double angle = approachType == AVAPPROACH_CROSSWIND ? KW_PI / 2.0 : KW_PI / 6.0;
    side = AvRand() % 100 >= 50 ? 1 : 0;
    KwVec3 leg = course;
    leg.RotateInXZPlane(side == 1 ? -angle : angle);
    // Backs the start up along the leg, so 30 s of straight flight reaches the glide path point.
    // At a landing speed of 70 m/s the speed is 98 m/s and the leg 2940 m; an angled start then
    // lies about 2546 m farther out and 1470 m to the side, a crosswind one 2940 m directly to the
    // side.
    position -= leg * (kApproachLegTime * speed);
    attitude.AlignToForward(leg);
    return 1;
}
