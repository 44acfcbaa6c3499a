/*
 * Drives SimulateOneStep and checks in which order and how often it calls its parts, how it cuts a
 * frame into sub-steps, and what it does about the frame timer, the end of the flight and the
 * player's sounds. The tests watch from outside: they install hooks that write down each call, or
 * answer with a scripted clock or weapon, and compare the notes with the expected ones. Hooks are
 * set before the calls they are to see, and notes taken during the preparation are dropped where
 * they would disturb. The long run on the sample field uses no hooks and checks the objects' state
 * after ten minutes.
 */
#include <math.h>
#include <stdio.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulation/avsimulation.h"
#include "tests/simulation/samplesimulation.h"
#include "tests/support/testlogsink.h"
#include "world/airplane/avautopilot.h"
#include "world/weapons/avweapontype.h"

namespace {

// Hooks that write down every call of the step with what it was given.
class RecordingHooks : public AvSimulationHooks
{
public:
    // One text for each call, such as "move t=0.025 r=0.000": the part, the simulation's time and
    // the player's latest record time.
    std::vector<std::string> calls;
    std::vector<double> moveSteps;  // dt of every movement pass
    // Stays null in tests that compare only the names of the calls; the texts then show t=0.000
    // and r=-1.000.
    AvSimulation *sim = nullptr;
    int explosions = 0;

