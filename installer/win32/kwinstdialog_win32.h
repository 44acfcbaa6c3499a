#ifndef KWINSTDIALOG_WIN32_H
#define KWINSTDIALOG_WIN32_H

// The installer's dialogs, each shown in Japanese on a Japanese system and
// in English elsewhere: install folder with its folder browser, install
// confirmation, progress, the result messages, uninstall confirmation.
//
// Answers: when kwInstDialogAnswers is set (by a test), every modal dialog
// answers itself as it opens, by the same messages a click would send:
// the folder text is typed into the edit, then the button's command is
// posted to the dialog. The dialogs that opened are recorded in order.

#include <windows.h>

#include "installer/kwinstscript.h"

struct KwInstDialogAnswers
{
    char installFolder[KWINST_PATH_SIZE];  // typed into the folder edit; empty: left as shown
    int folderOks;        // times the folder dialog answers OK before it answers Cancel
    int confirmButton;    // IDOK or IDCANCEL
    int uninstallButton;  // IDYES or IDNO
    // When set, the folder dialog opens the browser first, which receives
    // these commands (its button numbers, the last one OK or Cancel); the
    // folder dialog answers after the browser has closed.
    const int *browserCommands;
    int browserCommandCount;
    int shown[64];        // English numbers of the dialogs that opened, in order
    int shownCount;
};

extern KwInstDialogAnswers *kwInstDialogAnswers;

// 1 on OK, with the install folder of the description taken from the edit.
int AskInstallFolder(InstallDescription &d);

// 1 on OK; path (KWINST_PATH_SIZE bytes) is left alone on Cancel.
int BrowseFolder(char *path, const char *start, HWND owner);

// 1 on OK.
int ConfirmInstall(const InstallDescription &d);

// 1 on Yes.
int ConfirmUninstall(const char *appName);

// The modeless progress dialog; updated only between file operations.
void OpenProgress();
void SetProgressText(const char *text);
void CloseProgress();

// One of the result messages by its English number; waits for OK.
void ShowMessageDialog(int englishId);

#endif
