// The simulation's side of the mission goal: the goal it holds, the counts
// of primary targets, and the lines of the mission-result page.

#include <stdio.h>

#include "simulation/avsimulation.h"
#include "world/seams/avdraw2d.h"
#include "world/airplane/avairplanestate.h"

// Replaces the whole stored goal, so nothing of an earlier goal carries over, and answers 1 in
// every case.
int AvSimulation::SetMissionGoal(const AvMissionGoal &goal)
{
    missionGoal = goal;
    return 1;
}

// Destroyed targets count as well, since IsAlive is not asked here. The result is how many primary
// targets the side has in the object list, not how many are left.
int AvSimulation::CountPrimaryTarget(int iff) const
{
    const KwArray<AvGround *> &grounds = objects.Grounds();
    int n = 0;
    for (int i = 0; i < grounds.GetN(); ++i) {
        if (grounds[i]->iff == iff && grounds[i]->primaryTarget == 1) {
            ++n;
        }
    }
    return n;
}

// Unlike CountPrimaryTarget this looks at living targets only and stops at the first one, so the
// answer can turn from 1 to 0 as targets are destroyed.
int AvSimulation::HasPrimaryTargetOfIff0() const
{
    const KwArray<AvGround *> &grounds = objects.Grounds();
    for (int i = 0; i < grounds.GetN(); ++i) {
        const AvGround &g = *grounds[i];
        if (g.iff == 0 && g.primaryTarget == 1 && g.IsAlive()) {
            return 1;
        }
    }
    return 0;
}

// Needs both a living primary target of iff 0 and at least one region with id 6 in some field. The
// target test comes first and spares the region search when it fails.
int AvSimulation::HasGroundAttackArea() const
{
    const KwArray<AvField *> &fields = objects.Fields();
    if (HasPrimaryTargetOfIff0() != 1) {
        return 0;
    }
    for (int i = 0; i < fields.GetN(); ++i) {
        // Made anew for each field, so regions found in one field cannot count for the next.
        KwSceneryRegionList regions;
        if (fields[i]->GetRegionsById(regions, 6) == 1 && regions.GetN() > 0) {
            return 1;
        }
    }
    return 0;
}

namespace {

const KwRgbColor red(1.0, 0.0, 0.0), green(0.0, 1.0, 0.0);

void Add(KwArray<AvResultLine> &lines, const KwRgbColor &color, const char *fmt, ...) KW_PRINTF_FORMAT(3, 4);

// Formats into a fixed buffer; text beyond 511 characters is cut, not overrun.
void Add(KwArray<AvResultLine> &lines, const KwRgbColor &color, const char *fmt, ...)
{
    char text[512];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(text, sizeof(text), fmt, ap);
    va_end(ap);
    AvResultLine line;
    line.text.Set(text);
    line.color = color;
    lines.Append(line);
}

int IsDeadState(int state)
{
    return state == AVSTATE_DEAD || state == AVSTATE_DEADSPIN || state == AVSTATE_DEADFLATSPIN;
}

}  // namespace

