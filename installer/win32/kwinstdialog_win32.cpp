/*
 * Runs the installer's dialogs as blocking questions: a caller passes in data, a modal dialog
 * opens, and a yes or no comes back. Each modal entry point puts its state on its own stack and
 * hands the address through RunModal to the dialog procedure, which keeps it in the window and
 * works on it until EndDialog. The folder browser holds its position in its controls, composing a
 * path from them and refreshing them from that path after each step. The progress dialog is
 * modeless instead, and its handle is shared by the open, set-text and close calls. Test answers
 * are posted as button commands during WM_INITDIALOG.
 */
#include "installer/win32/kwinstdialog_win32.h"

#include <ctype.h>
#include <string.h>

#include "core/kwlog.h"
#include "installer/kwinstbrowse.h"
#include "installer/kwinstres.h"
#include "installer/win32/kwinstsystem_win32.h"

// Null means a person answers. The dialogs also write to the structure: they append to shown and
// count folderOks down, so it must outlive every dialog and be set up anew for another run.
KwInstDialogAnswers *kwInstDialogAnswers = nullptr;

namespace {

// NULL whenever no progress dialog is open; the three progress functions test it, so a repeated
// open or close does nothing.
HWND progressDialog = NULL;

// The Japanese form of every dialog is numbered one below the English one.
int DialogId(int englishId)
{
    return IsJapaneseLocale() ? englishId - 1 : englishId;
}

// Shows a modal dialog; one that cannot open is reported, and counts as
// the answer "no".
INT_PTR RunModal(int englishId, HWND owner, DLGPROC proc, LPARAM state)
{
    INT_PTR r = DialogBoxParamA(GetModuleHandleA(NULL), MAKEINTRESOURCEA(DialogId(englishId)),
                                owner, proc, state);
    if (r == -1) {
        KwLog(KWLOG_ERROR, "The installer cannot show its dialog %d.", englishId);
        // 0 differs from IDOK, IDYES and the 1 of the folder dialog, so every caller's comparison
        // fails and the action is not taken.
        return 0;
    }
    return r;
}

// Centres on the primary screen: a 400 by 300 dialog on 1920 by 1080 goes to 960 - 200 = 760 and
// 540 - 150 = 390. SWP_NOSIZE makes the two zeros for the size irrelevant.
void CenterDialog(HWND dialog)
{
    RECT r;
    GetWindowRect(dialog, &r);
    int w = r.right - r.left;
    int h = r.bottom - r.top;
    SetWindowPos(dialog, NULL, GetSystemMetrics(SM_CXSCREEN) / 2 - w / 2,
                 GetSystemMetrics(SM_CYSCREEN) / 2 - h / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(dialog, SW_SHOW);
}

// Records the dialog and, in answer mode, presses button.
void Answer(HWND dialog, int englishId, int button)
{
    KwInstDialogAnswers *a = kwInstDialogAnswers;
    if (a == nullptr) {
        return;
    }
    // Once the array is full, later dialogs are still answered but no longer recorded, and
    // shownCount stays at the array's size.
    if (a->shownCount < (int)(sizeof(a->shown) / sizeof(a->shown[0]))) {
        a->shown[a->shownCount++] = englishId;
    }
    // A button of 0 only records the dialog. Posting rather than sending lets WM_INITDIALOG finish
    // before the command arrives.
    if (button != 0) {
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    }
}

// Null until KeepState has run, and Windows sends some messages before WM_INITDIALOG; the
// procedures therefore read the state only in WM_INITDIALOG, after storing it, and in WM_COMMAND.
template <typename T> T *State(HWND dialog)
{
    return (T *)GetWindowLongPtrA(dialog, DWLP_USER);
}

template <typename T> void KeepState(HWND dialog, LPARAM lp)
{
    SetWindowLongPtrA(dialog, DWLP_USER, lp);
}

// ---- folder browser ----

struct Browser
{
    char path[KWINST_PATH_SIZE];  // composed on OK and Cancel
};

// Joins the selected drive, the current folder and the name in the edit into path. A control that
// gives nothing leaves its part as an empty string, so KwInstBrowseCompose gets terminated text in
// every case.
void ComposeBrowserPath(HWND dialog, char *path)
{
    char entry[64] = "";
    char folder[KWINST_PATH_SIZE] = "";
    char sub[KWINST_PATH_SIZE] = "";
    int sel = (int)SendDlgItemMessageA(dialog, KWINST_IDC_DRIVES, CB_GETCURSEL, 0, 0);
    // The reported length leaves out the terminating zero, so it must be strictly below the buffer
    // size: 63 characters fit into entry, 64 do not.
    if (sel >= 0 && SendDlgItemMessageA(dialog, KWINST_IDC_DRIVES, CB_GETLBTEXTLEN, sel, 0) <
                        (LRESULT)sizeof(entry)) {
        SendDlgItemMessageA(dialog, KWINST_IDC_DRIVES, CB_GETLBTEXT, sel, (LPARAM)entry);
    }
    GetDlgItemTextA(dialog, KWINST_IDC_CURRENT, folder, sizeof(folder));
    GetDlgItemTextA(dialog, KWINST_IDC_SUBNAME, sub, sizeof(sub));
    KwInstBrowseCompose(path, GetSelectedDrive(entry), folder, sub);
}

// Sets all controls from one path. When the path cannot be split, the controls and the stored path
// keep their former values.
void RefreshBrowser(HWND dialog, const char *path)
{
    Browser *b = State<Browser>(dialog);
    char folder[KWINST_PATH_SIZE];
    char last[KWINST_PATH_SIZE];
    if (SplitPath(folder, last, path) != KWOK) {
        return;
    }
    // DriveChanged compares against this copy to find out whether the drive really changed.
    strcpy(b->path, folder);
    char first[2] = {folder[0], 0};
    // The search is by prefix, so the drive letter is enough, and -1 starts it at the top.
    // Selecting by message sends no CBN_SELCHANGE, so this does not lead back into DriveChanged.
    SendDlgItemMessageA(dialog, KWINST_IDC_DRIVES, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)first);
    SendDlgItemMessageA(dialog, KWINST_IDC_SUBFOLDERS, LB_RESETCONTENT, 0, 0);
    char pattern[KWINST_PATH_SIZE];
    if (KwInstJoinPath(pattern, sizeof(pattern), folder, "*.*") == KWOK) {
        // Lists subfolders only, each in square brackets, which BrowseInto takes off again.
        SendDlgItemMessageA(dialog, KWINST_IDC_SUBFOLDERS, LB_DIR, DDL_DIRECTORY | DDL_EXCLUSIVE,
                            (LPARAM)pattern);
    }
    // The current-folder control holds no drive, as ComposeBrowserPath takes that from the drive
    // list: "C:\APPS" is shown as "\APPS".
    SetDlgItemTextA(dialog, KWINST_IDC_CURRENT, strlen(folder) >= 2 ? folder + 2 : "");
    SetDlgItemTextA(dialog, KWINST_IDC_FULLPATH, path);
    SetDlgItemTextA(dialog, KWINST_IDC_SUBNAME, last);
}

void ComposeAndRefresh(HWND dialog)
{
    char path[KWINST_PATH_SIZE];
    ComposeBrowserPath(dialog, path);
    RefreshBrowser(dialog, path);
}

void BrowseInto(HWND dialog)
{
    int sel = (int)SendDlgItemMessageA(dialog, KWINST_IDC_SUBFOLDERS, LB_GETCURSEL, 0, 0);
    char entry[KWINST_PATH_SIZE];
    if (sel < 0 || SendDlgItemMessageA(dialog, KWINST_IDC_SUBFOLDERS, LB_GETTEXTLEN, sel, 0) >=
                       (LRESULT)sizeof(entry)) {
        return;
    }
    SendDlgItemMessageA(dialog, KWINST_IDC_SUBFOLDERS, LB_GETTEXT, sel, (LPARAM)entry);
    size_t n = strlen(entry);
    // "[FONTS]" becomes "FONTS": the closing bracket is cut off in place and the opening one is
    // skipped through the pointer.
    if (n > 0 && entry[n - 1] == ']') {
        entry[--n] = 0;
    }
    const char *name = entry[0] == '[' ? entry + 1 : entry;
    char folder[KWINST_PATH_SIZE];
    GetDlgItemTextA(dialog, KWINST_IDC_CURRENT, folder, sizeof(folder));
    // The folder is changed in place; if the step fails, the controls are left as they were.
    if (KwInstBrowseInto(folder, name) == KWOK) {
        SetDlgItemTextA(dialog, KWINST_IDC_CURRENT, folder);
        ComposeAndRefresh(dialog);
    }
}

void BrowseUp(HWND dialog)
{
    char folder[KWINST_PATH_SIZE];
    GetDlgItemTextA(dialog, KWINST_IDC_CURRENT, folder, sizeof(folder));
    if (KwInstBrowseUp(folder) == KWOK) {
        SetDlgItemTextA(dialog, KWINST_IDC_CURRENT, folder);
        ComposeAndRefresh(dialog);
    }
}

void DriveChanged(HWND dialog)
{
    char path[KWINST_PATH_SIZE];
    ComposeBrowserPath(dialog, path);
    Browser *b = State<Browser>(dialog);
    // The composed path already has the new drive, while b->path still has the one last shown.
    // Picking the same drive again therefore keeps the current folder; another drive starts at its
    // root.
    if (toupper((unsigned char)path[0]) == toupper((unsigned char)b->path[0])) {
        return;
    }
    SetDlgItemTextA(dialog, KWINST_IDC_CURRENT, "\\");
    ComposeAndRefresh(dialog);
}

INT_PTR CALLBACK BrowserProc(HWND dialog, UINT message, WPARAM wp, LPARAM lp)
{
    if (message == WM_INITDIALOG) {
        KeepState<Browser>(dialog, lp);
        CenterDialog(dialog);
        // A writable array, because DlgDirListComboBoxA takes a non-const buffer and may change
        // it. The drive list must be filled before RefreshBrowser selects an entry in it.
        char drives[] = "*.*";
        DlgDirListComboBoxA(dialog, drives, KWINST_IDC_DRIVES, 0, DDL_DRIVES | DDL_EXCLUSIVE);
        RefreshBrowser(dialog, State<Browser>(dialog)->path);
        SetFocus(dialog);
        Answer(dialog, KWINST_DLG_BROWSE_EN, 0);
        const KwInstDialogAnswers *a = kwInstDialogAnswers;
        // The commands are handled in this order once the dialog runs. Their notification code is
        // 0, so only buttons react; the drive list and the folder list wait for their own codes.
        for (int i = 0; a != nullptr && i < a->browserCommandCount; ++i) {
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(a->browserCommands[i], 0), 0);
        }
        return FALSE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    switch (LOWORD(wp)) {
    case IDOK:
    case IDCANCEL:
        // The path is composed on Cancel too, but BrowseFolder copies it to the caller only after
        // OK.
        ComposeBrowserPath(dialog, State<Browser>(dialog)->path);
        EndDialog(dialog, LOWORD(wp));
        break;
    case KWINST_IDC_DRIVES:
        if (HIWORD(wp) == CBN_SELCHANGE) {
            DriveChanged(dialog);
        }
        break;
    case KWINST_IDC_UP:
        BrowseUp(dialog);
        break;
    case KWINST_IDC_SUBFOLDERS:
        if (HIWORD(wp) == LBN_DBLCLK) {
            BrowseInto(dialog);
        }
        break;
    case KWINST_IDC_INTO:
        BrowseInto(dialog);
        break;
    }
    return FALSE;
}

// ---- install folder ----

struct FolderState
{
    InstallDescription *d;
};

void BrowseFromFolderDialog(HWND dialog)
{
    char text[KWINST_PATH_SIZE];
    char saved[KWINST_PATH_SIZE];
    GetDlgItemTextA(dialog, KWINST_IDC_FOLDER, text, sizeof(text));
    DWORD n = GetCurrentDirectoryA(sizeof(saved), saved);
    // Passing text as both start and result works because BrowseFolder copies the start first and
    // writes the result only on OK.
    int ok = BrowseFolder(text, text, dialog);
    // For a buffer that is too small, GetCurrentDirectoryA returns the size needed, so a value of
    // sizeof(saved) or more means saved holds no usable folder.
    if (n > 0 && n < sizeof(saved)) {
        SetCurrentDirectoryA(saved);  // the browser's listing moves it
    }
    if (ok) {
        SetDlgItemTextA(dialog, KWINST_IDC_FOLDER, text);
    }
    KwInstDialogAnswers *a = kwInstDialogAnswers;
    if (a != nullptr) {
        // Answers here because FolderProc only pressed Browse on opening; folderOks thus drops
        // once per opening of the folder dialog in either case.
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(a->folderOks-- > 0 ? IDOK : IDCANCEL, 0), 0);
    }
}

