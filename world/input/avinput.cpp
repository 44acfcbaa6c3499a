/*
 * Holds the slot through which the free input functions reach the platform, and the base answers,
 * which report nothing pressed or present. A base joystick read still resets the state, so callers
 * that ignore its result get defined values.
 */
#include "world/input/avinput.h"

KwInterfaceSlot<AvInputSystem> avInputSystem;

int AvInputSystem::IsKeyDown(int)
{
    return 0;
}

void AvInputSystem::GetMouseState(int &left, int &middle, int &right, int &x, int &y)
{
    left = middle = right = x = y = 0;
}

int AvInputSystem::KeyToChar(int, int)
{
    return 0;
}

int AvInputSystem::PopKeyCode()
{
    return 0;
}

int AvInputSystem::JoystickHasCapability(int, int)
{
    return 0;
}

int AvInputSystem::ReadJoystick(AvJoystickState &state, int)
{
    AvResetJoystickState(state);
    return 0;
}

void AvResetJoystickState(AvJoystickState &state)
{
    for (double &a : state.axis) {
        a = -1.0;
    }
    for (int &b : state.button) {
        b = 0;
    }
    state.povSwitch = 0;
    state.povAngle = 0.0;
}
