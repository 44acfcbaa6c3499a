#ifndef KWDIBSECTION_H
#define KWDIBSECTION_H

// What KwRgbaBitmap::CreateDibSection takes from the window system: a
// 24-bit, bottom-up device-independent bitmap whose pixel memory the caller
// fills. The Windows layer (platform/win32) implements the interface and
// installs it when the program starts; until then the base answers "none",
// as a system without device contexts must.
//
// CreateDibSection (device context, width, height, bits): a bitmap of that
// width and positive height, 24 bits per pixel, uncompressed, at the BMP
// file's resolution (KWBMP_PIXELS_PER_METRE), its lines laid out as the BMP
// file's lines (KwBmpLineBytes). Returns the handle with *bits at its pixel
// memory, or null (with *bits null) when none can be made. Implementations
// live as long as the program; the interface is never deleted through.

#include "core/kwinterfaceslot.h"
#include "geometry/image/kwbitmap.h"

class KwDibSectionMaker
{
public:
    virtual KWHBITMAP CreateDibSection(KWHDC deviceContext, int width, int height, void **bits);

protected:
    ~KwDibSectionMaker() = default;
};

// The maker CreateDibSection uses (kwinterfaceslot.h): the installed one,
// else the base above.
extern KwInterfaceSlot<KwDibSectionMaker> kwDibSectionMaker;

#endif
