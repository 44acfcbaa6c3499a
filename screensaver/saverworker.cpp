/*
 * Runs the saver as a state machine in which Step pumps messages and then does one piece of work
 * chosen by the state. Initialise leads to Prepare, a prepared demonstration runs frame by frame,
 * and End clears it and returns to Prepare. The world and the demonstration setting are members
 * handed to the hooks, so a step finds what the last one left. Run repeats Step until the stop
 * flag is set or the user breaks off.
 */
#include "screensaver/saverworker.h"

#include <stdarg.h>
#include <stdio.h>

#include "autopilot/avautopilots.h"
#include "platform/avscreenmessage.h"
#include "platform/avsoundplayer.h"
#include "screensaver/saverstats.h"
#include "simulation/world/avworld.h"
#include "world/weapons/avweaponshapes.h"

namespace {

void CopyPath(char (&to)[260], const char *from)
{
    snprintf(to, sizeof(to), "%s", from != nullptr ? from : "");
}

}  // namespace

void ScreenSaverSay(const char *fmt, ...)
{
    char text[512];
    va_list ap;
    va_start(ap, fmt);
    // The newline is added outside this buffer, so a message cut to 511 characters still gets one.
    vsnprintf(text, sizeof(text), fmt, ap);
    va_end(ap);
    avScreenMessage.Printf("%s\n", text);
    KwLog(KWLOG_INFO, "%s\n", text);
}

AvWorld *ScreenSaverCreateWorld()
{
    // The autopilots answer heights above the field and read intention
    // blocks once installed; the weapon shapes come from the data folder.
    AvInstallAutopilots();
    AvLoadWeaponShapes();
    AvWorld *world = new AvWorld;
    world->ReadAirplaneTemplateList("aircraft", "air", "lst");
    world->ReadGroundTemplateList("ground", "gro", "lst");
    world->ReadFieldTemplateList("scenery", "sce", "lst");
    return world;
}

void ScreenSaverTerminateDemo(AvWorld &world)
{
    ScreenSaverSay("Terminating Simulation");
    world.TerminateSimulation();
    ScreenSaverSay("Unpreparing Templates to save memory.");
    world.UnprepareTemplates();
    ScreenSaverSay("Done.");
}

ScreenSaverWorker::ScreenSaverWorker(const ScreenSaverWorkerHooks &hooks) : hooks(hooks)
{
}

ScreenSaverWorker::~ScreenSaverWorker()
{
    ReleaseWorld();
}

void ScreenSaverWorker::SetConfigPaths(const char *settingsFile, const char *flightFile)
{
    CopyPath(settingsPath, settingsFile);
    CopyPath(flightPath, flightFile);
}

void ScreenSaverWorker::ReleaseWorld()
{
    // A demonstration still running is ended first, while its world exists.
    if (world != nullptr && state == SCREENSAVER_STATE_RUN) {
        hooks.terminateDemo(*world);
    }
    delete world;
    world = nullptr;
    ReleaseSound();
}

void ScreenSaverWorker::ReleaseSound()
{
    if (avSoundPlayer != nullptr) {
        avSoundPlayer->StopAll();
        delete avSoundPlayer;
        avSoundPlayer = nullptr;
    }
}

// The engine's one sound player exists exactly while the settings ask for
// sound; its sounds load from the data folder, the current one.
void ScreenSaverWorker::ChooseSound()
{
    if (settings.blastSound != 1) {
        ReleaseSound();
        return;
    }
    ScreenSaverSay("Preparing Sound");
    // A player from an earlier call is kept, since overwriting the pointer would leak it.
    if (avSoundPlayer == nullptr) {
        avSoundPlayer = new AvSoundPlayer(AvSystemSoundDevice(), "");
    }
}

// A pause that ends early when the worker is told to stop.
void ScreenSaverWorker::Pause(int milliseconds)
{
    const int slice = 50;
    for (int waited = 0; waited < milliseconds; waited += slice) {
        // The pointer is null outside Run, so a Step called directly pauses for the full time.
        if (stop != nullptr && stop->load() != 0) {
            return;
        }
        // The last slice is only the rest: 120 ms are slept as 50, 50 and 20.
        hooks.sleep(milliseconds - waited < slice ? milliseconds - waited : slice);
    }
}

int ScreenSaverWorker::Step()
{
    if (hooks.pumpMessages != nullptr) {
        hooks.pumpMessages();
    }
    // Tested before the missing world, because Initialise is what makes the world.
    if (state == SCREENSAVER_STATE_INITIALISE) {
        return Initialise();
    }
    if (world == nullptr) {
        Pause(SCREENSAVER_RETRY_PAUSE_MS);
        return 1;
    }
    switch (state) {
    case SCREENSAVER_STATE_PREPARE: return Prepare();
    case SCREENSAVER_STATE_RUN: return RunFrame();
    case SCREENSAVER_STATE_END: return End();
    default: return 1;
    }
}

int ScreenSaverWorker::Initialise()
{
    // The world is tried once: if the hook returns null, later steps only pause.
    if (world == nullptr && worldTried == 0) {
        worldTried = 1;
        ScreenSaverSay("**** Initializing World ****");
        ScreenSaverSay("Reading airplane/ground/scenery templates.");
        world = hooks.createWorld();
        ScreenSaverSay("Done.");
    }
    ScreenSaverSay("**** Preparing Screen Saver ****");
    ScreenSaverSay("Reading Configuration....");
    ScreenSaverSay("[Simulation Setting]");
    // ChooseSound looks at these settings, so they are read before it runs.
    settings.Read(settingsPath);
    flightOptions.Load(flightPath);
    ChooseSound();
    state = SCREENSAVER_STATE_PREPARE;
    ScreenSaverSay("Initialization Done.");
    ScreenSaverSay("Ready to go!");
    return 0;
}

int ScreenSaverWorker::Prepare()
{
    if (hooks.prepareDemo(*world, settings, demo) == 1) {
        state = SCREENSAVER_STATE_RUN;
        return 0;
    }
    // A failed preparation can leave a simulation behind, so it is ended here. The state stays at
    // prepare, which makes the next step try again.
    hooks.terminateDemo(*world);
    ScreenSaverSay("Cannot Prepare Simulation.  Re-trying.");
    Pause(SCREENSAVER_RETRY_PAUSE_MS);
    return 0;
}

int ScreenSaverWorker::RunFrame()
{
    ScreenSaverStatsFrameBegins();
    const int goesOn = hooks.stepDemo(*world, demo);
    ScreenSaverStatsFrameEnds(goesOn);
    if (goesOn != 1) {
        state = SCREENSAVER_STATE_END;
    }
    Pause(SCREENSAVER_FRAME_PAUSE_MS);
    return 0;
}

int ScreenSaverWorker::End()
{
    hooks.terminateDemo(*world);
    state = SCREENSAVER_STATE_PREPARE;
    return 1;
}

void ScreenSaverWorker::Run(const std::atomic<int> &stopFlag)
{
    stop = &stopFlag;
    while (stopFlag.load() == 0) {
        // Step returns 1 from End and also while there is no world. A user break is thus acted on
        // only after End has terminated the demonstration, not right after its last frame.
        if (Step() == 1 && demo.userBreak == 1) {
            break;
        }
    }
    // The flag belongs to the caller and may not outlive this call.
    stop = nullptr;
}
