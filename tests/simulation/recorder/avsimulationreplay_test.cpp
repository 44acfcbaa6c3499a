// The replay loop driven frame by frame: a clock of fixed frames, the weapon
// replay and the store clearing watched through the hooks, and the replay
// keys of the in-flight controls played from a script (mode keys C, V, B,
// X, Z, D and ESC twice to end). Also the weapon loads put back for the
// replay and the world's replay services.

#include <math.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/avrandom.h"
#include "simulation/chooser/avchooser.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tests/simulation/samplesimulation.h"
#include "tests/support/testlogsink.h"
#include "world/input/avcontrolnames.h"
#include "world/weapons/avweaponholder.h"
#include "world/weapons/avweapontype.h"

namespace {

enum { KEY_ESC = 38 };

struct Frame
{
    double time;
    int mode;
    std::string caption;
    KwVec3 first;  // where the first airplane is shown
};

// Frames of 0.1 s; the keys of the script act in the frame of their number
// (frames counted from 0), once, as the in-flight controls would.
class ReplayHooks : public AvSimulationHooks
{
public:
    std::map<int, int> keys;
    std::vector<std::pair<double, double>> replayed;
    std::vector<Frame> frames;
    std::vector<int> clearsBeforeFrame;
    int clears = 0, escapes = 0, lastKeyFrame = -1;
    unsigned now = 1000, slept = 0;

    unsigned GetTickCount() override
    {
        return now += 100;
    }
    void Sleep(unsigned ms) override
    {
        slept += ms;
    }
    void ClearStores() override
    {
        ++clears;
        AvSimulationHooks::ClearStores();
    }
    void ReplayStores(double from, double to) override
    {
        replayed.emplace_back(from, to);
        AvSimulationHooks::ReplayStores(from, to);
    }
    void DrawFrames(AvSimulation &sim, double, int, int) override
    {
        const AvAirplane *a = sim.GetAirplaneById(0);
        frames.push_back({*sim.GetCurrentTime(), sim.GetRecorder().GetReplayMode(), sim.GetRecorder().GetReplayCaption(),
                          a != nullptr ? a->GetPosition() : KwVec3(0, 0, 0)});
        clearsBeforeFrame.push_back(clears);
    }
    void ProcessUserControl(AvSimulation &sim, double, int) override
    {
        const int frame = (int)frames.size();  // drawn after the user control
        const auto k = keys.find(frame);
        if (k == keys.end() || lastKeyFrame == frame) {
            return;
        }
        lastKeyFrame = frame;
        Press(sim, k->second);
    }

private:
    void Press(AvSimulation &sim, int key)
    {
        static const std::map<int, int> modes = {
            {AVKEY_A + 2, AVREPLAY_PLAY},              {AVKEY_A + 21, AVREPLAY_FAST_FORWARD},
            {AVKEY_A + 1, AVREPLAY_VERY_FAST_FORWARD}, {AVKEY_A + 23, AVREPLAY_FAST_REWIND},
            {AVKEY_A + 25, AVREPLAY_VERY_FAST_REWIND}, {AVKEY_A + 3, AVREPLAY_PAUSE}};
        escapes = key == KEY_ESC ? escapes + 1 : 0;
        if (escapes >= 2) {
            sim.GetControls().terminateRequest = 1;
        }
        const auto m = modes.find(key);
        if (m != modes.end()) {
            sim.SetReplayMode(m->second);
        }
    }
};

const int KEY_C = AVKEY_A + 2, KEY_V = AVKEY_A + 21, KEY_B = AVKEY_A + 1, KEY_Z = AVKEY_A + 25;

// An airplane replaying a straight record from 0 to the end time.
AvAirplane *Replaying(AvSimulation &sim, double end)
{
    AvAirplane *a = sim.AddAirplane(AvAirplane(), 0, 0);
    for (double t = 0.0; t <= end + 1e-9; t += 1.0) {
        AvFlightRecord r;
        r.x = (float)t;
        r.y = 1000.0f;
        a->AddRecordElement(t, r, 1);
    }
    return a;
}

// The replayed spans cover from..to without gap, none longer than 0.25 s.
void ExpectCovered(const std::vector<std::pair<double, double>> &spans, size_t first, double from, double to)
{
    double at = from;
    size_t i = first;
    for (; i < spans.size() && at < to - 1e-9; ++i) {
        EXPECT_NEAR(at, spans[i].first, 1e-9) << "span " << i;
        EXPECT_LE(spans[i].second - spans[i].first, 0.25 + 1e-12) << "span " << i;
        at = spans[i].second;
    }
    EXPECT_NEAR(to, at, 1e-9);
}

class Replay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sim.SetHooks(&hooks);
    }
    void Run(double start, std::map<int, int> keys)
    {
        hooks.keys = std::move(keys);
        EXPECT_EQ(1, sim.RunReplay(start));
        EXPECT_EQ(1, sim.GetControls().terminateRequest);
    }
    aerotest::CaptureLog log;
    ReplayHooks hooks;
    AvSimulation sim{nullptr};
};

