// Drawing benchmark of the Direct3D layer, run by hand under Wine on Xvfb:
// 10,000 lit, shaded triangles a frame through the rotating primitive
// buffers on an 800 x 600 window.
//
//   d3dbench [FRAMES]     (default 100)
//
// Prints frames per second beside the budget of 30, and the draw calls and
// vertices of one frame, which show the batching. Exit code 1 when no
// window or device can be had.

#include <windows.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "platform/d3d/avd3ddraw.h"
#include "platform/d3d/kwd3ddevice.h"
#include "tools/win32/toolwindow.h"

namespace {

const int TRIANGLES = 10000;

HWND OpenWindow()
{
    return AvOpenToolWindow("AeroD3dBench", "d3dbench", 800, 600);
}

// A ring of small triangles in front of the eye, each facing it.
void DrawTriangles(int frame)
{
    for (int i = 0; i < TRIANGLES; i++) {
        double a = i * 0.0123 + frame * 0.01, r = 2.0 + (i % 97) * 0.05, z = 20.0 + (i % 13);
        double x = r * cos(a), y = r * sin(a);
        const double corner[3][2] = {{-0.3, -0.3}, {0.0, 0.3}, {0.3, -0.3}};
        for (const double *c : corner) {
            avD3dDevice.AddXyzNomColVertex(KWD3D_TRIANGLELIST, x + c[0], y + c[1], z, 0, 0, -1, 55 + i % 200,
                                           128, 255 - i % 200, 255);
        }
    }
    avD3dDevice.FlushXyzNomCol(KWD3D_TRIANGLELIST);
}

}  // namespace

int main(int argc, char **argv)
{
    int frames = argc > 1 ? atoi(argv[1]) : 100;
    if (frames < 1) {
        frames = 1;
    }
    HWND window = OpenWindow();
    if (!window || !AvStartDirect3D(window)) {
        fprintf(stderr, "No window or no device.\n");
        return 1;
    }
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    KwD3dDrawCount before = avD3dDevice.drawCount;
    QueryPerformanceCounter(&start);
    for (int f = 0; f < frames; f++) {
        AvBeginFrame(KwRgbColor(0.2, 0.3, 0.5));
        AvSetPerspective(400, 1.0, 1000.0, 400, 300);
        AvSet3DMode(KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1);
        AvSetLight(KwVec3(0, 0, 0), KwVec3(0.3, 0.5, -1.0), 0);
        DrawTriangles(f);
        AvShowFrame();
    }
    QueryPerformanceCounter(&end);
    double seconds = (double)(end.QuadPart - start.QuadPart) / (double)frequency.QuadPart;
    long calls = avD3dDevice.drawCount.calls - before.calls;
    long vertices = avD3dDevice.drawCount.vertices - before.vertices;
    printf("frames per second: %.1f (budget: at least 30)\n", frames / seconds);
    printf("draw calls per frame: %.1f, vertices per frame: %.0f\n", (double)calls / frames,
           (double)vertices / frames);
    AvEndDirect3D();
    DestroyWindow(window);
    return 0;
}
