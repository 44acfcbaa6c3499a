#ifndef AVWINDOW_H
#define AVWINDOW_H

// The engine's program window as platform-free code sees it: the
// stand-alone main window, its two child drawing windows (square sub-views
// at the bottom corners), the window's frame and menu bar, small questions
// to the user and help documents.
//
// The Windows layer does the work; child windows exist only inside the
// engine's own stand-alone window (a window attached from outside, such as
// the saver's, gets none). The null layer has no windows: it records each
// call, opens no child window and answers no to every question.
//
// All calls run on the thread that owns the window.

enum { AVWINDOW_CHILDREN = 2 };

// The stand-alone main window at that place and size, or centred on the
// screen (left and top rounded down to multiples of 4). KWOK, or KWERR with
// a message when no window can be made.
int AvOpenWindow(int left, int top, int width, int height);
int AvOpenWindowCentered(int width, int height);
// Ends the device, the key queue and the main window. KWOK when a window
// was destroyed.
int AvCloseWindow();

// 0 for an index outside 0 and 1, a taken slot (open) or a free one
// (close, select), and an attached main window; KWOK otherwise.
int AvOpenChildWindow(int index);
int AvCloseChildWindow(int index);
int AvChildWindowIsOpen(int index);
int AvSelectChildWindow(int index);  // the next frames draw into the child
int AvSelectMainWindow();            // KWOK
int AvIsMainWindowCurrent();

// 1 when the engine's window is in front (held keys and mouse buttons
// count only then).
int AvIsEngineWindowActive();

// Changing the frame restarts the drawing device: nothing may be drawn
// during the call.
void AvMaximizeWindow();
void AvHideMenuBar();
void AvShowMenuBar();

// Called when the main window is to be painted while no frame is drawn
// (the dialogs' previews); the caller keeps the object alive while it is
// registered.
class AvOnPaintCallback
{
public:
    virtual ~AvOnPaintCallback() = default;
    virtual void Paint()
    {
    }
};
void AvSetPaintCallback(AvOnPaintCallback *callback);  // null: none

// KWOK when the user chose Yes.
int AvAskYesNo(const char *text, const char *caption);
// Opens a document of the data folder with the system's viewer for its
// type. It never starts a program: a path that is not a document inside
// the data folder is refused with a message. KWOK when opened.
int AvOpenHelpFile(const char *path);

// Suspends the thread for that long; the null layer records the call and
// returns at once, so headless runs never wait.
void AvSleep(int milliseconds);

// The title of the stand-alone window.
const char *AvGetWindowTitle();

#endif
