// The control-assignment dialog (130) and its assign-input dialog (133).

#include <stdio.h>

#include "core/kwlog.h"
#include "platform/avcontrolassignrules.h"
#include "platform/avdialogids.h"
#include "platform/avlanguage.h"
#include "platform/win32/avdialoglocal.h"
#include "platform/win32/avdialogs.h"
#include "world/input/avcontrolassignment.h"
#include "world/input/avinput.h"

namespace {

// Runs two nested modal dialogs over one shared assignment record. The outer dialog loads the
// record from the configuration file and shows it as three pairs of list boxes, one pair for each
// mode; assigning, presets and imports change the record and then refill the lists. For a single
// function it fills the shared request and opens the inner dialog, which polls the joysticks on a
// timer and preselects what the user moves. The inner OK writes into the record, and the outer OK
// saves it to the file.
const char *const assignmentFile = "config/ctlassign.cfg";

// What the dialogs edit, kept for the run: Cancel leaves the record changed
// until the file is read again.
AvControlAssignment assignment;

// What the control-assignment dialog asks the assign-input dialog.
struct InputRequest
{
    // Filled by AssignSelected before the inner dialog opens and read until that closes. The
    // reverse switch counts for axes only.
    int mode = AVASSIGN_AXIS, function = 0, current = AVASSIGN_NONE, reverse = 0;
} request;

// Axis ranges seen and the previous buttons last the whole run.
AvAssignInputDetector detector;

// Indexed by mode, so the order must follow the AVASSIGN_ values. The list of assigned inputs has
// the id one above its function list.
const int functionLists[3] = {IDC_AVAXISFUNCTIONS, IDC_AVBUTTONFUNCTIONS, IDC_AVKEYFUNCTIONS};

// Ties a check box to its flag in the record through a member pointer, so filling and saving walk
// the same table.
struct DeadZoneBox
{
    int id;
    int AvControlAssignment::*flag;
};
const DeadZoneBox deadZoneBoxes[] = {{IDC_AVDEADZONEELEVATOR, &AvControlAssignment::deadZoneElevator},
                                     {IDC_AVDEADZONEAILERON, &AvControlAssignment::deadZoneAileron},
                                     {IDC_AVDEADZONERUDDER, &AvControlAssignment::deadZoneRudder}};

// The six list ids alternate between functions and inputs. An even offset from the first pairs
// with the next id, an odd one with the id before: offset 2 gives 3, and 3 gives 2.
int Partner(int listId)
{
    return (listId - IDC_AVAXISFUNCTIONS) % 2 == 0 ? listId + 1 : listId - 1;
}

void FillPair(HWND dialog, int mode, const AvControlAssignment &a)
{
    static AvAssignmentRow rows[AVASSIGN_MAX_ROWS];
    const int listId = functionLists[mode];
    // Scroll position and selection are read before the lists are emptied, since LB_RESETCONTENT
    // loses both.
    const LRESULT top = SendDlgItemMessageA(dialog, listId, LB_GETTOPINDEX, 0, 0);
    const LRESULT selected = SendDlgItemMessageA(dialog, listId, LB_GETCURSEL, 0, 0);
    SendDlgItemMessageA(dialog, listId, LB_RESETCONTENT, 0, 0);
    SendDlgItemMessageA(dialog, listId + 1, LB_RESETCONTENT, 0, 0);
    const int n = AvListAssignmentRows(rows, AVASSIGN_MAX_ROWS, a, mode);
    for (int i = 0; i < n; i++) {
        AvAddListText(dialog, listId, rows[i].label, rows[i].function);
        AvAddListText(dialog, listId + 1, rows[i].assigned, rows[i].data);
    }
    for (int id = listId; id <= listId + 1; id++) {
        SendDlgItemMessageA(dialog, id, LB_SETTOPINDEX, (WPARAM)(top < 0 ? 0 : top), 0);
        // With nothing selected before, the stored value is LB_ERR, that is -1, and sending it
        // back leaves the list without a selection.
        SendDlgItemMessageA(dialog, id, LB_SETCURSEL, (WPARAM)selected, 0);
    }
}

// Returns the function code stored with the selected row by FillPair, or 0 when no row is
// selected; AssignSelected takes 0 as nothing to do.
int SelectedFunction(HWND dialog, int mode)
{
    const LRESULT at = SendDlgItemMessageA(dialog, functionLists[mode], LB_GETCURSEL, 0, 0);
    return at == LB_ERR ? 0 : (int)SendDlgItemMessageA(dialog, functionLists[mode], LB_GETITEMDATA, at, 0);
}

void AssignSelected(HWND dialog, int mode)
{
    const int function = SelectedFunction(dialog, mode);
    if (function == 0) {
        return;
    }
    request.mode = mode;
    request.function = function;
    request.current = AvGetAssignedInput(assignment, mode, function, request.reverse);
    // The call returns after the inner dialog has closed. Only its OK can have changed the record,
    // so only then are the lists refilled.
    if (AvRunAssignInputDialog(dialog) == 1) {
        AvFillControlAssignmentLists(dialog, assignment);
    }
}

void SaveOrImport(HWND dialog, int save)
{
    KwString path;
    if (save) {
        if (AvSaveFileDialog(dialog, path, "Save Control Assignments", nullptr, "*.asn") == 1) {
            assignment.Save(path.GetArray());
        }
    } else if (AvOpenFileDialog(dialog, path, "Import Control Assignments", nullptr, "*.asn") == 1) {
        assignment.Load(path.GetArray());
        // The lookup tables are built from the assignments, so they are rebuilt whenever a load or
        // a preset replaces those.
        assignment.BuildLookupTables();
        AvFillControlAssignmentLists(dialog, assignment);
    }
}

void ApplyPreset(HWND dialog, int id)
{
    if (id == IDC_AVPRESETDEFAULT) {
        assignment.SetDefault();
    } else if (id == IDC_AVPRESETMOUSE) {
        assignment.SetDefaultMouse();
    } else {
        assignment.SetDefaultKeyboard();
    }
    assignment.BuildLookupTables();
    AvFillControlAssignmentLists(dialog, assignment);
}

void Finish(HWND dialog)
{
    for (const DeadZoneBox &b : deadZoneBoxes) {
        // The ticks are copied into the record just before it is saved; clicking a box does not
        // change the record by itself.
        assignment.*b.flag = AvIsChecked(dialog, b.id);
    }
    assignment.Save(assignmentFile);
    EndDialog(dialog, IDOK);
}

// A list scrolled or redrawn asks for its colours: its partner follows, so
// the rows of a pair stay side by side.
void FollowPartner(HWND list)
{
    const int id = GetDlgCtrlID(list);
    if (id < IDC_AVAXISFUNCTIONS || id > IDC_AVKEYINPUTS) {
        return;
    }
    HWND partner = GetDlgItem(GetParent(list), Partner(id));
    const LRESULT top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
    // Scrolling the partner redraws it, and it then asks for its own colours and comes back here.
    // Finding both tops equal ends that exchange.
    if (SendMessageA(partner, LB_GETTOPINDEX, 0, 0) != top) {
        SendMessageA(partner, LB_SETTOPINDEX, (WPARAM)top, 0);
    }
}

int AssignCommand(HWND dialog, int id, int notification)
{
    switch (id) {
    case IDOK: Finish(dialog); return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case IDC_AVASSIGNAXIS: AssignSelected(dialog, AVASSIGN_AXIS); return TRUE;
    case IDC_AVASSIGNBUTTON: AssignSelected(dialog, AVASSIGN_BUTTON); return TRUE;
    case IDC_AVASSIGNKEY: AssignSelected(dialog, AVASSIGN_KEY); return TRUE;
    case IDC_AVPRESETDEFAULT:
    case IDC_AVPRESETMOUSE:
    case IDC_AVPRESETKEYBOARD: ApplyPreset(dialog, id); return TRUE;
    case IDC_AVSAVEASSIGN: SaveOrImport(dialog, 1); return TRUE;
    case IDC_AVIMPORTASSIGN: SaveOrImport(dialog, 0); return TRUE;
    default: break;
    }
    // A selection in either list of a pair is copied to the other. LB_SETCURSEL sends no
    // LBN_SELCHANGE, so the copy does not call back.
    if (id >= IDC_AVAXISFUNCTIONS && id <= IDC_AVKEYINPUTS && notification == LBN_SELCHANGE) {
        const LRESULT at = SendDlgItemMessageA(dialog, id, LB_GETCURSEL, 0, 0);
        SendDlgItemMessageA(dialog, Partner(id), LB_SETCURSEL, (WPARAM)at, 0);
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK AssignProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        assignment.Load(assignmentFile);
        assignment.BuildLookupTables();
        AvFillControlAssignmentLists(dialog, assignment);
        SetFocus(dialog);
        // FALSE tells Windows that the focus has been set here and must not be moved to the first
        // control.
        return FALSE;
    }
    if (message == WM_CTLCOLORLISTBOX) {
        FollowPartner((HWND)lParam);
        // The message only serves as a sign of redrawing; FALSE leaves the default colours in
        // place.
        return FALSE;
    }
    return message == WM_COMMAND ? AssignCommand(dialog, LOWORD(wParam), HIWORD(wParam)) : FALSE;
}

// ---- the assign-input dialog ----

void SelectInput(HWND dialog, int data)
{
    const LRESULT n = SendDlgItemMessageA(dialog, IDC_AVINPUTCHOICE, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; i++) {
        if ((int)SendDlgItemMessageA(dialog, IDC_AVINPUTCHOICE, CB_GETITEMDATA, (WPARAM)i, 0) == data) {
            SendDlgItemMessageA(dialog, IDC_AVINPUTCHOICE, CB_SETCURSEL, (WPARAM)i, 0);
            return;
        }
    }
}

void InitInput(HWND dialog)
{
    static AvAssignInput inputs[AVASSIGN_MAX_ROWS];
    const int n = AvListAssignInputs(inputs, AVASSIGN_MAX_ROWS, request.mode);
    for (int i = 0; i < n; i++) {
        // The code is attached at the index the box returns, because a sorting combo box may
        // insert the text somewhere other than at the end.
        const LRESULT at = SendDlgItemMessageA(dialog, IDC_AVINPUTCHOICE, CB_ADDSTRING, 0, (LPARAM)inputs[i].text);
        SendDlgItemMessageA(dialog, IDC_AVINPUTCHOICE, CB_SETITEMDATA, (WPARAM)at, inputs[i].data);
    }
    SetWindowTextA(dialog, AvGetAssignInputTitle(request.mode));
    SetDlgItemTextA(dialog, IDC_AVINPUTFUNCTION, AvGetFunctionLabel(request.mode, request.function));
    SelectInput(dialog, request.current);
    if (request.mode == AVASSIGN_AXIS) {
        AvSetChecked(dialog, IDC_AVINPUTREVERSE, request.reverse);
    } else {
        // Buttons and keys have no direction to reverse, so the box is removed; TakeInput checks
        // the mode before it reads the box.
        DestroyWindow(GetDlgItem(dialog, IDC_AVINPUTREVERSE));
    }
    AvSetControlTextUtf8(dialog, IDC_AVINPUTHINT, AvGetAssignInputHint(request.mode, AvUseEnglish()));
    // The detector is prepared before the timer starts, so that the first tick finds it ready for
    // this dialog.
    detector.BeginDialog();
    SetTimer(dialog, AVASSIGN_TIMER, AVASSIGN_TICK_MS, nullptr);
}

// The ranges go to the log while a joystick answers, for a user
// finding out what the stick reports.
void TraceRanges(int mode, const int present[AVASSIGN_JOYSTICKS])
{
    // Counts ticks over the whole run, including those on which no joystick answers.
    static int ticks = 0;
    ticks++;
    if (present[0] + present[1] + present[2] == 0) {
        return;
    }
    KwLog(KWLOG_INFO, "TIMER %d %d\n", mode, ticks);
    for (int j = 0; j < AVASSIGN_JOYSTICKS; j++) {
        if (present[j] != 1) {
            continue;
        }
        char line[256];
        int used = snprintf(line, sizeof(line), "%d", j);
        // snprintf returns the length it wanted, so used can pass the size of the buffer. The
        // bound is tested before each axis: 245 plus 15 wanted characters gives 260, and the loop
        // ends before the remaining size would turn negative. The text is then cut but still
        // terminated.
        for (int a = 0; a < AVJOYSTICK_AXES && used > 0 && used < (int)sizeof(line); a++) {
            double low, high;
            detector.GetRange(j, a, low, high);
            used += snprintf(line + used, sizeof(line) - (size_t)used, " X%d %+.2lf %+.2lf", a, low, high);
        }
        KwLog(KWLOG_INFO, "%s\n", line);
    }
}

void PollJoysticks(HWND dialog)
{
    AvJoystickState states[AVASSIGN_JOYSTICKS];
    int present[AVASSIGN_JOYSTICKS];
    for (int j = 0; j < AVASSIGN_JOYSTICKS; j++) {
        // Any result other than 1 counts as absent, so the entries are 0 or 1 and TraceRanges can
        // add them up.
        present[j] = AvReadJoystick(states[j], j) == 1 ? 1 : 0;
    }
    const int found = detector.Tick(request.mode, states, present);
    TraceRanges(request.mode, present);
    // A negative result means that no input was detected. A detected one only moves the selection;
    // the record waits for OK.
    if (found >= 0) {
        SelectInput(dialog, found);
    }
}

// Writes the choice into the shared record. With nothing selected the assignment stays as it was,
// though the dialog still ends with IDOK.
void TakeInput(HWND dialog)
{
    const int at = AvGetComboIndex(dialog, IDC_AVINPUTCHOICE);
    if (at >= 0) {
        const int data = (int)SendDlgItemMessageA(dialog, IDC_AVINPUTCHOICE, CB_GETITEMDATA, (WPARAM)at, 0);
        const int reverse = request.mode == AVASSIGN_AXIS ? AvIsChecked(dialog, IDC_AVINPUTREVERSE) : 0;
        AvApplyAssignInput(assignment, request.mode, request.function, data, reverse);
    }
}

INT_PTR CALLBACK InputProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        InitInput(dialog);
        return TRUE;
    }
    if (message == WM_TIMER && wParam == AVASSIGN_TIMER) {
        PollJoysticks(dialog);
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        // Stopped for OK and Cancel alike and before the choice is read, so that no later tick can
        // change the selection.
        KillTimer(dialog, AVASSIGN_TIMER);
        if (LOWORD(wParam) == IDOK) {
            TakeInput(dialog);
        }
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

// Puts the whole record on the screen, dead-zone boxes included, so it overwrites whatever ticks
// the dialog shows.
void AvFillControlAssignmentLists(HWND dialog, const AvControlAssignment &a)
{
    for (int mode = AVASSIGN_AXIS; mode <= AVASSIGN_KEY; mode++) {
        FillPair(dialog, mode, a);
    }
    for (const DeadZoneBox &b : deadZoneBoxes) {
        AvSetChecked(dialog, b.id, a.*b.flag);
    }
}

// Gives 1 for OK alone; Cancel and a dialog that could not be opened both give 0, so the caller
// leaves its lists alone.
int AvRunAssignInputDialog(HWND owner)
{
    return AvRunModalDialog(IDD_AVASSIGNINPUT, InputProc, 0, owner) == IDOK ? 1 : 0;
}

void AvWin32DialogSystem::RunControlAssignmentDialog()
{
    AvRunModalDialog(IDD_AVCONTROLASSIGN, AssignProc, 0);
}