TEST_F(Replay, AStartAt10SecondsReplaysTheWeaponsOfTheFirst10SecondsFirst)
{
    Replaying(sim, 60.0);
    sim.PrepareReplay();
    Run(10.0, {{0, KEY_ESC}, {1, KEY_ESC}});
    ASSERT_GE(hooks.replayed.size(), 40u);
    ExpectCovered(hooks.replayed, 0, 0.0, 10.0);
    ASSERT_EQ(2u, hooks.frames.size());
    EXPECT_EQ("PLAY", hooks.frames[0].caption);
    EXPECT_NEAR(10.1, hooks.frames[0].time, 1e-9);
    EXPECT_NEAR(10.2, hooks.frames[1].time, 1e-9);
    EXPECT_DOUBLE_EQ(10.0, sim.GetAirplaneById(0)->nextSmokeTime);
}

TEST_F(Replay, VeryFastRewindJumpsBackUntilItPausesAtZero)
{
    Replaying(sim, 60.0);
    sim.PrepareReplay();
    Run(2.0, {{0, KEY_Z}, {12, KEY_ESC}, {13, KEY_ESC}});
    ASSERT_EQ(13u, hooks.frames.size()) << "paused, a key acts after its frame";
    int jumps = 0;
    for (size_t i = 1; i < hooks.frames.size() && hooks.frames[i].mode == AVREPLAY_VERY_FAST_REWIND; ++i) {
        EXPECT_EQ("VERY FAST REWIND", hooks.frames[i].caption);
        EXPECT_NEAR(hooks.frames[i - 1].time - 0.8 + 0.01, hooks.frames[i].time, 1e-9) << "frame " << i;
        EXPECT_GT(hooks.clearsBeforeFrame[i], hooks.clearsBeforeFrame[i - 1]) << "no weapons while jumping";
        ++jumps;
    }
    EXPECT_EQ(2, jumps);  // 2.1 -> 1.31 -> 0.52, then below 0
    const Frame &stop = hooks.frames[3];
    EXPECT_EQ(AVREPLAY_PAUSE, stop.mode);
    EXPECT_EQ(0.0, stop.time);
    EXPECT_EQ(0.0, hooks.frames.back().time) << "paused frames stand still";
    EXPECT_GE(hooks.slept, 9u * 20u);
}

TEST_F(Replay, LeavingVeryFastForwardReplaysTheLast30SecondsOfWeapons)
{
    Replaying(sim, 120.0);
    sim.PrepareReplay();
    Run(40.0, {{0, KEY_B}, {4, KEY_C}, {6, KEY_ESC}, {7, KEY_ESC}});
    // Frame 4 ran very fast forward and read the key; its time is the target.
    ASSERT_EQ(8u, hooks.frames.size());
    EXPECT_EQ("VERY FAST FORWARD", hooks.frames[4].caption);
    const double t = hooks.frames[4].time;
    EXPECT_NEAR(40.1 + 4 * 0.81, t, 1e-9);
    size_t from = hooks.replayed.size();
    for (size_t i = 0; i < hooks.replayed.size(); ++i) {
        if (fabs(hooks.replayed[i].first - (t - 30.0)) < 1e-9) {
            from = i;
        }
    }
    ASSERT_LT(from, hooks.replayed.size()) << "no replay from t - 30 s";
    ExpectCovered(hooks.replayed, from, t - 30.0, t);
    EXPECT_EQ("PLAY", hooks.frames[5].caption);
    EXPECT_NEAR(t + 0.1, hooks.frames[5].time, 1e-9);
}

TEST_F(Replay, WithoutAReplayingAirplaneTheEndStaysUnset)
{
    sim.AddAirplane(AvAirplane(), 0, 0);
    sim.PrepareReplay();
    Run(0.0, {{30, KEY_ESC}, {31, KEY_ESC}});
    EXPECT_EQ(0.0, sim.GetStepper().GetClock().end);
    for (const Frame &f : hooks.frames) {
        EXPECT_EQ(AVREPLAY_PLAY, f.mode);
    }
}

