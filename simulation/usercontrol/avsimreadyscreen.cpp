/*
 * Draws the blue screen shown before a flight. ShowReadyFrame builds and shows a whole frame by
 * itself, while a notice frame is split: BeginNotices opens it, Notice adds lines, and ShowNotices
 * puts it on display, so they must be called in that order.
 */
#include "simulation/usercontrol/avsimreadyscreen.h"

#include <chrono>

#include "world/cockpit/avcontrolindicator.h"
#include "world/seams/avdraw2d.h"
#include "world/seams/avwindow.h"

namespace {

const KwRgbColor kReadyBlue(0.0, 0.0, 0.5), kReadyWhite(1.0, 1.0, 1.0);

}  // namespace

void AvSimReadyScreen::ShowReadyFrame(const AvFlightControl &controls)
{
    AvBeginFrame(kReadyBlue);
    int w, h;
    AvGetDrawingAreaSize(w, h);
    // The first argument scales with the width and the centre is half the area, so the indicators
    // stay centred when the window size changes.
    AvSetPerspective(w / 1.41421356, 0.1, 50.0, w / 2, h / 2);
    const KwAttitude look(0.0, -0.7662, 0.0);
    const KwVec3 eye(0.0, 0.2, -1.0);
    AvSet3DMode(eye, look, 1);
    AvSetLight(eye, KwVec3(0.0, 1.0, 0.0), 0);
    const KwAttitude none(0.0, 0.0, 0.0);
    AvDrawStickIndicator(controls, KwVec3(0.4, 0.1, 0.2), none);
    AvDrawThrottleIndicator(controls, KwVec3(-0.4, 0.1, 0.2), none);
    AvDrawRudderIndicator(controls, KwVec3(0.0, -0.4, -0.05), none);
    // The text comes after the 3D indicators, so it is drawn over them.
    AvSet2DMode();
    AvDrawString(48, 48, "CENTER JOYSTICK. PRESS SPACE KEY or TRIGGER TO GO!", kReadyWhite);
    AvShowFrame();
}

void AvSimReadyScreen::BeginNotices()
{
    AvBeginFrame(kReadyBlue);
    AvSet2DMode();
}

void AvSimReadyScreen::Notice(int x, int y, const char *text)
{
    AvDrawString(x, y, text, kReadyWhite);
}

void AvSimReadyScreen::ShowNotices()
{
    AvShowFrame();
}

long AvSimReadyScreen::Seconds()
{
    using namespace std::chrono;
    // A steady clock does not jump when the system time is set; only differences between two
    // readings mean anything.
    return (long)duration_cast<seconds>(steady_clock::now().time_since_epoch()).count();
}

void AvSimReadyScreen::Pause()
{
    AvSleep(20);
}
