// Primitive counts and the rotating primitive buffer, on a stand-in wrapper
// that records its draws instead of making them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/kwd3dprimitive.h"

namespace {

TEST(KwD3dPrimitiveCount, FollowsTheTypeAndNeverGoesBelowZero)
{
    struct Case
    {
        int type, vertices, primitives;
    };
    const Case cases[] = {
        {KWD3D_POINTLIST, 5, 5},     {KWD3D_LINELIST, 5, 2},      {KWD3D_LINESTRIP, 5, 4},
        {KWD3D_LINESTRIP, 1, 0},     {KWD3D_TRIANGLELIST, 3073, 1024}, {KWD3D_TRIANGLELIST, 1, 0},
        {KWD3D_TRIANGLESTRIP, 6, 4}, {KWD3D_TRIANGLEFAN, 2, 0},   {KWD3D_TRIANGLEFAN, 0, 0},
        {0, 9, 0},                   {7, 9, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.primitives, KwD3dPrimitiveCount(c.type, c.vertices)) << c.type << " " << c.vertices;
    }
}

struct Draw
{
    int wrapper, type, primitives;
    std::vector<int> vertices;
};

struct Recorder
{
    std::vector<Draw> draws;
    int made = 0;
    int failAt = -1;  // the wrapper whose creation fails
};

// A wrapper with the capacity given, which draws itself when full.
class FakeWrapper
{
public:
    int Create(Recorder *r, int capacity)
    {
        if (r->made == r->failAt) {
            return 0;
        }
        r->made++;
        recorder = r;
        cap = capacity;
        id = nextId++;
        return 1;
    }
    void Release()
    {
        cap = 0;
        held.clear();
    }
    void AddVertex(int type, int v)
    {
        held.push_back(v);
        if ((int)held.size() >= cap) {
            Flush(type);
        }
    }
    void Flush(int type)
    {
        int n = KwD3dPrimitiveCount(type, (int)held.size());
        if (n > 0) {
            recorder->draws.push_back(Draw{id % 8, type, n, held});
        }
        held.clear();
    }
    int Used() const
    {
        return (int)held.size();
    }
    int Capacity() const
    {
        return cap;
    }
    static int nextId;

private:
    Recorder *recorder = nullptr;
    int cap = 0, id = 0;
    std::vector<int> held;
};
int FakeWrapper::nextId = 0;

struct Rotating : ::testing::Test
{
    void SetUp() override
    {
        FakeWrapper::nextId = 0;
    }
    void Make(int capacity)
    {
        ASSERT_EQ(1, buffer.CreateBuffers(&recorder, capacity));
    }
    void Append(int type, int count)
    {
        for (int v = 0; v < count; v++) {
            buffer.AddVertex(type, v);
        }
    }
    Recorder recorder;
    KwD3dPrimitiveBuffer<FakeWrapper, int, Recorder> buffer;
};

// A full list draws at once and the flush after it does nothing; one vertex
// more is flushed as nothing (no whole triangle) but still moves on.
TEST_F(Rotating, FullAndOneOverFullListsDrawOnce)
{
    struct Case
    {
        int vertices, indexAfterFill, indexAfterFlush;
    };
    const Case cases[] = {{3072, 1, 1}, {3073, 1, 2}};
    for (const Case &c : cases) {
        recorder.draws.clear();
        buffer.ReleaseBuffers();
        Make(3072);
        Append(KWD3D_TRIANGLELIST, c.vertices);
        ASSERT_EQ(1u, recorder.draws.size()) << c.vertices;
        EXPECT_EQ(1024, recorder.draws[0].primitives);
        EXPECT_EQ(c.indexAfterFill, buffer.Current());
        buffer.Flush(KWD3D_TRIANGLELIST);
        EXPECT_EQ(1u, recorder.draws.size());
        EXPECT_EQ(c.indexAfterFlush, buffer.Current()) << c.vertices;
    }
}

TEST_F(Rotating, AfterTheEighthWrapperTheFirstComesAgain)
{
    Make(6);
    for (int k = 0; k < 9; k++) {
        Append(KWD3D_TRIANGLELIST, 3);
        buffer.Flush(KWD3D_TRIANGLELIST);
    }
    ASSERT_EQ(9u, recorder.draws.size());
    EXPECT_EQ(0, recorder.draws[8].wrapper);
    EXPECT_EQ(7, recorder.draws[7].wrapper);
    EXPECT_EQ(1, buffer.Current());
    buffer.Flush(KWD3D_TRIANGLELIST);  // empty: neither draws nor advances
    EXPECT_EQ(1, buffer.Current());
}

// The vertices of all draws, as the shape they make, must be those of one
// unbroken shape: every triangle or segment of the long shape drawn once.
TEST_F(Rotating, StripsAndFansGoOnUnbrokenAcrossFullWrappers)
{
    struct Case
    {
        int type;
        std::vector<std::vector<int>> draws;
    };
    const Case cases[] = {
        {KWD3D_TRIANGLEFAN, {{0, 1, 2, 3, 4, 5}, {0, 5, 6, 7, 8, 9}, {0, 9, 10}}},
        {KWD3D_TRIANGLESTRIP, {{0, 1, 2, 3, 4, 5}, {4, 5, 6, 7, 8, 9}, {8, 9, 10}}},
        {KWD3D_LINESTRIP, {{0, 1, 2, 3, 4, 5}, {5, 6, 7, 8, 9, 10}}},
        {KWD3D_LINELIST, {{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}},
    };
    for (const Case &c : cases) {
        recorder.draws.clear();
        buffer.ReleaseBuffers();
        Make(6);
        Append(c.type, 11);
        buffer.Flush(c.type);
        ASSERT_EQ(c.draws.size(), recorder.draws.size()) << c.type;
        for (size_t i = 0; i < c.draws.size(); i++) {
            EXPECT_EQ(c.draws[i], recorder.draws[i].vertices) << c.type << " draw " << i;
        }
    }
}

TEST_F(Rotating, AWrapperThatCannotBeMadeReleasesThoseBeforeIt)
{
    recorder.failAt = 3;
    EXPECT_EQ(0, buffer.CreateBuffers(&recorder, 6));
    for (int k = 0; k < 8; k++) {
        EXPECT_EQ(0, buffer.At(k).Capacity()) << k;
    }
    Append(KWD3D_TRIANGLELIST, 6);
    EXPECT_TRUE(recorder.draws.empty());
}

}  // namespace
