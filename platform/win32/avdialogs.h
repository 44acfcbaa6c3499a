#ifndef AVDIALOGS_WIN32_H
#define AVDIALOGS_WIN32_H

// The engine's dialogs on Windows (world/seams/avdialogs.h has what the
// engine calls): the parts that work on a dialog's window, for the dialogs'
// own procedures and for tests. The dialogs' templates are in
// resources/avdialogs.rc, which a program showing them links
// (the avdialogres objects); their numbers in platform/avdialogids.h.

#include <windows.h>

#include "core/kwstring.h"

class AvControlAssignment;
class AvNewFlightDialogState;
class AvTemplateCatalog;

// The system's file dialogs owned by the window given: 1 and the chosen
// path, or 0 and an empty one. "Def Path=" and "Def File=" lines tell on
// standard output where the dialog opens; the current folder is the same
// afterwards, whatever folder the user visited.
int AvOpenFileDialog(HWND owner, KwString &path, const char *title, const char *defaultPath, const char *pattern);
int AvSaveFileDialog(HWND owner, KwString &path, const char *title, const char *defaultPath, const char *pattern);

// Sets the disabled style of the control's window.
void AvDisableControl(HWND dialog, int controlId);

// The new-flight dialog's start-position combos (the player's and wingmen
// 1 to 3) filled with the state's field's start positions, each state's
// position selected when the field has it; and the dialog read back.
void AvFillStartPositionCombos(const AvNewFlightDialogState &state, HWND dialog, const AvTemplateCatalog &world);
void AvReadNewFlightDialog(AvNewFlightDialogState &state, HWND dialog);

// The control-assignment dialog's six lists refilled from the assignment,
// each pair keeping its rows aligned and where it was scrolled to.
void AvFillControlAssignmentLists(HWND dialog, const AvControlAssignment &assignment);
// The assign-input dialog for what the control-assignment dialog asked
// (mode, function, current input); 1 on OK.
int AvRunAssignInputDialog(HWND owner);

// The option dialog's font combo to and from the font file.
int AvSaveFontChoice(HWND dialog, const char *fileName);
int AvShowFontChoice(const char *fileName, HWND dialog);

HWND AvGetRecordEditWindow();  // null while closed
HWND AvGetLoadingWindow();     // null while closed
// The loading window to the main window's right edge, top 0, its size
// kept; nothing while it is closed. The main window calls it on every size
// change.
void AvMoveLoadingWindow();

// What the About dialog's links open (the system's browser unless a test
// puts another in; null restores it).
typedef void (*AvWebPageOpener)(const wchar_t *address);
void AvSetWebPageOpener(AvWebPageOpener opener);

#endif
