#ifndef SAVERFOLDER_H
#define SAVERFOLDER_H

// The data folder of the running saver program and the paths of its two
// settings files, with the folder made the process's current directory so
// that every relative path of the engine resolves against it.

enum { SCREENSAVER_PATH_SIZE = 260 };

// 1 when the folder was found and fits; else folder is empty.
int ScreenSaverGetDataFolder(char *folder, int size);
int ScreenSaverGetConfigPaths(char *settings, char *flightOptions, int size);
// Finds the folder and makes it current; the first call also takes the
// current directory out of the DLL search path, as the data folder may be
// writable by others. 1 when the folder was entered.
int ScreenSaverEnterDataFolder();

#endif
