#ifndef SAVERWORKER_H
#define SAVERWORKER_H

// The saver's worker: a state machine that makes the world once, reads the
// settings and then prepares, runs and ends one demonstration after
// another, printing its progress on the console (avScreenMessage).
//
// States: 0 initialise, 1 prepare, 2 run, 3 end. The worker never waits on
// the user and never spins: a world that cannot be made and a preparation
// that fails each pause before the next try. Run stops at the stop flag,
// which it tests between steps and during every pause, so the thread that
// owns the window can end it with a short timed wait.
//
// The demonstration itself (its preparation, frame step and end) and the
// platform's sleeping and message pumping come in through the hooks.

#include <atomic>

#include "core/kwlog.h"
#include "screensaver/saverconfig.h"
#include "simulation/shared/avdemosetting.h"
#include "world/data/avflightconfig.h"

class AvWorld;

struct ScreenSaverWorkerHooks {
    AvWorld *(*createWorld)();               // null when no world can be made
    // 1 when one started; the demonstration setting is the worker's, the
    // same for the preparation and every step of one demonstration.
    int (*prepareDemo)(AvWorld &world, const ScreenSaverConfig &settings, AvDemoSetting &demo);
    int (*stepDemo)(AvWorld &world, AvDemoSetting &demo);  // 1 while the demonstration goes on
    void (*terminateDemo)(AvWorld &world);   // ends the simulation, releases loaded data
    void (*sleep)(int milliseconds);
    void (*pumpMessages)();
};

enum {
    SCREENSAVER_STATE_INITIALISE = 0,
    SCREENSAVER_STATE_PREPARE = 1,
    SCREENSAVER_STATE_RUN = 2,
    SCREENSAVER_STATE_END = 3
};

// How long a failed preparation, or a missing world, waits before the next
// try; the pause between demonstration frames.
enum { SCREENSAVER_RETRY_PAUSE_MS = 2000, SCREENSAVER_FRAME_PAUSE_MS = 20 };

class ScreenSaverWorker
{
public:
    explicit ScreenSaverWorker(const ScreenSaverWorkerHooks &hooks);
    ~ScreenSaverWorker();
    ScreenSaverWorker(const ScreenSaverWorker &) = delete;
    ScreenSaverWorker &operator=(const ScreenSaverWorker &) = delete;

    // The two files state 0 reads; each path is cut to its buffer.
    void SetConfigPaths(const char *settingsPath, const char *flightPath);

    // One step; 1 after a demonstration ended and while there is no world.
    int Step();
    // Steps until stop is nonzero, or until a demonstration ends by a key.
    void Run(const std::atomic<int> &stop);
    // Ends the demonstration and deletes the world and the sound player;
    // only with the worker stopped.
    void ReleaseWorld();

    int State() const
    {
        return state;
    }
    const ScreenSaverConfig &Settings() const
    {
        return settings;
    }
    const AvFlightConfig &FlightOptions() const
    {
        return flightOptions;
    }
    const AvDemoSetting &Demo() const
    {
        return demo;
    }

private:
    int Initialise();
    int Prepare();
    int RunFrame();
    int End();
    void Pause(int milliseconds);
    void ChooseSound();
    void ReleaseSound();

    ScreenSaverWorkerHooks hooks;
    AvWorld *world = nullptr;
    int state = SCREENSAVER_STATE_INITIALISE;
    int worldTried = 0;
    const std::atomic<int> *stop = nullptr;
    char settingsPath[260] = "", flightPath[260] = "";
    ScreenSaverConfig settings;
    AvFlightConfig flightOptions;
    AvDemoSetting demo{AVDEMO_LANDING};
};

// Prints one line of progress on the console and, for anyone who keeps the
// program's output, into the log as well.
void ScreenSaverSay(const char *fmt, ...) KW_LOG_FORMAT(1, 2);

// Makes a world with the template lists of the data folder, which is the
// current directory.
AvWorld *ScreenSaverCreateWorld();
// Ends the world's simulation and releases what its templates loaded.
void ScreenSaverTerminateDemo(AvWorld &world);

#endif
