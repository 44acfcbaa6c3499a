// The ground state payload (command 21), compact and full, standing and
// moving, against bytes written by hand from the protocol's table: decoded
// field by field, encoded byte for byte, and refused whole when cut short.

#include <math.h>
#include <string.h>

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "tests/network/wirebytes.h"
#include "network/avgroundstatecodec.h"

namespace {

typedef AvGroundNetState GroundValues;

Bytes GroundEncoded(const GroundValues &v, int id, double time, int compact)
{
    unsigned char buf[AVGROUNDSTATE_FULL_MOVING];
    memset(buf, 0xcd, sizeof buf);
    int n = AvEncodeGroundState(buf, v, id, time, compact);
    return Bytes(buf, buf + n);
}

// A record no payload gives, to see that a refused one changes nothing.
GroundValues GroundUntouched()
{
    GroundValues v;
    v.strength = -4;
    v.position.Set(9.0, 9.0, 9.0);
    v.velocity.Set(7.0, 7.0, 7.0);
    v.turnRate = 7.0;
    v.gunFire = v.cannonFire = 1;
    return v;
}

// 1 and the values of the payload; 0 and the record as it was.
int GroundDecoded(GroundValues &v, const Bytes &b, int length)
{
    v = GroundUntouched();
    double time = -5.0;
    int taken = AvDecodeGroundState(v, time, b.data(), length);
    EXPECT_EQ(taken ? 12.5 : -5.0, time);
    return taken;
}

GroundValues Ground(const double position[3], const double attitude[3], int gun, int cannon,
                    const double velocity[3], double turnRate)
{
    GroundValues v;
    v.strength = 33;
    v.position.Set(position[0], position[1], position[2]);
    v.attitude = KwAttitude(attitude[0], attitude[1], attitude[2]);
    v.gunFire = gun;
    v.cannonFire = cannon;
    v.velocity.Set(velocity[0], velocity[1], velocity[2]);
    v.turnRate = turnRate;
    return v;
}

const double kPosition[3] = {100.5, 20.25, -3000.0};
const double kAttitude[3] = {-KW_PI / 2, KW_PI / 4, 0.25};
const double kVelocity[3] = {0.5, 0.0, 12.34};
const double kStill[3] = {0.0, 0.0, 0.0};
const GroundValues kMoving = Ground(kPosition, kAttitude, 0, 1, kVelocity, -0.2);
const GroundValues kStanding = Ground(kPosition, kAttitude, 1, 0, kStill, 0.0);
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
    v.attitude = KwAttitude(kAttitude[0], kAttitude[1], AngleSteps(2607));
    if (moving) {
        v.velocity.Set(0.5, 0.0, 12.3);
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
                still.velocity.Set(0.0, 0.0, 0.0);
                still.turnRate = 0.0;
                ExpectSameValues(still, v, at);
                continue;
            }
            EXPECT_EQ(0, GroundDecoded(v, f.bytes, n)) << at;
            ExpectSameValues(GroundUntouched(), v, at);
        }
    }
}

}  // namespace