INT_PTR CALLBACK FolderProc(HWND dialog, UINT message, WPARAM wp, LPARAM lp)
{
    if (message == WM_INITDIALOG) {
        KeepState<FolderState>(dialog, lp);
        InstallDescription *d = State<FolderState>(dialog)->d;
        CenterDialog(dialog);
        SetWindowTextA(dialog, d->appName);
        SetDlgItemTextA(dialog, KWINST_IDC_FOLDER, d->installFolder);
        SendDlgItemMessageA(dialog, KWINST_IDC_FOLDER, EM_LIMITTEXT, KWINST_PATH_SIZE - 1, 0);
        SetFocus(dialog);
        KwInstDialogAnswers *a = kwInstDialogAnswers;
        if (a != nullptr && a->installFolder[0] != 0) {
            SetDlgItemTextA(dialog, KWINST_IDC_FOLDER, a->installFolder);
        }
        if (a != nullptr && a->browserCommandCount > 0) {
            Answer(dialog, KWINST_DLG_FOLDER_EN, KWINST_IDC_BROWSE);
        } else {
            // With folderOks at 1, the first opening answers OK and leaves 0, and the next answers
            // Cancel, which ends the asking when the folder was refused.
            Answer(dialog, KWINST_DLG_FOLDER_EN,
                   a == nullptr ? 0 : (a->folderOks-- > 0 ? IDOK : IDCANCEL));
        }
        return FALSE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    switch (LOWORD(wp)) {
    case IDOK: {
        InstallDescription *d = State<FolderState>(dialog)->d;
        // Taken as typed, without a check. ChooseInstallFolder checks it afterwards and, if it
        // asks again, this text is what the dialog shows.
        GetDlgItemTextA(dialog, KWINST_IDC_FOLDER, d->installFolder, sizeof(d->installFolder));
        EndDialog(dialog, 1);
        break;
    }
    case IDCANCEL:
        EndDialog(dialog, 0);
        break;
    case KWINST_IDC_BROWSE:
        BrowseFromFolderDialog(dialog);
        break;
    }
    return FALSE;
}

// ---- confirmations and messages ----

struct TextState
{
    int englishId;
    const char *appName;
    const char *folder;  // null for dialogs without it
    int answer;
};

INT_PTR CALLBACK TextProc(HWND dialog, UINT message, WPARAM wp, LPARAM lp)
{
    if (message == WM_INITDIALOG) {
        KeepState<TextState>(dialog, lp);
        TextState *s = State<TextState>(dialog);
        CenterDialog(dialog);
        if (s->appName != nullptr) {
            SetDlgItemTextA(dialog, KWINST_IDC_APPNAME, s->appName);
        }
        if (s->folder != nullptr) {
            SetDlgItemTextA(dialog, KWINST_IDC_INSTFOLDER, s->folder);
        }
        if (s->englishId != KWINST_DLG_UNINSTALL_EN) {
            SetFocus(dialog);
        }
        Answer(dialog, s->englishId, s->answer);
        return FALSE;
    }
    if (message == WM_COMMAND) {
        int id = LOWORD(wp);
        // The button's own number becomes the result, so callers compare with IDOK or IDYES.
        // Closing the window arrives as IDCANCEL and counts as a refusal.
        if (id == IDOK || id == IDCANCEL || id == IDYES || id == IDNO) {
            EndDialog(dialog, id);
        }
    }
    return FALSE;
}

INT_PTR RunTextDialog(int englishId, const char *appName, const char *folder, int answer)
{
    TextState s = {englishId, appName, folder, answer};
    return RunModal(englishId, NULL, TextProc, (LPARAM)&s);
}

// Handles no commands, so a click or an attempt to close leaves the window open until
// CloseProgress destroys it.
INT_PTR CALLBACK ProgressProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG) {
        CenterDialog(dialog);
        SetFocus(dialog);
    }
    return FALSE;
}

}  // namespace

