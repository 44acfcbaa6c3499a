// KwRgbaBitmap::CreateDibSection: the rows packed into a DIB section that
// the installed maker (kwdibsection.h) provides.

#include "geometry/image/kwbitmap.h"
#include "geometry/image/kwbmp.h"
#include "geometry/image/kwdibsection.h"

KwInterfaceSlot<KwDibSectionMaker> kwDibSectionMaker;

KWHBITMAP KwDibSectionMaker::CreateDibSection(KWHDC, int, int, void **bits)
{
    *bits = nullptr;
    return nullptr;
}

// The DIB's memory lines follow the BMP file's line layout, so row i becomes
// memory line i.
KWHBITMAP KwRgbaBitmap::CreateDibSection(KWHDC deviceContext) const
{
    void *bits = nullptr;
    KWHBITMAP handle = kwDibSectionMaker.Get().CreateDibSection(deviceContext, width, height, &bits);
    if (handle == nullptr || bits == nullptr) {
        return handle;
    }
    size_t lineBytes = (size_t)KwBmpLineBytes(width, 24);
    for (int y = 0; y < height; ++y) {
        KwBmpPackLine(GetRow(y), width, (unsigned char *)bits + (size_t)y * lineBytes, lineBytes);
    }
    return handle;
}
