// Reading the devices into control values through the assignment.
#include <gtest/gtest.h>

#include <math.h>
#include <set>

#include "core/kwconstants.h"
#include "geometry/kwattitude.h"
#include "platform/null/avnulllog.h"
#include "world/input/avcontrolassignment.h"
#include "world/input/avflightcontrol.h"

namespace {

const double PI = KW_PI;

// Input devices under the control of the test: a key is down exactly while its number is in held.
class HeldKeys : public AvInputDevices
{
public:
    std::set<int> held;
    int IsKeyDown(int key) const override
    {
        return held.count(key) != 0;
    }
    int JoystickHasCapability(int, int) const override
    {
        // Yes for every device and capability, so what a test reads depends on the axis, button
        // and hat values it fills in.
        return 1;
    }
    void ShowJoystickNotice() override
    {
    }
};

// Holds the two joystick records that ReadControls compares, the assignment and the control under
// test. A test changes the records or the held keys and calls Read; c keeps its state from one
// Read to the next, which the tests of releases and edges rely on.
class ReadControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starts from no assignments, no dead zones, and equal records with the axes in the
        // middle, so no axis counts as moved. It touches neither c nor keys; a test that calls it
        // again in a loop must reset those itself.
        a.Clear();
        a.deadZoneElevator = a.deadZoneAileron = a.deadZoneRudder = 0;
        for (AvJoystickState *s : {previous, current}) {
            for (int d = 0; d < AVJOYSTICK_IDS; d++) {
                for (double &v : s[d].axis) {
                    v = 0.5;
                }
                for (int &b : s[d].button) {
                    b = 0;
                }
                s[d].povSwitch = 0;
                s[d].povAngle = 0.0;
            }
        }
    }
    void Read()
    {
        c.ReadControls(a, previous, current, &keys);
    }

    AvControlAssignment a;
    AvJoystickState previous[AVJOYSTICK_IDS], current[AVJOYSTICK_IDS];
    HeldKeys keys;
    AvFlightControl c;
};

// The curve of a value w already turned as the function wants it.
double Signed(double w)
{
    // For w = 0.75, x is 0.5 and y is 0.47 / 0.97, which gives about 0.2348. There is no cut to 0
    // in here, so use it only where |x| is at least 0.03.
    double x = (w - 0.5) * 2.0, y = (fabs(x) - 0.03) / 0.97;
    return x < 0 ? -y * y : y * y;
}

// The raw axis value whose unsigned curve is c (reversed: the curve of 1 - v).
double RawForCurve(double c, int turned)
{
    // Undoes the square and then the dead band. For c = 0.3 this gives w of about 0.561, or a raw
    // value of about 0.439 when the function turns the axis.
    double w = 0.03 + 0.97 * sqrt(c);
    return turned ? 1.0 - w : w;
}

// A control value of either record.
struct Field
{
    // Exactly one of the two pointers is set; ValueOf takes the stick whenever lever is null.
    double AvFlightLevers::*lever;
    double AvFlightStick::*stick;
};
Field Lever(double AvFlightLevers::*f)
{
    return Field{f, nullptr};
}
Field Stick(double AvFlightStick::*f)
{
    return Field{nullptr, f};
}
double ValueOf(const AvFlightControl &c, const Field &f)
{
    return f.lever != nullptr ? c.levers.*f.lever : c.stick.*f.stick;
}

// One axis assignment, the raw value fed to it and the control value that must come out, with the
// afterburner state where it matters.
struct AxisCase
{
    const char *what;
    int function, reverse, hasAfterburner;
    double raw;
    Field field;
    double expected;
    int expectedAfterburner;  // -1: not checked
};

