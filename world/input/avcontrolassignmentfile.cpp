// The control-assignment file: reading, and writing with its help block.

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "core/kwlog.h"
#include "core/kwsplit.h"
#include "world/input/avcontrolassignment.h"
#include "world/data/avdataline.h"
#include "world/data/avdatawords.h"

namespace {

const int kVersion = 20060828;
const int kWheelVersion = 20060513;

int JoystickWord(const char *w)
{
    return w[0] == 'M' ? AVJOYSTICK_MOUSE : atoi(w);
}

int DeadZone(int &flag, const char *word)
{
    if (strcmp(word, "TRUE") == 0) {
        flag = 1;
    } else if (strcmp(word, "FALSE") == 0) {
        flag = 0;
    }
    return 1;
}

// 1 when the line was understood (an unknown function name included); 0
// for an unknown first word, too few words or numbers out of range.
int ReadLine(AvControlAssignment &a, int count, char *const w[], int &version, int &end)
{
    const char *k = w[0];
    if (strcmp(k, "END") == 0) {
        end = 1;
        return 1;
    }
    if (strcmp(k, "REM") == 0) {
        return 1;
    }
    if (strcmp(k, "VER") == 0 && count >= 2) {
        version = atoi(w[1]);
        return 1;
    }
    if (strcmp(k, "AXS") == 0 && count >= 4) {
        int function = AvGetAxisFunctionCode(w[3]);
        int reverse = count >= 5 && strcmp(w[4], "REV") == 0;
        return function == 0 || a.AddAxis(JoystickWord(w[1]), atoi(w[2]), function, reverse) == 1;
    }
    if (strcmp(k, "TRG") == 0 && count >= 4) {
        return a.AddButton(JoystickWord(w[1]), atoi(w[2]), AvGetButtonFunctionCode(w[3]));
    }
    if (strcmp(k, "KEY") == 0 && count >= 3) {
        int key = AvGetKeyCode(w[1]), function = AvGetButtonFunctionCode(w[2]);
        return key == 0 || function == 0 || a.AddKey(key, function) == 1;
    }
    int *const flags[] = {&a.deadZoneElevator, &a.deadZoneAileron, &a.deadZoneRudder};
    const char *const names[] = {"DZELV", "DZAIL", "DZRUD"};
    for (int i = 0; i < 3; ++i) {
        if (strcmp(k, names[i]) == 0 && count >= 2) {
            return DeadZone(*flags[i], w[1]);
        }
    }
    return 0;
}

}  // namespace

int AvControlAssignment::Load(const char *fileName)
{
    FILE *fp = fopen(fileName, "r");
    if (fp == nullptr) {
        return 0;
    }
    Clear();
    int version = 0, end = 0;
    KwString line;
    const char *text;
    for (int lineNo = 1; end == 0 && (text = AvReadDataLine(line, fp)) != nullptr; ++lineNo) {
        char buf[AVDATALINE_MAX_CHARS + 1];
        char *words[17];
        int count = AvSplitDataLine(buf, text, words, 16);
        if (count > 0 && ReadLine(*this, count, words, version, end) != 1) {
            KwLogAt(KWLOG_ERROR, fileName, lineNo, "Error: %s\n", line.GetArray());
        }
    }
    fclose(fp);
    if (version < kWheelVersion) {
        AddKey(AVKEY_WHEELUP, AVBUTTON_VIEWZOOM);
        AddKey(AVKEY_WHEELDOWN, AVBUTTON_VIEWMOOZ);
    }
    BuildLookupTables();
    return 1;
}

