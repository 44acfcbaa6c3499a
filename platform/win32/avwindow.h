#ifndef AVWINDOW_WIN32_H
#define AVWINDOW_WIN32_H

// The window layer's Win32 side (world/seams/avwindow.h has the portable side).
//
// One main window a process: either the engine's stand-alone window
// (AvOpenWindow) or a window made by someone else and attached
// (AvAttachWindow, the saver's). Either way the layer builds the key tables
// and a new key queue, takes the window's device context, makes the engine
// font and starts the drawing device on it. A second attach first ends
// what the first one started. Everything runs on the window's thread.

#include <windows.h>

#include "core/kwstring.h"

// KWOK; KWERR, with a message, for a null window or a device that cannot
// start (the window stays attached, without drawing).
int AvAttachWindow(HWND window);
// Ends what AvAttachWindow began (the device, font and key queue) and leaves
// the window to its owner.
void AvDetachWindow();
HWND AvGetMainWindow();  // null while there is none
// The procedure of the engine's window class (the stand-alone window and
// the child windows).
LRESULT CALLBACK AvWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The message for a help document the shell did not open:
// "Cannot Open Help File." and, on the lines after it, why (the file is
// missing, no program of the system is registered to show its kind, as
// where no web browser is installed, or the shell refused it otherwise)
// and the document's path, so that it can be opened by hand. text holds
// size bytes (at least 1), cut to fit.
void AvDescribeHelpFailure(char *text, int size, INT_PTR shellResult, int exists, const char *path);

// The place of child window 0 (bottom left) or 1 (bottom right) in the
// main window's client area: squares of 22 % of its width.
void AvGetChildWindowRect(HWND mainWindow, int &width, int &height, int &left, int &top, int index);

// Set or clear the overlapped-window frame (caption, system menu, sizing
// frame, minimise and maximise boxes) and redraw.
void AvAddWindowFrame(HWND window);
void AvRemoveWindowFrame(HWND window);

// The device's end and the font hook around every change of the window's
// shape. The hook has nothing to do: the device's text font is fixed.
void AvD3dTerminate(HWND window, HDC dc);
void AvWin32SetFont();

// The text of a window or of a dialog's control, whole.
void AvGetWindowString(KwString &text, HWND window);
void AvGetDlgItemString(KwString &text, HWND dialog, int controlId);
// The selected entry of a combo box; empty when nothing is selected.
void AvGetComboSelection(KwString &text, HWND dialog, int comboId);

// The engine's modeless record-edit window, while it exists: the pump
// offers it its dialog messages and it counts as the engine's window.
void AvSetRecordEditWindow(HWND window);

// What a close of the stand-alone window ends with: the process, with exit
// code 0, unless a test put another handler in (null restores the exit).
typedef void (*AvWindowClosedHandler)(int exitCode);
void AvSetWindowClosedHandler(AvWindowClosedHandler handler);

#endif
