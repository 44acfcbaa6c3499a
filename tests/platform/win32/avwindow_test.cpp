// The engine's window under Wine on Xvfb: the stand-alone window and an
// attached one, their device through every change of shape, child windows,
// keys, the pump and closing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/avdisplaymode.h"
#include "platform/avkeyqueue.h"
#include "platform/avkeys.h"
#include "platform/d3d/avd3ddraw.h"
#include "platform/d3d/kwd3ddevice.h"
#include "platform/win32/avwindow.h"
#include "tests/platform/d3d/d3drender.h"
#include "tests/support/testfolder.h"
#include "world/input/avinput.h"
#include "world/seams/avmessagepump.h"
#include "world/seams/avwindow.h"

namespace {

// The exit code handed to the close handler; -1 means that it has not been called since SetUp.
int closedWith = -1;

void RecordClose(int exitCode)
{
    closedWith = exitCode;
}

void ClientSize(HWND w, int &width, int &height)
{
    // A client rectangle starts at 0, 0, so its right and bottom edges are the width and height.
    RECT r{};
    GetClientRect(w, &r);
    width = r.right;
    height = r.bottom;
}

// A frame with a blue rectangle over the middle of the current drawing
// area and a black corner: the device works when both read back.
void ExpectWorkingDevice(const char *name, HWND target)
{
    int w, h;
    ClientSize(target, w, h);
    // A failed ASSERT leaves this helper only. The calling test goes on, so the name in the
    // message tells which step went wrong.
    ASSERT_TRUE(avD3dDevice.IsStarted()) << name;
    ASSERT_EQ(1, avD3dDevice.CheckDevice()) << name;
    AvBeginFrame(KwRgbColor(0, 0, 0));
    AvSet2DMode();
    // In a client area of 640 by 480 the rectangle covers x 160 to 480 and y 120 to 360. The
    // centre lies inside it and the point 2, 2 outside.
    AvDrawRect2D(w / 4, h / 4, w * 3 / 4, h * 3 / 4, KwRgbColor(0, 0, 1), 1);
    // Grabbed before AvShowFrame, while the frame just drawn is still there to be read.
    D3dPicture p = D3dGrab(name);
    AvShowFrame();
    // The picture must have the window's present client size: a device that kept its old size
    // after a resize fails here even if it still draws.
    ASSERT_EQ(w, p.width) << name;
    ASSERT_EQ(h, p.height) << name;
    EXPECT_TRUE(p.Near(w / 2, h / 2, 0x0000FF)) << name;
    EXPECT_TRUE(p.Near(2, 2, 0x000000)) << name;
}

// Gives each test a fresh window of 640 by 480. TearDown expects an empty log, so a test that
// provokes a message must take it out itself.
class StandAlone : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AvSetWindowClosedHandler(RecordClose);
        closedWith = -1;
        ASSERT_EQ(1, AvOpenWindow(0, 0, 640, 480));
        window = AvGetMainWindow();
        ASSERT_NE(nullptr, window);
        AvProcessMessages();
    }
    void TearDown() override
    {
        // Some tests have closed the window by now, so this call must also work when none is open.
        AvCloseWindow();
        AvSetWindowClosedHandler(nullptr);
        EXPECT_EQ("", log.Take());
    }
    HWND window = nullptr;
    // A member, so it is already capturing when SetUp opens the window.
    aerotest::CaptureLog log;
};

