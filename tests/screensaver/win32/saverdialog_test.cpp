// The configuration dialog of the saver program, driven from outside as a
// user would: the program runs "/c" on a copy of the sample data folder and
// the test sets its controls, presses its buttons and reads back the files.

#include <windows.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "screensaver/saverconfig.h"
#include "screensaver/win32/saverresource.h"
#include "tests/screensaver/savernames.h"
#include "tests/support/testfolder.h"
#include "tools/sampledata/sdconfig.h"
#include "world/data/avflightconfig.h"

namespace fs = std::filesystem;

namespace {

const char *const kDialog = "Aerodrift Screensaver";

class SaverDialogTest : public testing::Test
{
protected:
    SaverDialogTest() : folder("saverdialog")
    {
        const fs::path build = fs::path("Z:" AERO_BINARY_DIR);
        fs::copy_file(build / "aerodrift.scr", folder.Path() / "aerodrift.scr");
        fs::copy(build / "aerodriftscsv", data(), fs::copy_options::recursive);
    }
    ~SaverDialogTest() override
    {
        if (process.hProcess != NULL) {
            if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process.hProcess, 1);
                WaitForSingleObject(process.hProcess, 5000);
            }
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
        }
    }
    fs::path data() const
    {
        return folder.Path() / "aerodriftscsv";
    }

    // Starts the program with "/c" and waits for its dialog.
    HWND Start()
    {
        return Launch() ? WaitForWindow(kDialog) : NULL;
    }
    bool Launch()
    {
        std::string line = "\"" + (folder.Path() / "aerodrift.scr").string() + "\" /c";
        STARTUPINFOA si = {};
        si.cb = sizeof(si);
        return CreateProcessA(NULL, &line[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &process) != 0;
    }
    // A visible top-level window of the program with that caption, or null
    // after ten seconds.
    HWND WaitForWindow(const char *caption)
    {
        for (int i = 0; i < 200; ++i) {
            HWND w = FindWindowA(NULL, caption);
            DWORD pid = 0;
            if (w != NULL && GetWindowThreadProcessId(w, &pid) && pid == process.dwProcessId && IsWindowVisible(w)) {
                return w;
            }
            Sleep(50);
        }
        return NULL;
    }
    bool WaitForClose(HWND w)
    {
        for (int i = 0; i < 200 && IsWindow(w); ++i) {
            Sleep(50);
        }
        return !IsWindow(w);
    }
    // Presses a button of a dialog without waiting for what it opens.
    static void Press(HWND dialog, int id)
    {
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id));
    }
    // Closes the message box that must have opened; its text.
    std::string DismissError(const char *caption = "Error")
    {
        HWND box = WaitForWindow(caption);
        if (box == NULL) {
            return "(no error box)";
        }
        char text[512] = "";
        for (HWND c = GetWindow(box, GW_CHILD); c != NULL; c = GetWindow(c, GW_HWNDNEXT)) {
            char cls[32] = "";
            GetClassNameA(c, cls, sizeof(cls));
            if (lstrcmpiA(cls, "Static") == 0 && GetWindowTextA(c, text, sizeof(text)) > 0) {
                break;
            }
        }
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        WaitForClose(box);
        return text;
    }
    static void SetCheck(HWND dialog, int id, int on)
    {
        SendDlgItemMessageA(dialog, id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    static std::string Text(HWND dialog, int id)
    {
        char text[256] = "";
        GetDlgItemTextA(dialog, id, text, sizeof(text));
        return text;
    }
    int ExitCode()
    {
        if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
            return -1;
        }
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        return (int)code;
    }

    aerotest::ScratchFolder folder;
    PROCESS_INFORMATION process = {};
};