    void Add(const char *what)
    {
        char text[128];
        const AvAirplane *a = sim != nullptr ? sim->GetPlayerAirplane() : nullptr;
        // -1 stands for "no player or no record", which no sample time can be.
        double recorded = -1.0;
        if (a != nullptr && a->GetRecord() != nullptr) {
            a->GetRecord()->GetLastElement(recorded);
        }
        snprintf(text, sizeof(text), "%s t=%.3f r=%.3f", what, sim != nullptr ? *sim->GetCurrentTime() : 0.0,
                 recorded);
        calls.push_back(text);
    }
    void MoveStores(double, double dt, const AvWeather &) override
    {
        moveSteps.push_back(dt);
        Add("move");
    }
    void ReplayStores(double, double) override
    {
        Add("replay");
    }
    void RunGroundStep(AvGround &, AvSimulation &, double) override
    {
        Add("ground");
    }
    void ProcessUserControl(AvSimulation &, double, int) override
    {
        Add("control");
    }
    void CheckWeaponHits(AvSimulation &, double, double) override
    {
        Add("hits");
    }
    void DrawFrames(AvSimulation &, double, int, int) override
    {
        Add("draw");
    }
    void Explode(double, const KwVec3 &, double lifetime, double, double, int, const AvExistence *, int) override
    {
        // Only explosions with a lifetime of exactly 0.7 are counted, so that other kinds do not
        // disturb the count of smoke puffs.
        explosions += lifetime == 0.7 ? 1 : 0;
    }
};

// An autopilot that only writes down that it ran, in the hooks' list; it
// declares no emergency, so every step reaches its decision.
class RecordingAutopilot : public AvAutopilot
{
public:
    // Only a reference is kept, so the hooks must exist for as long as steps are run with this
    // autopilot.
    explicit RecordingAutopilot(RecordingHooks &h) : hooks(h)
    {
    }
    int CheckEmergency(AvAirplane &) override
    {
        return AVEMERGENCY_NONE;
    }
    int MakeDecision(AvAirplane &, AvAutopilotSimulation *, double) override
    {
        hooks.Add("autopilot");
        return 1;
    }
    int ApplyControl(AvAirplane &, AvAutopilotSimulation *, double) override
    {
        return 1;
    }

private:
    RecordingHooks &hooks;
};

// One frame of 0.1 s at the start: four sub-steps, each moving, replaying
// the stores, running the autopilot and the ground objects' behaviour (on
// the 0.025 s clock), the user control and the record due; the collision
// tests after the sub-steps, the drawing last. "r" is the player's latest
// record time: the sample due at 0.075 s is taken after that sub-step's
// user control and before the next movement pass.
TEST(SimulationStep, OneFrameRunsItsPartsInTheFixedOrder)
{
    aerotest::SampleSimulation s;
    AvAirplane *a = s.AddAirplaneAt("SAMPLE_TEAMJET", "APRON", 1);
    ASSERT_NE(nullptr, a);
    RecordingHooks hooks;
    hooks.sim = &s.sim;
    // The airplane is given the autopilot to keep; nothing in the test deletes it.
    a->SetAutopilot(new RecordingAutopilot(hooks));
    s.sim.SetHooks(&hooks);
    s.sim.PrepareSimulation();
    // Whatever the preparation called is dropped, so the list holds the one frame alone.
    hooks.calls.clear();

    AvStepInput recorded;
    // Recording has to be asked for, otherwise the record time would stay where the preparation
    // left it. The other settings keep their defaults, with which both the user control and the
    // drawing run.
    recorded.record = 1;
    s.sim.SimulateOneStep(0.1, recorded);

    std::vector<std::string> expected;
    const char *moveRecord[4] = {"0.000", "0.000", "0.000", "0.075"};
    // Movement and replay are called before the clock advances and show the sub-step's start; the
    // autopilot, the ground objects and the user control come after it and show the end. For k = 1
    // that is t=0.025 for the first two and t=0.050 for the rest.
    for (int k = 0; k < 4; ++k) {
        char t0[16], t1[16];
        snprintf(t0, sizeof(t0), "%.3f", 0.025 * k);
        snprintf(t1, sizeof(t1), "%.3f", 0.025 * (k + 1));
        expected.push_back(std::string("move t=") + t0 + " r=" + moveRecord[k]);
        expected.push_back(std::string("replay t=") + t0 + " r=" + moveRecord[k]);
        expected.push_back(std::string("autopilot t=") + t1 + " r=" + moveRecord[k]);
        for (int g = 0; g < s.sim.GetNumGround(); ++g) {
            expected.push_back(std::string("ground t=") + t1 + " r=" + moveRecord[k]);
        }
        expected.push_back(std::string("control t=") + t1 + " r=" + moveRecord[k]);
    }
    // These two come once a frame, at the frame's end time and after the sample of 0.075 s.
    expected.push_back("hits t=0.100 r=0.075");
    expected.push_back("draw t=0.100 r=0.075");
    EXPECT_EQ(expected, hooks.calls);
    // The loop above would expect no ground calls at all on an empty field. With three objects a
    // sub-step makes 7 calls, and the frame 4 * 7 + 2 = 30.
    EXPECT_EQ(3, s.sim.GetNumGround());
}

TEST(SimulationStep, DemonstrationsAndServersLeaveTheUserControlOutAndServersDrawNothing)
{
    struct Case
    {
        // A demonstration or another control mode drops only the user control; noDraw drops the
        // drawing as well.
        int demo, noDraw, controlMode;
        int controls, draws;
    } cases[] = {
        {0, 0, 0, 4, 1},  // four sub-steps of control
        {1, 0, 0, 0, 1},
        {0, 1, 0, 0, 0},
        {0, 0, 1, 0, 1},
    };
    for (const Case &c : cases) {
        // An empty simulation will do, since the hooks counted here are called whether or not
        // there are objects.
        AvSimulation sim(nullptr);
        RecordingHooks hooks;
        sim.SetHooks(&hooks);
        AvStepInput input;
        input.demonstration = c.demo;
        input.noDraw = c.noDraw;
        input.controlMode = c.controlMode;
        sim.SimulateOneStep(0.1, input);
        int controls = 0, draws = 0;
        for (const std::string &call : hooks.calls) {
            // The texts go on with the times, so only their beginnings are compared.
            controls += call.compare(0, 7, "control") == 0 ? 1 : 0;
            draws += call.compare(0, 4, "draw") == 0 ? 1 : 0;
        }
        EXPECT_EQ(c.controls, controls) << c.demo << c.noDraw << c.controlMode;
        EXPECT_EQ(c.draws, draws) << c.demo << c.noDraw << c.controlMode;
    }
}

TEST(SimulationStep, FrameTimeIsCutIntoSubStepsOfAtLeastAQuarterAndAtLeast25Ms)
{
    struct Case
    {
        double frame;
        // With accurate time off, the frame is one single movement however long it is.
        int accurate;
        // A sub-step is the larger of a quarter of the frame and 0.025 s, and the last one takes
        // what is left. For 0.2 s the quarter, 0.05, wins and gives four steps; for 0.03 s the
        // quarter is only 0.0075, so the steps are 0.025 and then 0.005.
        std::vector<double> steps;
    } cases[] = {
        {0.1, 1, {0.025, 0.025, 0.025, 0.025}},
        {0.2, 1, {0.05, 0.05, 0.05, 0.05}},
        {0.05, 1, {0.025, 0.025}},
        {0.03, 1, {0.025, 0.005}},
        {0.0, 1, {}},
        {0.5, 0, {0.5}},
    };
    for (const Case &c : cases) {
        AvSimulation sim(nullptr);
        RecordingHooks hooks;
        sim.SetHooks(&hooks);
        sim.GetFlightConfig().accurateTime = c.accurate;
        sim.SimulateOneStep(c.frame, AvStepInput());
        // The sizes must agree before the loop reads moveSteps by the expected index.
        ASSERT_EQ(c.steps.size(), hooks.moveSteps.size()) << c.frame;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_NEAR(c.steps[i], hooks.moveSteps[i], 1e-9) << c.frame << " step " << i;
        }
        EXPECT_NEAR(c.frame, *sim.GetCurrentTime(), 1e-9);
        // The collision tests and the drawing come even for a frame of 0.
        EXPECT_EQ("draw", hooks.calls.back().substr(0, 4)) << c.frame;
        EXPECT_EQ("hits", hooks.calls[hooks.calls.size() - 2].substr(0, 4)) << c.frame;
    }
}

