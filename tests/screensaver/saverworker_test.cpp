/*
 * Drives the saver's worker through its states with fake hooks in place of the demonstration and
 * the platform, so that no simulation runs and no time is slept. The fakes take their answers from
 * one global record, calls, and write into it what the worker did; the tests set it up, step the
 * worker by hand or let it run until stopped, and compare counts, pauses, console lines and
 * states. Because the record and the screen message are global, the fixture resets both around
 * each test, and a test that runs several cases starts each with a fresh record before building
 * its worker.
 */
#include "screensaver/saverworker.h"

#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/avscreenmessage.h"
#include "platform/avsoundplayer.h"
#include "simulation/world/avworld.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"

namespace {

// What the fake demonstration and platform saw; one worker test at a time.
struct Calls {
    int worlds = 1;        // 0: no world can be made
    int prepareResult = 1;
    int framesToRun = 2;   // frames before the demonstration ends
    int prepares = 0, steps = 0, terminates = 0;
    std::vector<int> sleeps;
    // Points at a flag local to the test, so it must not outlive that test's scope; assigning a
    // fresh Calls drops it.
    std::atomic<int> *stopAfterSleeps = nullptr;
    // Counts sleeps, not milliseconds: with 5, the fifth call of FakeSleep sets the flag.
    int stopAt = 0;
    int keyEnds = 0;  // 1: the demonstration ends by a key press
    std::vector<const AvDemoSetting *> demos;  // as prepared and stepped
};
Calls calls;

AvWorld *FakeWorld()
{
    // A raw pointer made by new; no fake deletes it, not even FakeTerminate.
    return calls.worlds > 0 ? new AvWorld : nullptr;
}
int FakePrepare(AvWorld &, const ScreenSaverConfig &, AvDemoSetting &demo)
{
    // Counted before the result is given, so failed attempts count too.
    ++calls.prepares;
    // Keeps the address and not a copy, which lets a test check that the very same setting object
    // is passed each time.
    calls.demos.push_back(&demo);
    return calls.prepareResult;
}
int FakeStep(AvWorld &, AvDemoSetting &demo)
{
    calls.demos.push_back(&demo);
    // With framesToRun 2, calls 1 and 2 return 1 and call 3 returns 0, so a demonstration takes
    // three steps. The count runs on across demonstrations: unless a test zeroes steps, the next
    // one ends at its first frame.
    if (++calls.steps < calls.framesToRun + 1) {
        return 1;
    }
    // Written only in the frame that ends the demonstration, together with the result 0.
    demo.userBreak = calls.keyEnds;
    return 0;
}
void FakeTerminate(AvWorld &)
{
    ++calls.terminates;
}
void FakeSleep(int ms)
{
    calls.sleeps.push_back(ms);
    // Compares with >=, so sleeps after the chosen one set the flag again, which changes nothing.
    if (calls.stopAfterSleeps != nullptr && (int)calls.sleeps.size() >= calls.stopAt) {
        calls.stopAfterSleeps->store(1);
    }
}

const ScreenSaverWorkerHooks kHooks = {FakeWorld, FakePrepare, FakeStep, FakeTerminate, FakeSleep, nullptr};

class SaverWorkerTest : public testing::Test
{
protected:
    SaverWorkerTest()
    {
        calls = Calls();
        avScreenMessage.Clear();
    }
    ~SaverWorkerTest() override
    {
        avScreenMessage.Clear();
    }
    static std::vector<std::string> Console()
    {
        std::vector<std::string> lines;
        for (int i = 0; i < avScreenMessage.LineCount(); ++i) {
            lines.push_back(avScreenMessage.Line(i));
        }
        return lines;
    }
    static int Slept()
    {
        int total = 0;
        for (int ms : calls.sleeps) {
            total += ms;
        }
        return total;
    }
    aerotest::CaptureLog log;  // the progress lines reach the log too
};

TEST_F(SaverWorkerTest, TheStatesFollowEachOtherAndTheConsoleShowsThemInOrder)
{
    aerotest::ScratchFolder folder("saverworker");
    // Must be written before the first step, which is the one that reads the settings.
    folder.Write("driftscsv.cfg", "ENVIRON NIGHT\n");
    ScreenSaverWorker worker(kHooks);
    worker.SetConfigPaths(folder.File("driftscsv.cfg").c_str(), folder.File("flight.cfg").c_str());

    EXPECT_EQ(0, worker.Step());
    EXPECT_EQ(SCREENSAVER_STATE_PREPARE, worker.State());
    EXPECT_EQ(SCREENSAVER_ENV_NIGHT, worker.Settings().environment);
    const std::vector<std::string> start = {"**** Initializing World ****",
                                            "Reading airplane/ground/scenery templates.",
                                            "Done.",
                                            "**** Preparing Screen Saver ****",
                                            "Reading Configuration....",
                                            "[Simulation Setting]",
                                            "Initialization Done.",
                                            "Ready to go!"};
    EXPECT_EQ(start, Console());
    ASSERT_EQ(start.size(), log.Entries().size());
    EXPECT_EQ("Ready to go!\n", log.Entries().back().text);

    EXPECT_EQ(0, worker.Step());  // prepared
    EXPECT_EQ(SCREENSAVER_STATE_RUN, worker.State());
    for (int i = 0; i < 3; ++i) {  // two frames go on, the third ends it
        EXPECT_EQ(0, worker.Step());
    }
    EXPECT_EQ(SCREENSAVER_STATE_END, worker.State());
    // One 20 ms sleep a frame, the ending frame included; starting and preparing added none.
    EXPECT_EQ(std::vector<int>({20, 20, 20}), calls.sleeps);
    EXPECT_EQ(1, worker.Step());  // ended; the next one is prepared next
    EXPECT_EQ(SCREENSAVER_STATE_PREPARE, worker.State());
    EXPECT_EQ(1, calls.terminates);
    EXPECT_EQ(0, worker.Step());
    EXPECT_EQ(2, calls.prepares);
}

TEST_F(SaverWorkerTest, TheSoundPlayerExistsExactlyWhileTheSettingsAskForSound)
{
    aerotest::ScratchFolder folder("saversound");
    ASSERT_EQ(nullptr, avSoundPlayer);
    for (const char *sound : {"TRUE", "FALSE"}) {
        folder.Write("driftscsv.cfg", std::string("BLASTSOUND ") + sound + "\n");
        ScreenSaverWorker worker(kHooks);
        worker.SetConfigPaths(folder.File("driftscsv.cfg").c_str(), "");
        // Begins each case in the opposite condition: no player for TRUE, one already there for
        // FALSE. The step thus has to create the player in one case and remove it in the other.
        avSoundPlayer = sound[0] == 'F' ? new AvSoundPlayer(AvSystemSoundDevice(), "") : nullptr;
        worker.Step();
        EXPECT_EQ(sound[0] == 'T', avSoundPlayer != nullptr) << sound;
        worker.ReleaseWorld();
        EXPECT_EQ(nullptr, avSoundPlayer);
    }
}

TEST_F(SaverWorkerTest, AFailedPreparationIsEndedReportedAndPausedEachTime)
{
    calls.prepareResult = 0;
    ScreenSaverWorker worker(kHooks);
    worker.Step();
    // Drops the lines of the first step, so that only the retry messages are left to compare.
    avScreenMessage.Clear();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(0, worker.Step());
        EXPECT_EQ(SCREENSAVER_STATE_PREPARE, worker.State());
    }
    EXPECT_EQ(3, calls.terminates);
    EXPECT_EQ(std::vector<std::string>(3, "Cannot Prepare Simulation.  Re-trying."), Console());
    // Compares the sum, since one retry pause is made of several shorter sleeps.
    EXPECT_EQ(3 * SCREENSAVER_RETRY_PAUSE_MS, Slept());
}

