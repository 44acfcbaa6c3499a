/*
 * Finds windows of the running process by caption, sends their controls the messages a user's
 * input would cause, and reads the outcome back from the controls and from the screen. DriveDialog
 * joins the two sides: the caller's thread stays inside the dialog while a second thread waits for
 * the window and plays the script on it. Waiting is done by looking again after short sleeps, with
 * a bounded number of looks. Screenshots go through Grab, which saves a bitmap and returns the
 * pixels that ShotIsDrawn and ShotShare then judge.
 */
#include "tests/platform/dialogs/dialogdriver.h"

#include <stdlib.h>

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/image/kwbitmap.h"

namespace aerotest {

namespace {

struct Picture
{
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;  // top row first
    // No range check: x and y must lie inside the picture. With a width of 100, At(3, 2) reads
    // pixel 203.
    COLORREF At(int x, int y) const
    {
        return pixels[(size_t)y * width + x];
    }
};

std::string ShotFolder()
{
    // Wine maps Z: to the root of the Unix file system by default, which makes the build folder's
    // Unix path usable in Windows calls. CreateDirectoryA makes one level at a time, so the parent
    // comes first; a folder that already exists just makes the call fail, which does not matter
    // here.
    const std::string results = std::string("Z:") + AERO_BINARY_DIR + "/testresults";
    CreateDirectoryA(results.c_str(), nullptr);
    CreateDirectoryA((results + "/dialogs").c_str(), nullptr);
    return results + "/dialogs";
}

// The screen's pixels under a rectangle of screen coordinates.
Picture Grab(const RECT &r, const char *name)
{
    Picture p;
    p.width = r.right - r.left;
    p.height = r.bottom - r.top;
    // An empty rectangle gives a picture without pixels and saves no file; loops over its width
    // and height then do not run.
    if (p.width <= 0 || p.height <= 0) {
        return p;
    }
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = p.width;
    // A negative height makes the bitmap top-down, so that row 0 of bits is the top row, as in
    // Picture.
    info.bmiHeader.biHeight = -p.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, p.width, p.height, screen, r.left, r.top, SRCCOPY);
    // GDI may batch its drawing; the flush makes sure the copy has reached the bitmap's memory
    // before it is read directly.
    GdiFlush();
    p.pixels.resize((size_t)p.width * p.height);
    KwRgbaBitmap saved;
    // When the bitmap to save cannot be made, the picture is still returned and just the file is
    // left out.
    const bool keep = saved.Create(p.width, p.height) == 1;
    for (int y = 0; y < p.height; y++) {
        for (int x = 0; x < p.width; x++) {
            const unsigned v = ((const unsigned *)bits)[(size_t)y * p.width + x];
            // A 32-bit DIB pixel is 0x00RRGGBB but a COLORREF is 0x00BBGGRR, so the channels are
            // taken apart and packed again: 0x00FF8000 becomes 0x000080FF.
            const int red = (v >> 16) & 255, green = (v >> 8) & 255, blue = v & 255;
            p.pixels[(size_t)y * p.width + x] = RGB(red, green, blue);
            if (keep) {
                // The rows go in reversed: of 10 rows, the top one is stored at y 9.
                saved.SetRGBA(x, p.height - 1 - y, red, green, blue, 255);
            }
        }
    }
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (keep) {
        saved.SaveBmp((ShotFolder() + "/" + name + ".bmp").c_str());
    }
    return p;
}

bool Near(COLORREF a, COLORREF b, int tolerance)
{
    // The tolerance holds for each channel by itself: with 8, (200, 200, 200) is near (208, 192,
    // 200) but not near (209, 200, 200).
    return abs(GetRValue(a) - GetRValue(b)) <= tolerance && abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

bool OfThisProcess(HWND w)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    return pid == GetCurrentProcessId();
}

}  // namespace

std::wstring WideText(const char *utf8)
{
    wchar_t text[512] = L"";
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text, 512);
    // Text too long for the buffer makes the conversion fail and can leave it without a
    // terminator.
    text[511] = 0;
    return text;
}

std::wstring WideControlText(HWND dialog, int id)
{
    wchar_t text[512] = L"";
    GetDlgItemTextW(dialog, id, text, 512);
    return text;
}

