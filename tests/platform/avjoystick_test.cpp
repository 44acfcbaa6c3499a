// Joysticks read through a source a test fills: the machines that run the
// tests have none.
#include <gtest/gtest.h>

#include <math.h>

#include "core/kwconstants.h"
#include "platform/avjoystick.h"
#include "world/input/avinput.h"

namespace {

const double PI = KW_PI;

// Takes the place of the device layer and counts what is asked of it. No device answers until a
// test sets its entry in answers.
class FakeSource : public AvJoystickSource
{
public:
    // More than the four ids that get probed, so the probe's own limit is what the read count
    // shows.
    int supported = 16;
    int answers[4] = {0, 0, 0, 0};  // 1: the device answers
    AvJoystickCaps caps[4] = {};
    AvJoystickPosition position[4] = {};
    int reads = 0, pausedMs = 0, povAsked = 0;

    int DeviceCount() override
    {
        return supported;
    }
    int ReadPosition(int id, int withPov, AvJoystickPosition &p) override
    {
        reads++;
        povAsked += withPov;
        // A device that does not answer leaves p untouched, so a caller may use p only after a 1.
        if (id < 0 || id > 3 || !answers[id]) {
            return 0;
        }
        p = position[id];
        return 1;
    }
    int ReadCaps(int id, AvJoystickCaps &c) override
    {
        c = caps[id];
        return 1;
    }
    void Pause(int ms) override
    {
        // Only adds up the time, so the probe's pauses cost the tests nothing.
        pausedMs += ms;
    }
};

class Joysticks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Setting a source has to make the next read probe again: each test plugs its sticks after
        // this and expects to find them, whatever the test before it found.
        AvSetJoystickSource(&source);
    }
    void TearDown() override
    {
        // The source is a member of the fixture and dies with it, so the pointer is taken back
        // first.
        AvSetJoystickSource(nullptr);
    }
    // A two-axis, four-button stick with a hat, axes 0 to 65535.
    void PlugStick(int id)
    {
        source.answers[id] = 1;
        AvJoystickCaps &c = source.caps[id];
        // hasAxis stays 0 for all axes. The first two are read all the same, and the others only
        // when a test sets their flag.
        for (int a = 0; a < AVJOYSTICK_AXES; a++) {
            c.minimum[a] = 0;
            c.maximum[a] = 65535;
        }
        c.buttonCount = 4;
        c.hasPov = 1;
    }
    FakeSource source;
};

TEST_F(Joysticks, ProbeTriesEachOfFourIdsEightTimesOnce)
{
    AvJoystickState s;
    EXPECT_EQ(0, AvReadJoystick(s, 0));
    // Every id is tried AVJOYSTICK_PROBE_TRIES times with a pause for each try. The result is then
    // kept, so later calls for other ids add no reads.
    EXPECT_EQ(4 * AVJOYSTICK_PROBE_TRIES, source.reads);
    EXPECT_EQ(4 * AVJOYSTICK_PROBE_TRIES * AVJOYSTICK_PROBE_PAUSE_MS, source.pausedMs);
    EXPECT_EQ(0, AvReadJoystick(s, 2));
    EXPECT_EQ(0, AvJoystickHasCapability(1, 0));
    EXPECT_EQ(4 * AVJOYSTICK_PROBE_TRIES, source.reads);  // not probed again
    for (double a : s.axis) {
        EXPECT_EQ(-1.0, a);
    }
}

