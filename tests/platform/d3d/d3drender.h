#ifndef D3DRENDER_H
#define D3DRENDER_H

// A fixed-size window with the engine's device started on it, and the back
// buffer read back as a picture that is saved into the build tree
// (testresults/render/NAME.bmp) for people to look at.

#include <windows.h>

#include <stdint.h>
#include <string>
#include <vector>

#include "tests/support/testlogsink.h"

class D3dRenderWindow
{
public:
    enum { SIZE = 256 };
    enum { MID = SIZE / 2 };  // the middle row and column

    static HWND Open();  // the window, made on the first call; null on failure
    static void Close();
    // The window opened and the engine's device started on it, for a test
    // suite (a test failure when either fails); both ended after it.
    static void StartDevice();
    static void EndDevice();
};

// Colours as the read-back pictures hold them (0x00RRGGBB).
const uint32_t D3D_BLACK = 0x000000, D3D_RED = 0xFF0000, D3D_GREEN = 0x00FF00, D3D_BLUE = 0x0000FF,
               D3D_WHITE = 0xFFFFFF;

struct D3dPicture
{
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first

    uint32_t At(int x, int y) const
    {
        return pixels[(size_t)y * width + x];
    }
    // Each channel within the tolerance of the colour's.
    bool Near(int x, int y, uint32_t rgb, int tolerance = 24) const;
    // Near at any pixel within the radius (lines land within a pixel of
    // where they are given).
    bool NearAround(int x, int y, int radius, uint32_t rgb) const;
};

// Ends the scene, reads the current render target back and saves it.
D3dPicture D3dGrab(const char *name);

#endif