// The caption is UTF-8 and compared as wide text, so that a Japanese
// window is found whatever the system's code page.
HWND WaitForWindow(const char *caption)
{
    const std::wstring wide = WideText(caption);
    for (int i = 0; i < 200; ++i) {
        // Goes on from each match to the next one, so a hidden window or another process's window
        // with the same caption does not hide the one wanted.
        for (HWND w = FindWindowW(nullptr, wide.c_str()); w != nullptr;
             w = FindWindowExW(nullptr, w, nullptr, wide.c_str())) {
            if (OfThisProcess(w) && IsWindowVisible(w)) {
                return w;
            }
        }
        Sleep(50);
    }
    return nullptr;
}

bool WaitForClose(HWND w)
{
    // At most 100 looks 50 ms apart, about five seconds.
    for (int i = 0; i < 100 && IsWindow(w); ++i) {
        Sleep(50);
    }
    return !IsWindow(w);
}

int DriveDialog(const char *caption, const std::function<int()> &show, const std::function<void(HWND)> &play)
{
    std::atomic<bool> done(false);
    std::thread driver([&]() {
        HWND dialog = nullptr;
        // The flag is looked at between waits, so when show returns without a window having
        // appeared, the driver ends after its current ten-second wait.
        for (int i = 0; i < 200 && dialog == nullptr && !done; ++i) {
            dialog = WaitForWindow(caption);
        }
        if (dialog == nullptr) {
            ADD_FAILURE() << "no window \"" << caption << "\"";
            return;
        }
        play(dialog);
        for (int i = 0; i < 60 && IsWindow(dialog); ++i) {
            Sleep(50);
        }
        if (IsWindow(dialog)) {
            ADD_FAILURE() << "\"" << caption << "\" left open";
            // Posted, not sent, so that the driver cannot get stuck on a dialog thread that does
            // not answer.
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            Sleep(500);
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        }
    });
    const int result = show();
    // Set before the join, which would otherwise wait through all the driver's remaining looks for
    // a window that is no longer coming.
    done = true;
    driver.join();
    return result;
}

// Handled before it returns; a modal dialog's loop looks whether the
// dialog ended only after a posted message, which follows.
void Press(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id));
    PostMessageA(dialog, WM_NULL, 0, 0);
}

void PressToOpen(HWND dialog, int id)
{
    // A sent message would not return until the newly opened modal dialog had ended, and the
    // driver could never play that one.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id));
}

void Choose(HWND dialog, int comboId, const char *text)
{
    // Starting at -1 searches the whole list. A text that is not found gives CB_ERR, which is -1,
    // and selecting index -1 clears the selection.
    const LRESULT at = SendDlgItemMessageA(dialog, comboId, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text);
    ChooseIndex(dialog, comboId, (int)at);
}

void ChooseIndex(HWND dialog, int comboId, int index)
{
    SendDlgItemMessageA(dialog, comboId, CB_SETCURSEL, (WPARAM)index, 0);
    // CB_SETCURSEL does not notify the dialog, so the notification of a user's choice is sent by
    // hand.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(comboId, CBN_SELENDOK), (LPARAM)GetDlgItem(dialog, comboId));
}

void Type(HWND dialog, int editId, const char *text)
{
    SetDlgItemTextA(dialog, editId, text);
}

void SetCheck(HWND dialog, int id, int on)
{
    // Sets the mark without a notification, which the next line supplies. Other radio buttons of a
    // group keep their marks; Click is the one that switches them.
    SendDlgItemMessageA(dialog, id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id));
}

