#include "autopilot/avlandingsetup.h"

#include <math.h>
#include <string.h>

#include "autopilot/avformation.h"
#include "autopilot/avlandingautopilot.h"
#include "autopilot/avlandingpattern.h"
#include "core/avrandom.h"
#include "core/kwconstants.h"
#include "core/kwlog.h"
#include "simulation/avsimulation.h"
#include "simulation/avworld.h"
#include "world/avairplane.h"
#include "world/avground.h"
#include "world/avweapontype.h"

namespace {

const int kRunwayFlag = 1;
const int kCarrierFlag = 2;

struct Approach
{
    double speed = 0.0;
    KwVec3 positions[2];
    KwAttitude attitudes[2];
    AvLandingPoints paths[2];
};

int HasIls(const AvGround &g)
{
    return g.GetProperty().GetAircraftCarrierProperty() != nullptr ? 1 : 0;
}

void CollectFlagged(KwArray<AvGround *> &out, const AvSimulation &sim, int flag)
{
    for (AvGround *g = sim.FindNextGround(nullptr); g != nullptr; g = sim.FindNextGround(g)) {
        if (HasIls(*g) == 1 && (g->objectFlags & flag) != 0) {
            out.Append(g);
        }
    }
}

void CollectLongRunways(KwArray<AvGround *> &out, const AvSimulation &sim, double minimumLength)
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

void CollectCarriers(KwArray<AvGround *> &out, const AvSimulation &sim)
{
    for (AvGround *g = sim.FindNextGround(nullptr); g != nullptr; g = sim.FindNextGround(g)) {
        if (HasIls(*g) == 1 && strcmp(g->GetProperty().GetIdentifier(), "AIRCRAFTCARRIER") == 0) {
            out.Append(g);
        }
    }
}

// Up to one try per candidate, each at a random one; the chosen ILS, or null
// when every try failed.
AvGround *TryApproaches(Approach &approach, const AvLandingAutopilot &autopilot, const KwArray<AvGround *> &candidates)
{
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

void PlaceOnApproach(AvAirplane &airplane, const KwVec3 &position, const KwAttitude &attitude, double speed)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    airplane.SendCommand("CTLLDGEA FALSE");
    prop.SetPositionAndAttitude(position, attitude);
    KwVec3 forward;
    attitude.ComputeForward(forward);
    prop.SetVelocity(forward * speed);
    airplane.SendCommand("INITFUEL 15%");
    CapWeapons(prop);
}

AvLandingAutopilot *InstallLandingAutopilot(AvAirplane &airplane)
{
    AvLandingAutopilot *autopilot = new AvLandingAutopilot;
    airplane.SetAutopilot(autopilot);
    return autopilot;
}

}  // namespace

int AvAddLandingWingmen(AvWorld &world, AvAirplane &leader)
{
    KwVec3 slots[2];
    if (leader.GetCollisionShell() == nullptr ||
        AvFormation::GetWingmanSlots(slots[0], slots[1], *leader.GetCollisionShell()) != KWOK) {
        return 0;
    }
    const AvAirplaneProperty &lead = leader.GetProperty();
    KwVec3 velocity;
    lead.GetVelocity(velocity);
    for (const KwVec3 &slot : slots) {
        AvAirplane *wingman = world.AddAirplane(lead.GetIdentifier(), 0, 0);
        if (wingman == nullptr) {
            return 0;
        }
        KwVec3 offset;
        lead.GetAttitude().LocalToWorld(offset, slot);
        wingman->iff = 0;
        PlaceOnApproach(*wingman, lead.GetPosition() + offset, lead.GetAttitude(), velocity.Length());
        AvFormation *formation = new AvFormation;
        formation->SetLeader(&leader);
        formation->slotPosition = slot;
        formation->dropBackOnLanding = 0;
        formation->syncTriggers = 1;
        wingman->SetAutopilot(formation);
    }
    return 1;
}

AvLandingAutopilot *AvGetLandingAutopilot(const AvAirplane &airplane)
{
    AvAutopilot *a = airplane.GetAutopilot();
    if (a == nullptr || a->GetType() != AVAUTOPILOT_LANDING) {
        return nullptr;
    }
    return static_cast<AvLandingAutopilot *>(a);
}

int AvPrepareLandingDemo(AvSimulation &sim, AvAirplane &airplane, double minimumRunwayLength, double bankLimit)
{
    KwArray<AvGround *> candidates;
    CollectFlagged(candidates, sim, kRunwayFlag);
    if (candidates.GetN() == 0) {
        CollectLongRunways(candidates, sim, minimumRunwayLength);
    }
    KwLog(KWLOG_VERBOSE, "%d ils candidates.\n", candidates.GetN());
    if (candidates.GetN() == 0) {
        return 0;
    }
    AvLandingAutopilot *autopilot = InstallLandingAutopilot(airplane);
    autopilot->SetUpForAirplane(airplane, bankLimit);
    Approach approach;
    AvGround *ils = TryApproaches(approach, *autopilot, candidates);
    if (ils == nullptr) {
        return 0;
    }
    int k = AvChooseApproachPattern(approach.paths, sim, AvRand());
    PlaceOnApproach(airplane, approach.positions[k], approach.attitudes[k], approach.speed);
    autopilot->SetIls(airplane, ils);
    return 1;
}

int AvPrepareCarrierLandingDemo(AvSimulation &sim, AvAirplane &airplane)
{
    KwArray<AvGround *> candidates;
    CollectFlagged(candidates, sim, kCarrierFlag);
    if (candidates.GetN() == 0) {
        CollectCarriers(candidates, sim);
    }
    KwLog(KWLOG_VERBOSE, "%d ils candidates.\n", candidates.GetN());
    if (candidates.GetN() == 0) {
        return 0;
    }
    AvLandingAutopilot *autopilot = InstallLandingAutopilot(airplane);
    autopilot->landingSpeedFactor = 1.1;
    autopilot->SetUpForAirplane(airplane, KW_PI / 2.0);
    autopilot->glideSlope = 0.08726646259971647;
    autopilot->steerOnCentreline = 0;
    autopilot->flareHeight = 0.1;
    Approach approach;
    AvGround *carrier = TryApproaches(approach, *autopilot, candidates);
    if (carrier == nullptr) {
        return 0;
    }
    double h = approach.positions[0].y();
    KwVec3 touchDown, away;
    KwAttitude attitude;
    AvGetIlsPose(touchDown, attitude, *carrier);
    attitude.SetP(0.0);
    attitude.SetH(attitude.h() + KW_PI);
    attitude.LocalToWorld(away, KwVec3(0.0, 0.0, -3.0 * h));
    KwVec3 start(touchDown.x() + away.x(), h, touchDown.z() + away.z());
    PlaceOnApproach(airplane, start, attitude, approach.speed);
    autopilot->SetIls(airplane, carrier);
    return 1;
}
