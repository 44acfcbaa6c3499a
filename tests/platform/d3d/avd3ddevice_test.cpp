// The device's life on a real window: starting again, resizing, minimising
// and restoring, and the floating-point precision it leaves.
#include <gtest/gtest.h>

#include <string>

#include "platform/d3d/avd3ddraw.h"
#include "platform/d3d/avd3dswapchain.h"
#include "platform/d3d/kwd3ddevice.h"
#include "tests/platform/d3d/d3drender.h"

namespace {

unsigned short ReadX87Control()
{
    unsigned short cw = 0;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

void WriteX87Control(unsigned short cw)
{
    __asm__ volatile("fldcw %0" : : "m"(cw));
}

const unsigned short X87_PRECISION = 0x300, X87_DOUBLE = 0x200;

class D3dDevice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = D3dRenderWindow::Open();
        ASSERT_NE(nullptr, window);
        SetClientSize(D3dRenderWindow::SIZE, D3dRenderWindow::SIZE);
        ASSERT_EQ(1, AvStartDirect3D(window));
    }
    void TearDown() override
    {
        ShowWindow(window, SW_RESTORE);
        SetClientSize(D3dRenderWindow::SIZE, D3dRenderWindow::SIZE);
        AvEndDirect3D();
        D3dRenderWindow::Close();
        EXPECT_EQ("", log.Take());
    }
    void SetClientSize(int w, int h)
    {
        RECT r = {0, 0, w, h};
        AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
        SetWindowPos(window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    }
    // A frame with a filled rectangle in the middle of a w x h area: the
    // device works when the rectangle reads back.
    void ExpectWorkingDevice(const char *name, int w, int h)
    {
        ASSERT_TRUE(avD3dDevice.IsStarted());
        AvBeginFrame(KwRgbColor(0, 0, 0));
        AvSet2DMode();
        AvDrawRect2D(w / 4, h / 4, w * 3 / 4, h * 3 / 4, KwRgbColor(0, 0, 1), 1);
        AvDrawCircle2D(w / 2, h / 2, h / 8, KwRgbColor(1, 1, 0), 1);
        D3dPicture p = D3dGrab(name);
        AvShowFrame();
        ASSERT_EQ(w, p.width) << name;
        ASSERT_EQ(h, p.height) << name;
        EXPECT_TRUE(p.Near(w / 4 + 2, h / 4 + 2, 0x0000FF)) << name;
        EXPECT_TRUE(p.Near(w / 2, h / 2, 0xFFFF00)) << name;
        EXPECT_TRUE(p.Near(2, 2, 0x000000)) << name;
        EXPECT_EQ(KwD3dDevice::PRIMITIVE_CAPACITY, avD3dDevice.xyzCol.At(7).Capacity()) << name;
        EXPECT_EQ(AvD3dDevice::LINE2D_CAPACITY, avD3dDevice.line2D.Capacity()) << name;
    }
    HWND window = nullptr;
    aerotest::CaptureLog log;
};

// The simulation's doubles must keep their 53 bits once the device runs.
TEST_F(D3dDevice, StartingLeavesTheX87PrecisionAtDouble)
{
    unsigned short saved = ReadX87Control();
    WriteX87Control((unsigned short)((saved & ~X87_PRECISION) | X87_DOUBLE));
    int started = AvStartDirect3D(window);
    unsigned short after = ReadX87Control();
    WriteX87Control(saved);
    ASSERT_EQ(1, started);
    EXPECT_EQ(X87_DOUBLE, after & X87_PRECISION) << std::hex << after;
}

// A second attach releases the first device instead of leaking it.
TEST_F(D3dDevice, StartingAgainReleasesTheFirstDevice)
{
    IDirect3DDevice9 *first = avD3dDevice.d3dDev;
    first->AddRef();
    ASSERT_EQ(1, AvStartDirect3D(window));
    EXPECT_EQ("Releasing d3dDev: 1 references remain\n", log.Take());  // the test's own
    EXPECT_EQ(0u, first->Release());
    ExpectWorkingDevice("device_second_attach", D3dRenderWindow::SIZE, D3dRenderWindow::SIZE);
}

TEST_F(D3dDevice, ResizingResetsToTheNewClientSize)
{
    SetClientSize(200, 120);
    EXPECT_EQ(1, avD3dDevice.Reset(window));
    EXPECT_EQ(200u, avD3dDevice.presentParameters.BackBufferWidth);
    ExpectWorkingDevice("device_resized", 200, 120);
}

// A minimised window has no client area: the reset waits, the device is
// left alone, and the restore brings it back at the old size.
TEST_F(D3dDevice, MinimisingPutsTheResetOffUntilTheRestore)
{
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(window));
    EXPECT_EQ(1, avD3dDevice.Reset(window));
    EXPECT_TRUE(avD3dDevice.IsStarted());
    EXPECT_EQ(0, avD3dDevice.CheckDevice());  // nothing may draw while minimised
    ShowWindow(window, SW_RESTORE);
    EXPECT_EQ(1, avD3dDevice.CheckDevice());
    ExpectWorkingDevice("device_restored", D3dRenderWindow::SIZE, D3dRenderWindow::SIZE);
}

