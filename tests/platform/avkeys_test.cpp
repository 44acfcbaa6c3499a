// Key tables, the key queue and the arithmetic of joystick readings.
#include <gtest/gtest.h>

#include <math.h>
#include <string>

#include "core/kwconstants.h"
#include "platform/avjoystickaxis.h"
#include "platform/avkeyqueue.h"
#include "platform/avkeys.h"
#include "tests/support/testlogsink.h"

namespace {

// The tables are shared by the whole process, so each test begins with freshly built ones.
class KeyTables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AvBuildKeyTables();
    }
    void TearDown() override
    {
        AvBuildKeyTables();  // mappings changed by a test do not leak out
    }
};

TEST_F(KeyTables, EveryCodeWithAKeyComesBackFromItsKey)
{
    int mapped = 0;
    for (int code = 0; code <= AVKEY_MAX; code++) {
        int vk = AvKeyToVirtualKey(code);
        // Codes without a key are 0, 51, 60 and everything from 98 up. That leaves 1 to 97 less
        // two, the 95 counted below.
        bool keyless = code == 0 || code == 51 || code == 60 || code >= 98;
        EXPECT_EQ(keyless, vk == 0) << code;
        if (vk != 0) {
            EXPECT_EQ(code, AvVirtualKeyToKey(vk)) << code;
            mapped++;
        }
    }
    EXPECT_EQ(95, mapped);
    // The same check from the other side: with both loops passing, no two codes share a key and no
    // two keys share a code.
    for (int vk = 0; vk <= AVKEY_VK_MAX; vk++) {
        int code = AvVirtualKeyToKey(vk);
        if (code != 0) {
            EXPECT_EQ(vk, AvKeyToVirtualKey(code)) << vk;
        }
    }
}

TEST_F(KeyTables, SpotChecksOfTheMapping)
{
    // Each pair is a code and its Windows virtual key, mostly the two ends of a run: digits are
    // codes 2 to 11, letters 12 to 37, F1 to F12 39 to 50, and the number pad's digits 83 to 92.
    const int pairs[][2] = {{1, 0x20}, {2, 0x30}, {11, 0x39}, {12, 0x41}, {37, 0x5A}, {38, 0x1B},
                            {39, 0x70}, {50, 0x7B}, {83, 0x60}, {92, 0x69}, {97, 0x6B}, {72, 0xC0}};
    for (const int *p : pairs) {
        EXPECT_EQ(p[1], AvKeyToVirtualKey(p[0])) << p[0];
    }
    EXPECT_EQ(0, AvKeyToVirtualKey(-1));
    EXPECT_EQ(0, AvKeyToVirtualKey(101));
    EXPECT_EQ(0, AvVirtualKeyToKey(256));
    EXPECT_EQ(0, AvVirtualKeyToKey(-5));
}

// Out-of-range codes and keys, negative ones among them, change nothing.
TEST_F(KeyTables, MappingRefusesCodesAndKeysOutOfRange)
{
    struct Case
    {
        int code, vk;
        const char *message;
    };
    // With both arguments out of range, as in the third case, the message shows that the code is
    // checked before the key.
    const Case cases[] = {{-1, 0x41, "AVKEY is out of range\n"},
                          {101, 0x41, "AVKEY is out of range\n"},
                          {-1, 300, "AVKEY is out of range\n"},
                          {12, -1, "VK is out of range\n"},
                          {12, 256, "VK is out of range\n"}};
    for (const Case &c : cases) {
        // A new capture for each case, so the text taken is that of this one call.
        aerotest::CaptureLog log;
        EXPECT_EQ(0, AvSetKeyMapping(c.code, c.vk)) << c.code << " " << c.vk;
        EXPECT_EQ(c.message, log.Take());
        // Both directions are looked up after each refusal, since a mapping is written to two
        // tables and neither may change.
        EXPECT_EQ(0x41, AvKeyToVirtualKey(12));
        EXPECT_EQ(12, AvVirtualKeyToKey(0x41));
        EXPECT_EQ(0x20, AvKeyToVirtualKey(1));
    }
    EXPECT_EQ(1, AvSetKeyMapping(12, 0x42));
    EXPECT_EQ(0x42, AvKeyToVirtualKey(12));
    EXPECT_EQ(12, AvVirtualKeyToKey(0x42));
}

TEST_F(KeyTables, QueueGivesKeysBackOldestFirstAndStopsAt1024)
{
    AvKeyQueue q;
    EXPECT_EQ(0, q.Pop());
    EXPECT_EQ(0, q.PushVirtualKey(0x07));  // no code: not queued
    EXPECT_EQ(0, q.PushVirtualKey(0));
    EXPECT_EQ(0, q.PushVirtualKey(256));
    // Even places hold a space and odd ones an A, so the two pops further down show the order as
    // well as the count.
    for (int i = 0; i < AvKeyQueue::CAPACITY; i++) {
        ASSERT_EQ(1, q.PushVirtualKey(i % 2 ? 0x41 : 0x20)) << i;
    }
    EXPECT_EQ(0, q.PushVirtualKey(0x41));
    q.PushWheel(240);  // a full queue takes no wheel notches either
    EXPECT_EQ(AvKeyQueue::CAPACITY, q.Count());
    EXPECT_EQ(AVKEY_SPACE, q.Pop());
    EXPECT_EQ(AVKEY_A, q.Pop());
    // Two notches down fill the two places just freed. They come out only after the 1022 older
    // keys, which the loop below removes.
    q.PushWheel(-240);
    EXPECT_EQ(AvKeyQueue::CAPACITY, q.Count());  // one place each, two freed
    for (int i = 0; i < AvKeyQueue::CAPACITY - 2; i++) {
        q.Pop();
    }
    EXPECT_EQ(AVKEY_WHEELDOWN, q.Pop());
    EXPECT_EQ(AVKEY_WHEELDOWN, q.Pop());
    EXPECT_EQ(0, q.Pop());
}

