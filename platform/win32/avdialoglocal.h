#ifndef AVDIALOGLOCAL_H
#define AVDIALOGLOCAL_H

// What the engine's dialog procedures share: the dialog system of
// world/seams/avdialogs.h on the Windows layer, and small control helpers.
// Each member of the dialog system is defined in the file of its dialog.

#include <windows.h>

#include "world/seams/avdialogs.h"

class AvWin32DialogSystem final : public AvDialogSystem
{
public:
    int OpenFileDialog(KwString &path, const char *title, const char *defaultPath, const char *pattern) override;
    int SaveFileDialog(KwString &path, const char *title, const char *defaultPath, const char *pattern) override;
    int AskNumber(double &value, double defaultValue) override;
    int ChooseFieldFromList(KwString &name, const AvTemplateCatalog &world) override;
    void ShowJoystickNotice() override;
    int ShowNewFlightDialog(AvNewFlightDialogState &state, const AvTemplateCatalog &world, int wingmenAllowed,
                            int environmentAllowed) override;
    int AskFieldAndWingmen(KwString &field, int &useMissiles, int &wingmen, int &level,
                           const AvTemplateCatalog &world) override;
    int RunDogfightDialog(const AvTemplateCatalog &world, const char *field, AvDogfightSetup &setup) override;
    int EditInterceptSettings(AvInterceptChoice &choice, int wingmenAllowed) override;
    int EditWeather(AvWeatherChoice &weather) override;
    int RunOptionDialog() override;
    void RunAboutDialog() override;
    void RunControlAssignmentDialog() override;
    int OpenRecordEditWindow(AvReplayControl &replay) override;
    void CloseRecordEditWindow() override;
    int IsRecordEditWindowOpen() override;
    int OpenLoadingWindow(AvLoadingSelection &selection) override;
    void UpdateLoadingWindow(const AvLoadingSelection &selection) override;
    void CloseLoadingWindow() override;
    int IsLoadingWindowOpen() override;
};

// A modal dialog of the program's resources, owned by the main window (or
// by the owner given): what EndDialog gave, or -1 after a message when the
// program lacks the dialog.
INT_PTR AvRunModalDialog(int id, DLGPROC procedure, LPARAM parameter, HWND owner = nullptr);
// A modeless one, shown; null after a message when it cannot be made.
HWND AvCreateModelessDialog(int id, DLGPROC procedure, LPARAM parameter);

// The record a dialog works on: kept with the dialog when it opens (the
// parameter of WM_INITDIALOG) and found again for every later message;
// null before.
template <class Record>
Record *AvDialogRecord(HWND dialog, UINT message, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    }
    return (Record *)GetWindowLongPtrA(dialog, DWLP_USER);
}
// Ends the dialog with IDCANCEL for its Cancel button or its closing: 1
// when it did.
int AvEndOnCancel(HWND dialog, UINT message, WPARAM wParam);

int AvIsChecked(HWND dialog, int id);
void AvSetChecked(HWND dialog, int id, int on);
void AvEnableControl(HWND dialog, int id, int on);
// Texts into a combo box or list box, in order (combo: CB_, list: LB_).
void AvAddComboText(HWND dialog, int id, const char *text);
void AvAddListText(HWND dialog, int id, const char *text, LPARAM data);
// Selects the entry of exactly that text: 1, or 0 (selection unchanged).
int AvSelectComboText(HWND dialog, int id, const char *text);
int AvGetComboIndex(HWND dialog, int id);  // -1 when nothing is selected
void AvGetComboEntry(KwString &text, HWND dialog, int id, int index);  // empty outside the list
// A UTF-8 text into a control or window, whatever the system's code page.
void AvSetControlTextUtf8(HWND dialog, int id, const char *text);
void AvSetWindowTextUtf8(HWND window, const char *text);
// The keyboard goes back to the main window (after a modeless window's button).
void AvFocusMainWindow();

#endif
