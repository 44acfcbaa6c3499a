// The control-assignment file: reading, and writing with its help block.

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "core/kwlog.h"
#include "core/kwreadtext.h"
#include "world/input/avcontrolassignment.h"

namespace {

// Save writes this number on its VER line. Load compares a file's number only with kWheelVersion.
const int kVersion = 20060828;
// Files with a lower number get the two wheel keys added by Load. A file without a VER line counts
// as version 0, so it gets them too.
const int kWheelVersion = 20060513;

// The file's keywords, in the order Save writes them; a line's first word
// is matched exactly.
enum Keyword { VER, AXS, TRG, KEY, DZELV, DZAIL, DZRUD, END, REM, KEYWORD_COUNT };
// Indexed by Keyword, like kWordsNeeded, so a new keyword needs the same position in the enum and
// both tables. The lookup is given no count, hence the null entry at the end.
const char *const kKeywords[KEYWORD_COUNT + 1] = {"VER", "AXS", "TRG", "KEY", "DZELV",
                                                  "DZAIL", "DZRUD", "END", "REM", nullptr};
// Words needed by each line, its keyword included.
const int kWordsNeeded[KEYWORD_COUNT] = {2, 4, 4, 3, 2, 2, 2, 1, 1};

// The joystick word of the mouse (its first letter is what counts), and the
// word after an axis function that reverses the axis.
const char kMouseWord[] = "M";
// Compared as a whole word with case, unlike the mouse word.
const char kReverseWord[] = "REV";

// Ties a keyword to the flag it controls, so that ReadLine and Save work from one table and a
// further dead zone needs no code of its own in either.
struct DeadZone {
    Keyword keyword;
    int AvControlAssignment::*flag;
};
const DeadZone kDeadZones[] = {
    {DZELV, &AvControlAssignment::deadZoneElevator},
    {DZAIL, &AvControlAssignment::deadZoneAileron},
    {DZRUD, &AvControlAssignment::deadZoneRudder},
};

// Only the first letter is tested, so "MOUSE" means the mouse as well, and so does the plain
// number 3. The range is not checked here; AddAxis and AddButton refuse a bad id.
int JoystickWord(const char *w)
{
    return w[0] == kMouseWord[0] ? AVJOYSTICK_MOUSE : KwReadInteger(w);
}

// TRUE and FALSE set the flag; any other word leaves it, and the line stands.
int SetDeadZone(int &flag, const char *word)
{
    if (strcmp(word, "TRUE") == 0) {
        flag = 1;
    } else if (strcmp(word, "FALSE") == 0) {
        flag = 0;
    }
    return 1;
}

// Expects k to be AXS, TRG or KEY and count already checked against kWordsNeeded, since the words
// are indexed without a further test.
int ReadAssignment(AvControlAssignment &a, int k, int count, char *const w[])
{
    if (k == AXS) {
        int function = AvGetAxisFunctionCode(w[3]);
        // The count must be tested first: the fifth word is optional, and w[4] exists only when it
        // was given. "AXS 0 1 ELEVATOR REV" has five words and gives reverse 1.
        int reverse = count >= 5 && strcmp(w[4], kReverseWord) == 0;
        // Code 0 stands for an unknown name and for "NULL"; the line then passes with nothing
        // added and its numbers unread. "AXS 9 0 FOO" therefore brings no message, while "AXS 9 0
        // ELEVATOR" does, because AddAxis refuses joystick 9.
        return function == 0 || a.AddAxis(JoystickWord(w[1]), KwReadInteger(w[2]), function, reverse) == 1;
    }
    if (k == TRG) {
        return a.AddButton(JoystickWord(w[1]), KwReadInteger(w[2]), AvGetButtonFunctionCode(w[3]));
    }
    int key = AvGetKeyCode(w[1]), function = AvGetButtonFunctionCode(w[2]);
    return key == 0 || function == 0 || a.AddKey(key, function) == 1;
}

// 1 when the line was understood (an unknown function name included); 0
// for an unknown first word, too few words or numbers out of range.
int ReadLine(AvControlAssignment &a, int count, char *const w[], int &version, int &end)
{
    static KwKeyWordList list;
    const int k = KwLookUpKeyword(list, kKeywords, w[0]);
    // A negative k must be caught before it indexes the table. The count test also protects the
    // w[1] to w[3] reads further on: "AXS 0 1" has three words of the four needed and ends here.
    if (k < 0 || count < kWordsNeeded[k]) {
        return 0;
    }
    switch (k) {
    case END: end = 1; return 1;
    case REM: return 1;
    case VER: version = KwReadInteger(w[1]); return 1;
    case AXS: case TRG: case KEY: return ReadAssignment(a, k, count, w);
    default: break;
    }
    // Just the dead zone keywords get this far.
    for (const DeadZone &z : kDeadZones) {
        if (z.keyword == k) {
            return SetDeadZone(a.*z.flag, w[1]);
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
    // Comes after the open succeeded, so that a missing file leaves the assignment as it was. It
    // is needed because the lines only add to what is there.
    Clear();
    int version = 0, end = 0;
    KwString line;
    const char *text;
    // The end flag is tested before the next read, so nothing after END is parsed, the help block
    // included.
    for (int lineNo = 1; end == 0 && (text = KwReadDataLine(line, fp)) != nullptr; ++lineNo) {
        KwLineWords words(text, KwDataWords(16));
        // A line without words is skipped here because ReadLine looks at w[0] at once.
        if (words.Count() > 0 && ReadLine(*this, words.Count(), words.Words(), version, end) != 1) {
            KwLogAt(KWLOG_ERROR, fileName, lineNo, "Error: %s\n", line.GetArray());
        }
    }
    fclose(fp);
    // Has to wait until the whole file is read, when the version is known. Since an add removes
    // what it would duplicate, the wheel replaces a key that the old file gave to either zoom
    // function.
    if (version < kWheelVersion) {
        AddKey(AVKEY_WHEELUP, AVBUTTON_VIEWZOOM);
        AddKey(AVKEY_WHEELDOWN, AVBUTTON_VIEWMOOZ);
    }
    BuildLookupTables();
    return 1;
}

namespace {

// Writes the start of a line only; the caller continues with a blank, the remaining words and the
// newline.
void WriteJoystick(FILE *fp, Keyword keyword, int joystick)
{
    if (joystick == AVJOYSTICK_MOUSE) {
        fprintf(fp, "%s %s", kKeywords[keyword], kMouseWord);
    } else {
        fprintf(fp, "%s %d", kKeywords[keyword], joystick);
    }
}

// One remark line: the REM keyword, then the formatted rest as it stands
// (a rest that does not start with a blank is written without one).
void Remark(FILE *fp, const char *fmt, ...) KW_LOG_FORMAT(2, 3);

void Remark(FILE *fp, const char *fmt, ...)
{
    fputs(kKeywords[REM], fp);
    va_list ap;
    va_start(ap, fmt);
    vfprintf(fp, fmt, ap);
    va_end(ap);
    fputc('\n', fp);
}

// Lists the codes from 0 up to count. Key codes without a name give a null keyword and are left
// out, which also keeps null away from the %s.
void WriteNames(FILE *fp, int count, const char *(*keyword)(int), const char *(*label)(int))
{
    for (int i = 0; i < count; ++i) {
        if (keyword(i) != nullptr) {
            Remark(fp, "   %-16s %s", keyword(i), label(i));
        }
    }
}

// The limits are printed from the constants the program uses, so the text follows them when they
// change: six axes appear as "joyAxs<=5".
void WriteHelp(FILE *fp)
{
    const char *const *k = kKeywords;
    Remark(fp, " Joystick Axis Assignment");
    Remark(fp, "   %s joyId joyAxs AxisFunction", k[AXS]);
    Remark(fp, "       or");
    Remark(fp, "   %s joyId joyAxs AxisFunction %s", k[AXS], kReverseWord);
    Remark(fp, " ");
    Remark(fp, "   joyId='%s' means mouse", kMouseWord);
    Remark(fp, "   joyId must be 0<=joyId<=%d", AVJOYSTICK_MOUSE);
    Remark(fp, "   joyAxs must be 0<=joyAxs<=%d", AVJOYSTICK_AXES - 1);
    Remark(fp, "   joyId=%d also means mouse, but it may change in the future versions.", AVJOYSTICK_MOUSE);
    Remark(fp, "   \"%s\" at the end of line means reverse.", kReverseWord);
    Remark(fp, " ");
    Remark(fp, " Joystick Trigger Assignment");
    Remark(fp, "   %s joyId joyTrg ButtonFunction", k[TRG]);
    Remark(fp, " ");
    Remark(fp, "   joyTrg must be 0<=joyTrg<=%d", AVJOYSTICK_BUTTONS - 1);
    Remark(fp, " ");
    Remark(fp, " Keyboard Assignment");
    Remark(fp, "   %s keyCode ButtonFunction", k[KEY]);
    Remark(fp, " ");
    Remark(fp, " List of AxisFunctions");
    WriteNames(fp, AVAXIS_COUNT, AvGetAxisFunctionKeyword, AvGetAxisFunctionLabel);
    Remark(fp, " Use dead zone (for overly sensitive joysticks)");
    Remark(fp, "   %s TRUE/FALSE   <- Elevator axis", k[DZELV]);
    Remark(fp, "   %s TRUE/FALSE   <- Aileron axis", k[DZAIL]);
    Remark(fp, "   %s TRUE/FALSE   <- Rudder axis", k[DZRUD]);
    Remark(fp, "%s", "");
    Remark(fp, " List of ButtonFunctions ");
    WriteNames(fp, AVBUTTON_COUNT, AvGetButtonFunctionKeyword, AvGetButtonFunctionLabel);
    Remark(fp, "%s", "");
    Remark(fp, " List of KeyCodes");
    WriteNames(fp, AVKEY_COUNT, AvGetKeyKeyword, AvGetKeyLabel);
    Remark(fp, "%s", "");
}

}  // namespace

// The keywords come from the reader's table, written in its order.
int AvControlAssignment::Save(const char *fileName) const
{
    FILE *fp = fopen(fileName, "w");
    if (fp == nullptr) {
        return 0;
    }
    fprintf(fp, "%s %d\n", kKeywords[VER], kVersion);
    for (int j = 0; j < AVJOYSTICK_IDS; ++j) {
        for (int x = 0; x < AVJOYSTICK_AXES; ++x) {
            for (int f = 0; f < AVAXIS_COUNT; ++f) {
                int jj, xx, reverse = 0;
                // Each function is asked for its axis and written when that is the current one, so
                // the lines come out sorted by joystick and axis, whatever the order of the
                // entries.
                if (GetJoystickAxisOfAxisFunction(jj, xx, reverse, f) == 1 && jj == j && xx == x) {
                    WriteJoystick(fp, AXS, j);
                    fprintf(fp, " %d %s %s\n", x, AvGetAxisFunctionKeyword(f), reverse ? kReverseWord : "");
                }
            }
        }
    }
    for (int j = 0; j < AVJOYSTICK_IDS; ++j) {
        for (int b = 0; b < AVJOYSTICK_BUTTONS; ++b) {
            int f = GetButtonFunction(j, b);
            if (f != 0) {
                WriteJoystick(fp, TRG, j);
                fprintf(fp, " %d %s\n", b, AvGetButtonFunctionKeyword(f));
            }
        }
    }
    for (int k = 1; k < AVKEY_COUNT; ++k) {
        int f = -1;
        // Searches the entries directly, so numberKeys and keyboard have no influence on what is
        // saved. The last entry for a key wins; one with function 0 ends the search but writes no
        // line.
        for (int i = keys.GetN() - 1; i >= 0 && f < 0; --i) {
            f = keys[i].key == k ? keys[i].function : -1;
        }
        if (f > 0) {
            fprintf(fp, "%s %s %s\n", kKeywords[KEY], AvGetKeyKeyword(k), AvGetButtonFunctionKeyword(f));
        }
    }
    for (const DeadZone &z : kDeadZones) {
        fprintf(fp, "%s %s\n", kKeywords[z.keyword], this->*z.flag ? "TRUE" : "FALSE");
    }
    // Must precede the help block, as this is where Load stops.
    fprintf(fp, "%s\n", kKeywords[END]);
    WriteHelp(fp);
    fclose(fp);
    return 1;
}
