// The dogfight, intercept and weather set-ups under Wine.
#include "core/kwconstants.h"
#include "platform/avdialogids.h"
#include "tests/platform/dialogs/dialogdriver.h"
#include "tests/platform/dialogs/dialogfixture.h"
#include "world/seams/avdialogs.h"

namespace {

using aerotest::DriveDialog;

class SetupDialogs : public aerotest::DialogTest
{
};

// Refuses the first choice it is given, as a set-up that found a problem
// does, and takes the next.
class RefusingSetup : public AvDogfightSetup
{
public:
    // Holds refused choices as well as the accepted one, in the order of the OK presses.
    std::vector<AvDogfightChoice> choices;
    int SetUp(const AvDogfightChoice &choice) override
    {
        choices.push_back(choice);
        // The choice is stored before the count is tested: the first call sees size 1 and refuses
        // with 0, the second sees 2 and accepts with 1.
        return choices.size() > 1 ? 1 : 0;
    }
};

// One setup serves both runs of the dialog. The first run presses OK twice, refused and then
// accepted, which leaves two choices; the second is cancelled and must add none.
TEST_F(SetupDialogs, TheDogfightOffersTheDefaultsAndTakesTheSlots)
{
    RefusingSetup setup;
    bool openAfterRefusal = false;
    auto run = [&]() { return avDialogSystem.Get().RunDogfightDialog(catalog, "SAMPLE_FIELD", setup); };
    EXPECT_EQ(1, DriveDialog("Dogfight", run, [&](HWND d) {
                  // The controls of the slots have consecutive ids, so slot n is reached by adding
                  // n to the id of slot 0.
                  EXPECT_EQ(4, aerotest::Count(d, IDC_AVDOGAIRPLANE0)) << "NONE and three airplanes";
                  EXPECT_EQ("NONE", aerotest::Entry(d, IDC_AVDOGAIRPLANE0, 0));
                  EXPECT_EQ("SAMPLE_TEAMJET", aerotest::ComboText(d, IDC_AVDOGAIRPLANE0)) << "the flight options'";
                  EXPECT_EQ("NONE", aerotest::ComboText(d, IDC_AVDOGAIRPLANE0 + 1));
                  EXPECT_EQ("SAMPLE_NAVYJET", aerotest::ComboText(d, IDC_AVDOGAIRPLANE0 + 3));
                  EXPECT_EQ("NORTH10000_01", aerotest::ComboText(d, IDC_AVDOGSTART0));
                  EXPECT_EQ("SOUTH10000_01", aerotest::ComboText(d, IDC_AVDOGSTART0 + 3));
                  EXPECT_EQ("RW18", aerotest::ComboText(d, IDC_AVDOGSTART0 + 4)) << "the field lacks SOUTH10000_02: its first";
                  // Levels begin at slot 1, so the offset is one less than the slot: LEVEL1 + 2
                  // belongs to slot 3, and LEVEL1 + 3, chosen below, arrives as level[4].
                  EXPECT_EQ("ACE", aerotest::ComboText(d, IDC_AVDOGLEVEL1));
                  EXPECT_EQ("VETERAN", aerotest::ComboText(d, IDC_AVDOGLEVEL1 + 2));
                  EXPECT_EQ(5, aerotest::Count(d, IDC_AVDOGLEVEL1 + 6));
                  EXPECT_TRUE(aerotest::ShotIsDrawn(d, "dogfight", IDOK));
                  aerotest::Press(d, IDOK);
                  // After a refusal the dialog must still be there for a correction. The answer is
                  // kept in a variable and checked once the dialog has closed.
                  openAfterRefusal = IsWindow(d);
                  // Changed between the two OK presses, so the second choice can carry these
                  // values only if the dialog reads its controls again on each OK.
                  aerotest::Choose(d, IDC_AVDOGSTART0 + 4, "APRON");
                  aerotest::Choose(d, IDC_AVDOGLEVEL1 + 3, "LETHAL");
                  aerotest::Click(d, IDC_AVDOGNOMISSILES);
                  aerotest::Press(d, IDOK);
              }));
    EXPECT_TRUE(openAfterRefusal);
    ASSERT_EQ(2u, setup.choices.size());
    const AvDogfightChoice &c = setup.choices[1];
    EXPECT_STREQ("SAMPLE_TEAMJET", c.airplane[0].GetArray());
    // Slot 4's airplane was not touched by the test: it is the dialog's default, passed on
    // together with the start and level chosen by hand.
    EXPECT_STREQ("SAMPLE_TEAMJET", c.airplane[4].GetArray());
    EXPECT_STREQ("APRON", c.startPosition[4].GetArray());
    EXPECT_STREQ("LETHAL", c.level[4].GetArray());
    EXPECT_STREQ("NONE", c.airplane[7].GetArray());
    EXPECT_EQ(1, c.noMissiles);
    // The first choice was taken before the box was clicked, and recording the second must not
    // have altered it.
    EXPECT_EQ(0, setup.choices[0].noMissiles);

    EXPECT_EQ(0, DriveDialog("Dogfight", run, [&](HWND d) { aerotest::Press(d, IDCANCEL); }));
    EXPECT_EQ(2u, setup.choices.size()) << "Cancel sets nothing up";
}

// The record goes into the controls and, on OK, back out of them. Cancel and the window's close
// message are both tried on the way, and neither may end the dialog.
TEST_F(SetupDialogs, TheInterceptOptionsCloseOnlyWithOk)
{
    AvInterceptChoice choice;
    choice.airCover = 1;
    choice.numWingman = 2;
    choice.numAttacker = 5;
    bool openAfterCancel = false;
    // With 0 as the second argument the wingman box is disabled, yet it still shows the record's
    // 2.
    EXPECT_EQ(1, DriveDialog("Intercept Mission", [&]() { return avDialogSystem.Get().EditInterceptSettings(choice, 0); },
                             [&](HWND d) {
                                 EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d, IDC_AVAIRCOVER));
                                 EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d, IDC_AVBOMB));
                                 EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(d, IDC_AVSTEALTH));
                                 EXPECT_EQ("2", aerotest::ComboText(d, IDC_AVNUMWINGMAN));
                                 EXPECT_EQ("5", aerotest::ComboText(d, IDC_AVNUMATTACKER));
                                 EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_AVNUMWINGMAN))) << "no wingmen here";
                                 EXPECT_TRUE(aerotest::ShotIsDrawn(d, "intercept", IDOK));
                                 aerotest::Press(d, IDCANCEL);
                                 // Sent rather than posted, so the close message has been dealt
                                 // with before IsWindow looks.
                                 SendMessageA(d, WM_CLOSE, 0, 0);
                                 openAfterCancel = IsWindow(d);
                                 aerotest::Click(d, IDC_AVHEAVYBOMBER);
                                 // Air cover began checked, so this click turns it off, while the
                                 // heavy bomber click turns that one on.
                                 aerotest::Click(d, IDC_AVAIRCOVER);
                                 aerotest::Choose(d, IDC_AVNUMATTACKER, "1");
                                 aerotest::Press(d, IDOK);
                             }));
    EXPECT_TRUE(openAfterCancel);
    EXPECT_EQ(1, choice.heavyBomber);
    EXPECT_EQ(0, choice.airCover);
    EXPECT_EQ(1, choice.bomb);
    // The disabled wingman box must not lose its number when OK writes the record back.
    EXPECT_EQ(2, choice.numWingman);
    EXPECT_EQ(1, choice.numAttacker);
}

