#ifndef AVWINDOW_H
#define AVWINDOW_H

// The engine's program window as platform-free code sees it: the
// stand-alone main window, its two child drawing windows (square sub-views
// at the bottom corners), the window's frame and menu bar, small questions
// to the user, help documents, the message pump and sleeping.
//
// The platform layer implements AvWindowSystem and installs it into the
// slot before main runs (core/kwinterfaceslot.h). The Windows layer does the
// work; child windows exist only inside the engine's own stand-alone window
// (a window attached from outside, such as the saver's, gets none). The
// null layer has no windows: it records each call, opens no child window
// and answers no to every question. A program without a platform layer
// gets the base: no window opens, every question is answered no, nothing
// waits and sleeping returns at once.
//
// The free functions below are the names the engine calls; each forwards
// to the installed window system. All calls run on the thread that owns
// the window.

#include "core/kwinterfaceslot.h"

enum { AVWINDOW_CHILDREN = 2 };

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

class AvWindowSystem
{
public:
    // The stand-alone main window at that place and size, or centred on the
    // screen (left and top rounded down to multiples of 4). KWOK, or KWERR
    // with a message when no window can be made (the base: KWERR, silent).
    virtual int OpenWindow(int left, int top, int width, int height);
    virtual int OpenWindowCentered(int width, int height);
    // Ends the device, the key queue and the main window. KWOK when a
    // window was destroyed.
    virtual int CloseWindow();

    // KWERR for an index outside 0 and 1, a taken slot (open) or a free one
    // (close, select), and an attached main window; KWOK otherwise.
    virtual int OpenChildWindow(int index);
    virtual int CloseChildWindow(int index);
    virtual int ChildWindowIsOpen(int index);
    virtual int SelectChildWindow(int index);  // the next frames draw into the child
    virtual int SelectMainWindow();            // KWOK
    // 1 while the main window (not a child) is the drawing target.
    virtual int IsMainWindowCurrent();
    // 1 when the engine's window is in front (held keys and mouse buttons
    // count only then).
    virtual int IsEngineWindowActive();

    // Changing the frame restarts the drawing device: nothing may be drawn
    // during the call.
    virtual void MaximizeWindow();
    virtual void HideMenuBar();
    virtual void ShowMenuBar();
    virtual void SetPaintCallback(AvOnPaintCallback *callback);  // null: none

    // KWOK when the user chose Yes.
    virtual int AskYesNo(const char *text, const char *caption);
    // Opens a document of the data folder with the system's viewer for its
    // type. It never starts a program: a path that is not a document inside
    // the data folder is refused with a message. KWOK when opened.
    virtual int OpenHelpFile(const char *path);

    // Handles the window messages waiting for the program's windows and
    // returns at once, so that a long load does not freeze the window.
    virtual void ProcessMessages();
    // Suspends the thread for that long; the null layer records the call
    // and returns at once, so headless runs never wait.
    virtual void Sleep(int milliseconds);

protected:
    ~AvWindowSystem() = default;
};

extern KwInterfaceSlot<AvWindowSystem> avWindowSystem;

inline int AvOpenWindow(int left, int top, int width, int height)
{
    return avWindowSystem.Get().OpenWindow(left, top, width, height);
}
inline int AvOpenWindowCentered(int width, int height)
{
    return avWindowSystem.Get().OpenWindowCentered(width, height);
}
inline int AvCloseWindow()
{
    return avWindowSystem.Get().CloseWindow();
}
inline int AvOpenChildWindow(int index)
{
    return avWindowSystem.Get().OpenChildWindow(index);
}
inline int AvCloseChildWindow(int index)
{
    return avWindowSystem.Get().CloseChildWindow(index);
}
inline int AvChildWindowIsOpen(int index)
{
    return avWindowSystem.Get().ChildWindowIsOpen(index);
}
inline int AvSelectChildWindow(int index)
{
    return avWindowSystem.Get().SelectChildWindow(index);
}
inline int AvSelectMainWindow()
{
    return avWindowSystem.Get().SelectMainWindow();
}
inline int AvIsMainWindowCurrent()
{
    return avWindowSystem.Get().IsMainWindowCurrent();
}
inline int AvIsEngineWindowActive()
{
    return avWindowSystem.Get().IsEngineWindowActive();
}
inline void AvMaximizeWindow()
{
    avWindowSystem.Get().MaximizeWindow();
}
inline void AvHideMenuBar()
{
    avWindowSystem.Get().HideMenuBar();
}
inline void AvShowMenuBar()
{
    avWindowSystem.Get().ShowMenuBar();
}
inline void AvSetPaintCallback(AvOnPaintCallback *callback)
{
    avWindowSystem.Get().SetPaintCallback(callback);
}
inline int AvAskYesNo(const char *text, const char *caption)
{
    return avWindowSystem.Get().AskYesNo(text, caption);
}
inline int AvOpenHelpFile(const char *path)
{
    return avWindowSystem.Get().OpenHelpFile(path);
}
inline void AvSleep(int milliseconds)
{
    avWindowSystem.Get().Sleep(milliseconds);
}

// The title of the stand-alone window.
const char *AvGetWindowTitle();

#endif
