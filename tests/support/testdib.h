#ifndef TESTDIB_H
#define TESTDIB_H

// A picture that a test draws with GDI: a 32-bit top-down DIB section of
// the size, selected into a memory device context for paint(dc), and its
// pixels (0x00RRGGBB, top row first) once the drawing is done.

#include <windows.h>

#include <stdint.h>

#include <vector>

namespace aerotest {

template <class Paint>
std::vector<uint32_t> DrawInDib(int width, int height, Paint paint)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    HDC dc = CreateCompatibleDC(NULL);
    HBITMAP bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
    std::vector<uint32_t> pixels;
    if (bitmap != NULL) {
        HGDIOBJ old = SelectObject(dc, bitmap);
        paint(dc);
        GdiFlush();
        pixels.assign((uint32_t *)bits, (uint32_t *)bits + (size_t)width * height);
        SelectObject(dc, old);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    return pixels;
}

}  // namespace aerotest

#endif