int AskInstallFolder(InstallDescription &d)
{
    FolderState s = {&d};
    return RunModal(KWINST_DLG_FOLDER_EN, NULL, FolderProc, (LPARAM)&s) == 1;
}

int BrowseFolder(char *path, const char *start, HWND owner)
{
    Browser b;
    // A start path that does not fit is treated like Cancel, without opening the browser.
    if (strlen(start) >= sizeof(b.path)) {
        return 0;
    }
    strcpy(b.path, start);
    if (RunModal(KWINST_DLG_BROWSE_EN, owner, BrowserProc, (LPARAM)&b) != IDOK) {
        return 0;
    }
    strcpy(path, b.path);
    return 1;
}

int ConfirmInstall(const InstallDescription &d)
{
    int answer = kwInstDialogAnswers != nullptr ? kwInstDialogAnswers->confirmButton : 0;
    return RunTextDialog(KWINST_DLG_CONFIRM_EN, d.appName, d.installFolder, answer) == IDOK;
}

int ConfirmUninstall(const char *appName)
{
    int answer = kwInstDialogAnswers != nullptr ? kwInstDialogAnswers->uninstallButton : 0;
    return RunTextDialog(KWINST_DLG_UNINSTALL_EN, appName, nullptr, answer) == IDYES;
}

