/*
 * Drives AvGroundProperty from the outside: through single text commands, a whole data file,
 * damage, and a record sample taken from one object and applied to another. Each test starts from
 * freshly built objects, feeds them input and then reads the public status, data and arms fields
 * or the query methods. SendCommand answers 1 for a line it takes and 0 for one it refuses. A
 * refusal also shows up as an error, which the tests catch either as printed text or as log
 * entries with source and line number.
 */
#include "core/kwconstants.h"
#include "world/ground/avgroundproperty.h"

#include <math.h>
#include <string.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/testerrorsink.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"

namespace {

// Angles in the fields are radians, so a line of "90deg" must be compared with 90 * kDeg, about
// 1.5708.
const double kDeg = KW_PI / 180.0;

// Ties a keyword and its number to a check that has to be false on a default object and true once
// the line was taken.
struct KeywordCase {
    // The number written after the star in the indexed form. The test reads it from here and not
    // from the row's place in the table.
    int index;
    const char *keyword;
    // May be empty for keywords that take no argument; the line sent then ends in the space after
    // the keyword.
    const char *args;
    // Judges the object after the line. Most rows compare exactly, which works because their
    // values come out as the same double on both sides; "-3x" must give -3, since an integer
    // argument ends at its last digit.
    std::function<bool(const AvGroundProperty &)> took;
};

// One line of every keyword, with what it must change from the defaults.
const KeywordCase kKeywords[] = {
    {0, "POSITION", "1m 2m 3m", [](const AvGroundProperty &g) { return g.status.position == KwVec3(1, 2, 3); }},
    {1, "ATTITUDE", "90deg 0deg 0deg", [](const AvGroundProperty &g) { return fabs(g.status.attitude.h() - 90 * kDeg) < 1e-9; }},
    {2, "HTRADIUS", "25m", [](const AvGroundProperty &g) { return g.data.hitRadius == 25.0; }},
    {3, "STRENGTH", "25", [](const AvGroundProperty &g) { return g.status.strength == 25; }},
    {4, "INITIGUN", "0", [](const AvGroundProperty &g) { return g.arms.gunRounds == 0; }},
    {5, "INITISAM", "-3x", [](const AvGroundProperty &g) { return g.arms.missileCount == -3; }},
    {6, "MAXSPEED", "10m/s", [](const AvGroundProperty &g) { return g.data.maxSpeed == 10.0; }},
    {7, "MAXROTAT", "1rad", [](const AvGroundProperty &g) { return g.data.maxTurnRate == 1.0; }},
    {8, "MINAIMPI", "10deg", [](const AvGroundProperty &g) { return g.data.gunMinPitch == 10 * kDeg && g.data.missileMinPitch == 10 * kDeg && g.data.cannonMinPitch == 10 * kDeg; }},
    {9, "MAXAIMPI", "1rad", [](const AvGroundProperty &g) { return g.data.gunMaxPitch == 1 && g.data.missileMaxPitch == 1 && g.data.cannonMaxPitch == 1; }},
    {10, "IDENTIFY", "\"big tower\"", [](const AvGroundProperty &g) { return strcmp(g.data.identifier, "BIG_TOWER") == 0; }},
    {11, "AIMROTAT", "2rad", [](const AvGroundProperty &g) { return g.data.aimHeadingRate == 2.0; }},
    {12, "AIMPITCH", "3rad", [](const AvGroundProperty &g) { return g.data.aimPitchRate == 3.0; }},
    {13, "GUNRANGE", "1km", [](const AvGroundProperty &g) { return g.data.gunRange == 1000.0; }},
    {14, "SAMRANGE", "2km", [](const AvGroundProperty &g) { return g.data.missileRange == 2000.0; }},
    {15, "MINIDAMG", "4", [](const AvGroundProperty &g) { return g.data.minimumDamage == 4; }},
    {16, "ANTIGRND", "TRUE", [](const AvGroundProperty &g) { return g.IsAntiGround() == 1; }},
    {17, "CONSTHDG", "1rad", [](const AvGroundProperty &g) { return g.data.constHeadingRate == 1.0; }},
    {18, "CONSTPCH", "1rad", [](const AvGroundProperty &g) { return g.data.constPitchRate == 1.0; }},
    {19, "CONSTBNK", "1rad", [](const AvGroundProperty &g) { return g.data.constBankRate == 1.0; }},
    {20, "HUGROUND", "TRUE", [](const AvGroundProperty &g) { return g.IsHugGround() == 1; }},
    {21, "VORRANGE", "5km", [](const AvGroundProperty &g) { return g.GetVorRange() == 5000.0; }},
    {22, "CANRANGE", "3km", [](const AvGroundProperty &g) { return g.data.cannonRange == 3000.0; }},
    {23, "INITCANO", "50", [](const AvGroundProperty &g) { return g.arms.cannonRounds == 50; }},
    {24, "GRNDTYPE", "NAVYSHIP", [](const AvGroundProperty &g) { return g.data.groundType == AVGROUND_NAVYSHIP; }},
    {25, "GAMEOBJE", "FALSE", [](const AvGroundProperty &g) { return g.IsNotGameObject() == 1; }},
    {26, "AAAMOUNT", "1m 1m 1m", [](const AvGroundProperty &g) { return g.data.gunMount == KwVec3(1, 1, 1); }},
    {27, "SAMMOUNT", "2m 2m 2m", [](const AvGroundProperty &g) { return g.data.missileMount == KwVec3(2, 2, 2); }},
    {28, "CANMOUNT", "3m 3m 3m", [](const AvGroundProperty &g) { return g.data.cannonMount == KwVec3(3, 3, 3); }},
    {29, "AAAMAXPI", "1rad", [](const AvGroundProperty &g) { return g.data.gunMaxPitch == 1.0; }},
    {30, "AAAMINPI", "0.5rad", [](const AvGroundProperty &g) { return g.data.gunMinPitch == 0.5; }},
    {31, "SAMMAXPI", "1rad", [](const AvGroundProperty &g) { return g.data.missileMaxPitch == 1.0; }},
    {32, "SAMMINPI", "0.5rad", [](const AvGroundProperty &g) { return g.data.missileMinPitch == 0.5 && g.data.gunMinPitch == 0.0; }},
    {33, "CANMAXPI", "1rad", [](const AvGroundProperty &g) { return g.data.cannonMaxPitch == 1.0; }},
    {34, "CANMINPI", "0.5rad", [](const AvGroundProperty &g) { return g.data.cannonMinPitch == 0.5; }},
    {35, "CANFLOAT", "TRUE", [](const AvGroundProperty &g) { return g.CanFloat() == 1; }},
    {36, "STYUPRIT", "TRUE", [](const AvGroundProperty &g) { return g.StaysUpright() == 1; }},
    {37, "NOSHADOW", "TRUE", [](const AvGroundProperty &g) { return g.HasNoShadow() == 1; }},
    {38, "USEAIMAT", "0m 5m 0m", [](const AvGroundProperty &g) { return g.data.aimPoint == KwVec3(0, 5, 0) && (g.data.flags & AVGROUNDFLAG_USEAIMAT) != 0; }},
    {39, "ASMTARGT", "", [](const AvGroundProperty &g) { return g.data.flags == AVGROUNDFLAG_ASMTARGET; }},
    {40, "TRACKAIR", "", [](const AvGroundProperty &g) { return g.TracksAir() == 1; }},
    {41, "TARGTANY", "", [](const AvGroundProperty &g) { return g.TargetsAny() == 1; }},
    {42, "VISLDAID", "Papi", [](const AvGroundProperty &g) { return g.IsPapi() == 1; }},
    {43, "DISTMESR", "TRUE", [](const AvGroundProperty &g) { return g.data.dme == 1; }},
    {44, "SAMRLOAD", "4 30.5", [](const AvGroundProperty &g) { return g.data.salvoSize == 4 && g.arms.salvoCounter == 4 && g.data.reloadTime == 30.5; }},
};

TEST(AvGroundPropertyTest, EveryKeywordByNameAndByIndex)
{
    // A keyword added to the class without a row here stops the test at once, so the table has to
    // grow together with AVGROUNDPROPERTY_KEYWORDS.
    ASSERT_EQ(AVGROUNDPROPERTY_KEYWORDS, (int)(sizeof(kKeywords) / sizeof(kKeywords[0])));
    for (const KeywordCase &c : kKeywords) {
        // New objects for each row keep one keyword's effect out of the next check. The ASMTARGT
        // row depends on this, as it wants its flag to be the only one set.
        AvGroundProperty byName, byIndex;
        std::string named = std::string(c.keyword) + " " + c.args;
        // Builds the numbered form of the same line: "STRENGTH 25" becomes "*3 25".
        std::string indexed = "*" + std::to_string(c.index) + " " + c.args;
        EXPECT_EQ(1, byName.SendCommand(named.c_str())) << named;
        EXPECT_TRUE(c.took(byName)) << named;
        EXPECT_EQ(1, byIndex.SendCommand(indexed.c_str())) << indexed;
        EXPECT_TRUE(c.took(byIndex)) << indexed;
        // Without this check a row whose value equals the default would pass even if the command
        // did nothing. "INITIGUN 0" proves something only because the default gun rounds are not
        // 0.
        EXPECT_FALSE(c.took(AvGroundProperty())) << "the default already has " << named;
    }
}

TEST(AvGroundPropertyTest, RefusedLinesLeaveTheFieldsAndSayWhy)
{
    // Covers unknown words, missing arguments, a speed without its unit and bad indexes. The
    // highest index is 44, so "*45" is the first one past the end. "*3x" is refused although
    // "STRENGTH 12abc" is taken: an index has to be a clean number, an argument does not. "Papi"
    // is accepted elsewhere, "pApI" is not.
    const char *const refused[] = {
        "GRNDTYPE ship", "VISLDAID", "VISLDAID pApI", "DISTMESR", "SAMRLOAD 4", "STRENGTH",
        "*45 1", "*-1 1", "*3x 25", "REM a remark", "POSITION 1m 2m", "MAXSPEED 20",
        "HTRADIUS", "IDENTIFY",
    };
    for (const char *line : refused) {
        // Made anew for each line, so the text compared below belongs to that line alone.
        aerotest::CaptureErrorPrints errors;  // a bad unit's own message comes first
        AvGroundProperty g;
        EXPECT_EQ(0, g.SendCommand(line)) << line;
        const std::string said = std::string("Error:") + line + "\n";
        const std::string &text = errors.Text();
        // Has to stop the test, because the subtraction below is unsigned: with a text shorter
        // than the expected message it would wrap round and substr would throw.
        ASSERT_LE(said.size(), text.size()) << line;
        // find returns the first "Error:" in the text. If that is already the start of the tail,
        // there is no earlier refusal message.
        EXPECT_EQ(text.size() - said.size(), text.find("Error:")) << text;  // the refusal, once, last
        EXPECT_EQ(said, text.substr(text.size() - said.size()));
        // These three are the default values, and the fields that lines such as "*3x 25",
        // "GRNDTYPE ship" and "VISLDAID pApI" aim at.
        EXPECT_EQ(10, g.status.strength);
        EXPECT_EQ(AVGROUND_STATIC, g.data.groundType);
        EXPECT_EQ(AVLANDINGAID_NONE, g.data.landingAid);
    }
    // Blank lines count as taken, which lets a data file contain them.
    AvGroundProperty g;
    EXPECT_EQ(1, g.SendCommand(""));
    EXPECT_EQ(1, g.SendCommand("   "));
}

// A number is its leading digits, held to the range of int; one that is not
// finite reads as 0, never as a NaN or an infinite reload time.
TEST(AvGroundPropertyTest, NumbersReadTheirLeadingDigitsAndANonFiniteOneAsZero)
{
    // A salvo of 0 marks a row that sends no SAMRLOAD. In the SAMRLOAD rows the strength of 10 is
    // the untouched default.
    const struct
    {
        const char *line;
        int strength, salvo;
        double reload;
    } rows[] = {
        {"STRENGTH 12abc", 12, 0, 0.0},
        {"STRENGTH abc", 0, 0, 0.0},
        {"STRENGTH 99999999999", 2147483647, 0, 0.0},
        {"SAMRLOAD 3x 2.5s", 10, 3, 2.5},
        {"SAMRLOAD 4 nan", 10, 4, 0.0},
        {"SAMRLOAD 4 1e999", 10, 4, 0.0},
        {"SAMRLOAD 4 -inf", 10, 4, 0.0},
    };
    for (const auto &r : rows) {
        AvGroundProperty g;
        // Malformed numbers are still a success here: "12abc" gives 12, "abc" gives 0, and
        // 99999999999 is held at the largest int, 2147483647. 1e999 is too large for a double, so
        // it counts as infinite and gives 0.
        EXPECT_EQ(1, g.SendCommand(r.line)) << r.line;
        EXPECT_EQ(r.strength, g.status.strength) << r.line;
        if (r.salvo != 0) {
            EXPECT_EQ(r.salvo, g.data.salvoSize) << r.line;
            EXPECT_EQ(r.reload, g.data.reloadTime) << r.line;
        }
    }
}

TEST(AvGroundPropertyTest, BadYesNoWordsClearTheirFlagAndBadAimPointStillRaisesIt)
{
    aerotest::CaptureLog log;
    AvGroundProperty g;
    // Both settings are raised first; otherwise a 0 after the bad word could just be the default.
    g.SendCommand("ANTIGRND TRUE");
    g.SendCommand("DISTMESR TRUE");
    EXPECT_EQ(0, g.SendCommand("ANTIGRND MAYBE"));
    EXPECT_EQ(0, g.IsAntiGround());
    EXPECT_EQ(0, g.SendCommand("DISTMESR MAYBE"));
    EXPECT_EQ(0, g.data.dme);
    // One coordinate where three are needed: the line is refused, yet the flag is up afterwards.
    // The return value alone therefore does not tell whether the object changed.
    EXPECT_EQ(0, g.SendCommand("USEAIMAT 1m"));
    EXPECT_NE(0, g.data.flags & AVGROUNDFLAG_USEAIMAT);
    // One error for each of the three refused lines, and none for the two good ones.
    EXPECT_EQ(3, log.Errors());
}

TEST(AvGroundPropertyTest, DataFile)
{
    aerotest::ScratchFolder folder("grounddat");
    // Mixes what a file may hold: a CARRIER line, which is not in the keyword table and whose name
    // comes back through the second argument, a line ending in CR LF, and a blank line.
    folder.Write("ship.dat", "IDENTIFY SHIP\nCARRIER carrier.acp\nSTRENGTH 40\r\n\nGRNDTYPE NAVYSHIP\n");
    folder.Write("remark.dat", "STRENGTH 40\nREM not a keyword\nSTRENGTH 50\n");
    // Filled beforehand, so that the test can tell a name written by the load from one left over.
    char carrier[AVGROUNDPROPERTY_NAME_SIZE] = "old";
    AvGroundProperty g;
    EXPECT_EQ(1, g.LoadDataFile(folder.File("ship.dat").c_str(), carrier));
    EXPECT_STREQ("carrier.acp", carrier);
    EXPECT_EQ(40, g.status.strength);
    EXPECT_EQ(AVGROUND_NAVYSHIP, g.data.groundType);

    // Created after the good load, so the count below covers only the refused file.
    aerotest::CaptureLog log;
    AvGroundProperty r;
    std::string path = folder.File("remark.dat");
    EXPECT_EQ(0, r.LoadDataFile(path.c_str(), carrier));
    // The buffer still held "carrier.acp" from the first load. A file without a CARRIER line
    // empties it, even when the load fails.
    EXPECT_STREQ("", carrier);
    EXPECT_EQ(40, r.status.strength);  // reading stopped at the refused line
    ASSERT_EQ(1, log.Errors());
    EXPECT_EQ(path, log.Entries()[0].source);
    // Lines are counted from 1, so the REM line is number 2.
    EXPECT_EQ(2, log.Entries()[0].line);
    EXPECT_EQ(0, r.LoadDataFile(folder.File("missing.dat").c_str(), carrier));
}

TEST(AvGroundPropertyTest, Damage)
{
    // Damage counts only above the minimum: 3 against a minimum of 3 does nothing, while 4 is
    // taken in full and leaves 10 - 4 = 6. Strength stops at 0, also for the largest int and for a
    // strength that was negative before the hit.
    const struct {
        int strength, minimum, damage, result, strengthAfter, killed;
    } cases[] = {
        {10, 3, 3, 0, 10, 0}, {10, 3, 4, 1, 6, 0}, {10, 0, 10, 1, 0, 1},
        {10, 0, 2147483647, 1, 0, 1}, {-5, 0, 1, 1, 0, 1},
    };
    for (const auto &c : cases) {
        AvGroundProperty g;
        g.status.strength = c.strength;
        g.data.minimumDamage = c.minimum;
        // Starts at a value no case expects, so a 0 proves that ApplyDamage writes the result even
        // when it turns the damage away.
        int killed = -1;
        EXPECT_EQ(c.result, g.ApplyDamage(killed, c.damage));
        EXPECT_EQ(c.strengthAfter, g.status.strength);
        EXPECT_EQ(c.killed, killed);
        // State 1 is dead and 0 is alive, so for these objects the state has to agree with the
        // killed result.
        EXPECT_EQ(c.killed, g.GetState());
    }
    AvGroundProperty dead;
    dead.SetState(1);
    int killed;
    // A dead object takes no more damage and answers 0, the same as for a hit that is too weak.
    EXPECT_EQ(0, dead.ApplyDamage(killed, 5));
    EXPECT_EQ(0, dead.IsAlive());
}

TEST(AvGroundPropertyTest, RecordSampleRoundTrip)
{
    AvGroundProperty g;
    g.status.position.Set(1, 2, 3);
    g.status.attitude = KwAttitude(0.1, 0.2, 0.3);
    g.status.strength = 7;
    g.arms.cannonAttitude = KwAttitude(0.5, 0.6, 0.7);
    AvGroundRecord s;
    g.GetRecordSample(s);
    AvGroundProperty h;
    // The speed is not taken from the sample: the second argument sets it, and GetSpeed gives back
    // 12.
    h.ApplyRecordSample(s, 12.0);
    EXPECT_EQ(7, h.status.strength);
    EXPECT_NEAR(0.6, h.arms.cannonAttitude.p(), 1e-6);
    EXPECT_NEAR(3.0, h.status.position.z(), 1e-6);
    EXPECT_NEAR(12.0, h.GetSpeed(), 1e-9);
}

}  // namespace