TEST_F(Joysticks, TwoAxesFourButtonsAndAHat)
{
    PlugStick(1);
    // The device reports more than it has: values on four axes without a flag and all 32 button
    // bits. The caps must decide, so those axes read -1.0 and only the first four buttons count.
    // The hat is in hundredths of a degree, so 9000 is a quarter turn.
    source.position[1] = AvJoystickPosition{{65535, 0, 30000, 30000, 30000, 30000}, 0xFFFFFFFFul, 9000};
    AvJoystickState s;
    ASSERT_EQ(1, AvReadJoystick(s, 1));
    EXPECT_EQ(1.0, s.axis[0]);
    EXPECT_EQ(0.0, s.axis[1]);
    for (int a = 2; a < AVJOYSTICK_AXES; a++) {
        EXPECT_EQ(-1.0, s.axis[a]) << a;
    }
    for (int b = 0; b < AVJOYSTICK_BUTTONS; b++) {
        EXPECT_EQ(b < 4 ? 1 : 0, s.button[b]) << b;
    }
    EXPECT_EQ(1, s.povSwitch);
    EXPECT_DOUBLE_EQ(PI / 2, s.povAngle);
    EXPECT_GE(source.povAsked, 1);

    source.position[1].pov = AVJOYSTICK_HAT_CENTRED;
    ASSERT_EQ(1, AvReadJoystick(s, 1));
    EXPECT_EQ(0, s.povSwitch);
}

TEST_F(Joysticks, AnAxisWithoutTravelReadsTheCentre)
{
    PlugStick(0);
    source.caps[0].hasAxis[2] = 1;
    // Dividing by a travel of zero would give NaN here, as the position equals both ends. The
    // middle, 0.5, is expected instead.
    source.caps[0].minimum[2] = source.caps[0].maximum[2] = 100;
    source.position[0] = AvJoystickPosition{{0, 0, 100, 0, 0, 0}, 0, AVJOYSTICK_HAT_CENTRED};
    AvJoystickState s;
    ASSERT_EQ(1, AvReadJoystick(s, 0));
    EXPECT_EQ(0.5, s.axis[2]);
    EXPECT_FALSE(isnan(s.axis[2]));
}

TEST_F(Joysticks, CapabilitiesFollowTheDeviceAndTheMouse)
{
    PlugStick(0);
    source.caps[0].hasAxis[3] = 1;  // R
    struct Case
    {
        // Capabilities 0 to 5 are the axes, and -1 and 6 lie outside them. Id 1 has no stick, id 3
        // is the mouse with its two axes, and ids -1 and 4 do not exist.
        int id, capability, expected;
    } cases[] = {
        {0, 0, 1}, {0, 1, 1}, {0, 2, 0}, {0, 3, 1}, {0, 4, 0}, {0, 5, 0}, {0, 6, 0}, {0, -1, 0},
        {1, 0, 0}, {3, 0, 1}, {3, 1, 1}, {3, 2, 0}, {4, 0, 0}, {-1, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.expected, AvJoystickHasCapability(c.id, c.capability)) << c.id << " " << c.capability;
    }
}

TEST_F(Joysticks, ADeviceThatStopsAnsweringReadsReset)
{
    PlugStick(0);
    AvJoystickState s;
    ASSERT_EQ(1, AvReadJoystick(s, 0));
    // The probe has already found this stick, so the failure comes at a later read. The state must
    // be reset then, not left with the old axis and button values.
    source.answers[0] = 0;
    EXPECT_EQ(0, AvReadJoystick(s, 0));
    EXPECT_EQ(-1.0, s.axis[0]);
    EXPECT_EQ(0, s.button[0]);
}

TEST(AvMouseAsJoystick, CursorOverTheAreaAndButtonsInTheirSlots)
{
    AvJoystickState s;
    // The cursor at 400 of 800 and 300 of 600 gives 0.5 on both axes. The buttons go in as left,
    // middle, right but land in slots 0, 2 and 1, the order the assignment texts use.
    AvMouseAsJoystick(s, 1, 0, 1, 400, 300, 800, 600);
    EXPECT_EQ(0.5, s.axis[0]);
    EXPECT_EQ(0.5, s.axis[1]);
    EXPECT_EQ(-1.0, s.axis[2]);
    EXPECT_EQ(1, s.button[0]);
    EXPECT_EQ(1, s.button[1]);
    EXPECT_EQ(0, s.button[2]);
    AvMouseAsJoystick(s, 0, 1, 0, 1000, -5, 0, 0);  // no area: no division
    EXPECT_EQ(0.0, s.axis[0]);
    EXPECT_EQ(1, s.button[2]);
}

}  // namespace
