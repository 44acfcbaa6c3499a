/*
 * Translates between the numeric codes of axis functions, button functions and keys and their two
 * texts: the keyword used in the assignment file and the label for people. There is one constant
 * table for each kind, and the position of an entry is its code. The public functions merely
 * choose a table and its size; Keyword, Label and Code do the work for all three kinds. Code to
 * text is a checked index that gives null when there is no name, and text to code is a search that
 * gives 0 when nothing matches.
 */
#include "world/input/avcontrolnames.h"

#include <string.h>

namespace {

// Both strings are literals, so the pointers handed out stay valid for the whole run and must not
// be freed. An entry has either both texts or neither.
struct Name {
    const char *keyword;
    const char *label;
};

// The position must agree with the AVAXIS codes: ELEVATOR is entry 2, TRIM entry 7. Saved files
// hold the keyword and not the number, so changing a keyword makes existing AXS lines unknown, and
// these are passed over without a message. A label can change freely as far as reading the file
// goes.
const Name kAxes[AVAXIS_COUNT] = {
    {"NULL", "NULL"},
    {"AILERON", "Aileron"},
    {"ELEVATOR", "Elevator"},
    {"THROTTLE", "Throttle"},
    {"RUDDER", "Rudder"},
    {"FLAP", "Flap"},
    {"LANDINGGEAR", "Landing Gear"},
    {"TRIM", "Elevator Trim"},
    {"NOZZLE", "VTOL Nozzle Up/Down (Droop Nose)"},
    {"VGW", "Variable Geometry Wing"},
    {"SPOILERBRAKE", "AirBrake + Brake"},
    {"SPOILER", "AirBrake"},
    {"BRAKE", "Brake"},
    {"POVX", "X Axis of Point of View"},
    {"POVY", "Y Axis of Point of View"},
    {"TURRETHDG", "Rotating Turret Heading"},
    {"TURRETPCH", "Rotating Turret Pitch"},
};

// The position must agree with the AVBUTTON codes; TRIMUP, for example, is entry 10. Keywords must
// stay single words, because a line of the file is split into words and the function is one of
// them; labels may contain blanks. Several keywords, such as FLAP and SPOILER, are also axis
// keywords with another code, so a keyword means something only together with its table.
const Name kButtons[AVBUTTON_COUNT] = {
    {"NULL", "NULL"},
    {"ELEVATORUP", "Elevator Up"},
    {"ELEVATORNEUTRAL", "Elevator Neutral"},
    {"ELEVATORDOWN", "Elevator Down"},
    {"AILERONLEFT", "Aileron Left"},
    {"AILERONNEUTRAL", "Aileron Neutral"},
    {"AILERONRIGHT", "Aileron Right"},
    {"RUDDERLEFT", "Rudder Left"},
    {"RUDDERCENTER", "Rudder Center"},
    {"RUDDERRIGHT", "Rudder Right"},
    {"TRIMUP", "Elevator Trim Up"},
    {"TRIMDOWN", "Elevator Trim Down"},
    {"AUTOTRIM", "Auto Trim"},
    {"THROTTLEUP", "Throttle Add Power"},
    {"THROTTLEDOWN", "Throttle Reduce Power"},
    {"THROTTLEMAX", "Throttle Max"},
    {"THROTTLEIDLE", "Throttle Min (Idle)"},
    {"AFTERBURNER", "Afterburner"},
    {"NOZZLEUP", "Nozzle Up (Droop Nose Up)"},
    {"NOZZLEDOWN", "Nozzle Down (Droop Nose Down)"},
    {"VGWEXTEND", "Extend Variable Geometry Wing"},
    {"VGWRETRACT", "Retract Variable Geometry Wing"},
    {"LANDINGGEAR", "Landing Gear Extend/Retract"},
    {"FLAP", "Flap Up/Down"},
    {"FLAPUP", "Flap Up"},
    {"FLAPDOWN", "Flap Down"},
    {"FLAPFULLUP", "Flap Full Up"},
    {"FLAPFULLDOWN", "Flap Full Down"},
    {"SPOILERBRAKE", "Spoiler and Brake On/Off"},
    {"SPOILER", "Spoiler Extend/Retract"},
    {"SPOILEREXTEND", "Spoiler Extend"},
    {"SPOILERRETRACT", "Spoiler Retract"},
    {"SPOILERHOLD", "Spoiler On When Pressed"},
    {"BRAKEONOFF", "Brake On/Off"},
    {"BRAKEHOLD", "Brake On When Pressed"},
    {"FIREWEAPON", "Fire Selected Weapon"},
    {"FIREGUN", "Fire Machine Gun"},
    {"FIREAAM", "Fire AAM"},
    {"FIREAGM", "Fire AGM"},
    {"FIREROCKET", "Fire Rocket"},
    {"DROPBOMB", "Drop Bomb"},
    {"DISPENSEFLARE", "Dispense Flare"},
    {"SMOKE", "Smoke"},
    {"SELECTWEAPON", "Select Weapon"},
    {"RADAR", "Radar"},
    {"RADARRANGEUP", "Radar Range Up"},
    {"RADARRANGEDOWN", "Radar Range Down"},
    {"ILS", "ILS On/Off"},
    {"VELOCITYINDICATOR", "Velocity Indicator On/Off"},
    {"OPENAUTOPILOTMENU", "Open Autopilot Menu"},
    {"OPENRADIOCOMMMENU", "Open Radio Comm Menu"},
    {"COCKPITVIEW", "Cockpit View"},
    {"OUTSIDEPLAYERVIEW", "Outside Player View"},
    {"COMPUTERAIRPLANEVIEW", "Computer Airplane View"},
    {"WEAPONVIEW", "Weapon View"},
    {"ILSVIEW", "ILS View"},
    {"OUTSIDEPLAYERVIEW2", "Outside Player View 2"},
    {"OUTSIDEPLAYERVIEW3", "Outside Player View 3"},
    {"CONTROLTOWERVIEW", "Control Tower View"},
    {"CHANGEAIRPLANE", "Change Airplane in Replay Record Mode"},
    {"LOOKFORWARD", "Look Forward"},
    {"LOOKRIGHT", "Look Right"},
    {"LOOKLEFT", "Look Left"},
    {"LOOKBACK", "Look Back"},
    {"LOOKUP", "Look Up"},
    {"LOOKDOWN", "Look Down"},
    {"REVERSETHRUST", "Reverse Thrust"},
    {"OPENSUBWINDOWMENU", "Open Sub-Window Menu"},
    {"CHANGEHUDCOLOR", "Change HUD Color"},
    {"PAUSESIMULATION", "Pause Simulation"},
    {"GHOSTVIEW", "Ghost View"},
    {"OPENVORMENU", "Select VOR"},
    {"ROTATEVORLEFT", "Rotate VOR to the Left"},
    {"ROTATEVORRIGHT", "Rotate VOR to the Right"},
    {"BOMBBAYDOOR", "Open/Close Bomb Bay Door"},
    {"INFLIGHTCFG", "In-Flight Config Change"},
    {"INFLTMESSAGE", "Send Message Over Network"},
    {"TURRETLEFT", "Rotate Turret Left"},
    {"TURRETRIGHT", "Rotate Turret Right"},
    {"TURRETUP", "Rotate Turret Up"},
    {"TURRETDOWN", "Rotate Turret Down"},
    {"VIEWZOOM", "Zoom In"},
    {"VIEWMOOZ", "Zoom Out"},
};

// By code; codes without a key have no names.
const Name kKeys[AVKEY_COUNT] = {
    {nullptr, nullptr},  // 0
    {"SPACE", "Space"},  // 1
    {"0", "0"},  // 2
    {"1", "1"},  // 3
    {"2", "2"},  // 4
    {"3", "3"},  // 5
    {"4", "4"},  // 6
    {"5", "5"},  // 7
    {"6", "6"},  // 8
    {"7", "7"},  // 9
    {"8", "8"},  // 10
    {"9", "9"},  // 11
    {"A", "A"},  // 12
    {"B", "B"},  // 13
    {"C", "C"},  // 14
    {"D", "D"},  // 15
    {"E", "E"},  // 16
    {"F", "F"},  // 17
    {"G", "G"},  // 18
    {"H", "H"},  // 19
    {"I", "I"},  // 20
    {"J", "J"},  // 21
    {"K", "K"},  // 22
    {"L", "L"},  // 23
    {"M", "M"},  // 24
    {"N", "N"},  // 25
    {"O", "O"},  // 26
    {"P", "P"},  // 27
    {"Q", "Q"},  // 28
    {"R", "R"},  // 29
    {"S", "S"},  // 30
    {"T", "T"},  // 31
    {"U", "U"},  // 32
    {"V", "V"},  // 33
    {"W", "W"},  // 34
    {"X", "X"},  // 35
    {"Y", "Y"},  // 36
    {"Z", "Z"},  // 37
    {"ESC", "Esc"},  // 38
    {"F1", "F1"},  // 39
    {"F2", "F2"},  // 40
    {"F3", "F3"},  // 41
    {"F4", "F4"},  // 42
    {"F5", "F5"},  // 43
    {"F6", "F6"},  // 44
    {"F7", "F7"},  // 45
    {"F8", "F8"},  // 46
    {"F9", "F9"},  // 47
    {"F10", "F10"},  // 48
    {"F11", "F11"},  // 49
    {"F12", "F12"},  // 50
    {nullptr, nullptr},  // 51
    {"CAPSLOCK", "Caps Lock"},  // 52
    {"SCROLLLOCK", "Scroll Lock"},  // 53
    {"PAUSEBREAK", "Pause"},  // 54
    {"BS", "Backspace"},  // 55
    {"TAB", "Tab"},  // 56
    {"ENTER", "Enter"},  // 57
    {"SHIFT", "Shift"},  // 58
    {"CTRL", "Ctrl"},  // 59
    {nullptr, nullptr},  // 60
    {"INS", "Insert"},  // 61
    {"DEL", "Delete"},  // 62
    {"HOME", "Home"},  // 63
    {"END", "End"},  // 64
    {"PAGEUP", "Page Up"},  // 65
    {"PAGEDOWN", "Page Down"},  // 66
    {"UP", "Up Arrow"},  // 67
    {"DOWN", "Down Arrow"},  // 68
    {"LEFT", "Left Arrow"},  // 69
    {"RIGHT", "Right Arrow"},  // 70
    {"NUMLOCK", "Num Lock"},  // 71
    {"TILDA", "~"},  // 72
    {"MINUS", "-"},  // 73
    {"PLUS", "+"},  // 74
    {"LBRACKET", "["},  // 75
    {"RBRACKET", "]"},  // 76
    {"BACKSLASH", "\\"},  // 77
    {"SEMICOLON", ";"},  // 78
    {"SINGLEQUOTE", "'"},  // 79
    {"COMMA", ","},  // 80
    {"DOT", "."},  // 81
    {"SLASH", "/"},  // 82
    {"TEN0", "0 (NUMPAD)"},  // 83
    {"TEN1", "1 (NUMPAD)"},  // 84
    {"TEN2", "2 (NUMPAD)"},  // 85
    {"TEN3", "3 (NUMPAD)"},  // 86
    {"TEN4", "4 (NUMPAD)"},  // 87
    {"TEN5", "5 (NUMPAD)"},  // 88
    {"TEN6", "6 (NUMPAD)"},  // 89
    {"TEN7", "7 (NUMPAD)"},  // 90
    {"TEN8", "8 (NUMPAD)"},  // 91
    {"TEN9", "9 (NUMPAD)"},  // 92
    {"TENDOT", ". (NUMPAD)"},  // 93
    {"TENSLASH", "/ (NUMPAD)"},  // 94
    {"TENSTAR", "* (NUMPAD)"},  // 95
    {"TENMINUS", "- (NUMPAD)"},  // 96
    {"TENPLUS", "+ (NUMPAD)"},  // 97
    {nullptr, nullptr},  // 98
    {"WHEELUP", "Mouse Wheel Up"},  // 99
    {"WHEELDOWN", "Mouse Wheel Down"},  // 100
};

// The range test comes before the index, so a negative code or one of n and above gives null. A
// code within the range can give null as well, as key code 51 does, so callers that print the
// result have to check it or know that the code has a name.
const char *Keyword(const Name *table, int n, int code)
{
    return code >= 0 && code < n ? table[code].keyword : nullptr;
}

// Null in the same cases as Keyword, because the entries without a name lack both texts. Checking
// one of the two is therefore enough before using both, as WriteNames does.
const char *Label(const Name *table, int n, int code)
{
    return code >= 0 && code < n ? table[code].label : nullptr;
}

// The reverse of Keyword: a search from entry 0 that returns the position of the match. The
// comparison is exact, so "elevator" in small letters is not found. A table must not hold the same
// keyword twice, or the later entry could never be reached from its name.
int Code(const Name *table, int n, const char *keyword)
{
    // A null keyword ends the loop before its first pass and gives 0, like an unknown one.
    for (int i = 0; keyword != nullptr && i < n; ++i) {
        // The key table has entries without a keyword, and strcmp must not be given null, so these
        // are stepped over first.
        if (table[i].keyword != nullptr && strcmp(table[i].keyword, keyword) == 0) {
            return i;
        }
    }
    // In the axis and button tables 0 is also the code of "NULL", so a caller cannot tell an
    // unknown name from that one. ReadAssignment relies on 0 meaning that there is nothing to
    // assign.
    return 0;
}

}  // namespace

