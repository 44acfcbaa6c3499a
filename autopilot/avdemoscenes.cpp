// The set-up of the demonstration scenes: the names they use, the scene
// world's fields, and each scene's airplanes and autopilots.

#include "autopilot/avdemoscenes.h"

#include "autopilot/avairshowsetup.h"
#include "autopilot/avdemoscenelocal.h"
#include "autopilot/avformation.h"
#include "autopilot/avgotoposition.h"
#include "autopilot/avlandingautopilot.h"
#include "autopilot/avlandingsetup.h"
#include "autopilot/avtakeoff.h"
#include "core/avrandom.h"
#include "core/kwconstants.h"
#include "simulation/shared/avdemosetting.h"
#include "simulation/avautopilotsimulation.h"
#include "simulation/world/avworld.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avatmosphere.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/ground/avground.h"

namespace {

const double kSceneDegree = KW_PI / 180.0;

// The stand-ins of the sample folder: the business jet is the airliner,
// the display-team jet flies the team, the trainer and the team jet the
// escort, the transport the bomber; the first airport is the sample field,
// the second the bay field. The arrivals fly north, downwind of RW18.
const AvDemoSceneNames kSampleNames = {
    "SAMPLE_FIELD",
    "SAMPLE_BAYFIELD",
    KwVec3(40000.0, 0.0, 0.0),
    "SAMPLE_BIZJET",
    "SAMPLE_TEAMJET",
    {"SAMPLE_PROPTRAINER", "SAMPLE_TEAMJET"},
    "SAMPLE_TRANSPORT",
    {"RW18", "RW36", "RW18", "RW36"},
    {"RW24", "RW06", "RW24", "RW06"},
    {"ILS18", "ILS24", "ILS36", "ILS06"},
    "SHOWCENTRE",
    "TOWER",
    {"TURN_WEST", "TURN_EAST"},
    0.0,
    "RW18_36",
};

int SceneTakeOff(AvWorld &world, AvDemoSetting &setting, const AvDemoSceneNames &n)
{
    AvAirplane *a = AvSceneAdd(world, setting, 1, n.airliner, 1);
    // The mask 3 turns the random number into an index from 0 to 3, matching the four runway
    // names. The null test comes first because settling dereferences the airplane.
    if (a == nullptr || world.SettleAirplane(*a, 0, n.firstRunways[AvRand() & 3]) != 1) {
        return 0;
    }
    a->GetProperty().SetThrustVector(0.4);
    return 1;
}

int SceneParallelLandings(AvWorld &world, AvDemoSetting &setting, const AvDemoSceneNames &n)
{
    // The scene functions dereference the simulation unchecked; AvPrepareDemoScene has already
    // returned 0 for a world without one.
    AvAutopilotSimulation &sim = *world.GetAutopilotSimulation();
    AvGround *ils[2] = {sim.FindGroundByTag(n.ils[0]), sim.FindGroundByTag(n.ils[1])};
    // Both ILS must exist before any airplane is added, so a world lacking one is left unchanged.
    if (ils[0] == nullptr || ils[1] == nullptr) {
        return 0;
    }
    for (int k = 0; k < 2; ++k) {
        AvAirplane *a = AvSceneAdd(world, setting, k + 1, n.airliner, 1);
        if (a == nullptr) {
            return 0;
        }
        const KwAttitude &g = ils[k]->GetAttitude();
        // Half a turn is added so that the airplane faces against the heading of the ILS object.
        const KwAttitude att(g.h() + KW_PI, g.p(), g.b());
        const KwVec3 side = att * KwVec3(100.0, 0.0, 0.0);
        KwVec3 p = ils[k]->GetPosition() + side;
        // The height is absolute, not measured from the ILS: 900 plus whatever the sideways offset
        // adds when the attitude is banked. With level wings it is exactly 900.
        p.SetY(900.0 + side.y());
        AvScenePlace(*a, p, att, att * KwVec3(0.0, 0.0, a->GetProperty().GetLandingSpeed()));
        AvSceneAirborne(*a, 0.4);
        AvSceneLandOn(*a, ils[k], 0);
    }
    return 1;
}

int SceneFlyPast(AvWorld &world, AvDemoSetting &setting, const AvDemoSceneNames &n)
{
    // Offsets from the leader as x, y, z: one airplane straight behind, then four mirrored pairs,
    // each 10 farther out and 7 farther back than the pair before.
    static const double slots[9][3] = {{0, -2, -42},     {-10, -2.5, -49}, {10, -2.5, -49},
                                       {-20, -2.5, -56}, {20, -2.5, -56},  {-30, -3, -63},
                                       {30, -3, -63},    {-40, -3.5, -70}, {40, -3.5, -70}};
    AvAutopilotSimulation &sim = *world.GetAutopilotSimulation();
    // Without the named region the show moves to a random ILS; only when there is none either does
    // the scene fail.
    if (sim.GetRegionCenterByTag(setting.showCentre, n.showCentre) != 1) {
        AvGround *g = AvPickRandomIlsGround(sim);
        if (g == nullptr) {
            return 0;
        }
        setting.showCentre = g->GetPosition();
    }
    setting.showCentre.SetY(300.0);
    // The approach direction comes in 100 steps of 3.6 degrees; a draw of 25 gives 90 degrees.
    KwAttitude d((AvRand() % 100) * 2.0 * KW_PI / 100.0, 0.0, 0.0);
    const KwVec3 start = setting.showCentre + d * KwVec3(0.0, 0.0, -9000.0);
    // The start was computed with the heading before this change, so it still lies 9000 from the
    // centre along the old direction. The nose then points -10 to +9 degrees off the centre, and
    // the go-to autopilot has to correct it. Changing the heading first would aim the leader
    // straight at the centre.
    d.SetH(d.h() + (AvRand() % 20 - 10) * kSceneDegree);
    AvAirplane *lead = AvSceneAdd(world, setting, 1, n.airliner, 1);
    if (lead == nullptr) {
        return 0;
    }
    const double speed = 2.2 * lead->GetProperty().GetLandingSpeed();
    // The leader and all nine others get this same velocity, so the formation starts without
    // relative motion.
    const KwVec3 velocity = d * KwVec3(0.0, 0.0, speed);
    AvScenePlace(*lead, start, d, velocity);
    AvSceneAirborne(*lead, 0.4);
    lead->SetAutopilot(AvSceneGoTo(setting.showCentre, speed, 0));
    for (int k = 0; k < 9; ++k) {
        const KwVec3 slot(slots[k][0], slots[k][1], slots[k][2]);
        // Negative slots, -1 to -9, keep the team apart from the leader in slot 1.
        AvAirplane *a = AvSceneAdd(world, setting, -(k + 1), n.displayJet, 0);
        if (a == nullptr) {
            return 0;
        }
        // Each airplane starts exactly where its formation autopilot wants it, because the same
        // slot is turned by the leader's attitude here and passed on below.
        AvScenePlace(*a, start + d * slot, d, velocity);
        a->SendCommand("CTLLDGEA FALSE");
        a->SetAutopilot(AvSceneFormation(*lead, slot, 1));
    }
    return 1;
}

int SceneArrivals(AvWorld &world, AvDemoSetting &setting, const AvDemoSceneNames &n)
{
    AvAutopilotSimulation &sim = *world.GetAutopilotSimulation();
    // Draws of 50 to 99 give left, which selects the first turn point and mirrors the echelon.
    const int left = AvRand() % 100 > 49;
    if (sim.GetRegionCenterByTag(setting.showCentre, n.turnPoints[left ? 0 : 1]) != 1) {
        return 0;
    }
    setting.viewGround = sim.FindGroundByTag(n.ils[0]);
    if (setting.viewGround == nullptr) {
        return 0;
    }
    const KwAttitude att(n.arrivalHeading, 0.0, 0.0);
    double speed = 0.0;
    for (int k = 0; k < 3; ++k) {
        // The first airplane sits on the turn point and the others trail it: for k = 1 the offset
        // is (-48, -1, -64), with x turned to +48 when left is set. The y part has no effect on
        // the height, since all fly at 330.
        KwVec3 offset = KwVec3(48.0, 1.0, 64.0) * (double)-k;
        if (left) {
            offset.SetX(-offset.x());
        }
        const KwVec3 turned = att * offset;
        const KwVec3 p(setting.showCentre.x() + turned.x(), 330.0, setting.showCentre.z() + turned.z());
        AvAirplane *a = AvSceneAdd(world, setting, k + 1, n.airliner, k == 2 ? 1 : 0);
        if (a == nullptr) {
            return 0;
        }
        // The first airplane's landing speed sets the speed for all three, which keeps their
        // spacing constant.
        speed = k == 0 ? 1.9 * a->GetProperty().GetLandingSpeed() : speed;
        AvScenePlace(*a, p, att, att * KwVec3(0.0, 0.0, speed));
        AvSceneAirborne(*a, 0.4);
        KwVec3 goal = setting.showCentre;
        goal.SetY(330.0);
        // Straight is 1, so the airplanes hold wings level and pass the goal instead of turning
        // toward it; all three can therefore share one goal.
        a->SetAutopilot(AvSceneGoTo(goal, speed, 1));
    }
    return 1;
}

int SceneCrossCountry(AvWorld &world, AvDemoSetting &setting, const AvDemoSceneNames &n)
{
    AvAutopilotSimulation &sim = *world.GetAutopilotSimulation();
    AvAirplane *a = AvSceneAdd(world, setting, 1, n.airliner, 1);
    if (a == nullptr || world.SettleAirplane(*a, 1, n.secondRunways[AvRand() & 3]) != 1) {
        return 0;
    }
    a->GetProperty().SetThrustVector(0.4);
    setting.viewGround = nullptr;
    if (sim.GetRegionCenterByTag(setting.showCentre, n.airport) != 1) {
        return 0;
    }
    // The view is placed at one of the four ILS of the first airport, though the airplane takes
    // off from a runway in the second list.
    setting.viewGround = sim.FindGroundByTag(n.ils[AvRand() & 3]);
    if (setting.viewGround == nullptr) {
        return 0;
    }
    AvTakeOffAutopilot *t = new AvTakeOffAutopilot;
    t->climbOutAltitude = 2000.0;
    a->SetAutopilot(t);
    return 1;
}

}  // namespace

