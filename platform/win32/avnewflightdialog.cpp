// The new-flight dialog (121) and the field-and-wingmen dialog (116), each
// with the chosen field's preview in the main window behind it.

#include <stdio.h>

#include "core/kwlog.h"
#include "platform/avdialogids.h"
#include "platform/avnewflightpreview.h"
#include "platform/win32/avdialoglocal.h"
#include "platform/win32/avdialogs.h"
#include "platform/win32/avwindow.h"
#include "world/data/avflightconfig.h"
#include "world/seams/avnewflightstate.h"
#include "world/seams/avtemplatecatalog.h"

namespace {

const char *const flightOptions = "config/flight.cfg";
// The control ids of the wingman boxes and start combos must run on without a gap, because the
// code reaches them as first id plus index. Player and wingmen share one run of start combos:
// IDC_AVPLAYERSTART is the player's, and wingman index 0 has IDC_AVPLAYERSTART + 1.
const int wingmanCombos = 3;  // the dialog offers wingmen 1 to 3
// The position in this list is the count itself: TakeFieldWingmen stores the combo's index, so
// entry 2 must read "2".
const char *const wingmanCounts[] = {"0", "1", "2"};
// The level is passed on as the index into this list, 0 to 2, so a change of order changes what
// callers receive.
const char *const wingmanLevels[] = {"VETERAN", "ACE", "TOP-ACE"};

// What NewFlightProc needs while the dialog runs. It lives on the stack of ShowNewFlightDialog and
// only borrows its pointers, which holds because the modal dialog ends before that method returns.
struct NewFlightRun
{
    AvNewFlightDialogState *state;
    const AvTemplateCatalog *world;
    // Only the value 1 allows; with any other value InitNewFlight greys the controls out.
    int wingmenAllowed, environmentAllowed;
    AvWin32NewFlightDialogPaintCallback *preview;
};

// Carries the catalog and preview into FieldWingmenProc and the answers back out. The answers stay
// here until the dialog has ended with OK, so a cancelled dialog leaves the caller's variables
// alone.
struct FieldWingmenRun
{
    const AvTemplateCatalog *world;
    AvWin32NewFlightDialogPaintCallback *preview;
    KwString field;
    int useMissiles, wingmen, level;
};

// The preview takes a field a second after the last change of the combo,
// so that running through the list loads one scenery, not each.
void RestartPreviewTimer(HWND dialog)
{
    KillTimer(dialog, AVPREVIEW_TIMER);
    // With no callback given, the timer comes as WM_TIMER to the dialog's own procedure, which
    // then calls ShowInPreview.
    SetTimer(dialog, AVPREVIEW_TIMER, AVPREVIEW_DELAY_MS, nullptr);
}

// Both the first picture and the delayed ones come through here. The preview only takes the
// field's name; the drawing follows when the main window repaints.
void ShowInPreview(HWND dialog, AvWin32NewFlightDialogPaintCallback &preview, const char *field)
{
    // A Win32 timer repeats until it is killed, so without this the field would be set again at
    // every interval.
    KillTimer(dialog, AVPREVIEW_TIMER);
    preview.SetField(field);
    // The check matters: InvalidateRect with a null handle makes Windows redraw every window on
    // the screen.
    if (AvGetMainWindow() != nullptr) {
        InvalidateRect(AvGetMainWindow(), nullptr, FALSE);
    }
}

// The folder's fields, the one named selected, or the first when the
// folder has no field of that name.
void FillFieldCombo(HWND dialog, const AvTemplateCatalog &world, const char *selected)
{
    for (int i = 0; i < world.CountFieldTemplates(); i++) {
        AvAddComboText(dialog, IDC_AVFIELD, world.GetFieldTemplateName(i));
    }
    // A result of 0 means that no entry has this text. Setting the selection by message sends no
    // CBN_SELENDOK, so filling the combo does not start the preview timer.
    if (AvSelectComboText(dialog, IDC_AVFIELD, selected) == 0) {
        SendDlgItemMessageA(dialog, IDC_AVFIELD, CB_SETCURSEL, 0, 0);
    }
}

// Fills the controls from the state. The field combo takes its entries from the catalog, while the
// start positions and the first preview go by the state's field name.
void InitNewFlight(HWND dialog, NewFlightRun &run)
{
    AvNewFlightDialogState &s = *run.state;
    SetDlgItemTextA(dialog, IDC_AVAIRPLANENAME, s.airplaneName.GetArray());
    for (int i = 0; i < wingmanCombos; i++) {
        AvSetChecked(dialog, IDC_AVWINGMAN1 + i, s.wingmanUsed[i]);
        if (run.wingmenAllowed != 1) {
            AvDisableControl(dialog, IDC_AVWINGMAN1 + i);
        }
    }
    if (run.environmentAllowed != 1) {
        AvDisableControl(dialog, IDC_AVDAY);
        AvDisableControl(dialog, IDC_AVNIGHT);
    }
    FillFieldCombo(dialog, *run.world, s.fieldName.GetArray());
    for (int i = 0; i < wingmanCombos; i++) {
        // A wingman's start combo can be used only while his box is checked; NewFlightCommand
        // keeps to the same rule when the box is clicked.
        AvEnableControl(dialog, IDC_AVPLAYERSTART + 1 + i, s.wingmanUsed[i]);
    }
    AvFillStartPositionCombos(s, dialog, *run.world);
    ShowInPreview(dialog, *run.preview, s.fieldName.GetArray());
    AvSetChecked(dialog, s.environment == 1 ? IDC_AVNIGHT : IDC_AVDAY, 1);
    SetFocus(dialog);
}

// The field name must reach the state first, since the start combos and the later timer message
// both read it from there. SetStartPositions then runs before the combos are refilled, because
// their selections come from the state. Only the preview waits for the timer.
void NewFieldChosen(HWND dialog, NewFlightRun &run)
{
    AvNewFlightDialogState &s = *run.state;
    AvGetComboSelection(s.fieldName, dialog, IDC_AVFIELD);
    s.SetStartPositions(*run.world, s.fieldName.GetArray());
    AvFillStartPositionCombos(s, dialog, *run.world);
    RestartPreviewTimer(dialog);
}

// Returns TRUE for a command it has dealt with and FALSE for one left to Windows.
int NewFlightCommand(HWND dialog, NewFlightRun &run, int id, int notification)
{
    // Going off to choose an airplane reads the controls just as OK does, so the choices made so
    // far are in the state when the dialog closes. Cancel skips this reading.
    if (id == IDOK || id == IDC_AVCHOOSEAIRPLANE) {
        AvReadNewFlightDialog(*run.state, dialog);
        EndDialog(dialog, id == IDOK ? AVNEWFLIGHT_OK : AVNEWFLIGHT_CHOOSE_AIRPLANE);
    } else if (id == IDCANCEL) {
        EndDialog(dialog, AVNEWFLIGHT_CANCEL);
    } else if (id == IDC_AVFIELD && notification == CBN_SELENDOK) {
        NewFieldChosen(dialog, run);
    } else if (id >= IDC_AVWINGMAN1 && id < IDC_AVWINGMAN1 + wingmanCombos) {
        // The box's offset picks the start combo: the third box, IDC_AVWINGMAN1 + 2, switches
        // IDC_AVPLAYERSTART + 3.
        AvEnableControl(dialog, IDC_AVPLAYERSTART + 1 + (id - IDC_AVWINGMAN1), AvIsChecked(dialog, id));
    } else {
        return FALSE;
    }
    return TRUE;
}

INT_PTR CALLBACK NewFlightProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    NewFlightRun *run = AvDialogRecord<NewFlightRun>(dialog, message, lParam);
    // Windows sends a dialog some messages, such as WM_SETFONT, before WM_INITDIALOG; without a
    // record they are left to the default handling.
    if (run == nullptr) {
        return FALSE;
    }
    if (message == WM_INITDIALOG) {
        InitNewFlight(dialog, *run);
        // FALSE keeps Windows from moving the focus to the first control, as InitNewFlight has
        // already set it.
        return FALSE;
    }
    if (message == WM_COMMAND) {
        return NewFlightCommand(dialog, *run, LOWORD(wParam), HIWORD(wParam));
    }
    if (message == WM_TIMER && wParam == AVPREVIEW_TIMER) {
        ShowInPreview(dialog, *run->preview, run->state->fieldName.GetArray());
        return TRUE;
    }
    if (message == WM_CLOSE) {  // its Cancel result is not IDCANCEL
        EndDialog(dialog, AVNEWFLIGHT_CANCEL);
        return TRUE;
    }
    return FALSE;
}

