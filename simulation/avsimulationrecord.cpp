// Recording and replay on the simulation's side: sampling every object,
// switching recorded objects into playback, the replay clock of the play
// modes, and the edits the record dialogs apply to all records at once.

#include <string.h>

#include "simulation/avsimulation.h"
#include "world/weapons/avexplosionholder.h"
#include "world/weapons/avweaponholder.h"

namespace {

// A negative fixedStep marks a mode that simulates its way through time; zero or more marks one
// that jumps the clock. AdvanceReplayClock tells the two kinds apart by that sign alone.
struct ReplayModeRow
{
    const char *caption;
    double stepFactor;   // of the frame time, simulated after the jump
    double jumpFactor;   // of the frame time, added to the clock first
    double fixedStep;    // simulated after a jump instead of the frame time
};

// By AVREPLAY_ mode.
const ReplayModeRow replayModes[] = {
    {"PLAY", 1.0, 0.0, -1.0},
    {"FAST FORWARD", 4.0, 0.0, -1.0},
    {"VERY FAST FORWARD", 0.0, 8.0, 0.01},
    {"FAST REWIND", 0.0, -4.0, 0.01},
    {"VERY FAST REWIND", 0.0, -8.0, 0.01},
    {"PAUSE [ESC KEY TO END REPLAY]", 0.0, 0.0, -1.0},
};
const int replayModeCount = (int)(sizeof(replayModes) / sizeof(replayModes[0]));

// A missing or empty record gives 0, the same as a sample at time 0, so a caller that must tell
// them apart asks HasSamples first.
template <class T>
double FirstTime(AvRecord<T> *r)
{
    double t = 0.0;
    return r != nullptr && r->GetFirstElement(t) != nullptr ? t : 0.0;
}

template <class T>
double LastTime(AvRecord<T> *r)
{
    double t = 0.0;
    return r != nullptr && r->GetLastElement(t) != nullptr ? t : 0.0;
}

template <class T>
int HasSamples(AvRecord<T> *r)
{
    return r != nullptr && r->GetNumElement() > 0;
}

}  // namespace

// Only objects with samples are switched to playback, and those are put at time 0 straight away.
// The others get playback 0, which also undoes an earlier switch.
void AvSimulation::PrepareReplay()
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    const KwArray<AvGround *> &grounds = objects.Grounds();
    for (int i = 0; i < airplanes.GetN(); ++i) {
        AvAirplane &a = *airplanes[i];
        a.playback = HasSamples(a.GetRecord()) ? 1 : 0;
        if (a.playback == 1) {
            a.PlayRecord(0.0, 0.0);
        }
    }
    for (int i = 0; i < grounds.GetN(); ++i) {
        AvGround &g = *grounds[i];
        g.playback = HasSamples(g.GetRecord()) ? 1 : 0;
        if (g.playback == 1) {
            g.PlayRecord(0.0, 0.0);
        }
    }
    messages.Clear();
}

int AvSimulation::EraseAllRecord()
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    const KwArray<AvGround *> &grounds = objects.Grounds();
    for (int i = 0; i < airplanes.GetN(); ++i) {
        airplanes[i]->EraseRecord();
    }
    for (int i = 0; i < grounds.GetN(); ++i) {
        grounds[i]->EraseRecord();
    }
    if (GetWeaponHolder() != nullptr) {
        GetWeaponHolder()->EraseRecord();
    }
    if (GetExplosionHolder() != nullptr) {
        GetExplosionHolder()->EraseRecord();
    }
    return 1;
}

// The found flag lets the first time replace the initial 0, which would otherwise win over every
// later start. Airplanes starting at 12.5 and 3 give 3; with none in playback the result is 0.
double AvSimulation::GetFirstRecordTime() const
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    double first = 0.0;
    int found = 0;
    for (int i = 0; i < airplanes.GetN(); ++i) {
        const AvAirplane &a = *airplanes[i];
        if (a.playback == 1 && HasSamples(a.GetRecord())) {
            const double t = FirstTime(a.GetRecord());
            first = found == 0 || t < first ? t : first;
            found = 1;
        }
    }
    return first;
}

// Only the time that IsReplayFinished reports is wanted here; its answer is ignored.
double AvSimulation::GetLastRecordedTime() const
{
    double latest = 0.0;
    IsReplayFinished(latest);
    return latest;
}

