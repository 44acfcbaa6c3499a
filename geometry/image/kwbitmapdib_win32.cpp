// The Windows-only part of KwRgbaBitmap: a DIB section for GDI drawing.

#include <windows.h>

#include "geometry/image/kwbitmap.h"
#include "geometry/image/kwbmp.h"

// A 24-bit bottom-up DIB of the true width; its memory lines follow the BMP
// file's line layout, so row i becomes memory line i.
KWHBITMAP KwRgbaBitmap::CreateDibSection(KWHDC deviceContext) const
{
    BITMAPINFO info;
    ZeroMemory(&info, sizeof(info));
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biXPelsPerMeter = KWBMP_PIXELS_PER_METRE;
    info.bmiHeader.biYPelsPerMeter = KWBMP_PIXELS_PER_METRE;
    void *bits = nullptr;
    HBITMAP handle =
        CreateDIBSection((HDC)deviceContext, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (handle == nullptr || bits == nullptr) {
        return handle;
    }
    size_t lineBytes = (size_t)KwBmpLineBytes(width, 24);
    for (int y = 0; y < height; ++y) {
        KwBmpPackLine(GetRow(y), width, (unsigned char *)bits + (size_t)y * lineBytes, lineBytes);
    }
    return handle;
}
