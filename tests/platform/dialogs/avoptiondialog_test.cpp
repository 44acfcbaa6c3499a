// The option and About dialogs under Wine.
#include <string>

#include "platform/avdialogids.h"
#include "platform/avoption.h"
#include "platform/win32/avdialogs.h"
#include "tests/platform/dialogs/dialogdriver.h"
#include "tests/platform/dialogs/dialogfixture.h"
#include "world/seams/avdialogs.h"

namespace {

using aerotest::DriveDialog;

class OptionDialogs : public aerotest::DialogTest
{
protected:
    // The options and the page opener are global, so they are put back here; otherwise a later
    // test would start with this one's choices or its recorder.
    ~OptionDialogs() override
    {
        avOption.SetDefault();
        AvSetWebPageOpener(nullptr);
    }
};

// Goes from an absent file through the controls to two written files. The options have to be reset
// as well as the file removed, because the global record could still hold values from before.
TEST_F(OptionDialogs, WithoutAFileTheDefaultsAreShownAndKeptOnOk)
{
    std::filesystem::remove(data / "config" / "option.cfg");
    avOption.SetDefault();
    EXPECT_EQ(1, DriveDialog("Options", []() { return AvRunOptionDialog(); }, [&](HWND d) {
                  EXPECT_EQ(9, aerotest::Count(d, IDC_AVSCREENMODE));
                  EXPECT_EQ("NORMAL WINDOW", aerotest::ComboText(d, IDC_AVSCREENMODE));
                  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d, IDC_AVREMEMBERSIZE));
                  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d, IDC_AVSOUND));
                  EXPECT_EQ("System default", aerotest::ComboText(d, IDC_AVFONT));
                  EXPECT_TRUE(aerotest::ShotIsDrawn(d, "options", IDOK));
                  // A full-screen mode disables the size memory but keeps its mark.
                  aerotest::Choose(d, IDC_AVSCREENMODE, "1024x 768 High Color");
                  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_AVREMEMBERSIZE)));
                  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d, IDC_AVREMEMBERSIZE));
                  // Back in a window mode before OK, so the saved record is expected to hold mode
                  // 0 with the size memory still on.
                  aerotest::Choose(d, IDC_AVSCREENMODE, "NORMAL WINDOW");
                  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_AVREMEMBERSIZE)));
                  // A click turns a check box over: sound was seen checked above, so it is saved
                  // as 0.
                  aerotest::Click(d, IDC_AVSOUND);
                  aerotest::Click(d, IDC_AVOPENINGDEMO);
                  aerotest::Choose(d, IDC_AVFONT, "Arial");
                  aerotest::Press(d, IDOK);
              }));
    EXPECT_NE(std::string::npos, log.Take().find("Change of font will be effective after restarting WINGMERE."));
    // The font has a file of its own, apart from option.cfg.
    EXPECT_EQ("Arial", Config("font.cfg"));
    // Read into a new record, so the checks rest on the file and not on the global options the
    // dialog works with.
    AvOption saved;
    ASSERT_EQ(1, saved.Load("config/option.cfg"));
    EXPECT_EQ(0, saved.screenMode);
    EXPECT_EQ(1, saved.rememberWindowSize);
    EXPECT_EQ(0, saved.sound);
    EXPECT_EQ(0, saved.openingDemo);
}

// The reverse direction: values written to the files must appear in the controls, and Cancel must
// leave the files as they were. Screen mode 6 is shown as "1024x 768 High Color", which also
// disables the size memory.
TEST_F(OptionDialogs, CancelKeepsTheFilesAndTheFileFillsTheControls)
{
    folder.Write("aerodriftscsv/config/option.cfg", "SCREENMOD 6\nRMBRWSIZE FALSE\nSOUND FALSE\nOPENDEMO TRUE\n");
    // Capitals and trailing blanks, unlike the list's "Times New Roman": the dialog has to find
    // the entry in spite of both. The same text, blanks included, is expected after Cancel.
    folder.Write("aerodriftscsv/config/font.cfg", "TIMES NEW ROMAN  \n");
    EXPECT_EQ(0, DriveDialog("Options", []() { return AvRunOptionDialog(); }, [&](HWND d) {
                  EXPECT_EQ("1024x 768 High Color", aerotest::ComboText(d, IDC_AVSCREENMODE));
                  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_AVREMEMBERSIZE)));
                  EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(d, IDC_AVSOUND));
                  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d, IDC_AVOPENINGDEMO));
                  EXPECT_EQ("Times New Roman", aerotest::ComboText(d, IDC_AVFONT));
                  aerotest::Choose(d, IDC_AVFONT, "System default");
                  aerotest::Press(d, IDCANCEL);
              }));
    EXPECT_EQ("TIMES NEW ROMAN  \n", Config("font.cfg"));
    // The message about restarting belongs to a font change that was accepted, so a cancelled one
    // logs nothing.
    EXPECT_EQ("", log.Take());
}

// A plain function such as RecordPage cannot capture a test's local variable, so the address
// reaches the test through this global.
std::wstring opened;

void RecordPage(const wchar_t *address)
{
    // The text is copied, so it remains usable after the dialog and its strings are gone.
    opened = address;
}

TEST_F(OptionDialogs, AboutShowsTheVersionAndOpensThePage)
{
    // Must be set before the dialog opens, so that the click is recorded here and no browser
    // starts. The global is cleared too, as it could hold an address from an earlier run.
    AvSetWebPageOpener(RecordPage);
    opened.clear();
    DriveDialog("About", []() {
        AvRunAboutDialog();
        return 0;
    }, [&](HWND d) {
        EXPECT_EQ("VERSION 20060828", aerotest::Text(d, IDC_AVVERSION));
        // BM_GETIMAGE returns the bitmap's handle, or 0 when the control has been given none.
        EXPECT_NE(0, SendDlgItemMessageA(d, IDC_AVABOUTPICTURE, BM_GETIMAGE, IMAGE_BITMAP, 0)) << "the picture";
        EXPECT_TRUE(aerotest::ShotIsDrawn(d, "about", IDOK));
        aerotest::Click(d, IDC_AVWEBPAGE);
        aerotest::Press(d, IDOK);
    });
    EXPECT_EQ(L"https://aerodrift.invalid/", opened);
}

}  // namespace
