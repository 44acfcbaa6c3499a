// The record-edit window (115): a modeless window beside the main window
// with which the user plays, winds and cuts a replay. Its messages go
// through the engine's pump, and the keyboard goes back to the main window
// after every button.

#include "core/kwstring.h"
#include "platform/avdialogids.h"
#include "platform/avrecordeditrules.h"
#include "platform/win32/avdialoglocal.h"
#include "platform/win32/avdialogs.h"
#include "platform/win32/avwindow.h"

namespace {

// Not null exactly while the window is open; IsRecordEditWindowOpen and AvGetRecordEditWindow go
// by it alone.
HWND recordEdit = nullptr;
// Borrowed from the caller of OpenRecordEditWindow, so the control must live until the window is
// closed.
AvReplayControl *replay = nullptr;

void PlaceBesideOwner(HWND window)
{
    RECT own{}, owner{};
    GetWindowRect(window, &own);
    if (AvGetMainWindow() == nullptr || !GetWindowRect(AvGetMainWindow(), &owner)) {
        return;
    }
    // Only the top edge is worked out anew, from the window's own top and height and the main
    // window's bottom; the left edge stays. The zero width and height are ignored because of
    // SWP_NOSIZE.
    const int top = AvPlaceRecordEditWindow(own.top, own.bottom - own.top, owner.bottom);
    SetWindowPos(window, nullptr, own.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The two times travel as text: they are read from the window, handed to the rules, which may
// change them, and written back. When the rules do not return 1 for an id, texts and focus stay as
// they are.
void PressButton(HWND window, int id)
{
    KwString start, end;
    AvGetDlgItemString(start, window, IDC_AVSTARTTIME);
    AvGetDlgItemString(end, window, IDC_AVENDTIME);
    if (replay != nullptr && AvApplyRecordEditButton(*replay, id, start, end) == 1) {
        SetDlgItemTextA(window, IDC_AVSTARTTIME, start.GetArray());
        SetDlgItemTextA(window, IDC_AVENDTIME, end.GetArray());
        AvFocusMainWindow();
    }
}

INT_PTR CALLBACK RecordEditProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemTextA(window, IDC_AVSTARTTIME, "0.0");
        SetDlgItemTextA(window, IDC_AVENDTIME, "0.0");
        return FALSE;
    case WM_COMMAND:
        // Edit boxes also send WM_COMMAND, but with notification codes other than BN_CLICKED, so
        // typing a time presses nothing.
        if (HIWORD(wParam) == BN_CLICKED) {
            PressButton(window, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        AvCloseRecordEditWindow();
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

int AvWin32DialogSystem::OpenRecordEditWindow(AvReplayControl &control)
{
    // Closing first keeps it to one window at a time and drops the earlier replay.
    CloseRecordEditWindow();
    replay = &control;
    recordEdit = AvCreateModelessDialog(IDD_AVRECORDEDIT, RecordEditProc, 0);
    if (recordEdit == nullptr) {
        replay = nullptr;
        return 0;
    }
    AvSetRecordEditWindow(recordEdit);
    PlaceBesideOwner(recordEdit);
    AvFocusMainWindow();
    return 1;
}

void AvWin32DialogSystem::CloseRecordEditWindow()
{
    if (recordEdit != nullptr) {
        HWND window = recordEdit;
        // The handle is cleared before DestroyWindow, which sends messages while it works;
        // anything asking during that time already finds the window closed. A modeless dialog is
        // ended this way and not with EndDialog.
        recordEdit = nullptr;
        AvSetRecordEditWindow(nullptr);
        DestroyWindow(window);
    }
    replay = nullptr;
}

int AvWin32DialogSystem::IsRecordEditWindowOpen()
{
    return recordEdit != nullptr ? 1 : 0;
}

HWND AvGetRecordEditWindow()
{
    return recordEdit;
}
