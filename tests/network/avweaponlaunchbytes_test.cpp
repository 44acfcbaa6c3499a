// The weapon launch payload (command 20) of a guided missile, a flare and a
// bomb against bytes written by hand from the protocol's table: decoded
// field by field, encoded byte for byte, and refused whole when cut short.

#include <string.h>

#include <gtest/gtest.h>

#include "tests/network/wirebytes.h"
#include "world/weapons/avweaponlaunch.h"

namespace {

// Sets what every kind carries on the wire. Maximum speed, turn rate, seeker cone and target are
// not assigned here, so a builder whose kind carries them adds them afterwards.
AvWeaponLaunch Common(int kind, AvObjectKey owner)
{
    AvWeaponLaunch w;
    w.kind = kind;
    // The real values are short sums of powers of two, such as 0.1875 = 1/8 + 1/16. A 32-bit float
    // holds them exactly, which lets the tests compare bit patterns and demand equality without a
    // tolerance.
    w.x = 1.5f;
    w.y = 300.0f;
    w.z = -7.25f;
    w.heading = 0.5f;
    w.pitch = -0.25f;
    w.bank = 0.125f;
    w.speed = 250.0f;
    w.range = 8000.0f;
    w.power = 12;
    w.owner = owner;
    return w;
}

AvWeaponLaunch Missile()
{
    // An object key is written as key, then ground flag, while the wire carries the flag first:
    // {42, 0} becomes 0 at offset 40 and 42 at offset 44.
    AvWeaponLaunch w = Common(AVWEAPON_AIM120, AvObjectKey{42, 0});
    w.maxSpeed = 900.0f;
    w.turnRate = 0.75f;
    w.seekerCone = 0.1875f;
    w.target = AvObjectKey{17, 1};
    return w;
}

AvWeaponLaunch Flare()
{
    AvWeaponLaunch w = Common(AVWEAPON_FLARE, AvObjectKey{7, 1});
    w.maxSpeed = 30.0f;
    return w;
}

AvWeaponLaunch Bomb()
{
    return Common(AVWEAPON_B500, AvObjectKey{-1, 0});
}

// The fields every kind starts with, then those of the kind.
std::vector<WireField> Fields(int kind, int ownerIsGround, int ownerKey, std::vector<WireField> tail)
{
    // Fields are packed without padding: the two-byte kind at 4 puts x at 6, and the common part
    // ends at 44 + 4 = 48.
    std::vector<WireField> f = {
        {0, I32, 20},            // command
        {4, S16, kind},          // weapon kind
        {6, F32, 0x3fc00000},    // x 1.5
        {10, F32, 0x43960000},   // y 300
        {14, F32, 0xc0e80000},   // z -7.25
        {18, F32, 0x3f000000},   // heading 0.5
        {22, F32, 0xbe800000},   // pitch -0.25
        {26, F32, 0x3e000000},   // bank 0.125
        {30, F32, 0x437a0000},   // speed 250
        {34, F32, 0x45fa0000},   // range 8000
        {38, S16, 12},           // power
        {40, I32, ownerIsGround},
        {44, I32, ownerKey},
    };
    // Tail offsets count from the start of the message, so appending shifts nothing.
    f.insert(f.end(), tail.begin(), tail.end());
    return f;
}

Bytes MissileBytes()
{
    // 48 common bytes and five four-byte fields make 68.
    return Lay(68, Fields(AVWEAPON_AIM120, 0, 42, {
        {48, F32, 0x44610000},   // maximum speed 900
        {52, F32, 0x3f400000},   // turn rate 0.75
        {56, F32, 0x3e400000},   // seeker cone 0.1875
        {60, I32, 1},            // target is a ground object
        {64, I32, 17},           // target key
    }));
}

Bytes FlareBytes()
{
    return Lay(52, Fields(AVWEAPON_FLARE, 1, 7, {
        {48, F32, 0x41f00000},   // maximum speed 30
    }));
}

Bytes BombBytes()
{
    return Lay(48, Fields(AVWEAPON_B500, 0, -1, {}));
}

void ExpectSameLaunch(const AvWeaponLaunch &want, const AvWeaponLaunch &got, const std::string &name)
{
    // Widening to double lets one table hold integers and floats; the conversion is exact for
    // these values, so no difference is rounded away.
    const struct {
        const char *field;
        double want, got;
    } values[] = {
        {"kind", (double)want.kind, (double)got.kind}, {"x", want.x, got.x}, {"y", want.y, got.y},
        {"z", want.z, got.z}, {"heading", want.heading, got.heading}, {"pitch", want.pitch, got.pitch},
        {"bank", want.bank, got.bank}, {"speed", want.speed, got.speed}, {"range", want.range, got.range},
        {"power", (double)want.power, (double)got.power},
        {"owner key", (double)want.owner.key, (double)got.owner.key},
        {"owner is ground", (double)want.owner.isGround, (double)got.owner.isGround},
        {"target key", (double)want.target.key, (double)got.target.key},
        {"target is ground", (double)want.target.isGround, (double)got.target.isGround},
        {"maximum speed", want.maxSpeed, got.maxSpeed}, {"turn rate", want.turnRate, got.turnRate},
        {"seeker cone", want.seekerCone, got.seekerCone},
    };
    for (const auto &v : values) {
        EXPECT_EQ(v.want, v.got) << name << ": " << v.field;
    }
}

// The launch and its bytes are written separately, so a mistake shared by encoder and decoder
// still shows.
struct LaunchFixture {
    const char *name;
    AvWeaponLaunch launch;
    Bytes bytes;
};

std::vector<LaunchFixture> LaunchFixtures()
{
    return {{"AIM-120 at a ground object", Missile(), MissileBytes()},
            {"flare of a ground object", Flare(), FlareBytes()},
            {"bomb without owner", Bomb(), BombBytes()}};
}

TEST(AvWeaponLaunchBytes, EncodesTheTablesBytes)
{
    for (const LaunchFixture &f : LaunchFixtures()) {
        unsigned char buf[AVWEAPONLAUNCH_MAX_LENGTH];
        // The filler exposes a byte the encoder skips, which a zeroed buffer would hide wherever
        // zero is expected.
        memset(buf, 0xcd, sizeof buf);
        int n = AvEncodeWeaponLaunch(buf, f.launch);
        EXPECT_EQ(f.bytes, Bytes(buf, buf + n)) << f.name;
    }
}

TEST(AvWeaponLaunchBytes, DecodesTheTablesBytesFieldByField)
{
    for (const LaunchFixture &f : LaunchFixtures()) {
        AvWeaponLaunch r;
        // A refused message ends the test here, before fields that were not decoded are compared.
        ASSERT_EQ(1, AvDecodeWeaponLaunch(r, f.bytes.data(), (int)f.bytes.size())) << f.name;
        ExpectSameLaunch(f.launch, r, f.name);
    }
}

TEST(AvWeaponLaunchBytes, EveryCutOfAMessageIsRefusedWhole)
{
    AvWeaponLaunch untouched = Missile();
    // No fixture has power 555. The missile's other fields equal those of untouched, so for its
    // cuts this value alone reveals a partial write.
    untouched.power = 555;
    for (const LaunchFixture &f : LaunchFixtures()) {
        // The cuts include lengths valid for another kind: a missile cut to 52 is as long as a
        // flare, yet must be refused, so length has to be judged by kind.
        for (int n = 0; n < (int)f.bytes.size(); ++n) {
            AvWeaponLaunch r = untouched;
            std::string at = std::string(f.name) + " cut to " + std::to_string(n);
            EXPECT_EQ(0, AvDecodeWeaponLaunch(r, f.bytes.data(), n)) << at;
            ExpectSameLaunch(untouched, r, at);
        }
    }
}

}  // namespace