TEST_F(StandAlone, EveryChangeOfShapeLeavesAWorkingDevice)
{
    ExpectWorkingDevice("window_opened", window);

    SetWindowPos(window, nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
    ExpectWorkingDevice("window_resized", window);

    ShowWindow(window, SW_MINIMIZE);
    AvProcessMessages();
    // A minimised window has no client area to draw in, so only the device's survival is checked
    // until the window is restored.
    EXPECT_TRUE(avD3dDevice.IsStarted());
    ShowWindow(window, SW_RESTORE);
    AvProcessMessages();
    ExpectWorkingDevice("window_restored", window);

    // Sent as a system command, the way the window menu does it, so the change passes through the
    // engine's window procedure.
    SendMessageA(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(IsZoomed(window));
    ExpectWorkingDevice("window_maximised", window);
    SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    ExpectWorkingDevice("window_unmaximised", window);

    AvHideMenuBar();
    ExpectWorkingDevice("window_menu_hidden", window);
    AvShowMenuBar();
    ExpectWorkingDevice("window_menu_shown", window);
}

TEST_F(StandAlone, ChildWindowsSitAtTheBottomCornersAndDrawApart)
{
    SetWindowPos(window, nullptr, 0, 0, 900, 600, SWP_NOMOVE | SWP_NOZORDER);
    RECT client{};
    GetClientRect(window, &client);
    // The first resize only measures the frame: 900 less the client width. If the client is 892
    // wide, the frame takes 8, and an outer width of 808 gives a client of exactly 800.
    SetWindowPos(window, nullptr, 0, 0, 900 + 800 - client.right, 600, SWP_NOMOVE | SWP_NOZORDER);
    int cw, ch;
    ClientSize(window, cw, ch);
    ASSERT_EQ(800, cw);

    // Only the numbers 0 and 1 can be opened here; 2 is refused.
    EXPECT_EQ(0, AvOpenChildWindow(2));
    ASSERT_EQ(1, AvOpenChildWindow(0));
    ASSERT_EQ(1, AvOpenChildWindow(1));
    EXPECT_EQ(0, AvOpenChildWindow(1));  // taken
    int w, h, l, t;
    AvGetChildWindowRect(window, w, h, l, t, 1);
    // The child is a square of 22 percent of the client width: 800 * 22 / 100 = 176. Number 1 sits
    // at the right, so its left edge is 800 - 176 = 624, and it ends at the bottom edge.
    EXPECT_EQ(176, w);
    EXPECT_EQ(176, h);
    EXPECT_EQ(624, l);
    EXPECT_EQ(ch - 176, t);

    ASSERT_EQ(1, AvSelectChildWindow(1));
    EXPECT_EQ(0, AvIsMainWindowCurrent());
    AvBeginFrame(KwRgbColor(0, 0, 1));
    D3dPicture child = D3dGrab("window_child");
    EXPECT_TRUE(child.Near(child.width / 2, child.height / 2, 0x0000FF));
    // Selecting a child redirects the drawing, so the main window must be selected again before
    // its own device check.
    ASSERT_EQ(1, AvSelectMainWindow());
    EXPECT_EQ(1, AvIsMainWindowCurrent());
    ExpectWorkingDevice("window_with_children", window);

    // A resize moves the children to the new corners, and their drawing
    // takes the new size (the client: the square less its border).
    SetWindowPos(window, nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER);
    // With no child given to start after, this finds the first window of that class in Z order.
    HWND first = FindWindowExA(window, nullptr, "WINGMEREWINDOW", nullptr);
    ASSERT_NE(nullptr, first);
    int fw, fh;
    ClientSize(first, fw, fh);
    ClientSize(window, cw, ch);
    // The 6 leaves room for the child's border. A client width of 692 gives a square of 152, so
    // the child's own client must be wider than 146.
    EXPECT_GT(fw, cw * 22 / 100 - 6);
    EXPECT_EQ(1, AvChildWindowIsOpen(0));
    ASSERT_EQ(1, AvSelectChildWindow(0));
    AvBeginFrame(KwRgbColor(0, 0, 1));
    child = D3dGrab("window_child_resized");
    EXPECT_EQ(fw, child.width);
    EXPECT_EQ(fh, child.height);
    AvSelectMainWindow();

    // Alt+F4 in a child is a key like any other: only the main window closes.
    while (AvPopKeyCode() != 0) {
    }
    // Bit 29 of the last parameter says that Alt is held down.
    SendMessageA(first, WM_SYSKEYDOWN, VK_F4, 1 << 29);
    AvProcessMessages();
    EXPECT_TRUE(IsWindow(first));
    EXPECT_EQ(-1, closedWith);
    EXPECT_EQ(AVKEY_F4, AvPopKeyCode());

    EXPECT_EQ(1, AvCloseChildWindow(0));
    // Closing a child twice reports 0 the second time, and a closed child cannot be selected.
    EXPECT_EQ(0, AvCloseChildWindow(0));
    EXPECT_EQ(0, AvChildWindowIsOpen(0));
    EXPECT_EQ(0, AvSelectChildWindow(0));
    ExpectWorkingDevice("window_child_closed", window);
}

TEST_F(StandAlone, KeysAndWheelReachTheQueueAndF10OpensNoMenu)
{
    while (AvPopKeyCode() != 0) {
    }
    // SendMessageA calls the window procedure directly, so the codes are queued without running
    // the pump.
    SendMessageA(window, WM_KEYDOWN, 'A', 0);
    SendMessageA(window, WM_SYSKEYDOWN, VK_F10, 0);
    SendMessageA(window, WM_SYSKEYDOWN, 'B', 1 << 29);  // Alt+B
    SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
    // The cast to short and WORD keeps the negative turn intact in the upper half of the
    // parameter.
    SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-119), 0);
    // One code for each of the three keys, in the order sent. A wheel notch is 120: 240 gives two
    // codes, -119 is short of a notch and gives none. The final 0 shows that the queue is empty.
    const int expected[] = {AVKEY_A, 48, 13, AVKEY_WHEELUP, AVKEY_WHEELUP, 0};
    for (int code : expected) {
        EXPECT_EQ(code, AvPopKeyCode());
    }
}

