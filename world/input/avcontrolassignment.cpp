/*
 * Keeps the player's table of which joystick axis, button or key works which function. Three lists
 * hold the entries; the Add methods remove any entry that shares the input or the function before
 * they append, so each stays tied to one partner. The presets clear the lists and rebuild them
 * through those methods, and the lookups search from the end. AvVerifyAssignment fits a table to
 * the devices present, moving elevator and aileron to the mouse and dropping other axes that are
 * missing.
 */
#include "world/input/avcontrolassignment.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "core/kwlog.h"
#include "core/kwsplit.h"

namespace {


int IsDigitKey(int key)
{
    return key >= AVKEY_0 && key <= AVKEY_9;
}

template <class T, class Match>
void RemoveWhere(KwArray<T> &list, Match match)
{
    // Runs from the end, since a deletion would shift the entries a forward loop has yet to visit.
    for (int i = list.GetN() - 1; i >= 0; --i) {
        if (match(list[i])) {
            list.Delete(i);
        }
    }
}

// The last matching entry, or null (a later entry wins).
template <class T, class Match>
const T *FindLast(const KwArray<T> &list, Match match)
{
    for (int i = list.GetN() - 1; i >= 0; --i) {
        if (match(list[i])) {
            return &list[i];
        }
    }
    return nullptr;
}

}  // namespace

AvControlAssignment::AvControlAssignment()
    : numberKeys(1), keyboard(1), deadZoneElevator(0), deadZoneAileron(1), deadZoneRudder(1)
{
    SetDefault();
}

int AvControlAssignment::GetButtonFunctionOfKey(int key) const
{
    // With number keys switched off a digit has no function, though its entry stays in the list.
    if (key < 1 || key >= AVKEY_COUNT || (IsDigitKey(key) && numberKeys != 1)) {
        return 0;
    }
    const Key *k = FindLast(keys, [key](const Key &e) { return e.key == key; });
    return k != nullptr ? k->function : 0;
}

int AvControlAssignment::GetButtonFunction(int joystick, int button) const
{
    const Button *b = FindLast(buttons, [=](const Button &e) { return e.joystick == joystick && e.button == button; });
    return b != nullptr ? b->function : 0;
}

int AvControlAssignment::GetKeyOfButtonFunction(int function) const
{
    const Key *k = FindLast(keys, [function](const Key &e) { return e.function == function; });
    return k != nullptr ? k->key : 0;
}

int AvControlAssignment::GetJoystickButtonOfButtonFunction(int &joystick, int &button, int function) const
{
    const Button *b = FindLast(buttons, [function](const Button &e) { return e.function == function; });
    joystick = b != nullptr ? b->joystick : -1;
    button = b != nullptr ? b->button : -1;
    return b != nullptr;
}

// On failure joystick and axis become -1, but reverse keeps the caller's value.
int AvControlAssignment::GetJoystickAxisOfAxisFunction(int &joystick, int &axis, int &reverse, int function) const
{
    const Axis *a = FindLast(axes, [function](const Axis &e) { return e.function == function; });
    if (a == nullptr) {
        joystick = axis = -1;
        return 0;
    }
    joystick = a->joystick;
    axis = a->axis;
    reverse = a->reverse;
    return 1;
}

// Asks the key first, then the joystick button. The key lookup ignores the keyboard and number key
// switches, so both are tested here.
int AvControlAssignment::IsButtonFunctionActive(int function, const AvJoystickState *states,
                                                const AvInputDevices &devices) const
{
    int key = GetKeyOfButtonFunction(function);
    if (key != 0 && keyboard == 1 && (numberKeys == 1 || !IsDigitKey(key)) && devices.IsKeyDown(key) == 1) {
        return 1;
    }
    int joystick, button;
    if (states != nullptr && GetJoystickButtonOfButtonFunction(joystick, button, function) == 1) {
        return states[joystick].button[button] != 0;
    }
    return 0;
}

