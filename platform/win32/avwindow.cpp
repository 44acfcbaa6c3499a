// The engine's main window: attached or opened, its procedure, and closing.

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <new>

#include "core/kwlog.h"
#include "core/kwreadtext.h"
#include "core/kwresult.h"
#include "core/kwtext.h"
#include "platform/avdisplaymode.h"
#include "platform/avkeyqueue.h"
#include "platform/avkeys.h"
#include "platform/avoption.h"
#include "platform/d3d/avd3dswapchain.h"
#include "platform/d3d/kwd3ddevice.h"
#include "platform/win32/avdialogs.h"
#include "platform/win32/avwindowlocal.h"
#include "platform/win32/avwindowsize.h"

AvWindowState avWindow;

namespace {

AvWin32WindowSystem win32WindowSystem;
const bool installed = (avWindowSystem.Set(&win32WindowSystem), true);

void ExitProcessWith(int exitCode)
{
    exit(exitCode);
}

AvWindowClosedHandler closedHandler = ExitProcessWith;

void NewKeyQueue()
{
    // The old queue is deleted before the new one is made, so without memory avKeyQueue ends as
    // null. Users of the queue test for that.
    AvBuildKeyTables();
    delete avKeyQueue;
    avKeyQueue = new (std::nothrow) AvKeyQueue();  // without memory: no queue, keys dropped
}

// The face named on the first line of "config/font.cfg", or the system's.
HFONT MakeEngineFont()
{
    char face[KWDATALINE_MAX_CHARS + 1] = "";
    FILE *fp = fopen("config/font.cfg", "r");
    if (fp) {
        KwString line;
        if (KwReadDataLine(line, fp) != nullptr) {
            strcpy(face, line.GetArray());
        }
        fclose(fp);
        KwStripTrailingBlanks(face);
    }
    // A face name too long for the system is not a face it has.
    const char *name = face[0] != 0 && strlen(face) < LF_FACESIZE ? face : nullptr;
    // The negative height asks for characters 12 units high, not for a line cell of 12. A null
    // name lets the system choose a face from the other attributes.
    return CreateFontA(-12, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, name);
}

int StartDrawing()
{
    int started = AvStartDirect3D(avWindow.main);
    AvWin32SetFont();
    return started;
}

// Ends what an earlier window left: children, device, context, font, queue.
void EndMainWindow()
{
    AvForgetChildWindows();
    // The device ends while the window's state is still there; the state is wiped last.
    AvD3dTerminate(avWindow.main, avWindow.dc);
    if (avWindow.font) {
        DeleteObject(avWindow.font);
    }
    delete avKeyQueue;
    avKeyQueue = nullptr;
    AvWindowState fresh;
    // The record-edit window doesn't belong to the main window and survives the change. All else
    // returns to its defaults, the paint callback too, so a callback has to be set after the
    // window is opened or attached.
    fresh.recordEdit = avWindow.recordEdit;
    avWindow = fresh;
}

// Overwrites the context and font without freeing them, so EndMainWindow has to run first. Drawing
// starts out aimed at the main window.
void TakeWindow(HWND window, int standAlone)
{
    avWindow.main = window;
    avWindow.standAlone = standAlone;
    avWindow.dc = GetDC(window);
    avWindow.current = window;
    avWindow.font = MakeEngineFont();
}

int RegisterEngineClass(HINSTANCE instance)
{
    WNDCLASSA wc{};
    // Registering a name twice fails, so a class left by an earlier opening counts as success. The
    // caller tests the result with !, which relies on KWOK not being zero.
    if (GetClassInfoA(instance, AV_WINDOW_CLASS, &wc)) {
        return KWOK;
    }
    // CS_OWNDC gives each window of the class its own device context for life, which suits a
    // context held across messages.
    wc.style = CS_OWNDC | CS_BYTEALIGNWINDOW;
    wc.lpfnWndProc = AvWindowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(122));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = AV_WINDOW_CLASS;
    return RegisterClassA(&wc) != 0;
}

void OnClose(HWND window)
{
    AvOption option;
    // The size is saved before AvCloseWindow, while the window still exists to be measured. If the
    // options don't load, nothing is saved.
    if (option.Load("config/option.cfg") && option.screenMode == 0 && option.rememberWindowSize == 1) {
        AvSaveWindowSize(window, "config/prevwindowsize.cfg");
    }
    AvCloseWindow();
    // The default handler doesn't return. Another one may, and AvWindowProc then returns 0 so that
    // the default procedure does not destroy the window a second time.
    closedHandler(0);  // a normal close is a success
}

void OnSize(HWND window, WPARAM kind, int width, int height)
{
    // Windows of the class other than the main one only have their own drawing area resized.
    if (window != avWindow.main) {
        AvD3dResizeWindow(window, width, height);
        return;
    }
    // The children move first: the reset makes their chains again, at the
    // size they have then. A minimised window has no client area to reset
    // the device to; the restore brings the next size.
    AvMoveChildWindows();
    if (kind != SIZE_MINIMIZED && width > 0 && height > 0) {
        AvD3dResizeWindow(window, width, height);
    }
    AvMoveLoadingWindow();
}

// Maximise and restore end the device and start it again on the new shape.
int OnSysCommand(WPARAM command)
{
    // The system uses the low four bits of the command itself. A double click on the caption sends
    // 0xF032, which the mask turns into SC_MAXIMIZE, 0xF030.
    int what = (int)(command & 0xFFF0);
    if (what != SC_MAXIMIZE && what != SC_RESTORE) {
        return 0;
    }
    int reopen[AVWINDOW_CHILDREN];
    AvBeginWindowChange(1, reopen);
    ShowWindow(avWindow.main, what == SC_MAXIMIZE ? SW_SHOWMAXIMIZED : SW_RESTORE);
    AvEndWindowChange(reopen);
    // The window has already been shown in its new shape, so 1 keeps the command from the default
    // procedure.
    return 1;
}

