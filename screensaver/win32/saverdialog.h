#ifndef SAVERDIALOG_H
#define SAVERDIALOG_H

// The configuration dialog's parts: the main dialog's controls to and from
// the two records, its check before saving, and the small dialogs and
// documents it opens. Error texts are UTF-8.

#include <windows.h>

#include "screensaver/saverconfig.h"

class AvFlightConfig;

void ScreenSaverFillDialog(ScreenSaverConfig &settings, HWND dialog, AvFlightConfig &options);
void ScreenSaverReadDialog(ScreenSaverConfig &settings, HWND dialog, AvFlightConfig &options);
// 1 when the settings may be saved (then clamped), else 0 after an error box.
int ScreenSaverCheckConfig(ScreenSaverConfig &settings, HWND dialog);

// The template names of the dialog's world, in template order.
void ScreenSaverListAirplaneNames(ScreenSaverNameList &out);
void ScreenSaverListFieldNames(ScreenSaverNameList &out);
// 1 when the user confirmed; list then holds the chosen names.
int ScreenSaverChooseNames(HWND owner, ScreenSaverNameList &list, const ScreenSaverNameList &candidates,
                           const char *caption);
// 1 when the user confirmed; the seven viewpoint flags then changed.
int ScreenSaverChooseViewpoints(HWND owner, ScreenSaverConfig &settings);
void ScreenSaverShowAbout(HWND owner);
int ScreenSaverIsJapaneseSystem();

// Opens an existing document with the program the system associates with
// it; never runs the document itself.
void ScreenSaverOpenDocument(HWND owner, const char *path);
void ScreenSaverOpenWebPage();
void ScreenSaverShowError(HWND owner, const char *text);

#endif
