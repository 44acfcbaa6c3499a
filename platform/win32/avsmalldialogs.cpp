// The small input boxes: the number box (129), the field list (127) and the
// joystick notice (120, Japanese 138).

#include <stdio.h>

#include <string>

#include "core/kwfilename.h"
#include "platform/avdialogids.h"
#include "platform/avfiledialogrules.h"
#include "platform/avlanguage.h"
#include "platform/win32/avdialoglocal.h"
#include "platform/win32/avdialogs.h"
#include "world/data/avflightconfig.h"
#include "world/seams/avtemplatecatalog.h"

namespace {

const char *const flightOptions = "config/flight.cfg";

// The number box's text, as the user left it.
char numberText[4096];

// A text that is no number keeps the box open: the user sees the text
// selected and may mend it or cancel.
void SelectNumberText(HWND dialog)
{
    SetFocus(GetDlgItem(dialog, IDC_AVNUMBER));
    SendDlgItemMessageA(dialog, IDC_AVNUMBER, EM_SETSEL, 0, -1);
}

INT_PTR CALLBACK NumberProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        SetDlgItemTextA(dialog, IDC_AVNUMBER, numberText);
        SelectNumberText(dialog);
        return FALSE;
    }
    if (AvEndOnCancel(dialog, message, wParam)) {
        return TRUE;
    }
    if (message != WM_COMMAND || LOWORD(wParam) != IDOK) {
        return FALSE;
    }
    GetDlgItemTextA(dialog, IDC_AVNUMBER, numberText, sizeof(numberText));
    double v;
    if (AvReadNumberBoxText(v, numberText) == 1) {
        EndDialog(dialog, IDOK);
    } else {
        MessageBeep(MB_ICONEXCLAMATION);
        SelectNumberText(dialog);
    }
    return TRUE;
}

struct FieldListRun
{
    const AvTemplateCatalog *world;
    KwString chosen;
    int hasChoice;
};

void TakeFieldSelection(HWND dialog, FieldListRun &run)
{
    const LRESULT at = SendDlgItemMessageA(dialog, IDC_AVFIELDLIST, LB_GETCURSEL, 0, 0);
    const LRESULT n = at == LB_ERR ? LB_ERR : SendDlgItemMessageA(dialog, IDC_AVFIELDLIST, LB_GETTEXTLEN, at, 0);
    run.hasChoice = 0;
    if (n == LB_ERR || n < 0) {
        return;
    }
    std::string text((size_t)n + 1, '\0');
    SendDlgItemMessageA(dialog, IDC_AVFIELDLIST, LB_GETTEXT, at, (LPARAM)&text[0]);
    run.chosen.Set(text.c_str());
    run.hasChoice = 1;
}

INT_PTR CALLBACK FieldListProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    FieldListRun *run = AvDialogRecord<FieldListRun>(dialog, message, lParam);
    if (run == nullptr) {
        return FALSE;
    }
    if (message == WM_INITDIALOG) {
        for (int i = 0; i < run->world->CountFieldTemplates(); i++) {
            AvAddListText(dialog, IDC_AVFIELDLIST, run->world->GetFieldTemplateName(i), i);
        }
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        TakeFieldSelection(dialog, *run);
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return AvEndOnCancel(dialog, message, wParam);
}

// Turning the notice off keeps every other option of the file; a file that
// cannot be read is not written over with the defaults.
void TurnNoticeOff()
{
    AvFlightConfig config;
    if (config.Load(flightOptions) == 1 || !KwFileExists(flightOptions)) {
        config.joystickNotice = 0;
        config.Save(flightOptions);
    }
}

INT_PTR CALLBACK NoticeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG || AvEndOnCancel(dialog, message, wParam)) {
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        if (AvIsChecked(dialog, IDC_AVNOTICEOFF) == 1) {
            TurnNoticeOff();
        }
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int AvWin32DialogSystem::AskNumber(double &value, double defaultValue)
{
    AvFormatNumberBoxText(numberText, sizeof(numberText), defaultValue);
    if (AvRunModalDialog(IDD_AVNUMBER, NumberProc, 0) != IDOK) {
        return 0;
    }
    return AvReadNumberBoxText(value, numberText);
}

// Only OK with an entry chosen gives a name; the name is held whole,
// whatever its length.
int AvWin32DialogSystem::ChooseFieldFromList(KwString &name, const AvTemplateCatalog &world)
{
    FieldListRun run{&world, KwString(), 0};
    if (AvRunModalDialog(IDD_AVFIELDLIST, FieldListProc, (LPARAM)&run) != IDOK || run.hasChoice != 1) {
        return 0;
    }
    name.Set(run.chosen.GetArray());
    return 1;
}

void AvWin32DialogSystem::ShowJoystickNotice()
{
    MessageBeep(MB_ICONINFORMATION);
    AvRunModalDialog(AvUseEnglish() ? IDD_AVJOYSTICKNOTICE : IDD_AVJOYSTICKNOTICEJAPANESE, NoticeProc, 0);
}

void AvDisableControl(HWND dialog, int controlId)
{
    HWND control = GetDlgItem(dialog, controlId);
    SetWindowLongA(control, GWL_STYLE, GetWindowLongA(control, GWL_STYLE) | WS_DISABLED);
}
