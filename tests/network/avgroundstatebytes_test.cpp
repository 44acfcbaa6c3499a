// The ground state payload (command 21), compact and full, standing and
// moving, against bytes written by hand from the protocol's table: decoded
// field by field, encoded byte for byte, and refused whole when cut short.

#include <math.h>
#include <string.h>

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "tests/network/wirebytes.h"
#include "world/ground/avgroundproperty.h"

namespace {

// What a ground state carries.
struct GroundValues {
    int strength;
    double position[3];
    double attitude[3];  // heading, pitch, bank
    int gunFire, cannonFire;
    double velocity[3];  // own axes
    double turnRate;
};

GroundValues ValuesOf(const AvGroundProperty &g)
{
    GroundValues v;
    v.strength = g.status.strength;
    for (int i = 0; i < 3; ++i) {
        v.position[i] = g.status.position[i];
        v.attitude[i] = g.status.attitude[i];
        v.velocity[i] = g.status.velocity[i];
    }
    v.gunFire = g.arms.gunFire;
    v.cannonFire = g.arms.cannonFire;
    v.turnRate = g.status.turnRate;
    return v;
}

Bytes GroundEncoded(const GroundValues &v, int id, double time, int compact)
{
    AvGroundProperty g;
    g.status.strength = v.strength;
    g.status.position.Set(v.position[0], v.position[1], v.position[2]);
    g.status.attitude = KwAttitude(v.attitude[0], v.attitude[1], v.attitude[2]);
    g.status.velocity.Set(v.velocity[0], v.velocity[1], v.velocity[2]);
    g.status.turnRate = v.turnRate;
    g.arms.gunFire = v.gunFire;
    g.arms.cannonFire = v.cannonFire;
    unsigned char buf[AVGROUNDSTATE_FULL_MOVING];
    memset(buf, 0xcd, sizeof buf);
    int n = g.EncodeGroundState(buf, id, time, compact);
    return Bytes(buf, buf + n);
}

// 1 and the values of the payload, taken as the first one of the object;
// 0 and the values of an object that took nothing.
int GroundDecoded(GroundValues &v, const Bytes &b, int length)
{
    AvGroundProperty g;
    double lastSender = -1.0, lastLocal = 0.0;
    int taken = g.DecodeGroundState(length, b.data(), lastSender, lastLocal, 1.0);
    v = ValuesOf(g);
    return taken;
}

GroundValues GroundUntouched()
{
    AvGroundProperty g;
    return ValuesOf(g);
}

const GroundValues kMoving = {33, {100.5, 20.25, -3000.0}, {-KW_PI / 2, KW_PI / 4, 0.25}, 0, 1,
                              {0.5, 0.0, 12.34}, -0.2};
const GroundValues kStanding = {33, {100.5, 20.25, -3000.0}, {-KW_PI / 2, KW_PI / 4, 0.25}, 1, 0,
                                {0.0, 0.0, 0.0}, 0.0};

// The moving layouts; a standing state is their first 36 or 42 bytes, with
// the gun's flag instead of the cannon's.
Bytes CompactBytes(int flags)
{
    return Lay(44, {
        {0, I32, 21},            // command
        {4, F32, 0x41480000},    // time 12.5
        {8, I32, 7},             // ground id
        {12, S16, 33},           // strength
        {14, S16, 1},            // compact
        {16, F32, 0x42c90000},   // x 100.5
        {20, F32, 0x41a20000},   // y 20.25
        {24, F32, 0xc53b8000},   // z -3000
        {28, S16, -16384},       // heading -pi/2
        {30, S16, 8192},         // pitch pi/4
        {32, S16, 2607},         // bank 0.25 x 32768/pi = 2607.6
        {34, U16, flags},        // flags: gun 1, cannon 2
        {36, S16, 5},            // vx 0.5 x 10
        {38, S16, 0},            // vy
        {40, S16, 123},          // vz 12.34 x 10, cut
        {42, S16, -2086},        // turn rate -0.2 x 32768/pi = -2086.08
    });
}

Bytes FullBytes(int flags)
{
    return Lay(58, {
        {0, I32, 21},            // command
        {4, F32, 0x41480000},    // time 12.5
        {8, I32, 7},             // ground id
        {12, S16, 33},           // strength
        {14, S16, 0},            // full
        {16, F32, 0x42c90000},   // x
        {20, F32, 0x41a20000},   // y
        {24, F32, 0xc53b8000},   // z
        {28, F32, 0xbfc90fdb},   // heading -pi/2
        {32, F32, 0x3f490fdb},   // pitch pi/4
        {36, F32, 0x3e800000},   // bank 0.25
        {40, U16, flags},        // flags
        {42, F32, 0x3f000000},   // vx 0.5
        {46, F32, 0},            // vy
        {50, F32, 0x414570a4},   // vz 12.34
        {54, F32, 0xbe4ccccd},   // turn rate -0.2
    });
}

// What a receiver makes of the compact bytes: angles in steps, velocities
// in tenths.
GroundValues CompactReceived(int moving)
{
    GroundValues v = moving ? kMoving : kStanding;
    v.attitude[2] = AngleSteps(2607);
    if (moving) {
        v.velocity[2] = 12.3;
        v.turnRate = AngleSteps(-2086);
    }
    return v;
}

void ExpectSameValues(const GroundValues &want, const GroundValues &got, const std::string &name)
{
    // The receiver keeps what it read in single precision.
    const double single = 1e-6;
    EXPECT_EQ(want.strength, got.strength) << name;
    EXPECT_EQ(want.gunFire, got.gunFire) << name;
    EXPECT_EQ(want.cannonFire, got.cannonFire) << name;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(want.position[i], got.position[i], fabs(want.position[i]) * single) << name << " position " << i;
        EXPECT_NEAR(want.attitude[i], got.attitude[i], single) << name << " attitude " << i;
        EXPECT_NEAR(want.velocity[i], got.velocity[i], single * 20) << name << " velocity " << i;
    }
    EXPECT_NEAR(want.turnRate, got.turnRate, single) << name;
}

