/*
 * These tests drive AvAirplaneProperty through SendCommand, one text line at a time, and read the
 * result from its public data, status, controls and weapons members or its getters. SendCommand
 * answers 1 for an accepted line and 0 for a refused one; Send insists on 1, while the refusal
 * checks also capture the printed messages. Lines act in order on the state left by earlier ones,
 * so turrets must be created before they are described, and the attitude must be set before a
 * speed that is to follow it.
 */
#include <limits.h>
#include <math.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "tests/support/testerrorsink.h"
#include "world/airplane/avairplaneproperty.h"

namespace {

// Sends the lines in order; each must be accepted.
void Send(AvAirplaneProperty &p, std::initializer_list<const char *> lines)
{
    for (const char *line : lines) {
        // A failed ASSERT leaves only this helper: the remaining lines are not sent, but the
        // calling test goes on with its own checks. The streamed line shows which one was refused.
        ASSERT_EQ(1, p.SendCommand(line)) << line;
    }
}

std::string ParameterError(const char *line)
{
    // The refused line is repeated in full, with its arguments, and closed by a newline. Rows
    // without a message of their own are compared with this text.
    return "Error in parameter:" + std::string(line) + "\n";
}

TEST(AvAirplaneCommand, KeywordByNameOrByIndex)
{
    AvAirplaneProperty a, b;
    Send(a, {"WEIGHCLN 9500kg"});
    // A star and a number select the keyword by its index in the keyword list, so "*3" must reach
    // the same field as WEIGHCLN.
    Send(b, {"*3 9500kg"});
    EXPECT_EQ(9500.0, a.data.weightClean);
    EXPECT_EQ(9500.0, b.data.weightClean);

    AvAirplaneProperty c;
    // Cleared first so that the check for 1 below proves that the AFTBURNR line itself makes the
    // airplane a jet, even with FALSE as its value.
    c.data.isJet = 0;
    Send(c, {"*X FALSE"});  // no number after the star: keyword 0, AFTBURNR
    EXPECT_EQ(0, c.data.hasAfterburner);
    EXPECT_EQ(1, c.data.isJet);

    // Each weapon word after the three coordinates adds its bit to the mask of this one hardpoint.
    Send(c, {"HRDPOINT_ 1m 0m 0m AIM9 B500"});
    ASSERT_EQ(1, c.data.hardpoints.GetN());
    EXPECT_EQ(AVHARDPOINT_AIM9 | AVHARDPOINT_B500, c.data.hardpoints[0].mask);

    // Indexes run from 0 to 145 and the lookup gives null at 146. A keyword inserted before the
    // end would shift the later indexes and so change what "*n" lines mean.
    EXPECT_EQ(146, avAirplaneKeyWordList.GetN());
    EXPECT_STREQ("NMACHNGN", AvGetAirplaneKeyword(145));
    EXPECT_STREQ("AUTOCALC", AvGetAirplaneKeyword(55));
    EXPECT_EQ(nullptr, AvGetAirplaneKeyword(146));
}

TEST(AvAirplaneCommand, BlankLinesAndCommentsAreAccepted)
{
    AvAirplaneProperty p;
    // Accepted here means a return of 1. TRIGGER3 takes whatever text follows it, as REM does, and
    // a line holding nothing but line-end characters counts as blank.
    Send(p, {"", "   \t", "REM anything at all", "TRIGGER3 whatever", "\r\n"});
}

// Each refused line prints its messages and changes nothing.
TEST(AvAirplaneCommand, RefusedLines)
{
    // Keywords are matched with their case, so "weighcln" fails at the lookup and gets the keyword
    // message. "*-1" fails there too, but "*146", one past the last index, gets the parameter
    // message. A number lacking its unit prints the unit message first and the parameter message
    // after it.
    struct Row {
        const char *line;
        const char *messages;  // null: the parameter message alone
    } rows[] = {
        {"weighcln 1kg", "Error in keyword:weighcln 1kg\n"},
        {"*-1 1kg", "Error in keyword:*-1 1kg\n"},
        {"HRDPOINT_X 1m 0m 0m", "Error in keyword:HRDPOINT_X 1m 0m 0m\n"},
        {"*146 1", nullptr},
        {"WEIGHCLN", nullptr},
        {"WEIGHCLN 9500", "Unkown or Inproper Unit 9500\nError in parameter:WEIGHCLN 9500\n"},
        {"LEFTGEAR 1m 2m", nullptr},
        {"LEFTGEAR 1m 2m 3", "Unkown or Inproper Unit 3\nError in parameter:LEFTGEAR 1m 2m 3\n"},
        {"AFTBURNR YES", nullptr},
        {"INITFUEL 50", "Unkown or Inproper Unit 50\nError in parameter:INITFUEL 50\n"},
        {"AIRCLASS GLIDER", nullptr},
        {"WEAPONCH RKT", nullptr},
        {"LOADWEPN AIM9", nullptr},
        {"LOADWEPN GUN 10", nullptr},
        {"SETCNTRL FOO", nullptr},
        {"NMACHNGN 9", nullptr},
        {"NMACHNGN -1", nullptr},
        {"GUNDIREC 0m 0m", nullptr},
        {"GUNINTVL -1e999", nullptr},
        {"GUNINTVL 1e999", nullptr},
        {"GUNINTVL nan", nullptr},
        {"GUNINTVL -infsec", nullptr},
        {"*4294967299 1kg", nullptr},  // no keyword 3: the number is held to the int range
        {"NMTURRET 4294967297", nullptr},
        {"GUNINTVL", nullptr},
        {"NMTURRET 43", nullptr},
        {"NMTURRET -1", nullptr},
        {"TURRETPO 0 0m 0m 0m 0rad 0rad 0rad", nullptr},  // no turrets yet
        {"EXCAMERA CAM 0m 0m 0m 0rad 0rad", nullptr},
    };
    for (const Row &r : rows) {
        // A new property for each row keeps a value wrongly stored by one line from showing up in
        // the checks of the next.
        AvAirplaneProperty p;
        aerotest::CaptureErrorPrints errors;
        EXPECT_EQ(0, p.SendCommand(r.line)) << r.line;
        EXPECT_EQ(r.messages != nullptr ? r.messages : ParameterError(r.line), errors.Text()) << r.line;
        // These are the values a new property starts with, picked from fields the refused lines
        // address. "LEFTGEAR 1m 2m", for example, would leave x at 1 instead of -3 if coordinates
        // were stored before all three had been read.
        EXPECT_EQ(0.0, p.data.weightClean) << r.line;
        EXPECT_EQ(-3.0, p.data.leftGear.x()) << r.line;
        EXPECT_EQ(1, p.data.hasAfterburner) << r.line;
        EXPECT_EQ(0.075, p.data.gunInterval) << r.line;
        EXPECT_EQ(1, p.data.numGun) << r.line;
        EXPECT_EQ(1.0, p.data.gunDirection[0].z()) << r.line;
        EXPECT_EQ(0, p.status.monitorIls) << r.line;
        EXPECT_EQ(0, p.data.turrets.GetN()) << r.line;
    }
}

TEST(AvAirplaneCommand, ValuesWithUnitsReachTheirFields)
{
    AvAirplaneProperty p;
    Send(p, {"THRMILIT 10t", "CRITAOAP 20deg", "MAXSPEED 1.2MACH", "WINGAREA 100in^2", "REFACRUS 10000ft",
             "PROPVMIN 60kt", "LEFTGEAR -2m -1.5m 0.5m", "STRENGTH 12", "GUNPOWER 4", "CLBYFLAP 0.35x"});
    // Fields hold SI values whatever unit the line used: 10t becomes 10 * 9807 = 98070 newtons,
    // and 1.2MACH becomes 1.2 * 340 = 408 m/s, a fixed speed of sound that does not depend on
    // altitude.
    EXPECT_NEAR(98070.0, p.data.thrustMilitary, 1e-9);
    EXPECT_NEAR(20.0 * KW_PI / 180.0, p.data.criticalAOAPositive, 1e-12);
    EXPECT_NEAR(408.0, p.data.maxSpeed, 1e-9);
    EXPECT_NEAR(0.0645, p.data.wingArea, 1e-12);
    EXPECT_NEAR(3048.0, p.data.refCruiseAltitude, 1e-9);
    EXPECT_NEAR(60.0 * 1852.0 / 3600.0, p.data.propellerMinSpeed, 1e-9);
    EXPECT_EQ(-1.5, p.data.leftGear.y());
    EXPECT_EQ(12, p.status.strength);
    EXPECT_EQ(4, p.data.gunPower);
    // A plain number is read up to the first character that does not belong to it, so the trailing
    // x is ignored.
    EXPECT_EQ(0.35, p.data.clByFlap);
    // The engine kind follows the last engine line.
    Send(p, {"PROPELLR 200HP"});
    EXPECT_EQ(0, p.IsJet());
    // For a propeller airplane thrustMilitary holds the engine power: 200 HP at 740 each gives
    // 148000.
    EXPECT_EQ(148000.0, p.data.thrustMilitary);
    Send(p, {"THRAFTBN 1N"});
    EXPECT_EQ(1, p.IsJet());
}

TEST(AvAirplaneCommand, ControlLinesSetControlAndPosition)
{
    AvAirplaneProperty p;
    // Throttle, brake, gear and afterburner lines write both the commanded value and the actual
    // one, so the airplane starts with them already in place instead of moving there over the
    // first steps.
    Send(p, {"CTLLDGEA FALSE", "CTLBRAKE TRUE", "CTLSPOIL 0.5", "CTLABRNR TRUE", "CTLTHROT 0.8",
             "CTLIFLAP 0.25", "CTLINVGW 0.75", "CTLATVGW FALSE"});
    EXPECT_EQ(0.0, p.controls.landingGearControl);
    EXPECT_EQ(0.0, p.status.landingGear);
    EXPECT_EQ(1.0, p.controls.brakeControl);
    EXPECT_EQ(1.0, p.status.brake);
    EXPECT_EQ(0.5, p.status.spoiler);
    EXPECT_EQ(1, p.controls.afterburnerControl);
    EXPECT_EQ(1, p.status.afterburnerOn);
    EXPECT_EQ(0.8, p.controls.throttleControl);
    EXPECT_EQ(0.8, p.status.throttle);
    EXPECT_EQ(0.25, p.status.flap);
    EXPECT_EQ(0.75, p.controls.variableGeometryWingControl);
    EXPECT_EQ(0, p.controls.autoVariableGeometryWing);
}

TEST(AvAirplaneCommand, PositionAttitudeSpeedAndFuel)
{
    AvAirplaneProperty p;
    Send(p, {"INITSPED 300kt"});  // before any ATTITUDE: along +z of the world
    EXPECT_NEAR(300.0 * 1852.0 / 3600.0, p.status.velocity.z(), 1e-9);
    EXPECT_NEAR(p.status.velocity.z(), p.status.speed, 1e-12);

    // INITSPED lays the velocity along the nose as it points when the line is read, so ATTITUDE
    // has to come first.
    Send(p, {"POSITION 10m 20m 30m", "ATTITUDE 90deg 0deg 0deg", "INITSPED 100m/s"});
    EXPECT_NEAR(-100.0, p.status.velocity.x(), 1e-9);  // heading 90 deg faces -x
    EXPECT_NEAR(0.0, p.status.velocity.z(), 1e-9);
    KwVec3 nose;
    // A point one metre ahead of the airplane: heading 90 degrees turns +z into -x, and the
    // position is then added, which gives x = 10 - 1 = 9 with y and z unchanged.
    p.GetMatrix().Transform(nose, KwVec3(0, 0, 1), 1.0);
    EXPECT_NEAR(9.0, nose.x(), 1e-9);
    EXPECT_NEAR(20.0, nose.y(), 1e-9);
    EXPECT_NEAR(30.0, nose.z(), 1e-9);
    KwVec3 back;
    p.GetInverseMatrix().Transform(back, nose, 1.0);
    EXPECT_NEAR(1.0, back.z(), 1e-9);

    // A percentage is taken of the fuel capacity known at that moment, so WEIGFUEL goes first: 50%
    // of 4000 kg is 2000 kg.
    Send(p, {"WEIGFUEL 4000kg", "INITFUEL 50%"});
    EXPECT_EQ(2000.0, p.GetFuelLeft());
    Send(p, {"INITFUEL 1500lb", "INITLOAD 300kg", "SMOKEOIL 50kg"});
    // 1500 lb at 0.453597 kg each. A weight in INITFUEL sets the fuel directly, without regard to
    // the percentage sent before.
    EXPECT_NEAR(680.3955, p.GetFuelLeft(), 1e-9);
    EXPECT_EQ(300.0, p.status.payload);
    EXPECT_EQ(50.0, p.GetSmokeOil());
}

TEST(AvAirplaneCommand, IdentityAndCategory)
{
    AvAirplaneProperty p;
    Send(p, {"IDENTIFY \"sample-7 c\tx\""});
    // The quotes keep the blanks inside one word; the name is then put in upper case, and the
    // space and the tab each become an underscore.
    EXPECT_STREQ("SAMPLE-7_C_X", p.GetIdentifier());
    char small[5];
    p.GetIdentifier(small, sizeof(small));
    // The buffer size includes the terminating zero, so five bytes hold four characters.
    EXPECT_STREQ("SAMP", small);
    std::string longName(400, 'a');
    Send(p, {("IDENTIFY " + longName).c_str()});
    // "IDENTIFY " takes 9 of the 255 characters, which leaves 246 for the name.
    EXPECT_EQ(246u, strlen(p.GetIdentifier()));  // what a 255-character line holds

    Send(p, {"CATEGORY FIGHTER"});
    EXPECT_EQ(AVCATEGORY_FIGHTER, p.GetAirplaneCategory());
    aerotest::CaptureErrorPrints errors;
    // Unlike the refused lines above, an unknown category still returns 1. It prints its message
    // and sets the category to 0, so FIGHTER from the line before is lost.
    EXPECT_EQ(1, p.SendCommand("CATEGORY JETLINER"));
    EXPECT_EQ("Unknown category : JETLINER\n", errors.Text());
    EXPECT_EQ(0, p.GetAirplaneCategory());

    // The class word is accepted in mixed or lower case, although the keyword in front of it is
    // not.
    Send(p, {"AIRCLASS Helicopter"});
    EXPECT_EQ(1, p.IsHelicopter());
    Send(p, {"AIRCLASS airplane", "INSTPANL panel/trainer.pnl"});
    EXPECT_EQ(0, p.IsHelicopter());
    EXPECT_EQ(0, p.HasHud());
    EXPECT_STREQ("panel/trainer.pnl", p.GetInstrumentPanelFile());
    // Without a file name the line is still accepted and clears the one set before.
    Send(p, {"INSTPANL"});
    EXPECT_STREQ("", p.GetInstrumentPanelFile());
}

TEST(AvAirplaneCommand, GunsAndTheirBounds)
{
    AvAirplaneProperty p;
    Send(p, {"MACHNGUN 0m 0m 6m", "MACHNGN4 1m 0m 4m", "GUNDIREC 0m 1m 1m", "GUNINTVL 0.05"});
    // Guns are numbered from 1 in the keywords, so MACHNGN4 fills gunPosition[3]. Naming the
    // fourth gun also raises the count to 4, although guns 2 and 3 were given no position.
    EXPECT_EQ(4, p.data.numGun);
    EXPECT_EQ(6.0, p.data.gunPosition[0].z());
    EXPECT_EQ(1.0, p.data.gunPosition[3].x());
    // One GUNDIREC line sets the direction of every gun slot, used or not, and scales it to length
    // 1: (0, 1, 1) becomes (0, 0.707, 0.707).
    for (int i = 0; i < AVAIRPLANE_MAX_GUNS; ++i) {
        EXPECT_NEAR(sqrt(0.5), p.data.gunDirection[i].y(), 1e-12) << i;
    }
    EXPECT_EQ(0.05, p.GetGunInterval());
    // Both ends of the accepted range; -1 and 9 are among the refused lines above.
    Send(p, {"NMACHNGN 8", "NMACHNGN 0"});
    EXPECT_EQ(0, p.data.numGun);
    aerotest::CaptureErrorPrints errors;
    EXPECT_EQ(0, p.SendCommand("GUNINTVL 1e999"));
    EXPECT_EQ(0.05, p.GetGunInterval());  // the previous interval stays
}

TEST(AvAirplaneCommand, TurretLines)
{
    AvAirplaneProperty p;
    // NMTURRET creates the entries that the other lines address by an index from 0. TURRETPT and
    // TURRETHD give the lowest angle, the highest and then the neutral one.
    Send(p, {"NMTURRET 2", "TURRETPO 1 1m 2m 3m 90deg 0deg 0deg", "TURRETPT 1 -10deg 45deg 5deg",
             "TURRETHD 1 -90deg 90deg 0deg", "TURRETAM 1 250", "TURRETIV 1 0.2", "TURRETNM 1 \"top gun\"",
             "TURRETAR 1", "TURRETCT 1 Gunner", "TURRETRG 1 1.5km", "TURRETNH 1 ring", "TURRETNP 1 barrel",
             "TURRETGD 0", "TURRETCT 0 pilot"});
    ASSERT_EQ(2, p.data.turrets.GetN());
    ASSERT_EQ(2, p.weapons.turretStates.GetN());
    const AvTurret &t = p.data.turrets[1];
    EXPECT_EQ(3.0, t.position.z());
    EXPECT_NEAR(KW_PI / 2, t.attitude.h(), 1e-12);
    EXPECT_NEAR(45.0 * KW_PI / 180.0, t.pitchMax, 1e-12);
    EXPECT_NEAR(5.0 * KW_PI / 180.0, t.pitchNeutral, 1e-12);
    EXPECT_NEAR(-KW_PI / 2, t.headingMin, 1e-12);
    EXPECT_EQ(250, t.maxAmmo);
    // TURRETAM sets the capacity and also fills the turret's state to it, so the two arrays must
    // keep the same length. Turret 0 got no such line and holds the default of 1000.
    EXPECT_EQ(250, p.weapons.turretStates[1].ammo);
    EXPECT_EQ(1000, p.weapons.turretStates[0].ammo);
    EXPECT_EQ(0.2, t.interval);
    EXPECT_STREQ("top gun", t.turretNode.name.GetArray());
    EXPECT_STREQ("ring", t.headingNode.name.GetArray());
    EXPECT_STREQ("barrel", t.pitchNode.name.GetArray());
    EXPECT_EQ(AVTURRET_ANTIAIR, t.kindMask);
    EXPECT_EQ(AVTURRET_GUNNER, t.aiming);
    EXPECT_EQ(1500.0, t.range);
    EXPECT_EQ(AVTURRET_PILOT, p.data.turrets[0].aiming);
    // Each answer rests on a single turret: turret 1 is the anti-air one with a gunner, turret 0
    // the anti-ground one aimed by the pilot. The query must therefore look at all turrets, not
    // just the first.
    EXPECT_EQ(1, p.HasAntiAirTurret());
    EXPECT_EQ(1, p.HasAntiGroundTurret());
    EXPECT_EQ(1, p.HasPilotControlledTurret());
    EXPECT_EQ(1, p.HasGunnerControlledTurret());

    aerotest::CaptureErrorPrints errors;
    // With two turrets, index 2 is one past the end. The other lines name a valid turret but have
    // a missing, infinite or unknown value.
    const char *const refused[] = {"TURRETAM 2 10", "TURRETAM -1 10", "TURRETIV 1 1e999", "TURRETIV 1",
                                   "TURRETCT 1 ROBOT", "TURRETNM 1", "TURRETPT 1 1rad 2rad"};
    for (const char *line : refused) {
        EXPECT_EQ(0, p.SendCommand(line)) << line;
    }
    EXPECT_EQ(0.2, p.data.turrets[1].interval);
    EXPECT_EQ(AVTURRET_GUNNER, p.data.turrets[1].aiming);

    // A flight-record sample holds 42 turrets at most.
    Send(p, {"NMTURRET 42"});
    EXPECT_EQ(42, p.data.turrets.GetN());
    EXPECT_EQ(0, p.data.turrets[1].kindMask);  // all back to defaults
    // A refused count leaves the existing turrets in place; they are not cleared first.
    EXPECT_EQ(0, p.SendCommand("NMTURRET 43"));
    EXPECT_EQ(42, p.data.turrets.GetN());
    Send(p, {"NMTURRET 0"});
    EXPECT_EQ(0, p.weapons.turretStates.GetN());
}

TEST(AvAirplaneCommand, ControlWordsAndCameras)
{
    AvAirplaneProperty p;
    // A line without control words is accepted and does nothing harmful to the next one, which
    // carries two words at once.
    Send(p, {"SETCNTRL", "SETCNTRL ILS TRIM:0.2"});
    EXPECT_EQ(1, p.GetMonitorIls());
    EXPECT_EQ(0.2, p.controls.elevatorTrim);
    Send(p, {"SETCNTRL TRIM:5", "THRSTREV 2", "WEAPONCH AGM", "MONTRILS FALSE"});
    // TRIM:5 and THRSTREV 2 are accepted but held to 1.0, where other keywords refuse a value out
    // of range.
    EXPECT_EQ(1.0, p.controls.elevatorTrim);
    EXPECT_EQ(1.0, p.data.thrustReverserFactor);
    EXPECT_EQ(AVWEAPON_AGM65, p.GetWeaponOfChoice());
    EXPECT_EQ(0, p.GetMonitorIls());

    Send(p, {"EXCAMERA \"LEFT WING\" -5m 1m 0m 90deg 0deg 0deg OUTSIDE", "EXCAMERA SEAT 0m 1m 2m 0deg 0deg 0deg INSIDE"});
    ASSERT_EQ(2, p.data.extraCameras.GetN());
    EXPECT_STREQ("LEFT WING", p.data.extraCameras[0].name.GetArray());
    EXPECT_EQ(0, p.data.extraCameras[0].inside);
    EXPECT_EQ(1, p.data.extraCameras[1].inside);
    aerotest::CaptureErrorPrints errors;
    // A return of 0 does not mean that nothing changed: the unknown last word is reported, yet the
    // camera has already been added to the list.
    EXPECT_EQ(0, p.SendCommand("EXCAMERA TAIL 0m 1m -9m 0deg 0deg 0deg BEHIND"));
    // Switched off first so that the check for 1 can only be met by the ILS that follows the
    // unknown FOO.
    p.SetMonitorIls(0);
    EXPECT_EQ(0, p.SendCommand("SETCNTRL FOO ILS"));  // the good words still act
    EXPECT_EQ(1, p.GetMonitorIls());
    ASSERT_EQ(3, p.data.extraCameras.GetN());  // kept, as an outside camera
    EXPECT_EQ(0, p.data.extraCameras[2].inside);
}

TEST(AvAirplaneCommand, CountKeywordsTakeTheirNumberAsItComes)
{
    AvAirplaneProperty p;
    // These keywords are accepted with no number at all, while WEIGHCLN or GUNINTVL alone is
    // refused. A negative STRENGTH is stored as it is.
    Send(p, {"STRENGTH", "GUNPOWER", "RADARCRS", "MAXNMAAM", "INITIAAM", "STRENGTH -3", "RADARCRS 2x"});
    EXPECT_EQ(-3, p.GetStrength());
    EXPECT_EQ(1, p.GetGunPower());
    EXPECT_EQ(2.0, p.data.radarCrossSection);
}

// A whole number beyond the int range is held to it, whatever its low bits:
// 4294967297 is 2^32 + 1, which a cut to 32 bits would read as 1.
TEST(AvAirplaneCommand, WholeNumbersBeyondTheIntRangeAreHeldToIt)
{
    struct Row {
        // The last line is the one under test; those before it only create the turret or the
        // missile slot it needs.
        std::vector<const char *> lines;
        std::function<int(const AvAirplaneProperty &)> value;
        int expected;
    } rows[] = {
        {{"STRENGTH 4294967297"}, [](const AvAirplaneProperty &p) { return p.status.strength; }, INT_MAX},
        {{"GUNPOWER -4294967297"}, [](const AvAirplaneProperty &p) { return p.data.gunPower; }, INT_MIN},
        {{"MAXNMAAM 4294967297"}, [](const AvAirplaneProperty &p) { return p.data.maxNumAAM; }, INT_MAX},
        {{"INITIGUN 4294967297"}, [](const AvAirplaneProperty &p) { return p.weapons.numGunRound; }, INT_MAX},
        {{"NMTURRET 1", "TURRETAM 0 4294967297"}, [](const AvAirplaneProperty &p) { return p.data.turrets[0].maxAmmo; },
         INT_MAX},
        {{"AAMSLOT_ 1m 0m 0m", "MAXNMAAM 4", "LOADWEPN AIM9 4294967297"},
         [](const AvAirplaneProperty &p) { return p.weapons.numAIM9; }, 4},
    };
    // In the LOADWEPN row the number is first held to INT_MAX and then to the 4 missiles that
    // MAXNMAAM allows. Cut to 32 bits it would have loaded 1, so the expected 4 tells the two
    // apart.
    for (const Row &r : rows) {
        AvAirplaneProperty p;
        for (const char *line : r.lines) {
            ASSERT_EQ(1, p.SendCommand(line)) << line;
        }
        EXPECT_EQ(r.expected, r.value(p)) << r.lines.back();
    }
}

}  // namespace