TEST_F(D3dDevice, EndingTwiceAndResettingWithoutADeviceDoNothing)
{
    AvEndDirect3D();
    AvEndDirect3D();
    EXPECT_FALSE(avD3dDevice.IsStarted());
    EXPECT_EQ(1, avD3dDevice.Reset(window));
    EXPECT_EQ(0, avD3dDevice.CheckDevice());
    EXPECT_EQ(0, AvDrawString(10, 20, "none", KwRgbColor(1, 1, 1)));
    ASSERT_EQ(1, AvStartDirect3D(window));
    ExpectWorkingDevice("device_restarted", D3dRenderWindow::SIZE, D3dRenderWindow::SIZE);
}

// An owner's set: built once, drawn every frame, taken away by a reset.
TEST_F(D3dDevice, BufferSetsAreTakenAwayByAResetAndKeepTheirFailedFlag)
{
    KwD3dBufferHandle kept, failedOnce, released;
    failedOnce.failed = 1;
    ASSERT_NE(nullptr, avD3dDevice.CreateBufferSet(kept));
    ASSERT_NE(nullptr, avD3dDevice.CreateBufferSet(released));
    ASSERT_NE(nullptr, avD3dDevice.CreateBufferSet(kept));  // a second build replaces the first set
    EXPECT_NE(nullptr, kept.set);
    EXPECT_EQ(2, avD3dDevice.BufferSetCount());
    ASSERT_EQ(1, kept.set->xyzCol.Create(&avD3dDevice, 3));
    EXPECT_EQ(3, kept.set->xyzCol.Capacity());
    KwD3dReleaseHandleSet(released);
    EXPECT_EQ(nullptr, released.set);
    EXPECT_EQ(nullptr, released.device);
    KwD3dReleaseHandleSet(released);  // again: nothing
    EXPECT_EQ(1, avD3dDevice.BufferSetCount());

    SetClientSize(200, 200);
    ASSERT_EQ(1, avD3dDevice.Reset(window));
    EXPECT_EQ(nullptr, kept.set);
    EXPECT_EQ(nullptr, kept.device);
    EXPECT_EQ(0, kept.failed);
    EXPECT_EQ(1, failedOnce.failed);
    EXPECT_EQ(0, avD3dDevice.BufferSetCount());
}