TEST_F(StandAlone, TheQueueHoldsOnlyTenTimerMessagesACall)
{
    // Clears what is still pending, so that the count below starts from the 25 messages alone.
    AvProcessMessages();
    for (int i = 0; i < 25; i++) {
        PostMessageA(window, WM_APP, 0, 0);
    }
    AvProcessMessages();
    int left = 0;
    MSG m;
    while (PeekMessageA(&m, window, WM_APP, WM_APP, PM_REMOVE)) {
        left++;
    }
    // One call handles ten of the 25 and leaves the rest for later calls, so a flood of messages
    // cannot hold up the caller.
    EXPECT_EQ(15, left);
}

TEST_F(StandAlone, AltF4ClosesTheWindowWithSuccessAndRemembersItsSize)
{
    aerotest::ScratchFolder folder("windowclose");
    aerotest::InFolder inside(folder.Path());
    std::filesystem::create_directory(folder.Path() / "config");
    // Must be in place before the key is sent, because closing reads the option. The engine uses
    // paths relative to the working folder, which is the scratch folder here.
    folder.Write("config/option.cfg", "SCREENMOD 0\nRMBRWSIZE TRUE\n");
    SendMessageA(window, WM_SYSKEYDOWN, VK_F4, 1 << 29);
    AvProcessMessages();
    EXPECT_EQ(0, closedWith);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(nullptr, AvGetMainWindow());
    EXPECT_EQ(0, AvPopKeyCode());  // the queue went with the window
    // A result of 0 means that the file begins with "M ".
    EXPECT_EQ(0, folder.Read("config/prevwindowsize.cfg").rfind("M ", 0));
}

TEST_F(StandAlone, AMaximisedWindowRemembersNoSize)
{
    aerotest::ScratchFolder folder("windowclosemax");
    aerotest::InFolder inside(folder.Path());
    std::filesystem::create_directory(folder.Path() / "config");
    // SCREENMOD 1 is the difference from the test above: the size is to be remembered, yet no file
    // may be written.
    folder.Write("config/option.cfg", "SCREENMOD 1\nRMBRWSIZE TRUE\n");
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, closedWith);
    EXPECT_FALSE(folder.Exists("config/prevwindowsize.cfg"));
}

TEST_F(StandAlone, AModeTheDisplayLacksIsRefusedAndTheWindowStays)
{
    HMENU menu = GetMenu(window);
    AvSetDisplayMode(123, 45, 16);
    // Taking the message also empties the log for TearDown.
    EXPECT_EQ("Cannot Use This Resolution.\n", log.Take());
    // The caption and the menu are still there, so the refusal came before the window was changed
    // for full screen.
    EXPECT_NE(0, GetWindowLongA(window, GWL_STYLE) & WS_CAPTION);
    EXPECT_EQ(menu, GetMenu(window));
    ExpectWorkingDevice("window_mode_refused", window);
    // Restoring must do no harm when no mode was ever set.
    AvRestoreWindowedMode();
    ExpectWorkingDevice("window_mode_restored", window);
}

TEST_F(StandAlone, HelpFilesAreOpenedOnlyAsDocumentsOfTheDataFolder)
{
    aerotest::ScratchFolder folder("helpfile");
    aerotest::InFolder inside(folder.Path());
    folder.Write("english.exe", "MZ");
    folder.Write("english.html.bat", "echo");
    // In turn: a program that exists, a name with .html inside but another ending, a document that
    // does not exist, and a path that leaves the folder.
    for (const char *path : {"english.exe", "english.html.bat", "missing.html", "../outside.html"}) {
        EXPECT_EQ(0, AvOpenHelpFile(path)) << path;
        EXPECT_NE(std::string::npos, log.Take().find("Cannot Open Help File.")) << path;
    }
}

