// The scenes away from the airports: high cruise (alone, or overtaking
// slower jets), the landing demonstration, and the escort over an ILS.

#include <string.h>

#include "autopilot/avdemoscenelocal.h"
#include "autopilot/avdemoscenes.h"
#include "autopilot/avformation.h"
#include "autopilot/avgotoposition.h"
#include "autopilot/avlandingautopilot.h"
#include "autopilot/avlandingsetup.h"
#include "core/avrandom.h"
#include "core/kwconstants.h"
#include "core/kwstring.h"
#include "simulation/shared/avdemosetting.h"
#include "simulation/avautopilotsimulation.h"
#include "simulation/world/avworld.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avatmosphere.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/ground/avground.h"

namespace {

enum { kMaxOvertaken = 256 };

// The slower jets of the overtaking scene, 4 km apart ahead, alternately
// 600 m to either side, each flying toward the airliner's start.
void AddOvertaken(AvWorld &world, AvDemoSetting &setting, const AvDemoSceneNames &n, const KwVec3 &start,
                  const KwAttitude &level)
{
    const char *names[kMaxOvertaken];
    int count = 0;
    // Without a list the airliner simply flies alone. The test for zero also protects the
    // remainder by count below.
    if (world.GetLandingDemoAirplaneList(count, names, kMaxOvertaken) != 1 || count == 0) {
        return;
    }
    // Gives 3 to 6 draws.
    const int many = (AvRand() & 3) + 3;
    for (int i = 0; i < many; ++i) {
        // The first is 600 m to one side and 4 km ahead, the second 600 m to the other side and 8
        // km ahead, each between 150 m below and 149 m above the airliner's height.
        const KwVec3 offset(i % 2 == 0 ? 600.0 : -600.0, AvRand() % 300 - 150.0, 4000.0 * i + 4000.0);
        const char *name = names[AvRand() % count];
        // Drawing the airliner's own name adds nothing, so fewer jets than drawn may appear.
        AvAirplane *a = strcmp(name, n.airliner) != 0 ? AvSceneAdd(world, setting, 0, name, 0) : nullptr;
        if (a == nullptr) {
            continue;
        }
        const double cruise = a->GetProperty().GetCruiseSpeed();
        AvScenePlace(*a, start + level * offset, level, level * KwVec3(0.0, 0.0, cruise));
        a->SendCommand("INITFUEL 50%");
        a->SendCommand("CTLLDGEA FALSE");
        a->SetAutopilot(AvSceneGoTo(start, cruise, 1));
    }
}

}  // namespace

// Borrows a random start position of the loaded field for place and heading, then lifts the
// airplane to the given height at nearly twice the speed of sound. An airplane already added stays
// in the simulation when a later step fails.
int AvPrepareCruiseScene(AvWorld &world, AvDemoSetting &setting, const AvDemoSceneNames &n, double height,
                         int overtaking)
{
    AvAutopilotSimulation &sim = *world.GetAutopilotSimulation();
    AvAirplane *a = AvSceneAdd(world, setting, 1, n.airliner, 1);
    if (a == nullptr) {
        return 0;
    }
    world.DisableGroundFire();
    char field[256];
    KwString position;
    int count = 0;
    if (sim.GetLoadedField(field, sizeof(field), nullptr, nullptr, 0) == 1) {
        // The count serves as the index to ask for next, so the loop stops at the first number
        // without a name. If no field is loaded it stays 0 and the scene is refused below.
        while (world.GetStartPositionName(position, field, count) == 1) {
            ++count;
        }
    }
    // Zero must be tested first, or the remainder would divide by it.
    if (count == 0 || world.GetStartPositionName(position, field, AvRand() % count) != 1 ||
        world.SettleAirplane(*a, 0, position.GetArray()) != 1) {
        return 0;
    }
    AvAirplaneProperty &p = a->GetProperty();
    KwAttitude att = p.GetAttitude();
    if (overtaking == 1) {
        // The overtaken jets are laid out in this attitude; a pitch left from the start position
        // would tilt their row up or down.
        att.SetP(0.0);
    }
    const double c = AvGetSpeedOfSound(height);
    // Starts at 1.95 times the speed of sound at that height and is told to reach 2.2: for 300
    // m/s, 585 and 660 m/s.
    const KwVec3 v = att * KwVec3(0.0, 0.0, 1.95 * c);
    KwVec3 start = p.GetPosition();
    start.SetY(height);
    // Moved back by 30 s of flight, 17.55 km at 585 m/s, so that the airplane passes the start
    // position's place half a minute in. The row of slower jets is counted from this moved point.
    start = start - v * 30.0;
    p.SetPosition(start);
    p.SetVelocity(v);
    a->SetAutopilot(AvSceneGoTo(start, 2.2 * c, 1));
    a->SendCommand("INITFUEL 50%");
    a->SendCommand("CTLLDGEA FALSE");
    if (overtaking == 1) {
        AddOvertaken(world, setting, n, start, att);
    }
    return 1;
}