// A child window of the render window, drawn through a swap chain of its own.
class D3dChild : public D3dDevice
{
protected:
    enum { W = 96, H = 64 };
    void SetUp() override
    {
        D3dDevice::SetUp();
        child = CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, 100, 100, W, H, window, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, child);
        ASSERT_EQ(1, AvD3dOpenChildSwapChain(child, 0));
    }
    void TearDown() override
    {
        AvD3dCloseChildSwapChain(child, 0);
        DestroyWindow(child);
        D3dDevice::TearDown();
    }
    // Draws a frame into the main window (red square) and one into the
    // child (blue, with a green fill that must land in the child), then
    // reads both back.
    void DrawBoth(const char *name, D3dPicture &main, D3dPicture &inChild)
    {
        AvD3dSelectMainTarget(window);
        AvBeginFrame(KwRgbColor(0, 0, 0));
        AvSet2DMode();
        AvDrawRect2D(20, 20, 60, 60, KwRgbColor(1, 0, 0), 1);
        ASSERT_EQ(1, AvD3dSelectChildTarget(child, 0));
        AvBeginFrame(KwRgbColor(0, 0, 1));
        AvSet2DMode();
        AvDrawRect2D(10, 10, 30, 30, KwRgbColor(0, 1, 0), 1);
        inChild = D3dGrab((std::string(name) + "_child").c_str());
        AvD3dSelectMainTarget(window);
        main = D3dGrab((std::string(name) + "_main").c_str());
        AvD3dShowFrame(child);
        AvD3dShowFrame(window);
    }
    void ExpectBoth(const D3dPicture &main, const D3dPicture &inChild)
    {
        ASSERT_EQ((int)W, inChild.width);
        ASSERT_EQ((int)H, inChild.height);
        EXPECT_TRUE(inChild.Near(W - 10, H - 10, 0x0000FF));
        EXPECT_TRUE(inChild.Near(20, 20, 0x00FF00));
        ASSERT_EQ(D3dRenderWindow::SIZE, main.width);
        EXPECT_TRUE(main.Near(40, 40, 0xFF0000));
        EXPECT_TRUE(main.Near(20 + 10, 80, 0x000000));  // the child's green fill is not here
        EXPECT_TRUE(main.Near(150, 150, 0x000000));     // nor its blue
    }
    HWND child = nullptr;
};

TEST_F(D3dChild, ChildIsDrawnBlueAndTheMainBackBufferKeepsItsOwn)
{
    EXPECT_EQ(1, AvD3dOpenChildSwapChain(child, 0));  // a second open makes no second chain
    D3dPicture main, inChild;
    DrawBoth("swapchain", main, inChild);
    ExpectBoth(main, inChild);
    EXPECT_EQ(0, AvD3dSelectChildTarget(child, 1));  // a free slot: target unchanged
    AvD3dCloseChildSwapChain(child, 1);               // closing a free slot does nothing
    EXPECT_EQ(0, AvGetTypedChar());
}

// The chains go before the reset and come back after it, so the reset
// succeeds and both windows draw again.
TEST_F(D3dChild, ResetWithAChildChainKeepsBothWorking)
{
    AvD3dSelectChildTarget(child, 0);
    SetClientSize(240, 200);
    AvD3dResizeWindow(child, 10, 10);  // not the device's window: nothing
    EXPECT_EQ(256u, avD3dDevice.presentParameters.BackBufferWidth);
    AvD3dResizeWindow(window, 240, 200);
    EXPECT_TRUE(avD3dDevice.IsStarted());
    EXPECT_EQ(1, avD3dDevice.CheckDevice());
    EXPECT_EQ(240u, avD3dDevice.presentParameters.BackBufferWidth);
    SetClientSize(D3dRenderWindow::SIZE, D3dRenderWindow::SIZE);
    AvD3dResizeWindow(window, D3dRenderWindow::SIZE, D3dRenderWindow::SIZE);
    D3dPicture main, inChild;
    DrawBoth("swapchain_reset", main, inChild);
    ExpectBoth(main, inChild);
}

TEST_F(D3dChild, EndingTheDeviceReleasesTheChildChainWithIt)
{
    IDirect3DDevice9 *device = avD3dDevice.d3dDev;
    device->AddRef();
    AvEndDirect3D();
    EXPECT_EQ("Releasing d3dDev: 1 references remain\n", log.Take());  // the test's own
    EXPECT_EQ(0u, device->Release());
    ASSERT_EQ(1, AvStartDirect3D(window));  // the slot's chain is made again
    D3dPicture main, inChild;
    DrawBoth("swapchain_restart", main, inChild);
    ExpectBoth(main, inChild);
}

}  // namespace
