/*
 * Exercises AvFlightControl without an airplane: button functions, the axis curve and the return
 * of the aileron to the middle. The button test is a table in which each row sets up a fresh
 * control, applies one function and asks a predicate about the result; a second list holds
 * functions that must be turned down. The curve and the centring are checked against plain number
 * tables. Exact comparison is used where a value is set or stopped at a limit, and a small
 * tolerance where it comes from arithmetic.
 */
#include "world/input/avflightcontrol.h"

#include <math.h>

#include <functional>

#include <gtest/gtest.h>

#include "world/input/avcontrolassignment.h"

namespace {

// One row of the button table. The before step puts the control into its starting state, and after
// must be true once the function has been applied; name appears only in failure messages.
struct PressCase {
    const char *name;
    std::function<void(AvFlightControl &)> before;
    int function;
    std::function<bool(const AvFlightControl &)> after;
};

TEST(AvFlightControlTest, ButtonFunctions)
{
    // A press against the present deflection goes to 0 first: left from -0.3 gives 0, and only a
    // press from 0 gives 0.1. The throttle steps by 0.05, and the afterburner goes out at 0.57 but
    // still burns at 0.65. Lighting it at 0.2 lifts the throttle to 0.6, while putting it out
    // leaves the throttle alone.
    const PressCase cases[] = {
        {"aileron left from -0.3 snaps to 0", [](AvFlightControl &c) { c.stick.aileron = -0.3; }, AVBUTTON_AILERONLEFT, [](const AvFlightControl &c) { return c.stick.aileron == 0.0; }},
        {"aileron left from 0", [](AvFlightControl &) {}, AVBUTTON_AILERONLEFT, [](const AvFlightControl &c) { return fabs(c.stick.aileron - 0.1) < 1e-12; }},
        {"aileron right from 0.5 snaps to 0", [](AvFlightControl &c) { c.stick.aileron = 0.5; }, AVBUTTON_AILERONRIGHT, [](const AvFlightControl &c) { return c.stick.aileron == 0.0; }},
        {"elevator up stops at 1", [](AvFlightControl &c) { c.stick.elevator = 0.99; }, AVBUTTON_ELEVATORUP, [](const AvFlightControl &c) { return c.stick.elevator == 1.0; }},
        {"rudder right stops at -1", [](AvFlightControl &c) { c.stick.rudder = -0.9; }, AVBUTTON_RUDDERRIGHT, [](const AvFlightControl &c) { return c.stick.rudder == -1.0; }},
        {"throttle down from 0.62", [](AvFlightControl &c) { c.levers.throttle = 0.62; c.levers.afterburner = 1; }, AVBUTTON_THROTTLEDOWN, [](const AvFlightControl &c) { return fabs(c.levers.throttle - 0.57) < 1e-12 && c.levers.afterburner == 0; }},
        {"throttle down from 0.7", [](AvFlightControl &c) { c.levers.throttle = 0.7; c.levers.afterburner = 1; }, AVBUTTON_THROTTLEDOWN, [](const AvFlightControl &c) { return fabs(c.levers.throttle - 0.65) < 1e-12 && c.levers.afterburner == 1; }},
        {"afterburner on at 0.2", [](AvFlightControl &c) { c.levers.throttle = 0.2; }, AVBUTTON_AFTERBURNER, [](const AvFlightControl &c) { return c.levers.afterburner == 1 && c.levers.throttle == 0.6; }},
        {"afterburner off", [](AvFlightControl &c) { c.levers.throttle = 0.2; c.levers.afterburner = 1; }, AVBUTTON_AFTERBURNER, [](const AvFlightControl &c) { return c.levers.afterburner == 0 && c.levers.throttle == 0.2; }},
        {"auto trim", [](AvFlightControl &c) { c.stick.elevator = 0.8; c.stick.elevatorTrim = 0.5; }, AVBUTTON_AUTOTRIM, [](const AvFlightControl &c) { return c.stick.elevatorTrim == 1.0; }},
        {"spoiler and brake", [](AvFlightControl &) {}, AVBUTTON_SPOILERBRAKE, [](const AvFlightControl &c) { return c.levers.brake == 1.0 && c.levers.spoiler == 1.0; }},
        {"gear up", [](AvFlightControl &c) { c.levers.landingGear = 1.0; }, AVBUTTON_LANDINGGEAR, [](const AvFlightControl &c) { return c.levers.landingGear == 0.0; }},
        {"flap down", [](AvFlightControl &c) { c.levers.flap = 0.9; }, AVBUTTON_FLAPDOWN, [](const AvFlightControl &c) { return c.levers.flap == 1.0; }},
        {"throttle max", [](AvFlightControl &) {}, AVBUTTON_THROTTLEMAX, [](const AvFlightControl &c) { return c.levers.throttle == 1.0 && c.levers.afterburner == 1; }},
        {"turret up", [](AvFlightControl &) {}, AVBUTTON_TURRETUP, [](const AvFlightControl &c) { return c.stick.turretPitch == 0.0125; }},
        {"ils", [](AvFlightControl &) {}, AVBUTTON_ILS, [](const AvFlightControl &c) { return c.ils == 1; }},
        {"bomb bay", [](AvFlightControl &c) { c.levers.bombBayDoor = 1; }, AVBUTTON_BOMBBAYDOOR, [](const AvFlightControl &c) { return c.levers.bombBayDoor == 0; }},
    };
    for (const PressCase &c : cases) {
        // A new control for each row, so no row depends on what an earlier one left behind.
        AvFlightControl f;
        c.before(f);
        EXPECT_EQ(1, f.ApplyButtonFunction(nullptr, c.function)) << c.name;
        EXPECT_TRUE(c.after(f)) << c.name;
    }
    AvFlightControl f;
    // The answer 0 means that the function was not handled here. This holds for named functions
    // such as AVBUTTON_FIREGUN and also for the bare numbers 83 and -1.
    for (int function : std::initializer_list<int>{AVBUTTON_NULL, AVBUTTON_VGWEXTEND, AVBUTTON_SPOILERHOLD, AVBUTTON_FIREGUN,
                         AVBUTTON_COCKPITVIEW, AVBUTTON_VIEWMOOZ, 83, -1}) {
        EXPECT_EQ(0, f.ApplyButtonFunction(nullptr, function)) << function;
    }
    EXPECT_EQ(1, f.ApplyButtonFunction(nullptr, AVBUTTON_RADAR));  // no airplane: nothing to step
}

TEST(AvFlightControlTest, AxisCurve)
{
    // Past a dead band of 0.03 the curve is ((|x| - 0.03) / 0.97) squared, with the sign of x put
    // back. For -0.515 that is 0.485 / 0.97 = 0.5, so -0.25. NAN must come out as 0 and not spread
    // into the controls.
    const struct {
        double x, y;
    } cases[] = {{0.03, 0.0}, {-0.03, 0.0}, {1.0, 1.0}, {-1.0, -1.0}, {0.5, 0.2347752}, {-0.515, -0.25}, {NAN, 0.0}};
    for (const auto &c : cases) {
        EXPECT_NEAR(c.y, AvAxisCurve(c.x), 1e-6) << c.x;
    }
}

TEST(AvFlightControlTest, AileronCentresOnlyWithoutAnAxis)
{
    AvControlAssignment keyboard;
    keyboard.SetDefaultKeyboard();
    // The aileron returns at 0.1 per unit of dt and stops at the middle: -0.5 over 2.0 gives -0.3,
    // while 0.05 over 1.0 ends at 0 and not at -0.05.
    const struct {
        double from, dt, to;
    } cases[] = {{0.05, 1.0, 0.0}, {-0.05, 1.0, 0.0}, {0.5, 1.0, 0.4}, {-0.5, 2.0, -0.3}};
    for (const auto &c : cases) {
        AvFlightControl f;
        f.stick.aileron = c.from;
        f.CenterAileron(keyboard, c.dt);
        EXPECT_NEAR(c.to, f.stick.aileron, 1e-12) << c.from;
    }
    // This assignment keeps its constructed state, without SetDefaultKeyboard, and under it the
    // deflection of 0.5 must stay.
    AvControlAssignment stick;
    AvFlightControl f;
    f.stick.aileron = 0.5;
    f.CenterAileron(stick, 1.0);
    EXPECT_EQ(0.5, f.stick.aileron);
}

}  // namespace
