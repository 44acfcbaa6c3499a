// The small boxes under Wine: the number box, the field list, the joystick
// notice and the system's file dialogs, driven by their messages.
#include <stdio.h>

#include <windows.h>
#include <commdlg.h>

#include "platform/avdialogids.h"
#include "platform/win32/avdialogs.h"
#include "tests/platform/dialogs/dialogdriver.h"
#include "tests/platform/dialogs/dialogfixture.h"
#include "world/data/avflightconfig.h"
#include "world/seams/avdialogs.h"

namespace {

using aerotest::DriveDialog;

class SmallDialogs : public aerotest::DialogTest
{
};

// The number offered is the second argument, not the variable: the box shows 2.72, which is
// 2.71828 to two decimals, although value holds 7. The variable changes only when OK finds a
// number.
TEST_F(SmallDialogs, TheNumberBoxTakesOnlyANumber)
{
    double value = 7.0;
    std::string shown;
    bool drawn = false, openAfterLetters = false;
    EXPECT_EQ(1, DriveDialog("Enter a Number", [&]() { return AvAskNumber(value, 2.71828); },
                             [&](HWND box) {
                                 shown = aerotest::Text(box, IDC_AVNUMBER);
                                 drawn = aerotest::ShotIsDrawn(box, "numberbox", IDOK);
                                 aerotest::Type(box, IDC_AVNUMBER, "abc");
                                 aerotest::Press(box, IDOK);
                                 // Letters followed by OK must leave the box open; the number
                                 // typed next goes into the same window.
                                 openAfterLetters = IsWindow(box);
                                 aerotest::Type(box, IDC_AVNUMBER, "2.5");
                                 aerotest::Press(box, IDOK);
                             }));
    EXPECT_EQ("2.72", shown);
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(openAfterLetters) << "letters are no number";
    EXPECT_EQ(2.5, value);

    // A valid 9 is typed and then cancelled, so the 2.5 that remains shows that Cancel discards
    // good input too.
    EXPECT_EQ(0, DriveDialog("Enter a Number", [&]() { return AvAskNumber(value, 1.0); },
                             [&](HWND box) {
                                 aerotest::Type(box, IDC_AVNUMBER, "9");
                                 aerotest::Press(box, IDCANCEL);
                             }));
    EXPECT_EQ(2.5, value) << "Cancel leaves the value";
}

// Three runs share one name: OK with nothing chosen returns 0 and leaves "kept", OK on a row
// replaces it, and Cancel on another row leaves that replacement.
TEST_F(SmallDialogs, TheFieldListGivesTheChosenFieldOnlyOnOk)
{
    KwString name("kept");
    std::vector<std::string> listed;
    bool drawn = false;
    auto list = [&]() { return AvChooseFieldFromList(name, catalog); };
    EXPECT_EQ(0, DriveDialog("Choose a Field", list, [&](HWND box) {
                  for (int i = 0; i < aerotest::Count(box, IDC_AVFIELDLIST); i++) {
                      listed.push_back(aerotest::Entry(box, IDC_AVFIELDLIST, i));
                  }
                  aerotest::Press(box, IDOK);  // nothing chosen
              }));
    // SAMPLE_FIELD stands before OTHER_FIELD, so the list is not sorted by name. The next run
    // relies on this order when it picks row 1.
    EXPECT_EQ((std::vector<std::string>{"SAMPLE_FIELD", "OTHER_FIELD"}), listed);
    EXPECT_STREQ("kept", name.GetArray());
    EXPECT_EQ(1, DriveDialog("Choose a Field", list, [&](HWND box) {
                  // LB_SETCURSEL notifies nobody, so the box has to ask the list for its selection
                  // when OK is pressed.
                  SendDlgItemMessageA(box, IDC_AVFIELDLIST, LB_SETCURSEL, 1, 0);
                  drawn = aerotest::ShotIsDrawn(box, "fieldlist", IDOK);
                  aerotest::Press(box, IDOK);
              }));
    EXPECT_STREQ("OTHER_FIELD", name.GetArray());
    EXPECT_TRUE(drawn);
    EXPECT_EQ(0, DriveDialog("Choose a Field", list, [&](HWND box) {
                  SendDlgItemMessageA(box, IDC_AVFIELDLIST, LB_SETCURSEL, 0, 0);
                  aerotest::Press(box, IDCANCEL);
              }));
    EXPECT_STREQ("OTHER_FIELD", name.GetArray());
}

// The notice and the test meet in flight.cfg: the first run must leave the option at 1, and the
// second must set it to 0 without losing what the test wrote in between.
TEST_F(SmallDialogs, TheJoystickNoticeCanTurnItselfOff)
{
    auto notice = []() {
        AvShowJoystickNotice();
        return 0;
    };
    bool drawn = false;
    DriveDialog("Joystick", notice, [&](HWND box) {
        drawn = aerotest::ShotIsDrawn(box, "joysticknotice", IDOK);
        PostMessageA(box, WM_CLOSE, 0, 0);
    });
    EXPECT_TRUE(drawn);
    AvFlightConfig config;
    ASSERT_EQ(1, config.Load("config/flight.cfg"));
    EXPECT_EQ(1, config.joystickNotice) << "closed without OK: nothing saved";
    config.drawFog = 0;  // another option the notice must keep
    // Written while no notice is open, so the next one can keep the changed fog option only by
    // taking it from the file.
    ASSERT_EQ(1, config.Save("config/flight.cfg"));

    DriveDialog("Joystick", notice, [&](HWND box) {
        aerotest::SetCheck(box, IDC_AVNOTICEOFF, 1);
        aerotest::Press(box, IDOK);
    });
    // A second record, so the values come from the file as the notice left it and not from the
    // copy saved above.
    AvFlightConfig after;
    ASSERT_EQ(1, after.Load("config/flight.cfg"));
    EXPECT_EQ(0, after.joystickNotice);
    EXPECT_EQ(0, after.drawFog);
}

// The system's dialogs: a name typed into the file name box and OK.
void TypeFileName(HWND dialog, const std::string &name)
{
    const int fileNameBox = 0x47c;  // the combo box of the file name (cmb13)
    HWND edit = GetDlgItem(dialog, fileNameBox);
    if (edit == nullptr) {
        edit = GetDlgItem(dialog, 0x480);  // edt1 of the older dialog
    }
    SetWindowTextA(edit, name.c_str());
    // Posted, so this returns before the dialog has acted on the name. A caller that goes on to
    // type another name must first wait for the folder to change.
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

// The system's dialog moves into a folder typed as the file name a little
// later; true once it shows the folder.
bool WaitForFolder(HWND dialog, const std::string &folder)
{
    // Up to 100 looks, 50 ms apart: about five seconds before giving up.
    for (int i = 0; i < 100; i++) {
        // Emptied on each round, so a message that fills in nothing cannot match on the text of an
        // earlier round.
        char shown[MAX_PATH] = "";
        SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof(shown), (LPARAM)shown);
        // Windows paths do not depend on case, and the dialog may spell the folder differently
        // from the test.
        if (lstrcmpiA(shown, folder.c_str()) == 0) {
            return true;
        }
        Sleep(50);
    }
    return false;
}

// The path has no backslash at its end unless it is the root of a drive, so callers add one before
// a name.
std::string CurrentFolder()
{
    char folder[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof(folder), folder);
    return folder;
}

// Browsing in a system file dialog can change the program's current folder, and the relative
// config paths would then miss their files. So both dialogs are led into another folder before a
// file is named, and the current folder is compared with the first one afterwards.
TEST_F(SmallDialogs, FileDialogsGiveThePathAndLeaveTheCurrentFolder)
{
    folder.Write("aerodriftscsv/keys.asn", "VER 20060828\nEND\n");
    CreateDirectoryA("elsewhere", nullptr);
    const std::string before = CurrentFolder();
    KwString path;
    bool drawn = false;
    EXPECT_EQ(1, DriveDialog("Import Control Assignments",
                             [&]() { return AvOpenFileDialogMain(path, "Import Control Assignments", nullptr, "*.asn"); },
                             [&](HWND box) {
                                 drawn = aerotest::ShotIsDrawn(box, "openfile", IDOK);
                                 TypeFileName(box, "elsewhere");  // into another folder first
                                 EXPECT_TRUE(WaitForFolder(box, before + "\\elsewhere"));
                                 // The dialog now shows "elsewhere", where a bare "keys.asn" would
                                 // be looked for; the full path leads back to the file.
                                 TypeFileName(box, before + "\\keys.asn");
                             }));
    EXPECT_TRUE(drawn);
    // Cleared so that the first dialog's picture cannot pass for the second's.
    drawn = false;
    EXPECT_EQ(before + "\\keys.asn", path.GetArray());
    EXPECT_EQ(before, CurrentFolder());

    EXPECT_EQ(1, DriveDialog("Save", [&]() { return AvSaveFileDialogMain(path, nullptr, "config\\new.asn", "asn"); },
                             [&](HWND box) {
                                 drawn = aerotest::ShotIsDrawn(box, "savefile", IDOK);
                                 TypeFileName(box, before + "\\elsewhere");
                                 EXPECT_TRUE(WaitForFolder(box, before + "\\elsewhere"));
                                 // A bare name belongs to the folder shown, so it is typed after
                                 // the wait. It replaces the suggested "config\new.asn", and the
                                 // result is "mine.asn" in "elsewhere".
                                 TypeFileName(box, "mine");
                             }));
    EXPECT_TRUE(drawn);
    EXPECT_EQ(before + "\\elsewhere\\mine.asn", path.GetArray()) << "the default extension added";
    EXPECT_EQ(before, CurrentFolder());

    EXPECT_EQ(0, DriveDialog("Open", [&]() { return AvOpenFileDialogMain(path, nullptr, nullptr, nullptr); },
                             [&](HWND box) { PostMessageA(box, WM_COMMAND, IDCANCEL, 0); }));
    // Unlike the number box and the field list, a cancelled file dialog does not keep the old
    // value: the path still held "mine.asn" and comes back empty.
    EXPECT_STREQ("", path.GetArray());
}

}  // namespace
