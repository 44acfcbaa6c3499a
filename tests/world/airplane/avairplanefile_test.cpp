/*
 * Checks how an airplane's data file becomes an AvAirplaneProperty and how that property is
 * written out again as command lines. Loading tests write a small text into a scratch folder, read
 * it through LoadAirplane and look at the resulting fields, at the return value and, for a refused
 * line, at the captured error text. Saving tests call SaveDataFile through Save for a given
 * version number, which decides between full and "*N" keywords and which lines are sent at all.
 * The round-trip tests feed those lines to an empty property through SendCommand, which needs them
 * in their written order, and then compare both the text and the fields.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testerrorsink.h"
#include "tests/world/airplane/airplanefixtures.h"
#include "world/airplane/avairplaneproperty.h"

namespace {

using aerotest::LoadAirplane;

// Copies engine strings into standard ones so that gtest can compare and print whole lists with
// one EXPECT_EQ.
std::vector<std::string> Texts(const KwArray<KwString> &lines)
{
    std::vector<std::string> v;
    for (int i = 0; i < lines.GetN(); ++i) {
        v.push_back(lines[i].GetArray());
    }
    return v;
}

// One property written at one version. The two lists stay apart because SaveDataFile fills them
// separately, and Replay sends main before turrets.
struct Saved {
    std::vector<std::string> main, turrets;
};

// A failed save is recorded but does not end the test: gtest's ASSERT macros need a function
// returning void, so EXPECT is used and whatever lines exist are still returned.
Saved Save(const AvAirplaneProperty &p, int version)
{
    KwArray<KwString> main, turrets;
    EXPECT_EQ(1, p.SaveDataFile(main, turrets, version));
    return Saved{Texts(main), Texts(turrets)};
}

// What a peer does with the lines: send each to a new property.
void Replay(AvAirplaneProperty &p, const Saved &saved)
{
    // The order matters: the turret list opens with the turret count (NMTURRET or *130), and the
    // lines after it address turrets by index. The loop runs over pointers so that neither list is
    // copied.
    for (const std::vector<std::string> *group : {&saved.main, &saved.turrets}) {
        for (const std::string &line : *group) {
            EXPECT_EQ(1, p.SendCommand(line.c_str())) << line;
        }
    }
}

// Matches the whole line, value and unit included, so "*145 3" is not found in "*145 30".
bool Contains(const std::vector<std::string> &lines, const std::string &line)
{
    for (const std::string &l : lines) {
        if (l == line) {
            return true;
        }
    }
    return false;
}

// Matches a prefix only, whatever value follows. The prefix may run on into the arguments, as in
// "TURRETNH 1", but a short one such as "*1" would also match "*14". A line shorter than the
// keyword compares unequal.
bool HasKeyword(const std::vector<std::string> &lines, const char *keyword)
{
    for (const std::string &l : lines) {
        if (l.compare(0, strlen(keyword), keyword) == 0) {
            return true;
        }
    }
    return false;
}

// gtest builds a new fixture object for each test, so each test has its own folder object. The
// member is protected because test bodies are classes derived from this one.
class AvAirplaneFile : public testing::Test
{
protected:
    AvAirplaneFile() : folder("airplanefile")
    {
    }
    aerotest::ScratchFolder folder;
};

// A file that cannot be opened gives 0, and the clean weight keeps the 0.0 of a new property.
TEST_F(AvAirplaneFile, MissingFileLeavesThePropertyUntouched)
{
    AvAirplaneProperty p;
    EXPECT_EQ(0, p.LoadDataFile(folder.File("none.dat").c_str()));
    EXPECT_EQ(0.0, p.data.weightClean);
}

// The loads are stated before the slots that carry them, so applying INITIAAM at once would find
// no slot. Put off to the end, 4 AIM9 over two AAMSLOT_ lines leave 2 on the first hardpoint, and
// the 3 rockets go to the single RKTSLOT_.
TEST_F(AvAirplaneFile, MissileLoadsWaitForTheEndOfTheFile)
{
    AvAirplaneProperty p;
    ASSERT_EQ(1, LoadAirplane(p,
                              "INITIAAM 4\n"
                              "INITRCKT 3\n"
                              "AAMSLOT_ 1m 0m 0m\n"
                              "AAMSLOT_ -1m 0m 0m\n"
                              "RKTSLOT_ 0m -1m 0m\n",
                              folder));
    EXPECT_EQ(4, p.GetNumWeapon(AVWEAPON_AIM9));
    EXPECT_EQ(2, p.weapons.hardpointLoads[0].count);
    EXPECT_EQ(3, p.GetNumWeapon(AVWEAPON_ROCKET));
}

TEST_F(AvAirplaneFile, ARefusedLineEndsTheLoad)
{
    AvAirplaneProperty p;
    // Has to exist before the load, since the message is printed while the file is being read.
    aerotest::CaptureErrorPrints errors;
    EXPECT_EQ(0, LoadAirplane(p,
                              "INITIAAM 2\n"
                              "AAMSLOT_ 1m 0m 0m\n"
                              "WEIGHCLN 900kg\n"
                              "WINGSPAN 10m\n"
                              "WEIGFUEL 100kg\n",
                              folder));
    // The message names the place by a line number counted from 1: WINGSPAN is the fourth line of
    // the text.
    EXPECT_EQ(aerotest::Place(folder.File("airplane.dat"), 4) + "Error in keyword:WINGSPAN 10m\n", errors.Text());
    EXPECT_EQ(900.0, p.data.weightClean);  // what came before stays
    // WEIGFUEL stands after the refused line, so it is never reached.
    EXPECT_EQ(0.0, p.data.weightFuel);
    EXPECT_EQ(0, p.GetNumWeapon(AVWEAPON_AIM9));  // the kept loads are dropped
}

// Values the firing loops cannot take are mended and the file reads on: an
// interval of 0 or less (a short one written as "0.00sec" by the engine's
// own writer) becomes the least interval, a gun direction of no length
// leaves the guns as they point.
TEST_F(AvAirplaneFile, UnusableGunValuesAreMendedNotRefused)
{
    // Each row states all three results, not just the one its line changes. The untouched ones
    // must keep the values of kFullData: 0.1 s for the guns, 0.25 s for turret 0 and guns pointing
    // along +z. In the last row 1e999 exceeds the range of a double.
    struct Row {
        const char *what;
        const char *line;
        double gunInterval;
        double turretInterval;
        // Has to be 0 or 1, because the check below expects z = 1 - y: 0 stands for the direction
        // (0, 0, 1) and 1 for (0, 1, 0).
        double gunDirectionY;
    } rows[] = {
        {"gun interval 0.00sec", "GUNINTVL 0.00sec\n", 0.01, 0.25, 0.0},
        {"negative gun interval", "GUNINTVL -1\n", 0.01, 0.25, 0.0},
        {"turret interval 0.00sec", "TURRETIV 0 0.00sec\n", 0.1, 0.01, 0.0},
        {"negative turret interval", "TURRETIV 0 -0.5sec\n", 0.1, 0.01, 0.0},
        {"the least interval itself", "GUNINTVL 0.01\n", 0.01, 0.25, 0.0},
        {"gun direction 0 0 0 keeps the last one", "GUNDIREC 0m 1m 0m\nGUNDIREC 0m 0m 0m\n", 0.1, 0.25, 1.0},
        {"a gun direction that is not finite reads as 0 0 0", "GUNDIREC 0m 1m 0m\nGUNDIREC 1e999m 0m 0m\n", 0.1, 0.25,
         1.0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        AvAirplaneProperty p;
        // The row's line follows the full data and so overrides it. The closing weight differs
        // from the fixture's 9000 kg, so finding 1234 proves that reading went on past the odd
        // line.
        std::string text = std::string(aerotest::kFullData) + r.line + "WEIGHCLN 1234kg\n";
        ASSERT_EQ(1, LoadAirplane(p, text.c_str(), folder));
        EXPECT_EQ(1234.0, p.data.weightClean);  // the lines after it were read
        EXPECT_DOUBLE_EQ(r.gunInterval, p.GetGunInterval());
        // Stops the test before turrets[0] is indexed if the turrets are not there.
        ASSERT_EQ(2, p.data.turrets.GetN());
        EXPECT_DOUBLE_EQ(r.turretInterval, p.data.turrets[0].interval);
        // GUNDIREC carries no gun number, so one line has to turn all the guns alike.
        for (int i = 0; i < AVAIRPLANE_MAX_GUNS; ++i) {
            EXPECT_DOUBLE_EQ(r.gunDirectionY, p.data.gunDirection[i].y()) << i;
            EXPECT_DOUBLE_EQ(1.0 - r.gunDirectionY, p.data.gunDirection[i].z()) << i;
        }
    }
}

TEST_F(AvAirplaneFile, LineEndsAndLongLines)
{
    AvAirplaneProperty lf, crlf;
    ASSERT_EQ(1, LoadAirplane(lf, aerotest::kTransportData, folder, "lf.dat"));
    std::string text;
    // Builds the same file with "\r\n" line ends, so any difference between the two properties
    // comes from the extra character.
    for (const char *c = aerotest::kTransportData; *c != 0; ++c) {
        text += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
    }
    ASSERT_EQ(1, LoadAirplane(crlf, text.c_str(), folder, "crlf.dat"));
    EXPECT_EQ(lf.data.liftSlope, crlf.data.liftSlope);
    // The identifier is text, so a carriage return left on the end of the line would show up here.
    EXPECT_STREQ("SAMPLE_TRANSPORT", crlf.GetIdentifier());

    // Words past the 255th character of a line are not read.
    AvAirplaneProperty p;
    // "REM " and 251 letters fill exactly 255 characters, which puts WEIGHCLN beyond the limit.
    // The next line must still be read as a line of its own.
    std::string longLine = "REM " + std::string(251, 'x') + " WEIGHCLN 1kg\nWEIGFUEL 5kg\n";
    ASSERT_EQ(1, LoadAirplane(p, longLine.c_str(), folder, "long.dat"));
    EXPECT_EQ(5.0, p.data.weightFuel);
    // "STRENGTH 7" is 10 characters and the blanks add 245, so the 8 is the 256th character and
    // must not reach the parser as a second argument.
    std::string cut = "STRENGTH 7" + std::string(245, ' ') + "8\n";
    ASSERT_EQ(1, LoadAirplane(p, cut.c_str(), folder, "cut.dat"));
    EXPECT_EQ(7, p.GetStrength());
}

TEST_F(AvAirplaneFile, CompactedAndFullLines)
{
    AvAirplaneProperty p;
    ASSERT_EQ(1, LoadAirplane(p, aerotest::kFullData, folder));
    Saved now = Save(p, 20060828);
    // The same two lines appear below with full keywords: *0 is AFTBURNR and *3 is WEIGHCLN.
    EXPECT_EQ("*0 TRUE", now.main[0]);
    EXPECT_EQ("*3 9000kg", now.main[1]);
    EXPECT_TRUE(Contains(now.main, "AIRCLASS AIRPLANE"));
    // AUTOCALC has to come last, since a peer acts on each line as it arrives and the derived
    // coefficients need all the values before it.
    EXPECT_EQ("AUTOCALC", now.main.back());
    EXPECT_TRUE(Contains(now.main, "*145 3"));   // NMACHNGN
    EXPECT_TRUE(Contains(now.main, "*129 0.10sec"));  // GUNINTVL
    EXPECT_EQ("*130 2", now.turrets[0]);

    Saved old = Save(p, 20050206);
    EXPECT_EQ("AFTBURNR TRUE", old.main[0]);
    EXPECT_EQ("WEIGHCLN 9000kg", old.main[1]);
    EXPECT_TRUE(Contains(old.main, "MACHNGN2 -1.50m 0.25m 4.00m"));
    EXPECT_TRUE(Contains(old.main, "CRITAOAP 0.375rad"));
    EXPECT_TRUE(Contains(old.main, "PSTMYAW_ 0.25rad"));
    // Searched by keyword rather than by whole line, so that a gated line fails the test whatever
    // value it carries.
    for (const char *gated : {"BOMINBAY", "BMBAYRCS", "GUNINTVL", "NMACHNGN"}) {
        EXPECT_FALSE(HasKeyword(old.main, gated)) << gated;
    }
    EXPECT_EQ("NMTURRET 2", old.turrets[0]);
    EXPECT_TRUE(Contains(old.turrets, "TURRETNM 0 \"tail gun\""));
    EXPECT_TRUE(Contains(old.turrets, "TURRETCT 1 PILOT"));
    EXPECT_TRUE(Contains(old.turrets, "TURRETRG 1 1200.5m"));
    // The index is part of the prefix because turret 0 does have a heading node and sends its own
    // TURRETNH line.
    EXPECT_FALSE(HasKeyword(old.turrets, "TURRETNH 1"));  // no name, no line

    // The gates lie between versions: 20050207 gets the bomb-bay and gun
    // interval lines, 20060805 the gun count and the compact keywords.
    Saved between = Save(p, 20060804);
    EXPECT_EQ("AFTBURNR TRUE", between.main[0]);
    EXPECT_FALSE(HasKeyword(between.main, "NMACHNGN"));
    // The keyword is still written in full here: the gate that admits the line comes earlier than
    // the one that shortens keywords.
    EXPECT_TRUE(Contains(Save(p, 20050207).main, "GUNINTVL 0.10sec"));
    EXPECT_TRUE(Contains(Save(p, 20060805).main, "*145 3"));

    KwString line;
    // A word without a number is no error: the line passes through unchanged and the call still
    // returns KWOK.
    ASSERT_EQ(KWOK, AvCompactDataLine(line, "UNKNOWNW 1 2", 20060828));
    EXPECT_STREQ("UNKNOWNW 1 2", line.GetArray());
    // Only the keyword is replaced. The tab after it and the value are kept as they are.
    ASSERT_EQ(KWOK, AvCompactDataLine(line, "REFVLAND\t70m/s", 20060828));
    EXPECT_STREQ("*48\t70m/s", line.GetArray());
}

// What a peer receives, line by line, written out from the line formats and
// the fixture's values; a turret without values of its own sends the
// defaults (heading -2 pi..2 pi, pitch 0..pi/6, 1000 rounds, 0.5 s). An old
// peer gets full keywords and neither the gun count nor the bomb-bay and
// gun-interval lines; a new one the same lines with "*N" keywords, the
// class and AUTOCALC in full.
TEST_F(AvAirplaneFile, WireFormOfTheFullAirplaneByteForByte)
{
    // Comparing vectors checks the count and the order of the lines as well as their text, so
    // moving a line within SaveDataFile fails this test.
    const std::vector<std::string> oldMain = {
        "AFTBURNR TRUE", "WEIGHCLN 9000kg", "WEIGFUEL 3000kg", "WEIGLOAD 5000kg", "FUELABRN 2.5kg",
        "FUELMILI 0.5kg", "CRITAOAP 0.375rad", "CRITAOAM -0.250rad", "CRITSPED 280m/s", "MAXSPEED 400m/s",
        "HASSPOIL TRUE", "RETRGEAR TRUE", "VARGEOMW TRUE", "CLVARGEO -0.25", "CDVARGEO -0.5", "CLBYFLAP 0.75",
        "CDBYFLAP 1.25", "CDBYGEAR 0.5", "CDSPOILR 2.5", "WINGAREA 28m^2", "MXIPTAOA 0.500rad",
        "MXIPTSSA 0.125rad", "MXIPTROL 4.500rad", "CPITMANE 2.5", "CPITSTAB 1.5", "CYAWMANE 1.25",
        "CYAWSTAB 0.75", "CROLLMAN 3.5", "REFVCRUS 250m/s", "REFACRUS 8000m", "REFVLAND 70.5m/s",
        "REFAOALD 0.125rad", "REFLNRWY 1500m", "REFTHRLD 0.5", "REFTCRUS 0.625", "MANESPD1 50m/s",
        "MANESPD2 120m/s", "THRSTREV 0.25", "HTRADIUS 12.5m", "STRENGTH 7", "THRAFTBN 110000N",
        "THRMILIT 70000N", "MANESPD3 150m/s", "RADARCRS 0.75", "MACHNGN2 -1.50m 0.25m 4.00m", "TRSTVCTR TRUE",
        "TRSTDIR0 0.00m 0.00m 1.00m", "TRSTDIR1 0.00m 0.50m 1.00m", "PSTMPTCH 0.5rad", "PSTMYAW_ 0.25rad",
        "PSTMROLL 1.5rad", "AIRCLASS AIRPLANE", "GUNPOWER 3", "AUTOCALC",
    };
    // Four lines have no counterpart in the old list: *145, *123, *124 and *129. The numbers don't
    // rise with the sending order; *110, for instance, stands between *58 and *61.
    const std::vector<std::string> newMain = {
        "*0 TRUE", "*3 9000kg", "*4 3000kg", "*5 5000kg", "*6 2.5kg", "*7 0.5kg", "*11 0.375rad",
        "*12 -0.250rad", "*13 280m/s", "*14 400m/s", "*15 TRUE", "*16 TRUE", "*17 TRUE", "*18 -0.25",
        "*19 -0.5", "*20 0.75", "*21 1.25", "*22 0.5", "*23 2.5", "*24 28m^2", "*25 0.500rad", "*26 0.125rad",
        "*27 4.500rad", "*28 2.5", "*29 1.5", "*30 1.25", "*31 0.75", "*32 3.5", "*46 250m/s", "*47 8000m",
        "*48 70.5m/s", "*49 0.125rad", "*50 1500m", "*53 0.5", "*54 0.625", "*57 50m/s", "*58 120m/s",
        "*110 0.25", "*61 12.5m", "*66 7", "*1 110000N", "*2 70000N", "*73 150m/s", "*74 0.75",
        "*75 -1.50m 0.25m 4.00m", "*145 3", "*100 TRUE", "*101 0.00m 0.00m 1.00m", "*102 0.00m 0.50m 1.00m",
        "*103 0.5rad", "*104 0.25rad", "*105 1.5rad", "AIRCLASS AIRPLANE", "*80 3", "*123 TRUE", "*124 0.5",
        "*129 0.10sec", "AUTOCALC",
    };
    // Turret 1 sends no TURRETAR line and none for names it lacks. Its default angles show the
    // rounding to two decimals: pi/6 is written as 0.52rad and 2 pi as 6.28rad.
    const std::vector<std::string> oldTurrets = {
        "NMTURRET 2",
        "TURRETPO 0 0.00m 1.50m -4.00m 0.50rad 0.25rad -0.25rad",
        "TURRETPT 0 -0.25rad 1.50rad 0.50rad",
        "TURRETHD 0 -2.50rad 2.50rad 0.75rad",
        "TURRETAM 0 500",
        "TURRETIV 0 0.25sec",
        "TURRETNM 0 \"tail gun\"",
        "TURRETAR 0",
        "TURRETGD 0",
        "TURRETCT 0 GUNNER",
        "TURRETRG 0 2500m",
        "TURRETNH 0 \"tail heading\"",
        "TURRETNP 0 \"tail pitch\"",
        "TURRETPO 1 1.00m -1.00m 2.00m 0.00rad 0.00rad 0.00rad",
        "TURRETPT 1 0.00rad 0.52rad 0.00rad",
        "TURRETHD 1 -6.28rad 6.28rad 0.00rad",
        "TURRETAM 1 1000",
        "TURRETIV 1 0.50sec",
        "TURRETGD 1",
        "TURRETCT 1 PILOT",
        "TURRETRG 1 1200.5m",
    };
    const std::vector<std::string> newTurrets = {
        "*130 2",
        "*131 0 0.00m 1.50m -4.00m 0.50rad 0.25rad -0.25rad",
        "*132 0 -0.25rad 1.50rad 0.50rad",
        "*133 0 -2.50rad 2.50rad 0.75rad",
        "*134 0 500",
        "*135 0 0.25sec",
        "*136 0 \"tail gun\"",
        "*137 0",
        "*138 0",
        "*139 0 GUNNER",
        "*140 0 2500m",
        "*141 0 \"tail heading\"",
        "*142 0 \"tail pitch\"",
        "*131 1 1.00m -1.00m 2.00m 0.00rad 0.00rad 0.00rad",
        "*132 1 0.00rad 0.52rad 0.00rad",
        "*133 1 -6.28rad 6.28rad 0.00rad",
        "*134 1 1000",
        "*135 1 0.50sec",
        "*138 1",
        "*139 1 PILOT",
        "*140 1 1200.5m",
    };
    AvAirplaneProperty p;
    ASSERT_EQ(1, LoadAirplane(p, aerotest::kFullData, folder));
    Saved old = Save(p, 20050206), now = Save(p, 20060828);
    EXPECT_EQ(oldMain, old.main);
    EXPECT_EQ(oldTurrets, old.turrets);
    EXPECT_EQ(newMain, now.main);
    EXPECT_EQ(newTurrets, now.turrets);

    // A propeller engine sends its power, efficiency and least speed where a
    // jet sends its thrusts; the trainer's strength is the default 10.
    AvAirplaneProperty trainer;
    ASSERT_EQ(1, LoadAirplane(trainer, aerotest::kTrainerData, folder));
    Saved t = Save(trainer, 20050206);
    // Keeps the iterators below inside the list, which reach up to begin() + 45.
    ASSERT_GE(t.main.size(), 46u);
    // STRENGTH is the 40th line, index 39, as in oldMain above. The six lines taken run from there
    // to RADARCRS at index 44; a jet has two thrust lines where the propeller has three.
    const std::vector<std::string> engine(t.main.begin() + 39, t.main.begin() + 45);
    EXPECT_EQ(std::vector<std::string>({"STRENGTH 10", "PROPELLR 120000.00J/s", "PROPEFCY 0.800",
                                        "PROPVMIN 20.000m/s", "MANESPD3 100m/s", "RADARCRS 1"}),
              engine);
    // The count is sent even when there are no turrets.
    EXPECT_EQ(std::vector<std::string>({"NMTURRET 0"}), t.turrets);
}

// Every written field comes back, the derived coefficients agree, and the
// second writing equals the first.
TEST_F(AvAirplaneFile, SavedLinesReadBackToAnEqualProperty)
{
    // One jet and one propeller airplane, so that both forms of the engine lines are read back.
    for (const char *data : {aerotest::kFullData, aerotest::kTrainerData}) {
        // One version above all the gates and one below them, so both keyword forms are replayed.
        for (int version : {20060828, 20050206}) {
            AvAirplaneProperty original, copy;
            ASSERT_EQ(1, LoadAirplane(original, data, folder));
            Saved first = Save(original, version);
            Replay(copy, first);
            Saved second = Save(copy, version);
            // Text is compared because rounding loses digits: a pitch limit of pi/6 goes out as
            // 0.52rad and comes back as 0.52, which differs from the original field but is written
            // as 0.52rad again.
            EXPECT_EQ(first.main, second.main) << version;
            EXPECT_EQ(first.turrets, second.turrets) << version;
            // None of the derived coefficients has a line of its own. The copy has to work them
            // out from the values it received, so a difference here points to a missing or rounded
            // input.
            EXPECT_EQ(original.data.liftCoefficientAtZero, copy.data.liftCoefficientAtZero);
            EXPECT_EQ(original.data.liftSlope, copy.data.liftSlope);
            EXPECT_EQ(original.data.dragCoefficientMin, copy.data.dragCoefficientMin);
            EXPECT_EQ(original.data.dragFactor, copy.data.dragFactor);
            EXPECT_EQ(original.data.dragCoefficientAtMaxSpeed, copy.data.dragCoefficientAtMaxSpeed);
            EXPECT_EQ(original.data.brakingForce, copy.data.brakingForce);
            EXPECT_EQ(original.data.propellerLowSpeedSlope, copy.data.propellerLowSpeedSlope);
            EXPECT_EQ(original.IsJet(), copy.IsJet());
            EXPECT_EQ(original.data.turrets.GetN(), copy.data.turrets.GetN());
        }
    }
}

// Covers what comparing texts cannot: a field that is never written leaves both texts equal, yet
// differs between a and b.
TEST_F(AvAirplaneFile, RoundTripOfTheFullPropertyFieldByField)
{
    AvAirplaneProperty a, b;
    ASSERT_EQ(1, LoadAirplane(a, aerotest::kFullData, folder));
    Replay(b, Save(a, 20060828));
    EXPECT_EQ(a.data.hasAfterburner, b.data.hasAfterburner);
    EXPECT_EQ(a.data.thrustAfterburner, b.data.thrustAfterburner);
    EXPECT_EQ(a.data.weightLoad, b.data.weightLoad);
    EXPECT_EQ(a.data.fuelAfterburner, b.data.fuelAfterburner);
    EXPECT_EQ(a.data.criticalAOANegative, b.data.criticalAOANegative);
    EXPECT_EQ(a.data.criticalSpeed, b.data.criticalSpeed);
    EXPECT_EQ(a.data.hasVariableGeometryWing, b.data.hasVariableGeometryWing);
    EXPECT_EQ(a.data.cdSpoiler, b.data.cdSpoiler);
    EXPECT_EQ(a.data.maxInputSideslip, b.data.maxInputSideslip);
    EXPECT_EQ(a.data.yawStability, b.data.yawStability);
    EXPECT_EQ(a.data.thrustReverserFactor, b.data.thrustReverserFactor);
    EXPECT_EQ(a.data.hitRadius, b.data.hitRadius);
    // A literal is stricter than comparing with a, which would also pass if both properties had
    // kept the same default.
    EXPECT_EQ(7, b.GetStrength());
    EXPECT_EQ(a.data.maneuverSpeed3, b.data.maneuverSpeed3);
    EXPECT_EQ(a.data.radarCrossSection, b.data.radarCrossSection);
    EXPECT_EQ(3, b.data.numGun);
    // The keyword MACHNGN2 counts guns from 1 and the array from 0, so its position lands at index
    // 1.
    EXPECT_EQ(-1.5, b.data.gunPosition[1].x());
    EXPECT_EQ(1, b.HasThrustVectoring());
    EXPECT_EQ(0.5, b.data.thrustDirection1.y());
    EXPECT_EQ(a.data.postStallRoll, b.data.postStallRoll);
    EXPECT_EQ(3, b.GetGunPower());
    EXPECT_EQ(1, b.GetBombInBay());
    EXPECT_EQ(0.5, b.GetBombBayRadarCrossSection());
    EXPECT_EQ(0.1, b.GetGunInterval());
    const AvTurret &ta = a.data.turrets[0], &tb = b.data.turrets[0];
    EXPECT_EQ(ta.attitude.b(), tb.attitude.b());
    EXPECT_EQ(ta.headingNeutral, tb.headingNeutral);
    EXPECT_EQ(500, tb.maxAmmo);
    // The ammunition line has to fill the turret's present stock as well as its maximum.
    EXPECT_EQ(500, b.weapons.turretStates[0].ammo);
    EXPECT_EQ(0.25, tb.interval);
    // TURRETAR and TURRETGD arrive as separate lines, so the second must add its bit and not
    // replace the first.
    EXPECT_EQ(AVTURRET_ANTIAIR | AVTURRET_ANTIGROUND, tb.kindMask);
    EXPECT_EQ(AVTURRET_GUNNER, tb.aiming);
    EXPECT_STREQ("tail pitch", tb.pitchNode.name.GetArray());
    EXPECT_EQ(1200.5, b.data.turrets[1].range);
    // Follows from turret 1, whose control line names PILOT; turret 0 is worked by the gunner.
    EXPECT_EQ(1, b.HasPilotControlledTurret());
}

}  // namespace