// Failures in red; successes in green only when the whole mission holds,
// except that destroying every enemy airplane is always shown.
void AvSimulation::GetMissionResultLines(KwArray<AvResultLine> &lines, int &accomplished) const
{
    AvAirplane *player = objects.GetPlayerAirplane();
    // Both outputs are reset before the goal is looked at, so a mission with no goal flags yields
    // an empty list and 0, whatever the caller passed in.
    lines.Resize(0);
    accomplished = 0;
    const AvMissionGoal &g = missionGoal;
    if (g.flags == 0) {
        return;
    }
    accomplished = g.Evaluate(*this);
    const AvAirplane *p = player;
    // A missing player airplane counts as not alive. Otherwise the last recorded state decides.
    const int alive = p != nullptr && !IsDeadState(p->GetLastRecordedState());
    // Needs no flag of its own: with a duration of 600 and a latest record at 200, a living player
    // gets this line under any goal. A dead player does not, as the flight ended by death.
    if (GetLatestRecordTime() < g.duration && alive) {
        Add(lines, red, "%s", "FAILURE: You terminated the mission in the middle.");
    }
    if ((g.flags & AVGOAL_SURVIVE) && !alive) {
        Add(lines, red, "%s", "FAILURE: You are killed in action.");
    }
    // Adds at most one line for a goal bit, and none when the bit is not set. A success is held
    // back while accomplished is not 1, so a failed mission does not list the parts that went
    // well.
    const auto verdict = [&](unsigned bit, int holds, const char *success, const char *failure, const char *name,
                             int count, int needed) {
        if ((g.flags & bit) == 0) {
            return;
        }
        char ok[256], bad[256];
        // A non-null name selects the texts with %s, null those with counts. Landing passes an
        // empty name because its texts take no argument. With 2 survivors of 3 needed, the count
        // branch gives "Only 2 ... (needed 3)".
        if (name != nullptr) {
            snprintf(ok, sizeof(ok), success, name);
            snprintf(bad, sizeof(bad), failure, name);
        } else {
            snprintf(ok, sizeof(ok), success, count);
            snprintf(bad, sizeof(bad), failure, count, needed);
        }
        if (holds != 1) {
            // The finished text goes through "%s", so a percent sign in an object's name is not
            // read as a format.
            Add(lines, red, "%s", bad);
        } else if (accomplished == 1) {
            Add(lines, green, "%s", ok);
        }
    };
    // The tests fill these counts, so they run before the verdict calls. Inside one argument list
    // the order of evaluation is not fixed, and the count could be read while still 0.
    int defended = 0, destroyed = 0;
    const int defendHolds = g.TestDefendPrimaryGround(*this, &defended);
    const int destroyHolds = g.TestDestroyPrimaryGround(*this, &destroyed);
    verdict(AVGOAL_LAND, g.TestLanding(*this), "SUCCESS: You landed at the destination.",
            "FAILURE: You failed to land at the destination.", "", 0, 0);
    verdict(AVGOAL_DEFEND_PRIMARY_GROUND, defendHolds, "SUCCESS: %d ground vehicles/facilities survived.",
            "FAILURE: Only %d ground vehicles/facilities survived (needed %d)", nullptr, defended,
            g.defendPrimaryCount);
    verdict(AVGOAL_DEFEND_GROUND, g.TestDefendGround(*this), "SUCCESS: %s has survived.",
            "FAILURE: %s has been destroyed.", g.defendGround.GetArray(), 0, 0);
    verdict(AVGOAL_DEFEND_AIRPLANE, g.TestDefendAirplane(*this), "SUCCESS: %s has survived.",
            "FAILURE: %s has been destroyed.", g.defendAirplane.GetArray(), 0, 0);
    verdict(AVGOAL_DESTROY_PRIMARY_GROUND, destroyHolds, "SUCCESS: %d ground targets have been destroyed.",
            "FAILURE: Only %d ground targets have been destroyed (needed %d).", nullptr, destroyed,
            g.destroyPrimaryCount);
    verdict(AVGOAL_DESTROY_GROUND, g.TestDestroyGround(*this), "SUCCESS: %s has been destroyed.",
            "FAILURE: Failed to destroy %s.", g.destroyGround.GetArray(), 0, 0);
    verdict(AVGOAL_DESTROY_AIRPLANE, g.TestDestroyAirplane(*this), "SUCCESS: %s has been killed.",
            "FAILURE: Failed to kill %s.", g.destroyAirplane.GetArray(), 0, 0);
    // Kept out of verdict, which would drop the green line when accomplished is 0.
    if (g.flags & AVGOAL_DESTROY_ALL_AIRPLANE) {
        if (g.TestDestroyAllAirplane(*this) == 1) {
            Add(lines, green, "%s", "SUCCESS: All enemy airplanes have been killed.");
        } else {
            Add(lines, red, "%s", "FAILURE: Failed to kill all enemy airplanes");
        }
    }
}

// One frame of the mission-result page: two yellow frames, the verdict and
// the lines, and the prompt in a colour drawn at random each frame. The
// caller shows the frame and waits for the key that closes the page.
void AvSimulation::DrawMissionResultPage(const KwArray<AvResultLine> &lines, int accomplished) const
{
    int w, h;
    AvGetDrawingAreaSize(w, h);
    AvBeginFrame(KwRgbColor(0, 0, 0));
    AvSet2DMode();
    const KwRgbColor yellow(1, 1, 0);
    // In an 800 by 600 area this frame runs from 32,32 to 769,569 and the next from 24,24 to
    // 777,577, 8 pixels further out on each side.
    AvDrawRect2D(32, 32, w - 31, h - 31, yellow, 0);
    AvDrawRect2D(24, 24, w - 23, h - 23, yellow, 0);
    AvDrawString(48, 64, "<< MISSION RESULT >>", green);
    AvDrawString(48, 80, accomplished == 1 ? "** MISSION ACCOMPLISHED! **" : "MISSION FAILED",
                 accomplished == 1 ? green : red);
    // After the loop y is the first free row, where the prompt goes: three lines take 96, 112 and
    // 128, and the prompt 144. With no lines it stands at 96.
    int y = 96;
    for (int i = 0; i < lines.GetN(); ++i, y += 16) {
        AvDrawString(48, y, lines[i].text.GetArray(), lines[i].color);
    }
    AvDrawString(48, y, "SPACE KEY TO GO", RandomPromptColor());
}
