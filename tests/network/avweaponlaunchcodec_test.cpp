// The weapon launch payload (command 20): a guided missile, a flare and a
// bomb against bytes written by hand from the protocol's table, decoded
// field by field, encoded byte for byte, and refused whole when cut short;
// every kind encoded then decoded, and malformed payloads refused.

#include <string.h>

#include <string>

#include <gtest/gtest.h>

#include "network/avweaponlaunchcodec.h"
#include "tests/network/wirebytes.h"

namespace {

// A launch of the kind, owned by airplane 42, with the seeker values its
// kind carries; a guided one at ground object 17 when withTarget is 1.
AvWeaponLaunch Launch(int kind, int withTarget)
{
    AvWeaponLaunch w;
    w.kind = kind;
    w.x = 1.5f;
    w.y = 300.0f;
    w.z = -7.25f;
    w.heading = 0.5f;
    w.pitch = -0.25f;
    w.bank = 0.125f;
    w.speed = 250.0f;
    w.range = 8000.0f;
    w.power = 12;
    w.owner = AvObjectKey{42, 0};
    // The values set follow the wire tail: a guided kind carries five extra fields, a flare only
    // its maximum speed, other kinds none. Setting a value the kind does not carry would make the
    // comparison after a round trip fail, since the value would not travel.
    if (AvIsGuidedLaunchKind(kind) || kind == AVWEAPON_FLARE) {
        w.maxSpeed = 900.0f;
    }
    if (AvIsGuidedLaunchKind(kind)) {
        w.turnRate = 0.75f;
        w.seekerCone = 0.1875f;
        // Key -1 with flag 0 stands for no target. For a kind that is not guided, withTarget has
        // no effect.
        w.target = withTarget ? AvObjectKey{17, 1} : AvObjectKey{-1, 0};
    }
    return w;
}

AvWeaponLaunch Missile()
{
    return Launch(AVWEAPON_AIM120, 1);
}

AvWeaponLaunch Flare()
{
    // The flare replaces two of the shared values, the owner and the 900 maximum speed, so its
    // bytes differ from the missile's there as well as in length.
    AvWeaponLaunch w = Launch(AVWEAPON_FLARE, 0);
    w.owner = AvObjectKey{7, 1};
    w.maxSpeed = 30.0f;
    return w;
}

AvWeaponLaunch Bomb()
{
    AvWeaponLaunch w = Launch(AVWEAPON_B500, 0);
    w.owner = AvObjectKey{-1, 0};
    return w;
}

// The fields every kind starts with, then those of the kind; the kind as it
// travels (its number in the table of weapon kinds).
std::vector<WireField> Fields(int wireKind, int ownerIsGround, int ownerKey, std::vector<WireField> tail)
{
    // Offsets are absolute and unaligned: after the two-byte kind at 4 comes x at 6, and the owner
    // key at 44 ends the common part at 48.
    std::vector<WireField> f = {
        {0, I32, 20},            // command
        {4, S16, wireKind},      // weapon kind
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
    f.insert(f.end(), tail.begin(), tail.end());
    return f;
}

Bytes MissileBytes()
{
    // The kind is given as its wire number, not as the program's constant, so a wrong translation
    // between the two numberings fails the byte tests. A round trip alone would miss an error made
    // the same way in both directions.
    return Lay(68, Fields(6, 0, 42, {  // AIM-120
        {48, F32, 0x44610000},   // maximum speed 900
        {52, F32, 0x3f400000},   // turn rate 0.75
        {56, F32, 0x3e400000},   // seeker cone 0.1875
        {60, I32, 1},            // target is a ground object
        {64, I32, 17},           // target key
    }));
}

Bytes FlareBytes()
{
    // One four-byte field after the 48 common bytes gives 52.
    return Lay(52, Fields(5, 1, 7, {  // flare
        {48, F32, 0x41f00000},   // maximum speed 30
    }));
}

Bytes BombBytes()
{
    return Lay(48, Fields(3, 0, -1, {}));  // 500 lb bomb
}

void ExpectSameLaunch(const AvWeaponLaunch &want, const AvWeaponLaunch &got, const std::string &name)
{
    // Both sides are held as double so that one loop can check integers and floats; neither loses
    // precision in the conversion.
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
        // A mismatch does not stop the loop, so one run names every differing field.
        EXPECT_EQ(v.want, v.got) << name << ": " << v.field;
    }
}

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
        // A skipped byte stays 0xcd and differs from the expected bytes, even where those are
        // zero.
        memset(buf, 0xcd, sizeof buf);
        int n = AvEncodeWeaponLaunch(buf, f.launch);
        // The encoder's own count sets the size of the right-hand side, so a wrong length fails
        // too.
        EXPECT_EQ(f.bytes, Bytes(buf, buf + n)) << f.name;
    }
}

