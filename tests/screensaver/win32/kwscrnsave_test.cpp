// The screen-saver framework inside one process: which input ends the saver,
// and the preview window's place and paint in a parent of the test's own.

#include "platform/win32/kwscrnsavelocal.h"

#include <gtest/gtest.h>

namespace {

// Saves and restores the framework's globals around each test.
class ScreenSaverFramework : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedPreview = fChildPreview;
        savedMain = hMainWindow;
    }
    void TearDown() override
    {
        fChildPreview = savedPreview;
        hMainWindow = savedMain;
        KwScreenSaverWatchInput(NULL);
        DrainQueue();
    }

    // Removes, undelivered, what was posted to this thread; returns how
    // many of those messages were `which`.
    static int CountPosted(UINT which)
    {
        int n = 0;
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE)) {
            n += (msg.message == which);
        }
        return n;
    }
    static void DrainQueue()
    {
        CountPosted(WM_NULL);
    }

private:
    WINBOOL savedPreview;
    HWND savedMain;
};

// A hidden window whose client origin is at the screen point (100, 50).
class ProbeWindow
{
public:
    ProbeWindow()
    {
        window = CreateWindowExA(0, "STATIC", "probe", WS_POPUP, 100, 50, 200, 100, NULL, NULL,
                                 GetModuleHandleA(NULL), NULL);
    }
    ~ProbeWindow()
    {
        DestroyWindow(window);
    }
    HWND window;
};

struct Input {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

LPARAM ClientPoint(int x, int y)
{
    return MAKELPARAM(x, y);
}

TEST_F(ScreenSaverFramework, WhichInputEndsTheSaver)
{
    // The cursor starts at the screen point (150, 80), i.e. client (50, 30).
    const LPARAM rest = ClientPoint(50, 30);
    const LPARAM screenRest = MAKELPARAM(150, 80);  // wheel messages give the cursor on the screen
    struct Row {
        const char *what;
        int preview;
        int knownStart;
        Input input[3];
        int closes;  // WM_CLOSE messages posted
    } rows[] = {
        {"key", 0, 1, {{WM_KEYDOWN, VK_SPACE, 0}}, 1},
        {"system key", 0, 1, {{WM_SYSKEYDOWN, VK_MENU, 0}}, 1},
        {"key release alone", 0, 1, {{WM_KEYUP, VK_SPACE, 0}}, 0},
        {"left button", 0, 1, {{WM_LBUTTONDOWN, MK_LBUTTON, rest}}, 1},
        {"right button", 0, 1, {{WM_RBUTTONDOWN, MK_RBUTTON, rest}}, 1},
        {"middle button", 0, 1, {{WM_MBUTTONDOWN, MK_MBUTTON, rest}}, 1},
        {"wheel turned without a move", 0, 1, {{WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), screenRest}}, 1},
        {"wheel turned back", 0, 1, {{WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), screenRest}}, 1},
        {"wheel tilted sideways", 0, 1, {{WM_MOUSEHWHEEL, MAKEWPARAM(0, WHEEL_DELTA), screenRest}}, 1},
        {"move to the same spot", 0, 1, {{WM_MOUSEMOVE, 0, rest}}, 0},
        {"move within the threshold", 0, 1,
         {{WM_MOUSEMOVE, 0, ClientPoint(54, 26)}, {WM_MOUSEMOVE, 0, ClientPoint(46, 34)}}, 0},
        {"move past the threshold", 0, 1, {{WM_MOUSEMOVE, 0, ClientPoint(55, 30)}}, 1},
        {"move past the threshold upwards", 0, 1, {{WM_MOUSEMOVE, 0, ClientPoint(50, 25)}}, 1},
        {"first move sets an unknown start", 0, 0, {{WM_MOUSEMOVE, 0, ClientPoint(0, 0)}}, 0},
        {"then a real move counts", 0, 0,
         {{WM_MOUSEMOVE, 0, ClientPoint(0, 0)}, {WM_MOUSEMOVE, 0, ClientPoint(0, 9)}}, 1},
        {"two keys close once", 0, 1, {{WM_KEYDOWN, 'A', 0}, {WM_KEYDOWN, 'B', 0}}, 1},
        {"deactivated before first activation", 0, 1,
         {{WM_ACTIVATE, WA_INACTIVE, 0}, {WM_ACTIVATEAPP, FALSE, 0}}, 0},
        {"activated, then deactivated", 0, 1,
         {{WM_ACTIVATE, WA_ACTIVE, 0}, {WM_ACTIVATE, WA_INACTIVE, 0}}, 1},
        {"application activated, then deactivated", 0, 1,
         {{WM_ACTIVATEAPP, TRUE, 0}, {WM_ACTIVATEAPP, FALSE, 0}}, 1},
        {"preview ignores keys", 1, 1, {{WM_KEYDOWN, VK_SPACE, 0}}, 0},
        {"preview ignores buttons, wheel and moves", 1, 1,
         {{WM_LBUTTONDOWN, MK_LBUTTON, rest},
          {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), screenRest},
          {WM_MOUSEMOVE, 0, ClientPoint(190, 90)}},
         0},
        {"preview ignores deactivation", 1, 1,
         {{WM_ACTIVATE, WA_ACTIVE, 0}, {WM_ACTIVATE, WA_INACTIVE, 0}}, 0},
    };
    ProbeWindow probe;
    ASSERT_NE(nullptr, probe.window);
    for (const Row &r : rows) {
        DrainQueue();
        POINT start = {150, 80};
        fChildPreview = r.preview;
        KwScreenSaverWatchInput(r.knownStart ? &start : NULL);
        for (const Input &in : r.input) {
            if (in.msg != 0) {
                DefScreenSaverProc(probe.window, in.msg, in.wParam, in.lParam);
            }
        }
        EXPECT_EQ(r.closes, CountPosted(WM_CLOSE)) << r.what;
    }
}

// The preview fills its parent's client area, paints it black through the
// application's procedure, and ends the saver's message loop with its parent.
TEST_F(ScreenSaverFramework, PreviewFillsItsParentAndEndsWithIt)
{
    HINSTANCE instance = GetModuleHandleA(NULL);
    HWND host = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "host",
                                WS_POPUP | WS_VISIBLE | SS_WHITERECT, 0, 0,
                                120, 90, NULL, NULL, instance, NULL);
    ASSERT_NE(nullptr, host);
    // STATIC windows paint white here: the parent and the area stay white
    // wherever the saver does not draw.
    HWND area = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_WHITERECT, 20, 20, 80,
                                50, host, NULL, instance, NULL);
    ASSERT_NE(nullptr, area);

    HWND preview = KwScreenSaverCreatePreview(instance, area);
    ASSERT_NE(nullptr, preview);
    EXPECT_EQ(preview, hMainWindow);
    EXPECT_TRUE(fChildPreview);
    EXPECT_EQ(area, GetParent(preview));
    RECT rc;
    GetWindowRect(preview, &rc);
    EXPECT_EQ(20, rc.left);
    EXPECT_EQ(20, rc.top);
    EXPECT_EQ(80, rc.right - rc.left);
    EXPECT_EQ(50, rc.bottom - rc.top);

    RedrawWindow(host, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    HDC dc = GetDC(host);
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(dc, 20, 20));    // the preview's corners
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(dc, 99, 69));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(dc, 19, 19));  // the parent around it
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(dc, 100, 70));
    ReleaseDC(host, dc);

    DestroyWindow(host);
    EXPECT_FALSE(IsWindow(preview));
    EXPECT_EQ(1, CountPosted(WM_QUIT));
}

}  // namespace