// Finished needs at least one airplane in playback and the last sample of each at or before the
// clock. With records ending at 40 and 55 and the clock at 50, latest is 55 and the result 0; at
// 55 it is 1. Ground objects are not asked.
int AvSimulation::IsReplayFinished(double &latest) const
{
    const AvSimClock &clock = stepper.GetClock();
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    latest = 0.0;
    int replaying = 0, finished = 1;
    for (int i = 0; i < airplanes.GetN(); ++i) {
        const AvAirplane &a = *airplanes[i];
        if (a.playback != 1) {
            continue;
        }
        ++replaying;
        const double t = LastTime(a.GetRecord());
        latest = t > latest ? t : latest;
        if (!HasSamples(a.GetRecord()) || t > clock.now) {
            finished = 0;
        }
    }
    return replaying > 0 && finished == 1 ? 1 : 0;
}

// A failure is remembered but does not stop the loop, so the remaining records are still cut and
// stay in step with each other.
int AvSimulation::DeleteRecordRange(const double &t0, const double &t1)
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    const KwArray<AvGround *> &grounds = objects.Grounds();
    int ok = 1;
    for (int i = 0; i < airplanes.GetN(); ++i) {
        ok = airplanes[i]->CutRecord(t0, t1) == 1 ? ok : 0;
    }
    for (int i = 0; i < grounds.GetN(); ++i) {
        ok = grounds[i]->CutRecord(t0, t1) == 1 ? ok : 0;
    }
    if (GetWeaponHolder() != nullptr && GetWeaponHolder()->CutRecord(t0, t1) != 1) {
        ok = 0;
    }
    if (GetExplosionHolder() != nullptr && GetExplosionHolder()->CutRecord(t0, t1) != 1) {
        ok = 0;
    }
    return ok;
}

// Returns the sum of what the airplanes and ground objects report; weapon and explosion records
// are left alone.
int AvSimulation::ThinOutRecords(const double &interval)
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    const KwArray<AvGround *> &grounds = objects.Grounds();
    int removed = 0;
    for (int i = 0; i < airplanes.GetN(); ++i) {
        removed += airplanes[i]->ThinRecord(interval);
    }
    for (int i = 0; i < grounds.GetN(); ++i) {
        removed += grounds[i]->ThinRecord(interval);
    }
    return removed;
}

// Positions and angles have separate steps, and an object without a record is skipped.
int AvSimulation::QuantizeRecords(const double &positionStep, const double &angleStep)
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    const KwArray<AvGround *> &grounds = objects.Grounds();
    for (int i = 0; i < airplanes.GetN(); ++i) {
        if (airplanes[i]->GetRecord() != nullptr) {
            AvQuantizeFlightRecord(*airplanes[i]->GetRecord(), positionStep, angleStep);
        }
    }
    for (int i = 0; i < grounds.GetN(); ++i) {
        if (grounds[i]->GetRecord() != nullptr) {
            AvQuantizeGroundRecord(*grounds[i]->GetRecord(), positionStep, angleStep);
        }
    }
    return 1;
}

// The range check matters because AdvanceReplayClock uses the mode as an index without a check of
// its own.
int AvSimulation::SetReplayMode(int mode)
{
    if (mode < 0 || mode >= replayModeCount) {
        return 0;
    }
    replayMode = mode;
    return 1;
}

void AvSimulation::SetReplayCaption(const char *text)
{
    strncpy(replayCaption, text != nullptr ? text : "", sizeof(replayCaption) - 1);
    replayCaption[sizeof(replayCaption) - 1] = 0;
}

// Returns the time to simulate, which RunReplay hands to SimulateOneStep. With dt 0.05, fast
// forward returns 0.2 and leaves the clock to the step; very fast forward adds 0.4 to the clock
// and returns 0.01. Pause returns 0.
double AvSimulation::AdvanceReplayClock(double dt)
{
    AvSimClock &clock = stepper.GetClock();
    const ReplayModeRow &row = replayModes[replayMode];
    SetReplayCaption(row.caption);
    if (row.fixedStep < 0.0) {
        return row.stepFactor * dt;
    }
    clock.now += row.jumpFactor * dt;
    // Rewinding past the start stops at 0 and pauses, and the step of 0 keeps the time there.
    if (clock.now < 0.0) {
        clock.now = 0.0;
        replayMode = AVREPLAY_PAUSE;
        return 0.0;
    }
    return row.fixedStep;
}
