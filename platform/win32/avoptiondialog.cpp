// The option dialog (104) and the About dialog (109).

#include <windows.h>
#include <urlmon.h>

#include "platform/avdialogids.h"
#include "platform/avoption.h"
#include "platform/avoptiondialogrules.h"
#include "platform/win32/avdialoglocal.h"
#include "platform/win32/avdialogs.h"

// The program's web page; a build may give its own.
#ifndef AERODRIFT_WEB_PAGE
#define AERODRIFT_WEB_PAGE L"https://aerodrift.invalid/"
#endif

namespace {

const char *const optionFile = "config/option.cfg";
const char *const fontFile = "config/font.cfg";
const int protocolVersion = 20060828;  // the network protocol's, which peers compare

void OpenInBrowser(const wchar_t *address)
{
    HlinkNavigateString(nullptr, address);
}

// Never null: it starts with the browser, and AvSetWebPageOpener puts the browser back when given
// null. AboutProc can therefore call it without a check.
AvWebPageOpener webPageOpener = OpenInBrowser;

// The record fills the controls whether or not the file could be read: a
// missing file shows the defaults, which OK then keeps.
void InitOptions(HWND dialog)
{
    // Modes are added in numeric order because the combo's index is used directly as the screen
    // mode, both here and in TakeOptions.
    for (int mode = 0; mode < AVSCREENMODE_COUNT; mode++) {
        AvAddComboText(dialog, IDC_AVSCREENMODE, AvGetScreenModeText(mode));
    }
    for (int i = 0; i < AVFONT_CHOICES; i++) {
        AvAddComboText(dialog, IDC_AVFONT, AvGetFontChoiceText(i));
    }
    avOption.Load(optionFile);
    SendDlgItemMessageA(dialog, IDC_AVSCREENMODE, CB_SETCURSEL, (WPARAM)avOption.screenMode, 0);
    AvSetChecked(dialog, IDC_AVREMEMBERSIZE, avOption.rememberWindowSize);
    AvSetChecked(dialog, IDC_AVSOUND, avOption.sound);
    AvSetChecked(dialog, IDC_AVOPENINGDEMO, avOption.openingDemo);
    // The size can be remembered only in screen mode 0; OptionProc applies the same test when
    // another mode is picked.
    AvEnableControl(dialog, IDC_AVREMEMBERSIZE, avOption.screenMode == 0 ? 1 : 0);
    AvShowFontChoice(fontFile, dialog);
    SetFocus(dialog);
}

// Writes to two places: the options go into the global avOption, which RunOptionDialog applies and
// saves after the dialog has closed, while the font choice goes to its own file at once.
void TakeOptions(HWND dialog)
{
    avOption.screenMode = AvGetComboIndex(dialog, IDC_AVSCREENMODE);
    avOption.rememberWindowSize = AvIsChecked(dialog, IDC_AVREMEMBERSIZE);
    avOption.sound = AvIsChecked(dialog, IDC_AVSOUND);
    avOption.openingDemo = AvIsChecked(dialog, IDC_AVOPENINGDEMO);
    AvSaveFontChoice(dialog, fontFile);
}

INT_PTR CALLBACK OptionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        InitOptions(dialog);
        return FALSE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    switch (LOWORD(wParam)) {
    case IDOK:
        TakeOptions(dialog);
        EndDialog(dialog, IDOK);
        return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case IDC_AVSCREENMODE:
        // The other notifications of this combo are marked as handled, but only a confirmed
        // selection changes the check box.
        if (HIWORD(wParam) == CBN_SELENDOK) {
            AvEnableControl(dialog, IDC_AVREMEMBERSIZE, AvGetComboIndex(dialog, IDC_AVSCREENMODE) == 0 ? 1 : 0);
        }
        return TRUE;
    default: return FALSE;
    }
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        char version[32];
        // The text fits well within the buffer: "VERSION " takes 8 characters, the number 8 and
        // the closing null 1, so 17 of 32.
        wsprintfA(version, "VERSION %d", protocolVersion);
        SetDlgItemTextA(dialog, IDC_AVVERSION, version);
        // In WM_INITDIALOG lParam is the value given to AvRunModalDialog, here the bitmap from
        // RunAboutDialog. The button only shows it and does not take ownership.
        SendDlgItemMessageA(dialog, IDC_AVABOUTPICTURE, BM_SETIMAGE, IMAGE_BITMAP, lParam);
        return TRUE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    switch (LOWORD(wParam)) {
    case IDOK:
    case IDCANCEL: EndDialog(dialog, LOWORD(wParam)); return TRUE;
    // A click on the picture opens the same page as the web page button, and the dialog stays
    // open.
    case IDC_AVABOUTPICTURE:
    case IDC_AVWEBPAGE: webPageOpener(AERODRIFT_WEB_PAGE); return TRUE;
    default: return FALSE;
    }
}

}  // namespace

int AvSaveFontChoice(HWND dialog, const char *fileName)
{
    AvSaveFontChoiceIndex(AvGetComboIndex(dialog, IDC_AVFONT), fileName);
    return 1;
}

int AvShowFontChoice(const char *fileName, HWND dialog)
{
    SendDlgItemMessageA(dialog, IDC_AVFONT, CB_SETCURSEL, (WPARAM)AvReadFontChoice(fileName), 0);
    return 1;
}

int AvWin32DialogSystem::RunOptionDialog()
{
    if (AvRunModalDialog(IDD_AVOPTION, OptionProc, 0) != IDOK) {
        return 0;
    }
    // The file is written only when AvApplyOption returns 1. The method itself returns 1 for every
    // OK, so its result does not tell whether the options were saved.
    if (AvApplyOption(avOption) == 1) {
        avOption.Save(optionFile);
    }
    return 1;
}

void AvWin32DialogSystem::RunAboutDialog()
{
    HBITMAP picture = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_AVABOUT));
    AvRunModalDialog(IDD_AVABOUT, AboutProc, (LPARAM)picture);
    // The bitmap may be deleted only now, after the modal dialog that was showing it has ended.
    if (picture != nullptr) {
        DeleteObject(picture);
    }
}

void AvSetWebPageOpener(AvWebPageOpener opener)
{
    webPageOpener = opener != nullptr ? opener : OpenInBrowser;
}