TEST_F(KeyTables, WheelQueuesOneCodeForEachWholeNotch)
{
    struct Case
    {
        int distance, code, count;
    };
    // A notch is 120 and the division cuts towards zero, so 119 and -119 queue nothing while -360
    // queues three.
    const Case cases[] = {{240, AVKEY_WHEELUP, 2}, {-119, 0, 0}, {-120, AVKEY_WHEELDOWN, 1},
                          {119, 0, 0},             {-360, AVKEY_WHEELDOWN, 3}};
    for (const Case &c : cases) {
        AvKeyQueue q;
        q.PushWheel(c.distance);
        EXPECT_EQ(c.count, q.Count()) << c.distance;
        for (int i = 0; i < c.count; i++) {
            EXPECT_EQ(c.code, q.Pop()) << c.distance;
        }
    }
}

TEST_F(KeyTables, PopWithoutAQueueIsZero)
{
    // AvPopKeyCode reads the queue this global points to. The old pointer is put back at the end
    // because q is local and would leave it dangling.
    AvKeyQueue *saved = avKeyQueue;
    avKeyQueue = nullptr;
    EXPECT_EQ(0, AvPopKeyCode());
    AvKeyQueue q;
    // Push takes a key code as it is, where PushVirtualKey looks the code up from a virtual key
    // first.
    q.Push(AVKEY_ESC);
    avKeyQueue = &q;
    EXPECT_EQ(AVKEY_ESC, AvPopKeyCode());
    avKeyQueue = saved;
}

TEST(AvSystemKey, AltF4ClosesOnlyTheStandAloneWindow)
{
    // Bit 29 of a key message's lParam is set while Alt is held. Of the keys below, 0x73 is F4,
    // 0x79 is F10 and 0x41 is A, so only the first case has the right key, Alt and a window of its
    // own.
    const unsigned long ALT = 1UL << 29;
    struct Case
    {
        int vk;
        unsigned long lParam;
        int standAlone, closes;
    };
    const Case cases[] = {{0x73, ALT, 1, 1}, {0x73, ALT, 0, 0}, {0x73, 0, 1, 0}, {0x79, ALT, 1, 0}, {0x41, ALT, 1, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.closes, AvSystemKeyCloses(c.vk, c.lParam, c.standAlone)) << c.vk << " " << c.standAlone;
    }
}

TEST(AvJoystickAxis, NormalisesClampsAndSurvivesAnAxisWithoutTravel)
{
    struct Case
    {
        unsigned long position, minimum, maximum;
        double value;
    };
    // Positions outside the range give 0 or 1, and 15 in 10 to 20 gives 5 / 10. The values are
    // unsigned, so 5 - 10 would wrap to a huge number: the lower limit has to be tested before
    // subtracting. A range without travel gives 0.5.
    const Case cases[] = {
        {0, 0, 65535, 0.0},          {65535, 0, 65535, 1.0}, {32768, 0, 65536, 0.5},
        {70000, 0, 65535, 1.0},      {5, 10, 20, 0.0},       {15, 10, 20, 0.5},
        {100, 100, 100, 0.5},        {0, 0, 0, 0.5},
    };
    for (const Case &c : cases) {
        double v = AvNormaliseAxis(c.position, c.minimum, c.maximum);
        EXPECT_FALSE(isnan(v));
        EXPECT_NEAR(c.value, v, 1e-9) << c.position << " " << c.minimum << " " << c.maximum;
    }
}

TEST(AvJoystickAxis, HatGivesADirectionOnlyBelowAFullTurn)
{
    struct Case
    {
        unsigned long value;
        int present;
        double angle;
    };
    const double PI = KW_PI;
    // The hat's value is in hundredths of a degree, so 27000 * PI / 18000 is 1.5 PI. 35999 is the
    // last direction; from 36000 up, 65535 for a centred hat included, there is none and the angle
    // is 0.
    const Case cases[] = {{0, 1, 0.0}, {9000, 1, PI / 2}, {27000, 1, 1.5 * PI}, {35999, 1, 35999 * PI / 18000},
                          {36000, 0, 0.0}, {65535, 0, 0.0}};
    for (const Case &c : cases) {
        // Neither start value is ever expected, so a result the function failed to write would
        // show.
        int present = -1;
        double angle = -1;
        AvHatDirection(c.value, present, angle);
        EXPECT_EQ(c.present, present) << c.value;
        EXPECT_NEAR(c.angle, angle, 1e-12) << c.value;
    }
}

}  // namespace