AvAirplane *AvSceneAdd(AvWorld &world, AvDemoSetting &setting, int slot, const char *name, int player)
{
    AvAirplane *a = world.AddAirplane(name, player, 0);
    // Slot 0 adds the airplane to the world without recording it in the setting.
    if (a != nullptr && slot != 0) {
        AvSceneSlot(setting, slot) = a;
    }
    return a;
}

void AvScenePlace(AvAirplane &a, const KwVec3 &position, const KwAttitude &attitude, const KwVec3 &velocity)
{
    AvAirplaneProperty &p = a.GetProperty();
    p.SetPositionAndAttitude(position, attitude);
    p.SetVelocity(velocity);
}

// Flying at the scene's start: gear up, the thrust vector set.
void AvSceneAirborne(AvAirplane &a, double thrustVector)
{
    a.GetProperty().SetThrustVector(thrustVector);
    a.SendCommand("CTLLDGEA FALSE");
}

AvLandingAutopilot *AvSceneLandOn(AvAirplane &a, AvGround *ils, int clearingPath)
{
    AvLandingAutopilot *l = new AvLandingAutopilot;
    // The set-up runs before SetIls, so that a given ILS replaces the one it found; with null the
    // found one stays.
    l->SetUpForAirplane(a, KW_PI / 2.0);
    if (ils != nullptr) {
        l->SetIls(a, ils);
    }
    l->useClearingPath = clearingPath;
    a.SetAutopilot(l);
    return l;
}

