#ifndef KWSCRNSAVECMD_H
#define KWSCRNSAVECMD_H

// The screen saver's command line, as Windows passes it (without the program
// name):
//   "/s"              full screen
//   "/p HWND", "/l HWND"  preview inside the window HWND
//   "/c", "/c:HWND"   configuration, optionally owned by HWND
//   "/a HWND"         change the saver password (nothing to do here)
//   ""                configuration without an owner
// The option letter is case-blind and may follow "-" instead of "/". The
// handle is decimal and may follow the letter directly, after ":", or after
// blanks (spaces or tabs), e.g. "/p 1234", "-P:1234", "/p1234". Blanks may
// surround the whole line. Anything else (an unknown option, a missing,
// zero, non-decimal or overlong handle, trailing text) is a bad command line.
//
// Handles are parsed into a pointer-sized integer, so a 64-bit handle
// survives; whether the window exists is for the caller to check.

#include <stdint.h>

#include "core/kwresult.h"

enum KWSCREENSAVERMODE {
    KWSCREENSAVER_BADCOMMAND = 0,
    KWSCREENSAVER_CONFIGURE,
    KWSCREENSAVER_FULLSCREEN,
    KWSCREENSAVER_PREVIEW,
    KWSCREENSAVER_PASSWORD
};

struct KwScreenSaverCommand {
    KWSCREENSAVERMODE mode;
    uintptr_t window;  // the handle of the line; 0 when it names none
};

// Parses line (null counts as empty). Returns KWOK with the mode and handle,
// or KWERR with mode KWSCREENSAVER_BADCOMMAND and window 0.
KWRESULT KwParseScreenSaverCommand(const char *line, KwScreenSaverCommand *command);

#endif
