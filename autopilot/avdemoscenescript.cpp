// The spectator scenes' script, one step a frame: autopilots, speeds and
// smoke changed as the airplanes reach given distances from the show
// centre, and the scene's end (its abort time) once it has been seen.

#include <math.h>

#include "autopilot/avautopilotorders.h"
#include "autopilot/avdemoscenelocal.h"
#include "autopilot/avdemoscenes.h"
#include "autopilot/avgotoposition.h"
#include "autopilot/avlandingautopilot.h"
#include "autopilot/avtakeoff.h"
#include "core/kwconstants.h"
#include "simulation/shared/avdemosetting.h"
#include "simulation/avautopilotsimulation.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanestate.h"
#include "world/ground/avground.h"

namespace {

// What a step of the script looks at.
struct SceneStep
{
    AvAutopilotSimulation &sim;
    AvDemoSetting &s;
    AvAirplane &lead;  // slot 1
    double t;
    double landing;  // slot 1's reference landing speed
    // Kept squared so that no root is taken each frame; the thresholds in the scripts are squares
    // too. It is measured once, before the script runs, so a step that moves showCentre still sees
    // the old distance in that frame.
    double distance2;  // horizontal, slot 1 to the show centre, squared

    // An abort time of up to 1.0e-5 counts as not set. The scripts run every frame, and this test
    // lets only the first call fix the end, so later ones cannot push it back.
    int NoAbort() const
    {
        return s.abortTime <= 1.0e-5;
    }
    int Stopped() const
    {
        return lead.GetProperty().GetAirplaneState() == AVSTATE_STOPPED;
    }
    void EndWhenStopped(double delay)
    {
        if (NoAbort() && Stopped()) {
            s.abortTime = t + delay;
        }
    }
    void EndAfter(double delay)
    {
        if (NoAbort()) {
            s.abortTime = t + delay;
        }
    }
    // The step number lives in the setting because SceneStep itself is built anew each frame.
    void Next()
    {
        ++s.sceneStep;
    }
};

// The type is checked before the cast. Null comes back for a missing airplane, one without an
// autopilot, or one flying another kind such as take-off or landing, so callers test the result
// before they touch a target or speed.
AvGotoPosition *GoToOf(AvAirplane *a)
{
    AvAutopilot *p = a != nullptr ? a->GetAutopilot() : nullptr;
    return p != nullptr && p->GetType() == AVAUTOPILOT_GOTOPOSITION ? static_cast<AvGotoPosition *>(p) : nullptr;
}

double Horizontal2(const KwVec3 &a, const KwVec3 &b)
{
    const double dx = a.x() - b.x(), dz = a.z() - b.z();
    return dx * dx + dz * dz;
}

// Take-off, over the show centre low, past the tower, and land.
int TakeOffScript(SceneStep &c, const AvDemoSceneNames &n)
{
    // Fetched before the switch, so an autopilot that a case installs is first seen through go in
    // the next frame.
    AvGotoPosition *go = GoToOf(&c.lead);
    switch (c.s.sceneStep) {
    case 0: {
        AvTakeOffAutopilot *t = new AvTakeOffAutopilot;
        t->climbOutAltitude = 300.0;
        c.lead.SetAutopilot(t);
        // When the region is missing, sceneStep stays 0, so a further call would start again from
        // the take-off autopilot.
        if (c.sim.GetRegionCenterByTag(c.s.showCentre, n.showCentre) != 1) {
            return 0;
        }
        c.s.showCentre.SetY(500.0);
        c.Next();
        return 1;
    }
    case 1:
        if (c.lead.GetPosition().y() >= 150.0) {
            // With a landing speed of 70 m/s the airplane is sent to the centre at 175 m/s.
            c.lead.SetAutopilot(AvSceneGoTo(c.s.showCentre, 2.5 * c.landing, 0));
            c.Next();
        }
        return 1;
    case 2:
        // Repeated every frame from 12 km in until the centre is reached. Lowering the target from
        // 500 m to 200 m leaves the distance alone, because only x and z count in it.
        if (go != nullptr && c.distance2 < 12000.0 * 12000.0) {
            go->targetPosition.SetY(200.0);
            go->speed = 2.0 * c.landing;
        }
        if (go != nullptr && c.distance2 < 200.0 * 200.0) {
            go->holdWingsLevel = 1;
            c.Next();
        }
        return 1;
    case 3:
        if (go != nullptr && c.distance2 > 500.0 * 500.0) {
            // The tower overwrites the show centre in the setting, so from the next frame on
            // distance2 is measured to the tower.
            if (c.sim.GetRegionCenterByTag(c.s.showCentre, n.tower) != 1) {
                return 0;
            }
            c.s.showCentre.SetY(450.0);
            go->targetPosition = c.s.showCentre;
            go->holdWingsLevel = 0;
            go->speed = 3.0 * c.landing;
            c.Next();
        }
        return 1;
    case 4:
        if (go != nullptr && c.lead.GetPosition().y() >= 400.0) {
            go->speed = 2.0 * c.landing;
        }
        if (c.distance2 < 20000.0 * 20000.0) {
            AvSceneLandOn(c.lead, nullptr, 0);
            c.Next();
        }
        return 1;
    // Any step past the landing order only waits for slot 1 to stand still, then ends the scene a
    // second later.
    default: c.EndWhenStopped(1.0); return 1;
    }
}

// Two passes over the show centre, smoke on near it; over after the second.
void FlyPastScript(SceneStep &c)
{
    AvGotoPosition *go = GoToOf(&c.lead);
    const int step = c.s.sceneStep;
    // Even steps are the approaches, up to 2 km from the centre; odd steps are the passes
    // themselves.
    if ((step == 0 || step == 2) && go != nullptr && c.distance2 < 4.0e6) {
        go->holdWingsLevel = 1;
        c.Next();
    } else if (step == 1 || step == 3) {
        for (int k = 1; k <= 9; ++k) {
            AvAirplane *a = AvSceneSlot(c.s, -k);
            if (a != nullptr) {
                // Smoke is set anew each frame from the lead's distance, not each airplane's own:
                // on inside 1200 m, off again outside.
                a->GetProperty().SetSmokeButton(c.distance2 < 1.44e6 ? 1 : 0);
            }
        }
        if (go != nullptr && c.distance2 > 2.5e7) {
            go->holdWingsLevel = 0;
            c.Next();
        }
        // A pass begins inside 2 km, so being beyond it in step 3 means the second pass is over.
        // The test uses the copied step, which Next above does not change.
        if (step == 3 && c.distance2 > 4.0e6) {
            c.EndAfter(1.0);
        }
    }
}

// The arrivals turn toward the runway one after the other, line up on its
// centre line and land.
void ArrivalsScript(SceneStep &c)
{
    AvGround *ils = c.s.viewGround;
    if (ils == nullptr) {
        return;
    }
    // The first turn comes 5 s after the start and the others 30 s apart: at 5, 35 and 65 s. The
    // step number doubles as the slot of the airplane to turn, and reaches 4 after the third.
    if (c.s.sceneStep == 0) {
        c.Next();
        c.s.sceneTimer = c.t + 5.0;
    } else if (c.s.sceneStep <= 3 && c.t >= c.s.sceneTimer) {
        AvAirplane *a = AvSceneSlot(c.s, c.s.sceneStep);
        AvGotoPosition *go = GoToOf(a);
        if (go != nullptr) {
            KwVec3 local;
            a->GetAttitude().WorldToLocal(local, ils->GetPosition() - a->GetPosition());
            // The target lies 100 km out, square to the airplane's path on the runway's side, so
            // far that its bearing hardly shifts during the turn. With the ILS at x = -3000 the
            // airplane turns toward its own negative x.
            const double side = local.x() > 0.0 ? 100000.0 : -100000.0;
            go->targetPosition = a->GetPosition() + a->GetAttitude() * KwVec3(side, 0.0, 0.0);
            go->turnCommitment = 0;
            go->holdWingsLevel = 0;
        }
        // Done even without an airplane to turn, so an empty slot costs its 30 s but does not hold
        // up the rest.
        c.Next();
        c.s.sceneTimer = c.t + 30.0;
    }
    if (c.s.sceneStep < 1 || c.s.sceneStep > 4) {
        return;
    }
    const double tan30 = tan(KW_PI / 6.0);
    for (int k = 1; k <= 3; ++k) {
        AvAirplane *a = AvSceneSlot(c.s, k);
        AvGotoPosition *go = GoToOf(a);
        if (go == nullptr) {
            continue;
        }
        KwVec3 across, ahead;
        ils->GetAttitude().WorldToLocal(across, a->GetPosition() - ils->GetPosition());
        // Within 1800 m of the centre line the target moves onto the ILS, keeping its height. This
        // applies from step 1 to all three, so an arrival starting closer than that would be
        // redirected before its turn.
        if (fabs(across.x()) < 1800.0) {
            go->targetPosition.SetX(ils->GetPosition().x());
            go->targetPosition.SetZ(ils->GetPosition().z());
            go->turnCommitment = 0;
        }
        // Bank is left out, since in a turn it would mix height into the sideways offset.
        const KwAttitude level(a->GetAttitude().h(), a->GetAttitude().p(), 0.0);
        level.WorldToLocal(ahead, ils->GetPosition() - a->GetPosition());
        // Ahead is tested first, which also keeps the division from a zero. At 5000 m ahead, 2000
        // m aside gives 0.4, under 0.577, and the airplane may land; 3000 m aside gives 0.6 and it
        // flies on.
        if (ahead.z() > 0.0 && fabs(ahead.x() / ahead.z()) < tan30) {
            AvSceneLandOn(*a, ils, 1);
        }
    }
    // Only slot 1 is watched here; the other two need not have stopped.
    c.EndWhenStopped(1.0);
}

// From the second airport to the first: climb, cruise, slow down, land.
void CrossCountryScript(SceneStep &c)
{
    AvGotoPosition *go = GoToOf(&c.lead);
    AvAirplaneProperty &p = c.lead.GetProperty();
    switch (c.s.sceneStep) {
    case 0:
        if (c.lead.GetPosition().y() >= 1300.0) {
            // A copy is raised to 1500 m, leaving the setting's show centre as it was.
            KwVec3 goal = c.s.showCentre;
            goal.SetY(1500.0);
            c.lead.SetAutopilot(AvSceneGoTo(goal, 3.0 * c.landing, 0));
            p.SetThrustVector(0.0);
            c.Next();
        }
        break;
    case 1:
        // The three distances are 30, 22 and 15 km. At a landing speed of 70 m/s the airplane
        // slows from 210 to 140 and then 84 m/s before it is told to land.
        if (go != nullptr && c.distance2 < 9.0e8) {
            go->speed = 2.0 * c.landing;
            go->targetPosition.SetY(915.0);
            c.Next();
        }
        break;
    case 2:
        if (go != nullptr && c.distance2 < 4.84e8) {
            go->speed = 1.2 * c.landing;
            c.Next();
        }
        break;
    case 3:
        if (c.distance2 < 2.25e8) {
            AvSceneLandOn(c.lead, c.s.viewGround, 0);
            p.SetThrustVector(0.4);
            c.Next();
        }
        break;
    default: c.EndWhenStopped(1.0); break;
    }
}

}  // namespace

