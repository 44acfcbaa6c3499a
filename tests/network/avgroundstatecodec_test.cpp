// The ground state payload through the object's own path: what the object
// gives travels and is taken by another; payloads of a wrong length,
// command, layout or pace are refused with the object unchanged.

#include "network/avgroundstatecodec.h"

#include <string.h>

#include <gtest/gtest.h>

#include "world/ground/avgroundproperty.h"

namespace {

// Sends an AvGroundProperty through the encoder and lets a second one take the payload, in compact
// and full layouts. The decoder also gets the sender's and receiver's clocks of the last accepted
// packet, which the caller keeps between calls; it compares them with the new times and moves them
// forward when it accepts. A refusal returns 0 and must leave both the object and those clocks as
// they were, which the tests detect through the default strength of 10.
struct StateCase {
    const char *name;
    int compact;
    KwVec3 velocity;
    double turnRate;
    int length;
};

// Turning on the spot counts as motion: zero velocity with a turn rate of -0.2 still needs the
// moving length, or the rate would be lost.
const StateCase kStates[] = {
    {"compact standing", 1, KwVec3(0, 0, 0), 0.0, AVGROUNDSTATE_COMPACT},
    {"compact moving", 1, KwVec3(0.5, 0, 12.3), 0.0, AVGROUNDSTATE_COMPACT_MOVING},
    {"compact turning", 1, KwVec3(0, 0, 0), -0.2, AVGROUNDSTATE_COMPACT_MOVING},
    {"full standing", 0, KwVec3(0, 0, 0), 0.0, AVGROUNDSTATE_FULL},
    {"full moving", 0, KwVec3(1, 2, 3), 0.25, AVGROUNDSTATE_FULL_MOVING},
};

// The heading of 3.1 sits close to the end of the 16-bit range, about step 32334 of 32767, and
// gunFire keeps its default so that the two fire flags differ.
AvGroundProperty Sender(const StateCase &c)
{
    AvGroundProperty g;
    g.status.strength = 33;
    g.status.position.Set(100.5, 20.25, -3000.0);
    g.status.attitude = KwAttitude(3.1, -0.5, 0.25);
    g.arms.cannonFire = 1;
    g.status.velocity = c.velocity;
    g.status.turnRate = c.turnRate;
    return g;
}

TEST(AvGroundStateTest, EncodeThenDecode)
{
    for (const StateCase &c : kStates) {
        AvGroundProperty g = Sender(c);
        unsigned char buf[AVGROUNDSTATE_FULL_MOVING];
        int n = AvEncodeGroundState(buf, g, 7, 12.5, c.compact);
        ASSERT_EQ(c.length, n) << c.name;
        AvGroundProperty r;
        // Standing layouts carry no motion, so the decoder has to clear these nines itself for the
        // checks below to hold.
        r.status.velocity.Set(9, 9, 9);
        r.status.turnRate = 9;
        // A negative sender time marks that nothing was received yet and skips the pace check.
        // Otherwise 40 local seconds against 13.5 from the sender would be refused.
        double lastSender = -1.0, lastLocal = 0.0;
        ASSERT_EQ(1, AvDecodeGroundState(r, n, buf, lastSender, lastLocal, 40.0)) << c.name;
        double angleStep = c.compact ? 3.2e-4 : 1e-6;
        EXPECT_EQ(33, r.status.strength);
        EXPECT_NEAR(-3000.0, r.status.position.z(), 1e-3);
        EXPECT_NEAR(3.1, r.status.attitude.h(), angleStep);
        EXPECT_NEAR(-0.5, r.status.attitude.p(), angleStep);
        EXPECT_EQ(0, r.arms.gunFire);
        EXPECT_EQ(1, r.arms.cannonFire);
        EXPECT_NEAR(c.velocity.z(), r.status.velocity.z(), c.compact ? 0.1 : 1e-6) << c.name;
        EXPECT_NEAR(c.turnRate, r.status.turnRate, angleStep) << c.name;
        EXPECT_EQ(12.5, lastSender);
        EXPECT_EQ(40.0, lastLocal);
    }
}

TEST(AvGroundStateTest, WrongLengthsCommandsAndLayoutsAreRefused)
{
    for (const StateCase &c : kStates) {
        AvGroundProperty g = Sender(c);
        unsigned char buf[AVGROUNDSTATE_FULL_MOVING + 8] = {0};
        int n = AvEncodeGroundState(buf, g, 7, 12.5, c.compact);
        // The full standing state is 42 bytes, so n + 2 is 44, the length of a compact moving one;
        // it is still refused because the payload names the full layout.
        for (int len : {0, 3, n - 1, n + 1, n + 2, AVGROUNDSTATE_FULL_MOVING + 8}) {
            AvGroundProperty r;
            double lastSender = -1.0, lastLocal = 0.0;
            EXPECT_EQ(0, AvDecodeGroundState(r, len, buf, lastSender, lastLocal, 1.0)) << c.name << " " << len;
            EXPECT_EQ(10, r.status.strength);
            EXPECT_EQ(-1.0, lastSender);
        }
    }
    AvGroundProperty g;
    unsigned char buf[AVGROUNDSTATE_FULL_MOVING];
    int n = AvEncodeGroundState(buf, g, 1, 1.0, 1);
    // Command, layout, and a quiet NaN in the time and in x.
    const struct {
        int at;
        // Offsets 6 and 18 are the upper halves of the floats at 4 and 16: time 1.0, 0x3f800000,
        // becomes 0x7fc00000.
        unsigned char b0, b1;
    } corruptions[] = {{0, 20, 0}, {14, 2, 0}, {14, 0xff, 0xff}, {6, 0xc0, 0x7f}, {18, 0xc0, 0x7f}};
    for (const auto &c : corruptions) {
        unsigned char bad[AVGROUNDSTATE_FULL_MOVING];
        memcpy(bad, buf, sizeof bad);
        bad[c.at] = c.b0;
        bad[c.at + 1] = c.b1;
        AvGroundProperty r;
        double lastSender = -1.0, lastLocal = 0.0;
        EXPECT_EQ(0, AvDecodeGroundState(r, n, bad, lastSender, lastLocal, 1.0)) << c.at;
        EXPECT_EQ(10, r.status.strength);
    }
}

TEST(AvGroundStateTest, OldOrBadlyPacedPacketsAreIgnored)
{
    AvGroundProperty g;
    g.status.strength = 5;
    unsigned char buf[AVGROUNDSTATE_FULL_MOVING];
    int n = AvEncodeGroundState(buf, g, 1, 10.0, 1);
    const struct {
        // Pace is local time elapsed over sender time elapsed, and must lie strictly between 0.8
        // and 1.2. With the packet at 10.0 and lastSender 9.0 the sender advanced 1 s, so local
        // reads directly as the ratio. In the last case the local clock even runs back from 5 to
        // 0, which a first packet is allowed.
        double lastSender, lastLocal, local;
        int taken;
    } cases[] = {
        {10.0, 0.0, 1.0, 0},  // not newer
        {11.0, 0.0, 1.0, 0},  // older
        {9.0, 0.0, 1.0, 1},
        {9.0, 0.0, 1.25, 0},  // local clock 25 % faster
        {9.0, 0.0, 0.8, 0},   // exactly 20 % slower
        {9.0, 0.0, 1.19, 1},
        {9.0, 0.0, 1.2, 0},   // exactly 20 % faster
        {9.0, 0.0, 0.81, 1},
        {-1.0, 5.0, 0.0, 1},  // the first packet
    };
    for (const auto &c : cases) {
        AvGroundProperty r;
        double lastSender = c.lastSender, lastLocal = c.lastLocal;
        EXPECT_EQ(c.taken, AvDecodeGroundState(r, n, buf, lastSender, lastLocal, c.local)) << c.lastSender << " " << c.local;
        EXPECT_EQ(c.taken ? 5 : 10, r.status.strength);
        // A refused packet must not become the reference for the next one.
        EXPECT_EQ(c.taken ? 10.0 : c.lastSender, lastSender);
    }
}

}  // namespace