int AvControlAssignment::AddAxis(int joystick, int axis, int function, int reverse)
{
    // Ranges are checked before anything is removed, so a call refused here changes nothing.
    if (joystick < 0 || joystick >= AVJOYSTICK_IDS || axis < 0 || axis >= AVJOYSTICK_AXES ||
        function < 0 || function >= AVAXIS_COUNT) {
        return 0;
    }
    // Frees both sides: with aileron on axis 0 and elevator on axis 1, adding aileron on axis 1
    // drops both old entries and leaves the elevator without an axis.
    RemoveJoystickAxis(joystick, axis);
    RemoveAxisFunction(function);
    return axes.Append(Axis{joystick, axis, reverse, function}) == KWOK;
}

int AvControlAssignment::AddButton(int joystick, int button, int function)
{
    if (joystick < 0 || joystick >= AVJOYSTICK_IDS || button < 0 || button >= AVJOYSTICK_BUTTONS ||
        function < 0 || function >= AVBUTTON_COUNT) {
        return 0;
    }
    RemoveButtonFunction(function);
    RemoveJoystickButton(joystick, button);
    return buttons.Append(Button{joystick, button, function}) == KWOK;
}

int AvControlAssignment::AddKey(int key, int function)
{
    // Key 0 is refused because the key lookup uses 0 to mean no key.
    if (key < 1 || key >= AVKEY_COUNT || function < 0 || function >= AVBUTTON_COUNT) {
        return 0;
    }
    RemoveKeyFunction(function);
    RemoveKey(key);
    return keys.Append(Key{key, function}) == KWOK;
}

int AvControlAssignment::RemoveAxisFunction(int function)
{
    RemoveWhere(axes, [function](const Axis &e) { return e.function == function; });
    return 1;
}

int AvControlAssignment::RemoveJoystickAxis(int joystick, int axis)
{
    RemoveWhere(axes, [=](const Axis &e) { return e.joystick == joystick && e.axis == axis; });
    return 1;
}

int AvControlAssignment::RemoveButtonFunction(int function)
{
    RemoveWhere(buttons, [function](const Button &e) { return e.function == function; });
    return 1;
}

int AvControlAssignment::RemoveJoystickButton(int joystick, int button)
{
    RemoveWhere(buttons, [=](const Button &e) { return e.joystick == joystick && e.button == button; });
    return 1;
}

int AvControlAssignment::RemoveKeyFunction(int function)
{
    RemoveWhere(keys, [function](const Key &e) { return e.function == function; });
    return 1;
}

int AvControlAssignment::RemoveKey(int key)
{
    RemoveWhere(keys, [key](const Key &e) { return e.key == key; });
    return 1;
}

// Empties the three lists only; the dead zones and the keyboard switches keep their values.
void AvControlAssignment::Clear()
{
    axes.Resize(0);
    buttons.Resize(0);
    keys.Resize(0);
    axes.Shrink();
    buttons.Shrink();
    keys.Shrink();
}