// The record and the dialog use different units, so the test checks the conversion both ways, and
// then the limits applied to what is typed. Both runs share one record: the second starts from the
// first values because Cancel left them alone.
TEST_F(SetupDialogs, TheWeatherShowsItsUnitsAndKeepsItsBounds)
{
    AvWeatherChoice weather;
    // Minus a quarter turn is -90 degrees, shown as -90 + 360 = 270.
    weather.windDirection = -KW_PI / 2.0;
    weather.windSpeed = 4.0;
    weather.night = 1;
    weather.fog = 1;
    // Shown as 5.00, which makes one shown unit 1600 of the record's: 8000 / 1600 = 5.
    weather.visibility = 8000.0;
    const AvWeatherChoice before = weather;
    auto edit = [&]() { return AvEditWeather(weather); };
    EXPECT_EQ(0, DriveDialog("Weather", edit, [&](HWND d) {
                  EXPECT_EQ("270", aerotest::Text(d, IDC_AVWINDDIRECTION));
                  EXPECT_EQ("8", aerotest::Text(d, IDC_AVWINDSPEED));
                  EXPECT_EQ("5.00", aerotest::Text(d, IDC_AVVISIBILITY));
                  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d, IDC_AVNIGHT));
                  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d, IDC_AVFOG));
                  EXPECT_TRUE(aerotest::ShotIsDrawn(d, "weather", IDOK));
                  // A valid number that differs from the record, so that Cancel has something to
                  // discard.
                  aerotest::Type(d, IDC_AVWINDSPEED, "0");
                  aerotest::Press(d, IDCANCEL);
              }));
    EXPECT_EQ(before.windDirection, weather.windDirection) << "Cancel leaves the record";
    EXPECT_EQ(before.windSpeed, weather.windSpeed);

    bool openWhileNoNumber = false;
    EXPECT_EQ(1, DriveDialog("Weather", edit, [&](HWND d) {
                  aerotest::Type(d, IDC_AVWINDSPEED, "fast");
                  aerotest::Press(d, IDOK);
                  // Text that is no number keeps the dialog open, as the user has to correct it.
                  openWhileNoNumber = IsWindow(d);
                  // Beyond the upper bound: 4.0 was shown as 8, so 30 is roughly 15 in the
                  // record's unit, and the result is held at 10.0.
                  aerotest::Type(d, IDC_AVWINDSPEED, "30");
                  // Below the lower bound: 0.2 * 1600 = 320, which is raised to 800.
                  aerotest::Type(d, IDC_AVVISIBILITY, "0.2");
                  aerotest::Click(d, IDC_AVDAY);
                  aerotest::Click(d, IDC_AVFOG);
                  aerotest::Press(d, IDOK);
              }));
    EXPECT_TRUE(openWhileNoNumber);
    // The direction was not retyped, but OK reads it back from the text: 270 degrees is 1.5 pi,
    // the same bearing as the -pi / 2 it began with. The conversion may round, hence the
    // tolerance; the bounded values below are compared exactly.
    EXPECT_NEAR(1.5 * KW_PI, weather.windDirection, 1e-12);
    EXPECT_EQ(10.0, weather.windSpeed);
    EXPECT_EQ(800.0, weather.visibility);
    EXPECT_EQ(0, weather.night);
    EXPECT_EQ(0, weather.fog);
}

}  // namespace
