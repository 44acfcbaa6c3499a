/*
 * Checks what KwParseScreenSaverCommand makes of a screen saver's command line: a result code, a
 * mode and a window handle. Rows of lines with their expected outcome go through Check, which
 * compares all three. Separate tests cover a null line and handles at and beyond the width of a
 * pointer.
 */
#include "platform/kwscrnsavecmd.h"

#include <stdio.h>
#include <string.h>

#include <gtest/gtest.h>

namespace {

struct Row {
    const char *line;
    KWRESULT result;
    KWSCREENSAVERMODE mode;
    uintptr_t window;
};

void Check(const Row &r)
{
    // Filled beforehand so that a field the parser leaves alone is noticed: no row expects the
    // handle 77.
    KwScreenSaverCommand command = {KWSCREENSAVER_PASSWORD, 77};
    EXPECT_EQ(r.result, KwParseScreenSaverCommand(r.line, &command)) << "[" << r.line << "]";
    EXPECT_EQ(r.mode, command.mode) << "[" << r.line << "]";
    EXPECT_EQ(r.window, command.window) << "[" << r.line << "]";
}

TEST(KwParseScreenSaverCommand, AcceptedForms)
{
    // The switch letter counts in either case after a slash or a dash, and a handle may follow
    // directly or after blanks or a colon. /c and /a do without a handle and then give 0; /l gives
    // the same mode as /p.
    const Row rows[] = {
        {"", KWOK, KWSCREENSAVER_CONFIGURE, 0},
        {"  \t ", KWOK, KWSCREENSAVER_CONFIGURE, 0},
        {"/s", KWOK, KWSCREENSAVER_FULLSCREEN, 0},
        {"/S", KWOK, KWSCREENSAVER_FULLSCREEN, 0},
        {" -s ", KWOK, KWSCREENSAVER_FULLSCREEN, 0},
        {"/p 1234", KWOK, KWSCREENSAVER_PREVIEW, 1234},
        {"-P:1234", KWOK, KWSCREENSAVER_PREVIEW, 1234},
        {"/p1234", KWOK, KWSCREENSAVER_PREVIEW, 1234},
        {"/p \t 65538  ", KWOK, KWSCREENSAVER_PREVIEW, 65538},
        {"/p : 7", KWOK, KWSCREENSAVER_PREVIEW, 7},
        {"/l 99", KWOK, KWSCREENSAVER_PREVIEW, 99},
        {"/L:0099", KWOK, KWSCREENSAVER_PREVIEW, 99},
        {"/c", KWOK, KWSCREENSAVER_CONFIGURE, 0},
        {"/C:4242", KWOK, KWSCREENSAVER_CONFIGURE, 4242},
        {"-c 4242", KWOK, KWSCREENSAVER_CONFIGURE, 4242},
        {"/a 12", KWOK, KWSCREENSAVER_PASSWORD, 12},
        {"-A", KWOK, KWSCREENSAVER_PASSWORD, 0},
        {"/p 4294967295", KWOK, KWSCREENSAVER_PREVIEW, 4294967295u},
    };
    for (const Row &r : rows) {
        Check(r);
    }
}

TEST(KwParseScreenSaverCommand, BadLinesLeaveNoHandle)
{
    // Among these are a handle given to /s, /p with no handle or with 0, a colon with no number
    // after it, and signs, hex digits or further text around a number.
    const char *bad[] = {
        "s",         "/",          "-",       "/x",     "/save",  "/s 12",     "/s:",
        "/s x",      "/p",         "/p ",     "/p:",    "/p xyz", "/p 12x",    "/p 0",
        "/p -5",     "/p 12 34",   "/c:",     "/c x",   "/a:",    "//s",       "/p 0x1f",
        "/c:12:34",  "/p 1,2",     "\\s",
    };
    for (const char *line : bad) {
        Check({line, KWERR, KWSCREENSAVER_BADCOMMAND, 0});
    }
}

TEST(KwParseScreenSaverCommand, NullLineIsConfiguration)
{
    KwScreenSaverCommand command;
    EXPECT_EQ(KWOK, KwParseScreenSaverCommand(nullptr, &command));
    EXPECT_EQ(KWSCREENSAVER_CONFIGURE, command.mode);
}

// The largest handle a pointer-sized integer holds is accepted; one more
// overflows and is refused instead of wrapping to a small, live handle.
TEST(KwParseScreenSaverCommand, HandleWidthIsPointerWidth)
{
    char line[64];
    snprintf(line, sizeof(line), "/p %llu", (unsigned long long)UINTPTR_MAX);
    Check({line, KWOK, KWSCREENSAVER_PREVIEW, UINTPTR_MAX});

    // UINTPTR_MAX + 1 in decimal: add one to the last digit of the text (the
    // maximum is odd, so its last digit is never 9).
    size_t n = strlen(line);
    // With 64-bit pointers the text goes from 18446744073709551615 to 18446744073709551616, with
    // no carry to handle.
    line[n - 1] = (char)(line[n - 1] + 1);
    Check({line, KWERR, KWSCREENSAVER_BADCOMMAND, 0});
    // Has more digits than the 20 of the largest 64-bit value, so the overflow comes before the
    // last digit is read.
    Check({"/p 100000000000000000000000", KWERR, KWSCREENSAVER_BADCOMMAND, 0});
}

}  // namespace
