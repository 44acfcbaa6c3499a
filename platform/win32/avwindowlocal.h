#ifndef AVWINDOWLOCAL_H
#define AVWINDOWLOCAL_H

// What the window layer's files share: the process-wide window state.

#include <windows.h>

#include "platform/win32/avwindow.h"
#include "world/seams/avwindow.h"

#define AV_WINDOW_CLASS "WINGMEREWINDOW"

struct AvWindowState
{
    HWND main = nullptr;
    HDC dc = nullptr;
    HFONT font = nullptr;
    HWND current = nullptr;  // the drawing target: main or a child
    HWND child[AVWINDOW_CHILDREN] = {};
    HDC childDc[AVWINDOW_CHILDREN] = {};
    HWND recordEdit = nullptr;
    AvOnPaintCallback *paint = nullptr;
    HMENU menu = nullptr;
    int menuShown = 0;
    int standAlone = 0;  // the engine's own window, not an attached one
};

extern AvWindowState avWindow;

// The window system of world/seams/avwindow.h on the Windows layer; its
// members are defined in the files of their topic (avwindow.cpp,
// avchildwindow.cpp, avwindowframe.cpp, avwindowservices.cpp,
// avmessagepump.cpp). Installed before main runs.
class AvWin32WindowSystem final : public AvWindowSystem
{
public:
    int OpenWindow(int left, int top, int width, int height) override;
    int OpenWindowCentered(int width, int height) override;
    int CloseWindow() override;
    int OpenChildWindow(int index) override;
    int CloseChildWindow(int index) override;
    int ChildWindowIsOpen(int index) override;
    int SelectChildWindow(int index) override;
    int SelectMainWindow() override;
    int IsMainWindowCurrent() override;
    int IsEngineWindowActive() override;
    void MaximizeWindow() override;
    void HideMenuBar() override;
    void ShowMenuBar() override;
    void SetPaintCallback(AvOnPaintCallback *callback) override;
    int AskYesNo(const char *text, const char *caption) override;
    int OpenHelpFile(const char *path) override;
    void ProcessMessages() override;
    void Sleep(int milliseconds) override;
};

// The shape-change order: close the children when asked, end the device,
// give back the device context; then after the change take it again,
// start the device, call the font hook and reopen the children closed.
void AvBeginWindowChange(int closeChildren, int reopen[AVWINDOW_CHILDREN]);
void AvEndWindowChange(const int reopen[AVWINDOW_CHILDREN]);
void AvMoveChildWindows();
void AvForgetChildWindows();

#endif
