// The network payloads of airplanes and launches: encoded then decoded from
// tables of cases, and refused when short, long or malformed.

#include <math.h>
#include <string.h>

#include <vector>

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "world/airplane/avairplanenetstate.h"
#include "world/objects/avnetvalue.h"
#include "world/weapons/avweaponlaunch.h"

namespace {

// One unit of an angle stored in 16 bits, where half a turn is 32768 units. Angles and rates that
// travel this way are compared to within one unit.
const double kAngleStep = KW_PI / 32768.0;

// A state that both the long and the short form can carry. Several values are picked to fall
// between the steps of the encoding, such as velocity -12.34, smoke oil 90.7 and brake 0.6, so
// that the tests show what rounding does to them. The heading is a whole number of angle units and
// must come back exact.
AvAirplaneNetState Cruising()
{
    AvAirplaneNetState s;
    s.remoteTime = 12.5;
    s.airplaneId = 3;
    s.position[0] = 100.5;
    s.position[1] = 2000.0;
    s.position[2] = -35000.25;
    s.heading = KW_PI / 2;
    s.pitch = -0.1;
    s.bank = 0.3;
    s.velocity[2] = -12.34;
    s.pitchRate = 0.05;
    s.yawRate = -0.02;
    s.rollRate = 1.5;
    s.loadFactor = 1.2;
    s.gunRounds = 500;
    s.aam = 2;
    s.agm = 1;
    s.bombs = 4;
    s.rockets = 19;
    s.smokeOil = 90.7;
    s.fuel = 2500.9;
    s.payload = 300.0;
    s.strength = 10;
    s.state = 1;
    s.wingSweep = 1.0;
    s.spoiler = 0.0;
    s.gear = 1.0;
    s.flap = 0.4;
    s.brake = 0.6;
    s.flags = AVNETSTATE_AFTERBURNER | AVNETSTATE_GUNFIRING;
    s.throttle = 0.8;
    s.elevator = -0.25;
    s.aileron = 0.5;
    s.rudder = -1.0;
    s.elevatorTrim = 0.1;
    return s;
}

// One round trip: shortForm is what the encoder is asked for, while length and form are what it
// must choose, since the nozzle also has a say in the short form.
struct StateCase {
    const char *name;
    int shortForm;
    double nozzle;
    int length;
    int form;
};

TEST(AvAirplaneStateTest, EncodeThenDecode)
{
    // The long form has the same length whatever the nozzle does. The short form drops two bytes
    // when the nozzle is closed, 71 instead of 73, and marks this with a form of its own.
    const StateCase cases[] = {
        {"long", 0, 0.0, 99, AVAIRPLANESTATE_LONG_FORM},
        {"long with nozzle", 0, 0.5, 99, AVAIRPLANESTATE_LONG_FORM},
        {"short closed", 1, 0.0, 71, AVAIRPLANESTATE_SHORT_CLOSED_FORM},
        {"short with nozzle", 1, 0.5, 73, AVAIRPLANESTATE_SHORT_FORM},
    };
    for (const StateCase &c : cases) {
        AvAirplaneNetState s = Cruising();
        s.nozzle = c.nozzle;
        unsigned char buf[AVAIRPLANESTATE_MAX_LENGTH];
        // Filled with a nonzero pattern so that a 0 in the last byte can only have been written by
        // the encoder.
        memset(buf, 0xee, sizeof buf);
        int n = AvEncodeAirplaneState(buf, s, c.shortForm);
        ASSERT_EQ(c.length, n) << c.name;
        EXPECT_EQ(0, buf[n - 1]) << c.name << ": the byte beyond the fields";
        AvAirplaneNetState r;
        ASSERT_EQ(1, AvDecodeAirplaneState(r, buf, n)) << c.name;
        // Size of one step for flap and nozzle: four bits (0 to 15) in the short form, eight bits
        // (0 to 255) in the long one.
        double nibble = c.shortForm ? 1.0 / 15.0 : 1.0 / 255.0;
        EXPECT_EQ(c.form, r.form);
        EXPECT_EQ(3, r.airplaneId);
        EXPECT_EQ(12.5, r.remoteTime);
        EXPECT_NEAR(-35000.25, r.position[2], 1e-2);
        EXPECT_NEAR(KW_PI / 2, r.heading, 1e-12);
        EXPECT_NEAR(-0.1, r.pitch, kAngleStep);
        // Velocity travels in tenths, so -12.34 comes back as -12.3 in both forms.
        EXPECT_NEAR(-12.3, r.velocity[2], 1e-12);
        EXPECT_NEAR(1.5, r.rollRate, kAngleStep);
        EXPECT_NEAR(1.2, r.loadFactor, 0.1);
        EXPECT_EQ(500, r.gunRounds);
        EXPECT_EQ(19, r.rockets);
        EXPECT_EQ(4, r.bombs);
        EXPECT_EQ(90, (int)r.smokeOil);
        // The short form keeps fuel to the whole kilogram; the long form keeps it as a float.
        EXPECT_NEAR(2500.9, r.fuel, c.shortForm ? 1.0 : 1e-3);
        EXPECT_EQ(10, r.strength);
        EXPECT_EQ(1, r.state);
        EXPECT_NEAR(0.4, r.flap, nibble);
        // The brake was 0.6 and comes back as 1.0: its degree is not kept, only that it is on.
        EXPECT_EQ(1.0, r.brake);
        EXPECT_EQ(AVNETSTATE_AFTERBURNER | AVNETSTATE_GUNFIRING, r.flags);
        EXPECT_NEAR(0.8, r.throttle, 0.011);
        EXPECT_NEAR(-1.0, r.rudder, 1e-12);
        EXPECT_NEAR(c.nozzle, r.nozzle, nibble) << c.name;
    }
}

TEST(AvAirplaneStateTest, ValuesThatDoNotFitTheShortFormRefuseIt)
{
    // fits is 0 where the encoder must return 0 instead of sending a wrong value, which leaves the
    // caller to use the long form. A load factor of 12.7 is 127 tenths, the most a signed byte
    // holds, and 13.0 would be 130. A pitch rate of 3.2 is beyond pi and refused, yet the same
    // roll rate is accepted.
    const struct {
        const char *name;
        void (*change)(AvAirplaneNetState &);
        int fits;
    } cases[] = {
        {"300 missiles", [](AvAirplaneNetState &s) { s.aam = 300; }, 0},
        {"256 rockets", [](AvAirplaneNetState &s) { s.rockets = 256; }, 0},
        {"load factor 13", [](AvAirplaneNetState &s) { s.loadFactor = 13.0; }, 0},
        {"load factor 12.7", [](AvAirplaneNetState &s) { s.loadFactor = 12.7; }, 1},
        {"strength 256", [](AvAirplaneNetState &s) { s.strength = 256; }, 0},
        {"pitch rate 3.2 rad/s", [](AvAirplaneNetState &s) { s.pitchRate = 3.2; }, 0},
        {"roll rate 3.2 rad/s", [](AvAirplaneNetState &s) { s.rollRate = 3.2; }, 1},
        {"fuel 40000 kg", [](AvAirplaneNetState &s) { s.fuel = 40000.0; }, 1},
    };
    for (const auto &c : cases) {
        AvAirplaneNetState s = Cruising();
        c.change(s);
        unsigned char buf[AVAIRPLANESTATE_MAX_LENGTH];
        int n = AvEncodeAirplaneState(buf, s, 1);
        EXPECT_EQ(c.fits ? 71 : 0, n) << c.name;
        // The long form has room for every one of these cases.
        EXPECT_EQ(99, AvEncodeAirplaneState(buf, s, 0)) << c.name;
    }
    AvAirplaneNetState s = Cruising();
    s.fuel = 40000.0;
    unsigned char buf[AVAIRPLANESTATE_MAX_LENGTH];
    AvAirplaneNetState r;
    // The encoder fills buf while the length argument is being worked out, which is done before
    // the decoder starts to read it.
    ASSERT_EQ(1, AvDecodeAirplaneState(r, buf, AvEncodeAirplaneState(buf, s, 1)));
    // Too much fuel does not refuse the short form; it is held at 32767, the largest signed 16-bit
    // value. The long form below keeps all 40000.
    EXPECT_EQ(32767.0, r.fuel);
    ASSERT_EQ(1, AvDecodeAirplaneState(r, buf, AvEncodeAirplaneState(buf, s, 0)));
    EXPECT_EQ(40000.0, r.fuel);
}

TEST(AvAirplaneStateTest, AnglesWrapIntoSixteenBits)
{
    const struct {
        double angle;
        int stored;
    } cases[] = {{KW_PI / 2, 16384}, {-KW_PI / 2, -16384}, {KW_PI, -32768}, {0.0, 0}, {NAN, 0}};
    // Pi would be 32768, one more than a signed 16-bit value holds, so it wraps to -32768, which
    // is the same direction. Not-a-number becomes 0.
    for (const auto &c : cases) {
        EXPECT_EQ(c.stored, AvAngleToWrappedShort(c.angle)) << c.angle;
    }
}

TEST(AvAirplaneStateTest, OlderLongFormsAreRead)
{
    // Forms 0 to 2 are the long form less its tail: no float rates in 0,
    // no nozzle bytes in 0 and 1.
    const struct {
        // Form 1 is 12 bytes longer than form 0, the size of three floats for the rates.
        int form, length;
    } cases[] = {{0, 84}, {1, 96}, {2, 99}};
    for (const auto &c : cases) {
        AvAirplaneNetState s = Cruising();
        unsigned char buf[AVAIRPLANESTATE_MAX_LENGTH];
        AvEncodeAirplaneState(buf, s, 0);
        // The older forms share their leading fields with the current one, so changing the form
        // number at byte 12 and passing a shorter length is enough to make one.
        buf[12] = (unsigned char)c.form;
        AvAirplaneNetState r;
        ASSERT_EQ(1, AvDecodeAirplaneState(r, buf, c.length)) << c.form;
        // The last byte lies beyond the fields, so a payload without it still decodes, while one
        // byte too many is refused.
        EXPECT_EQ(1, AvDecodeAirplaneState(r, buf, c.length - 1)) << c.form;
        // Holds for form 0 too, which has no float rates, so the roll rate must also be present in
        // the part all forms share.
        EXPECT_NEAR(1.5, r.rollRate, kAngleStep);
        EXPECT_EQ(0, AvDecodeAirplaneState(r, buf, c.length + 1)) << c.form;
    }
}

TEST(AvAirplaneStateTest, MalformedPayloadsAreRefused)
{
    AvAirplaneNetState s = Cruising();
    unsigned char good[AVAIRPLANESTATE_MAX_LENGTH];
    int n = AvEncodeAirplaneState(good, s, 0);
    // at is the offset of two bytes to overwrite, low byte first, or -1 to change only the length.
    // Where a float is hit, these are its upper two bytes: 0x7fc0 and 0x7f80 set every exponent
    // bit, so the value is not finite whatever the lower bytes hold.
    const struct {
        const char *name;
        int length;
        int at;
        unsigned char b0, b1;
    } cases[] = {
        {"empty", 0, -1, 0, 0},
        {"head only", 14, -1, 0, 0},
        {"one short", 97, -1, 0, 0},
        {"form 6", 99, 12, 6, 0},
        {"form -1", 99, 12, 0xff, 0xff},
        {"command 12", 99, 0, 12, 0},
        {"time not a number", 99, 6, 0xc0, 0x7f},
        {"x not a number", 99, 18, 0xc0, 0x7f},
        {"fuel infinite", 99, 60, 0x80, 0x7f},
    };
    for (const auto &c : cases) {
        unsigned char bad[AVAIRPLANESTATE_MAX_LENGTH];
        memcpy(bad, good, sizeof bad);
        if (c.at >= 0) {
            bad[c.at] = c.b0;
            bad[c.at + 1] = c.b1;
        }
        AvAirplaneNetState r;
        // A marker value: a refused payload must leave the caller's state untouched, so 77 has to
        // survive.
        r.airplaneId = 77;
        EXPECT_EQ(0, AvDecodeAirplaneState(r, bad, c.length)) << c.name;
        EXPECT_EQ(77, r.airplaneId) << c.name;
    }
    EXPECT_EQ(99, n);
}

TEST(AvTurretStateTest, EncodeThenDecode)
{
    std::vector<AvTurretNetEntry> turrets(40);
    for (int i = 0; i < 40; ++i) {
        turrets[i] = AvTurretNetEntry{(unsigned)i * 3, i * 0.05, -i * 0.01};
    }
    // The length is 12 bytes of header plus 8 for each turret, so 3 turrets take 36. At most 29
    // are sent: 40 turrets give 12 + 29 x 8 = 244. The decoder sets the smaller of what was sent
    // and what the receiver has.
    const struct {
        int sent, length, receiverHas, set;
    } cases[] = {{1, 20, 1, 1}, {3, 36, 2, 2}, {2, 28, 5, 2}, {40, 244, 40, 29}};
    for (const auto &c : cases) {
        unsigned char buf[AVTURRETSTATE_MAX_LENGTH];
        int n = AvEncodeTurretState(buf, 9, turrets.data(), c.sent);
        ASSERT_EQ(c.length, n);
        // Marker entries, so that the loop below can tell that those past the last one sent were
        // not written.
        std::vector<AvTurretNetEntry> got(c.receiverHas, AvTurretNetEntry{999, 9.0, 9.0});
        int id = 0;
        ASSERT_EQ(c.set, AvDecodeTurretState(got.data(), c.receiverHas, id, buf, n));
        EXPECT_EQ(9, id);
        for (int i = 0; i < c.set; ++i) {
            EXPECT_EQ(turrets[i].stateWord, got[i].stateWord);
            EXPECT_NEAR(turrets[i].heading, got[i].heading, kAngleStep);
            EXPECT_NEAR(turrets[i].pitch, got[i].pitch, kAngleStep);
        }
        for (int i = c.set; i < c.receiverHas; ++i) {
            EXPECT_EQ(999u, got[i].stateWord);
        }
    }
    unsigned char buf[AVTURRETSTATE_MAX_LENGTH];
    // Without turrets there is nothing to send, and the length is 0.
    EXPECT_EQ(0, AvEncodeTurretState(buf, 9, turrets.data(), 0));
}

TEST(AvTurretStateTest, PartialEntriesWrongCommandsAndReservedValues)
{
    AvTurretNetEntry t[3] = {{1, 0.1, 0.2}, {2, 0.3, 0.4}, {3, 0.5, 0.6}};
    unsigned char buf[AVTURRETSTATE_MAX_LENGTH];
    int n = AvEncodeTurretState(buf, 1, t, 3);
    AvTurretNetEntry got[3];
    int id = -5;
    // The lengths are nothing at all, a cut header (11), cut entries (13, 19 and n - 1), and half
    // an entry too many (n + 4). All must give -1 and leave id at -5.
    for (int len : {0, 11, 13, 19, n - 1, n + 4}) {
        EXPECT_EQ(-1, AvDecodeTurretState(got, 3, id, buf, len)) << len;
    }
    EXPECT_EQ(-5, id);
    buf[0] = 41;
    EXPECT_EQ(-1, AvDecodeTurretState(got, 3, id, buf, n));
    buf[0] = 40;
    buf[8] = 1;  // first reserved value
    // The command and length are right, so this is not an error of -1; the payload is passed over
    // with no entry set.
    EXPECT_EQ(0, AvDecodeTurretState(got, 3, id, buf, n));
}

// ---- weapon launch ----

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
    // Sets just the fields that travel with the kind. The rest keep their defaults on both sides,
    // otherwise Same would find a difference after the round trip. Flares carry a maximum speed
    // but no seeker.
    if (AvIsGuidedLaunchKind(kind) || kind == AVWEAPON_FLARE) {
        w.maxSpeed = 900.0f;
    }
    if (AvIsGuidedLaunchKind(kind)) {
        w.turnRate = 0.75f;
        w.seekerCone = 0.2f;
        // Key -1 stands for no target and has to survive the trip like any other key.
        w.target = withTarget ? AvObjectKey{17, 1} : AvObjectKey{-1, 0};
    }
    return w;
}