TEST_F(SaverDialogTest, ChosenValuesAreSavedAndReadBack)
{
    HWND dialog = Start();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("12.4", Text(dialog, IDC_VISIBILITY));  // 20 km in statute miles

    SetCheck(dialog, IDC_CARRIER, 0);
    SetCheck(dialog, IDC_FLARE, 0);
    SetCheck(dialog, IDC_SOUND, 1);
    SetCheck(dialog, IDC_DRAWORDNANCE, 1);
    SetCheck(dialog, IDC_FOG, 0);
    SetCheck(dialog, IDC_TEXTURE, 0);
    SetCheck(dialog, IDC_TRANSPARENCY, 0);
    SendDlgItemMessageA(dialog, IDC_ENVIRONMENT, CB_SETCURSEL, 3, 0);
    SendDlgItemMessageA(dialog, IDC_QUALITY, CB_SETCURSEL, 1, 0);
    SetDlgItemTextA(dialog, IDC_VISIBILITY, "5");
    SetDlgItemTextA(dialog, IDC_INTERVAL, "2");
    SetDlgItemTextA(dialog, IDC_RESOLUTIONX, "100");
    SetDlgItemTextA(dialog, IDC_RESOLUTIONY, "1024");
    // Leaving the width edit brings it into its bounds at once.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_RESOLUTIONX, EN_KILLFOCUS),
                 (LPARAM)GetDlgItem(dialog, IDC_RESOLUTIONX));
    EXPECT_EQ("320", Text(dialog, IDC_RESOLUTIONX));

    // Viewpoints: none is refused, ILS alone is taken.
    Press(dialog, IDC_VIEWPOINT);
    HWND views = WaitForWindow("Select Viewpoint");
    ASSERT_NE(nullptr, views);
    for (int i = 0; i < 7; ++i) {
        SetCheck(views, IDC_FIRSTVIEWPOINT + i, 0);
    }
    Press(views, IDOK);
    EXPECT_EQ("At least one viewpoint must be selected.", DismissError());
    ASSERT_TRUE(IsWindow(views));
    SetCheck(views, IDC_FIRSTVIEWPOINT + 1, 1);
    Press(views, IDOK);
    ASSERT_TRUE(WaitForClose(views));

    // Airplanes for normal landing: an empty choice is refused; one
    // airplane moved over is taken.
    Press(dialog, IDC_AIRNORMAL);
    HWND chooser = WaitForWindow("Select Airplanes for Normal Landing");
    ASSERT_NE(nullptr, chooser);
    // The sample's own list to begin with.
    const LRESULT sampleList = (LRESULT)SdSettings().normalAirplanes.size();
    EXPECT_EQ(sampleList, SendDlgItemMessageA(chooser, IDC_SELECTED, LB_GETCOUNT, 0, 0));
    SendMessageA(chooser, WM_COMMAND, MAKEWPARAM(IDC_REMOVEALL, BN_CLICKED), 0);
    EXPECT_EQ(0, SendDlgItemMessageA(chooser, IDC_SELECTED, LB_GETCOUNT, 0, 0));
    Press(chooser, IDOK);
    EXPECT_EQ("At least one item must be selected.", DismissError());
    const LRESULT bizjet = SendDlgItemMessageA(chooser, IDC_AVAILABLE, LB_FINDSTRINGEXACT, -1, (LPARAM) "SAMPLE_BIZJET");
    ASSERT_GE(bizjet, 0);
    SendDlgItemMessageA(chooser, IDC_AVAILABLE, LB_SETSEL, TRUE, bizjet);
    SendMessageA(chooser, WM_COMMAND, MAKEWPARAM(IDC_ADD, BN_CLICKED), 0);
    EXPECT_EQ(1, SendDlgItemMessageA(chooser, IDC_SELECTED, LB_GETCOUNT, 0, 0));
    Press(chooser, IDOK);
    ASSERT_TRUE(WaitForClose(chooser));

    Press(dialog, IDOK);
    ASSERT_TRUE(WaitForClose(dialog));
    EXPECT_EQ(0, ExitCode());

    ScreenSaverConfig c;
    ASSERT_EQ(1, c.Read((data() / "driftscsv.cfg").string().c_str()));
    EXPECT_EQ(1, c.normal);
    EXPECT_EQ(0, c.carrier);
    EXPECT_EQ(1, c.formation);
    EXPECT_EQ(0, c.flare);
    EXPECT_EQ(1, c.blastSound);
    EXPECT_EQ(SCREENSAVER_ENV_NIGHT, c.environment);
    EXPECT_NEAR(5 * 1609.344, c.visibility, 0.01);
    EXPECT_EQ(8.0, c.viewChangeInterval);
    EXPECT_EQ(320, c.resolutionX);
    EXPECT_EQ(1024, c.resolutionY);
    EXPECT_EQ("SAMPLE_BIZJET", SaverNames(c.normalAirplanes));
    EXPECT_EQ(1, c.ilsView);
    EXPECT_EQ(0, c.cockpitView + c.airToGroundView + c.groundToAirView + c.airToAirView + c.airFromAirView +
                     c.outsideView);

    AvFlightConfig o;
    ASSERT_EQ(1, o.Load((data() / "config" / "flight.cfg").string().c_str()));
    EXPECT_EQ(1, o.drawOrdnance);
    EXPECT_EQ(0, o.drawFog);
    EXPECT_EQ(0, o.groundTexture + o.runwayLightTexture);
    EXPECT_EQ(0, o.transparency + o.transparentVapor + o.transparentSmoke + o.transparencyLater);
    EXPECT_EQ(1, o.airplaneLevelOfDetail);
    EXPECT_EQ(1, o.groundLevelOfDetail);
    EXPECT_EQ(3, o.zBufferQuality);
    EXPECT_EQ(0, o.coarseWeapons);
}