TEST(SimulationStep, PausedFrameRunsOnlyTheUserControlAndTheDrawing)
{
    AvSimulation sim(nullptr);
    RecordingHooks hooks;
    sim.SetHooks(&hooks);
    // A pause is more than a frame of length 0: that one still runs the collision tests, while
    // here they are left out too and the clock does not move.
    sim.GetControls().paused = 1;
    AvStepInput recorded;
    recorded.record = 1;
    sim.SimulateOneStep(0.1, recorded);
    ASSERT_EQ(2u, hooks.calls.size());
    EXPECT_EQ("control", hooks.calls[0].substr(0, 7));
    EXPECT_EQ("draw", hooks.calls[1].substr(0, 4));
    EXPECT_EQ(0.0, *sim.GetCurrentTime());
}

// A clock the test drives: each read gives the next tick of the list; past
// its end the clock runs on by a millisecond a read, so no wait is endless.
class ScriptedClock : public AvSimulationHooks
{
public:
    // Must hold at least one tick, because the last one is read when the list has run out.
    std::vector<unsigned> ticks;
    size_t next = 0;
    int sleeps = 0;
    unsigned GetTickCount() override
    {
        // With ticks {1000, 1050} the third read has next = 2 and gives 1050 + 1 = 1051, the
        // fourth 1052.
        const unsigned t = next < ticks.size() ? ticks[next] : ticks.back() + (unsigned)(next - ticks.size() + 1);
        ++next;
        return t;
    }
    // Sleeping does not advance this clock; only reading it does, so the expected times depend on
    // the number of reads.
    void Sleep(unsigned) override
    {
        ++sleeps;
    }
};