int AvFlightOrders::RunSpectatorScene(AvAutopilotSimulation &sim, AvDemoSetting &setting)
{
    AvAirplane *lead = AvSceneSlot(setting, 1);
    const double t = *sim.GetCurrentTime();
    if (lead == nullptr) {
        return 0;  // a scene beyond the menu: nothing to run
    }
    // Losing slot 1 ends any scene half a second later, before a script can use the airplane.
    if (lead->GetProperty().IsActive() != 1) {
        if (setting.abortTime <= 1.0e-5) {
            setting.abortTime = t + 0.5;
        }
        return 0;
    }
    SceneStep c{sim, setting, *lead, t, lead->GetProperty().GetLandingSpeed(),
                Horizontal2(lead->GetPosition(), setting.showCentre)};
    switch (setting.scene) {
    case 0: return TakeOffScript(c, AvGetDemoSceneNames());
    case 1: c.EndWhenStopped(1.0); break;
    case 2: FlyPastScript(c); break;
    case 3: ArrivalsScript(c); break;
    case 4: CrossCountryScript(c); break;
    case 5:
    // These scenes have no steps: the first frame fixes the end 90 s ahead and later calls change
    // nothing.
    case 6: c.EndAfter(90.0); break;
    case 10:
    case 11: c.EndAfter(50.0); break;
    // Other scene numbers get no end time here.
    default: break;
    }
    return 1;
}
