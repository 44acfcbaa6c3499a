// The Japanese forms of the dialogs that have one, on a system whose
// language is Japanese: their own templates, their texts whole (not cut
// up by a code page on the way) and the same behaviour as the English
// forms. The test command runs these alone under a Japanese locale; the
// ordinary run leaves them out.
#include "platform/avdialogids.h"
#include "platform/avlanguage.h"
#include "platform/win32/avdialogs.h"
#include "tests/platform/dialogs/dialogdriver.h"
#include "tests/platform/dialogs/dialogfixture.h"
#include "tests/support/testloading.h"
#include "world/data/avflightconfig.h"
#include "world/seams/avdialogs.h"
#include "world/seams/avmessagepump.h"

namespace {

class JapaneseForms : public aerotest::DialogTest
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, AvUseEnglish()) << "run under a Japanese locale";
    }
};

TEST_F(JapaneseForms, TheJoystickNoticeTurnsItselfOffToo)
{
    bool drawn = false;
    std::wstring checkText;
    aerotest::DriveDialog(
        "ジョイスティック",
        []() {
            AvShowJoystickNotice();
            return 0;
        },
        [&](HWND box) {
            drawn = aerotest::ShotIsDrawn(box, "joysticknotice_japanese", IDOK);
            checkText = aerotest::WideControlText(box, IDC_AVNOTICEOFF);
            aerotest::SetCheck(box, IDC_AVNOTICEOFF, 1);
            aerotest::Press(box, IDOK);
        });
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(checkText == aerotest::WideText("次回からこの表示をしない"));
    AvFlightConfig after;
    ASSERT_EQ(1, after.Load("config/flight.cfg"));
    EXPECT_EQ(0, after.joystickNotice);
}

TEST_F(JapaneseForms, TheLoadingWindowNamesTheSmokeInJapanese)
{
    ASSERT_NE(nullptr, OpenMainWindow(700, 500));
    aerotest::TestLoading loading;
    ASSERT_EQ(1, AvOpenLoadingWindow(&loading));
    // Its picture is taken in the English run of the main window's tests:
    // among this program's unmanaged windows the main window, given the
    // focus back, covers it.
    HWND w = aerotest::WaitForWindow("搭載");
    ASSERT_NE(nullptr, w) << "the Japanese template, shown";
    EXPECT_EQ(AvGetLoadingWindow(), w);
    EXPECT_TRUE(aerotest::WideControlText(w, IDC_AVSMOKETEXT) == aerotest::WideText("非搭載"));
    EXPECT_EQ("2", aerotest::Text(w, IDC_AVLOADAIM9));
    SendMessageA(w, WM_COMMAND, MAKEWPARAM(IDC_AVSMOKELOAD, BN_CLICKED), (LPARAM)GetDlgItem(w, IDC_AVSMOKELOAD));
    AvProcessMessages();
    EXPECT_EQ(1, loading.smoke);
    EXPECT_TRUE(aerotest::WideControlText(w, IDC_AVSMOKETEXT) == aerotest::WideText("搭載"));
    AvCloseLoadingWindow();
}

}  // namespace
