// The small dialogs of the configuration: names (108), viewpoints (109)
// and About (103, or 2006 on Japanese systems).

#include "screensaver/win32/saverdialog.h"

#include "platform/avlanguage.h"
#include "screensaver/saverdialogrules.h"
#include "screensaver/win32/saverresource.h"
#include "simulation/world/avworld.h"

// Runs three modal dialogs, for picking names, for picking viewpoints and for showing the version,
// and lists the template names of the dialog's world. ScreenSaverChooseNames copies its arguments
// into file-level variables, InitChoose fills the two list boxes from them, and MoveEntries shifts
// entries between the boxes. ConfirmChoice writes the selected box back to the shared list, and
// the caller's list is updated from it only after OK. The viewpoint dialog needs no such
// variables: it gets a pointer to the caller's settings and writes the flags there on OK.
extern AvWorld *screenSaverDialogWorld;

// The names dialog works on these, as a dialog procedure has no other
// place for them.
ScreenSaverNameList screenSaverChooseSelected, screenSaverChooseCandidates;

namespace {

// Only the pointer is kept, so the caller's text must last until the dialog has closed.
const char *chooseCaption = "";

void AddEntry(HWND list, const char *text)
{
    SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)text);
}

// Moves the entries of one list to the other, last first so that the
// indices still to visit stay valid; all of them, or only the selected.
void MoveEntries(HWND dialog, int fromId, int toId, int selectedOnly)
{
    HWND from = GetDlgItem(dialog, fromId), to = GetDlgItem(dialog, toId);
    const int n = (int)SendMessageA(from, LB_GETCOUNT, 0, 0);
    for (int i = n - 1; i >= 0; --i) {
        // LB_GETSEL gives a positive value for a selected entry, 0 for an unselected one and
        // LB_ERR (-1) on failure, so a failure is skipped as well.
        if (selectedOnly && SendMessageA(from, LB_GETSEL, i, 0) <= 0) {
            continue;
        }
        const int length = (int)SendMessageA(from, LB_GETTEXTLEN, i, 0);
        if (length < 0) {
            continue;
        }
        KwString text;
        // The reported length leaves out the terminator, so a name of 3 characters needs 4. An
        // entry that gets no memory stays in its list.
        if (text.Alloc(length + 1, 0) != KWOK) {
            continue;
        }
        // The text must be copied out before the deletion, which discards the list box's own copy.
        SendMessageA(from, LB_GETTEXT, i, (LPARAM)text.GetArray());
        SendMessageA(from, LB_DELETESTRING, i, 0);
        AddEntry(to, text.GetArray());
    }
}

void InitChoose(HWND dialog)
{
    ScreenSaverNameList chosen, available;
    ScreenSaverSplitNames(chosen, available, screenSaverChooseSelected, screenSaverChooseCandidates);
    for (int i = 0; i < chosen.GetN(); ++i) {
        AddEntry(GetDlgItem(dialog, IDC_SELECTED), chosen[i].GetArray());
    }
    for (int i = 0; i < available.GetN(); ++i) {
        AddEntry(GetDlgItem(dialog, IDC_AVAILABLE), available[i].GetArray());
    }
    SetWindowTextA(dialog, chooseCaption);
    SetFocus(dialog);
}

void ConfirmChoice(HWND dialog)
{
    HWND list = GetDlgItem(dialog, IDC_SELECTED);
    const int n = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
    // An empty choice, or LB_ERR from the count, is refused before the shared list is touched, and
    // the dialog stays open.
    if (n <= 0) {
        ScreenSaverShowError(dialog, "At least one item must be selected.");
        return;
    }
    // The names are added one by one below, so the earlier choice has to be cleared first or it
    // would remain in the list.
    screenSaverChooseSelected.Alloc(0, 0);
    for (int i = 0; i < n; ++i) {
        const int length = (int)SendMessageA(list, LB_GETTEXTLEN, i, 0);
        KwString text;
        if (length >= 0 && text.Alloc(length + 1, 0) == KWOK) {
            SendMessageA(list, LB_GETTEXT, i, (LPARAM)text.GetArray());
            ScreenSaverAddName(screenSaverChooseSelected, text.GetArray());
        }
    }
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK ChooseProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_INITDIALOG) {
        InitChoose(dialog);
        // FALSE tells the dialog manager to leave the focus where InitChoose put it; TRUE would
        // move it to the default control.
        return FALSE;
    }
    if (msg != WM_COMMAND) {
        return FALSE;
    }
    switch (LOWORD(wParam)) {
    case IDC_ADD: MoveEntries(dialog, IDC_AVAILABLE, IDC_SELECTED, 1); break;
    case IDC_REMOVE: MoveEntries(dialog, IDC_SELECTED, IDC_AVAILABLE, 1); break;
    case IDC_ADDALL: MoveEntries(dialog, IDC_AVAILABLE, IDC_SELECTED, 0); break;
    case IDC_REMOVEALL: MoveEntries(dialog, IDC_SELECTED, IDC_AVAILABLE, 0); break;
    case IDOK: ConfirmChoice(dialog); break;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); break;
    default: break;
    }
    return TRUE;
}

