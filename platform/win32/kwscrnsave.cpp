// The program entry of a screen saver: reads the command line, checks the
// window handle it names and runs the requested mode.

#include "platform/win32/kwscrnsavelocal.h"

#include "platform/averrorlog.h"
#include "platform/kwscrnsavecmd.h"

static_assert(sizeof(TCHAR) == 1, "the screen-saver framework is ANSI");

HINSTANCE hMainInstance = NULL;
HWND hMainWindow = NULL;
WINBOOL fChildPreview = FALSE;
TCHAR szName[TITLEBARNAMELEN] = "";

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    hMainInstance = instance;
    // Engine errors from here on reach the error file and the box; the
    // verbose channel stays off, as no user sees the saver's console.
    AvInstallEngineLog();
    LoadStringA(instance, IDS_DESCRIPTION, szName, TITLEBARNAMELEN);

    KwScreenSaverCommand command;
    if (KwParseScreenSaverCommand(commandLine, &command) != KWOK) {
        return KWSCREENSAVER_EXIT_BADCOMMAND;
    }
    HWND window = (HWND)command.window;
    if (window != NULL && !IsWindow(window)) {
        return KWSCREENSAVER_EXIT_BADCOMMAND;
    }
    switch (command.mode) {
    case KWSCREENSAVER_FULLSCREEN:
        return KwScreenSaverRunFullScreen(instance);
    case KWSCREENSAVER_PREVIEW:
        return KwScreenSaverRunPreview(instance, window);
    case KWSCREENSAVER_CONFIGURE:
        return KwScreenSaverRunConfiguration(instance, window);
    case KWSCREENSAVER_PASSWORD:
        // Windows keeps the saver password itself; nothing to change here.
        return KWSCREENSAVER_EXIT_OK;
    default:
        return KWSCREENSAVER_EXIT_BADCOMMAND;
    }
}
