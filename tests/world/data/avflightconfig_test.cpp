#include "world/data/avflightconfig.h"

#include <math.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/testerrorsink.h"
#include "tests/support/testfolder.h"

namespace {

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
    "DEFAIRPLN \"F-16C_FIGHTINGFALCON\"\n"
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
    "DEFFIELD_ \"AOMORI\"\n"
    "DEFSTPOS_ \"MISAWA_RW10\"\n"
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

TEST_F(AvFlightConfigTest, DefaultsAreSavedInTheFixedOrder)
{
    AvFlightConfig c;
    EXPECT_EQ(kDefaultFile, Saved(c));
}

TEST_F(AvFlightConfigTest, SavedFileLoadsBackToTheSameRecord)
{
    AvFlightConfig other;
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

TEST_F(AvFlightConfigTest, QualityPresets)
{
    AvFlightConfig high, low;
    high.SetLowQualityPreset();
    high.SetHighQualityPreset();
    EXPECT_EQ(AVSMOKE_SOLID, high.smokeType);
    EXPECT_EQ(60.0, high.smokeTime);
    EXPECT_EQ(1, high.smokeStep);
    EXPECT_EQ(2, high.zBufferQuality);
    EXPECT_EQ(0, high.coarseWeapons);
    EXPECT_EQ(0, high.airplaneLevelOfDetail);
    EXPECT_EQ(AVCLOUD_SOLID, high.cloudType);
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
        const char *line;
        int result;
        std::function<bool(const AvFlightConfig &)> check;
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
        AvFlightConfig c;
        aerotest::CaptureErrorPrints errors;
        EXPECT_EQ(r.result, c.SendCommand(r.line)) << r.line;
        EXPECT_TRUE(r.check(c)) << r.line;
        EXPECT_EQ(r.errors, errors.Text()) << r.line;
    }
}

TEST_F(AvFlightConfigTest, LoadGoesOnAfterABadLine)
{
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
    untouched.smokeStep = 77;
    EXPECT_EQ(0, untouched.Load(Path("missing.cfg").c_str()));
    EXPECT_EQ(77, untouched.smokeStep);
}

TEST_F(AvFlightConfigTest, UnwritableFileIsReported)
{
    AvFlightConfig c;
    aerotest::CaptureErrorPrints errors;
    EXPECT_EQ(0, c.Save(Path("no/such/folder/flight.cfg").c_str()));
    EXPECT_EQ("Cannot Write Config File.", errors.Text());
}

}  // namespace