void ConfirmViewpoints(HWND dialog, ScreenSaverConfig &settings)
{
    int any = 0;
    for (int i = 0; i < SCREENSAVER_VIEWPOINT_COUNT; ++i) {
        any |= IsDlgButtonChecked(dialog, IDC_FIRSTVIEWPOINT + i) == BST_CHECKED;
    }
    // Refusing here, before the second loop writes anything, leaves the caller's flags as they
    // were.
    if (!any) {
        ScreenSaverShowError(dialog, "At least one viewpoint must be selected.");
        return;
    }
    for (int i = 0; i < SCREENSAVER_VIEWPOINT_COUNT; ++i) {
        *ScreenSaverViewpointFlag(settings, i) = IsDlgButtonChecked(dialog, IDC_FIRSTVIEWPOINT + i) == BST_CHECKED;
    }
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK ViewpointProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The pointer is stored at WM_INITDIALOG, so a message that arrives earlier, such as
    // WM_SETFONT, reads null here; the OK branch tests for that.
    ScreenSaverConfig *settings = (ScreenSaverConfig *)GetWindowLongPtrA(dialog, DWLP_USER);
    if (msg == WM_INITDIALOG) {
        settings = (ScreenSaverConfig *)lParam;
        SetWindowLongPtrA(dialog, DWLP_USER, (LONG_PTR)settings);
        for (int i = 0; i < SCREENSAVER_VIEWPOINT_COUNT; ++i) {
            CheckDlgButton(dialog, IDC_FIRSTVIEWPOINT + i,
                           *ScreenSaverViewpointFlag(*settings, i) == 1 ? BST_CHECKED : BST_UNCHECKED);
        }
        SetFocus(dialog);
        return FALSE;
    }
    if (msg == WM_COMMAND && LOWORD(wParam) == IDOK && settings != nullptr) {
        ConfirmViewpoints(dialog, *settings);
        return TRUE;
    }
    if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_INITDIALOG) {
        // The two texts are joined at compile time, so the version macro must be a string literal.
        SetDlgItemTextA(dialog, IDC_ABOUTVERSION, "Version " AERODRIFT_VERSION_TEXT);
        SetFocus(dialog);  // the template names the program's icon
        return FALSE;
    }
    if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

void ScreenSaverListAirplaneNames(ScreenSaverNameList &out)
{
    out.Alloc(0, 0);
    // Indices run from 0 up to the first null name. Without a world the loop ends at once and the
    // list is left empty.
    for (int i = 0; screenSaverDialogWorld != nullptr && screenSaverDialogWorld->GetAirplaneTemplateName(i); ++i) {
        ScreenSaverAddName(out, screenSaverDialogWorld->GetAirplaneTemplateName(i));
    }
}

void ScreenSaverListFieldNames(ScreenSaverNameList &out)
{
    out.Alloc(0, 0);
    for (int i = 0; screenSaverDialogWorld != nullptr && screenSaverDialogWorld->GetFieldTemplateName(i); ++i) {
        ScreenSaverAddName(out, screenSaverDialogWorld->GetFieldTemplateName(i));
    }
}

int ScreenSaverChooseNames(HWND owner, ScreenSaverNameList &list, const ScreenSaverNameList &candidates,
                           const char *caption)
{
    screenSaverChooseSelected = list;
    screenSaverChooseCandidates = candidates;
    chooseCaption = caption;
    // Cancel, or -1 when the dialog cannot be created, ends here with the caller's list unchanged,
    // as only the copies were edited.
    if (DialogBoxParamA(GetModuleHandleA(NULL), MAKEINTRESOURCEA(IDD_SAVERCHOOSE), owner, ChooseProc, 0) != IDOK) {
        return 0;
    }
    list = screenSaverChooseSelected;
    return 1;
}

int ScreenSaverChooseViewpoints(HWND owner, ScreenSaverConfig &settings)
{
    // The settings can be passed by address because this call returns only after the dialog has
    // closed.
    return DialogBoxParamA(GetModuleHandleA(NULL), MAKEINTRESOURCEA(IDD_SAVERVIEWPOINT), owner, ViewpointProc,
                           (LPARAM)&settings) == IDOK
               ? 1
               : 0;
}

int ScreenSaverIsJapaneseSystem()
{
    return AvUseEnglish() ? 0 : 1;
}

void ScreenSaverShowAbout(HWND owner)
{
    const int id = ScreenSaverIsJapaneseSystem() ? IDD_SAVERABOUTJAPANESE : IDD_SAVERABOUT;
    DialogBoxParamA(GetModuleHandleA(NULL), MAKEINTRESOURCEA(id), owner, AboutProc, 0);
}