// The frame time is the difference to the last frame's tick, and a difference below 10 ms is
// waited out. In the second row the reads after the start give 0, 4, 9 and 10 ms, so the frame is
// 0.01 s with one Sleep for the whole wait. A stall of 4000 ms needs no wait and is cut to
// AVSIMULATION_MAX_FRAME.
TEST(SimulationStep, FrameTimerWaitsForTenMillisecondsSurvivesTheWrapAndCapsAStall)
{
    struct Case
    {
        const char *what;
        std::vector<unsigned> ticks;  // the first one starts the timer
        double frame;
        int sleeps;
    } cases[] = {
        {"a plain frame", {1000, 1050}, 0.05, 0},
        {"twice in one millisecond", {1000, 1000, 1004, 1009, 1010}, 0.01, 1},
        {"wrapped while waiting", {0xfffffff8u, 0xfffffffau, 0xfffffffcu, 3}, 0.02, 1},
        {"counter behind the last frame", {5000, 20, 25, 30}, 0.01, 1},  // a fresh start
        {"a stall of four seconds", {1000, 5000}, AVSIMULATION_MAX_FRAME, 0},
    };
    for (const Case &c : cases) {
        AvSimulation sim(nullptr);
        ScriptedClock clock;
        clock.ticks = c.ticks;
        sim.SetHooks(&clock);
        // The first call takes the first tick and only starts the timer. Its result and its sleeps
        // do not count.
        sim.GetFrameTime();
        clock.sleeps = 0;
        EXPECT_NEAR(c.frame, sim.GetFrameTime(), 1e-9) << c.what;
        EXPECT_EQ(c.sleeps, clock.sleeps) << c.what;
    }
}

TEST(SimulationStep, EndTimerFollowsThePlayersCrashAndAnEmptySky)
{
    aerotest::SampleSimulation s;
    AvAirplane *a = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(0, 2000, 0), 0.0, 150.0, 0.0);
    ASSERT_NE(nullptr, a);
    s.sim.SetPlayerAirplane(a);
    s.sim.PrepareSimulation();
    for (int i = 0; i < 10; ++i) {
        s.sim.SimulateOneStep(0.1, AvStepInput::Demonstration(0));
    }
    // An end time of 0 means that no end has been set.
    EXPECT_EQ(0.0, s.sim.GetStepper().GetClock().end);
    a->GetProperty().Crash(7);
    // The step notices the crash with its clock already advanced by the frame, so the end lies 0.1
    // + 3.0 s after this time: a crash at 1.0 s ends the flight at 4.1 s.
    const double crashTime = *s.sim.GetCurrentTime();
    s.sim.SimulateOneStep(0.1, AvStepInput::Demonstration(0));
    EXPECT_NEAR(crashTime + 0.1 + 3.0, s.sim.GetStepper().GetClock().end, 1e-9);
    s.sim.SimulateOneStep(0.1, AvStepInput::Demonstration(0));
    EXPECT_NEAR(crashTime + 0.1 + 3.0, s.sim.GetStepper().GetClock().end, 1e-9) << "set once";

    aerotest::SampleSimulation empty;
    AvAirplane *b = empty.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(0, 2000, 0), 0.0, 150.0, 0.0);
    empty.sim.PrepareSimulation();
    empty.sim.SimulateOneStep(0.1, AvStepInput::Demonstration(0));
    // Without any airplane left the end is the time of the step that finds the sky empty, 0.2 s
    // after two frames, with no 3 s added.
    empty.sim.DeleteAirplane(b);
    empty.sim.SimulateOneStep(0.1, AvStepInput::Demonstration(0));
    EXPECT_NEAR(0.2, empty.sim.GetStepper().GetClock().end, 1e-9);
}

TEST(SimulationStep, SpinningWreckTrailsSmokeEvery150Ms)
{
    aerotest::SampleSimulation s;
    // 4000 m of height keep the wreck clear of the ground for the 1.5 s of the test.
    AvAirplane *a = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(0, 4000, 0), 0.0, 150.0, 0.0);
    ASSERT_NE(nullptr, a);
    RecordingHooks hooks;
    s.sim.SetHooks(&hooks);
    s.sim.PrepareSimulation();
    a->GetProperty().SetAirplaneState(AVSTATE_DEADSPIN, 1);
    // Counting starts with the spin. The puffs then come at 0.025 + n * 0.15 s; the tenth, n = 9,
    // is at 1.375 s, and the next would be at 1.525 s, after the end.
    hooks.explosions = 0;
    for (int i = 0; i < 15; ++i) {
        s.sim.SimulateOneStep(0.1, AvStepInput::Headless(0));
    }
    // Puffs at 0.025 s, then every 0.15 s (rounded up to the sub-step) until 1.5 s.
    EXPECT_EQ(10, hooks.explosions);
}

