#ifndef AVCONTROLASSIGNMENT_H
#define AVCONTROLASSIGNMENT_H

// AvControlAssignment: which joystick axis drives which axis function, and
// which joystick button and key trigger which button function. Kept in
// "config/ctlassign.cfg":
//   VER 20060828
//   AXS 0 1 ELEVATOR REV
//   AXS M 0 TURRETHDG
//   TRG 0 0 FIREWEAPON
//   KEY SPACE FIREWEAPON
//   DZELV FALSE
//   END
// followed by a help block of REM lines that readers skip.
//
// Every function has at most one axis, one button and one key, and every
// axis, button and key at most one function: each add first removes what
// it would duplicate. Joystick ids are 0 to 3 (3 is the mouse), axes 0 to
// 5, buttons 0 to 31, keys 1 to 100; anything else is refused.

#include "core/kwarray.h"
#include "world/input/avcontrolnames.h"
#include "world/input/avinputdevices.h"

class AvControlAssignment
{
public:
    struct Axis {
        int joystick, axis, reverse, function;
    };
    struct Button {
        int joystick, button, function;
    };
    struct Key {
        int key, function;
    };

    int numberKeys;  // not 1: the digit keys control nothing
    int keyboard;    // not 1: no key controls anything
    int deadZoneElevator, deadZoneAileron, deadZoneRudder;
    KwArray<Axis> axes;
    KwArray<Button> buttons;
    KwArray<Key> keys;

    AvControlAssignment();  // the joystick preset

    int GetButtonFunctionOfKey(int key) const;
    int GetButtonFunction(int joystick, int button) const;
    int GetKeyOfButtonFunction(int function) const;
    int GetJoystickButtonOfButtonFunction(int &joystick, int &button, int function) const;
    // 1 and the axis, or 0 with joystick and axis -1 (reverse untouched).
    int GetJoystickAxisOfAxisFunction(int &joystick, int &axis, int &reverse, int function) const;
    // states: AVJOYSTICK_IDS device states, or null for none.
    int IsButtonFunctionActive(int function, const AvJoystickState *states,
                               const AvInputDevices &devices) const;

    int AddAxis(int joystick, int axis, int function, int reverse);
    int AddButton(int joystick, int button, int function);
    int AddKey(int key, int function);
    int RemoveAxisFunction(int function);
    int RemoveJoystickAxis(int joystick, int axis);
    int RemoveButtonFunction(int function);
    int RemoveJoystickButton(int joystick, int button);
    int RemoveKeyFunction(int function);
    int RemoveKey(int key);
    void Clear();
    // The queries search the entries themselves, so they are current after
    // every change; kept for the callers that rebuild after changes.
    void BuildLookupTables()
    {
    }

    void SetDefaultKeys();
    void SetDefault();
    void SetDefaultMouse();
    void SetDefaultKeyboard();

    // 0 when the file cannot be opened (the assignment unchanged); else 1,
    // after one message naming file and line for each line not understood.
    int Load(const char *fileName);
    int Save(const char *fileName) const;  // 0 when it cannot be written
};

// Adapts the assignment to the devices present: an elevator or aileron axis
// on a missing joystick moves to the mouse (with the mouse buttons, and for
// the elevator the turret keys) unless both keys of that control exist,
// after the joystick notice, shown once; any other axis on a missing device
// is dropped. 1.
int AvVerifyAssignment(AvControlAssignment &assignment, AvInputDevices &devices);

#endif
