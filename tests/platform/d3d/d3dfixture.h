#ifndef D3DFIXTURE_H
#define D3DFIXTURE_H

// A frame on the engine's device for the effect and instrument pictures:
// the device started once on the render window, each test starting a black
// frame in 2-D mode and showing it at the end, with no message expected.

#include <gtest/gtest.h>

#include "platform/d3d/avd3ddraw.h"
#include "platform/d3d/kwd3ddevice.h"
#include "tests/platform/d3d/d3drender.h"

class D3dFrame : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(1, AvStartDirect3D(D3dRenderWindow::Open()));
    }
    static void TearDownTestSuite()
    {
        AvEndDirect3D();
        D3dRenderWindow::Close();
    }
    void SetUp() override
    {
        ASSERT_TRUE(avD3dDevice.IsStarted());
        KwRgbColor black;
        black.SetClampedBytes(0, 0, 0);
        AvBeginFrame(black);
        AvSet2DMode();
        avD3dDevice.d3dDev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    }
    void TearDown() override
    {
        AvShowFrame();
        EXPECT_EQ("", log.Take());
    }
    // A view from the eye along its attitude, 90 degrees across the window.
    static void View3D(const KwVec3 &eye, const KwAttitude &att)
    {
        int size = D3dRenderWindow::SIZE;
        AvSetPerspective(size / 2, 1.0, 20000.0, size / 2, size / 2);
        AvSet3DMode(eye, att, 1);
    }
    // Pixels of the rectangle that are not black.
    static int Ink(const D3dPicture &p, int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = y0; y < y1; y++) {
            for (int x = x0; x < x1; x++) {
                n += x >= 0 && y >= 0 && x < p.width && y < p.height && p.At(x, y) != 0;
            }
        }
        return n;
    }
    aerotest::CaptureLog log;
};

inline KwRgbColor D3dRgb(uint32_t c)
{
    KwRgbColor k;
    k.SetClampedBytes((c >> 16) & 255, (c >> 8) & 255, c & 255);
    return k;
}

#endif
