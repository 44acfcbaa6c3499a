// The mission's counts of primary targets, the lines of the mission-result
// page and the mission text line.

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "simulation/mission/avsimmission.h"
#include "simulation/objects/avsimobjects.h"
#include "world/airplane/avairplanestate.h"

// Destroyed targets still in the list are counted too, because IsAlive is not asked here;
// HasPrimaryTargetOfIff0 does ask it. The two can therefore disagree: with one destroyed target of
// IFF 0 this gives 1 and the other 0.
int AvSimMission::CountPrimaryTarget(int iff) const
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

int AvSimMission::HasPrimaryTargetOfIff0() const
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

int AvSimMission::HasGroundAttackArea() const
{
    const KwArray<AvField *> &fields = objects.Fields();
    // Without a living target the regions do not matter, so the fields are not searched.
    if (HasPrimaryTargetOfIff0() != 1) {
        return 0;
    }
    for (int i = 0; i < fields.GetN(); ++i) {
        KwSceneryRegionList regions;
        if (fields[i]->GetRegionsById(regions, 6) == 1 && regions.GetN() > 0) {
            return 1;
        }
    }
    return 0;
}

namespace {

const KwRgbColor failureRed(1.0, 0.0, 0.0), successGreen(0.0, 1.0, 0.0);

void Add(KwArray<AvResultLine> &lines, const KwRgbColor &color, const char *fmt, ...) KW_PRINTF_FORMAT(3, 4);

void Add(KwArray<AvResultLine> &lines, const KwRgbColor &color, const char *fmt, ...)
{
    // Longer text is cut to 511 characters and still terminated, as vsnprintf does.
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

// The two dead spins count as dead as well, so a player still falling when the recording stops is
// not taken for a survivor.
int IsDeadState(int state)
{
    return state == AVSTATE_DEAD || state == AVSTATE_DEADSPIN || state == AVSTATE_DEADFLATSPIN;
}

}  // namespace

void AvSimMission::GetMissionResultLines(KwArray<AvResultLine> &lines, int &accomplished) const
{
    AvAirplane *player = objects.GetPlayerAirplane();
    lines.Resize(0);
    accomplished = 0;
    const AvMissionGoal &g = goal;
    // An empty goal leaves the page without lines and accomplished at 0, which here means there
    // was nothing to judge rather than a failed mission.
    if (g.flags == 0) {
        return;
    }
    accomplished = g.Evaluate(objects);
    const AvAirplane *p = player;
    // Judged by the last recorded state, not the airplane's present one. A flight without a player
    // airplane counts as not alive.
    const int alive = p != nullptr && !IsDeadState(p->GetLastRecordedState());
    // Needs a living player, so this line and the killed-in-action line exclude each other. With a
    // duration of 300 s and the last record at 200 s, a living player gets this line whatever the
    // goal's flags are.
    if (objects.GetLatestRecordTime() < g.duration && alive) {
        Add(lines, failureRed, "%s", "FAILURE: You terminated the mission in the middle.");
    }
    if ((g.flags & AVGOAL_SURVIVE) && !alive) {
        Add(lines, failureRed, "%s", "FAILURE: You are killed in action.");
    }
    // Turns one goal bit into at most one line. With a name, both formats may take one %s; with a
    // null name the success format takes the count and the failure format the count and the number
    // needed. A goal that holds while the mission as a whole fails gives no line.
    const auto verdict = [&](unsigned bit, int holds, const char *success, const char *failure, const char *name,
                             int count, int needed) {
        if ((g.flags & bit) == 0) {
            return;
        }
        char ok[256], bad[256];
        if (name != nullptr) {
            snprintf(ok, sizeof(ok), success, name);
            snprintf(bad, sizeof(bad), failure, name);
        } else {
            snprintf(ok, sizeof(ok), success, count);
            snprintf(bad, sizeof(bad), failure, count, needed);
        }
        if (holds != 1) {
            Add(lines, failureRed, "%s", bad);
        } else if (accomplished == 1) {
            Add(lines, successGreen, "%s", ok);
        }
    };
    // Both tests run before the verdict calls because C++ does not evaluate a call's arguments in
    // left-to-right order: written as an argument, a test might fill its count only after the
    // count had been read.
    int defended = 0, destroyed = 0;
    const int defendHolds = g.TestDefendPrimaryGround(objects, &defended);
    const int destroyHolds = g.TestDestroyPrimaryGround(objects, &destroyed);
    // The empty name, not null, picks the formats that take a string; the landing texts hold no
    // %s, so the extra argument is ignored.
    verdict(AVGOAL_LAND, g.TestLanding(objects), "SUCCESS: You landed at the destination.",
            "FAILURE: You failed to land at the destination.", "", 0, 0);
    verdict(AVGOAL_DEFEND_PRIMARY_GROUND, defendHolds, "SUCCESS: %d ground vehicles/facilities survived.",
            "FAILURE: Only %d ground vehicles/facilities survived (needed %d)", nullptr, defended,
            g.defendPrimaryCount);
    verdict(AVGOAL_DEFEND_GROUND, g.TestDefendGround(objects), "SUCCESS: %s has survived.",
            "FAILURE: %s has been destroyed.", g.defendGround.GetArray(), 0, 0);
    verdict(AVGOAL_DEFEND_AIRPLANE, g.TestDefendAirplane(objects), "SUCCESS: %s has survived.",
            "FAILURE: %s has been destroyed.", g.defendAirplane.GetArray(), 0, 0);
    verdict(AVGOAL_DESTROY_PRIMARY_GROUND, destroyHolds, "SUCCESS: %d ground targets have been destroyed.",
            "FAILURE: Only %d ground targets have been destroyed (needed %d).", nullptr, destroyed,
            g.destroyPrimaryCount);
    verdict(AVGOAL_DESTROY_GROUND, g.TestDestroyGround(objects), "SUCCESS: %s has been destroyed.",
            "FAILURE: Failed to destroy %s.", g.destroyGround.GetArray(), 0, 0);
    verdict(AVGOAL_DESTROY_AIRPLANE, g.TestDestroyAirplane(objects), "SUCCESS: %s has been killed.",
            "FAILURE: Failed to kill %s.", g.destroyAirplane.GetArray(), 0, 0);
    // Not passed through verdict, which would drop the success line when another goal has failed.
    if (g.flags & AVGOAL_DESTROY_ALL_AIRPLANE) {
        if (g.TestDestroyAllAirplane(objects) == 1) {
            Add(lines, successGreen, "%s", "SUCCESS: All enemy airplanes have been killed.");
        } else {
            Add(lines, failureRed, "%s", "FAILURE: Failed to kill all enemy airplanes");
        }
    }
}

void AvSimMission::SetMissionText(const char *text)
{
    // Null clears the line. strncpy writes no terminator when the text has 255 characters or more,
    // so the last byte is set by hand.
    strncpy(missionText, text != nullptr ? text : "", sizeof(missionText) - 1);
    missionText[sizeof(missionText) - 1] = 0;
}