// Adds to the present list without clearing it, so a key or function named here loses its earlier
// partner and the other keys stay.
void AvControlAssignment::SetDefaultKeys()
{
    static const char *const pairs[][2] = {
        {"INS", "TRIMDOWN"}, {"DEL", "TRIMUP"}, {"T", "AUTOTRIM"}, {"Q", "THROTTLEUP"},
        {"A", "THROTTLEDOWN"}, {"TAB", "AFTERBURNER"}, {"PAGEUP", "NOZZLEUP"},
        {"PAGEDOWN", "NOZZLEDOWN"}, {"G", "LANDINGGEAR"}, {"F", "FLAP"}, {"B", "SPOILERBRAKE"},
        {"Z", "RUDDERLEFT"}, {"X", "RUDDERCENTER"}, {"C", "RUDDERRIGHT"}, {"SPACE", "FIREWEAPON"},
        {"2", "SELECTWEAPON"}, {"3", "RADAR"}, {"4", "DISPENSEFLARE"}, {"I", "ILS"},
        {"V", "VELOCITYINDICATOR"}, {"BS", "OPENAUTOPILOTMENU"}, {"ENTER", "OPENRADIOCOMMMENU"},
        {"F1", "COCKPITVIEW"}, {"F2", "OUTSIDEPLAYERVIEW"}, {"F3", "COMPUTERAIRPLANEVIEW"},
        {"F4", "WEAPONVIEW"}, {"F5", "CHANGEAIRPLANE"}, {"F6", "ILSVIEW"},
        {"F7", "OUTSIDEPLAYERVIEW2"}, {"F8", "OUTSIDEPLAYERVIEW3"}, {"F9", "CONTROLTOWERVIEW"},
        {"U", "LOOKFORWARD"}, {"K", "LOOKRIGHT"}, {"H", "LOOKLEFT"}, {"M", "LOOKBACK"},
        {"J", "LOOKUP"}, {"N", "LOOKDOWN"}, {"DOT", "REVERSETHRUST"}, {"S", "VGWRETRACT"},
        {"W", "VGWEXTEND"}, {"O", "OPENSUBWINDOWMENU"}, {"9", "CHANGEHUDCOLOR"},
        {"PAUSEBREAK", "PAUSESIMULATION"}, {"F10", "GHOSTVIEW"}, {"L", "OPENVORMENU"},
        {"7", "ROTATEVORLEFT"}, {"8", "ROTATEVORRIGHT"}, {"1", "BOMBBAYDOOR"},
        {"CTRL", "INFLIGHTCFG"}, {"F12", "INFLTMESSAGE"}, {"WHEELUP", "VIEWZOOM"},
        {"WHEELDOWN", "VIEWMOOZ"},
    };
    for (const auto &p : pairs) {
        // The result is ignored, so a pair that AddKey refuses is passed over without a message.
        AddKey(AvGetKeyCode(p[0]), AvGetButtonFunctionCode(p[1]));
    }
}

namespace {

// Resets the lists and dead zones for each preset, but numberKeys and keyboard stay as they were.
void StartPreset(AvControlAssignment &a)
{
    a.Clear();
    a.SetDefaultKeys();
    a.deadZoneElevator = 0;
    a.deadZoneAileron = 1;
    a.deadZoneRudder = 1;
}

// Takes fire, weapon choice and radar from any joystick button that had them, because AddButton
// allows one button for a function.
void MouseButtons(AvControlAssignment &a)
{
    a.AddButton(AVJOYSTICK_MOUSE, 0, AVBUTTON_FIREWEAPON);
    a.AddButton(AVJOYSTICK_MOUSE, 1, AVBUTTON_SELECTWEAPON);
    a.AddButton(AVJOYSTICK_MOUSE, 2, AVBUTTON_RADAR);
}

void TurretKeys(AvControlAssignment &a)
{
    a.AddKey(AVKEY_LEFT, AVBUTTON_TURRETLEFT);
    a.AddKey(AVKEY_RIGHT, AVBUTTON_TURRETRIGHT);
    a.AddKey(AVKEY_UP, AVBUTTON_TURRETUP);
    a.AddKey(AVKEY_DOWN, AVBUTTON_TURRETDOWN);
}

}  // namespace

// Joystick 0 flies and the mouse turns the turret; elevator and aileron have no keys here, which
// is why MoveToMouse can act on this preset.
void AvControlAssignment::SetDefault()
{
    StartPreset(*this);
    AddAxis(0, 0, AVAXIS_AILERON, 0);
    AddAxis(0, 1, AVAXIS_ELEVATOR, 0);
    AddAxis(0, 2, AVAXIS_THROTTLE, 0);
    AddAxis(0, 3, AVAXIS_RUDDER, 0);
    AddAxis(AVJOYSTICK_MOUSE, 0, AVAXIS_TURRETHDG, 0);
    AddAxis(AVJOYSTICK_MOUSE, 1, AVAXIS_TURRETPCH, 0);
    AddButton(0, 0, AVBUTTON_FIREWEAPON);
    AddButton(0, 1, AVBUTTON_SELECTWEAPON);
    AddButton(0, 2, AVBUTTON_RADAR);
    AddButton(0, 3, AVBUTTON_DISPENSEFLARE);
}