void InitFieldWingmen(HWND dialog, FieldWingmenRun &run)
{
    AvFlightConfig config;
    config.Load(flightOptions);
    FillFieldCombo(dialog, *run.world, config.defaultField);
    for (const char *count : wingmanCounts) {
        AvAddComboText(dialog, IDC_AVWINGMANCOUNT, count);
    }
    for (const char *level : wingmanLevels) {
        AvAddComboText(dialog, IDC_AVWINGMANLEVEL, level);
    }
    SendDlgItemMessageA(dialog, IDC_AVWINGMANCOUNT, CB_SETCURSEL, 0, 0);
    // Entry 1 is "ACE", the same level that AskFieldAndWingmen puts in the record at the start.
    SendDlgItemMessageA(dialog, IDC_AVWINGMANLEVEL, CB_SETCURSEL, 1, 0);
    AvSetChecked(dialog, IDC_AVUSEMISSILES, 1);
    KwString shown;
    // The name is read back from the combo because FillFieldCombo may have fallen back to the
    // first field when the configured one is not in the folder.
    AvGetComboSelection(shown, dialog, IDC_AVFIELD);
    ShowInPreview(dialog, *run.preview, shown.GetArray());
}

void TakeFieldWingmen(HWND dialog, FieldWingmenRun &run)
{
    AvGetComboSelection(run.field, dialog, IDC_AVFIELD);
    run.wingmen = AvGetComboIndex(dialog, IDC_AVWINGMANCOUNT);
    run.level = AvGetComboIndex(dialog, IDC_AVWINGMANLEVEL);
    run.useMissiles = AvIsChecked(dialog, IDC_AVUSEMISSILES);
}

