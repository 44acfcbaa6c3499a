// The console painted with the window system's own text drawing while the
// saver window has no Direct3D device yet. Starting the device is the
// slowest part of the start under Wine's software drawing; until it has
// started, the console's lines still reach the screen this way, white on
// black in the same rows as the device draws them.

#include "screensaver/win32/saverconsole.h"

#include <time.h>

#include <vector>

#include "platform/avscreenmessage.h"

namespace {

HWND consoleWindow = NULL;
AvScreenMessagePainter devicePainter = nullptr;

void PaintWithGdi(AvScreenMessage &console)
{
    HDC dc = GetDC(consoleWindow);
    if (dc == NULL) {
        return;
    }
    RECT rc;
    GetClientRect(consoleWindow, &rc);
    FillRect(dc, &rc, (HBRUSH)GetStockObject(BLACK_BRUSH));
    std::vector<AvScreenMessage::Row> rows;
    console.Layout(rc.bottom - rc.top, (long)(clock() * 1000.0 / CLOCKS_PER_SEC), rows);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    for (const AvScreenMessage::Row &row : rows) {
        SetTextColor(dc, row.input ? RGB(0, 255, 0) : RGB(255, 255, 255));
        TextOutA(dc, AvScreenMessage::MARGIN, row.y, row.text.c_str(), (int)row.text.size());
    }
    SelectObject(dc, oldFont);
    ReleaseDC(consoleWindow, dc);
}

}  // namespace

void ScreenSaverPaintConsoleOn(HWND window)
{
    if (avScreenMessagePainter != PaintWithGdi) {
        devicePainter = avScreenMessagePainter;
    }
    consoleWindow = window;
    avScreenMessagePainter = PaintWithGdi;
}

void ScreenSaverPaintConsoleWithDevice()
{
    if (avScreenMessagePainter == PaintWithGdi) {
        avScreenMessagePainter = devicePainter;
    }
}
