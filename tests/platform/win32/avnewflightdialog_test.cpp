// The new-flight and field-and-wingmen dialogs under Wine, with the field
// preview they show in the main window behind them.
#include "geometry/kwcolor.h"
#include "platform/avdialogids.h"
#include "tests/platform/dialogs/dialogdriver.h"
#include "tests/platform/dialogs/dialogfixture.h"
#include "world/seams/avdialogs.h"
#include "world/seams/avnewflightstate.h"

namespace {

using aerotest::DriveDialog;

// Holds the dialog state that each test starts from. The dialog gets s itself, so a test reads the
// user's choices from s once Show has returned.
class NewFlightDialogs : public aerotest::DialogTest
{
protected:
    NewFlightDialogs()
    {
        s.airplaneName.Set("SAMPLE_NAVYJET");
        s.fieldName.Set("SAMPLE_FIELD");
        s.startPosition.Set("RW18");
        const char *const wingmen[] = {"RW36", "APRON", "FINAL18_10KM"};
        for (int i = 0; i < 3; i++) {
            s.wingmanStartPosition[i].Set(wingmen[i]);
        }
        // The first wingman flies while the next two do not, so a dialog that allows wingmen
        // starts with the first start box enabled and the second disabled.
        s.wingmanUsed[0] = 1;
        s.wingmanUsed[5] = 1;  // a wingman the dialog does not offer
        s.environment = 1;
    }
    int Show(int wingmenAllowed, const std::function<void(HWND)> &play)
    {
        // The play script gets the open dialog's window and must end by pressing a button that
        // closes it. The dialog's own result comes back for comparison with the AVNEWFLIGHT codes.
        return DriveDialog(
            "New Flight",
            [&]() { return avDialogSystem.Get().ShowNewFlightDialog(s, catalog, wingmenAllowed, 1); }, play);
    }
    // The preview draws the field over its ground colour: the corner of the
    // window shows the ground, its middle right the field.
    bool PreviewShowsTheField(const char *name)
    {
        KwScenery field;
        field.ReadFieldFile("scenery/sample_field.fld");
        int r, g, b;
        field.GetGroundColor().GetBytes(r, g, b);
        RECT client{};
        GetClientRect(AvGetMainWindow(), &client);
        // In a client area of 800 by 600 the corner covers x 760 to 800 and y 0 to 40, the middle
        // x 400 to 800 and y 150 to 450.
        const RECT corner = {client.right - 40, 0, client.right, 40};
        const RECT middle = {client.right / 2, client.bottom / 4, client.right, client.bottom * 3 / 4};
        // The preview draws on the dialog's thread, after the field loads
        // there: on a busy machine the first pictures may come seconds before
        // it (on two loaded cores more than 3 s).
        double cornerShare = 1.0, middleShare = 0.0;
        // The shares measure what differs from the ground colour. Their starting values fail the
        // condition, so at least one pair of pictures is taken, the first without a wait. After
        // that up to 39 waits of 300 ms follow, nearly 12 s in all, and the loop ends as soon as
        // both areas look right.
        for (int i = 0; i < 40 && !(cornerShare < 0.5 && middleShare > 0.01); ++i) {
            Sleep(i == 0 ? 0 : 300);
            cornerShare = aerotest::ShotShare(AvGetMainWindow(), name, corner, RGB(r, g, b));
            middleShare = aerotest::ShotShare(AvGetMainWindow(), name, middle, RGB(r, g, b));
        }
        EXPECT_LT(cornerShare, 0.5) << name;
        EXPECT_GT(middleShare, 0.01) << name;
        return cornerShare < 0.5 && middleShare > 0.01;
    }
    // The fields loaded so far, read after the dialog's thread has handled
    // what came before (the preview loads on that thread).
    std::vector<std::string> Loads(HWND dialog)
    {
        // WM_NULL does nothing by itself, but a message sent to another thread's window returns
        // only after that thread has handled it, so a load in progress is finished before the list
        // is copied.
        SendMessageA(dialog, WM_NULL, 0, 0);
        return catalog.loads;
    }
    bool LoadsReach(HWND dialog, size_t n)
    {
        // Waits at most about 5 s. The list is read once more after the loop, so a load that
        // arrives during the last sleep still counts.
        for (int i = 0; i < 50 && Loads(dialog).size() < n; i++) {
            Sleep(100);
        }
        return Loads(dialog).size() >= n;
    }
    AvNewFlightDialogState s;
};

TEST_F(NewFlightDialogs, TheDialogShowsTheStateAndReadsBackWhatTheUserChose)
{
    ASSERT_NE(nullptr, OpenMainWindow());
    EXPECT_EQ(AVNEWFLIGHT_OK, Show(1, [&](HWND d) {
                  EXPECT_EQ("SAMPLE_NAVYJET", aerotest::Text(d, IDC_AVAIRPLANENAME));
                  EXPECT_EQ("SAMPLE_FIELD", aerotest::ComboText(d, IDC_AVFIELD));
                  EXPECT_EQ(2, aerotest::Count(d, IDC_AVFIELD));
                  EXPECT_EQ(7, aerotest::Count(d, IDC_AVPLAYERSTART));
                  EXPECT_EQ("RW18", aerotest::ComboText(d, IDC_AVPLAYERSTART));
                  // The start boxes have consecutive ids: the player's first, then one for each
                  // wingman. The expressions with + 1 and + 2 below depend on that order.
                  EXPECT_EQ("RW36", aerotest::ComboText(d, IDC_AVPLAYERSTART + 1));
                  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_AVPLAYERSTART + 1)));
                  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_AVPLAYERSTART + 2)));
                  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d, IDC_AVNIGHT));
                  Sleep(500);
                  EXPECT_TRUE(aerotest::ShotIsDrawn(d, "newflight", IDOK));
                  // Waiting for the preview also makes sure that the opening load of SAMPLE_FIELD
                  // is done before the field is changed. It is the first of the two entries
                  // expected in the load list below.
                  EXPECT_TRUE(PreviewShowsTheField("newflight_preview"));

                  aerotest::Choose(d, IDC_AVFIELD, "OTHER_FIELD");
                  // The boxes are refilled at once, without waiting for the preview. OTHER_FIELD
                  // has two positions, so the player gets A1, the first wingman A2, and nothing is
                  // left for the second.
                  EXPECT_EQ(2, aerotest::Count(d, IDC_AVPLAYERSTART));
                  EXPECT_EQ("A1", aerotest::ComboText(d, IDC_AVPLAYERSTART));
                  EXPECT_EQ("A2", aerotest::ComboText(d, IDC_AVPLAYERSTART + 1));
                  EXPECT_EQ("", aerotest::ComboText(d, IDC_AVPLAYERSTART + 2));
                  // Three changes within a second load one field, a second later.
                  aerotest::Choose(d, IDC_AVFIELD, "SAMPLE_FIELD");
                  aerotest::Choose(d, IDC_AVFIELD, "OTHER_FIELD");
                  aerotest::Choose(d, IDC_AVFIELD, "SAMPLE_FIELD");
                  // The first load came with the opening of the dialog, the second comes from the
                  // run of changes.
                  EXPECT_TRUE(LoadsReach(d, 2));
                  // Longer than the one-second delay, so a surplus load would be in the list by
                  // now. The exact comparison then shows that the passing choices of OTHER_FIELD
                  // loaded nothing.
                  Sleep(1200);
                  EXPECT_EQ((std::vector<std::string>{"SAMPLE_FIELD", "SAMPLE_FIELD"}), Loads(d));

                  // Ticking the second wingman enables his start box. Index 3 counts from zero and
                  // picks FINAL18_10KM, as the state shows after OK.
                  aerotest::Click(d, IDC_AVWINGMAN1 + 1);
                  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_AVPLAYERSTART + 2)));
                  aerotest::ChooseIndex(d, IDC_AVPLAYERSTART + 2, 3);
                  aerotest::Click(d, IDC_AVDAY);
                  aerotest::Press(d, IDOK);
              }));
    EXPECT_STREQ("SAMPLE_FIELD", s.fieldName.GetArray());
    // The boxes showed A1 and A2 in between. Going back to SAMPLE_FIELD has put positions of that
    // field into them again, and OK reads those.
    EXPECT_STREQ("RW18", s.startPosition.GetArray());
    EXPECT_STREQ("RW36", s.wingmanStartPosition[0].GetArray());
    EXPECT_STREQ("FINAL18_10KM", s.wingmanStartPosition[1].GetArray());
    EXPECT_STREQ("FINAL18_10KM", s.wingmanStartPosition[2].GetArray());
    EXPECT_EQ(1, s.wingmanUsed[0]);
    EXPECT_EQ(1, s.wingmanUsed[1]);
    EXPECT_EQ(0, s.wingmanUsed[2]);
    EXPECT_EQ(0, s.wingmanUsed[5]) << "only the wingmen the dialog offers";
    EXPECT_EQ(0, s.environment);
}