INT_PTR CALLBACK FieldWingmenProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    FieldWingmenRun *run = AvDialogRecord<FieldWingmenRun>(dialog, message, lParam);
    // One return serves two cases: without a record it gives FALSE, and after a cancel, where the
    // record exists, it gives TRUE for handled.
    if (run == nullptr || AvEndOnCancel(dialog, message, wParam)) {
        return run != nullptr;
    }
    // For messages other than commands the id is 0, which is not IDOK, so the tests below can look
    // at the id without asking for the message again.
    const int id = message == WM_COMMAND ? LOWORD(wParam) : 0;
    if (message == WM_INITDIALOG) {
        InitFieldWingmen(dialog, *run);
    } else if (id == IDOK) {
        TakeFieldWingmen(dialog, *run);
        EndDialog(dialog, IDOK);
    } else if (id == IDC_AVFIELD && HIWORD(wParam) == CBN_SELENDOK) {
        RestartPreviewTimer(dialog);
    } else if (message == WM_TIMER && wParam == AVPREVIEW_TIMER) {
        // The field is taken from the combo, since the record's own field is filled only on OK.
        KwString field;
        AvGetComboSelection(field, dialog, IDC_AVFIELD);
        ShowInPreview(dialog, *run->preview, field.GetArray());
    } else {
        return FALSE;
    }
    return TRUE;
}

// The preview paints the main window only while a dialog is open.
INT_PTR RunWithPreview(int id, DLGPROC procedure, LPARAM parameter, AvWin32NewFlightDialogPaintCallback &preview)
{
    AvSetPaintCallback(&preview);
    const INT_PTR result = AvRunModalDialog(id, procedure, parameter);
    // The preview is a local object of the calling method, so the main window must let go of it
    // before this function returns. The repaint that follows removes the last preview picture.
    AvSetPaintCallback(nullptr);
    if (AvGetMainWindow() != nullptr) {
        InvalidateRect(AvGetMainWindow(), nullptr, FALSE);
    }
    return result;
}

}  // namespace

