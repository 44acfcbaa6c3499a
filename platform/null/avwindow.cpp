// The null layer's window: there is none. Each call is recorded in the null
// call log; the main window opens (as far as anyone can tell), no child
// window opens, the main window counts as in front and as the drawing
// target, every question is answered no, the pump has nothing to handle and
// sleeping returns at once. Installed before main runs.
//
//   "AvOpenWindow"         "left top width height"
//   "AvOpenWindowCentered" "width height"
//   "AvOpenChildWindow", "AvCloseChildWindow", "AvSelectChildWindow"  "index"
//   "AvCloseWindow", "AvSelectMainWindow", "AvMaximizeWindow", "AvHideMenuBar",
//   "AvShowMenuBar", "AvSetPaintCallback", "AvProcessMessages"         ""
//   "AvAskYesNo"           "caption|text"
//   "AvOpenHelpFile"       "path"
//   "AvSleep"              "milliseconds"
// and of the display modes (platform/avdisplaymode.h): "AvCreateDirectDraw",
// "AvRestoreWindowedMode" "", "AvSetDisplayMode" "width height bits".

#include "core/kwresult.h"
#include "platform/avdisplaymode.h"
#include "platform/null/avnulllog.h"
#include "world/seams/avwindow.h"

namespace {

class NullWindowSystem final : public AvWindowSystem
{
public:
    int OpenWindow(int left, int top, int width, int height) override
    {
        AvNullLogRecord("AvOpenWindow", "%d %d %d %d", left, top, width, height);
        return KWOK;
    }
    int OpenWindowCentered(int width, int height) override
    {
        AvNullLogRecord("AvOpenWindowCentered", "%d %d", width, height);
        return KWOK;
    }
    int CloseWindow() override
    {
        AvNullLogRecord("AvCloseWindow", "%s", "");
        return KWOK;
    }
    int OpenChildWindow(int index) override
    {
        AvNullLogRecord("AvOpenChildWindow", "%d", index);
        return KWERR;
    }
    int CloseChildWindow(int index) override
    {
        AvNullLogRecord("AvCloseChildWindow", "%d", index);
        return KWERR;
    }
    int SelectChildWindow(int index) override
    {
        AvNullLogRecord("AvSelectChildWindow", "%d", index);
        return KWERR;
    }
    int SelectMainWindow() override
    {
        AvNullLogRecord("AvSelectMainWindow", "%s", "");
        return KWOK;
    }
    int IsEngineWindowActive() override
    {
        return 1;
    }
    void MaximizeWindow() override
    {
        AvNullLogRecord("AvMaximizeWindow", "%s", "");
    }
    void HideMenuBar() override
    {
        AvNullLogRecord("AvHideMenuBar", "%s", "");
    }
    void ShowMenuBar() override
    {
        AvNullLogRecord("AvShowMenuBar", "%s", "");
    }
    void SetPaintCallback(AvOnPaintCallback *) override
    {
        AvNullLogRecord("AvSetPaintCallback", "%s", "");
    }
    int AskYesNo(const char *text, const char *caption) override
    {
        AvNullLogRecord("AvAskYesNo", "%s|%s", caption, text);
        return KWERR;
    }
    int OpenHelpFile(const char *path) override
    {
        AvNullLogRecord("AvOpenHelpFile", "%s", path);
        return KWERR;
    }
    void ProcessMessages() override
    {
        AvNullLogRecord("AvProcessMessages", "%s", "");
    }
    void Sleep(int milliseconds) override
    {
        AvNullLogRecord("AvSleep", "%d", milliseconds);
    }
};

NullWindowSystem nullWindowSystem;
const bool installed = (avWindowSystem.Set(&nullWindowSystem), true);

}  // namespace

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
