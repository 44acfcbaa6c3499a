// The control-assignment dialog and its assign-input dialog under Wine: a
// key removed, an axis found by moving a (simulated) joystick, a preset,
// an import, and the list pairs kept side by side.
#include "platform/avdialogids.h"
#include "platform/avjoystick.h"
#include "tests/platform/dialogs/dialogdriver.h"
#include "tests/platform/dialogs/dialogfixture.h"
#include "world/input/avcontrolassignment.h"
#include "world/input/avcontrolnames.h"
#include "world/seams/avdialogs.h"

namespace {

using aerotest::DriveDialog;

// Joystick 0 alone, its X axis sweeping from one end to the other and back
// over the reads, its other axes in the middle.
class SweepingJoystick : public AvJoystickSource
{
public:
    // Expects the reader to poll this source: the one counter advances on each position read, so
    // the number of reads, not the clock, decides where the stick stands.
    int DeviceCount() override
    {
        return 1;
    }
    int ReadPosition(int id, int, AvJoystickPosition &p) override
    {
        // The read count picks a point on a triangle 40 reads long: read 0 gives 0, read 10 gives
        // 50, read 20 gives (40 - 20) * 5 = 100, read 39 gives 5, and read 40 starts again at 0.
        // The counter also advances for reads of another id.
        const unsigned long sweep = (unsigned long)(reads++ % 40);
        // The five 50s are half of the maximum of 100 that ReadCaps reports; a different maximum
        // there would leave these axes off centre.
        p = AvJoystickPosition{{sweep < 20 ? sweep * 5 : (40 - sweep) * 5, 50, 50, 50, 50, 50}, 0, AVJOYSTICK_HAT_CENTRED};
        // Any other id reads as a failure, in keeping with a device count of one.
        return id == 0;
    }
    int ReadCaps(int, AvJoystickCaps &c) override
    {
        c = AvJoystickCaps{};
        for (unsigned long &m : c.maximum) {
            m = 100;
        }
        // Two axes are present, though the maximum is filled in for the others as well. Axis 1 is
        // there but stays at rest, so a search for movement has to pick axis 0 over a real rival.
        c.hasAxis[0] = c.hasAxis[1] = 1;
        c.buttonCount = 4;
        return 1;
    }
    void Pause(int) override
    {
    }

private:
    int reads = 0;
};

class ControlAssignDialogs : public aerotest::DialogTest
{
protected:
    // Each test starts from the default keyboard assignments on disk, since the dialog is opened
    // without being handed a record. The joystick member is already built when the body runs, so
    // its address can be given out here.
    ControlAssignDialogs()
    {
        AvControlAssignment a;
        a.SetDefaultKeyboard();
        a.Save("config/ctlassign.cfg");
        AvSetJoystickSource(&joystick);
    }
    ~ControlAssignDialogs() override
    {
        // The body of a destructor runs before the members are destroyed, so the source is taken
        // back while the joystick still exists.
        AvSetJoystickSource(nullptr);
    }
    // Chooses a row by its whole label. LB_SETCURSEL sends no notification to the parent, so the
    // LBN_SELCHANGE that a mouse click would cause is sent by hand; without it the dialog would
    // not learn of the choice. A label that is not found gives LB_ERR, which clears the selection.
    static void Select(HWND d, int listId, const char *label)
    {
        const LRESULT at = SendDlgItemMessageA(d, listId, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)label);
        SendDlgItemMessageA(d, listId, LB_SETCURSEL, (WPARAM)at, 0);
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE), (LPARAM)GetDlgItem(d, listId));
    }
    // Relies on the id of an inputs list being one above that of its functions list. The row comes
    // from the partner's own selection, so a right answer also proves that the dialog moved that
    // selection along.
    static std::string Partner(HWND d, int listId)  // the row beside the selected one
    {
        const LRESULT at = SendDlgItemMessageA(d, listId + 1, LB_GETCURSEL, 0, 0);
        return aerotest::Entry(d, listId + 1, (int)at);
    }
    SweepingJoystick joystick;
};