void AvFillStartPositionCombos(const AvNewFlightDialogState &state, HWND dialog, const AvTemplateCatalog &world)
{
    // The bound is inclusive because there are four combos: i = 0 is the player's and 1 to 3 are
    // the wingmen's. They are emptied first, as the function runs again for each newly chosen
    // field.
    for (int i = 0; i <= wingmanCombos; i++) {
        SendDlgItemMessageA(dialog, IDC_AVPLAYERSTART + i, CB_RESETCONTENT, 0, 0);
    }
    KwString name;
    // The catalog gives no count; the names are asked for by number until the answer is no longer
    // 1. Every combo gets the same list.
    for (int n = 0; world.GetStartPositionName(name, state.fieldName.GetArray(), n) == 1; n++) {
        for (int i = 0; i <= wingmanCombos; i++) {
            AvAddComboText(dialog, IDC_AVPLAYERSTART + i, name.GetArray());
        }
    }
    AvSelectComboText(dialog, IDC_AVPLAYERSTART, state.startPosition.GetArray());
    for (int i = 0; i < wingmanCombos; i++) {
        AvSelectComboText(dialog, IDC_AVPLAYERSTART + 1 + i, state.wingmanStartPosition[i].GetArray());
    }
}

void AvReadNewFlightDialog(AvNewFlightDialogState &state, HWND dialog)
{
    // Everything is cleared first, over the full AVNEWFLIGHT_WINGMEN, so a wingman for whom the
    // dialog has no controls ends up unused and without a start position.
    state.fieldName.Set("");
    state.startPosition.Set("");
    for (int i = 0; i < AVNEWFLIGHT_WINGMEN; i++) {
        state.wingmanStartPosition[i].Set("");
        state.wingmanUsed[i] = 0;
    }
    AvGetComboSelection(state.fieldName, dialog, IDC_AVFIELD);
    AvGetComboSelection(state.startPosition, dialog, IDC_AVPLAYERSTART);
    for (int i = 0; i < wingmanCombos; i++) {
        AvGetComboSelection(state.wingmanStartPosition[i], dialog, IDC_AVPLAYERSTART + 1 + i);
        state.wingmanUsed[i] = AvIsChecked(dialog, IDC_AVWINGMAN1 + i);
    }
    // Day is 0 and night is 1; if neither button is checked, the state keeps the environment it
    // had.
    if (AvIsChecked(dialog, IDC_AVDAY) == 1) {
        state.environment = 0;
    } else if (AvIsChecked(dialog, IDC_AVNIGHT) == 1) {
        state.environment = 1;
    }
}

int AvWin32DialogSystem::ShowNewFlightDialog(AvNewFlightDialogState &state, const AvTemplateCatalog &world,
                                             int wingmenAllowed, int environmentAllowed)
{
    AvWin32NewFlightDialogPaintCallback preview(world);
    NewFlightRun run{&state, &world, wingmenAllowed, environmentAllowed, &preview};
    const INT_PTR result = RunWithPreview(IDD_AVNEWFLIGHT, NewFlightProc, (LPARAM)&run, preview);
    // Any result other than the two named ones counts as Cancel, so callers have just three values
    // to handle.
    return result == AVNEWFLIGHT_OK || result == AVNEWFLIGHT_CHOOSE_AIRPLANE ? (int)result : AVNEWFLIGHT_CANCEL;
}

int AvWin32DialogSystem::AskFieldAndWingmen(KwString &field, int &useMissiles, int &wingmen, int &level,
                                            const AvTemplateCatalog &world)
{
    AvWin32NewFlightDialogPaintCallback preview(world);
    FieldWingmenRun run{&world, &preview, KwString(), 1, 0, 1};
    // On anything but OK the four output arguments keep their old values.
    if (RunWithPreview(IDD_AVFIELDWINGMEN, FieldWingmenProc, (LPARAM)&run, preview) != IDOK) {
        return 0;
    }
    field.Set(run.field.GetArray());
    useMissiles = run.useMissiles;
    wingmen = run.wingmen;
    level = run.level;
    KwLog(KWLOG_INFO, "Field Name : %s\n", field.GetArray());
    KwLog(KWLOG_INFO, "Number of wingmen : %d\n", wingmen);
    KwLog(KWLOG_INFO, "Wingman Level : %d\n", level);
    KwLog(KWLOG_INFO, "%s\n", useMissiles == 1 ? "Use AAM" : "Do not use AAM");
    return 1;
}
