// The seams to the platform layer: what a program without one gets from the
// interfaces' bases, and the records the world hands over in place of its
// objects (seen in the null layer's call log).
#include <gtest/gtest.h>

#include <stdio.h>

#include "core/kwresult.h"
#include "platform/null/avnulllog.h"
#include "world/cockpit/avblackout.h"
#include "world/cockpit/avheadupdisplay.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/ground/avarrestingwire.h"
#include "world/input/avinput.h"
#include "world/seams/avdraw2d.h"
#include "world/seams/avwindow.h"

namespace {

// Takes the installed implementation out of the slot for the scope, so that
// its base answers, and puts it back afterwards.
template <class Interface>
class WithoutPlatform
{
public:
    explicit WithoutPlatform(KwInterfaceSlot<Interface> &slot) : slot(slot), saved(slot.Set(nullptr))
    {
    }
    ~WithoutPlatform()
    {
        slot.Set(saved);
    }

private:
    KwInterfaceSlot<Interface> &slot;
    Interface *saved;
};

TEST(AvSeams, WithoutAPlatformLayerNothingOpensAndNothingIsHeld)
{
    WithoutPlatform<AvWindowSystem> noWindows(avWindowSystem);
    WithoutPlatform<AvInputSystem> noInput(avInputSystem);
    WithoutPlatform<AvFrameDrawing> noDrawing(avFrameDrawing);
    AvNullLogClear();
    EXPECT_EQ(KWERR, AvOpenWindow(0, 0, 640, 480));
    EXPECT_EQ(KWERR, AvOpenChildWindow(0));
    EXPECT_EQ(KWERR, AvAskYesNo("Quit?", "QUESTION"));
    EXPECT_EQ(1, AvIsMainWindowCurrent());
    EXPECT_EQ(0, AvIsEngineWindowActive());
    AvSleep(60000);  // returns at once
    int w = -1, h = -1;
    AvGetDrawingAreaSize(w, h);
    EXPECT_EQ(0, w);
    EXPECT_EQ(0, h);
    EXPECT_EQ(0, AvDrawString(10, 10, "text", KwRgbColor()));
    EXPECT_EQ(0, AvIsKeyDown(1));
    EXPECT_EQ(0, AvPopKeyCode());
    EXPECT_EQ(0, AvJoystickHasCapability(AVJOYSTICK_MOUSE, 0));
    AvJoystickState state;
    state.axis[0] = 0.5;
    state.button[0] = 1;
    EXPECT_EQ(0, AvReadJoystick(state, 0));
    EXPECT_EQ(-1.0, state.axis[0]);
    EXPECT_EQ(0, state.button[0]);
    EXPECT_EQ(0, AvNullLogCount());  // the null layer heard nothing
}

// The veil covers the null layer's 800 x 600 area in five rings; the
// load-factor readout comes only with a head-up display, and at 1 g there
// is nothing to hand over.
TEST(AvSeams, TheBlackOutIsHandedOverAsTheVeilAndTheReadout)
{
    AvBlackOutState s;
    s.optionOn = s.cockpitView = s.hasPlayer = s.alive = 1;
    s.g = 12.0;
    AvHeadUpDisplay hud;
    hud.SetArea(400, 400, 533, 400);
    AvNullLogClear();
    AvDrawBlackOut(s);
    AvDrawBlackOut(s, &hud);
    s.g = 1.0;
    AvDrawBlackOut(s, &hud);
    ASSERT_EQ(2, AvNullLogCountOf("AvDrawBlackOut"));
    EXPECT_STREQ("5 0", AvNullLogGet(0)->detail);
    int veil = 0, readout = 0;
    ASSERT_EQ(2, sscanf(AvNullLogLastOf("AvDrawBlackOut")->detail, "%d %d", &veil, &readout));
    EXPECT_EQ(5, veil);
    EXPECT_GT(readout, 0);
}

// The wire's line strip through its ends, in world coordinates; without a
// wire the list is empty but still handed over, so that the drawing layer
// sets its states as it did when it built the wire itself.
TEST(AvSeams, TheWireIsHandedOverAsItsPoints)
{
    AvAircraftCarrierProperty carrier;
    carrier.wireEnd[0].Set(-10, 18, -60);
    carrier.wireEnd[1].Set(10, 18, -60);
    AvNullLogClear();
    AvDrawArrestingWire(carrier, KwVec3(0, 0, 100), KwAttitude(0, 0, 0), nullptr, 0);
    carrier.hasArrestingWire = 1;
    AvDrawArrestingWire(carrier, KwVec3(0, 0, 100), KwAttitude(0, 0, 0), nullptr, 0);
    ASSERT_EQ(2, AvNullLogCount());
    EXPECT_STREQ("0", AvNullLogGet(0)->detail);
    EXPECT_STREQ("2 -10 18 40", AvNullLogGet(1)->detail);
}

}  // namespace
