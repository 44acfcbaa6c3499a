#ifndef KWSCRNSAVELOCAL_H
#define KWSCRNSAVELOCAL_H

// Internals of the screen-saver framework: the program entry (WinMain) reads
// the command line and runs one of the modes below; each returns the
// program's exit code. The framework is ANSI throughout.
//
// Public contract (declared by the platform's <scrnsave.h>): the application
// supplies ScreenSaverProc, ScreenSaverConfigureDialog and
// RegisterDialogClasses; the framework supplies WinMain, DefScreenSaverProc
// and the globals hMainInstance, hMainWindow, fChildPreview and szName (the
// description, string IDS_DESCRIPTION of the program's resources).

#include <windows.h>

#include <scrnsave.h>

enum {
    KWSCREENSAVER_EXIT_OK = 0,
    KWSCREENSAVER_EXIT_BADCOMMAND = 1,  // unparsable line or dead window handle
    KWSCREENSAVER_EXIT_FAILED = 2       // a window or the dialog could not be made
};

// Creates the top-most window over the whole virtual screen and runs it until
// it closes.
int KwScreenSaverRunFullScreen(HINSTANCE instance);
// Creates the preview window as a child filling parent's client area and runs
// it until it is destroyed, which its parent's destruction does.
int KwScreenSaverRunPreview(HINSTANCE instance, HWND parent);

// The window-making halves of the two runs above: they set fChildPreview and
// hMainWindow and return the window, or null. Destroying the window posts
// WM_QUIT to the calling thread.
HWND KwScreenSaverCreateFullScreen(HINSTANCE instance);
HWND KwScreenSaverCreatePreview(HINSTANCE instance, HWND parent);
// RegisterDialogClasses, then the configuration dialog, owned by owner (may
// be null).
int KwScreenSaverRunConfiguration(HINSTANCE instance, HWND owner);

// Starts watching the user's input for DefScreenSaverProc: forgets earlier
// activation and close requests and takes start as the cursor position from
// which mouse moves are measured (null: the first move sets it).
void KwScreenSaverWatchInput(const POINT *start);

// How far, in pixels along either axis, the cursor may drift from its start
// before the saver takes it for a real mouse move.
enum { KWSCREENSAVER_MOUSE_THRESHOLD = 4 };

#endif