TEST_F(ReadControls, EachAxisTakesItsTurnAndCurve)
{
    // Raw 1.0 gives elevator 1 but aileron -1, as the aileron axis is turned unless reverse is
    // set; the throttle is turned in the same way. With an afterburner, a curve value of 0.3
    // becomes throttle 0.5, while 0.8 stays 0.8 and lights it. The turret takes no curve: 0.75
    // gives (0.75 - 0.5) * 2 = 0.5.
    const AxisCase cases[] = {
        {"elevator, natural direction", AVAXIS_ELEVATOR, 0, 0, 1.0, Stick(&AvFlightStick::elevator), 1.0, -1},
        {"elevator, reversed", AVAXIS_ELEVATOR, 1, 0, 1.0, Stick(&AvFlightStick::elevator), -1.0, -1},
        {"aileron turns unless reversed", AVAXIS_AILERON, 0, 0, 1.0, Stick(&AvFlightStick::aileron), -1.0, -1},
        {"rudder part way", AVAXIS_RUDDER, 1, 0, 0.75, Stick(&AvFlightStick::rudder), Signed(0.75), -1},
        {"throttle pulled back is full", AVAXIS_THROTTLE, 0, 0, 0.0, Lever(&AvFlightLevers::throttle), 1.0, 0},
        {"throttle 0.3 below the afterburner", AVAXIS_THROTTLE, 0, 1, RawForCurve(0.3, 1),
         Lever(&AvFlightLevers::throttle), 0.5, 0},
        {"throttle 0.8 lights the afterburner", AVAXIS_THROTTLE, 0, 1, RawForCurve(0.8, 1),
         Lever(&AvFlightLevers::throttle), 0.8, 1},
        {"throttle 0.8 without afterburner", AVAXIS_THROTTLE, 1, 0, RawForCurve(0.8, 0),
         Lever(&AvFlightLevers::throttle), 0.8, 0},
        {"flap", AVAXIS_FLAP, 0, 0, 1.0, Lever(&AvFlightLevers::flap), 1.0, -1},
        {"flap reversed", AVAXIS_FLAP, 1, 0, 1.0, Lever(&AvFlightLevers::flap), 0.0, -1},
        {"gear", AVAXIS_LANDINGGEAR, 0, 0, 1.0, Lever(&AvFlightLevers::landingGear), 1.0, -1},
        {"nozzle", AVAXIS_NOZZLE, 0, 0, 1.0, Lever(&AvFlightLevers::nozzle), 1.0, -1},
        {"wing", AVAXIS_VGW, 1, 0, 0.0, Lever(&AvFlightLevers::variableGeometryWing), 1.0, -1},
        {"trim", AVAXIS_TRIM, 0, 0, 0.75, Stick(&AvFlightStick::elevatorTrim), Signed(0.75), -1},
        {"spoiler-brake sets the brake", AVAXIS_SPOILERBRAKE, 1, 0, 1.0, Lever(&AvFlightLevers::brake), 1.0, -1},
        {"spoiler-brake sets the spoiler", AVAXIS_SPOILERBRAKE, 0, 0, 0.0, Lever(&AvFlightLevers::spoiler), 1.0, -1},
        {"spoiler", AVAXIS_SPOILER, 0, 0, 1.0, Lever(&AvFlightLevers::spoiler), 0.0, -1},
        {"brake", AVAXIS_BRAKE, 1, 0, 1.0, Lever(&AvFlightLevers::brake), 1.0, -1},
        {"turret without a curve", AVAXIS_TURRETHDG, 1, 0, 0.75, Stick(&AvFlightStick::turretHeading), 0.5, -1},
        {"turret pitch turned", AVAXIS_TURRETPCH, 0, 0, 0.75, Stick(&AvFlightStick::turretPitch), -0.5, -1},
    };
    for (const AxisCase &k : cases) {
        SCOPED_TRACE(k.what);
        // Drops the axis of the row before and puts the records back to the middle; without this
        // the assignments would pile up over the rows.
        SetUp();
        c = AvFlightControl();
        c.levers.hasAfterburner = k.hasAfterburner;
        ASSERT_EQ(1, a.AddAxis(1, 4, k.function, k.reverse));
        // The previous value must differ from the current one, because ReadControls leaves a
        // control alone while its axis rests.
        previous[1].axis[4] = k.raw + 0.1;
        current[1].axis[4] = k.raw;
        Read();
        EXPECT_NEAR(k.expected, ValueOf(c, k.field), 1e-9);
        // The check is skipped for -1, used in the rows where the afterburner plays no part.
        if (k.expectedAfterburner >= 0) {
            EXPECT_EQ(k.expectedAfterburner, c.levers.afterburner);
        }
    }
}

TEST_F(ReadControls, AnAxisAtRestLeavesAKeyDrivenValue)
{
    a.AddAxis(0, 1, AVAXIS_ELEVATOR, 0);
    // Both records hold 0.9, so the axis is at rest although it is far from the middle, and the
    // 0.3 set by other means must survive.
    current[0].axis[1] = previous[0].axis[1] = 0.9;
    c.stick.elevator = 0.3;
    Read();
    EXPECT_EQ(0.3, c.stick.elevator);

    current[0].axis[1] = 0.9 + 1e-12;  // within the tolerance: not moved
    Read();
    EXPECT_EQ(0.3, c.stick.elevator);
}

TEST_F(ReadControls, ReadAllTakesEveryAssignedAxisOnce)
{
    a.AddAxis(0, 1, AVAXIS_ELEVATOR, 0);
    a.AddAxis(3, 0, AVAXIS_AILERON, 0);
    current[0].axis[1] = 1.0;
    current[3].axis[0] = 1.0;
    c.stick.elevator = c.stick.aileron = 0.3;
    // Takes no previous record, so there is nothing to compare with: the assigned axes overwrite
    // the 0.3 whether they moved or not.
    c.ReadAllControls(a, current, &keys);
    EXPECT_DOUBLE_EQ(1.0, c.stick.elevator);
    EXPECT_DOUBLE_EQ(-1.0, c.stick.aileron);
}