// The label can differ a good deal from the keyword: code 11 is "AirBrake" here and SPOILER in the
// file.
const char *AvGetAxisFunctionLabel(int code)
{
    return Label(kAxes, AVAXIS_COUNT, code);
}

// Each code from 0 to AVAXIS_COUNT - 1 has a keyword, so Save can print the result without a test.
const char *AvGetAxisFunctionKeyword(int code)
{
    return Keyword(kAxes, AVAXIS_COUNT, code);
}

// Looks only among the axis functions: "LANDINGGEAR" gives 6 here but 22 as a button function.
int AvGetAxisFunctionCode(const char *keyword)
{
    return Code(kAxes, AVAXIS_COUNT, keyword);
}

const char *AvGetButtonFunctionLabel(int code)
{
    return Label(kButtons, AVBUTTON_COUNT, code);
}

// Code 0 gives the text "NULL", not a null pointer.
const char *AvGetButtonFunctionKeyword(int code)
{
    return Keyword(kButtons, AVBUTTON_COUNT, code);
}

// Returns 0 for a name that exists only as an axis function, such as "ELEVATOR".
int AvGetButtonFunctionCode(const char *keyword)
{
    return Code(kButtons, AVBUTTON_COUNT, keyword);
}

// Number pad keys are told apart by their label: code 2 is "0" and code 83 is "0 (NUMPAD)".
const char *AvGetKeyLabel(int code)
{
    return Label(kKeys, AVKEY_COUNT, code);
}

// Null for codes 0, 51, 60 and 98 as well as for those out of range.
const char *AvGetKeyKeyword(int code)
{
    return Keyword(kKeys, AVKEY_COUNT, code);
}

// Digits are names here, not numbers: "1" gives code 3 and "TEN1" gives 84.
int AvGetKeyCode(const char *keyword)
{
    return Code(kKeys, AVKEY_COUNT, keyword);
}
