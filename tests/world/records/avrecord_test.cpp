#include "world/records/avrecord.h"

#include <math.h>

#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testalloc.h"
#include "tests/support/testlogsink.h"
#include "world/records/avrecordsample.h"

namespace {

// A sequence of its own, so the test does not depend on any C library.
class Lcg
{
public:
    explicit Lcg(unsigned seed) : s(seed)
    {
    }
    unsigned Next()
    {
        s = s * 1103515245u + 12345u;
        return (s >> 8) & 0xffffff;
    }
    double Unit()
    {
        return Next() / 16777216.0;
    }

private:
    unsigned s;
};

struct Sample {
    int tag;
};

// The record and a plain array of the same samples.
struct Pair {
    AvRecord<Sample> record;
    std::vector<double> times;

    int Append(double t)
    {
        times.push_back(t);
        return record.AddElement(Sample{(int)times.size() - 1}, t);
    }
    // The index of the newest sample not later than t; -1 before the first
    // or after the last sample.
    int Expected(double t) const
    {
        if (times.empty() || t < times.front() || t > times.back()) {
            return -1;
        }
        int i = (int)times.size() - 1;
        while (times[i] > t) {
            --i;
        }
        return i;
    }
    void CheckTime(double t)
    {
        int index = 12345;
        int expected = Expected(t);
        EXPECT_EQ(expected >= 0 ? 1 : 0, record.GetIndexFromTime(index, t)) << "t=" << t;
        EXPECT_EQ(expected, index) << "t=" << t;
    }
    void CheckIndex(int i)
    {
        double t = -1.0;
        Sample *s = record.GetElement(t, i);
        ASSERT_NE(nullptr, s) << i;
        EXPECT_EQ(i, s->tag);
        EXPECT_EQ(times[i], t);
    }
    // Look-ups before, on, between and after samples, in random order so
    // the cache starts anywhere.
    void CheckRandomLookUps(Lcg &lcg, int count)
    {
        int n = (int)times.size();
        for (int k = 0; k < count; ++k) {
            int i = (int)(lcg.Next() % n);
            switch (lcg.Next() % 4) {
            case 0: CheckTime(times[i]); break;
            case 1: CheckTime(i + 1 < n ? (times[i] + times[i + 1]) / 2 : times[i] + 1.0); break;
            case 2: CheckTime(times.front() - 0.5 - lcg.Unit()); break;
            default: CheckIndex(i); break;
            }
        }
    }
};

void AppendSteps(Pair &p, Lcg &lcg, int count)
{
    double t = p.times.empty() ? 10.0 : p.times.back();
    for (int i = 0; i < count; ++i) {
        t += 0.01 + lcg.Unit() * 0.1;
        ASSERT_EQ(1, p.Append(t));
    }
}

// With the block directory and with the chain walk that stands in for it.
class AvRecordLookUpTest : public testing::TestWithParam<bool>
{
};

INSTANTIATE_TEST_SUITE_P(Directory, AvRecordLookUpTest, testing::Values(true, false));

TEST_P(AvRecordLookUpTest, RandomAppendsAndLookUpsAgreeWithAPlainArray)
{
    Lcg lcg(7);
    Pair p;
    if (!GetParam()) {
        p.record.DropDirectory();
    }
    AppendSteps(p, lcg, 3 * AVRECORD_BLOCK_SIZE + 77);
    ASSERT_EQ((int)p.times.size(), p.record.GetNumElement());
    p.CheckRandomLookUps(lcg, 4000);
    // Sequential index walk, as replay and the writer do.
    for (int i = 0; i < (int)p.times.size(); ++i) {
        p.CheckIndex(i);
    }
    for (int i = (int)p.times.size() - 1; i >= 0; i -= 3) {
        p.CheckTime(p.times[i]);
    }
    // Forward in time, as replay follows the clock.
    for (int i = 0; i + 1 < (int)p.times.size(); ++i) {
        p.CheckTime(p.times[i]);
        p.CheckTime((p.times[i] + p.times[i + 1]) / 2);
    }
    double t;
    EXPECT_EQ(nullptr, p.record.GetElement(t, -1));
    EXPECT_EQ(0.0, t);
    EXPECT_EQ(nullptr, p.record.GetElement(t, (int)p.times.size()));
    p.CheckTime(p.times.back() + 0.001);
}

// The look-up inside a block first guesses where t falls between the
// block's ends as if the samples lay evenly; bursts of samples and long gaps
// must give the same answers.
TEST_P(AvRecordLookUpTest, UnevenSamplesAgreeWithAPlainArray)
{
    Lcg lcg(31);
    Pair p;
    if (!GetParam()) {
        p.record.DropDirectory();
    }
    double t = 0.0;
    for (int i = 0; i < 2 * AVRECORD_BLOCK_SIZE + 100; ++i) {
        t += i % 97 == 0 ? 1000.0 * lcg.Unit() + 1.0 : (i % 5 == 0 ? 1e-9 : 1e-3 * lcg.Unit() + 1e-6);
        ASSERT_EQ(1, p.Append(t));
    }
    p.CheckRandomLookUps(lcg, 4000);
    for (int i = 0; i < (int)p.times.size(); ++i) {
        p.CheckTime(p.times[i]);
    }
}

TEST_P(AvRecordLookUpTest, BlockBoundaries)
{
    Pair p;
    if (!GetParam()) {
        p.record.DropDirectory();
    }
    for (int i = 0; i < AVRECORD_BLOCK_SIZE; ++i) {
        p.Append(i);
    }
    // The full block is followed at once by an empty current block; the
    // newest sample is still the 1024th.
    double t;
    Sample *last = p.record.GetLastElement(t);
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(AVRECORD_BLOCK_SIZE - 1, last->tag);
    p.Append(AVRECORD_BLOCK_SIZE + 5.0);
    // Between the last sample of one block and the first of the next.
    p.CheckTime(AVRECORD_BLOCK_SIZE + 2.0);
    p.CheckTime(AVRECORD_BLOCK_SIZE - 1.0);
    p.CheckTime(AVRECORD_BLOCK_SIZE + 5.0);
    p.CheckTime(AVRECORD_BLOCK_SIZE + 5.5);
    EXPECT_EQ(0.0, p.record.GetFirstTime());
    EXPECT_EQ(AVRECORD_BLOCK_SIZE, p.record.GetLastElement(t)->tag);
}

// Right after a sample fills a block, the empty block behind it has no
// times; look-ups anywhere in the full blocks, the newest one included,
// still find their samples, at every count of full blocks.
TEST_P(AvRecordLookUpTest, LookUpsRightAfterABlockFills)
{
    for (int blocks = 1; blocks <= 5; ++blocks) {
        Pair p;
        if (!GetParam()) {
            p.record.DropDirectory();
        }
        for (int i = 0; i < blocks * AVRECORD_BLOCK_SIZE; ++i) {
            p.Append(0.05 * i);
        }
        for (int i = 0; i < (int)p.times.size(); i += 7) {
            p.CheckTime(p.times[i] + 0.025);
            p.CheckTime(p.times[i]);
        }
        p.CheckTime(p.times.back());
        p.CheckTime(p.times.back() + 0.01);
    }
}

TEST(AvRecordTest, EmptyRecord)
{
    AvRecord<Sample> r;
    double t = 5.0;
    int index = 3;
    EXPECT_EQ(0, r.GetIndexFromTime(index, 0.0));
    EXPECT_EQ(-1, index);
    EXPECT_EQ(nullptr, r.GetFirstElement(t));
    EXPECT_EQ(0.0, t);
    t = 5.0;
    EXPECT_EQ(nullptr, r.GetLastElement(t));
    EXPECT_EQ(0.0, t);
    EXPECT_EQ(0.0, r.GetFirstTime());
    EXPECT_EQ(1, r.DeleteOldBlocks());
}

// A block that cannot be allocated when one fills up: the sample that filled
// it stays, and later appends go on numbering from the total.
TEST_P(AvRecordLookUpTest, FailedBlockAllocationKeepsCounting)
{
    Lcg lcg(99);
    Pair p;
    if (!GetParam()) {
        p.record.DropDirectory();
    }
    AppendSteps(p, lcg, AVRECORD_BLOCK_SIZE - 1);
    {
        aerotest::FailAllocations fail;
        EXPECT_EQ(0, p.Append(p.times.back() + 0.05));
    }
    EXPECT_EQ(AVRECORD_BLOCK_SIZE, p.record.GetNumElement());
    double t;
    EXPECT_EQ(AVRECORD_BLOCK_SIZE - 1, p.record.GetLastElement(t)->tag);
    AppendSteps(p, lcg, AVRECORD_BLOCK_SIZE + 300);
    EXPECT_EQ((int)p.times.size(), p.record.GetNumElement());
    for (int i = 0; i < (int)p.times.size(); ++i) {
        p.CheckIndex(i);
    }
    p.CheckRandomLookUps(lcg, 2000);
    EXPECT_EQ((int)p.times.size() - 1, p.record.GetLastElement(t)->tag);
}

TEST(AvRecordTest, FailedFirstAllocationChangesNothing)
{
    AvRecord<Sample> r;
    {
        aerotest::FailAllocations fail;
        EXPECT_EQ(0, r.AddElement(Sample{1}, 1.0));
    }
    EXPECT_EQ(0, r.GetNumElement());
    EXPECT_EQ(1, r.AddElement(Sample{2}, 2.0));
    double t;
    EXPECT_EQ(2, r.GetFirstElement(t)->tag);
}

TEST_P(AvRecordLookUpTest, DeleteOldBlocksKeepsTheLastBlockWhenTheSecondIsOverHalfFull)
{
    const struct {
        int samples;
        int left;
    } cases[] = {
        {AVRECORD_BLOCK_SIZE + 512, AVRECORD_BLOCK_SIZE + 512},
        {AVRECORD_BLOCK_SIZE + 513, 513},
        {3 * AVRECORD_BLOCK_SIZE + 10, 10},
        {300, 300},
    };
    for (const auto &c : cases) {
        Lcg lcg(c.samples);
        Pair p;
        if (!GetParam()) {
            p.record.DropDirectory();
        }
        AppendSteps(p, lcg, c.samples);
        double t;
        const double early = (p.times[5] + p.times[6]) / 2;
        p.CheckTime(early);         // the block of a look-up by time and
        p.record.GetElement(t, 5);  // a cache, both in a block about to go
        EXPECT_EQ(1, p.record.DeleteOldBlocks());
        ASSERT_EQ(c.left, p.record.GetNumElement()) << c.samples;
        p.times.erase(p.times.begin(), p.times.end() - c.left);
        p.CheckTime(early);
        for (int i = 0; i < c.left; ++i) {
            double ti;
            ASSERT_NE(nullptr, p.record.GetElement(ti, i));
            EXPECT_EQ(p.times[i], ti);
            p.CheckTime(p.times[i]);
        }
        EXPECT_EQ(p.times.front(), p.record.GetFirstTime());
        // Appends go on after the drop.
        AppendSteps(p, lcg, AVRECORD_BLOCK_SIZE);
        EXPECT_EQ((int)p.times.size(), p.record.GetNumElement());
        p.CheckTime(p.times.back());
    }
}

TEST(AvRecordTest, Thinning)
{
    const struct {
        std::vector<double> times;
        double interval;
        std::vector<double> kept;
    } cases[] = {
        {{0.0, 0.25, 0.5, 0.75, 1.0}, 0.5, {0.0, 0.5, 1.0}},
        {{0.0, 0.25, 0.5, 0.75, 1.0}, 0.0, {0.0, 0.25, 0.5, 0.75, 1.0}},
        {{3.0}, 1.0, {3.0}},
        {{0.0, 0.1, 0.2, 0.3}, 10.0, {0.0, 0.3}},
    };
    for (const auto &c : cases) {
        AvRecord<Sample> r;
        for (double t : c.times) {
            r.AddElement(Sample{0}, t);
        }
        AvRecord<Sample> *thin = nullptr;
        EXPECT_EQ((int)(c.times.size() - c.kept.size()), AvThinRecord(thin, r, c.interval));
        ASSERT_NE(nullptr, thin);
        ASSERT_EQ((int)c.kept.size(), thin->GetNumElement());
        for (int i = 0; i < (int)c.kept.size(); ++i) {
            double t;
            thin->GetElement(t, i);
            EXPECT_EQ(c.kept[i], t);
        }
        delete thin;
    }
    AvRecord<Sample> empty;
    AvRecord<Sample> *untouched = nullptr;
    EXPECT_EQ(0, AvThinRecord(untouched, empty, 1.0));
    EXPECT_EQ(nullptr, untouched);
}

TEST(AvRecordTest, FlightSamplesCopyTheirTurretsDeeply)
{
    AvRecord<AvFlightRecord> r;
    AvFlightRecord s;
    ASSERT_EQ(1, s.turrets.Alloc(2));
    s.turrets[1].heading = 0.5f;
    r.AddElement(s, 1.0);
    s.turrets[1].heading = 0.25f;
    double t;
    AvFlightRecord *stored = r.GetElement(t, 0);
    ASSERT_EQ(2, stored->turrets.GetN());
    EXPECT_EQ(0.5f, stored->turrets[1].heading);
}

TEST(AvRecordTest, SampleEqualityIgnoresTurretsButNotBytes)
{
    AvFlightRecord a, b;
    b.turrets.Alloc(3);
    EXPECT_EQ(1, AvFlightRecordEqual(&a, &b));
    b.x = 5e-6f;
    EXPECT_EQ(1, AvFlightRecordEqual(&a, &b));
    b.x = 2e-5f;
    EXPECT_EQ(0, AvFlightRecordEqual(&a, &b));
    b.x = 0.0f;
    b.rudder = -1;
    EXPECT_EQ(0, AvFlightRecordEqual(&a, &b));
    b.rudder = 0;
    b.flags = AVFLIGHTRECORD_OVERRUN;
    EXPECT_EQ(0, AvFlightRecordEqual(&a, &b));
    EXPECT_EQ(0, AvFlightRecordEqual(&a, nullptr));

    AvGroundRecord g, h;
    EXPECT_EQ(1, AvGroundRecordEqual(&g, &h));
    h.cannonAttitude[2] = 0.01f;
    EXPECT_EQ(0, AvGroundRecordEqual(&g, &h));
    h.cannonAttitude[2] = 0.0f;
    h.strength = 3;
    EXPECT_EQ(0, AvGroundRecordEqual(&g, &h));
    EXPECT_EQ(0, AvGroundRecordEqual(nullptr, &h));
}

TEST(AvRecordTest, QuantisingCutsTowardZero)
{
    AvRecord<AvGroundRecord> r;
    AvGroundRecord s;
    s.x = -15.5f;
    s.y = 19.9f;
    s.heading = 0.37f;
    s.pitch = -0.37f;
    s.gunAttitude[0] = 0.37f;
    r.AddElement(s, 0.0);
    AvQuantizeGroundRecord(r, 10.0, 0.1);
    double t;
    const AvGroundRecord *q = r.GetElement(t, 0);
    EXPECT_FLOAT_EQ(-10.0f, q->x);
    EXPECT_FLOAT_EQ(10.0f, q->y);
    EXPECT_FLOAT_EQ(0.3f, q->heading);
    EXPECT_FLOAT_EQ(-0.3f, q->pitch);
    EXPECT_FLOAT_EQ(0.37f, q->gunAttitude[0]);

    AvRecord<AvFlightRecord> f;
    AvFlightRecord fs;
    fs.z = 29.0f;
    f.AddElement(fs, 0.0);
    AvQuantizeFlightRecord(f, 10.0, 0.1);
    EXPECT_FLOAT_EQ(20.0f, f.GetElement(t, 0)->z);
}

TEST(AvRecordTest, ScaledBytes)
{
    const struct {
        double value;
        int scale, lo, hi, stored;
    } cases[] = {
        {0.5, 99, 0, 99, 49}, {1.0, 255, 0, 255, 255}, {1.5, 99, 0, 99, 99},
        {-0.5, 99, -99, 99, -49}, {-2.0, 99, -99, 99, -99}, {-0.1, 99, 0, 99, 0},
        {NAN, 99, -99, 99, -99},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.stored, AvScaleRecordByte(c.value, c.scale, c.lo, c.hi)) << c.value;
    }
}

}  // namespace