// The least autopilot: it keeps its airplane's bank (the bank controller
// holds a world up vector, which a turn leaves behind) and counts its runs.
class BankHolder : public AvAutopilot
{
public:
    // The counter belongs to the test and may be shared: two airplanes with the same counter add
    // up their runs.
    BankHolder(double b, int &r) : bank(b), runs(r)
    {
    }
    int CheckEmergency(AvAirplane &) override
    {
        return AVEMERGENCY_NONE;
    }
    int ApplyControl(AvAirplane &a, AvAutopilotSimulation *, double) override
    {
        a.GetProperty().SetBankController(bank, 1.0e32);
        ++runs;
        return 1;
    }

private:
    double bank;
    int &runs;
};

// Ten simulated minutes of the sample field, headless with a fixed frame:
// two airplanes circle at their heights, one stands on the apron, the ground
// objects stay in place, the records follow, and nothing is reported.
TEST(SimulationStep, SampleFieldRunsTenMinutesHeadless)
{
    // Declared before the simulation, so that messages from building the sample field are caught
    // as well.
    aerotest::CaptureLog log;
    aerotest::SampleSimulation s;
    int runs = 0;
    AvAirplane *parked = s.AddAirplaneAt("SAMPLE_BIZJET", "APRON", 0);
    AvAirplane *first = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(0, 1500, -4000), 0.0, 160.0, 0.35);
    AvAirplane *second = s.AddFlyingAirplane("SAMPLE_NAVYJET", KwVec3(5000, 2500, 0), 1.0, 180.0, -0.3);
    ASSERT_TRUE(parked != nullptr && first != nullptr && second != nullptr);
    // Each autopilot holds the bank its airplane was placed with, so the flight starts already in
    // its turn.
    first->SetAutopilot(new BankHolder(0.35, runs));
    second->SetAutopilot(new BankHolder(-0.3, runs));
    s.sim.SetPlayerAirplane(first);
    s.sim.PrepareSimulation();
    const KwVec3 parkedAt = parked->GetPosition();
    const KwVec3 carrierAt = s.sim.FindGroundByTag("CV1")->GetPosition();

    const double frame = 0.05;
    int frames = 0;
    // Adding 0.05 twelve thousand times may end a hair below 600; without the tolerance one more
    // frame would then be run.
    while (*s.sim.GetCurrentTime() < 600.0 - 1e-6) {
        ASSERT_EQ(1, s.sim.SimulateOneStep(frame, AvStepInput::Headless(1))) << "at " << *s.sim.GetCurrentTime();
        ++frames;
    }
    EXPECT_EQ(12000, frames);
    // A frame of 0.05 s is two sub-steps of 0.025 s, so 12000 frames give each of the two
    // autopilots 24000 runs, both counted in the same variable.
    EXPECT_NEAR(2 * 24000, runs, 2);  // every 0.025 s
    EXPECT_NEAR(600.0, *s.sim.GetCurrentTime(), 1e-6);

    for (AvAirplane *a : {first, second}) {
        const AvAirplaneProperty &p = a->GetProperty();
        EXPECT_EQ(AVSTATE_FLYING, p.GetAirplaneState()) << p.GetIdentifier();
        // Level within what a fixed pitch gives in a turn, and circling: a
        // straight line would be 100 km away by now.
        EXPECT_NEAR(a == first ? 1500.0 : 2500.0, a->GetPosition().y(), 500.0) << p.GetIdentifier();
        // A level turn at 160 m/s and 0.35 rad of bank has a radius of about 7 km, and one at 180
        // m/s and 0.3 rad about 11 km, so 40 km leaves room for the start position and some drift.
        EXPECT_LT(KwVec3(a->GetPosition().x(), 0, a->GetPosition().z()).Length(), 40000.0) << p.GetIdentifier();
        double last = 0.0;
        ASSERT_NE(nullptr, a->GetRecord());
        a->GetRecord()->GetLastElement(last);
        // Samples are not taken at every sub-step, so the latest one may lie a little before the
        // end.
        EXPECT_NEAR(600.0, last, 0.06) << p.GetIdentifier();
    }
    EXPECT_EQ(1, parked->GetProperty().IsOnGround());
    EXPECT_EQ(1, parked->GetProperty().IsActive());
    EXPECT_LT((parked->GetPosition() - parkedAt).Length(), 1.0);
    EXPECT_LT((s.sim.FindGroundByTag("CV1")->GetPosition() - carrierAt).Length(), 1.0);
    // nullptr gives the first ground object, and nullptr comes back after the last one.
    for (AvGround *g = s.sim.FindNextGround(nullptr); g != nullptr; g = s.sim.FindNextGround(g)) {
        EXPECT_EQ(1, g->IsAlive()) << g->placement.tag.GetArray();
    }
    // The player is still flying, so no end may have been set in the whole run.
    EXPECT_EQ(0.0, s.sim.GetStepper().GetClock().end);
    EXPECT_EQ(0, log.Errors()) << log.AllText();
    EXPECT_EQ(0, log.Text(KWLOG_WARNING).size()) << log.AllText();
}

}  // namespace

