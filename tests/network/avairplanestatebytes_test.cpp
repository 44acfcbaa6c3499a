// The airplane state (command 11) and turret state (command 40) payloads
// against bytes written by hand from the protocol's tables: decoded field by
// field, encoded byte for byte, and refused whole when cut short.

#include <string.h>

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "network/avairplanestatecodec.h"
#include "tests/network/airplanestatesample.h"
#include "tests/network/wirebytes.h"

namespace {

// What the sender's airplane holds: the cruising sample with values that
// show the cuts and wraps; every value travels as the comment of its field
// in the tables says.
AvAirplaneNetState Sent()
{
    AvAirplaneNetState s = CruisingState();
    s.pitch = -KW_PI / 4;
    s.bank = KW_PI;
    s.velocity[0] = 0.19;
    s.velocity[1] = -12.34;
    s.velocity[2] = 250.0;
    s.pitchRate = 0.0625;
    s.yawRate = -0.03125;
    s.loadFactor = 1.25;
    s.fuel = 2500.5;
    s.spoiler = 0.5;
    s.nozzle = 0.5;
    s.thrustReverser = 0.2;
    s.bombBayDoor = 1.0;
    return s;
}

// The long form of Sent(): 14 bytes of head, 84 of fields, one byte more.
Bytes LongBytes()
{
    return Lay(99, {
        {0, I32, 11},            // command
        {4, F32, 0x41480000},    // time 12.5
        {8, I32, 3},             // airplane
        {12, S16, 3},            // form
        {14, S16, 0},            // reserved
        {16, F32, 0x42c90000},   // x 100.5
        {20, F32, 0x44fa0000},   // y 2000
        {24, F32, 0xc708b840},   // z -35000.25
        {28, S16, 16384},        // heading pi/2
        {30, S16, -8192},        // pitch -pi/4
        {32, S16, -32768},       // bank pi: 32768, low 16 bits kept
        {34, S16, 1},            // vx 0.19 x 10 = 1.9, cut
        {36, S16, -123},         // vy -12.34 x 10
        {38, S16, 2500},         // vz 250 x 10
        {40, S16, 651},          // pitch rate 0.0625 x 32768/pi = 651.9
        {42, S16, -325},         // yaw rate -0.03125 -> -325.9
        {44, S16, 15645},        // roll rate 1.5 -> 15645.6
        {46, S16, 125},          // load factor 1.25 x 100
        {48, S16, 500},          // gun rounds
        {50, S16, 2},            // short-range air-to-air missiles
        {52, S16, 1},            // air-to-ground missiles
        {54, S16, 4},            // 500 lb bombs
        {56, S16, 90},           // smoke oil 90.7, cut
        {58, F32, 0x451c4800},   // fuel 2500.5
        {62, F32, 0x43960000},   // payload 300
        {66, S16, 10},           // strength
        {68, U8, 1},             // airplane state
        {69, U8, 255},           // wing sweep 1
        {70, U8, 127},           // spoiler 0.5 x 255 = 127.5
        {71, U8, 255},           // gear 1
        {72, U8, 102},           // flap 0.4 x 255
        {73, U8, 255},           // brake 0.6: at least 0.5
        {74, S16, 9},            // flags: afterburner 1, gun firing 8
        {76, U8, 79},            // throttle 0.8 x 99 = 79.2
        {77, S8, -24},           // elevator -0.25 x 99 = -24.75
        {78, S8, 49},            // aileron 0.5 x 99 = 49.5
        {79, S8, -99},           // rudder -1
        {80, S8, 9},             // elevator trim 0.1 x 99 = 9.9
        {81, S16, 19},           // rockets
        {83, F32, 0x3d800000},   // pitch rate 0.0625
        {87, F32, 0xbd000000},   // yaw rate -0.03125
        {91, F32, 0x3fc00000},   // roll rate 1.5
        {95, U8, 127},           // nozzle 0.5 x 255
        {96, U8, 51},            // thrust reverser 0.2 x 255
        {97, U8, 255},           // bomb-bay door 1
    });
}

// The short form of Sent(), form 4: 14 + 58 bytes and one more.
Bytes ShortBytes()
{
    return Lay(73, {
        {0, I32, 11},            // command
        {4, F32, 0x41480000},    // time 12.5
        {8, I32, 3},             // airplane
        {12, S16, 4},            // form: nozzle, reverser or door open
        {14, F32, 0x42c90000},   // x
        {18, F32, 0x44fa0000},   // y
        {22, F32, 0xc708b840},   // z
        {26, S16, 16384},        // heading
        {28, S16, -8192},        // pitch
        {30, S16, -32768},       // bank
        {32, S16, 1},            // vx
        {34, S16, -123},         // vy
        {36, S16, 2500},         // vz
        {38, S16, 651},          // pitch rate
        {40, S16, -325},         // yaw rate
        {42, S16, 15645},        // roll rate
        {44, S16, 90},           // smoke oil
        {46, S16, 2500},         // fuel, cut
        {48, S16, 300},          // payload
        {50, U8, 1},             // airplane state
        {51, U8, 255},           // wing sweep
        {52, U8, 0x7f},          // spoiler 0.5 x 15 = 7.5 high, gear 15 low
        {53, U8, 0x6f},          // flap 0.4 x 15 = 6 high, brake 15 low
        {54, S16, 9},            // flags
        {56, S16, 500},          // gun rounds
        {58, S16, 19},           // rockets
        {60, U8, 2},             // short-range air-to-air missiles
        {61, U8, 1},             // air-to-ground missiles
        {62, U8, 4},             // 500 lb bombs
        {63, U8, 10},            // strength
        {64, S8, 12},            // load factor 1.25 x 10 = 12.5
        {65, U8, 79},            // throttle
        {66, S8, -24},           // elevator
        {67, S8, 49},            // aileron
        {68, S8, -99},           // rudder
        {69, S8, 9},             // elevator trim
        {70, U8, 0x73},          // nozzle 0.5 x 15 = 7.5 high, reverser 0.2 x 15 = 3 low
        {71, U8, 0xf0},          // bomb-bay door 15 high, low four bits 0
    });
}

// What a receiver makes of LongBytes(), value by value from the wire.
AvAirplaneNetState LongReceived()
{
    AvAirplaneNetState s;
    s.remoteTime = 12.5;
    s.airplaneId = 3;
    s.form = 3;
    s.position[0] = 100.5;
    s.position[1] = 2000.0;
    s.position[2] = -35000.25;
    s.heading = KW_PI / 2;
    s.pitch = -KW_PI / 4;
    s.bank = -KW_PI;
    s.velocity[0] = 0.1;
    s.velocity[1] = -12.3;
    s.velocity[2] = 250.0;
    s.pitchRate = 0.0625;  // the floats replace the 16-bit rates
    s.yawRate = -0.03125;
    s.rollRate = 1.5;
    s.loadFactor = 1.25;
    s.gunRounds = 500;
    s.aam = 2;
    s.agm = 1;
    s.bombs = 4;
    s.rockets = 19;
    s.smokeOil = 90.0;
    s.fuel = 2500.5;
    s.payload = 300.0;
    s.strength = 10;
    s.state = 1;
    s.wingSweep = 1.0;
    s.spoiler = 127 / 255.0;
    s.gear = 1.0;
    s.flap = 102 / 255.0;
    s.brake = 1.0;
    s.flags = 9;
    s.throttle = 79 / 99.0;
    s.elevator = -24 / 99.0;
    s.aileron = 49 / 99.0;
    s.rudder = -1.0;
    s.elevatorTrim = 9 / 99.0;
    s.nozzle = 127 / 255.0;
    s.thrustReverser = 51 / 255.0;
    s.bombBayDoor = 1.0;
    return s;
}

AvAirplaneNetState ShortReceived()
{
    AvAirplaneNetState s = LongReceived();
    s.form = 4;
    s.pitchRate = AngleSteps(651);
    s.yawRate = AngleSteps(-325);
    s.rollRate = AngleSteps(15645);
    s.loadFactor = 1.2;
    s.fuel = 2500.0;
    s.spoiler = 7 / 15.0;
    s.flap = 6 / 15.0;
    s.nozzle = 7 / 15.0;
    s.thrustReverser = 3 / 15.0;
    return s;
}

void ExpectSameState(const AvAirplaneNetState &want, const AvAirplaneNetState &got, const char *name)
{
    const struct {
        const char *field;
        double want, got;
    } values[] = {
        {"local time", want.localTime, got.localTime}, {"remote time", want.remoteTime, got.remoteTime},
        {"x", want.position[0], got.position[0]}, {"y", want.position[1], got.position[1]},
        {"z", want.position[2], got.position[2]}, {"heading", want.heading, got.heading},
        {"pitch", want.pitch, got.pitch}, {"bank", want.bank, got.bank},
        {"vx", want.velocity[0], got.velocity[0]}, {"vy", want.velocity[1], got.velocity[1]},
        {"vz", want.velocity[2], got.velocity[2]}, {"pitch rate", want.pitchRate, got.pitchRate},
        {"yaw rate", want.yawRate, got.yawRate}, {"roll rate", want.rollRate, got.rollRate},
        {"load factor", want.loadFactor, got.loadFactor}, {"smoke oil", want.smokeOil, got.smokeOil},
        {"fuel", want.fuel, got.fuel}, {"payload", want.payload, got.payload},
        {"wing sweep", want.wingSweep, got.wingSweep}, {"spoiler", want.spoiler, got.spoiler},
        {"gear", want.gear, got.gear}, {"flap", want.flap, got.flap}, {"brake", want.brake, got.brake},
        {"throttle", want.throttle, got.throttle}, {"elevator", want.elevator, got.elevator},
        {"aileron", want.aileron, got.aileron}, {"rudder", want.rudder, got.rudder},
        {"elevator trim", want.elevatorTrim, got.elevatorTrim}, {"nozzle", want.nozzle, got.nozzle},
        {"thrust reverser", want.thrustReverser, got.thrustReverser},
        {"bomb-bay door", want.bombBayDoor, got.bombBayDoor},
    };
    for (const auto &v : values) {
        EXPECT_DOUBLE_EQ(v.want, v.got) << name << ": " << v.field;
    }
    const struct {
        const char *field;
        int want, got;
    } counts[] = {
        {"airplane", want.airplaneId, got.airplaneId}, {"form", want.form, got.form},
        {"gun rounds", want.gunRounds, got.gunRounds}, {"aam", want.aam, got.aam}, {"agm", want.agm, got.agm},
        {"bombs", want.bombs, got.bombs}, {"rockets", want.rockets, got.rockets},
        {"strength", want.strength, got.strength}, {"state", want.state, got.state},
        {"flags", want.flags, got.flags},
    };
    for (const auto &c : counts) {
        EXPECT_EQ(c.want, c.got) << name << ": " << c.field;
    }
}

Bytes AirplaneEncoded(const AvAirplaneNetState &s, int shortForm)
{
    unsigned char buf[AVAIRPLANESTATE_MAX_LENGTH];
    memset(buf, 0xcd, sizeof buf);  // a byte the encoder leaves would show
    int n = AvEncodeAirplaneState(buf, s, shortForm);
    return Bytes(buf, buf + n);
}

// A record no payload gives, to see that a refused one changes nothing.
AvAirplaneNetState AirplaneUntouched()
{
    AvAirplaneNetState s = LongReceived();
    s.localTime = -7.0;
    s.airplaneId = 77;
    s.form = 99;
    s.gunRounds = -5;
    s.nozzle = 0.75;
    return s;
}

struct AirplaneFixture {
    const char *name;
    AvAirplaneNetState sent;
    int shortForm;
    Bytes bytes;
    AvAirplaneNetState received;
};

std::vector<AirplaneFixture> AirplaneFixtures()
{
    AvAirplaneNetState closed = Sent();
    closed.nozzle = closed.thrustReverser = closed.bombBayDoor = 0.0;
    // Form 5: form 4 without the last two field bytes.
    Bytes closedBytes = Cut(ShortBytes(), 71);
    closedBytes[12] = 5;
    closedBytes[70] = 0;
    AvAirplaneNetState closedReceived = ShortReceived();
    closedReceived.form = 5;
    closedReceived.nozzle = closedReceived.thrustReverser = closedReceived.bombBayDoor = 0.0;
    // Fuel of 40000 kg travels as 32767 in the short form.
    AvAirplaneNetState heavy = Sent();
    heavy.fuel = 40000.0;
    Bytes heavyBytes = ShortBytes();
    heavyBytes[46] = 0xff;
    heavyBytes[47] = 0x7f;
    AvAirplaneNetState heavyReceived = ShortReceived();
    heavyReceived.fuel = 32767.0;
    // Levers and controls beyond their ranges travel at the ends of them.
    AvAirplaneNetState wild = Sent();
    wild.throttle = 1.2;
    wild.elevator = -1.5;
    wild.aileron = 2.0;
    wild.elevatorTrim = -3.0;
    wild.spoiler = -0.2;
    wild.nozzle = 1.7;
    Bytes wildLong = LongBytes();
    wildLong[70] = 0;      // spoiler
    wildLong[76] = 99;     // throttle
    wildLong[77] = 0x9d;   // elevator -99
    wildLong[78] = 99;     // aileron
    wildLong[80] = 0x9d;   // elevator trim -99
    wildLong[95] = 255;    // nozzle
    Bytes wildShort = ShortBytes();
    wildShort[52] = 0x0f;  // spoiler 0, gear 15
    wildShort[65] = 99;
    wildShort[66] = 0x9d;
    wildShort[67] = 99;
    wildShort[69] = 0x9d;
    wildShort[70] = 0xf3;  // nozzle 15, reverser 3
    AvAirplaneNetState wildLongReceived = LongReceived(), wildShortReceived = ShortReceived();
    for (AvAirplaneNetState *r : {&wildLongReceived, &wildShortReceived}) {
        r->throttle = 1.0;
        r->elevator = -1.0;
        r->aileron = 1.0;
        r->elevatorTrim = -1.0;
        r->spoiler = 0.0;
        r->nozzle = 1.0;
    }
    return {
        {"long form", Sent(), 0, LongBytes(), LongReceived()},
        {"short form", Sent(), 1, ShortBytes(), ShortReceived()},
        {"short form, all closed", closed, 1, closedBytes, closedReceived},
        {"short form, 40000 kg of fuel", heavy, 1, heavyBytes, heavyReceived},
        {"long form, beyond the ranges", wild, 0, wildLong, wildLongReceived},
        {"short form, beyond the ranges", wild, 1, wildShort, wildShortReceived},
    };
}

TEST(AvAirplaneStateBytes, EncodesTheTablesBytes)
{
    for (const AirplaneFixture &f : AirplaneFixtures()) {
        EXPECT_EQ(f.bytes, AirplaneEncoded(f.sent, f.shortForm)) << f.name;
    }
}

TEST(AvAirplaneStateBytes, DecodesTheTablesBytesFieldByField)
{
    for (const AirplaneFixture &f : AirplaneFixtures()) {
        AvAirplaneNetState r;
        r.localTime = 4.0;  // the receiver's, not the payload's
        ASSERT_EQ(1, AvDecodeAirplaneState(r, f.bytes.data(), (int)f.bytes.size())) << f.name;
        AvAirplaneNetState want = f.received;
        want.localTime = 4.0;
        ExpectSameState(want, r, f.name);
        // The byte beyond the fields may be left out.
        AvAirplaneNetState q;
        ASSERT_EQ(1, AvDecodeAirplaneState(q, f.bytes.data(), (int)f.bytes.size() - 1)) << f.name;
        EXPECT_EQ(f.received.form, q.form) << f.name;
    }
}

TEST(AvAirplaneStateBytes, ReadsTheOlderLongForms)
{
    // Forms 0 to 2 are the long form less its tail: form 0 without the
    // float rates, forms 0 and 1 without nozzle, reverser and door.
    const struct {
        int form, fields;
        int floatRates, doors;
    } cases[] = {{0, 83, 0, 0}, {1, 95, 1, 0}, {2, 98, 1, 1}};
    for (const auto &c : cases) {
        Bytes b = Cut(LongBytes(), c.fields);
        b[12] = (unsigned char)c.form;
        b.push_back(0);
        AvAirplaneNetState want = LongReceived();
        want.form = c.form;
        if (!c.floatRates) {
            want.pitchRate = AngleSteps(651);
            want.yawRate = AngleSteps(-325);
            want.rollRate = AngleSteps(15645);
        }
        if (!c.doors) {
            want.nozzle = want.thrustReverser = want.bombBayDoor = 0.0;
        }
        AvAirplaneNetState r;
        r.nozzle = 0.9;
        ASSERT_EQ(1, AvDecodeAirplaneState(r, b.data(), (int)b.size())) << c.form;
        ExpectSameState(want, r, "older form");
    }
}

TEST(AvAirplaneStateBytes, EveryCutOfAMessageIsRefusedWhole)
{
    const struct {
        const char *name;
        Bytes bytes;
    } messages[] = {{"long form", LongBytes()}, {"short form", ShortBytes()},
                    {"short form, all closed", AirplaneFixtures()[2].bytes}};
    for (const auto &m : messages) {
        // All but the optional byte beyond the fields is needed.
        for (int n = 0; n < (int)m.bytes.size() - 1; ++n) {
            AvAirplaneNetState r = AirplaneUntouched();
            EXPECT_EQ(0, AvDecodeAirplaneState(r, m.bytes.data(), n)) << m.name << " cut to " << n;
            ExpectSameState(AirplaneUntouched(), r, m.name);
        }
    }
}

// ---- turrets ----

Bytes TurretBytes()
{
    return Lay(28, {
        {0, I32, 40},            // command
        {4, I32, 9},             // airplane
        {8, S16, 0},             // reserved
        {10, S16, 0},            // reserved
        {12, I32, 2},            // turret 1: state word (firing)
        {16, S16, 16384},        //   heading pi/2
        {18, S16, -8192},        //   pitch -pi/4
        {20, I32, 0x01020304},   // turret 2: state word
        {24, S16, -32768},       //   heading pi: 32768, low 16 bits kept
        {26, S16, 1043},         //   pitch 0.1 x 32768/pi = 1043.04
    });
}

const AvTurretNetEntry kTurretsSent[] = {{2, KW_PI / 2, -KW_PI / 4}, {0x01020304, KW_PI, 0.1}};
const AvTurretNetEntry kTurretsReceived[] = {{2, KW_PI / 2, -KW_PI / 4}, {0x01020304, -KW_PI, AngleSteps(1043)}};

TEST(AvTurretStateBytes, EncodesAndDecodesTheTablesBytes)
{
    unsigned char buf[AVTURRETSTATE_MAX_LENGTH];
    memset(buf, 0xcd, sizeof buf);
    int n = AvEncodeTurretState(buf, 9, kTurretsSent, 2);
    EXPECT_EQ(TurretBytes(), Bytes(buf, buf + n));

    Bytes b = TurretBytes();
    AvTurretNetEntry got[3] = {{7, 7.0, 7.0}, {7, 7.0, 7.0}, {7, 7.0, 7.0}};
    int id = 0;
    ASSERT_EQ(2, AvDecodeTurretState(got, 3, id, b.data(), (int)b.size()));
    EXPECT_EQ(9, id);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(kTurretsReceived[i].stateWord, got[i].stateWord) << i;
        EXPECT_DOUBLE_EQ(kTurretsReceived[i].heading, got[i].heading) << i;
        EXPECT_DOUBLE_EQ(kTurretsReceived[i].pitch, got[i].pitch) << i;
    }
    EXPECT_EQ(7u, got[2].stateWord) << "a turret the payload does not carry stays";
}

TEST(AvTurretStateBytes, CutsInsideAnEntryAreRefusedWhole)
{
    // Each entry stands alone: a cut after a whole entry carries the
    // entries before it, any other cut is refused and changes nothing.
    Bytes b = TurretBytes();
    for (int n = 0; n < (int)b.size(); ++n) {
        AvTurretNetEntry got[2] = {{7, 7.0, 7.0}, {7, 7.0, 7.0}};
        int id = -3;
        int whole = n >= 12 && (n - 12) % 8 == 0;
        EXPECT_EQ(whole ? (n - 12) / 8 : -1, AvDecodeTurretState(got, 2, id, b.data(), n)) << n;
        EXPECT_EQ(whole ? 9 : -3, id) << n;
        for (int i = whole ? (n - 12) / 8 : 0; i < 2; ++i) {
            EXPECT_EQ(7u, got[i].stateWord) << n;
            EXPECT_EQ(7.0, got[i].heading) << n;
        }
    }
}

}  // namespace