TEST_F(SaverWorkerTest, WithoutAWorldEveryStepPausesAndNoMoreIsTried)
{
    calls.worlds = 0;
    ScreenSaverWorker worker(kHooks);
    // The step that finds no world returns 0 without pausing; the two after it return 1 and pause,
    // hence two pauses for three steps.
    EXPECT_EQ(0, worker.Step());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(1, worker.Step());
    }
    EXPECT_EQ(0, calls.prepares);
    EXPECT_EQ(2 * SCREENSAVER_RETRY_PAUSE_MS, Slept());
}

TEST_F(SaverWorkerTest, AStopEndsTheRunInsideAPause)
{
    struct Row {
        int prepareResult, stopAt;
        std::vector<int> sleeps;  // none after the stop: a retry pause is cut short
        int state;
    } rows[] = {
        {1, 5, {20, 20, 20, 20, 20}, SCREENSAVER_STATE_RUN},
        {0, 1, {50}, SCREENSAVER_STATE_PREPARE},
    };
    for (const Row &r : rows) {
        calls = Calls();
        std::atomic<int> stop(0);
        // Far more frames than the stop allows, so the demonstration cannot end by itself first.
        calls.framesToRun = 1000000;
        calls.prepareResult = r.prepareResult;
        calls.stopAfterSleeps = &stop;
        calls.stopAt = r.stopAt;
        ScreenSaverWorker worker(kHooks);
        worker.Run(stop);
        EXPECT_EQ(r.sleeps, calls.sleeps);
        EXPECT_EQ(r.state, worker.State());
        // Taken before the release because a failed preparation has already been terminated once:
        // the second row stays at its count, the first goes up by one.
        const int terminated = calls.terminates;
        worker.ReleaseWorld();  // a running demonstration is ended first
        EXPECT_EQ(terminated + (r.state == SCREENSAVER_STATE_RUN ? 1 : 0), calls.terminates);
    }
}

