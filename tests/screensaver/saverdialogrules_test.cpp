/*
 * Checks the rules behind the settings dialog without opening one. Typed text becomes a bounded
 * number, and a box or list choice becomes a group of flight options; in both, a control that
 * still shows what the current value would show leaves that value alone. Lists are filled from a
 * catalogue, the settings are then searched for their first problem, and its number is turned into
 * a message. The remaining tests cover the final clamping and the split of names into chosen and
 * available.
 */
#include "screensaver/saverdialogrules.h"

#include <stdio.h>
#include <string.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/testcatalog.h"

#include "world/data/avflightconfig.h"
#include "tests/screensaver/savernames.h"

namespace {

// Adds the names in the order given; an empty initializer gives an empty list.
ScreenSaverNameList ListOf(std::initializer_list<const char *> names)
{
    ScreenSaverNameList list;
    for (const char *n : names) {
        ScreenSaverAddName(list, n);
    }
    return list;
}

TEST(SaverDialogRules, NumbersAreConvertedAndKeptInTheirBounds)
{
    // The same input is read once as miles and once as seconds. Visibility stays within 800 to
    // 20000 m and the interval within 8 to 1000 s: 12.5 miles would be 20116.8 m and is cut to
    // 20000, while 12.5 s passes unchanged.
    struct Row {
        double in, visibility, interval;
    } rows[] = {
        {0.2, 800.0, 8.0},     // below both floors
        {2.0, 3218.688, 8.0},  // a statute mile, not 1600 m
        {5.0, 8046.72, 8.0},
        {12.5, 20000.0, 12.5},
        {30.0, 20000.0, 30.0},
        {1e6, 20000.0, 1000.0},
        {-3.0, 800.0, 8.0},
    };
    for (const Row &r : rows) {
        EXPECT_NEAR(r.visibility, ScreenSaverVisibilityFromMiles(r.in), 1e-6) << r.in;
        EXPECT_DOUBLE_EQ(r.interval, ScreenSaverIntervalFromSeconds(r.in)) << r.in;
    }
    // Ordered comparisons with NaN are false, so a clamp made of two plain comparisons could let
    // it through; the floor is expected instead.
    EXPECT_EQ(800.0, ScreenSaverVisibilityFromMiles(0.0 / 0.0));  // an unreadable number
    EXPECT_EQ(320u, ScreenSaverClampUnsigned(100, 320, 4096));
    EXPECT_EQ(4096u, ScreenSaverClampUnsigned(5000, 320, 4096));
    EXPECT_EQ(1024u, ScreenSaverClampUnsigned(1024, 320, 4096));
}

TEST(SaverDialogRules, AVisibilityLeftAsShownKeepsItsValue)
{
    char shown[64];
    // 20000 m is about 12.43 miles and is shown as 12.4, which read back would be 19955.87 m. The
    // text is therefore compared with what the current value shows, and a match keeps the exact
    // 20000.
    ScreenSaverFormatVisibility(shown, sizeof(shown), 20000.0);
    EXPECT_STREQ("12.4", shown);
    EXPECT_EQ(20000.0, ScreenSaverVisibilityFromText(shown, 20000.0));
    // The same text counts as typed here, because 15000 m would be shown as 9.3; it is converted.
    EXPECT_NEAR(12.4 * 1609.344, ScreenSaverVisibilityFromText("12.4", 15000.0), 1e-6);
    EXPECT_NEAR(5 * 1609.344, ScreenSaverVisibilityFromText("5", 20000.0), 1e-6);
    EXPECT_EQ(800.0, ScreenSaverVisibilityFromText("0.3", 20000.0));  // below the floor
    EXPECT_EQ(800.0, ScreenSaverVisibilityFromText("abc", 20000.0));
}

// A typed number is read by its leading digits; one that is not finite is no
// number, and gives the floor as text that is no number does.
TEST(SaverDialogRules, TypedNumbersThatAreNotFiniteGiveTheFloor)
{
    // 1e999 is too large for a double and becomes infinite, so it gives the floor, whereas 1e300
    // is still finite and gives the upper bound. The current values passed below, 15000 m and
    // 12.34 s, would be shown as 9.3 and 12.3, so no row here counts as left unchanged.
    const struct
    {
        const char *text;
        double visibility, interval;
    } rows[] = {
        {"10mi", 10 * 1609.344, 10.0},
        {"20s", 20000.0, 20.0},
        {"nan", 800.0, 8.0},
        {"1e999", 800.0, 8.0},
        {"inf", 800.0, 8.0},
        {"1e300", 20000.0, 1000.0},
    };
    for (const auto &r : rows) {
        EXPECT_NEAR(r.visibility, ScreenSaverVisibilityFromText(r.text, 15000.0), 1e-6) << r.text;
        EXPECT_EQ(r.interval, ScreenSaverIntervalFromText(r.text, 12.34)) << r.text;
    }
}

TEST(SaverDialogRules, GraphicsQualitySetsDetailDepthSlicesAndWeaponModels)
{
    // Qualities 2 and 3 differ only in the two levels of detail, so reading the quality back has
    // to go by those.
    struct Row {
        int quality, coarse, zBuffer;
    } rows[] = {{0, 0, 1}, {1, 0, 3}, {2, 1, 0}, {3, 1, 0}};
    for (const Row &r : rows) {
        AvFlightConfig o;
        ScreenSaverApplyGraphicsQuality(o, r.quality);
        EXPECT_EQ(r.quality, o.airplaneLevelOfDetail);
        EXPECT_EQ(r.quality, o.groundLevelOfDetail);
        EXPECT_EQ(r.coarse, o.coarseWeapons) << r.quality;
        EXPECT_EQ(r.zBuffer, o.zBufferQuality) << r.quality;
        EXPECT_EQ(r.quality, ScreenSaverGetGraphicsQuality(o));
    }
    AvFlightConfig o;
    // No quality sets this to 2, so any write by the refused entry would be noticed.
    o.zBufferQuality = 2;
    ScreenSaverApplyGraphicsQuality(o, 4);  // no such entry: nothing changes
    EXPECT_EQ(2, o.zBufferQuality);
    o.airplaneLevelOfDetail = 9;
    EXPECT_EQ(0, ScreenSaverGetGraphicsQuality(o));
}

TEST(SaverDialogRules, TextureAndTransparencyBoxesSetTheirWholeGroup)
{
    // The options are 0 or 1, so a sum of 0 means the whole group is off, and 4 means that all
    // four transparency options are on.
    AvFlightConfig o;
    ScreenSaverSetTextures(o, 0);
    ScreenSaverSetTransparency(o, 0);
    EXPECT_EQ(0, o.groundTexture + o.runwayLightTexture);
    EXPECT_EQ(0, o.transparency + o.transparentVapor + o.transparentSmoke + o.transparencyLater);
    ScreenSaverSetTransparency(o, 1);
    EXPECT_EQ(4, o.transparency + o.transparentVapor + o.transparentSmoke + o.transparencyLater);
}

// A control the user left as the dialog showed it changes nothing, even
// where the options behind it differ among themselves (transparency on with
// its vapour, smoke and later pass off, as the sample has them); a changed
// one sets its whole group.
TEST(SaverDialogRules, ControlsLeftAsShownKeepTheOptionsBehindThem)
{
    AvFlightConfig mixed;
    mixed.transparency = 1;
    mixed.transparentVapor = mixed.transparentSmoke = mixed.transparencyLater = 0;
    mixed.groundTexture = 1;
    mixed.runwayLightTexture = 0;
    mixed.airplaneLevelOfDetail = 9;  // outside the list: shown as its first entry
    mixed.groundLevelOfDetail = 2;
    mixed.zBufferQuality = 2;
    mixed.coarseWeapons = 1;
    // Packs the options into three groups of digits: transparency, textures, then detail with
    // depth and weapon models. The mixed options give "1000 10 9221", and any option changed by
    // mistake alters the text.
    const auto sum = [](const AvFlightConfig &o) {
        char text[32];
        snprintf(text, sizeof(text), "%d%d%d%d %d%d %d%d%d%d", o.transparency, o.transparentVapor, o.transparentSmoke,
                 o.transparencyLater, o.groundTexture, o.runwayLightTexture, o.airplaneLevelOfDetail,
                 o.groundLevelOfDetail, o.zBufferQuality, o.coarseWeapons);
        return std::string(text);
    };
    // Quality 0 is what the out-of-range detail 9 is shown as, so choosing 0 leaves 9221 alone.
    // Quality 2 is a real change and rewrites all four digits: detail 2 and 2, depth 0, coarse
    // weapons 1.
    struct Row {
        int texture, transparency, quality;
        const char *after;
    } rows[] = {
        {1, 1, 0, "1000 10 9221"},  // all as shown
        {1, 0, 0, "0000 10 9221"},
        {0, 1, 0, "1000 00 9221"},
        {1, 1, 2, "1000 10 2201"},
        {1, 1, -1, "1000 10 9221"},  // nothing chosen
    };
    for (const Row &r : rows) {
        // A new copy for each row, so that one row's changes do not carry into the next.
        AvFlightConfig o = mixed;
        ScreenSaverReadTextureBox(o, r.texture);
        ScreenSaverReadTransparencyBox(o, r.transparency);
        ScreenSaverReadGraphicsQuality(o, r.quality);
        EXPECT_EQ(r.after, sum(o)) << r.texture << r.transparency << r.quality;
    }
    char shown[64];
    ScreenSaverFormatInterval(shown, sizeof(shown), 12.34);
    EXPECT_STREQ("12.3", shown);
    // Gives back 12.34 and not the rounded 12.3, so opening and closing the dialog does not wear
    // the value down.
    EXPECT_EQ(12.34, ScreenSaverIntervalFromText(shown, 12.34));
    EXPECT_EQ(15.0, ScreenSaverIntervalFromText("15", 12.34));
    EXPECT_EQ(8.0, ScreenSaverIntervalFromText("2", 12.34));
}

// Without a settings file the dialog offers the folder's first field and,
// for every kind of landing, its first airplane; a list that names
// something keeps it, and an empty folder gives nothing to offer.
TEST(SaverDialogRules, EmptyListsOfferTheFoldersFirst)
{
    aerotest::TestCatalog folder;
    folder.airplanes = {"GEN_LIGHT_01", "GEN_FIGHTER_01"};
    // The fields are out of alphabetical order on purpose: the first in the folder's order is
    // expected, not the first by name.
    folder.fields = {{"GEN_FIELD_02", {"THR22"}, ""}, {"GEN_FIELD_01", {"THR07"}, ""}};
    ScreenSaverConfig c;
    // This name is not in the folder, yet it is kept: filling looks only at whether the list is
    // empty.
    ScreenSaverAddName(c.carrierAirplanes, "GEN_NAVY_03");
    ScreenSaverFillEmptyLists(c, folder);
    ASSERT_EQ(1, c.fields.GetN());
    EXPECT_STREQ("GEN_FIELD_02", c.fields[0].GetArray());
    for (const ScreenSaverNameList *list : {&c.normalAirplanes, &c.formationAirplanes}) {
        ASSERT_EQ(1, list->GetN());
        EXPECT_STREQ("GEN_LIGHT_01", (*list)[0].GetArray());
    }
    ASSERT_EQ(1, c.carrierAirplanes.GetN());
    EXPECT_STREQ("GEN_NAVY_03", c.carrierAirplanes[0].GetArray());
    ScreenSaverConfig empty;
    ScreenSaverFillEmptyLists(empty, aerotest::TestCatalog());
    EXPECT_EQ(0, empty.fields.GetN() + empty.normalAirplanes.GetN());
    // Fields are missing too, but the normal airplanes are checked earlier, so theirs is the
    // problem reported.
    EXPECT_EQ(SCREENSAVER_CHECK_NO_NORMAL_AIRPLANE, ScreenSaverFindSettingsProblem(empty));
}

TEST(SaverDialogRules, TheFirstProblemFoundIsReportedInEitherLanguage)
{
    // Each row spoils settings that would otherwise pass. Emptying both the normal airplanes and
    // the fields reports the airplanes, which fixes the order of the checks; with normal landing
    // switched off, its empty list is no problem.
    struct Row {
        std::function<void(ScreenSaverConfig &)> change;
        int problem;
        const char *english;
    } rows[] = {
        {[](ScreenSaverConfig &) {}, SCREENSAVER_CHECK_OK, nullptr},
        {[](ScreenSaverConfig &c) { c.normal = c.carrier = c.formation = 0; }, SCREENSAVER_CHECK_NO_LANDING,
         "At least one of [Normal Landing],[Carrier Landing]\nor [Formation Landing] must be checked."},
        {[](ScreenSaverConfig &c) { c.normalAirplanes.Alloc(0, 0), c.fields.Alloc(0, 0); },
         SCREENSAVER_CHECK_NO_NORMAL_AIRPLANE, "Please select at least one airplane for normal landing"},
        {[](ScreenSaverConfig &c) { c.normal = 0, c.normalAirplanes.Alloc(0, 0); }, SCREENSAVER_CHECK_OK, nullptr},
        {[](ScreenSaverConfig &c) { c.carrierAirplanes.Alloc(0, 0); }, SCREENSAVER_CHECK_NO_CARRIER_AIRPLANE,
         "Please select at least one airplane for carrier landing"},
        {[](ScreenSaverConfig &c) { c.formationAirplanes.Alloc(0, 0); }, SCREENSAVER_CHECK_NO_FORMATION_AIRPLANE,
         "Please select at least one airplane for formation landing"},
        {[](ScreenSaverConfig &c) { c.fields.Alloc(0, 0); }, SCREENSAVER_CHECK_NO_FIELD,
         "Please select at least one scenery."},
        {[](ScreenSaverConfig &c) {
             for (int i = 0; i < SCREENSAVER_VIEWPOINT_COUNT; ++i) {
                 *ScreenSaverViewpointFlag(c, i) = 0;
             }
         },
         SCREENSAVER_CHECK_NO_VIEWPOINT, "Please select at least one viewpoint."},
        {[](ScreenSaverConfig &c) {
             for (int i = 0; i < SCREENSAVER_VIEWPOINT_COUNT - 1; ++i) {
                 *ScreenSaverViewpointFlag(c, i) = 0;
             }
             c.outsideView = 1;
         },
         SCREENSAVER_CHECK_OK, nullptr},
    };
    aerotest::TestCatalog folder;
    folder.airplanes = {"GEN_TRAINER_01", "GEN_NAVY_01"};
    folder.fields = {{"GEN_FIELD_01", {"THR07"}, ""}};
    for (const Row &r : rows) {
        ScreenSaverConfig c;
        // Filled before the row's change: the other way round, the lists a row empties would be
        // filled again and no problem found.
        ScreenSaverFillEmptyLists(c, folder);
        r.change(c);
        const int problem = ScreenSaverFindSettingsProblem(c);
        EXPECT_EQ(r.problem, problem) << (r.english ? r.english : "OK");
        const char *text = ScreenSaverProblemText(problem, 1);
        // For settings that pass both sides are null, which EXPECT_STREQ takes as equal.
        EXPECT_STREQ(r.english, text);
        const char *japanese = ScreenSaverProblemText(problem, 0);
        // The second argument picks the language, 1 for English and 0 for Japanese. Both must
        // agree on whether there is a message at all, and where there is one the texts must
        // differ.
        EXPECT_EQ(r.english == nullptr, japanese == nullptr);
        if (japanese != nullptr) {
            EXPECT_STRNE(r.english, japanese);
        }
    }
    EXPECT_EQ(nullptr, ScreenSaverProblemText(99, 1));
    ScreenSaverConfig c;
    // The index just past the end and the one just before the start both give null, so a caller's
    // loop must stay below the count before it writes through the pointer.
    EXPECT_EQ(nullptr, ScreenSaverViewpointFlag(c, SCREENSAVER_VIEWPOINT_COUNT));
    EXPECT_EQ(nullptr, ScreenSaverViewpointFlag(c, -1));
}

TEST(SaverDialogRules, SettingsThatPassAreClampedToTheirBounds)
{
    ScreenSaverConfig c;
    // Taken as unsigned, -5 would be a huge number and end at 4096; the 320 expected below
    // requires a negative size to count as too small.
    c.resolutionX = -5;
    c.resolutionY = 9000;
    c.visibility = 500.0;
    c.viewChangeInterval = 2.0;
    ScreenSaverClampSettings(c);
    EXPECT_EQ(320, c.resolutionX);
    EXPECT_EQ(4096, c.resolutionY);
    EXPECT_EQ(800.0, c.visibility);
    EXPECT_EQ(8.0, c.viewChangeInterval);
}

TEST(SaverDialogRules, NamesSplitInCandidateOrderAndUnknownSelectionsDrop)
{
    ScreenSaverNameList chosen, available;
    // The result follows the candidates, not the selection. GONE is no candidate and disappears,
    // and jet_a does not match JET_A because case counts, so JET_A stays available.
    ScreenSaverSplitNames(chosen, available, ListOf({"JET_B", "GONE", "jet_a"}),
                          ListOf({"JET_A", "JET_B", "JET_C"}));
    EXPECT_EQ("JET_B", SaverNames(chosen));
    EXPECT_EQ("JET_A,JET_C", SaverNames(available));
    // Both lists still hold the names from the first call, so this also shows that a split
    // replaces their contents and does not add to them.
    ScreenSaverSplitNames(chosen, available, ListOf({}), ListOf({"JET_A"}));
    EXPECT_EQ("", SaverNames(chosen));
    EXPECT_EQ("JET_A", SaverNames(available));
}

}  // namespace
