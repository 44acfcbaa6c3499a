#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <string>

#include "core/kwlog.h"
#include "installer/kwinstlist.h"
#include "installer/kwinstres.h"
#include "installer/win32/kwinstdialog_win32.h"
#include "installer/win32/kwinstrun_win32.h"
#include "installer/win32/kwinstsystem_win32.h"

namespace {

std::string Lower(std::string s)
{
    for (char &ch : s) {
        ch = (char)tolower((unsigned char)ch);
    }
    return s;
}

// The list must be the one that the application's uninstall entry names:
// an edited list cannot make an administrator delete another program's
// entry, nor can a list copied elsewhere be run for this one.
KWRESULT IsRegisteredList(const KwInstList &list, const char *listPath)
{
    char key[KWINST_TEXT_SIZE];
    char command[KWINST_TEXT_SIZE];
    if (KwInstUninstallKey(key, sizeof(key), list.appName) != KWOK ||
        ReadShellFolderValue(HKEY_LOCAL_MACHINE, key, "UninstallString", command,
                               sizeof(command)) != KWOK) {
        return KWERR;
    }
    std::string quoted = Lower("\"" + std::string(listPath) + "\"");
    return Lower(command).find(quoted) != std::string::npos ? KWOK : KWERR;
}

// The folders where an installation may have put shortcuts.
struct ShortcutFolders
{
    char folders[8][KWINST_PATH_SIZE];
    const char *roots[8];
};

void FindShortcutFolders(ShortcutFolders &s)
{
    KwInstMacroSource source = KwInstSystemFolders();
    for (int i = 0; i < 8; ++i) {
        ResolveFolderMacro(source, "", KwInstMacroName(i), s.folders[i], KWINST_PATH_SIZE);
        s.roots[i] = s.folders[i];
    }
}

// Deletes the entries newest first; returns how many it refused. ownFolder
// is set when the list names its own folder, which goes last.
int DeleteEntries(const KwInstList &list, const char *listPath, int *ownFolder)
{
    ShortcutFolders shortcuts;
    FindShortcutFolders(shortcuts);
    int refused = 0;
    *ownFolder = 0;
    for (size_t i = list.entries.size(); i-- > 0;) {
        const KwInstListEntry &e = list.entries[i];
        if (KwInstIsListFolder(e, listPath)) {
            *ownFolder = 1;
            continue;
        }
        if (!KwInstMayDelete(e, listPath, shortcuts.roots, 8)) {
            KwLog(KWLOG_VERBOSE, "Not removed, outside the installation: %s", e.path);
            refused += 1;
            continue;
        }
        if (e.tag == 'F') {
            SetProgressText(e.path);
            DeleteFileA(e.path);
        } else {
            RemoveDirectoryA(e.path);  // stays when something else is in it
        }
    }
    return refused;
}

// The uninstaller beside the list shares its number. The running program
// cannot delete its own file, so Windows deletes it at the next start;
// another copy is deleted now.
KWRESULT ScheduleSelfDelete(const char *listPath, const char *programPath)
{
    size_t n = strlen(listPath);
    if (n < 4 || Lower(listPath + n - 4) != ".lst") {
        return KWOK;
    }
    char exe[KWINST_PATH_SIZE];
    strcpy(exe, listPath);
    strcpy(exe + n - 4, ".exe");
    if (GetFileAttributesA(exe) == INVALID_FILE_ATTRIBUTES) {
        return KWOK;
    }
    if (!KwInstIsSamePath(exe, programPath) && DeleteFileA(exe)) {
        return KWOK;
    }
    KwLog(KWLOG_VERBOSE, "Deleted at the next start: %s", exe);
    return MoveFileExA(exe, NULL, MOVEFILE_DELAY_UNTIL_REBOOT) ? KWOK : KWERR;
}

// The install folder, when the installation created it: now when it is
// empty, else at the next start, after the uninstaller (when nothing else
// is left in it then).
KWRESULT RemoveOwnFolder(const char *listPath)
{
    char folder[KWINST_PATH_SIZE];
    char name[KWINST_PATH_SIZE];
    if (SplitPath(folder, name, listPath) != KWOK) {
        return KWERR;
    }
    size_t n = strlen(folder);
    if (n > 3 && KwInstIsSeparator(folder[n - 1])) {
        folder[n - 1] = 0;
    }
    if (RemoveDirectoryA(folder)) {
        return KWOK;
    }
    return MoveFileExA(folder, NULL, MOVEFILE_DELAY_UNTIL_REBOOT) ? KWOK : KWERR;
}

}  // namespace

int RunUninstall(const char *listArg, const char *programPath)
{
    char listPath[KWINST_PATH_SIZE];
    KwInstList list;
    if (KwInstFullPath(listPath, listArg) != KWOK || KwInstReadList(list, listPath) != KWOK) {
        KwLog(KWLOG_ERROR, "\"%s\" is no uninstall list. Nothing was removed.", listArg);
        return KWINST_FAILED;
    }
    if (IsRegisteredList(list, listPath) != KWOK) {
        KwLog(KWLOG_ERROR,
              "%s is not the registered uninstall list of \"%s\". Nothing was removed.", listPath,
              list.appName);
        return KWINST_FAILED;
    }
    if (!ConfirmUninstall(list.appName)) {
        return KWINST_CANCELLED;
    }
    OpenProgress();
    int ownFolder = 0;
    int refused = DeleteEntries(list, listPath, &ownFolder);
    CloseProgress();
    std::string warnings;
    if (DeleteUninstallRegistry(list.appName) != KWOK) {
        warnings += "The uninstall entry could not be deleted.\n";
    }
    if (ScheduleSelfDelete(listPath, programPath) != KWOK) {
        warnings += "The uninstaller could not be deleted.\n";
    }
    if (ownFolder && RemoveOwnFolder(listPath) != KWOK) {
        warnings += "The install folder could not be removed.\n";
    }
    if (refused > 0) {
        warnings += std::to_string(refused) +
                    " entries of the list lie outside the installation and were left alone.\n";
    }
    if (!warnings.empty()) {
        KwLog(KWLOG_WARNING, "The uninstallation finished, but:\n%s", warnings.c_str());
        return KWINST_WARNED;
    }
    ShowMessageDialog(KWINST_DLG_UNINSTALLED_EN);
    return KWINST_DONE;
}
