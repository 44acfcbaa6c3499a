// The Windows layer's DIB sections for KwRgbaBitmap::CreateDibSection,
// installed before main runs.

#include <windows.h>

#include "geometry/image/kwbmp.h"
#include "geometry/image/kwdibsection.h"

namespace {

class KwWin32DibSectionMaker final : public KwDibSectionMaker
{
public:
    KWHBITMAP CreateDibSection(KWHDC deviceContext, int width, int height, void **bits) override
    {
        BITMAPINFO info;
        ZeroMemory(&info, sizeof(info));
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A positive height makes the bitmap bottom-up: the first row in memory is the lowest row
        // of the picture.
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        // Rows of a 24-bit DIB are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and
        // fill 16.
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        info.bmiHeader.biXPelsPerMeter = KWBMP_PIXELS_PER_METRE;
        info.bmiHeader.biYPelsPerMeter = KWBMP_PIXELS_PER_METRE;
        *bits = nullptr;
        return CreateDIBSection((HDC)deviceContext, &info, DIB_RGB_COLORS, bits, nullptr, 0);
    }
};

KwWin32DibSectionMaker win32Maker;

// Calls Set for its effect; it must stay below win32Maker, as objects of one file are initialised
// in order of declaration.
const bool installed = (kwDibSectionMaker.Set(&win32Maker), true);

}  // namespace
