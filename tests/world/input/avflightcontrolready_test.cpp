// The ready screen before a flight, driven by queued keys and a joystick
// that a test holds and lets go.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/avjoystick.h"
#include "platform/avkeyqueue.h"
#include "tests/support/testjoystick.h"
#include "world/input/avcontrolassignment.h"
#include "world/input/avflightcontrol.h"

namespace {

// A screen that keeps what it was asked to show; its clock moves one
// second each time it is read.
class Screen : public AvReadyScreen
{
public:
    int readyFrames = 0, noticeFrames = 0, pauses = 0;
    long now = 100;
    std::vector<std::string> notices;
    void ShowReadyFrame(const AvFlightControl &) override
    {
        readyFrames++;
    }
    void BeginNotices() override
    {
        noticeFrames++;
    }
    void Notice(int, int, const char *text) override
    {
        notices.push_back(text);
    }
    void ShowNotices() override
    {
    }
    long Seconds() override
    {
        return now++;
    }
    void Pause() override
    {
        pauses++;
    }
};

class ReadyScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a.Clear();
        avKeyQueue = &queue;
        AvSetJoystickSource(&stick);
    }
    void TearDown() override
    {
        avKeyQueue = nullptr;
        AvSetJoystickSource(nullptr);
    }
    AvKeyQueue queue;
    aerotest::PatternJoystick stick;
    AvControlAssignment a;
    Screen screen;
    AvFlightControl c;
};

TEST_F(ReadyScreen, KeysActUntilSpaceStarts)
{
    a.AddKey(12, AVBUTTON_THROTTLEUP);  // A
    for (int key : {12, 12, 1, 12}) {
        queue.Push(key);
    }
    EXPECT_EQ(1, c.WaitUntilReady(a, screen));
    EXPECT_NEAR(0.1, c.levers.throttle, 1e-12);  // the key after SPACE was dropped
    EXPECT_EQ(0, queue.Count());
    EXPECT_EQ(0, screen.noticeFrames);
}

TEST_F(ReadyScreen, EscapeGivesUpAndEnterStarts)
{
    queue.Push(38);
    EXPECT_EQ(0, c.WaitUntilReady(a, screen));
    queue.Push(57);
    EXPECT_EQ(1, c.WaitUntilReady(a, screen));
}

TEST_F(ReadyScreen, AnAssignedButtonStartsAndMustBeLetGo)
{
    a.AddButton(0, 3, AVBUTTON_FIREWEAPON);
    stick.HoldFor(2 + 6);  // the first two reads, then six polls of the release
    EXPECT_EQ(1, c.WaitUntilReady(a, screen));
    EXPECT_EQ(0, screen.readyFrames);
    EXPECT_GE(screen.pauses, 5);
    ASSERT_FALSE(screen.notices.empty());  // held past two seconds: asked for
    EXPECT_EQ("Please Release Joystick 0 Button 3", screen.notices.back());
}

TEST_F(ReadyScreen, AButtonWithoutAFunctionNeitherStartsNorHolds)
{
    stick.HoldFor(3);  // button 3 has no function
    queue.Push(1);
    EXPECT_EQ(1, c.WaitUntilReady(a, screen));
    EXPECT_EQ(0, screen.pauses);
    EXPECT_TRUE(screen.notices.empty());
}

}  // namespace
