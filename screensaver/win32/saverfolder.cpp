/*
 * Finds the data folder from the program's own path and the Windows directory, and derives the
 * settings paths and the current directory from it. ScreenSaverGetDataFolder does the lookup
 * afresh on each call, and the other two functions build on it. A failed lookup leaves the output
 * strings empty and gives 0.
 */
#include "screensaver/win32/saverfolder.h"

#include <windows.h>

#include "screensaver/saverconfig.h"

int ScreenSaverGetDataFolder(char *folder, int size)
{
    char module[MAX_PATH + 1] = "";
    const DWORD n = GetModuleFileNameA(NULL, module, MAX_PATH);
    // A full buffer means the path may have been cut short and unterminated.
    const int truncated = (n == 0 || n >= MAX_PATH) ? 1 : 0;
    // The buffer has one byte more than the call was told of, so this terminator fits even after a
    // path that was cut short.
    module[MAX_PATH] = 0;
    char windows[MAX_PATH + 1] = "";
    const UINT w = GetWindowsDirectoryA(windows, MAX_PATH);
    if (w == 0 || w >= MAX_PATH) {
        windows[0] = 0;
    }
    if (ScreenSaverFindDataFolder(folder, size, module, truncated, windows) != 1) {
        folder[0] = 0;
        return 0;
    }
    return 1;
}

int ScreenSaverGetConfigPaths(char *settings, char *flightOptions, int size)
{
    char folder[SCREENSAVER_PATH_SIZE];
    if (ScreenSaverGetDataFolder(folder, sizeof(folder)) != 1) {
        settings[0] = flightOptions[0] = 0;
        return 0;
    }
    return ScreenSaverMakeConfigPaths(settings, flightOptions, size, folder);
}

int ScreenSaverEnterDataFolder()
{
    static bool searchPathSet = false;
    if (!searchPathSet) {
        SetDllDirectoryA("");
        searchPathSet = true;
    }
    char folder[SCREENSAVER_PATH_SIZE];
    return ScreenSaverGetDataFolder(folder, sizeof(folder)) == 1 && SetCurrentDirectoryA(folder) ? 1 : 0;
}