void Click(HWND dialog, int id)
{
    // Sent to the button itself, which changes its own state and then notifies the dialog.
    SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

std::string Text(HWND dialog, int id)
{
    char text[512] = "";
    GetDlgItemTextA(dialog, id, text, sizeof(text));
    return text;
}

std::string ComboText(HWND dialog, int comboId)
{
    const LRESULT at = SendDlgItemMessageA(dialog, comboId, CB_GETCURSEL, 0, 0);
    return at == CB_ERR ? "" : Entry(dialog, comboId, (int)at);
}

int Count(HWND dialog, int listId)
{
    char cls[32] = "";
    GetClassNameA(GetDlgItem(dialog, listId), cls, sizeof(cls));
    // List boxes and combo boxes answer to different messages, so the window class decides which
    // is sent.
    const UINT message = lstrcmpiA(cls, "ListBox") == 0 ? LB_GETCOUNT : CB_GETCOUNT;
    return (int)SendDlgItemMessageA(dialog, listId, message, 0, 0);
}

std::string Entry(HWND dialog, int comboId, int index)
{
    char text[512] = "";
    char cls[32] = "";
    GetClassNameA(GetDlgItem(dialog, comboId), cls, sizeof(cls));
    const UINT message = lstrcmpiA(cls, "ListBox") == 0 ? LB_GETTEXT : CB_GETLBTEXT;
    // Both messages return -1 for an index out of range; "(none)" keeps that apart from an entry
    // with an empty text.
    if (SendDlgItemMessageA(dialog, comboId, message, (WPARAM)index, (LPARAM)text) < 0) {
        return "(none)";
    }
    return text;
}

std::string AnswerBox(const char *caption, int button)
{
    HWND box = WaitForWindow(caption);
    if (box == nullptr) {
        return "(no box)";
    }
    char text[512] = "";
    for (HWND c = GetWindow(box, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[32] = "";
        GetClassNameA(c, cls, sizeof(cls));
        // A message box's icon is a static control too, but has no text, so the search passes on
        // to the message.
        if (lstrcmpiA(cls, "Static") == 0 && GetWindowTextA(c, text, sizeof(text)) > 0) {
            break;
        }
    }
    PostMessageA(box, WM_COMMAND, button, 0);
    WaitForClose(box);
    return text;
}

// Drawing may lag behind the window's showing: a second look after a pause.
bool ShotIsDrawn(HWND window, const char *name, int buttonId)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The looks come about 0.3, 1.3 and 3.3 seconds after the call. Each saves under the same
    // name, so the file shows the last look taken.
    const int pauses[] = {300, 1000, 2000};
    for (int pause : pauses) {
        Sleep(pause);
        RECT r{};
        GetWindowRect(window, &r);
        const Picture p = Grab(r, name);
        RECT b{};
        GetWindowRect(GetDlgItem(window, buttonId), &b);
        int faced = 0, dark = 0;
        for (int y = 0; y < p.height; y++) {
            for (int x = 0; x < p.width; x++) {
                const COLORREF c = p.At(x, y);
                faced += Near(c, face, 8);
                const POINT at = {r.left + x, r.top + y};
                // Counts dark pixels inside the button, taken as its text: (60, 60, 60) adds up to
                // 180 and counts, (70, 70, 70) adds up to 210 and does not.
                dark += PtInRect(&b, at) && GetRValue(c) + GetGValue(c) + GetBValue(c) < 200;
            }
        }
        // For a window of 300 by 200 pixels, more than 10000 must have the face colour.
        if (p.width > 0 && faced > p.width * p.height / 6 && dark >= 5) {
            return true;
        }
    }
    return false;
}

double ShotShare(HWND window, const char *name, const RECT &part, COLORREF colour)
{
    RECT client{};
    GetClientRect(window, &client);
    POINT corner = {0, 0};
    ClientToScreen(window, &corner);
    // A client rectangle starts at 0, 0, so its right and bottom are its size: 300 by 200 at
    // screen position (100, 80) gives (100, 80, 400, 280).
    const RECT r = {corner.x, corner.y, corner.x + client.right, corner.y + client.bottom};
    const Picture p = Grab(r, name);
    int differ = 0, all = 0;
    // The part is cut off at the picture's right and bottom edges; its left and top must not be
    // negative.
    for (int y = part.top; y < part.bottom && y < p.height; y++) {
        for (int x = part.left; x < part.right && x < p.width; x++) {
            differ += !Near(p.At(x, y), colour, 16);
            all++;
        }
    }
    // A part with no pixels in the picture gives 0.0 instead of a division by zero; 25 differing
    // pixels of 100 give 0.25.
    return all > 0 ? (double)differ / all : 0.0;
}

}  // namespace aerotest