TEST(AvWeaponLaunchBytes, DecodesTheTablesBytesFieldByField)
{
    for (const LaunchFixture &f : LaunchFixtures()) {
        AvWeaponLaunch r;
        ASSERT_EQ(1, AvDecodeWeaponLaunch(r, f.bytes.data(), (int)f.bytes.size())) << f.name;
        ExpectSameLaunch(f.launch, r, f.name);
    }
}

TEST(AvWeaponLaunchBytes, EveryCutOfAMessageIsRefusedWhole)
{
    AvWeaponLaunch untouched = Missile();
    // Power 555 occurs in no fixture. A decoder that stored fields before finding the message
    // short would replace it with 12.
    untouched.power = 555;
    for (const LaunchFixture &f : LaunchFixtures()) {
        for (int n = 0; n < (int)f.bytes.size(); ++n) {
            // Each cut starts from a new copy, so one failure cannot spill into the next.
            AvWeaponLaunch r = untouched;
            std::string at = std::string(f.name) + " cut to " + std::to_string(n);
            EXPECT_EQ(0, AvDecodeWeaponLaunch(r, f.bytes.data(), n)) << at;
            ExpectSameLaunch(untouched, r, at);
        }
    }
}

// ---- round trips and malformed payloads ----

TEST(AvWeaponLaunchTest, EncodeThenDecode)
{
    // The expected length shows which tail a kind has: 48 for none, 52 for a speed, 68 for the
    // guided fields. The rocket is among the 68-byte kinds even though it flies here without a
    // target.
    const struct {
        int kind, withTarget, length;
    } cases[] = {
        {AVWEAPON_FLARE, 0, 52}, {AVWEAPON_AIM120, 1, 68}, {AVWEAPON_AIM9, 0, 68},
        {AVWEAPON_AGM65, 1, 68}, {AVWEAPON_ROCKET, 0, 68}, {AVWEAPON_B500, 0, 48},
        {AVWEAPON_B250, 0, 48}, {AVWEAPON_GUN, 0, 48},
    };
    for (const auto &c : cases) {
        AvWeaponLaunch w = Launch(c.kind, c.withTarget);
        unsigned char buf[AVWEAPONLAUNCH_MAX_LENGTH];
        int n = AvEncodeWeaponLaunch(buf, w);
        ASSERT_EQ(c.length, n) << c.kind;
        AvWeaponLaunch r;
        ASSERT_EQ(1, AvDecodeWeaponLaunch(r, buf, n)) << c.kind;
        // The target is compared as well, so key -1 must survive the trip for the guided kinds
        // launched without one.
        ExpectSameLaunch(w, r, std::to_string(c.kind));
    }
}

TEST(AvWeaponLaunchTest, MalformedPayloadsAreRefused)
{
    unsigned char guided[AVWEAPONLAUNCH_MAX_LENGTH];
    // Each row starts from this valid 68-byte message and spoils one thing, so a refusal can be
    // traced to that row's change.
    int n = AvEncodeWeaponLaunch(guided, Launch(AVWEAPON_AIM9, 1));
    // Here at is the offset where b0 and b1 are written, low byte first, and -1 leaves the bytes
    // alone. The x row changes the upper half of the float at 6: 00 00 c0 3f (1.5) becomes 00 00
    // c0 7f, not a number. The seeker row turns the float at 56 into 00 00 80 7f, infinity.
    const struct {
        const char *name;
        int length, at;
        unsigned char b0, b1;
    } cases[] = {
        {"empty", 0, -1, 0, 0},
        {"a bomb's length", 48, -1, 0, 0},
        {"one short", 67, -1, 0, 0},
        {"one long", 69, -1, 0, 0},
        {"command 21", 68, 0, 21, 0},
        {"smoke kind", 68, 4, AVWEAPON_SMOKE, 0},
        {"debris kind", 68, 4, 128, 0},
        {"negative kind", 68, 4, 0xff, 0xff},
        {"x not a number", 68, 8, 0xc0, 0x7f},
        {"seeker cone infinite", 68, 58, 0x80, 0x7f},
        {"owner flag 2", 68, 40, 2, 0},
        {"owner key -2", 68, 44, 0xfe, 0xff},
        {"target flag 7", 68, 60, 7, 0},
    };
    for (const auto &c : cases) {
        // The extra zeroed byte gives the row that is one too long a defined 69th byte to pass.
        unsigned char bad[AVWEAPONLAUNCH_MAX_LENGTH + 1] = {0};
        memcpy(bad, guided, n);
        if (c.at >= 0) {
            bad[c.at] = c.b0;
            bad[c.at + 1] = c.b1;
        }
        // Key -2 needs four bytes, fe ff ff ff. With only the two from the row, the key would read
        // 65534 instead of a negative number.
        if (c.at == 44) {
            bad[46] = bad[47] = 0xff;
        }
        AvWeaponLaunch r;
        r.power = 555;
        EXPECT_EQ(0, AvDecodeWeaponLaunch(r, bad, c.length)) << c.name;
        // The good message carries power 12, so 555 still being there shows the refused payload
        // was not stored.
        EXPECT_EQ(555, r.power) << c.name;
    }
}

}  // namespace