namespace {

// A sound player that keeps what it was asked to play, and a weapon store
// that fires the kind it is given (or asks for the bomb bay).
class SoundAndFireHooks : public AvSimulationHooks
{
public:
    std::vector<int> played;
    // -1 means that no background sound was set; the tests put it back before each call they look
    // at.
    int background = -1;
    int fireKind = -1;  // -1: nothing fired
    int askBay = 0;
    int HasSoundPlayer() override
    {
        return 1;
    }
    void PlaySound(int id) override
    {
        played.push_back(id);
    }
    void SetBackgroundSound(int id) override
    {
        background = id;
    }
    // The result says whether something was fired, and kind says what. A request for the bomb bay
    // comes back separately, so it can be made without a shot.
    int FireAirplaneWeapons(AvAirplane &, double, double, int &bombBayRequest, int &kind) override
    {
        bombBayRequest = askBay;
        kind = fireKind;
        return fireKind >= 0 ? 1 : 0;
    }
};

// In the rows without afterburner the sound is a base plus the whole quarters of the throttle: 5
// for a jet and 17 for a propeller engine. A throttle of 0.8 holds three quarters and gives 5 + 3
// = 8, and exactly 0.25 already gives 18. The afterburner has its own sound 9, but the idle
// argument goes before it and gives 5.
TEST(SimulationStep, EngineSoundFollowsThrottleAfterburnerAndEngineKind)
{
    struct Case
    {
        double throttle;
        int afterburner, jet, idle;
        int sound;
    } cases[] = {
        {0.1, 0, 1, 0, 5}, {0.3, 0, 1, 0, 6}, {0.5, 0, 1, 0, 7}, {0.8, 0, 1, 0, 8}, {0.9, 1, 1, 0, 9},
        {0.9, 1, 1, 1, 5}, {0.1, 0, 0, 0, 17}, {0.25, 0, 0, 0, 18}, {0.6, 0, 0, 0, 19}, {0.75, 0, 0, 0, 20},
    };
    aerotest::SampleSimulation s;
    AvAirplane *a = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(0, 2000, 0), 0.0, 150.0, 0.0);
    SoundAndFireHooks hooks;
    s.sim.SetHooks(&hooks);
    s.sim.SetPlayerAirplane(a);
    AvAirplaneProperty &p = a->GetProperty();
    p.data.hasAfterburner = 1;
    for (const Case &c : cases) {
        p.data.isJet = c.jet;
        // No step is run between the cases, so nothing carries the controls over to the status;
        // both are set by hand.
        p.controls.throttleControl = c.throttle;
        p.controls.afterburnerControl = c.afterburner;
        p.status.throttle = c.throttle;
        p.status.afterburnerOn = c.afterburner;
        // Cleared so that a call that sets nothing cannot pass with the sound of the case before.
        hooks.background = -1;
        s.sim.SetEngineSound(c.idle);
        EXPECT_EQ(c.sound, hooks.background) << c.throttle << " " << c.afterburner << " " << c.jet;
    }
    s.sim.SetPlayerAirplane(nullptr);
    hooks.background = -1;
    s.sim.SetEngineSound(0);
    EXPECT_EQ(-1, hooks.background) << "no player, no engine";
}

