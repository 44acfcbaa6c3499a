// The installer's dialogs as the screen shows them: every text of every
// dialog, in both languages, stands whole inside its control at the font
// the dialog names (or the one the system gives for it). Each dialog is
// shown with the texts the installer puts into it, its picture is taken
// from the screen (saved as testresults/installer/dialog_NNN.bmp), and
// every label, button and text field is checked by pixel against its text
// drawn alone, uncut, at the control's font.

#include <windows.h>

#include <stdio.h>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "installer/kwinstres.h"
#include "tests/support/testdib.h"

namespace {

// A picture of a rectangle: 32-bit pixels, top row first.
struct Shot
{
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const
    {
        return pixels[(size_t)y * width + x] & 0xffffff;
    }
};

// Draws into a fresh picture of the size through paint(dc).
template <class Paint>
Shot Draw(int width, int height, Paint paint)
{
    Shot shot;
    shot.width = width;
    shot.height = height;
    shot.pixels = aerotest::DrawInDib(width, height, paint);
    shot.pixels.resize((size_t)width * height);
    return shot;
}

// The window's client area as the screen shows it.
Shot FromScreen(HWND window)
{
    RECT rc;
    GetClientRect(window, &rc);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    return Draw(rc.right, rc.bottom, [&](HDC dc) {
        HDC screen = GetDC(NULL);
        BitBlt(dc, 0, 0, rc.right, rc.bottom, screen, origin.x, origin.y, SRCCOPY);
        ReleaseDC(NULL, screen);
    });
}

// Written bottom row first and opaque, as every reader of the format
// takes it.
void SaveBmp(const Shot &shot, const std::string &path)
{
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = shot.width;
    info.biHeight = shot.height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    file.bfType = 0x4d42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + (DWORD)(shot.pixels.size() * 4);
    FILE *f = fopen(path.c_str(), "wb");
    if (f != nullptr) {
        fwrite(&file, sizeof(file), 1, f);
        fwrite(&info, sizeof(info), 1, f);
        for (int y = shot.height - 1; y >= 0; --y) {
            for (int x = 0; x < shot.width; ++x) {
                const uint32_t opaque = shot.At(x, y) | 0xff000000u;
                fwrite(&opaque, 4, 1, f);
            }
        }
        fclose(f);
    }
}

// The colour most pixels of the picture have.
uint32_t MostCommon(const Shot &s)
{
    std::map<uint32_t, int> counts;
    uint32_t best = 0;
    int most = 0;
    for (uint32_t p : s.pixels) {
        const int n = ++counts[p & 0xffffff];
        if (n > most) {
            most = n;
            best = p & 0xffffff;
        }
    }
    return best;
}

// Ink: a pixel darker than the face colour by a clear step (the texts are
// dark on a light face).
bool IsInk(uint32_t c, uint32_t face)
{
    auto sum = [](uint32_t v) { return (int)((v >> 16) & 255) + (int)((v >> 8) & 255) + (int)(v & 255); };
    return sum(face) - sum(c) > 120;
}

struct Ink
{
    int count = 0;
    RECT box = {1 << 30, 1 << 30, -1, -1};  // of the ink pixels, right and bottom inclusive
};

Ink InkIn(const Shot &s, const RECT &r, uint32_t face)
{
    Ink ink;
    for (int y = r.top > 0 ? r.top : 0; y < r.bottom && y < s.height; ++y) {
        for (int x = r.left > 0 ? r.left : 0; x < r.right && x < s.width; ++x) {
            if (IsInk(s.At(x, y), face)) {
                ++ink.count;
                ink.box.left = x < ink.box.left ? x : ink.box.left;
                ink.box.top = y < ink.box.top ? y : ink.box.top;
                ink.box.right = x > ink.box.right ? x : ink.box.right;
                ink.box.bottom = y > ink.box.bottom ? y : ink.box.bottom;
            }
        }
    }
    return ink;
}

// What a control draws its text into, in its client area, and how: a
// static its whole area, wrapped at words; a push button its area inside
// the frame, on one line, centred. 0 for a control without a text of its
// own (edits, lists, combo boxes).
int TextLayout(HWND control, RECT &area, UINT &format)
{
    char cls[32] = "";
    GetClassNameA(control, cls, sizeof(cls));
    GetClientRect(control, &area);
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    if (lstrcmpiA(cls, "Static") == 0) {
        const LONG kind = style & SS_TYPEMASK;
        format = DT_WORDBREAK | DT_EXPANDTABS | (kind == SS_CENTER ? DT_CENTER : kind == SS_RIGHT ? DT_RIGHT : 0);
        return kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT;
    }
    const LONG kind = style & BS_TYPEMASK;
    if (lstrcmpiA(cls, "Button") != 0 || (kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON)) {
        return 0;
    }
    InflateRect(&area, -2 * GetSystemMetrics(SM_CXEDGE), -2 * GetSystemMetrics(SM_CYEDGE));
    format = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
    return 1;
}

// The text drawn alone at the control's font, uncut: into a picture three
// times as wide and ten times as high as the control's text area, from
// the same origin.
Shot Alone(HWND control, const std::wstring &text, const RECT &area, UINT format, uint32_t face)
{
    const int w = 3 * (area.right - area.left), h = 10 * (area.bottom - area.top);
    return Draw(w, h, [&](HDC dc) {
        RECT all = {0, 0, w, h};
        HBRUSH brush = CreateSolidBrush(face);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageW(control, WM_GETFONT, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        // A single line keeps its centring within the area it has.
        RECT r = {0, 0, area.right - area.left, (format & DT_SINGLELINE) ? area.bottom - area.top : h};
        DrawTextW(dc, text.c_str(), -1, &r, format | DT_NOCLIP);
        SelectObject(dc, old);
    });
}

std::wstring Wide(const char *utf8)
{
    wchar_t w[512];
    return MultiByteToWideChar(CP_UTF8, 0, utf8, -1, w, 512) > 0 ? std::wstring(w) : std::wstring();
}

INT_PTR CALLBACK Passive(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// The texts the installer puts into a dialog's fields as it shows it.
void FillAsTheInstallerDoes(HWND dialog)
{
    const char *folder = "C:\\Program Files\\Aerodrift Screensaver";
    const struct {
        int id;
        const char *text;
    } fields[] = {
        {KWINST_IDC_FOLDER, folder},
        {KWINST_IDC_SUBNAME, "Aerodrift Screensaver"},
        {KWINST_IDC_FULLPATH, folder},
        {KWINST_IDC_CURRENT, "\\Program Files\\"},
        {KWINST_IDC_APPNAME, "Aerodrift Screensaver"},
        {KWINST_IDC_INSTFOLDER, folder},
        {KWINST_IDC_FILENAME, "C:\\Program Files\\Aerodrift Screensaver\\aerodriftscsv\\document\\english.html"},
    };
    for (const auto &f : fields) {
        if (GetDlgItem(dialog, f.id) != NULL) {
            SetDlgItemTextW(dialog, f.id, Wide(f.text).c_str());
        }
    }
}

// The controls of the shown dialog whose text does not stand whole inside
// them: the text drawn alone reaches beyond the control's text area, or the
// screen shows less of it there than the text drawn alone has.
std::vector<std::string> CutTexts(HWND dialog, const Shot &shot, int &checked)
{
    std::vector<std::string> cut;
    const uint32_t face = GetSysColor(COLOR_BTNFACE), shotFace = MostCommon(shot);
    for (HWND c = GetWindow(dialog, GW_CHILD); c != NULL; c = GetWindow(c, GW_HWNDNEXT)) {
        wchar_t text[512] = L"";
        RECT area;
        UINT format = 0;
        if (GetWindowTextW(c, text, 512) == 0 || TextLayout(c, area, format) == 0) {
            continue;
        }
        ++checked;
        const Shot alone = Alone(c, text, area, format, face);
        const RECT everything = {0, 0, alone.width, alone.height};
        const Ink whole = InkIn(alone, everything, face);
        // The control's text area in the dialog's client coordinates.
        MapWindowPoints(c, dialog, (POINT *)&area, 2);
        const Ink shown = InkIn(shot, area, shotFace);
        char name[600];
        WideCharToMultiByte(CP_UTF8, 0, text, -1, name, sizeof(name), NULL, NULL);
        const int w = area.right - area.left, h = area.bottom - area.top;
        if (whole.count == 0) {
            cut.push_back(std::string(name) + ": draws nothing at its font");
        } else if (whole.box.right >= w || whole.box.bottom >= h) {
            cut.push_back(std::string(name) + ": needs " + std::to_string(whole.box.right + 1) + " x " +
                          std::to_string(whole.box.bottom + 1) + " pixels, has " + std::to_string(w) + " x " +
                          std::to_string(h));
        } else if (10 * shown.count < 9 * whole.count) {
            cut.push_back(std::string(name) + ": shows " + std::to_string(shown.count) + " of " +
                          std::to_string(whole.count) + " pixels of its text");
        }
    }
    return cut;
}

// The window handles its messages for a while.
void Pump(int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 20) {
        MSG m;
        while (PeekMessageW(&m, NULL, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&m);
        }
        Sleep(20);
    }
}

// The dialog's picture once the screen shows it painted (most of it one
// light colour, its face), after up to three pauses of growing length.
Shot Shown(HWND dialog)
{
    Shot shot;
    for (int pause : {300, 1000, 2000}) {
        UpdateWindow(dialog);
        Pump(pause);
        shot = FromScreen(dialog);
        const uint32_t face = MostCommon(shot);
        int faced = 0;
        for (uint32_t p : shot.pixels) {
            faced += (p & 0xffffff) == face;
        }
        if (2 * faced > (int)shot.pixels.size() && !IsInk(face, 0xffffff)) {
            break;
        }
    }
    return shot;
}

TEST(InstallerDialogs, EveryTextStandsWholeInItsControl)
{
    const int dialogs[] = {KWINST_DLG_FOLDER_JA,  KWINST_DLG_FOLDER_EN,      KWINST_DLG_BROWSE_JA,
                           KWINST_DLG_BROWSE_EN,  KWINST_DLG_CONFIRM_JA,     KWINST_DLG_CONFIRM_EN,
                           KWINST_DLG_PROGRESS_JA, KWINST_DLG_PROGRESS_EN,   KWINST_DLG_INSTALLED_JA,
                           KWINST_DLG_INSTALLED_EN, KWINST_DLG_UNINSTALLED_JA, KWINST_DLG_UNINSTALLED_EN,
                           KWINST_DLG_FAILED_JA,  KWINST_DLG_FAILED_EN,      KWINST_DLG_UNINSTALL_JA,
                           KWINST_DLG_UNINSTALL_EN};
    const std::string out = std::string("Z:" AERO_BINARY_DIR) + "\\testresults\\installer";
    CreateDirectoryA((std::string("Z:" AERO_BINARY_DIR) + "\\testresults").c_str(), NULL);
    CreateDirectoryA(out.c_str(), NULL);
    int checked = 0;
    for (int id : dialogs) {
        HWND dialog = CreateDialogParamW(GetModuleHandleW(NULL), MAKEINTRESOURCEW(id), NULL, Passive, 0);
        ASSERT_NE(nullptr, dialog) << id;
        FillAsTheInstallerDoes(dialog);
        SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        const Shot shot = Shown(dialog);
        SaveBmp(shot, out + "\\dialog_" + std::to_string(id) + ".bmp");
        for (const std::string &c : CutTexts(dialog, shot, checked)) {
            ADD_FAILURE() << "dialog " << id << ": " << c;
        }
        DestroyWindow(dialog);
    }
    EXPECT_GE(checked, 60);
}

}  // namespace