TEST_F(Replay, PlayingPastTheEndPausesJustBeforeIt)
{
    Replaying(sim, 2.0);
    sim.PrepareReplay();
    Run(0.0, {{40, KEY_ESC}, {41, KEY_ESC}});
    EXPECT_DOUBLE_EQ(2.0, sim.GetStepper().GetClock().end);
    EXPECT_EQ(AVREPLAY_PAUSE, hooks.frames.back().mode);
    EXPECT_NEAR(2.0 - KwTolerance, hooks.frames.back().time, 1e-12);
    for (const Frame &f : hooks.frames) {
        EXPECT_LE(f.time, 2.0 + 0.1 + 1e-9);
    }
}

// With mounted weapons drawn, leaving a jump puts the loads back as they
// were at the time: the missile launched before it is off the airplane
// once, although replaying it took it off too.
TEST(ReplayLoads, AfterAJumpTheLoadsMatchTheTime)
{
    aerotest::CaptureLog log;
    aerotest::SampleSimulation s;
    AvAirplane *a = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(0, 1000, 0), 0.0, 150.0, 0.0);
    ASSERT_NE(nullptr, a);
    a->SendCommand("AAMSLOT_ 2.0m -0.5m 0.0m");
    a->SendCommand("AAMSLOT_ -2.0m -0.5m 0.0m");
    a->SendCommand("INITIAAM 2");
    for (double t = 0.0; t <= 60.0; t += 1.0) {
        AvFlightRecord r;
        r.y = 1000.0f;
        r.z = (float)(150.0 * t);
        a->AddRecordElement(t, r, 1);
    }
    AvWeaponHolder &w = *s.sim.GetWeaponStore();
    ASSERT_GE(w.FireMissile(5.0, AVWEAPON_AIM9, KwVec3(0, 1000, 750), KwAttitude(0, 0, 0), 300, 800, 5000, 1.0,
                            0.5, 10, a, nullptr, 1),
              0);
    ASSERT_NE(nullptr, w.CollectRecord());
    w.Clear();
    s.sim.GetFlightConfig().drawOrdnance = 1;
    s.sim.PrepareReplay();
    a->GetProperty().SetNumWeapon(AVWEAPON_AIM9, 0);
    EXPECT_EQ(1, s.sim.RestoreWeaponLoadAt(0.0));
    EXPECT_EQ(2, a->GetProperty().GetNumWeapon(AVWEAPON_AIM9)) << "the loading of the history";
    ReplayHooks hooks;
    s.sim.SetHooks(&hooks);
    hooks.keys = {{0, KEY_B}, {10, KEY_C}, {12, KEY_ESC}, {13, KEY_ESC}};
    EXPECT_EQ(1, s.sim.RunReplay(0.0));
    ASSERT_GT(hooks.frames.size(), 10u);
    EXPECT_GT(hooks.frames[10].time, 5.0);
    EXPECT_EQ(1, a->GetProperty().GetNumWeapon(AVWEAPON_AIM9)) << "one missile off, once";
    s.sim.SetHooks(nullptr);

    // The world's jumps: the loads are those at the target, also when the
    // weapons were replayed from a later time than the launch.
    s.world.SetReplayTime(3.0);
    EXPECT_EQ(2, a->GetProperty().GetNumWeapon(AVWEAPON_AIM9)) << "before the launch";
    s.world.SetReplayTime(8.0);
    EXPECT_EQ(1, a->GetProperty().GetNumWeapon(AVWEAPON_AIM9)) << "after it";
    s.world.MoveReplayToBeginning();
    EXPECT_EQ(2, a->GetProperty().GetNumWeapon(AVWEAPON_AIM9));
    s.world.MoveReplayToEnd();
    EXPECT_EQ(1, a->GetProperty().GetNumWeapon(AVWEAPON_AIM9));
}

// The second replay key sequence of a real flight: two minutes recorded on
// the sample field, then the world's replay with fast forward, play and ESC
// twice; the pages after it end on SPACE.
class PagesEndOnSpace : public AvChooserInput
{
public:
    int calls = 0;
    int PopKeyCode() override
    {
        return ++calls % 2 == 0 ? AVKEY_SPACE : 0;
    }
    void GetMouseState(int &left, int &middle, int &right, int &x, int &y) override
    {
        left = middle = right = x = y = 0;
    }
};