AvFormation *AvSceneFormation(const AvAirplane &leader, const KwVec3 &slot, int followGear)
{
    AvFormation *f = new AvFormation;
    f->SetLeader(&leader);
    f->slotPosition = slot;
    f->syncTriggers = 0;
    f->followGear = followGear;
    return f;
}

AvAirplane *&AvSceneSlot(AvDemoSetting &setting, int slot)
{
    // Positive slots fill the first half of the array, negative ones the second. With 20 entries,
    // slot 1 is index 0, slot 10 is 9, -1 is 10 and -10 is 19. Slot 0 must not be passed: it would
    // give index 9, the place of slot 10.
    return setting.airplanes[slot > 0 ? slot - 1 : AVDEMO_NUM_AIRPLANE_SLOT / 2 - slot - 1];
}

AvGotoPosition *AvSceneGoTo(const KwVec3 &goal, double speed, int straight)
{
    AvGotoPosition *g = new AvGotoPosition;
    g->targetPosition = goal;
    g->speed = speed;
    g->holdWingsLevel = straight;
    g->minimumAltitude = 0.0;
    return g;
}

const AvDemoSceneNames &AvGetDemoSceneNames()
{
    return kSampleNames;
}

int AvAddDemoSceneFields(AvWorld &world)
{
    const AvDemoSceneNames &n = AvGetDemoSceneNames();
    const KwAttitude level(0.0, 0.0, 0.0);
    const AvAutopilotSimulation *sim = world.GetAutopilotSimulation();
    if (sim == nullptr) {
        return 0;
    }
    // Fields are counted, not compared by name. An empty world gets both, a world with one field
    // gets only the second, and one with two or more is left as it is, so repeating the call adds
    // nothing.
    if (sim->GetNumField() == 0 && world.AddField(n.firstField, KwVec3(0.0, 0.0, 0.0), level, 1, ~0u) == nullptr) {
        return 0;
    }
    return sim->GetNumField() >= 2 || world.AddField(n.secondField, n.secondFieldPosition, level, 1, ~0u) != nullptr;
}