TEST_F(StandAlone, TextsOfWindowsAndTheSelectedComboEntry)
{
    KwString text;
    AvGetWindowString(text, window);
    EXPECT_STREQ("WINGMERE (Direct3D)", text.GetArray());
    HWND combo = CreateWindowA("COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 100, window, (HMENU)77,
                               GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, combo);
    // An empty list has no selection, and that gives an empty text.
    AvGetComboSelection(text, window, 77);
    EXPECT_STREQ("", text.GetArray());
    for (const char *entry : {"first", "a longer second entry"}) {
        SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)entry);
    }
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    AvGetComboSelection(text, window, 77);
    EXPECT_STREQ("a longer second entry", text.GetArray());
    AvGetDlgItemString(text, window, 77);  // a drop-down list's text is its selection
    EXPECT_STREQ("a longer second entry", text.GetArray());
    DestroyWindow(combo);
}

TEST(AttachedWindow, ASecondAttachStartsAFreshDeviceAndQueue)
{
    aerotest::CaptureLog log;
    HWND window = D3dRenderWindow::Open();
    ASSERT_NE(nullptr, window);
    ASSERT_EQ(1, AvAttachWindow(window));
    ExpectWorkingDevice("attach_first", window);
    // The key left in the queue must be gone after the second attach.
    avKeyQueue->Push(AVKEY_A);
    ASSERT_EQ(1, AvAttachWindow(window));
    EXPECT_EQ(0, AvPopKeyCode());
    ExpectWorkingDevice("attach_second", window);
    EXPECT_EQ(0, AvOpenChildWindow(0));  // children only in the engine's own window
    EXPECT_EQ(0, AvAttachWindow(nullptr));
    EXPECT_NE(std::string::npos, log.Take().find("Cannot open a window!"));
    D3dRenderWindow::Close();
}

TEST(AttachedWindow, KeysWithoutAKeyAndTheWheelAreNeverHeld)
{
    // These codes give 0 whatever the keyboard does, and so does -1, which is no code at all.
    for (int code : {0, 51, 60, 98, 99, 100, 101, -1}) {
        EXPECT_EQ(0, AvIsKeyDown(code)) << code;
    }
}

TEST(AttachedWindow, KeysTypeTheirCharacters)
{
    EXPECT_EQ('a', AvKeyToChar(AVKEY_A, 0));
    // The second argument is the shift state. Escape gives its control character 27, while Shift
    // alone types nothing and gives 0.
    EXPECT_EQ('A', AvKeyToChar(AVKEY_A, 1));
    EXPECT_EQ(27, AvKeyToChar(AVKEY_ESC, 0));
    EXPECT_EQ(0, AvKeyToChar(AVKEY_SHIFT, 0));
    EXPECT_EQ(0, AvKeyToChar(101, 0));
}

TEST(AttachedWindow, TheMouseIsDeviceThreeOverTheDrawingArea)
{
    HWND window = D3dRenderWindow::Open();
    ASSERT_EQ(1, AvAttachWindow(window));
    POINT centre{D3dRenderWindow::SIZE / 2, D3dRenderWindow::SIZE / 2};
    // SetCursorPos takes screen coordinates, the axes are relative to the client area.
    ClientToScreen(window, &centre);
    SetCursorPos(centre.x, centre.y);
    AvJoystickState s;
    ASSERT_EQ(1, AvReadJoystick(s, AVJOYSTICK_MOUSE));
    POINT now{};
    // The cursor is read back and not assumed to be at the centre, so a pixel of difference does
    // not matter. Both axes run from 0 to 1 across the area; the centre gives 0.5.
    GetCursorPos(&now);
    ScreenToClient(window, &now);
    EXPECT_NEAR((double)now.x / D3dRenderWindow::SIZE, s.axis[0], 1e-9);
    EXPECT_NEAR((double)now.y / D3dRenderWindow::SIZE, s.axis[1], 1e-9);
    EXPECT_EQ(-1.0, s.axis[2]);
    EXPECT_EQ(0, AvReadJoystick(s, 0));  // Wine has no joystick
    EXPECT_EQ(0, AvReadJoystick(s, 4));
    AvCloseWindow();
    D3dRenderWindow::Close();
}

}  // namespace
