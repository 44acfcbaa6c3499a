/*
 * Checks that a record of flight options survives the trip through its text form, one keyword and
 * value to a line. The tests fill a record directly, by a preset or by single command lines, save
 * it into a scratch folder and compare the text, then load that file into another record and
 * compare fields or a second save with the first. Text equality is the main measure: whatever is
 * read must be written again as the same bytes. Refused lines are judged by the return value, the
 * untouched field and the captured error output.
 */
#include "world/data/avflightconfig.h"

#include <math.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/testerrorsink.h"
#include "tests/support/testfolder.h"

namespace {

// GoogleTest builds a new fixture object for each test, so the tests can use the same file names
// without sharing a folder object.
class AvFlightConfigTest : public testing::Test
{
protected:
    AvFlightConfigTest() : folder("flightcfg")
    {
    }
    std::string Path(const char *name) const
    {
        return folder.File(name);
    }
    // Saves the record and returns the file's text. Calls without a name write over the same
    // flight.cfg, and several tests rely on this by loading that file right after calling Saved.
    // The check is an EXPECT because the fatal ASSERT macros work only in functions returning
    // void.
    std::string Saved(const AvFlightConfig &c, const char *name = "flight.cfg") const
    {
        EXPECT_EQ(1, c.Save(Path(name).c_str()));
        return folder.ReadText(name);
    }
    aerotest::ScratchFolder folder;
};

// The file of the default record, in its fixed order.
const char *const kDefaultFile =
    "SMOKETYPE TOWEL\n"
    "SMOKETIME 30.000000\n"
    "SMOKESTEP 4\n"
    "DRWSHADOW TRUE\n"
    "HRIZNGRAD TRUE\n"
    "DRAWCLOUD TRUE\n"
    "CLOUDTYPE SOLID\n"
    "GBLACKOUT TRUE\n"
    "ACCURATET TRUE\n"
    "AUTORUDDR TRUE\n"
    "MIDAIRCOL TRUE\n"
    "SHADWDEAD TRUE\n"
    "DRAWORDIN TRUE\n"
    "COARSEWPN FALSE\n"
    "DRAWFOG__ TRUE\n"
    "ZBUFFQUAL 1\n"
    "HUDALWAYS FALSE\n"
    "JSCALIBRA FALSE\n"
    "VISIBILIT 20000.00m\n"
    "AIRLVODTL 0\n"
    "DRWPLRNAM TRUE\n"
    "DRWLITDAY TRUE\n"
    "TRANSPARE TRUE\n"
    "TRSPVAPOR FALSE\n"
    "TRSPSMOKE FALSE\n"
    "LANDANWHR FALSE\n"
    "DRAWVJSTK TRUE\n"
    "ENVIRONME DAY\n"
    "GNDLVODTL 0\n"
    "JSWARNING TRUE\n"
    "TRSPLATER FALSE\n"
    "CAMERADLY FALSE\n"
    "NOINSTPNL FALSE\n"
    "OGLSTCLUD TRUE\n"
    "OGLSTEXPL TRUE\n"
    "OGLSTWEPN TRUE\n"
    "LIGHTSRCD 0.000000 0.866025 -0.500000\n"
    "RADARALTI 304.80m\n"
    "GDTEXTURE TRUE\n"
    "RLTEXTURE TRUE\n";

// The whole text is compared, so a new keyword, another order or a changed number format fails
// here. The expected text must change together with the saved format.
TEST_F(AvFlightConfigTest, DefaultsAreSavedInTheFixedOrder)
{
    AvFlightConfig c;
    EXPECT_EQ(kDefaultFile, Saved(c));
}

// The defaults name no airplane, field or start position (a name of one data
// folder would reach every other): nothing is written for them, and the
// folder's first is offered instead.
TEST_F(AvFlightConfigTest, NoDefaultNameUntilOneIsChosen)
{
    AvFlightConfig c;
    EXPECT_STREQ("", c.defaultAirplane);
    EXPECT_STREQ("", c.defaultField);
    EXPECT_STREQ("", c.defaultStartPosition);
    const std::string text = Saved(c);
    for (const char *keyword : {"DEFAIRPLN", "DEFFIELD_", "DEFSTPOS_"}) {
        EXPECT_EQ(std::string::npos, text.find(keyword)) << keyword;
    }
    // Once a name is set its line appears, with the name in quotes so that it may hold spaces.
    snprintf(c.defaultField, sizeof(c.defaultField), "GEN_FIELD_02");
    EXPECT_NE(std::string::npos, Saved(c).find("DEFFIELD_ \"GEN_FIELD_02\"\n"));
}

TEST_F(AvFlightConfigTest, SavedFileLoadsBackToTheSameRecord)
{
    AvFlightConfig other;
    // The record is first moved away from the defaults, so that the load has to bring back each
    // saved value; loading into a fresh record would pass even if lines were ignored.
    other.SetLowQualityPreset();
    other.cloudType = AVCLOUD_FLAT;
    other.environment = AVENVIRONMENT_NIGHT;
    other.visibility = 1234.5;
    other.noExternalAirplaneView = 1;
    other.killOnCrash = 0;
    other.smokeType = 99;  // no line for an unknown smoke type
    ASSERT_EQ(1, AvFlightConfig().Save(Path("default.cfg").c_str()));
    ASSERT_EQ(1, other.Load(Path("default.cfg").c_str()));
    EXPECT_EQ(kDefaultFile, Saved(other, "again.cfg"));
    // The file does not carry the no-external-view flag or the options
    // without keyword.
    EXPECT_EQ(1, other.noExternalAirplaneView);
    EXPECT_EQ(0, other.killOnCrash);

    // The opposite direction: a changed record is loaded into a default one and saved again. The
    // values are chosen to lose nothing in the text: 1234.5 fits in two decimals and is exact in
    // binary, and (0.6, 0.8, 0) already has length 1, as 0.36 + 0.64 = 1.
    AvFlightConfig changed;
    changed.SetLowQualityPreset();
    changed.environment = AVENVIRONMENT_NIGHT;
    changed.visibility = 1234.5;
    changed.lightDirection.Set(0.6, 0.8, 0.0);
    snprintf(changed.defaultAirplane, sizeof(changed.defaultAirplane), "SAMPLE TRAINER");
    std::string text = Saved(changed, "changed.cfg");
    AvFlightConfig reloaded;
    ASSERT_EQ(1, reloaded.Load(Path("changed.cfg").c_str()));
    EXPECT_EQ(text, Saved(reloaded, "reloaded.cfg"));
    EXPECT_STREQ("SAMPLE TRAINER", reloaded.defaultAirplane);
    EXPECT_EQ(1234.5, reloaded.visibility);
}

// Every option of the keyword table away from its default, written and read
// back: each comes back as it was, each written option has one line, and the
// options the file does not carry stay at their defaults.
TEST_F(AvFlightConfigTest, EveryWrittenOptionReadsBackTheSame)
{
    // A pointer to member lets one loop flip and compare the flags without naming each of them
    // again. A new saved flag belongs in this list, and the line count below grows with it.
    typedef int AvFlightOptions::*Flag;
    const Flag flags[] = {
        &AvFlightOptions::horizonGradation, &AvFlightOptions::drawShadow,       &AvFlightOptions::drawCloud,
        &AvFlightOptions::blackOut,         &AvFlightOptions::landAnywhere,     &AvFlightOptions::midAirCollision,
        &AvFlightOptions::autoRudder,       &AvFlightOptions::shadowSwitch,     &AvFlightOptions::drawOrdnance,
        &AvFlightOptions::drawFog,          &AvFlightOptions::hudAlways,        &AvFlightOptions::joystickCalibration,
        &AvFlightOptions::coarseWeapons,    &AvFlightOptions::drawPlayerNames,  &AvFlightOptions::drawLightsByDay,
        &AvFlightOptions::transparency,     &AvFlightOptions::transparentVapor, &AvFlightOptions::transparentSmoke,
        &AvFlightOptions::transparencyLater, &AvFlightOptions::cloudDrawing,    &AvFlightOptions::explosionDrawing,
        &AvFlightOptions::weaponDrawing,    &AvFlightOptions::groundTexture,    &AvFlightOptions::runwayLightTexture,
        &AvFlightOptions::cameraDelay,      &AvFlightOptions::joystickNotice,   &AvFlightOptions::drawVirtualJoystick,
        &AvFlightOptions::noInstrumentPanel, &AvFlightOptions::accurateTime};
    AvFlightConfig c;
    for (Flag f : flags) {
        // Turns 0 into 1 and 1 into 0, so each flag leaves its default whichever that is. This
        // holds only for options whose default is 0 or 1.
        c.*f = 1 - c.*f;
    }
    c.smokeType = AVSMOKE_NOODLE;
    c.smokeTime = 12.5;
    c.smokeStep = 7;
    c.cloudType = AVCLOUD_FLAT;
    c.zBufferQuality = 3;
    c.airplaneLevelOfDetail = 2;
    c.groundLevelOfDetail = 3;
    snprintf(c.defaultAirplane, sizeof(c.defaultAirplane), "A B");
    snprintf(c.defaultField, sizeof(c.defaultField), "FIELD 2");
    snprintf(c.defaultStartPosition, sizeof(c.defaultStartPosition), "RW 36");
    c.environment = AVENVIRONMENT_NIGHT;
    c.visibility = 1234.5;
    c.radarAltitude = 99.25;
    c.lightDirection.Set(0.6, 0.8, 0.0);
    // From here to the last assignment the options have no line in the saved file. They are set
    // off their defaults so that the loaded record, which must still show the defaults, proves
    // that nothing of them was written.
    c.killOnCrash = 0;
    c.cloudAltitude = 1.0;
    c.showUserName = 5;
    c.suppressMarkers = 1;
    c.noExternalAirplaneView = 1;
    const std::string text = Saved(c);
    size_t lines = 0;
    for (char ch : text) {
        lines += ch == '\n';
    }
    // The 29 flags and 14 other values give a line each, 43 in all. The default file has 40,
    // because its three empty names are left out.
    EXPECT_EQ(43u, lines) << text;

    AvFlightConfig back;
    aerotest::CaptureErrorPrints errors;
    ASSERT_EQ(1, back.Load(Path("flight.cfg").c_str()));
    // A successful load must also be a silent one: a line that is accepted but complained about
    // would show up here.
    EXPECT_EQ("", errors.Text());
    for (Flag f : flags) {
        EXPECT_EQ(c.*f, back.*f);
    }
    EXPECT_EQ(c.smokeType, back.smokeType);
    EXPECT_EQ(c.smokeTime, back.smokeTime);
    EXPECT_EQ(c.smokeStep, back.smokeStep);
    EXPECT_EQ(c.cloudType, back.cloudType);
    EXPECT_EQ(c.zBufferQuality, back.zBufferQuality);
    EXPECT_EQ(c.airplaneLevelOfDetail, back.airplaneLevelOfDetail);
    EXPECT_EQ(c.groundLevelOfDetail, back.groundLevelOfDetail);
    EXPECT_STREQ(c.defaultAirplane, back.defaultAirplane);
    EXPECT_STREQ(c.defaultField, back.defaultField);
    EXPECT_STREQ(c.defaultStartPosition, back.defaultStartPosition);
    EXPECT_EQ(c.environment, back.environment);
    EXPECT_EQ(c.visibility, back.visibility);
    EXPECT_EQ(c.radarAltitude, back.radarAltitude);
    EXPECT_NEAR(0.0, (c.lightDirection - back.lightDirection).Length(), 1e-12);
    const AvFlightConfig defaults;
    EXPECT_EQ(defaults.killOnCrash, back.killOnCrash);
    EXPECT_EQ(defaults.cloudAltitude, back.cloudAltitude);
    EXPECT_EQ(defaults.showUserName, back.showUserName);
    EXPECT_EQ(defaults.suppressMarkers, back.suppressMarkers);
    EXPECT_EQ(defaults.noExternalAirplaneView, back.noExternalAirplaneView);
    EXPECT_EQ(text, Saved(back, "again.cfg"));
}

// A single option's line, as a network server hands it on, is written from
// the option's rule and reads back into the same value; options without a
// plain line of their own give none.
TEST_F(AvFlightConfigTest, AnOptionsOwnLineReadsBackTheSame)
{
    AvFlightConfig c;
    c.drawShadow = 0;
    c.noExternalAirplaneView = 1;  // read, never saved
    c.smokeStep = 7;
    c.smokeTime = 12.5;
    c.radarAltitude = 99.25;
    c.visibility = 1234.5;
    char line[64];
    AvFlightConfig back;
    // The same record receives all the lines in turn, each changing its own option. The flag for
    // no external view is among them because it can be sent as a line although Save leaves it out.
    for (int AvFlightOptions::*f : {&AvFlightOptions::drawShadow, &AvFlightOptions::noExternalAirplaneView,
                                    &AvFlightOptions::smokeStep}) {
        ASSERT_EQ(1, AvFlightOptionLine(line, sizeof(line), c, f));
        EXPECT_EQ(1, back.SendCommand(line)) << line;
        EXPECT_EQ(c.*f, back.*f) << line;
    }
    for (double AvFlightOptions::*f :
         {&AvFlightOptions::smokeTime, &AvFlightOptions::radarAltitude, &AvFlightOptions::visibility}) {
        ASSERT_EQ(1, AvFlightOptionLine(line, sizeof(line), c, f));
        EXPECT_EQ(1, back.SendCommand(line)) << line;
        EXPECT_EQ(c.*f, back.*f) << line;
    }
    ASSERT_EQ(1, AvFlightOptionLine(line, sizeof(line), c, &AvFlightOptions::radarAltitude));
    EXPECT_STREQ("RADARALTI 99.25m", line);
    // The buffer still holds the radar altitude's line at this point, so the empty string shows
    // that a refusal clears it and leaves no stale command to send.
    for (int AvFlightOptions::*none : {&AvFlightOptions::killOnCrash, &AvFlightOptions::smokeType}) {
        EXPECT_EQ(0, AvFlightOptionLine(line, sizeof(line), c, none));
        EXPECT_STREQ("", line);
    }
    // Ten places hold the nine letters and the terminator, but "DRWSHADOW FALSE" needs sixteen.
    // The result is a refusal with an empty string, not a line cut short that would lack its
    // value.
    char small[10];  // "DRWSHADOW" and nothing more
    EXPECT_EQ(0, AvFlightOptionLine(small, sizeof(small), c, &AvFlightOptions::drawShadow));
    EXPECT_STREQ("", small);
}

// Names are written in quotes: a name is kept as its quoted word reads back
// within a line, so what is read is written and read back the same.
TEST_F(AvFlightConfigTest, NamesReadBackAsTheyAreWritten)
{
    const std::string longName(245, 'A');  // the whole rest of a 255-character line
    using Name = char (AvFlightOptions::*)[AVFLIGHTCONFIG_TEXT_SIZE];
    struct Row {
        std::string line;
        Name name;
        // The name as the record holds it after the command. A quote inside a name becomes an
        // underscore, since it would end the quoted word on reading. The long name loses two
        // characters to make room for the quotes: 9 for the keyword, 1 space, 2 quotes and 243
        // letters fill the 255 characters.
        std::string kept;
        std::string written;
    } rows[] = {
        {"DEFAIRPLN ab\"cd", &AvFlightOptions::defaultAirplane, "ab_cd", "DEFAIRPLN \"ab_cd\""},
        {"DEFFIELD_ \"NORTH FIELD\"", &AvFlightOptions::defaultField, "NORTH FIELD", "DEFFIELD_ \"NORTH FIELD\""},
        {"DEFSTPOS_ \"RW18\x82\"", &AvFlightOptions::defaultStartPosition, "RW18\x82", "DEFSTPOS_ \"RW18\x82\""},
        {"DEFAIRPLN " + longName, &AvFlightOptions::defaultAirplane, std::string(243, 'A'),
         "DEFAIRPLN \"" + std::string(243, 'A') + "\""},
    };
    for (const Row &r : rows) {
        AvFlightConfig c;
        ASSERT_EQ(1, c.SendCommand(r.line.c_str())) << r.line;
        EXPECT_EQ(r.kept, std::string(c.*r.name)) << r.line;
        const std::string first = Saved(c);
        // The line breaks on both sides make this a match of a whole line, so a longer name that
        // merely contains the expected one does not pass. The line before it always exists, as
        // SMOKETYPE comes first.
        EXPECT_NE(std::string::npos, first.find("\n" + r.written + "\n")) << first;
        AvFlightConfig back;
        ASSERT_EQ(1, back.Load(Path("flight.cfg").c_str())) << first;
        EXPECT_STREQ(c.defaultAirplane, back.defaultAirplane);
        EXPECT_STREQ(c.defaultField, back.defaultField);
        EXPECT_STREQ(c.defaultStartPosition, back.defaultStartPosition);
        EXPECT_EQ(first, Saved(back)) << r.line;
    }
}

// A light direction is saved with six decimals of its unit vector; what is
// read back from those saves the same line again (it is not normalised a
// second time, which could move its last decimal).
TEST_F(AvFlightConfigTest, LightDirectionsSaveTheSameLineTwice)
{
    struct Row {
        const char *line;
        // In the first row the length is 0.867471, and 0.866029 / 0.867471 = 0.998338. That
        // rounded vector has a squared length of about 1.000001; normalising it once more would
        // give 0.9983375 less a little and print 0.998337, the value the last row starts from.
        const char *written;  // the normalised vector to six decimals, by hand
    } rows[] = {
        {"LIGHTSRCD 0 0.866029 .05", "LIGHTSRCD 0.000000 0.998338 0.057639"},
        {"LIGHTSRCD 0 2 0", "LIGHTSRCD 0.000000 1.000000 0.000000"},
        {"LIGHTSRCD 1 1 1", "LIGHTSRCD 0.577350 0.577350 0.577350"},
        {"LIGHTSRCD 0.000000 0.998337 0.057639", "LIGHTSRCD 0.000000 0.998337 0.057639"},
    };
    for (const Row &r : rows) {
        AvFlightConfig c;
        ASSERT_EQ(1, c.SendCommand(r.line)) << r.line;
        const std::string first = Saved(c);
        EXPECT_NE(std::string::npos, first.find(std::string("\n") + r.written + "\n")) << first;
        AvFlightConfig back;
        ASSERT_EQ(1, back.Load(Path("flight.cfg").c_str()));
        // The rounding to six decimals must stay within what counts as normalised, or the loaded
        // vector would be scaled again.
        EXPECT_EQ(1, back.lightDirection.IsNormalized()) << r.line;
        EXPECT_EQ(first, Saved(back)) << r.line;
    }
}

TEST_F(AvFlightConfigTest, QualityPresets)
{
    AvFlightConfig high, low;
    // The low preset runs first, so the values checked below must come from the high preset and
    // not from the defaults.
    high.SetLowQualityPreset();
    high.SetHighQualityPreset();
    EXPECT_EQ(AVSMOKE_SOLID, high.smokeType);
    EXPECT_EQ(60.0, high.smokeTime);
    EXPECT_EQ(1, high.smokeStep);
    EXPECT_EQ(2, high.zBufferQuality);
    EXPECT_EQ(0, high.coarseWeapons);
    EXPECT_EQ(0, high.airplaneLevelOfDetail);
    EXPECT_EQ(AVCLOUD_SOLID, high.cloudType);
    // A flat cloud type shows that the high preset sets the type to solid, while the low preset,
    // applied after it, does not change it.
    low.cloudType = AVCLOUD_FLAT;
    low.SetHighQualityPreset();
    EXPECT_EQ(AVCLOUD_SOLID, low.cloudType);
    low.SetLowQualityPreset();
    EXPECT_EQ(AVCLOUD_SOLID, low.cloudType);  // left as it is
    EXPECT_EQ(AVSMOKE_CIRCLE, low.smokeType);
    EXPECT_EQ(15.0, low.smokeTime);
    EXPECT_EQ(8, low.smokeStep);
    EXPECT_EQ(1, low.coarseWeapons);
    EXPECT_EQ(0, low.zBufferQuality);
    EXPECT_EQ(2, low.airplaneLevelOfDetail);
    int AvFlightConfig::*const flags[] = {
        &AvFlightConfig::horizonGradation, &AvFlightConfig::drawShadow,      &AvFlightConfig::drawCloud,
        &AvFlightConfig::drawOrdnance,     &AvFlightConfig::transparency,    &AvFlightConfig::transparentSmoke,
        &AvFlightConfig::transparentVapor, &AvFlightConfig::transparencyLater, &AvFlightConfig::drawFog,
        &AvFlightConfig::groundTexture,    &AvFlightConfig::runwayLightTexture};
    for (int AvFlightConfig::*flag : flags) {
        EXPECT_EQ(1, high.*flag);
        EXPECT_EQ(0, low.*flag);
    }
}

TEST_F(AvFlightConfigTest, SingleLines)
{
    struct Row {
        // Keywords must match in upper case, while values differ by option: "flat" and "true" are
        // taken, "Flat" and "night" have no effect here. Numbers may trail other letters, as in
        // "2x", but must be finite. Visibility needs a unit, the detail levels and the depth
        // buffer quality stop at 3, a smoke step of 0 is refused, and so is a light direction of
        // length 0.
        const char *line;
        // A result of 1 means the line was accepted, not that its value was understood. "DRWSHADOW
        // NO" returns 1, prints a complaint and counts as FALSE; for SIMPLHRZN, which sets the
        // horizon gradation to the opposite, an unknown word therefore leaves the gradation at 1.
        // "GDTEXTURE MAYBE" is refused with 0 instead. Blank lines, REM and MOSTHROTT are accepted
        // too.
        int result;
        // For a refused line this checks that the default still stands, such as 20000 after
        // "VISIBILIT 5".
        std::function<bool(const AvFlightConfig &)> check;
        // The exact error output. Most refusals print nothing here, because the complaint about an
        // unrecognizable line, with its place, comes from Load.
        const char *errors;
    } rows[] = {
        {"SMOKETYPE CIRCLE", 1, [](const AvFlightConfig &c) { return c.smokeType == AVSMOKE_CIRCLE; }, ""},
        {"SMOKETYPE NOODLES", 1, [](const AvFlightConfig &c) { return c.smokeType == AVSMOKE_NOODLE; }, ""},
        {"SMOKETYPE STEAM", 0, [](const AvFlightConfig &c) { return c.smokeType == AVSMOKE_TOWEL; }, ""},
        {"SIMPLHRZN TRUE", 1, [](const AvFlightConfig &c) { return c.horizonGradation == 0; }, ""},
        {"SIMPLHRZN MAYBE", 1, [](const AvFlightConfig &c) { return c.horizonGradation == 1; },
         "AvCmdTrueFalse : Unknown String MAYBE\n"},
        {"DRWSHADOW NO", 1, [](const AvFlightConfig &c) { return c.drawShadow == 0; },
         "AvCmdTrueFalse : Unknown String NO\n"},
        {"drwshadow FALSE", 0, [](const AvFlightConfig &c) { return c.drawShadow == 1; }, ""},
        {"VISIBILIT 5km", 1, [](const AvFlightConfig &c) { return c.visibility == 5000.0; }, ""},
        {"VISIBILIT 5", 0, [](const AvFlightConfig &c) { return c.visibility == 20000.0; },
         "Unkown or Inproper Unit 5\n"},
        {"RADARALTI 1000ft", 1, [](const AvFlightConfig &c) { return fabs(c.radarAltitude - 304.8) < 1e-9; }, ""},
        {"CLOUDTYPE flat", 1, [](const AvFlightConfig &c) { return c.cloudType == AVCLOUD_FLAT; }, ""},
        {"CLOUDTYPE Flat", 1, [](const AvFlightConfig &c) { return c.cloudType == AVCLOUD_SOLID; }, ""},
        {"ENVIRONME NIGHT", 1, [](const AvFlightConfig &c) { return c.environment == 1; }, ""},
        {"ENVIRONME night", 1, [](const AvFlightConfig &c) { return c.environment == 0; }, ""},
        {"LIGHTSRCD 0 2 0", 1, [](const AvFlightConfig &c) { return c.lightDirection.y() == 1.0; }, ""},
        {"LIGHTSRCD 0 0 0", 0, [](const AvFlightConfig &c) { return c.lightDirection.z() == -0.5; }, ""},
        {"LIGHTSRCD 1 2", 0, [](const AvFlightConfig &c) { return c.lightDirection.z() == -0.5; }, ""},
        {"LIGHTSRCD 1e999 1 0", 0, [](const AvFlightConfig &c) { return c.lightDirection.z() == -0.5; }, ""},
        {"LIGHTSRCD 0 nan 1", 0, [](const AvFlightConfig &c) { return c.lightDirection.z() == -0.5; }, ""},
        {"LIGHTSRCD 0 2x 0", 1, [](const AvFlightConfig &c) { return c.lightDirection.y() == 1.0; }, ""},
        {"SMOKETIME nan", 0, [](const AvFlightConfig &c) { return c.smokeTime == AvFlightConfig().smokeTime; }, ""},
        {"SMOKETIME -inf", 0, [](const AvFlightConfig &c) { return c.smokeTime == AvFlightConfig().smokeTime; }, ""},
        {"RADARALTI 1e999m", 0,
         [](const AvFlightConfig &c) { return c.radarAltitude == AvFlightConfig().radarAltitude; }, ""},
        {"DEFAIRPLN \"SAMPLE TRAINER\"", 1,
         [](const AvFlightConfig &c) { return std::string(c.defaultAirplane) == "SAMPLE TRAINER"; }, ""},
        {"ZBUFFQUAL TRUE", 1, [](const AvFlightConfig &c) { return c.zBufferQuality == 1; }, ""},
        {"ZBUFFQUAL FALSE", 1, [](const AvFlightConfig &c) { return c.zBufferQuality == 0; }, ""},
        {"ZBUFFQUAL 2x", 1, [](const AvFlightConfig &c) { return c.zBufferQuality == 2; }, ""},
        {"ZBUFFQUAL 3", 1, [](const AvFlightConfig &c) { return c.zBufferQuality == 3; }, ""},
        {"ZBUFFQUAL 4", 0, [](const AvFlightConfig &c) { return c.zBufferQuality == 1; }, ""},
        {"AIRLVODTL 3", 1, [](const AvFlightConfig &c) { return c.airplaneLevelOfDetail == 3; }, ""},
        {"GNDLVODTL 3", 1, [](const AvFlightConfig &c) { return c.groundLevelOfDetail == 3; }, ""},
        {"AIRLVODTL 4", 0, [](const AvFlightConfig &c) { return c.airplaneLevelOfDetail == 0; }, ""},
        {"SMOKETIME 12.5s", 1, [](const AvFlightConfig &c) { return c.smokeTime == 12.5; }, ""},
        {"SMOKESTEP abc", 0, [](const AvFlightConfig &c) { return c.smokeStep == 4; }, ""},  // a step of 0
        {"NOEXAIRVW true", 1, [](const AvFlightConfig &c) { return c.noExternalAirplaneView == 1; }, ""},
        {"GDTEXTURE MAYBE", 0, [](const AvFlightConfig &c) { return c.groundTexture == 1; }, ""},
        {"SMOKESTEP", 0, [](const AvFlightConfig &c) { return c.smokeStep == 4; }, ""},
        {"REM", 1, [](const AvFlightConfig &) { return true; }, ""},
        {"MOSTHROTT 3", 1, [](const AvFlightConfig &) { return true; }, ""},
        {"", 1, [](const AvFlightConfig &) { return true; }, ""},
    };
    for (const Row &r : rows) {
        // A fresh record and a fresh capture for each row keep one line's value or message from
        // reaching the next row's checks.
        AvFlightConfig c;
        aerotest::CaptureErrorPrints errors;
        EXPECT_EQ(r.result, c.SendCommand(r.line)) << r.line;
        EXPECT_TRUE(r.check(c)) << r.line;
        EXPECT_EQ(r.errors, errors.Text()) << r.line;
    }
}

TEST_F(AvFlightConfigTest, LoadGoesOnAfterABadLine)
{
    // Lines end in a carriage return and line feed, and the return must show up neither in the
    // values nor in the messages. The two bad lines stand between good ones, so the values 2 and 9
    // prove that reading goes on, although the whole load returns 0.
    folder.Write("bad.cfg", "SMOKESTEP 2\r\nFOGGY TRUE\r\nLIGHTSRCD 0 0 0\r\nSMOKETIME 9\r\n");
    AvFlightConfig c;
    aerotest::CaptureErrorPrints errors;
    EXPECT_EQ(0, c.Load(Path("bad.cfg").c_str()));
    EXPECT_EQ(aerotest::Place(Path("bad.cfg"), 2) + "Unrecognizable Line : FOGGY TRUE\n" +
                  aerotest::Place(Path("bad.cfg"), 3) + "Unrecognizable Line : LIGHTSRCD 0 0 0\n",
              errors.Text());
    EXPECT_EQ(2, c.smokeStep);
    EXPECT_EQ(9.0, c.smokeTime);
    EXPECT_EQ(-0.5, c.lightDirection.z());

    AvFlightConfig untouched;
    // A value unlike the default tells a record left alone from one that was reset before the file
    // was opened.
    untouched.smokeStep = 77;
    EXPECT_EQ(0, untouched.Load(Path("missing.cfg").c_str()));
    EXPECT_EQ(77, untouched.smokeStep);
}

TEST_F(AvFlightConfigTest, UnwritableFileIsReported)
{
    AvFlightConfig c;
    aerotest::CaptureErrorPrints errors;
    // The parent folders do not exist and Save does not create them, so it returns 0 and prints
    // its message without a line break.
    EXPECT_EQ(0, c.Save(Path("no/such/folder/flight.cfg").c_str()));
    EXPECT_EQ("Cannot Write Config File.", errors.Text());
}

}  // namespace
