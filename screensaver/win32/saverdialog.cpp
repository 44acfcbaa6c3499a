// The configuration dialog (resource 2003): shows the saver settings and a
// few flight options, and saves both files on OK.

#include <windows.h>

#include <scrnsave.h>
#include <stdio.h>
#include <stdlib.h>

#include "core/avstdsink.h"
#include "platform/avlanguage.h"
#include "screensaver/saverconfig.h"
#include "screensaver/saverdialogrules.h"
#include "screensaver/win32/saverdialog.h"
#include "screensaver/win32/saverfolder.h"
#include "screensaver/win32/saverresource.h"
#include "simulation/world/avworld.h"
#include "world/data/avflightconfig.h"

// Carries the saver settings and the flight options between two files, two global records and the
// dialog's controls. ScreenSaverConfigureDialog refreshes the folder and the paths, then passes
// the opening to OnInit, which loads the records and fills the controls, and commands to
// OnCommand. The main dialog's controls reach the records in OnOk, which then checks, clamps and
// writes both files. The name and viewpoint dialogs change the settings record directly, so their
// choices wait there until OK writes them or the next opening reads the file again.
ScreenSaverConfig screenSaverConfig;
AvFlightConfig screenSaverFlightConfig;
// Made when the dialog opens, only for the names of the templates; the
// dialog is the program's last act, so it is left to the exit.
AvWorld *screenSaverDialogWorld = nullptr;

namespace {

char settingsPath[SCREENSAVER_PATH_SIZE], flightPath[SCREENSAVER_PATH_SIZE];

// An entry's position is the value kept in settings.environment, so NIGHT is 3. The order must
// stay, and a new entry also changes the 4 in OnInit and in ScreenSaverReadDialog.
const char *const kEnvironments[] = {"AUTOMATIC", "RANDOM", "DAY", "NIGHT"};
// The position is the quality number exchanged with ScreenSaverGetGraphicsQuality and
// ScreenSaverReadGraphicsQuality.
const char *const kQualities[SCREENSAVER_QUALITY_COUNT] = {"AUTOMATIC (Default)", "Detailed (Best Looking)",
                                                            "Fast (Low Quality)", "Super Fast (Shabby)"};

struct Box {
    int id;
    int ScreenSaverConfig::*member;
};
// ScreenSaverFillDialog and ScreenSaverReadDialog both loop over this table, so a row added here
// is shown and read back without further code. The member pointers work on whichever record is
// passed in.
const Box kSettingBoxes[] = {
    {IDC_NORMAL, &ScreenSaverConfig::normal},       {IDC_CARRIER, &ScreenSaverConfig::carrier},
    {IDC_FORMATION, &ScreenSaverConfig::formation}, {IDC_FLARE, &ScreenSaverConfig::flare},
    {IDC_EXTRAAIRPLANE, &ScreenSaverConfig::extraAirplane}, {IDC_SOUND, &ScreenSaverConfig::blastSound},
};

int IsChecked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0;
}

void Check(HWND dialog, int id, int on)
{
    CheckDlgButton(dialog, id, on == 1 ? BST_CHECKED : BST_UNCHECKED);
}

void FillList(HWND dialog, int id, const char *const *texts, int n)
{
    for (int i = 0; i < n; ++i) {
        SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, (LPARAM)texts[i]);
    }
}

void ClampResolutionEdit(HWND dialog, int id, unsigned lo)
{
    BOOL ok = FALSE;
    const UINT v = GetDlgItemInt(dialog, id, &ok, FALSE);
    const UINT clamped = ScreenSaverClampUnsigned(ok ? v : 0, lo, SCREENSAVER_MAX_RESOLUTION);
    // An empty field gives v = 0 and ok = FALSE, so it is rewritten even if the clamped number
    // were 0 too. A number already in range is left alone.
    if (clamped != v || !ok) {
        SetDlgItemInt(dialog, id, clamped, FALSE);
    }
}

void ReadTemplates()
{
    screenSaverDialogWorld = new AvWorld;
    // The folder names are relative, so they rely on ScreenSaverEnterDataFolder, which
    // ScreenSaverConfigureDialog calls before OnInit.
    screenSaverDialogWorld->ReadAirplaneTemplateList("aircraft", "air", "lst");
    screenSaverDialogWorld->ReadGroundTemplateList("ground", "gro", "lst");
    screenSaverDialogWorld->ReadFieldTemplateList("scenery", "sce", "lst");
}