// With no wingmen allowed the box is greyed but keeps its tick, so leaving to choose an airplane
// and coming back does not lose the choice.
TEST_F(NewFlightDialogs, WithoutWingmenTheirBoxesAreDisabledAndKeepTheirState)
{
    ASSERT_NE(nullptr, OpenMainWindow());
    EXPECT_EQ(AVNEWFLIGHT_CHOOSE_AIRPLANE, Show(0, [&](HWND d) {
                  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_AVWINGMAN1)));
                  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d, IDC_AVWINGMAN1));
                  aerotest::Press(d, IDC_AVCHOOSEAIRPLANE);
              }));
    EXPECT_EQ(1, s.wingmanUsed[0]);
    EXPECT_EQ(1, s.environment);
    // The second dialog opens on the same s that the first one left behind.
    EXPECT_EQ(AVNEWFLIGHT_CANCEL, Show(1, [&](HWND d) {
                  aerotest::Choose(d, IDC_AVFIELD, "OTHER_FIELD");
                  aerotest::Press(d, IDCANCEL);
              }));
    // Cancel does not put the former field back.
    EXPECT_STREQ("OTHER_FIELD", s.fieldName.GetArray()) << "a new field takes the state along at once";
}

TEST_F(NewFlightDialogs, FieldAndWingmenOffersTheDefaultFieldAndReadsTheAnswers)
{
    ASSERT_NE(nullptr, OpenMainWindow());
    KwString field;
    // No expected answer is -1, so a value that the dialog fails to write is noticed.
    int missiles = -1, wingmen = -1, level = -1;
    // Captures by reference: the second run below starts from the answers of the first.
    auto ask = [&]() { return AvAskFieldAndWingmen(field, missiles, wingmen, level, catalog); };
    EXPECT_EQ(1, DriveDialog("Field and Wingmen", ask, [&](HWND d) {
                  // With an empty field name and -1 for the rest, the dialog shows its defaults:
                  // the first field, no wingmen, ACE and missiles on.
                  EXPECT_EQ("SAMPLE_FIELD", aerotest::ComboText(d, IDC_AVFIELD));
                  EXPECT_EQ("0", aerotest::ComboText(d, IDC_AVWINGMANCOUNT));
                  EXPECT_EQ("ACE", aerotest::ComboText(d, IDC_AVWINGMANLEVEL));
                  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d, IDC_AVUSEMISSILES));
                  EXPECT_TRUE(aerotest::ShotIsDrawn(d, "fieldwingmen", IDOK));
                  EXPECT_TRUE(PreviewShowsTheField("fieldwingmen_preview"));
                  aerotest::Choose(d, IDC_AVFIELD, "OTHER_FIELD");
                  aerotest::Choose(d, IDC_AVWINGMANCOUNT, "2");
                  aerotest::Choose(d, IDC_AVWINGMANLEVEL, "TOP-ACE");
                  aerotest::Click(d, IDC_AVUSEMISSILES);
                  aerotest::Press(d, IDOK);
              }));
    EXPECT_STREQ("OTHER_FIELD", field.GetArray());
    EXPECT_EQ(2, wingmen);
    // The level comes back as a number, not as text: TOP-ACE gives 2.
    EXPECT_EQ(2, level);
    EXPECT_EQ(0, missiles);
    EXPECT_EQ(0, DriveDialog("Field and Wingmen", ask, [&](HWND d) { aerotest::Press(d, IDCANCEL); }));
}

}  // namespace