// The mouse axes are taken by flight, so the turret goes to the arrow keys; throttle and rudder
// are left to the keys of the default table.
void AvControlAssignment::SetDefaultMouse()
{
    StartPreset(*this);
    AddAxis(AVJOYSTICK_MOUSE, 0, AVAXIS_AILERON, 0);
    AddAxis(AVJOYSTICK_MOUSE, 1, AVAXIS_ELEVATOR, 0);
    MouseButtons(*this);
    TurretKeys(*this);
}

void AvControlAssignment::SetDefaultKeyboard()
{
    StartPreset(*this);
    AddKey(AVKEY_UP, AVBUTTON_ELEVATORDOWN);
    AddKey(AVKEY_DOWN, AVBUTTON_ELEVATORUP);
    AddKey(AVKEY_LEFT, AVBUTTON_AILERONLEFT);
    AddKey(AVKEY_RIGHT, AVBUTTON_AILERONRIGHT);
}

namespace {

int JoystickPresent(const AvInputDevices &d, int joystick, int axis)
{
    return d.JoystickHasCapability(joystick, axis) == 1;
}

// Steps 1 and 2 of the adaptation: a stick axis on a missing joystick goes
// to the mouse unless both keys of the function pair exist.
int MoveToMouse(AvControlAssignment &a, AvInputDevices &d, int function, int keyA, int keyB,
                int mouseAxis, int &noticeShown)
{
    int joystick, axis, reverse;
    if (a.GetJoystickAxisOfAxisFunction(joystick, axis, reverse, function) != 1 ||
        joystick == AVJOYSTICK_MOUSE || JoystickPresent(d, joystick, axis)) {
        return 0;
    }
    // The caller passes the same flag for both functions, so the notice appears at most once in a
    // check.
    if (noticeShown == 0) {
        d.ShowJoystickNotice();
        noticeShown = 1;
    }
    // With both keys the function can still be worked, so the entry for the missing axis is kept.
    if (a.GetKeyOfButtonFunction(keyA) != 0 && a.GetKeyOfButtonFunction(keyB) != 0) {
        return 0;
    }
    a.RemoveJoystickAxis(joystick, axis);
    // AddAxis also drops what the mouse axis did before, such as turning the turret.
    a.AddAxis(AVJOYSTICK_MOUSE, mouseAxis, function, 0);
    MouseButtons(a);
    if (function == AVAXIS_ELEVATOR) {
        TurretKeys(a);
    }
    return 1;
}

}  // namespace

// With the SetDefault table and no joystick, elevator and aileron move to mouse axes 1 and 0,
// displacing the turret axes; fire, weapon choice and radar go to the mouse buttons, the turret to
// the arrow keys, and throttle and rudder lose their axes but keep their keys.
int AvVerifyAssignment(AvControlAssignment &a, AvInputDevices &devices)
{
    int notice = 0;
    MoveToMouse(a, devices, AVAXIS_ELEVATOR, AVBUTTON_ELEVATORUP, AVBUTTON_ELEVATORDOWN, 1, notice);
    MoveToMouse(a, devices, AVAXIS_AILERON, AVBUTTON_AILERONLEFT, AVBUTTON_AILERONRIGHT, 0, notice);
    // Elevator and aileron are skipped, which preserves an entry that MoveToMouse kept because its
    // keys exist.
    for (int f = 1; f < AVAXIS_COUNT; ++f) {
        int joystick, axis, reverse;
        if (f == AVAXIS_ELEVATOR || f == AVAXIS_AILERON ||
            a.GetJoystickAxisOfAxisFunction(joystick, axis, reverse, f) != 1 ||
            JoystickPresent(devices, joystick, axis)) {
            continue;
        }
        a.RemoveAxisFunction(f);
        a.RemoveJoystickAxis(joystick, axis);
    }
    return 1;
}
