#ifndef DIALOGDRIVER_H
#define DIALOGDRIVER_H

// Drives the engine's dialogs under Wine as a user would: the dialog runs
// on the test's thread, a second thread finds its window and sets its
// controls, presses its buttons and takes a screenshot of it, which is
// saved into testresults/dialogs/NAME.bmp and checked by pixel.

#include <windows.h>

#include <functional>
#include <string>

namespace aerotest {

// Runs show (which opens the dialog and returns when it ends) while play
// drives the first visible window of this process with the caption. When
// play leaves the dialog open, it is cancelled after three seconds (and
// then told OK), so a failing test never hangs. What show returned.
int DriveDialog(const char *caption, const std::function<int()> &show, const std::function<void(HWND)> &play);

// A visible top-level window of this process with the caption, waited for
// up to ten seconds; null after that.
HWND WaitForWindow(const char *caption);
bool WaitForClose(HWND window);

// The user's actions, from the driving thread.
void Press(HWND dialog, int id);        // returns when the dialog has handled it
void PressToOpen(HWND dialog, int id);  // one that opens another dialog: returns at once
void Choose(HWND dialog, int comboId, const char *text);   // selected and confirmed
void ChooseIndex(HWND dialog, int comboId, int index);
void Type(HWND dialog, int editId, const char *text);
void SetCheck(HWND dialog, int id, int on);
void Click(HWND dialog, int id);  // a click on a button, radio buttons switching over; returns when handled
std::string Text(HWND dialog, int id);
// Texts as the system keeps them, for those that are not in the system's
// code page; WideText turns UTF-8 into the same form.
std::wstring WideText(const char *utf8);
std::wstring WideControlText(HWND dialog, int id);
std::string ComboText(HWND dialog, int comboId);  // the selected entry, "" for none
int Count(HWND dialog, int listId);               // entries of a combo or list box
std::string Entry(HWND dialog, int comboId, int index);
// The text of the message box that must open with the caption, closed
// with the button given.
std::string AnswerBox(const char *caption, int button);

// A screenshot of the window from the screen, saved; true when the window
// is drawn: a good part of it the dialog face colour and the control given
// (a button) showing its text.
bool ShotIsDrawn(HWND window, const char *name, int buttonId);
// The window's client area from the screen, saved; the share of its pixels
// within the rectangle (client coordinates) that differ from the colour.
double ShotShare(HWND window, const char *name, const RECT &part, COLORREF colour);

}  // namespace aerotest

#endif