int AvPrepareLandingScene(AvWorld &world, AvDemoSetting &setting, const AvDemoSceneNames &n)
{
    AvAirplane *a = AvSceneAdd(world, setting, 0, n.airliner, 1);
    if (a == nullptr || world.PrepareLandingDemo(*a, 2200.0, KW_PI / 6.0) != 1) {
        return 0;
    }
    AvAutopilot *pilot = a->GetAutopilot();
    if (pilot != nullptr && pilot->GetType() == AVAUTOPILOT_LANDING) {
        static_cast<AvLandingAutopilot *>(pilot)->useClearingPath = 0;
    }
    // Comes last because it replaces the whole setting, including anything AvSceneAdd entered in
    // it. On failure above, the setting keeps its former kind.
    setting = AvDemoSetting(AVDEMO_LANDING);
    return 1;
}

// The airliner gear down and nose up, 1500 m short of an ILS at 150 m, the
// fighters in pairs behind either wing (and the bomber behind it).
int AvPrepareEscortScene(AvWorld &world, AvDemoSetting &setting, const AvDemoSceneNames &n, int bomber)
{
    AvAutopilotSimulation &sim = *world.GetAutopilotSimulation();
    sim.MakeIlsAndVorList();
    KwArray<AvGround *> candidates;
    for (int i = 0; i < sim.GetNumIlsGround(); ++i) {
        AvGround *g = sim.GetIlsGround(i);
        const AvAircraftCarrierProperty *deck = g->GetProperty().GetAircraftCarrierProperty();
        // An ILS qualifies only when its ground object has carrier data with a bridge viewpoint.
        if (deck != nullptr && deck->HasBridgeViewpoint() == 1) {
            candidates.Append(g);
        }
    }
    AvAirplane *lead = AvSceneAdd(world, setting, 1, n.airliner, 1);
    if (candidates.GetN() == 0 || lead == nullptr) {
        return 0;
    }
    const AvGround *ils = candidates[AvRand() % candidates.GetN()];
    const KwAttitude &g = ils->GetAttitude();
    // Turned half round, the airplane faces against the ILS's heading. The 1500 m back from there
    // lie out along that heading, so it starts in front of the ILS and flies toward it.
    const KwAttitude a(g.h() + KW_PI, g.p(), g.b());
    const KwVec3 back = a * KwVec3(0.0, 0.0, -1500.0);
    const KwVec3 start(ils->GetPosition().x() + back.x(), 150.0, ils->GetPosition().z() + back.z());
    // The nose is pitched up 9 degrees (0.157 rad) while the velocity follows a, so the airplane
    // does not climb along its nose.
    const KwAttitude b(a.h(), 0.15707963267948966, a.b());
    const double speed = 1.15 * lead->GetProperty().GetLandingSpeed();
    const KwVec3 velocity = a * KwVec3(0.0, 0.0, speed);
    AvScenePlace(*lead, start, b, velocity);
    lead->GetProperty().SetThrustVector(1.0);
    lead->SendCommand("CTLLDGEA TRUE");
    lead->SetAutopilot(AvSceneGoTo(start, speed, 1));
    const struct {
        int fighter;
        KwVec3 slot;
    } escorts[] = {{0, KwVec3(20, 0, -29)}, {0, KwVec3(30, 0, -37)}, {1, KwVec3(-20, 0, -29)},
                   {1, KwVec3(-30, 0, -37)}};
    AvAirplane *added[4] = {};
    for (int k = 0; k < 4; ++k) {
        AvAirplane *e = AvSceneAdd(world, setting, 0, n.escortFighters[escorts[k].fighter], 0);
        if (e == nullptr) {
            return 0;
        }
        AvScenePlace(*e, start + a * escorts[k].slot, a, velocity);
        e->SendCommand("CTLLDGEA FALSE");
        e->SetAutopilot(AvSceneFormation(*lead, escorts[k].slot, 0));
        added[k] = e;
    }
    // Entries 2 and 3 are the pair on the negative x side, the inner one first.
    AvSceneSlot(setting, -2) = added[2];
    AvSceneSlot(setting, -3) = added[3];
    if (bomber == 1) {
        AvAirplane *big = AvSceneAdd(world, setting, -3, n.bomber, 0);
        if (big == nullptr) {
            return 0;
        }
        const KwVec3 behind = a * KwVec3(0.0, 0.0, -44.0);
        AvScenePlace(*big, start + behind, a, velocity);
        big->GetProperty().UnloadAllWeapon();
        big->SendCommand("CTLLDGEA FALSE");
        KwVec3 slot;
        // The formation place is wanted in the leader's pitched-up frame, while behind is a world
        // offset. With the path level, 44 m straight behind becomes about 6.9 m up and 43.5 m
        // back, which keeps the bomber at the leader's height.
        b.WorldToLocal(slot, behind);
        big->SetAutopilot(AvSceneFormation(*lead, slot, 0));
    }
    return 1;
}