// Two rules meet here. Launch sounds and messages are for the player's airplane only, whereas the
// bay door opens for whichever airplane asked for it.
TEST(SimulationStep, PlayersLaunchSoundsAndTheBombBayRequest)
{
    struct Case
    {
        int kind, askBay;
        bool player;
        int sound;  // -1: none
        double bayDoor;
        const char *message;
    } cases[] = {
        {AVWEAPON_AIM9, 0, true, 2, 0.0, nullptr},
        {AVWEAPON_AIM120, 0, true, 2, 0.0, nullptr},
        {AVWEAPON_B500, 0, true, 21, 0.0, nullptr},
        {AVWEAPON_B250, 0, true, 21, 0.0, nullptr},
        {AVWEAPON_ROCKET, 0, true, 22, 0.0, nullptr},
        {AVWEAPON_AGM65, 0, true, 22, 0.0, nullptr},
        {AVWEAPON_GUN, 0, true, -1, 0.0, nullptr},  // the gun or a turret: the background sound
        {AVWEAPON_AIM9, 0, false, -1, 0.0, nullptr},
        {-1, 1, true, -1, 1.0, "Opening Bomb Bay Door"},
        {-1, 1, false, -1, 1.0, nullptr},
    };
    for (const Case &c : cases) {
        aerotest::SampleSimulation s;
        AvAirplane *a = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(0, 2000, 0), 0.0, 150.0, 0.0);
        SoundAndFireHooks hooks;
        hooks.fireKind = c.kind;
        hooks.askBay = c.askBay;
        s.sim.SetHooks(&hooks);
        s.sim.SetPlayerAirplane(c.player ? a : nullptr);
        // The movement is called directly, without SimulateOneStep, so the single airplane is
        // asked for a shot in one movement pass.
        s.sim.MoveObjects(0.025);
        std::vector<int> expected;
        if (c.sound >= 0) {
            expected.push_back(c.sound);
        }
        // Comparing the whole list also catches a sound that is played twice.
        EXPECT_EQ(expected, hooks.played) << c.kind << " " << c.player;
        EXPECT_EQ(c.bayDoor, a->GetProperty().controls.bombBayDoorControl) << c.kind << " " << c.player;
        const char *text = nullptr;
        double left;
        EXPECT_EQ(c.message != nullptr ? 1 : 0, s.sim.GetMessages().Get(0, text, left)) << c.kind;
        if (c.message != nullptr) {
            EXPECT_STREQ(c.message, text);
            // The user's lever has to follow the door, as the request came from the weapons and
            // not from the user.
            EXPECT_EQ(1, s.sim.GetControls().flight.levers.bombBayDoor);
        }
    }
}

TEST(SimulationStep, GearSoundsPlayWhenTheGearStartsToMove)
{
    aerotest::SampleSimulation s;
    AvAirplane *a = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(0, 2000, 0), 0.0, 150.0, 0.0);
    SoundAndFireHooks hooks;
    s.sim.SetHooks(&hooks);
    s.sim.SetPlayerAirplane(a);
    // Control and status agree, so the gear is down and at rest, and the first frame must be
    // silent.
    a->GetProperty().status.landingGear = 1.0;
    a->GetProperty().controls.landingGearControl = 1.0;
    s.sim.PrepareSimulation();
    s.sim.SimulateOneStep(0.1, AvStepInput::Headless(0));
    EXPECT_TRUE(hooks.played.empty());
    a->GetProperty().SetLandingGear(0.0);
    // One second of frames runs many sub-steps while the gear travels; only the first movement may
    // make a sound.
    for (int i = 0; i < 10; ++i) {
        s.sim.SimulateOneStep(0.1, AvStepInput::Headless(0));
    }
    ASSERT_FALSE(hooks.played.empty());
    EXPECT_EQ(std::vector<int>{15}, hooks.played) << "once, as it starts up";
    // Cleared so that the second half sees the sound of lowering alone.
    hooks.played.clear();
    a->GetProperty().SetLandingGear(1.0);
    for (int i = 0; i < 10; ++i) {
        s.sim.SimulateOneStep(0.1, AvStepInput::Headless(0));
    }
    EXPECT_EQ(std::vector<int>{16}, hooks.played) << "once, as it starts down";
}

}  // namespace