void OnInit(HWND dialog)
{
    if (screenSaverDialogWorld == nullptr) {
        ReadTemplates();
    }
    screenSaverConfig.Read(settingsPath);
    // This comes after the read, which decides what lists are empty, and after the world exists,
    // which it needs as an argument.
    ScreenSaverFillEmptyLists(screenSaverConfig, *screenSaverDialogWorld);
    screenSaverFlightConfig.Load(flightPath);
    // The combo boxes need their entries before ScreenSaverFillDialog can select one by index.
    FillList(dialog, IDC_ENVIRONMENT, kEnvironments, 4);
    FillList(dialog, IDC_QUALITY, kQualities, SCREENSAVER_QUALITY_COUNT);
    ScreenSaverFillDialog(screenSaverConfig, dialog, screenSaverFlightConfig);
    SetFocus(dialog);
}

// The dialog closes only when both files are written; a folder the user may
// not write to keeps it open with a message, rather than losing the choices
// silently.
void OnOk(HWND dialog)
{
    ScreenSaverReadDialog(screenSaverConfig, dialog, screenSaverFlightConfig);
    if (ScreenSaverCheckConfig(screenSaverConfig, dialog) != 1) {
        return;
    }
    // One box tells the user; the writer's own words go to the error file.
    const int boxes = avStderr.noMessageBox;
    avStderr.noMessageBox = 1;
    const int a = screenSaverConfig.Write(settingsPath);
    // The flight options are tried only after the settings were written. If just this second write
    // fails, the settings file is already new; the dialog stays open, and another OK writes both
    // again.
    const int b = a == 1 ? screenSaverFlightConfig.Save(flightPath) : 0;
    // Put back right after the two writes, so that other errors are shown as they were before.
    avStderr.noMessageBox = boxes;
    if (a != 1 || b != 1) {
        ScreenSaverShowError(dialog, AvUseEnglish() ? "Cannot save the settings: the data folder cannot be written."
                                         : "設定を保存できません。データフォルダに書き込めません。");
        return;
    }
    EndDialog(dialog, IDOK);
}

void ChooseNames(HWND dialog, ScreenSaverNameList &list, int airplanes, const char *caption)
{
    ScreenSaverNameList candidates;
    if (airplanes) {
        ScreenSaverListAirplaneNames(candidates);
    } else {
        ScreenSaverListFieldNames(candidates);
    }
    // The result is not needed here, as the list changes only when the user confirmed.
    ScreenSaverChooseNames(dialog, list, candidates, caption);
}

void OpenHelp(HWND dialog, const char *file)
{
    // The folder takes at most 259 characters, the document subfolder with its two backslashes 10,
    // the longer file name 13 and the terminator 1, which makes 283 of the 292 bytes.
    char folder[SCREENSAVER_PATH_SIZE], path[SCREENSAVER_PATH_SIZE + 32];
    if (ScreenSaverGetDataFolder(folder, sizeof(folder)) == 1) {
        snprintf(path, sizeof(path), "%s\\document\\%s", folder, file);
        ScreenSaverOpenDocument(dialog, path);
    }
}

void OnCommand(HWND dialog, int id, int notification)
{
    ScreenSaverConfig &c = screenSaverConfig;
    switch (id) {
    case IDOK: OnOk(dialog); break;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); break;
    case IDC_ABOUT: ScreenSaverShowAbout(dialog); break;
    case IDC_HELPJAPANESE: OpenHelp(dialog, "japanese.html"); break;
    case IDC_HELPENGLISH: OpenHelp(dialog, "english.html"); break;
    case IDC_SETDEFAULT:
        // The flight options are not the saver's defaults to restore.
        c = ScreenSaverConfig();
        ScreenSaverFillDialog(c, dialog, screenSaverFlightConfig);
        break;
    case IDC_RESOLUTIONX:
    case IDC_RESOLUTIONY:
        // The number is clamped when the field loses the focus, not at each change, as the first
        // digit of 1024 could otherwise be replaced before the rest is typed.
        if (notification == EN_KILLFOCUS) {
            ClampResolutionEdit(dialog, id, id == IDC_RESOLUTIONX ? SCREENSAVER_MIN_WIDTH : SCREENSAVER_MIN_HEIGHT);
        }
        break;
    case IDC_AIRNORMAL: ChooseNames(dialog, c.normalAirplanes, 1, "Select Airplanes for Normal Landing"); break;
    case IDC_AIRFORMATION:
        ChooseNames(dialog, c.formationAirplanes, 1, "Select Airplanes for Formation Landing");
        break;
    case IDC_AIRCARRIER: ChooseNames(dialog, c.carrierAirplanes, 1, "Select Airplanes for Carrier Landing"); break;
    case IDC_SCENERY: ChooseNames(dialog, c.fields, 0, "Select Scenery"); break;
    case IDC_VIEWPOINT: ScreenSaverChooseViewpoints(dialog, c); break;
    case IDC_WEBPAGE: ScreenSaverOpenWebPage(); break;
    default: break;
    }
}

}  // namespace

