// Recording and replay through the simulation: a recorded flight replays
// where it flew, cutting a span out of every record keeps what lies before
// it and the time order (checked against a plain reference on sparse and
// dense records), thinning and quantising keep the ends of a record, and
// the replay clock moves by the play mode.

#include <math.h>
#include <string.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "simulation/avsimulation.h"
#include "tests/support/testlogsink.h"
#include "world/weapons/avexplosionholder.h"
#include "world/weapons/avweaponholder.h"
#include "tools/sampledata/sdairplane.h"

namespace {

typedef std::vector<std::pair<double, float>> Samples;  // time, x

AvGround *GroundWith(AvSimulation &sim, const Samples &samples)
{
    AvGround *g = sim.AddGround(AvGround(), 0);
    for (const auto &s : samples) {
        AvGroundRecord r;
        r.x = s.second;
        EXPECT_EQ(1, g->AddRecordElement(s.first, r, 1));
    }
    return g;
}

AvAirplane *AirplaneWith(AvSimulation &sim, const Samples &samples)
{
    AvAirplane *a = sim.AddAirplane(AvAirplane(), 0, 0);
    for (const auto &s : samples) {
        AvFlightRecord r;
        r.x = s.second;
        EXPECT_EQ(1, a->AddRecordElement(s.first, r, 1));
    }
    return a;
}

template <class T>
Samples Read(AvRecord<T> *r)
{
    Samples out;
    for (int i = 0; r != nullptr && i < r->GetNumElement(); ++i) {
        double t;
        const T *e = r->GetElement(t, i);
        out.emplace_back(t, e->x);
    }
    return out;
}

// The cut as it is meant: what lies up to t0 stays, what lies after t0 up to
// t1 goes, what follows moves t1 - t0 earlier; a record wholly inside keeps
// its first sample at t0.
Samples ReferenceCut(const Samples &in, double t0, double t1)
{
    if (t0 > t1) {
        std::swap(t0, t1);
    }
    Samples out;
    for (const auto &s : in) {
        if (s.first <= t0) {
            out.push_back(s);
        } else if (s.first > t1) {
            out.emplace_back(s.first - (t1 - t0), s.second);
        }
    }
    if (out.empty() && !in.empty()) {
        out.emplace_back(t0, in.front().second);
    }
    return out;
}

void ExpectSame(const Samples &want, const Samples &got, const std::string &what)
{
    ASSERT_EQ(want.size(), got.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(want[i].first, got[i].first, 1e-9) << what << " sample " << i;
        EXPECT_EQ(want[i].second, got[i].second) << what << " sample " << i;
        if (i > 0) {
            EXPECT_LT(got[i - 1].first, got[i].first) << what << " time order at " << i;
        }
    }
}

Samples Sparse()
{
    return {{1.0, 1.0f}, {10.0, 2.0f}, {50.0, 3.0f}};
}

Samples Dense()  // 0..200 s every 0.05 s: several record blocks
{
    Samples s;
    for (int i = 0; i <= 4000; ++i) {
        s.emplace_back(i * 0.05, (float)i);
    }
    return s;
}

TEST(SimulationRecord, DeleteRecordRangeMatchesTheReferenceAndKeepsTimeOrder)
{
    const struct
    {
        double t0, t1;
    } cuts[] = {
        {12, 40},      // between the sparse samples: 1, 10, 50 become 1, 10, 22
        {40, 12},      // the same, bounds swapped
        {10, 50},      // bounds on samples: the one at t0 stays, the one at t1 goes
        {0, 0.5},      // before everything: the whole record moves
        {60, 80},      // after everything: nothing changes
        {-5, 500},     // around everything: the first sample stays, at t0
        {0.5, 1.0},    // up to the first sample
        {51.2, 51.2},  // an empty span
        {51.17, 102.63},  // across a block boundary of the dense record
    };
    const struct
    {
        const char *name;
        Samples samples;
    } records[] = {{"sparse", Sparse()}, {"dense", Dense()}};
    for (const auto &rec : records) {
        for (const auto &c : cuts) {
            AvSimulation sim(nullptr);
            AvAirplane *a = AirplaneWith(sim, rec.samples);
            AvGround *g = GroundWith(sim, rec.samples);
            ASSERT_EQ(1, sim.DeleteRecordRange(c.t0, c.t1));
            std::ostringstream what;
            what << rec.name << " cut " << c.t0 << ".." << c.t1;
            const Samples want = ReferenceCut(rec.samples, c.t0, c.t1);
            ExpectSame(want, Read(a->GetRecord()), what.str() + " flight");
            ExpectSame(want, Read(g->GetRecord()), what.str() + " ground");
        }
    }
    // The worked case: the launch at 10 s stays at 10 s.
    AvSimulation sim(nullptr);
    AvGround *g = GroundWith(sim, Sparse());
    sim.DeleteRecordRange(12, 40);
    ExpectSame({{1, 1.0f}, {10, 2.0f}, {22, 3.0f}}, Read(g->GetRecord()), "worked case");
}

// Launches and explosions are events, not states: one inside the span did
// not happen, so a record wholly inside it comes out empty instead of
// keeping a sample at t0. The stored records and the launches not yet
// collected into them are cut alike.
TEST(SimulationRecord, DeleteRecordRangeCutsTheWeaponAndExplosionRecords)
{
    const struct
    {
        const char *name;
        double t0, t1;
        Samples stored, fresh;
    } cases[] = {
        {"between launches", 12, 40, {{1, 1.0f}, {10, 2.0f}, {22, 3.0f}}, {{27, 4.0f}}},
        {"bounds swapped", 40, 12, {{1, 1.0f}, {10, 2.0f}, {22, 3.0f}}, {{27, 4.0f}}},
        {"around the stored ones", 0.5, 52, {}, {{3.5, 4.0f}}},
        {"around everything", -5, 500, {}, {}},
        {"after everything", 60, 80, Sparse(), {{55, 4.0f}}},
    };
    for (const auto &c : cases) {
        AvSimulation sim(nullptr);
        AvWeaponHolder &weapons = *sim.GetWeaponStore();
        AvExplosionHolder &explosions = *sim.GetExplosionStore();
        const auto launch = [&](double t, float x) {
            const KwVec3 p(x, 0, 0);
            ASSERT_GE(weapons.DropBomb(t, AVWEAPON_B500, p, KwVec3(0, 0, 100), 300, 10, nullptr, 1), 0);
            ASSERT_EQ(1, explosions.Explode(t, p, 1.0, 2.0, 3.0, 0, nullptr, 1));
        };
        for (const auto &s : Sparse()) {
            launch(s.first, s.second);
        }
        ASSERT_NE(nullptr, weapons.CollectRecord());
        ASSERT_NE(nullptr, explosions.CollectRecord());
        launch(55.0, 4.0f);  // not collected yet
        ASSERT_EQ(1, sim.DeleteRecordRange(c.t0, c.t1)) << c.name;
        const std::string what = c.name;
        ExpectSame(c.stored, Read(weapons.GetStoredRecord()), what + " stored launches");
        ExpectSame(c.fresh, Read(weapons.GetNewRecord()), what + " new launches");
        ExpectSame(c.stored, Read(explosions.GetStoredRecord()), what + " stored explosions");
        ExpectSame(c.fresh, Read(explosions.GetNewRecord()), what + " new explosions");
    }
}

// Erasing every record empties the launches and explosions too, stored and
// new, and the stores go on recording.
TEST(SimulationRecord, EraseAllRecordEmptiesTheWeaponAndExplosionRecords)
{
    AvSimulation sim(nullptr);
    AvWeaponHolder &weapons = *sim.GetWeaponStore();
    AvExplosionHolder &explosions = *sim.GetExplosionStore();
    const auto launch = [&](double t) {
        ASSERT_GE(weapons.DropBomb(t, AVWEAPON_B500, KwVec3(0, 0, 0), KwVec3(0, 0, 100), 300, 10, nullptr, 1), 0);
        ASSERT_EQ(1, explosions.Explode(t, KwVec3(0, 0, 0), 1.0, 2.0, 3.0, 0, nullptr, 1));
    };
    launch(1.0);
    ASSERT_NE(nullptr, weapons.CollectRecord());
    ASSERT_NE(nullptr, explosions.CollectRecord());
    launch(2.0);
    EXPECT_EQ(1, sim.EraseAllRecord());
    EXPECT_EQ(nullptr, weapons.GetStoredRecord());
    EXPECT_EQ(nullptr, explosions.GetStoredRecord());
    EXPECT_TRUE(Read(weapons.GetNewRecord()).empty());
    EXPECT_TRUE(Read(explosions.GetNewRecord()).empty());
    launch(3.0);
    ExpectSame({{3.0, 0.0f}}, Read(weapons.GetNewRecord()), "launch after the erase");
    ExpectSame({{3.0, 0.0f}}, Read(explosions.GetNewRecord()), "explosion after the erase");
}

TEST(SimulationRecord, ACutRecordStillAnswersLookUpsByTime)
{
    AvSimulation sim(nullptr);
    AvAirplane *a = AirplaneWith(sim, Dense());
    sim.DeleteRecordRange(30.0, 130.0);
    int i;
    AvRecord<AvFlightRecord> *r = a->GetRecord();
    ASSERT_EQ(1, r->GetIndexFromTime(i, 29.98));
    double t;
    EXPECT_FLOAT_EQ(599.0f, r->GetElement(t, i)->x);
    ASSERT_EQ(1, r->GetIndexFromTime(i, 30.06));  // 130.05 s moved to 30.05 s
    EXPECT_FLOAT_EQ(2601.0f, r->GetElement(t, i)->x);
}

TEST(SimulationRecord, ThinningAndQuantisingKeepTheFirstAndLastSamples)
{
    const struct
    {
        const char *name;
        Samples samples;
        double interval;
    } cases[] = {
        {"dense, 1 s", Dense(), 1.0},
        {"dense, longer than the record", Dense(), 1000.0},
        {"sparse, ends closer than the interval", {{1.0, 1.0f}, {1.01, 2.0f}}, 5.0},
    };
    for (const auto &c : cases) {
        AvSimulation sim(nullptr);
        AvAirplane *a = AirplaneWith(sim, c.samples);
        AvGround *g = GroundWith(sim, c.samples);
        const int removed = sim.ThinOutRecords(c.interval);
        for (const Samples &got : {Read(a->GetRecord()), Read(g->GetRecord())}) {
            ASSERT_GE(got.size(), 2u) << c.name;
            EXPECT_EQ(c.samples.front(), got.front()) << c.name;
            EXPECT_EQ(c.samples.back(), got.back()) << c.name;
            for (size_t i = 1; i + 1 < got.size(); ++i) {
                EXPECT_GE(got[i].first - got[i - 1].first, c.interval - 1e-9) << c.name;
            }
            EXPECT_EQ((int)(2 * (c.samples.size() - got.size())), removed) << c.name;
        }
    }

    AvSimulation sim(nullptr);
    AvAirplane *a = AirplaneWith(sim, {{0.0, 12.7f}, {1.0, -12.7f}, {2.0, 3.3f}});
    sim.QuantizeRecords(5.0, 0.1);
    const Samples got = Read(a->GetRecord());
    ExpectSame({{0.0, 10.0f}, {1.0, -10.0f}, {2.0, 0.0f}}, got, "quantised toward zero");
}

TEST(SimulationRecord, TheReplayClockMovesByThePlayMode)
{
    const struct
    {
        int mode;
        double start, dt;
        const char *caption;
        double step, time;
        int modeAfter;
    } cases[] = {
        {AVREPLAY_PLAY, 10.0, 0.1, "PLAY", 0.1, 10.0, AVREPLAY_PLAY},
        {AVREPLAY_FAST_FORWARD, 10.0, 0.1, "FAST FORWARD", 0.4, 10.0, AVREPLAY_FAST_FORWARD},
        {AVREPLAY_VERY_FAST_FORWARD, 10.0, 0.1, "VERY FAST FORWARD", 0.01, 10.8, AVREPLAY_VERY_FAST_FORWARD},
        {AVREPLAY_FAST_REWIND, 10.0, 0.1, "FAST REWIND", 0.01, 9.6, AVREPLAY_FAST_REWIND},
        {AVREPLAY_VERY_FAST_REWIND, 10.0, 0.1, "VERY FAST REWIND", 0.01, 9.2, AVREPLAY_VERY_FAST_REWIND},
        {AVREPLAY_VERY_FAST_REWIND, 0.5, 0.1, "VERY FAST REWIND", 0.0, 0.0, AVREPLAY_PAUSE},
        {AVREPLAY_PAUSE, 10.0, 0.1, "PAUSE [ESC KEY TO END REPLAY]", 0.0, 10.0, AVREPLAY_PAUSE},
    };
    for (const auto &c : cases) {
        AvSimulation sim(nullptr);
        ASSERT_EQ(1, sim.SetReplayMode(c.mode));
        sim.SetCurrentTime(c.start);
        EXPECT_NEAR(c.step, sim.GetRecorder().AdvanceReplayClock(c.dt), 1e-12) << c.caption;
        EXPECT_STREQ(c.caption, sim.GetRecorder().GetReplayCaption());
        EXPECT_NEAR(c.time, *sim.GetCurrentTime(), 1e-12) << c.caption;
        EXPECT_EQ(c.modeAfter, sim.GetRecorder().GetReplayMode()) << c.caption;
    }
    AvSimulation sim(nullptr);
    EXPECT_EQ(0, sim.SetReplayMode(6));
    EXPECT_EQ(AVREPLAY_PLAY, sim.GetRecorder().GetReplayMode());
}

TEST(SimulationRecord, ReplayEndsOnlyWhenEveryReplayingAirplaneHasEnded)
{
    AvSimulation sim(nullptr);
    double latest = -1.0;
    EXPECT_EQ(0, sim.IsReplayFinished(latest));  // nothing replays: never ends by itself
    EXPECT_EQ(0.0, latest);
    AirplaneWith(sim, {{0.0, 0.0f}, {20.0, 1.0f}});
    AirplaneWith(sim, {{5.0, 0.0f}, {30.0, 1.0f}});
    sim.AddAirplane(AvAirplane(), 0, 0);  // no record: flies on, not replayed
    sim.PrepareReplay();
    EXPECT_EQ(0, sim.AllAirplanesPlayingRecord());
    EXPECT_DOUBLE_EQ(0.0, sim.GetFirstRecordTime());
    EXPECT_DOUBLE_EQ(30.0, sim.GetLastRecordedTime());
    sim.SetCurrentTime(25.0);
    EXPECT_EQ(0, sim.IsReplayFinished(latest));
    sim.SetCurrentTime(30.0);
    EXPECT_EQ(1, sim.IsReplayFinished(latest));
    EXPECT_DOUBLE_EQ(30.0, latest);
    sim.EraseAllRecord();
    EXPECT_EQ(nullptr, sim.GetAirplaneById(0)->GetRecord());
    EXPECT_DOUBLE_EQ(0.0, sim.GetLatestRecordTime());
}

// Two minutes of a climbing, turning flight recorded every 0.05 s as the
// frame step records; replayed at the sample times and between them, the
// airplane is where it flew (between samples within the chord of the path).
TEST(SimulationRecord, ARecordedFlightReplaysItsPositions)
{
    aerotest::CaptureLog log;
    AvSimulation sim(nullptr);
    AvAirplane source;
    SdLoadJet(source.GetProperty(), SdJets().front());
    AvAirplane *a = sim.AddAirplane(source, 1, 0);
    AvAirplaneProperty &p = a->GetProperty();
    p.status.airplaneState = AVSTATE_FLYING;
    p.SetPositionAndAttitude(KwVec3(0.0, 3000.0, 0.0), KwAttitude(0.0, 0.0, 0.0));
    p.SetVelocity(KwVec3(0.0, 0.0, p.GetCruiseSpeed()));
    p.controls.landingGearControl = 0.0;
    p.status.landingGear = 0.0;
    p.SetThrottle(p.data.refCruiseThrottle);
    p.SetSpeedController(p.GetCruiseSpeed());
    p.SetPitchController(0.05);
    p.SetBankController(0.5, 1.0e32);
    const AvWeather calm;
    std::vector<KwVec3> truth;
    const double step = 0.025;
    for (int i = 0; i <= 4800; ++i) {  // 120 s
        if (i % 2 == 0) {
            sim.RecordFlight(i * step, 0);
            truth.push_back(p.GetPosition());
        }
        p.Move(step, nullptr, 0, calm);
    }
    ASSERT_EQ(2401, a->GetRecord()->GetNumElement());
    EXPECT_GT((truth.back() - truth.front()).Length(), 3000.0);  // it went somewhere

    sim.PrepareReplay();
    ASSERT_EQ(1, a->playback);
    for (size_t k = 0; k + 1 < truth.size(); k += 7) {
        for (double f : {0.0, 0.5}) {
            const double t = (k + f) * 0.05;
            a->PlayRecord(t, 0.05);
            const KwVec3 want = truth[k] + (truth[k + 1] - truth[k]) * f;
            ASSERT_LT((a->GetPosition() - want).Length(), 0.05) << "at " << t << " s";
        }
    }
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

}  // namespace
