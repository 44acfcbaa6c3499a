/*
 * Stores a window's screen rectangle as a line of text and later moves the window back to it,
 * leaving the format to AvFormatWindowSizeLine and AvParseWindowSizeLine.
 */
#include "platform/win32/avwindowsize.h"

#include <stdio.h>

#include "core/kwstring.h"
#include "platform/avwindowlayout.h"

void AvSaveWindowSize(HWND window, const char *path)
{
    RECT r;
    // The rectangle of a minimised or maximised window is not its normal place, so an earlier file
    // is kept.
    if (!window || IsIconic(window) || IsZoomed(window) || !GetWindowRect(window, &r)) {
        return;
    }
    FILE *fp = fopen(path, "w");
    if (!fp) {
        return;
    }
    char line[80];
    AvFormatWindowSizeLine(line, sizeof line, r.left, r.top, r.right, r.bottom);
    fputs(line, fp);
    fclose(fp);
}

void AvRestoreWindowSize(HWND window, const char *path)
{
    FILE *fp = fopen(path, "r");
    if (!fp) {
        return;
    }
    KwString line;
    // Lines that do not parse are passed over; of several that do, the last decides.
    while (line.Fgets(fp)) {
        int left, top, width, height;
        if (AvParseWindowSizeLine(line.GetArray(), left, top, width, height)) {
            MoveWindow(window, left, top, width, height, TRUE);
        }
    }
    fclose(fp);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