struct GroundFixture {
    const char *name;
    GroundValues sent;
    int compact;
    Bytes bytes;
    GroundValues received;
};

std::vector<GroundFixture> GroundFixtures()
{
    return {
        {"compact, standing", kStanding, 1, Cut(CompactBytes(1), 36), CompactReceived(0)},
        {"compact, moving", kMoving, 1, CompactBytes(2), CompactReceived(1)},
        {"full, standing", kStanding, 0, Cut(FullBytes(1), 42), kStanding},
        {"full, moving", kMoving, 0, FullBytes(2), kMoving},
    };
}

TEST(AvGroundStateBytes, EncodesTheTablesBytes)
{
    for (const GroundFixture &f : GroundFixtures()) {
        EXPECT_EQ(f.bytes, GroundEncoded(f.sent, 7, 12.5, f.compact)) << f.name;
    }
}

TEST(AvGroundStateBytes, DecodesTheTablesBytesFieldByField)
{
    for (const GroundFixture &f : GroundFixtures()) {
        GroundValues v;
        ASSERT_EQ(1, GroundDecoded(v, f.bytes, (int)f.bytes.size())) << f.name;
        ExpectSameValues(f.received, v, f.name);
    }
}

TEST(AvGroundStateBytes, EveryCutOfAMessageIsRefusedWhole)
{
    // The length says whether the motion part is there: a moving state cut
    // right after its flags is the standing state of its first fields.
    for (const GroundFixture &f : GroundFixtures()) {
        int standing = f.compact ? 36 : 42;
        for (int n = 0; n < (int)f.bytes.size(); ++n) {
            GroundValues v;
            std::string at = std::string(f.name) + " cut to " + std::to_string(n);
            if (n == standing) {
                EXPECT_EQ(1, GroundDecoded(v, f.bytes, n)) << at;
                GroundValues still = f.received;
                still.velocity[0] = still.velocity[1] = still.velocity[2] = still.turnRate = 0.0;
                ExpectSameValues(still, v, at);
                continue;
            }
            EXPECT_EQ(0, GroundDecoded(v, f.bytes, n)) << at;
            ExpectSameValues(GroundUntouched(), v, at);
        }
    }
}

}  // namespace