// Compares exactly, without a tolerance: the values are set from float literals and travel as
// floats, so no bit may change.
bool Same(const AvWeaponLaunch &a, const AvWeaponLaunch &b)
{
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.z == b.z && a.heading == b.heading &&
           a.pitch == b.pitch && a.bank == b.bank && a.speed == b.speed && a.range == b.range &&
           a.power == b.power && a.owner.key == b.owner.key && a.owner.isGround == b.owner.isGround &&
           a.target.key == b.target.key && a.target.isGround == b.target.isGround &&
           a.maxSpeed == b.maxSpeed && a.turnRate == b.turnRate && a.seekerCone == b.seekerCone;
}

TEST(AvWeaponLaunchTest, EncodeThenDecode)
{
    // The common part is 48 bytes. A flare adds 4 for its maximum speed. A guided kind adds 20:
    // maximum speed, turn rate and seeker cone at 4 each, and 8 for the target. A rocket has the
    // guided length too.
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
        EXPECT_TRUE(Same(w, r)) << c.kind;
    }
}

TEST(AvWeaponLaunchTest, MalformedPayloadsAreRefused)
{
    unsigned char guided[AVWEAPONLAUNCH_MAX_LENGTH];
    int n = AvEncodeWeaponLaunch(guided, Launch(AVWEAPON_AIM9, 1));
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
        // One byte more than the longest payload, so that the case of length 69 stays inside the
        // array.
        unsigned char bad[AVWEAPONLAUNCH_MAX_LENGTH + 1] = {0};
        memcpy(bad, guided, n);
        if (c.at >= 0) {
            bad[c.at] = c.b0;
            bad[c.at + 1] = c.b1;
        }
        // The key is a 32-bit value. Changing only its low half would make 0x0000fffe, which is
        // 65534, so the upper half must be set as well to get -2.
        if (c.at == 44) {
            bad[46] = bad[47] = 0xff;
        }
        AvWeaponLaunch r;
        // A marker again: a refused launch must not have written into the caller's record.
        r.power = 555;
        EXPECT_EQ(0, AvDecodeWeaponLaunch(r, bad, c.length)) << c.name;
        EXPECT_EQ(555, r.power) << c.name;
    }
}

}  // namespace