// One landing setting serves the preparation and every step; a
// demonstration ended by a key ends the run, one that ended by itself is
// followed by the next.
TEST_F(SaverWorkerTest, TheWorkersLandingSettingGoesToEveryCallAndAKeyEndsTheRun)
{
    for (int keyEnds : {1, 0}) {
        calls = Calls();
        calls.keyEnds = keyEnds;
        std::atomic<int> stop(0);
        calls.stopAfterSleeps = &stop;
        // Ends the run when no key does. The key case takes only three frames and never gets to 20
        // sleeps, so a flag still at 0 shows that the run returned by itself.
        calls.stopAt = 20;
        ScreenSaverWorker worker(kHooks);
        EXPECT_EQ(AVDEMO_LANDING, worker.Demo().kind);
        worker.Run(stop);
        ASSERT_FALSE(calls.demos.empty());
        for (const AvDemoSetting *d : calls.demos) {
            EXPECT_EQ(&worker.Demo(), d);
        }
        EXPECT_EQ(keyEnds == 1, calls.prepares == 1) << keyEnds;
        EXPECT_EQ(keyEnds == 1, stop.load() == 0) << keyEnds;
        worker.ReleaseWorld();
    }
}

}  // namespace

// Sets or, with null, removes the variable that names the statistics file.
static void SetStatsVariable(const char *value)
{
#ifdef _WIN32
    // On Windows an empty value removes the variable.
    _putenv_s("AERODRIFT_STATS", value != nullptr ? value : "");
#else
    if (value != nullptr) {
        setenv("AERODRIFT_STATS", value, 1);
    } else {
        unsetenv("AERODRIFT_STATS");
    }
#endif
}

// The soak benchmark's frame statistics: one line for the process's first
// frame, one for each demonstration that ran to its end, and nothing at all
// without the variable.
TEST_F(SaverWorkerTest, TheStatisticsFileGetsTheFirstFrameAndEachFinishedDemonstration)
{
    aerotest::ScratchFolder folder("saverstats");
    folder.Write("driftscsv.cfg", "");
    const std::string stats = folder.File("stats.txt");
    const char *before = getenv("AERODRIFT_STATS");
    // Puts the variable back even when a failed ASSERT leaves the test early. The value is copied,
    // as getenv's pointer may not survive a later change, and had tells an unset variable from an
    // empty one.
    struct Restore {
        bool had;
        std::string value;
        ~Restore()
        {
            SetStatsVariable(had ? value.c_str() : nullptr);
        }
    } restore{before != nullptr, before != nullptr ? before : ""};

    SetStatsVariable(nullptr);
    ScreenSaverWorker quiet(kHooks);
    quiet.SetConfigPaths(folder.File("driftscsv.cfg").c_str(), "");
    // Six steps are one whole round: start, prepare, three frames, end.
    for (int i = 0; i < 6; ++i) {
        quiet.Step();
    }
    EXPECT_EQ("", folder.Read("stats.txt"));

    SetStatsVariable(stats.c_str());
    // The quiet worker has used up the step count; without this the first demonstration would end
    // after one frame.
    calls = Calls();
    ScreenSaverWorker worker(kHooks);
    worker.SetConfigPaths(folder.File("driftscsv.cfg").c_str(), "");
    // Start 1, prepare 1, frames 3, end 1, prepare 1, frames 3: ten steps. The last leaves the
    // second demonstration ended but not yet terminated, and its line is already expected in the
    // file.
    for (int i = 0; i < 10; ++i) {  // start, then two demonstrations of two frames
        worker.Step();
        if (worker.State() == SCREENSAVER_STATE_PREPARE) {
            // Gives the next demonstration its full three frames, which the second count below
            // relies on.
            calls.steps = 0;
        }
    }
    long long ms = 0;
    long long frames[2] = {0, 0};
    double seconds = -1.0, inSteps = -1.0;
    const std::string text = folder.Read("stats.txt");
    // Matches from the start of the text, so the first-frame line has to come before the others.
    ASSERT_EQ(1, sscanf(text.c_str(), "first-frame %lld\n", &ms)) << text;
    EXPECT_GT(ms, 1600000000000LL);  // the wall clock in ms, after 2020
    const size_t demo = text.find("demo ");
    ASSERT_NE(std::string::npos, demo) << text;
    ASSERT_EQ(3, sscanf(text.c_str() + demo, "demo %lld %lf %lf\n", &frames[0], &seconds, &inSteps)) << text;
    EXPECT_EQ(3, frames[0]);  // two that go on and the one that ends it
    EXPECT_GE(seconds, inSteps);
    EXPECT_GE(inSteps, 0.0);
    // Starts one character on, or it would find the first line again.
    const size_t second = text.find("demo ", demo + 1);
    ASSERT_NE(std::string::npos, second) << text;
    ASSERT_EQ(1, sscanf(text.c_str() + second, "demo %lld", &frames[1])) << text;
    EXPECT_EQ(3, frames[1]);
    EXPECT_EQ(std::string::npos, text.find("first-frame", demo)) << "one first frame a process";
}