TEST_F(ReadControls, DeadZonesOfTheStickAndRudder)
{
    a.AddAxis(0, 1, AVAXIS_ELEVATOR, 0);
    a.deadZoneElevator = 1;
    current[0].axis[1] = 0.75;
    previous[0].axis[1] = 0.5;
    Read();
    // The elevator dead zone works on the result of the first curve: it cuts 0.05, rescales by
    // 0.95 and squares again. Raw 0.75 gives 0.2348, then 0.1945, then about 0.0378.
    double x = Signed(0.75), y = (x - 0.05) / 0.95;
    EXPECT_NEAR(y * y, c.stick.elevator, 1e-12);

    // Here x is 0.04, whose curve value is only about 0.0001. That lies below the 0.05 of the
    // elevator dead zone, so the elevator ends at exactly 0.
    current[0].axis[1] = 0.52;  // inside the first curve's dead zone
    Read();
    EXPECT_EQ(0.0, c.stick.elevator);
}

TEST_F(ReadControls, HatsAndViewAxesTurnTheView)
{
    // An angle of 0 on the hat looks straight up: the pitch becomes PI / 2 and the heading stays
    // 0.
    current[2].povSwitch = 1;
    current[2].povAngle = 0.0;
    Read();
    EXPECT_DOUBLE_EQ(0.0, c.viewHeading);
    EXPECT_DOUBLE_EQ(PI / 2, c.viewPitch);

    current[1].povSwitch = 1;  // a later device wins
    current[1].povAngle = PI / 2;
    // Hat 2 is let go before the read, so only hat 1 is held. Its angle of PI / 2 turns into a
    // heading of -PI / 2, with the opposite sign, and the pitch returns to 0.
    current[2].povSwitch = 0;
    Read();
    EXPECT_DOUBLE_EQ(-PI / 2, c.viewHeading);
    EXPECT_DOUBLE_EQ(0.0, c.viewPitch);

    current[1].povSwitch = 0;
    a.AddAxis(3, 0, AVAXIS_POVX, 1);  // read every step, moved or not
    // Equal values in both records would leave an elevator alone, yet here the full deflection
    // must still set the heading to PI / 2.
    current[3].axis[0] = previous[3].axis[0] = 1.0;
    Read();
    EXPECT_DOUBLE_EQ(PI / 2, c.viewHeading);
}

TEST_F(ReadControls, HeldButtonsAndKeys)
{
    a.AddKey(1, AVBUTTON_FIREWEAPON);  // SPACE
    a.AddButton(0, 3, AVBUTTON_SMOKE);
    a.AddKey(12, AVBUTTON_REVERSETHRUST);
    a.AddKey(13, AVBUTTON_VGWEXTEND);
    keys.held = {1, 12, 13};
    current[0].button[3] = 1;
    Read();
    EXPECT_EQ(1, c.trigger[AVTRIGGER_FIREWEAPON]);
    EXPECT_EQ(0, c.trigger[AVTRIGGER_FIREGUN]);
    EXPECT_EQ(1, c.smoke);
    EXPECT_EQ(1.0, c.levers.reverseThrust);
    EXPECT_EQ(1.0, c.levers.variableGeometryWing);
    // Extending the wing by hand takes it out of automatic; the read after the key is let go sets
    // automaticWing back to 1.
    EXPECT_EQ(0, c.levers.automaticWing);

    // Triggers, smoke and reverse thrust follow what is held at each read, so one read after the
    // release must clear them all.
    keys.held.clear();
    current[0].button[3] = 0;
    Read();
    EXPECT_EQ(0, c.trigger[AVTRIGGER_FIREWEAPON]);
    EXPECT_EQ(0, c.smoke);
    EXPECT_EQ(0.0, c.levers.reverseThrust);
    EXPECT_EQ(1, c.levers.automaticWing);

    // With the keyboard off no key counts.
    a.keyboard = 0;
    keys.held = {1};
    Read();
    EXPECT_EQ(0, c.trigger[AVTRIGGER_FIREWEAPON]);
}

