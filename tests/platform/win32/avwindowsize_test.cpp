// The window-size file on a real window: closing and reopening again and
// again leaves the window where and as large as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/avwindowsize.h"
#include "tests/support/testfolder.h"

namespace {

TEST(AvWindowSize, ReopeningKeepsPlaceAndSize)
{
    aerotest::ScratchFolder folder("winsize");
    std::string file = folder.File("winsize.dat");
    HWND w = CreateWindowA("STATIC", "size", WS_OVERLAPPEDWINDOW, 40, 30, 500, 400, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, w);
    ShowWindow(w, SW_SHOWNORMAL);
    RECT first;
    GetWindowRect(w, &first);
    for (int round = 0; round < 4; round++) {
        AvSaveWindowSize(w, file.c_str());
        MoveWindow(w, 0, 0, 320, 240, FALSE);  // as a new window would open
        AvRestoreWindowSize(w, file.c_str());
        RECT r;
        GetWindowRect(w, &r);
        EXPECT_EQ(first.left, r.left) << round;
        EXPECT_EQ(first.top, r.top) << round;
        EXPECT_EQ(first.right - first.left, r.right - r.left) << round;
        EXPECT_EQ(first.bottom - first.top, r.bottom - r.top) << round;
    }
    ShowWindow(w, SW_MINIMIZE);
    DeleteFileA(file.c_str());
    AvSaveWindowSize(w, file.c_str());  // minimised: nothing written
    EXPECT_FALSE(folder.Exists("winsize.dat"));
    DestroyWindow(w);
}

}  // namespace
