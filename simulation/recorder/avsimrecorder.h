#ifndef AVSIMRECORDER_H
#define AVSIMRECORDER_H

// AvSimRecorder: the running flight's records and their replay. The
// stepper samples the objects on its record timers; the recorder switches
// recorded objects into playback, runs the replay loop with its play modes
// (the replay clock moves the flight's clock), replays the weapons up to a
// time, restores weapon loads, applies the record dialogs' edits to all
// records at once, and writes the body of a flight file.
//
// It hands the simulation itself only to those whose contract takes it
// (the hooks' user control, the autopilots' intention blocks).

#include <stdio.h>

#include "simulation/recorder/avflightfile.h"
#include "world/seams/avreplaymode.h"

class AvMissionGoal;
class AvSimConditions;
class AvSimHookSlot;
class AvSimMessages;
class AvSimObjects;
class AvSimStepper;
class AvAutopilotSimulation;
class AvSimTemplates;
struct AvSimControls;
struct AvWeaponStores;

class AvSimRecorder
{
public:
    AvSimRecorder(AvSimTemplates *templates, AvAutopilotSimulation &pilots, AvSimObjects &objects,
                  AvSimStepper &stepper, const AvSimConditions &conditions, const AvSimControls &controls,
                  AvSimMessages &messages, AvSimHookSlot &hooks, AvWeaponStores &stores, const AvMissionGoal &goal);
    AvSimRecorder(const AvSimRecorder &) = delete;
    AvSimRecorder &operator=(const AvSimRecorder &) = delete;

    // ---- records (avsimrecorder.cpp) ----
    // Objects with a record replay it from time 0; the others fly on. The
    // timed messages are cleared.
    void PrepareReplay();
    int EraseAllRecord();  // 1
    // The earliest first (latest last) sample time among the replaying
    // airplanes; 0 when none has one.
    double GetFirstRecordTime() const;
    double GetLastRecordedTime() const;
    // 1 when some airplane replays and every replaying airplane's record
    // ends at or before the current time; latest as GetLastRecordedTime.
    int IsReplayFinished(double &latest) const;
    // Cuts t0..t1 out of every record (avrecordcut.h); 0 when memory ran
    // out for one of them (that record is left whole).
    int DeleteRecordRange(const double &t0, const double &t1);
    int ThinOutRecords(const double &interval);  // samples removed
    int QuantizeRecords(const double &positionStep, const double &angleStep);

    // ---- the replay (avsimrecorderreplay.cpp) ----
    int SetReplayMode(int mode);  // AVREPLAY_; 0 for an unknown mode
    int GetReplayMode() const
    {
        return replayMode;
    }
    // The replay's clock for one frame of dt seconds by the replay mode: it
    // sets the caption, may move the current time, and gives the step to
    // simulate. Rewinding past 0 stops at 0 and pauses.
    double AdvanceReplayClock(double dt);
    const char *GetReplayCaption() const
    {
        return replayCaption;
    }
    void SetReplayCaption(const char *text);
    // The weapon and explosion stores emptied, then their records replayed
    // from the current time up to t in steps of at most 0.25 s, the clock
    // following; every airplane's next smoke time becomes t.
    void ReplayWeaponsTo(const double &t);
    // Every airplane's weapon load as it was added: its template's load,
    // then the load commands of its own history (a chosen loading). An
    // airplane whose template the world does not know keeps its load. 1.
    int RestoreWeaponLoad();
    // RestoreWeaponLoad, then the launches recorded up to t taken off the
    // owners' loads; 0 when there is no stored launch record.
    int RestoreWeaponLoadAt(const double &t);
    // The replay loop from startTime: the play modes move the clock, the
    // weapons are replayed again after a jump, playing past the end pauses
    // there. Ends on the terminate request; 1.
    int RunReplay(const double &startTime);

    // ---- the flight file (avflightfilewrite.cpp) ----
    // The body of a flight file (fields, environment, mission goal, objects
    // and sections) into an open file; 0 when a write failed.
    int SaveFlight(FILE *fp, const AvFlightFilePrecision &precision);

private:
    AvSimTemplates *templates;     // the world's; null without a world
    AvAutopilotSimulation &pilots;  // the autopilots write their intentions through it
    AvSimObjects &objects;
    AvSimStepper &stepper;
    const AvSimConditions &conditions;
    const AvSimControls &controls;
    AvSimMessages &messages;
    AvSimHookSlot &hooks;
    AvWeaponStores &stores;
    const AvMissionGoal &goal;
    int replayMode = AVREPLAY_PLAY;
    char replayCaption[64] = "";

    void LeaveReplayJump();
    void PauseAtReplayEnd();
};

#endif