void ShowMessageDialog(int englishId)
{
    // The product is IDOK when answers are set and 0 otherwise, which leaves the dialog waiting
    // for the user.
    RunTextDialog(englishId, nullptr, nullptr, IDOK * (kwInstDialogAnswers != nullptr));
}

void OpenProgress()
{
    if (progressDialog == NULL) {
        progressDialog =
            CreateDialogParamA(GetModuleHandleA(NULL), MAKEINTRESOURCEA(DialogId(KWINST_DLG_PROGRESS_EN)),
                               NULL, ProgressProc, 0);
        // If creation failed the handle stays NULL, and the later progress calls do nothing while
        // the copying goes on.
        if (progressDialog != NULL) {
            Answer(progressDialog, KWINST_DLG_PROGRESS_EN, 0);
        }
    }
}

void SetProgressText(const char *text)
{
    if (progressDialog != NULL) {
        SetDlgItemTextA(progressDialog, KWINST_IDC_FILENAME, text);
        // Sends a pending paint message directly, since the copy loop that calls this does not
        // dispatch messages itself.
        UpdateWindow(progressDialog);
    }
}

void CloseProgress()
{
    if (progressDialog != NULL) {
        // A modeless dialog is ended by DestroyWindow, not EndDialog; clearing the handle lets
        // OpenProgress create a new one.
        DestroyWindow(progressDialog);
        progressDialog = NULL;
    }
}