void OnKeyDown(WPARAM key)
{
    if (avKeyQueue) {
        avKeyQueue->PushVirtualKey((int)key);
    }
}

}  // namespace

void AvSetWindowClosedHandler(AvWindowClosedHandler handler)
{
    closedHandler = handler ? handler : ExitProcessWith;
}

HWND AvGetMainWindow()
{
    return avWindow.main;
}

int AvAttachWindow(HWND window)
{
    // A null window is refused before anything is ended, so an earlier window stays as it was.
    if (!window) {
        KwLog(KWLOG_ERROR, "Cannot open a window!\n");
        return KWERR;
    }
    EndMainWindow();
    NewKeyQueue();
    TakeWindow(window, 0);
    return StartDrawing();
}

void AvDetachWindow()
{
    EndMainWindow();
}

int AvWin32WindowSystem::OpenWindow(int left, int top, int width, int height)
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // Comes before EndMainWindow, so a failed registration leaves the earlier window's device and
    // queue running.
    if (!RegisterEngineClass(instance)) {
        KwLog(KWLOG_ERROR, "Cannot register a window class!\n");
        return KWERR;
    }
    EndMainWindow();
    NewKeyQueue();
    HMENU menu = LoadMenuA(instance, MAKEINTRESOURCEA(123));
    HWND window = CreateWindowA(AV_WINDOW_CLASS, AvGetWindowTitle(),
                                WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, left, top, width,
                                height, nullptr, menu, instance, nullptr);
    if (!window) {
        KwLog(KWLOG_ERROR, "Cannot open a window!\n");
        // A menu belongs to the window only once the window exists; after a failed creation it has
        // to be destroyed by hand.
        if (menu) {
            DestroyMenu(menu);
        }
        return KWERR;
    }
    TakeWindow(window, 1);
    avWindow.menu = menu;
    avWindow.menuShown = 1;
    // Shown after TakeWindow, so that the size message this sends finds its window recorded as the
    // main one.
    ShowWindow(window, SW_SHOWNORMAL);
    int started = StartDrawing();
    AvCreateDirectDraw();
    return started;
}

int AvWin32WindowSystem::OpenWindowCentered(int width, int height)
{
    int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    // Rounded down to multiples of 4, negative values too.
    left -= ((left % 4) + 4) % 4;
    // The inner sum makes the remainder positive before it is taken off: 150 becomes 148, and -6
    // becomes -8. A window larger than the screen gives such negative values.
    top -= ((top % 4) + 4) % 4;
    return AvOpenWindow(left, top, width, height);
}

int AvWin32WindowSystem::CloseWindow()
{
    // Copied out first because EndMainWindow clears avWindow, while the window and menu are
    // destroyed after it.
    HWND window = avWindow.main;
    int standAlone = avWindow.standAlone;
    HMENU menu = avWindow.menu;
    AvReleaseDirectDraw();
    EndMainWindow();
    // An attached window is destroyed here as well; AvDetachWindow is the call that leaves it
    // standing. If it is already gone, the result is 0.
    int destroyed = window && IsWindow(window) ? DestroyWindow(window) != 0 : 0;
    // A menu no longer shown is not destroyed with the window.
    if (standAlone && menu && IsMenu(menu)) {
        DestroyMenu(menu);
    }
    return destroyed;
}

// A break passes the message on to the default procedure as well, and a return 0 ends it here.
LRESULT CALLBACK AvWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        OnSize(window, wParam, LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_PAINT:
        if (window == avWindow.main && avWindow.paint) {
            // The default procedure still runs afterwards and marks the area as painted; without
            // that, WM_PAINT would keep coming.
            avWindow.paint->Paint();
        }
        break;
    case WM_CLOSE:
        if (window == avWindow.main) {
            OnClose(window);
            return 0;
        }
        break;
    case WM_SYSKEYDOWN:
        // A closing key goes on to the default procedure, which turns it into a close. Other
        // system keys are queued like plain ones and stop here.
        if (AvSystemKeyCloses((int)wParam, (unsigned long)lParam, window == avWindow.main && avWindow.standAlone)) {
            break;
        }
        OnKeyDown(wParam);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(wParam);
        return 0;
    case WM_SYSCOMMAND:
        if (window == avWindow.main && OnSysCommand(wParam)) {
            return 0;
        }
        break;
    case WM_MOUSEWHEEL:
        if (avKeyQueue) {
            // The high word is signed: one notch towards the user is 0xFF88, which is -120.
            // Without the cast to short it would read as 65416.
            avKeyQueue->PushWheel((short)HIWORD(wParam));
        }
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void AvWin32WindowSystem::SetPaintCallback(AvOnPaintCallback *callback)
{
    avWindow.paint = callback;
}

void AvSetRecordEditWindow(HWND window)
{
    avWindow.recordEdit = window;
}

int AvWin32WindowSystem::IsEngineWindowActive()
{
    HWND front = GetForegroundWindow();
    // Both handles may be null, and so may the foreground window. Without the null test, having no
    // window at all would count as being active.
    return front != nullptr && (front == avWindow.main || front == avWindow.recordEdit);
}

void AvD3dTerminate(HWND, HDC)
{
    // The arguments are not used; the device is ended as a whole.
    AvEndDirect3D();
}

void AvWin32SetFont()
{
}