TEST_F(ControlAssignDialogs, AKeyRemovedAndAnAxisFoundAreSaved)
{
    const char *const fire = AvGetButtonFunctionLabel(AVBUTTON_FIREWEAPON);
    const char *const elevator = AvGetAxisFunctionLabel(AVAXIS_ELEVATOR);
    std::string keyBefore, axisFound;
    DriveDialog("Control Assignment", []() {
        AvRunControlAssignmentDialog();
        return 0;
    }, [&](HWND d) {
        // Rows are paired by index, so the two lists must be equally long.
        EXPECT_EQ(aerotest::Count(d, IDC_AVKEYFUNCTIONS), aerotest::Count(d, IDC_AVKEYINPUTS));
        EXPECT_TRUE(aerotest::ShotIsDrawn(d, "controlassign", IDOK));
        Select(d, IDC_AVKEYFUNCTIONS, fire);
        // Kept for the check after the dialog has closed: if the row had shown "----" from the
        // start, its later "----" would prove nothing.
        keyBefore = Partner(d, IDC_AVKEYFUNCTIONS);
        aerotest::PressToOpen(d, IDC_AVASSIGNKEY);
        HWND keys = aerotest::WaitForWindow("Key Assignment");
        // A failed ASSERT inside this lambda leaves the lambda, not the test; the checks after
        // DriveDialog still run.
        ASSERT_NE(nullptr, keys);
        EXPECT_EQ(fire, aerotest::Text(keys, IDC_AVINPUTFUNCTION));
        EXPECT_EQ(nullptr, GetDlgItem(keys, IDC_AVINPUTREVERSE)) << "keys are not reversed";
        EXPECT_TRUE(aerotest::ShotIsDrawn(keys, "assignkey", IDOK));
        // Entry 0 stands for no key: the row then shows "----" and the saved key is 0.
        aerotest::ChooseIndex(keys, IDC_AVINPUTCHOICE, 0);
        aerotest::Press(keys, IDOK);
        EXPECT_TRUE(aerotest::WaitForClose(keys));
        EXPECT_EQ("----", Partner(d, IDC_AVKEYFUNCTIONS));

        Select(d, IDC_AVAXISFUNCTIONS, elevator);
        aerotest::PressToOpen(d, IDC_AVASSIGNAXIS);
        HWND axes = aerotest::WaitForWindow("Joystick/Mouse Axis Assignment");
        ASSERT_NE(nullptr, axes);
        Sleep(1500);  // the stick sweeps once in 40 ticks
        // Nothing has been chosen in this combo box by the test, so its text can come from the
        // stick's movement.
        axisFound = aerotest::ComboText(axes, IDC_AVINPUTCHOICE);
        EXPECT_TRUE(aerotest::ShotIsDrawn(axes, "assignaxis", IDOK));
        aerotest::Click(axes, IDC_AVINPUTREVERSE);
        aerotest::Press(axes, IDOK);
        EXPECT_TRUE(aerotest::WaitForClose(axes));
        // Labels count joysticks and axes from 1, while the saved record counts from 0: "JOY 1
        // AXIS 1" here is joystick 0, axis 0 in the checks below.
        EXPECT_EQ("JOY 1 AXIS 1  REVERSE", Partner(d, IDC_AVAXISFUNCTIONS));
        aerotest::Click(d, IDC_AVDEADZONEELEVATOR);
        aerotest::Press(d, IDOK);
    });
    EXPECT_NE("----", keyBefore);
    EXPECT_EQ("JOYSTICK 1 AXIS 1", axisFound);
    // A fresh record loaded from the file, so the checks see what OK wrote and not what the dialog
    // held in memory.
    AvControlAssignment saved;
    ASSERT_EQ(1, saved.Load("config/ctlassign.cfg"));
    EXPECT_EQ(0, saved.GetKeyOfButtonFunction(AVBUTTON_FIREWEAPON));
    // The start values differ from the expected 0, 0 and 1, so a result left unset would be
    // noticed.
    int joystickId = -1, axis = -1, reverse = 0;
    ASSERT_EQ(1, saved.GetJoystickAxisOfAxisFunction(joystickId, axis, reverse, AVAXIS_ELEVATOR));
    EXPECT_EQ(0, joystickId);
    EXPECT_EQ(0, axis);
    EXPECT_EQ(1, reverse);
    EXPECT_EQ(1, saved.deadZoneElevator);
}

TEST_F(ControlAssignDialogs, PresetsAndImportsFillTheListsAndCancelSavesNothing)
{
    // The whole text of the file, to be compared after Cancel although a preset and an import have
    // both changed the lists.
    const std::string before = Config("ctlassign.cfg");
    AvControlAssignment mouse;
    mouse.SetDefaultMouse();
    mouse.Save("mouse.asn");
    char full[MAX_PATH] = "";
    // A full path means the same file whichever folder the import dialog happens to show.
    GetFullPathNameA("mouse.asn", sizeof(full), full, nullptr);
    const char *const elevator = AvGetAxisFunctionLabel(AVAXIS_ELEVATOR);
    DriveDialog("Control Assignment", []() {
        AvRunControlAssignmentDialog();
        return 0;
    }, [&](HWND d) {
        Select(d, IDC_AVAXISFUNCTIONS, elevator);
        aerotest::Press(d, IDC_AVPRESETDEFAULT);
        EXPECT_EQ("JOY 1 AXIS 2 ", Partner(d, IDC_AVAXISFUNCTIONS)) << "the joystick preset; the row stays chosen";
        aerotest::PressToOpen(d, IDC_AVIMPORTASSIGN);
        HWND open = aerotest::WaitForWindow("Import Control Assignments");
        ASSERT_NE(nullptr, open);
        // 0x47c is the file name box of the system's dialog. IDOK is posted, so the driver goes on
        // at once and then waits for the window to close.
        SetWindowTextA(GetDlgItem(open, 0x47c), full);
        PostMessageA(open, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(aerotest::WaitForClose(open));
        SendMessageA(d, WM_NULL, 0, 0);  // the import handled
        EXPECT_EQ("MOUSE Y-AXIS", Partner(d, IDC_AVAXISFUNCTIONS));
        // A list scrolled takes its partner along.
        SendDlgItemMessageA(d, IDC_AVBUTTONFUNCTIONS, LB_SETTOPINDEX, 20, 0);
        // Forces the list to paint now instead of when its queue is empty; the pause then gives
        // the partner time to follow.
        RedrawWindow(GetDlgItem(d, IDC_AVBUTTONFUNCTIONS), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        Sleep(300);
        EXPECT_EQ(20, (int)SendDlgItemMessageA(d, IDC_AVBUTTONINPUTS, LB_GETTOPINDEX, 0, 0));
        aerotest::Press(d, IDCANCEL);
    });
    EXPECT_EQ(before, Config("ctlassign.cfg"));
}

}  // namespace