namespace {

void WriteJoystick(FILE *fp, const char *keyword, int joystick)
{
    if (joystick == AVJOYSTICK_MOUSE) {
        fprintf(fp, "%s M", keyword);
    } else {
        fprintf(fp, "%s %d", keyword, joystick);
    }
}

void WriteHelp(FILE *fp)
{
    static const char *const head[] = {
        "REM Joystick Axis Assignment", "REM   AXS joyId joyAxs AxisFunction", "REM       or",
        "REM   AXS joyId joyAxs AxisFunction REV", "REM ", "REM   joyId='M' means mouse",
    };
    for (const char *l : head) {
        fprintf(fp, "%s\n", l);
    }
    fprintf(fp, "REM   joyId must be 0<=joyId<=%d\n", AVJOYSTICK_MOUSE);
    fprintf(fp, "REM   joyAxs must be 0<=joyAxs<=%d\n", AVJOYSTICK_AXES - 1);
    fprintf(fp, "REM   joyId=%d also means mouse, but it may change in the future versions.\n", AVJOYSTICK_MOUSE);
    fprintf(fp, "REM   \"REV\" at the end of line means reverse.\nREM \nREM Joystick Trigger Assignment\n");
    fprintf(fp, "REM   TRG joyId joyTrg ButtonFunction\nREM \n");
    fprintf(fp, "REM   joyTrg must be 0<=joyTrg<=%d\n", AVJOYSTICK_BUTTONS - 1);
    fprintf(fp, "REM \nREM Keyboard Assignment\nREM   KEY keyCode ButtonFunction\nREM \nREM List of AxisFunctions\n");
    for (int i = 0; i < AVAXIS_COUNT; ++i) {
        fprintf(fp, "REM   %-16s %s\n", AvGetAxisFunctionKeyword(i), AvGetAxisFunctionLabel(i));
    }
    fprintf(fp, "REM Use dead zone (for overly sensitive joysticks)\n");
    fprintf(fp, "REM   DZELV TRUE/FALSE   <- Elevator axis\nREM   DZAIL TRUE/FALSE   <- Aileron axis\n");
    fprintf(fp, "REM   DZRUD TRUE/FALSE   <- Rudder axis\nREM\nREM List of ButtonFunctions \n");
    for (int i = 0; i < AVBUTTON_COUNT; ++i) {
        fprintf(fp, "REM   %-16s %s\n", AvGetButtonFunctionKeyword(i), AvGetButtonFunctionLabel(i));
    }
    fprintf(fp, "REM\nREM List of KeyCodes\n");
    for (int i = 0; i < AVKEY_COUNT; ++i) {
        if (AvGetKeyKeyword(i) != nullptr) {
            fprintf(fp, "REM   %-16s %s\n", AvGetKeyKeyword(i), AvGetKeyLabel(i));
        }
    }
    fprintf(fp, "REM\n");
}

}  // namespace

int AvControlAssignment::Save(const char *fileName) const
{
    FILE *fp = fopen(fileName, "w");
    if (fp == nullptr) {
        return 0;
    }
    fprintf(fp, "VER %d\n", kVersion);
    for (int j = 0; j < AVJOYSTICK_IDS; ++j) {
        for (int x = 0; x < AVJOYSTICK_AXES; ++x) {
            for (int f = 0; f < AVAXIS_COUNT; ++f) {
                int jj, xx, reverse = 0;
                if (GetJoystickAxisOfAxisFunction(jj, xx, reverse, f) == 1 && jj == j && xx == x) {
                    WriteJoystick(fp, "AXS", j);
                    fprintf(fp, " %d %s %s\n", x, AvGetAxisFunctionKeyword(f), reverse ? "REV" : "");
                }
            }
        }
    }
    for (int j = 0; j < AVJOYSTICK_IDS; ++j) {
        for (int b = 0; b < AVJOYSTICK_BUTTONS; ++b) {
            int f = GetButtonFunction(j, b);
            if (f != 0) {
                WriteJoystick(fp, "TRG", j);
                fprintf(fp, " %d %s\n", b, AvGetButtonFunctionKeyword(f));
            }
        }
    }
    for (int k = 1; k < AVKEY_COUNT; ++k) {
        int f = -1;
        for (int i = keys.GetN() - 1; i >= 0 && f < 0; --i) {
            f = keys[i].key == k ? keys[i].function : -1;
        }
        if (f > 0) {
            fprintf(fp, "KEY %s %s\n", AvGetKeyKeyword(k), AvGetButtonFunctionKeyword(f));
        }
    }
    fprintf(fp, "DZELV %s\nDZAIL %s\nDZRUD %s\nEND\n", deadZoneElevator ? "TRUE" : "FALSE",
            deadZoneAileron ? "TRUE" : "FALSE", deadZoneRudder ? "TRUE" : "FALSE");
    WriteHelp(fp);
    fclose(fp);
    return 1;
}