TEST_F(SaverDialogTest, SettingsThatCannotBeWrittenKeepTheDialogOpen)
{
    // A folder in the flight options' place cannot be written over, even by
    // a user who may write everywhere.
    fs::remove(data() / "config" / "flight.cfg");
    fs::create_directory(data() / "config" / "flight.cfg");
    ASSERT_TRUE(Launch());
    // The reader tells of it when the dialog opens, and again on OK.
    EXPECT_NE(std::string::npos, DismissError("ERROR").find("is a folder, not a file."));
    HWND dialog = WaitForWindow(kDialog);
    ASSERT_NE(nullptr, dialog);
    Press(dialog, IDOK);
    EXPECT_EQ("Cannot save the settings: the data folder cannot be written.", DismissError());
    Sleep(300);
    EXPECT_TRUE(IsWindow(dialog));
    Press(dialog, IDCANCEL);
    ASSERT_TRUE(WaitForClose(dialog));
    EXPECT_EQ(0, ExitCode());
    EXPECT_TRUE(fs::is_directory(data() / "config" / "flight.cfg"));
}

TEST_F(SaverDialogTest, CheckFailuresKeepTheDialogOpenWithTheirMessage)
{
    HWND dialog = Start();
    ASSERT_NE(nullptr, dialog);
    const std::string before = folder.Read("aerodriftscsv/driftscsv.cfg");
    SetCheck(dialog, IDC_NORMAL, 0);
    SetCheck(dialog, IDC_CARRIER, 0);
    SetCheck(dialog, IDC_FORMATION, 0);
    Press(dialog, IDOK);
    EXPECT_EQ("At least one of [Normal Landing],[Carrier Landing]\nor [Formation Landing] must be checked.",
              DismissError());
    EXPECT_TRUE(IsWindow(dialog));
    // The sample folder has no help documents: nothing is started.
    Press(dialog, IDC_HELPENGLISH);
    EXPECT_EQ("Cannot Open Help File.", DismissError());
    Press(dialog, IDCANCEL);
    ASSERT_TRUE(WaitForClose(dialog));
    EXPECT_EQ(0, ExitCode());
    EXPECT_EQ(before, folder.Read("aerodriftscsv/driftscsv.cfg"));
}

}  // namespace
