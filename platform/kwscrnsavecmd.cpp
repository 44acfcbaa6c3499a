/*
 * Parses a screen saver's command line into a mode and a window handle. The option letter finds a
 * table row, whose rule says whether a handle is forbidden, required or optional, and the rest of
 * the line is checked against that rule. The result is filled in only once the whole line is
 * accepted, so a refused line leaves the bad-command mode and window 0.
 */
#include "platform/kwscrnsavecmd.h"

namespace {

enum HandleRule { HANDLE_NONE, HANDLE_REQUIRED, HANDLE_OPTIONAL };

struct OptionRow {
    char letter;  // lower case
    KWSCREENSAVERMODE mode;
    HandleRule handle;
};

const OptionRow optionTable[] = {
    {'s', KWSCREENSAVER_FULLSCREEN, HANDLE_NONE},
    {'p', KWSCREENSAVER_PREVIEW, HANDLE_REQUIRED},
    {'l', KWSCREENSAVER_PREVIEW, HANDLE_REQUIRED},
    {'c', KWSCREENSAVER_CONFIGURE, HANDLE_OPTIONAL},
    {'a', KWSCREENSAVER_PASSWORD, HANDLE_OPTIONAL},
};

const char *SkipBlanks(const char *p)
{
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    return p;
}

const OptionRow *FindOption(char c)
{
    if (c >= 'A' && c <= 'Z') {
        c = (char)(c - 'A' + 'a');
    }
    for (const OptionRow &row : optionTable) {
        if (row.letter == c) {
            return &row;
        }
    }
    return nullptr;
}

// Reads a non-zero decimal number that fits a pointer-sized integer; moves p
// past its digits.
KWRESULT ReadHandle(const char *&p, uintptr_t *value)
{
    uintptr_t v = 0;
    const char *start = p;
    for (; *p >= '0' && *p <= '9'; ++p) {
        uintptr_t digit = (uintptr_t)(*p - '0');
        // Tested before multiplying, as unsigned arithmetic would wrap silently. With 32 bits,
        // 429496729 may still take the digit 5 but not 6.
        if (v > (UINTPTR_MAX - digit) / 10) {
            return KWERR;
        }
        v = v * 10 + digit;
    }
    if (p == start || v == 0) {
        return KWERR;
    }
    *value = v;
    return KWOK;
}

// The text after the option letter: the handle with its separators, then
// nothing but blanks.
KWRESULT ParseOptionTail(const char *p, HandleRule rule, uintptr_t *window)
{
    p = SkipBlanks(p);
    int colon = (*p == ':');
    if (colon) {
        p = SkipBlanks(p + 1);
    }
    int haveDigits = (*p >= '0' && *p <= '9');
    if (rule == HANDLE_NONE && (colon || haveDigits)) {
        return KWERR;
    }
    // A colon demands a number even where the handle is optional: "/c" is accepted with window 0,
    // "/c:" is refused.
    if (haveDigits || colon || rule == HANDLE_REQUIRED) {
        if (ReadHandle(p, window) != KWOK) {
            return KWERR;
        }
    }
    return *SkipBlanks(p) == 0 ? KWOK : KWERR;
}

}  // namespace

KWRESULT KwParseScreenSaverCommand(const char *line, KwScreenSaverCommand *command)
{
    command->mode = KWSCREENSAVER_BADCOMMAND;
    command->window = 0;
    const char *p = SkipBlanks(line != nullptr ? line : "");
    if (*p == 0) {
        command->mode = KWSCREENSAVER_CONFIGURE;
        return KWOK;
    }
    if (*p != '/' && *p != '-') {
        return KWERR;
    }
    // For a lone "/" this reads the terminator, which matches no row, so the test below stops
    // before it looks at p + 2.
    const OptionRow *option = FindOption(p[1]);
    uintptr_t window = 0;
    if (option == nullptr || ParseOptionTail(p + 2, option->handle, &window) != KWOK) {
        return KWERR;
    }
    command->mode = option->mode;
    command->window = window;
    return KWOK;
}
