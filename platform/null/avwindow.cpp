// The null layer's window: there is none. Each call is recorded in the null
// call log; no child window opens, the main window counts as in front, and
// every question is answered no. Whether the main window is the drawing
// target is the null frame drawing's to answer.

#include "core/kwresult.h"
#include "platform/avdisplaymode.h"
#include "platform/null/avnulllog.h"
#include "world/seams/avwindow.h"

int AvOpenWindow(int left, int top, int width, int height)
{
    AvNullLogRecord("AvOpenWindow", "%d %d %d %d", left, top, width, height);
    return KWOK;
}

int AvOpenWindowCentered(int width, int height)
{
    AvNullLogRecord("AvOpenWindowCentered", "%d %d", width, height);
    return KWOK;
}

int AvCloseWindow()
{
    AvNullLogRecord("AvCloseWindow", "%s", "");
    return KWOK;
}

int AvOpenChildWindow(int index)
{
    AvNullLogRecord("AvOpenChildWindow", "%d", index);
    return KWERR;
}

int AvCloseChildWindow(int index)
{
    AvNullLogRecord("AvCloseChildWindow", "%d", index);
    return KWERR;
}

int AvChildWindowIsOpen(int)
{
    return 0;
}

int AvSelectChildWindow(int index)
{
    AvNullLogRecord("AvSelectChildWindow", "%d", index);
    return KWERR;
}

int AvSelectMainWindow()
{
    AvNullLogRecord("AvSelectMainWindow", "%s", "");
    return KWOK;
}

int AvIsEngineWindowActive()
{
    return 1;
}

void AvMaximizeWindow()
{
    AvNullLogRecord("AvMaximizeWindow", "%s", "");
}

void AvHideMenuBar()
{
    AvNullLogRecord("AvHideMenuBar", "%s", "");
}

void AvShowMenuBar()
{
    AvNullLogRecord("AvShowMenuBar", "%s", "");
}

void AvSetPaintCallback(AvOnPaintCallback *)
{
    AvNullLogRecord("AvSetPaintCallback", "%s", "");
}

int AvAskYesNo(const char *text, const char *caption)
{
    AvNullLogRecord("AvAskYesNo", "%s|%s", caption, text);
    return 0;
}

int AvOpenHelpFile(const char *path)
{
    AvNullLogRecord("AvOpenHelpFile", "%s", path);
    return KWERR;
}

void AvCreateDirectDraw()
{
    AvNullLogRecord("AvCreateDirectDraw", "%s", "");
}

void AvReleaseDirectDraw()
{
}

void AvSetDisplayMode(int width, int height, int bitsPerPixel)
{
    AvNullLogRecord("AvSetDisplayMode", "%d %d %d", width, height, bitsPerPixel);
}

void AvRestoreWindowedMode()
{
    AvNullLogRecord("AvRestoreWindowedMode", "%s", "");
}

void AvSleep(int milliseconds)
{
    AvNullLogRecord("AvSleep", "%d", milliseconds);
}