TEST(ReplayOfAFlight, TheWorldReplaysARecordedFlightAndPutsTheLoadsBack)
{
    aerotest::CaptureLog log;
    const unsigned savedRandom = AvRandState();  // the score page's prompt colour draws from it
    aerotest::SampleSimulation s;
    AvAirplane *a = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(0, 1000, 0), 0.0, 150.0, 0.0);
    ASSERT_NE(nullptr, a);
    a->SendCommand("INITIGUN 300");  // the loading chosen for this flight
    s.sim.SetPlayerAirplane(a);
    s.sim.PrepareSimulation();
    std::vector<KwVec3> flown;  // after each 0.1 s
    AvStepInput flight;
    flight.record = 1;
    flight.noDraw = 1;
    flight.controlMode = 1;
    for (int i = 0; i < 1200; ++i) {
        s.sim.SimulateOneStep(0.1, flight);
        flown.push_back(a->GetPosition());
    }
    ASSERT_NEAR(120.0, s.sim.GetLatestRecordTime(), 0.1);
    s.sim.TerminateSimulation();
    const KwVec3 end = a->GetPosition();
    a->GetProperty().SetNumWeapon(AVWEAPON_GUN, 7);  // fired away
    s.world.PrepareReplay();

    ReplayHooks hooks;
    hooks.keys = {{2, KEY_V}, {20, KEY_C}, {30, KEY_ESC}, {31, KEY_ESC}};
    s.sim.SetHooks(&hooks);
    PagesEndOnSpace pages;
    s.sim.GetPages().SetPageInput(&pages);
    EXPECT_EQ(1, s.world.RunReplay());
    ASSERT_EQ(32u, hooks.frames.size());
    EXPECT_EQ("FAST FORWARD", hooks.frames[5].caption);
    EXPECT_NEAR(hooks.frames[4].time + 0.4, hooks.frames[5].time, 1e-9);
    EXPECT_EQ("PLAY", hooks.frames[25].caption);
    for (const Frame &f : hooks.frames) {
        const int step = (int)lround(f.time / 0.1) - 1;
        ASSERT_TRUE(step >= 0 && step < (int)flown.size()) << f.time;
        EXPECT_LT((f.first - flown[step]).Length(), 1.0) << "shown where it flew at " << f.time << " s";
    }
    EXPECT_EQ(300, a->GetProperty().GetNumWeapon(AVWEAPON_GUN)) << "the chosen loading, not the template's";
    EXPECT_EQ(a, s.sim.GetPlayerAirplane());
    EXPECT_GT((a->GetPosition() - end).Length(), 1000.0) << "placed from the record, not where it ended";
    EXPECT_EQ(2, pages.calls) << "no goal, no result page; the score page's wait, then SPACE";
    s.sim.SetHooks(nullptr);
    AvSrand(savedRandom);
}

// SetReplayTime goes back 30 s before a target behind the clock, but only
// forward from the clock to a target ahead; the loads are those at the
// target.
TEST(WorldReplayTime, JumpsReplayWeaponsFromTheRightTime)
{
    aerotest::CaptureLog log;
    AvWorld world;
    world.SetReplayTime(10.0);  // no simulation: nothing happens
    world.MoveReplayToBeginning();
    world.MoveReplayToEnd();
    EXPECT_EQ(0, world.RunReplay());
    world.ShowMissionResult();

    ASSERT_EQ(1, world.PrepareSimulation());
    AvSimulation &sim = *world.GetSimulation();
    ReplayHooks hooks;
    sim.SetHooks(&hooks);
    Replaying(sim, 200.0);
    sim.PrepareReplay();
    const struct
    {
        double clock, target, from;
    } cases[] = {
        {150.0, 50.0, 20.0},
        {150.0, 160.0, 150.0},
        {10.0, 5.0, 0.0},
    };
    for (const auto &c : cases) {
        sim.SetCurrentTime(c.clock);
        hooks.replayed.clear();
        world.SetReplayTime(c.target);
        ExpectCovered(hooks.replayed, 0, c.from, c.target);
        EXPECT_DOUBLE_EQ(c.target, *sim.GetCurrentTime());
    }
    sim.SetCurrentTime(100.0);
    world.MoveReplayToBeginning();
    EXPECT_DOUBLE_EQ(0.0, *sim.GetCurrentTime());
    world.MoveReplayToEnd();
    EXPECT_DOUBLE_EQ(200.0, *sim.GetCurrentTime());
    sim.SetHooks(nullptr);
}

}  // namespace
