// The airplane and turret state payloads: encoded then decoded from tables
// of cases, and refused when short, long or malformed; an airplane's state
// and turrets through its own path.

#include <math.h>
#include <string.h>

#include <vector>

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "network/avairplanestatecodec.h"
#include "network/avnetvalue.h"
#include "tests/network/airplanestatesample.h"
#include "world/airplane/avairplaneproperty.h"

namespace {

// Round-trips airplane and turret states through the network codec and checks the byte counts, the
// values that come back and what a refused call leaves alone. Airplane records start from the
// CruisingState sample, with a field or a payload byte changed before the decoder sees it. The
// encoder answers with the length written, or 0 when it refuses, and the decoder judges a payload
// by that length together with its contents. The last two tests send the same payloads through
// AvAirplaneProperty instead of plain records. The constant below is one step of a signed 16-bit
// angle, about 9.6e-5 rad, used as a tolerance.
const double kAngleStep = KW_PI / 32768.0;

// The encoder picks length and form itself from shortForm and nozzle: a short state with nozzle 0
// is two bytes smaller, 71 against 73, while the long form takes 99 bytes either way.
struct StateCase {
    const char *name;
    int shortForm;
    double nozzle;
    int length;
    int form;
};

TEST(AvAirplaneStateTest, EncodeThenDecode)
{
    const StateCase cases[] = {
        {"long", 0, 0.0, 99, AVAIRPLANESTATE_LONG_FORM},
        {"long with nozzle", 0, 0.5, 99, AVAIRPLANESTATE_LONG_FORM},
        {"short closed", 1, 0.0, 71, AVAIRPLANESTATE_SHORT_CLOSED_FORM},
        {"short with nozzle", 1, 0.5, 73, AVAIRPLANESTATE_SHORT_FORM},
    };
    for (const StateCase &c : cases) {
        AvAirplaneNetState s = CruisingState();
        s.nozzle = c.nozzle;
        unsigned char buf[AVAIRPLANESTATE_MAX_LENGTH];
        // Filled with a nonzero pattern so that the zero expected in the last byte must have been
        // written by the encoder.
        memset(buf, 0xee, sizeof buf);
        int n = AvEncodeAirplaneState(buf, s, c.shortForm);
        ASSERT_EQ(c.length, n) << c.name;
        EXPECT_EQ(0, buf[n - 1]) << c.name << ": the byte beyond the fields";
        AvAirplaneNetState r;
        ASSERT_EQ(1, AvDecodeAirplaneState(r, buf, n)) << c.name;
        // One step of a fraction kept in 4 bits (short form) or 8 bits (long form). A nozzle of
        // 0.5 falls between steps, 7.5 of 15, so it may come back as 7/15 = 0.467.
        double nibble = c.shortForm ? 1.0 / 15.0 : 1.0 / 255.0;
        EXPECT_EQ(c.form, r.form);
        EXPECT_EQ(3, r.airplaneId);
        EXPECT_EQ(12.5, r.remoteTime);
        EXPECT_NEAR(-35000.25, r.position[2], 1e-2);
        // Pi/2 is exactly 16384 angle steps, so it survives even the 16-bit form; the pitch of
        // -0.1 lies between steps and needs a whole step of tolerance.
        EXPECT_NEAR(KW_PI / 2, r.heading, 1e-12);
        EXPECT_NEAR(-0.1, r.pitch, kAngleStep);
        EXPECT_NEAR(-12.3, r.velocity[2], 1e-12);
        EXPECT_NEAR(1.5, r.rollRate, kAngleStep);
        EXPECT_NEAR(1.2, r.loadFactor, 0.1);
        EXPECT_EQ(500, r.gunRounds);
        EXPECT_EQ(19, r.rockets);
        EXPECT_EQ(4, r.bombs);
        EXPECT_EQ(90, (int)r.smokeOil);
        // The short form keeps fuel to the whole unit, so the fraction of 2500.9 may be lost
        // there.
        EXPECT_NEAR(2500.9, r.fuel, c.shortForm ? 1.0 : 1e-3);
        EXPECT_EQ(10, r.strength);
        EXPECT_EQ(1, r.state);
        EXPECT_NEAR(0.4, r.flap, nibble);
        EXPECT_EQ(1.0, r.brake);
        EXPECT_EQ(AVNETSTATE_AFTERBURNER | AVNETSTATE_GUNFIRING, r.flags);
        EXPECT_NEAR(0.8, r.throttle, 0.011);
        EXPECT_NEAR(-1.0, r.rudder, 1e-12);
        EXPECT_NEAR(c.nozzle, r.nozzle, nibble) << c.name;
    }
}

TEST(AvAirplaneStateTest, ValuesThatDoNotFitTheShortFormRefuseIt)
{
    const struct {
        const char *name;
        // Edits one field of the sample, so a refusal can be blamed on that field alone. Load
        // factor fits up to 12.7, 127 tenths in a signed byte, and 13.0 would need 130. A pitch
        // rate of 3.2 is past pi, the end of the 16-bit angle range, and is refused; the same roll
        // rate is accepted, and so is too much fuel, which is capped.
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
        AvAirplaneNetState s = CruisingState();
        c.change(s);
        unsigned char buf[AVAIRPLANESTATE_MAX_LENGTH];
        int n = AvEncodeAirplaneState(buf, s, 1);
        EXPECT_EQ(c.fits ? 71 : 0, n) << c.name;
        // The long form must take every one of these values, since a sender refused the short form
        // has to fall back on it.
        EXPECT_EQ(99, AvEncodeAirplaneState(buf, s, 0)) << c.name;
    }
    AvAirplaneNetState s = CruisingState();
    s.fuel = 40000.0;
    unsigned char buf[AVAIRPLANESTATE_MAX_LENGTH];
    AvAirplaneNetState r;
    // The inner encode runs before the decoder's body, so buf is already filled when it is read.
    // Fuel of 40000 comes back as 32767, the largest signed 16-bit value; the long form below
    // returns it intact.
    ASSERT_EQ(1, AvDecodeAirplaneState(r, buf, AvEncodeAirplaneState(buf, s, 1)));
    EXPECT_EQ(32767.0, r.fuel);
    ASSERT_EQ(1, AvDecodeAirplaneState(r, buf, AvEncodeAirplaneState(buf, s, 0)));
    EXPECT_EQ(40000.0, r.fuel);
}

TEST(AvAirplaneStateTest, AnglesWrapIntoSixteenBits)
{
    const struct {
        // Pi would be step 32768, one past the largest short, and wraps to -32768, which is the
        // same direction. NaN has no direction and is stored as 0.
        double angle;
        int stored;
    } cases[] = {{KW_PI / 2, 16384}, {-KW_PI / 2, -16384}, {KW_PI, -32768}, {0.0, 0}, {NAN, 0}};
    for (const auto &c : cases) {
        EXPECT_EQ(c.stored, AvAngleToWrappedShort(c.angle)) << c.angle;
    }
}

TEST(AvAirplaneStateTest, OlderLongFormsAreRead)
{
    // Forms 0 to 2 are the long form less its tail: no float rates in 0,
    // no nozzle bytes in 0 and 1.
    const struct {
        int form, length;
    } cases[] = {{0, 84}, {1, 96}, {2, 99}};
    for (const auto &c : cases) {
        AvAirplaneNetState s = CruisingState();
        unsigned char buf[AVAIRPLANESTATE_MAX_LENGTH];
        AvEncodeAirplaneState(buf, s, 0);
        // Only the low byte of the form number is replaced; the fields before the cut keep their
        // places, so a current long payload can stand in for an older one.
        buf[12] = (unsigned char)c.form;
        AvAirplaneNetState r;
        ASSERT_EQ(1, AvDecodeAirplaneState(r, buf, c.length)) << c.form;
        // The last byte lies beyond the fields, so a payload without it still decodes. For form 2
        // that means 98 bytes pass, while 97 are refused in the malformed cases below.
        EXPECT_EQ(1, AvDecodeAirplaneState(r, buf, c.length - 1)) << c.form;
        // Must hold for form 0 too, where the rate can come only from the 16-bit fields.
        EXPECT_NEAR(1.5, r.rollRate, kAngleStep);
        EXPECT_EQ(0, AvDecodeAirplaneState(r, buf, c.length + 1)) << c.form;
    }
}

TEST(AvAirplaneStateTest, MalformedPayloadsAreRefused)
{
    AvAirplaneNetState s = CruisingState();
    unsigned char good[AVAIRPLANESTATE_MAX_LENGTH];
    int n = AvEncodeAirplaneState(good, s, 0);
    const struct {
        const char *name;
        int length;
        // Offset of the two bytes to overwrite with b0 and b1, or -1 to change only the length.
        // For the not-a-number cases it points at the upper half of a little-endian float: time
        // 12.5 is 0x41480000 from byte 4, and c0 7f at byte 6 makes it 0x7fc00000, a quiet NaN.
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
        // A marker no payload here carries: if it survives, the refusal came before the airplane
        // id was stored.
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
    const struct {
        // A message is 12 bytes plus 8 per turret, and at most 29 turrets are sent: 40 asked for
        // gives 12 + 29 x 8 = 244. The count set is the smaller of turrets sent and turrets the
        // receiver has, so 3 sent to a receiver with 2 sets 2.
        int sent, length, receiverHas, set;
    } cases[] = {{1, 20, 1, 1}, {3, 36, 2, 2}, {2, 28, 5, 2}, {40, 244, 40, 29}};
    for (const auto &c : cases) {
        unsigned char buf[AVTURRETSTATE_MAX_LENGTH];
        int n = AvEncodeTurretState(buf, 9, turrets.data(), c.sent);
        ASSERT_EQ(c.length, n);
        std::vector<AvTurretNetEntry> got(c.receiverHas, AvTurretNetEntry{999, 9.0, 9.0});
        int id = 0;
        ASSERT_EQ(c.set, AvDecodeTurretState(got.data(), c.receiverHas, id, buf, n));
        EXPECT_EQ(9, id);
        for (int i = 0; i < c.set; ++i) {
            EXPECT_EQ(turrets[i].stateWord, got[i].stateWord);
            EXPECT_NEAR(turrets[i].heading, got[i].heading, kAngleStep);
            EXPECT_NEAR(turrets[i].pitch, got[i].pitch, kAngleStep);
        }
        // Entries the message did not reach must keep the 999 they were filled with.
        for (int i = c.set; i < c.receiverHas; ++i) {
            EXPECT_EQ(999u, got[i].stateWord);
        }
    }
    unsigned char buf[AVTURRETSTATE_MAX_LENGTH];
    EXPECT_EQ(0, AvEncodeTurretState(buf, 9, turrets.data(), 0));
}

TEST(AvTurretStateTest, PartialEntriesWrongCommandsAndReservedValues)
{
    AvTurretNetEntry t[3] = {{1, 0.1, 0.2}, {2, 0.3, 0.4}, {3, 0.5, 0.6}};
    unsigned char buf[AVTURRETSTATE_MAX_LENGTH];
    int n = AvEncodeTurretState(buf, 1, t, 3);
    AvTurretNetEntry got[3];
    int id = -5;
    // None of these is 12 plus a multiple of 8: 11 cuts the header, 13 and 19 hold part of an
    // entry, and n + 4 = 40 leaves half an entry after three whole ones.
    for (int len : {0, 11, 13, 19, n - 1, n + 4}) {
        EXPECT_EQ(-1, AvDecodeTurretState(got, 3, id, buf, len)) << len;
    }
    EXPECT_EQ(-5, id);
    buf[0] = 41;
    EXPECT_EQ(-1, AvDecodeTurretState(got, 3, id, buf, n));
    buf[0] = 40;
    buf[8] = 1;  // first reserved value
    // Nonzero reserved data yields 0, no turrets set, which callers can tell from the -1 of a
    // wrong length or command.
    EXPECT_EQ(0, AvDecodeTurretState(got, 3, id, buf, n));
}

// ---- through the airplane's own path ----

TEST(AvAirplaneNetworkTest, StateOfTheAirplaneTravels)
{
    AvAirplaneProperty p;
    p.SetPositionAndAttitude(KwVec3(1, 2000, -30), KwAttitude(0.5, 0.1, -0.2));
    p.status.strength = 9;
    p.weapons.numAIM9 = 300;  // no short form
    unsigned char buf[AVAIRPLANESTATE_MAX_LENGTH];
    // The property overload passes on the refusal of the short form, and the caller then asks for
    // the long one.
    EXPECT_EQ(0, AvEncodeAirplaneState(buf, p, 4, 12.0, 1));
    int n = AvEncodeAirplaneState(buf, p, 4, 12.0, 0);
    ASSERT_EQ(99, n);
    AvAirplaneNetState r;
    ASSERT_EQ(1, AvDecodeAirplaneState(r, buf, n));
    EXPECT_EQ(4, r.airplaneId);
    EXPECT_EQ(9, r.strength);
    EXPECT_EQ(300, r.aam);
    EXPECT_NEAR(2000.0, r.position[1], 1e-3);
    EXPECT_NEAR(0.5, r.heading, 1e-4);
}

TEST(AvAirplaneNetworkTest, TurretStatesTravel)
{
    AvAirplaneProperty sender, receiver;
    unsigned char buf[AVTURRETSTATE_MAX_LENGTH];
    EXPECT_EQ(0, AvEncodeTurretState(buf, sender, 1));  // no turrets
    ASSERT_EQ(KWOK, sender.weapons.turretStates.Resize(2));
    sender.weapons.turretStates[0].heading = 0.5;
    sender.weapons.turretStates[1].pitch = -0.25;
    sender.weapons.turretStates[1].stateWord = 1;
    int n = AvEncodeTurretState(buf, sender, 1);
    ASSERT_EQ(28, n);
    ASSERT_EQ(KWOK, receiver.weapons.turretStates.Resize(3));
    // The receiver has one turret more than is sent; this value shows that the third is left
    // alone.
    receiver.weapons.turretStates[2].heading = 9.0;
    EXPECT_EQ(1, AvDecodeTurretState(receiver, buf, n));
    const AvTurretState &a = receiver.weapons.turretStates[0], &b = receiver.weapons.turretStates[1];
    EXPECT_NEAR(0.5, a.heading, 1e-4);
    // One heading travels, and the receiver takes it both as the current and as the target
    // heading; pitch is treated alike.
    EXPECT_NEAR(0.5, a.targetHeading, 1e-4);
    EXPECT_NEAR(-0.25, b.targetPitch, 1e-4);
    EXPECT_EQ(1u, b.stateWord);
    EXPECT_EQ(9.0, receiver.weapons.turretStates[2].heading);
    // 25 bytes end inside an entry. This overload reports the failure as 0, where the plain
    // decoder gives -1.
    EXPECT_EQ(0, AvDecodeTurretState(receiver, buf, n - 3));
}

}  // namespace