int AvPrepareDemoScene(AvWorld &world, AvDemoSetting &setting, unsigned scene)
{
    // The whole setting is reset first, so nothing of the previous scene survives, not even when
    // this one fails. A scene number out of range still returns 1, with the number stored and no
    // airplanes added.
    setting = AvDemoSetting(AVDEMO_SPECTATOR);
    setting.scene = (int)scene;
    setting.sceneStep = 0;
    if (scene >= AVDEMOSCENE_COUNT) {
        return 1;
    }
    if (world.GetAutopilotSimulation() == nullptr) {
        return 0;
    }
    const AvDemoSceneNames &n = AvGetDemoSceneNames();
    switch (scene) {
    case 0: return SceneTakeOff(world, setting, n);
    case 1: return SceneParallelLandings(world, setting, n);
    case 2: return SceneFlyPast(world, setting, n);
    case 3: return SceneArrivals(world, setting, n);
    case 4: return SceneCrossCountry(world, setting, n);
    case 5:
    case 6: return AvPrepareCruiseScene(world, setting, n, scene == 5 ? 16000.0 : 12000.0, scene == 6);
    // Scene 5 flies at 16000 without overtaking, scene 6 at 12000 with it.
    case 7: return AvPrepareLandingScene(world, setting, n);
    case 8:
    case 9: world.PrepareAirshowDemo(setting, n.airliner, scene == 8 ? 26 : 25); return 1;
    // The remaining scene numbers share the escort set-up; scene 11 alone asks for the bomber.
    default: return AvPrepareEscortScene(world, setting, n, scene == 11);
    }
}