void ScreenSaverFillDialog(ScreenSaverConfig &settings, HWND dialog, AvFlightConfig &options)
{
    for (const Box &b : kSettingBoxes) {
        Check(dialog, b.id, settings.*b.member);
    }
    Check(dialog, IDC_DRAWORDNANCE, options.drawOrdnance);
    Check(dialog, IDC_FOG, options.drawFog);
    Check(dialog, IDC_TEXTURE, options.groundTexture);
    Check(dialog, IDC_TRANSPARENCY, options.transparency);
    // An environment outside 0 to 3 leaves the box with nothing selected.
    SendDlgItemMessageA(dialog, IDC_ENVIRONMENT, CB_SETCURSEL, settings.environment, 0);
    char visibility[64];
    ScreenSaverFormatVisibility(visibility, sizeof(visibility), settings.visibility);
    SetDlgItemTextA(dialog, IDC_VISIBILITY, visibility);
    char interval[64];
    ScreenSaverFormatInterval(interval, sizeof(interval), settings.viewChangeInterval);
    SetDlgItemTextA(dialog, IDC_INTERVAL, interval);
    SetDlgItemInt(dialog, IDC_RESOLUTIONX, (UINT)settings.resolutionX, FALSE);
    SetDlgItemInt(dialog, IDC_RESOLUTIONY, (UINT)settings.resolutionY, FALSE);
    SendDlgItemMessageA(dialog, IDC_QUALITY, CB_SETCURSEL, ScreenSaverGetGraphicsQuality(options), 0);
}

void ScreenSaverReadDialog(ScreenSaverConfig &settings, HWND dialog, AvFlightConfig &options)
{
    for (const Box &b : kSettingBoxes) {
        settings.*b.member = IsChecked(dialog, b.id);
    }
    options.drawOrdnance = IsChecked(dialog, IDC_DRAWORDNANCE);
    options.drawFog = IsChecked(dialog, IDC_FOG);
    ScreenSaverReadTextureBox(options, IsChecked(dialog, IDC_TEXTURE));
    ScreenSaverReadTransparencyBox(options, IsChecked(dialog, IDC_TRANSPARENCY));
    const LRESULT environment = SendDlgItemMessageA(dialog, IDC_ENVIRONMENT, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives CB_ERR (-1) when nothing is selected; the stored environment then stays
    // as it is.
    if (0 <= environment && environment < 4) {
        settings.environment = (int)environment;
    }
    char visibility[64] = "";
    GetDlgItemTextA(dialog, IDC_VISIBILITY, visibility, sizeof(visibility));
    settings.visibility = ScreenSaverVisibilityFromText(visibility, settings.visibility);
    char interval[64] = "";
    GetDlgItemTextA(dialog, IDC_INTERVAL, interval, sizeof(interval));
    settings.viewChangeInterval = ScreenSaverIntervalFromText(interval, settings.viewChangeInterval);
    // The Enter key can bring OK while an edit field still has the focus, so this number may not
    // have passed ClampResolutionEdit, and text that is no number reads as 0. In OnOk,
    // ScreenSaverCheckConfig looks at the record next.
    settings.resolutionX = (int)GetDlgItemInt(dialog, IDC_RESOLUTIONX, NULL, FALSE);
    settings.resolutionY = (int)GetDlgItemInt(dialog, IDC_RESOLUTIONY, NULL, FALSE);
    const LRESULT quality = SendDlgItemMessageA(dialog, IDC_QUALITY, CB_GETCURSEL, 0, 0);
    ScreenSaverReadGraphicsQuality(options, (int)quality);
}

int ScreenSaverCheckConfig(ScreenSaverConfig &settings, HWND dialog)
{
    const int problem = ScreenSaverFindSettingsProblem(settings);
    // The check comes before the clamp, so that a refused setting is reported to the user and not
    // quietly changed first.
    if (problem != SCREENSAVER_CHECK_OK) {
        ScreenSaverShowError(dialog, ScreenSaverProblemText(problem, AvUseEnglish()));
        return 0;
    }
    ScreenSaverClampSettings(settings);
    return 1;
}

WINBOOL WINAPI ScreenSaverConfigureDialog(HWND dialog, UINT msg, WPARAM wParam, LPARAM)
{
    // Done for every message, as the current directory and both path buffers must be ready before
    // OnInit or OnOk uses them.
    ScreenSaverEnterDataFolder();
    ScreenSaverGetConfigPaths(settingsPath, flightPath, sizeof(settingsPath));
    if (msg == WM_INITDIALOG) {
        OnInit(dialog);
    } else if (msg == WM_COMMAND) {
        OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    }
    // FALSE lets the dialog manager go on with its default handling and, at WM_INITDIALOG, leaves
    // the focus where OnInit set it.
    return FALSE;
}