TEST_F(ReadControls, TheGunnersStickFiresWithItsFirstFreeButton)
{
    // A turret axis on device 2 makes its button 0 fire the gun, though no function was given to
    // that button.
    a.AddAxis(2, 0, AVAXIS_TURRETHDG, 0);
    current[2].button[0] = 1;
    Read();
    EXPECT_EQ(1, c.trigger[AVTRIGGER_FIREGUN]);

    a.AddButton(2, 0, AVBUTTON_SMOKE);  // the button has a task of its own
    Read();
    EXPECT_EQ(0, c.trigger[AVTRIGGER_FIREGUN]);
    EXPECT_EQ(1, c.smoke);
}

TEST_F(ReadControls, HoldButtonsActOnTheirEdgesOnly)
{
    a.AddKey(2, AVBUTTON_BRAKEHOLD);
    a.AddKey(3, AVBUTTON_SPOILERHOLD);
    keys.held = {2};
    // The first read sees the press and sets the brake to 1. The second finds the key still held
    // and must not write again, or the 0.4 set in between would be lost.
    Read();
    EXPECT_EQ(1.0, c.levers.brake);
    c.levers.brake = 0.4;  // a key changes it while the button stays held
    Read();
    EXPECT_EQ(0.4, c.levers.brake);
    // One read now sees two edges: the brake key let go, which sets the brake to 0 whatever its
    // value was, and the spoiler key pressed.
    keys.held = {3};
    Read();
    EXPECT_EQ(0.0, c.levers.brake);
    EXPECT_EQ(1.0, c.levers.spoiler);
}

TEST_F(ReadControls, LookButtonsPointTheViewAlongTheirSum)
{
    a.AddKey(12, AVBUTTON_LOOKLEFT);
    a.AddKey(13, AVBUTTON_LOOKBACK);
    keys.held = {12, 13};
    Read();
    KwVec3 forward;
    // Compares directions and not angles. Left is -x and back is -z, so their sum at unit length
    // has -sqrt(0.5) in both.
    KwAttitude(c.viewHeading, c.viewPitch, 0.0).ComputeForward(forward);
    EXPECT_NEAR(-sqrt(0.5), forward.x(), 1e-9);
    EXPECT_NEAR(0.0, forward.y(), 1e-9);
    EXPECT_NEAR(-sqrt(0.5), forward.z(), 1e-9);
}

TEST_F(ReadControls, WithoutGivenKeysThePlatformIsAsked)
{
    a.AddKey(1, AVBUTTON_FIREWEAPON);
    // Empties the log first, so that the AvIsKeyDown entries counted below come from this call.
    AvNullLogClear();
    c.ReadControls(a, previous, current);
    EXPECT_EQ(0, c.trigger[AVTRIGGER_FIREWEAPON]);  // the null layer holds no key
    EXPECT_GE(AvNullLogCountOf("AvIsKeyDown"), 1);
}

// The keyboard stick comes back to the middle at 2 a second (0.5 in a
// quarter of a second) while none of its keys is held, never past it; an
// axis, or a key of the same control held, keeps it where it is.
TEST_F(ReadControls, TheKeyboardStickSpringsBackWhileNoStickKeyIsHeld)
{
    // At dt 0.125 the spring moves a control by 0.25: the elevator goes from 0.5 to 0.25 and the
    // aileron from -0.3 to -0.05. The two are judged apart, so a held roll key stops the aileron
    // while the elevator still returns.
    const struct {
        const char *what;
        bool elevatorAxis;
        std::set<int> held;
        double elevator, aileron, dt, elevatorAfter, aileronAfter;
    } rows[] = {
        {"nothing held", false, {}, 0.5, -0.3, 0.125, 0.25, -0.05},
        {"never past the middle", false, {}, -0.1, 0.05, 0.25, 0.0, 0.0},
        {"the pull held", false, {AVKEY_DOWN}, 0.5, -0.3, 0.125, 0.5, -0.05},
        {"the push held", false, {AVKEY_UP}, 0.5, 0.0, 0.125, 0.5, 0.0},
        {"a roll held", false, {AVKEY_LEFT}, 0.5, 0.8, 0.125, 0.25, 0.8},
        {"an elevator axis", true, {}, 0.5, -0.3, 0.125, 0.5, -0.05},
    };
    for (const auto &r : rows) {
        a.SetDefaultKeyboard();
        if (r.elevatorAxis) {
            a.AddAxis(0, 1, AVAXIS_ELEVATOR, 0);
        }
        keys.held = r.held;
        c.stick.elevator = r.elevator;
        c.stick.aileron = r.aileron;
        c.CenterKeyboardStick(a, current, r.dt, &keys);
        EXPECT_NEAR(r.elevatorAfter, c.stick.elevator, 1e-12) << r.what;
        EXPECT_NEAR(r.aileronAfter, c.stick.aileron, 1e-12) << r.what;
        // Removes the elevator axis that a row may have added, so the next row starts from the
        // default keyboard alone.
        a.Clear();
    }
}

}  // namespace
