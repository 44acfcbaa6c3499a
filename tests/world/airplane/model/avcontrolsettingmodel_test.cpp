// The setting model alone: the clamps, the holds of the controllers, the
// gear that cannot be raised on the ground and the afterburner's link with
// the throttle, one row per setter call.

#include <functional>

#include <gtest/gtest.h>

#include "world/airplane/model/avcontrolsettingmodel.h"

namespace {

// Runs setters of the control setting model on a plain set of controls and compares the setting
// left behind with a value worked out by hand. The model gets its airplane data and the situation
// (controllers holding a surface, wheels on the ground) when it is built, while the controls are
// handed to each call and changed in place. The first test is driven by a table whose rows carry
// their own preparation and call as functions; the second follows one set of controls through
// several calls in order.
typedef std::function<int(const AvControlSettingModel &, AvAirplaneControls &)> Call;

TEST(ControlSettingModel, SettersClampHoldAndLink)
{
    // Rows are filled by position, so a new field or a changed order must be carried through every
    // row below.
    struct Row {
        const char *what;
        int elevatorHeld, aileronHeld, onGround;
        // Puts the controls in the state the setter starts from; an empty function leaves them as
        // constructed.
        std::function<void(AvAirplaneControls &)> before;
        Call call;
        int result;
        // A pointer to member lets rows about different settings share one check. Only this
        // setting is compared, so a side effect on another one passes unnoticed.
        double AvAirplaneControls::*member;
        double expected;
    } rows[] = {
        {"throttle clamped", 0, 0, 0, [](AvAirplaneControls &) {},
         [](const AvControlSettingModel &m, AvAirplaneControls &c) { return m.SetThrottle(c, 1.5); }, 1,
         &AvAirplaneControls::throttleControl, 1.0},
        {"afterburner raises the throttle to 0.2", 0, 0, 0,
         [](AvAirplaneControls &c) { c.throttleControl = 0.1; },
         [](const AvControlSettingModel &m, AvAirplaneControls &c) { return m.SetAfterburner(c, 1); }, 1,
         &AvAirplaneControls::throttleControl, 0.2},
        {"elevator held by a controller", 1, 0, 0, [](AvAirplaneControls &c) { c.elevator = 0.3; },
         [](const AvControlSettingModel &m, AvAirplaneControls &c) { return m.SetElevator(c, -0.5); }, 1,
         &AvAirplaneControls::elevator, 0.3},
        {"elevator free", 0, 0, 0, [](AvAirplaneControls &) {},
         [](const AvControlSettingModel &m, AvAirplaneControls &c) { return m.SetElevator(c, -1.5); }, 1,
         &AvAirplaneControls::elevator, -1.0},
        {"aileron across zero stops at the centre", 0, 0, 0, [](AvAirplaneControls &c) { c.aileron = -0.5; },
         [](const AvControlSettingModel &m, AvAirplaneControls &c) { return m.SetAileron(c, 0.5); }, 1,
         &AvAirplaneControls::aileron, 0.0},
        {"aileron from the centre", 0, 0, 0, [](AvAirplaneControls &) {},
         [](const AvControlSettingModel &m, AvAirplaneControls &c) { return m.SetAileron(c, 0.5); }, 1,
         &AvAirplaneControls::aileron, 0.5},
        {"aileron held by the bank controller", 0, 1, 0, [](AvAirplaneControls &) {},
         [](const AvControlSettingModel &m, AvAirplaneControls &c) { return m.SetAileron(c, 0.5); }, 1,
         &AvAirplaneControls::aileron, 0.0},
        {"gear stays down on the ground", 0, 0, 1, [](AvAirplaneControls &c) { c.landingGearControl = 1.0; },
         [](const AvControlSettingModel &m, AvAirplaneControls &c) { return m.SetLandingGear(c, 0.0); }, 1,
         &AvAirplaneControls::landingGearControl, 1.0},
        {"gear goes up in the air", 0, 0, 0, [](AvAirplaneControls &c) { c.landingGearControl = 1.0; },
         [](const AvControlSettingModel &m, AvAirplaneControls &c) { return m.ToggleLandingGear(c); }, 1,
         &AvAirplaneControls::landingGearControl, 0.0},
        {"gear toggled on the ground stays down", 0, 0, 1,
         [](AvAirplaneControls &c) { c.landingGearControl = 1.0; },
         [](const AvControlSettingModel &m, AvAirplaneControls &c) { return m.ToggleLandingGear(c); }, 1,
         &AvAirplaneControls::landingGearControl, 1.0},
        // 0.2 rad / MXIPTAOA 0.4 rad less the trim 0.1
        {"elevator for an angle of attack", 0, 0, 0, [](AvAirplaneControls &c) { c.elevatorTrim = 0.1; },
         [](const AvControlSettingModel &m, AvAirplaneControls &c) { return m.SetElevatorForAOA(c, 0.2); }, 1,
         &AvAirplaneControls::elevator, 0.4},
        // -(-0.05 rad) / MXIPTSSA 0.1 rad
        {"rudder for a sideslip", 0, 0, 0, [](AvAirplaneControls &) {},
         [](const AvControlSettingModel &m, AvAirplaneControls &c) { return m.SetRudderForSideslip(c, -0.05); },
         1, &AvAirplaneControls::rudder, 0.5},
        {"brake toggle takes the spoilers", 0, 0, 0, [](AvAirplaneControls &) {},
         [](const AvControlSettingModel &m, AvAirplaneControls &c) { return m.ToggleBrake(c); }, 1,
         &AvAirplaneControls::spoilerControl, 1.0},
        {"thrust vector unclamped", 0, 0, 0, [](AvAirplaneControls &) {},
         [](const AvControlSettingModel &m, AvAirplaneControls &c) { return m.SetThrustVector(c, 1.5); }, 1,
         &AvAirplaneControls::thrustVectorControl, 1.5},
    };
    AvAirplaneData data;
    // Divisor of the angle-of-attack row: 0.2 / 0.4 = 0.5, less the trim of 0.1, gives the
    // elevator 0.4.
    data.maxInputAOA = 0.4;
    data.maxInputSideslip = 0.1;
    for (const Row &r : rows) {
        AvControlSettingInputs in;
        in.elevatorHeld = r.elevatorHeld;
        in.aileronHeld = r.aileronHeld;
        in.onGround = r.onGround;
        // Fresh controls for each row keep one setter's result from becoming the next row's start,
        // which matters for the aileron, whose outcome depends on where it was.
        AvAirplaneControls c;
        r.before(c);
        const AvControlSettingModel model(data, in);
        // The call changes c, so it has to come before the setting is read.
        EXPECT_EQ(r.result, r.call(model, c)) << r.what;
        EXPECT_NEAR(r.expected, c.*r.member, 1e-15) << r.what;
    }
}

// The afterburner goes off with a throttle below 0.2 and cannot go on
// without AFTBURNR; the effective rudder adds the automatic term, clamped.
TEST(ControlSettingModel, AfterburnerAndEffectiveRudder)
{
    AvAirplaneData data;
    AvAirplaneControls c;
    c.afterburnerControl = 1;
    // The afterburner is already on here, so the 0 that follows comes from the throttle call.
    AvControlSettingModel(data, AvControlSettingInputs()).SetThrottle(c, 0.1);
    EXPECT_EQ(0, c.afterburnerControl);
    data.hasAfterburner = 0;
    // A setter that refuses for want of the equipment returns 0, unlike the held ones above.
    EXPECT_EQ(0, AvControlSettingModel(data, AvControlSettingInputs()).SetAfterburner(c, 1));
    EXPECT_EQ(0, c.afterburnerControl);

    // Both signs reach the clamp: 0.75 + 0.5 = 1.25 is cut to 1, and -0.5 - 0.75 = -1.25 to -1.
    struct Row {
        double rudder, autoRudder, expected;
    } rows[] = {{0.25, 0.5, 0.75}, {0.75, 0.5, 1.0}, {-0.5, -0.75, -1.0}, {0.5, -0.25, 0.25}};
    for (const Row &r : rows) {
        c.rudder = r.rudder;
        c.autoRudder = r.autoRudder;
        // Quarters are exact in binary, so the sums can be compared without a tolerance.
        EXPECT_EQ(r.expected, AvControlSettingModel::GetEffectiveRudder(c)) << r.rudder << " " << r.autoRudder;
    }
}

}  // namespace
