#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/kwlog.h"
#include "installer/kwinstlist.h"
#include "installer/kwinstres.h"
#include "installer/kwinstscript.h"
#include "installer/win32/kwinstdialog_win32.h"
#include "installer/win32/kwinstrun_win32.h"
#include "installer/win32/kwinstsystem_win32.h"

namespace {

// What this installation created so far: the open uninstall list and the
// same entries in memory, to roll back a failed installation.
struct Created
{
    FILE *list;
    char listPath[KWINST_PATH_SIZE];
    char uninstallerPath[KWINST_PATH_SIZE];
    std::vector<KwInstListEntry> entries;
    int writeFailed;
};

void Note(Created &c, char tag, const char *path)
{
    char line[KWINST_LIST_LINE_MAX + 2];
    if (KwInstFormatListLine(line, sizeof(line), tag, path) != KWOK || fputs(line, c.list) < 0) {
        c.writeFailed = 1;
    }
    KwInstListEntry e;
    e.tag = tag;
    strcpy(e.path, path);
    c.entries.push_back(e);
}

// 1 when a file or a folder is at the path.
int FileExists(const char *path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

void ClearReadOnly(const char *path)
{
    DWORD a = GetFileAttributesA(path);
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY)) {
        SetFileAttributesA(path, a & ~FILE_ATTRIBUTE_READONLY);
    }
}

// Creates the missing folders along path; those it created go to the list
// when one is given.
void MakeDirectoryPath(Created *c, const char *path)
{
    char part[KWINST_PATH_SIZE];
    size_t n = strlen(path);
    if (n >= sizeof(part)) {
        return;
    }
    size_t start = 0;
    if (n >= 3 && path[1] == ':') {
        start = 3;
    } else if (n >= 2 && KwInstIsSeparator(path[0]) && KwInstIsSeparator(path[1])) {
        start = 2;
    }
    for (size_t i = start; i <= n; ++i) {
        if (i < n && !KwInstIsSeparator(path[i])) {
            continue;
        }
        memcpy(part, path, i);
        part[i] = 0;
        if (i > start && CreateDirectoryA(part, NULL) && c != nullptr) {
            Note(*c, 'D', part);
        }
    }
}

// Calls visit for every entry of source\rel but "." and ".." and system
// files; stops at the first visit that fails.
template <typename Visit>
KWRESULT ForEachEntry(const char *source, const char *rel, Visit visit)
{
    char folder[KWINST_PATH_SIZE];
    char pattern[KWINST_PATH_SIZE];
    if (KwInstJoinPath(folder, sizeof(folder), source, rel) != KWOK ||
        KwInstJoinPath(pattern, sizeof(pattern), folder, "*.*") != KWOK) {
        return KWERR;
    }
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA(pattern, &found);
    if (h == INVALID_HANDLE_VALUE) {
        return KWOK;
    }
    KWRESULT result = KWOK;
    do {
        if (strcmp(found.cFileName, ".") == 0 || strcmp(found.cFileName, "..") == 0 ||
            (found.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM)) {
            continue;
        }
        char relName[KWINST_PATH_SIZE];
        if (KwInstJoinPath(relName, sizeof(relName), rel, found.cFileName) != KWOK ||
            visit(relName, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) != KWOK) {
            result = KWERR;
        }
    } while (result == KWOK && FindNextFileA(h, &found));
    FindClose(h);
    return result;
}

// The first file of the source tree that the install folder already holds;
// installing over it would lose it at the uninstall. KWERR when the tree
// cannot be walked.
KWRESULT FindCollision(const char *source, const char *rel, const char *target,
                       std::string &collision)
{
    return ForEachEntry(source, rel, [&](const char *relName, bool folder) -> KWRESULT {
        char dest[KWINST_PATH_SIZE];
        if (KwInstJoinPath(dest, sizeof(dest), target, relName) != KWOK) {
            return KWERR;
        }
        if (folder) {
            return FindCollision(source, relName, target, collision);
        }
        if (FileExists(dest) && collision.empty()) {
            collision = dest;
        }
        return KWOK;
    });
}

KWRESULT CopyTree(Created &c, const char *source, const char *rel, const char *target)
{
    return ForEachEntry(source, rel, [&](const char *relName, bool folder) -> KWRESULT {
        char from[KWINST_PATH_SIZE];
        char to[KWINST_PATH_SIZE];
        if (KwInstJoinPath(from, sizeof(from), source, relName) != KWOK ||
            KwInstJoinPath(to, sizeof(to), target, relName) != KWOK) {
            return KWERR;
        }
        if (folder) {
            if (CreateDirectoryA(to, NULL)) {
                Note(c, 'D', to);
            } else if (GetLastError() != ERROR_ALREADY_EXISTS) {
                return KWERR;
            }
            return CopyTree(c, source, relName, target);
        }
        SetProgressText(to);
        KwLog(KWLOG_VERBOSE, "Copy from %s to %s", from, to);
        // Never over a file that is there: it is not ours to delete later.
        if (!CopyFileA(from, to, TRUE)) {
            KwLog(KWLOG_ERROR, "Cannot copy %s to %s", from, to);
            return KWERR;
        }
        ClearReadOnly(to);
        Note(c, 'F', to);
        return KWOK;
    });
}

// Copies the installer as the uninstaller and opens a new list beside it,
// under the first number that neither file uses yet.
KWRESULT CreateUninstallFiles(Created &c, const char *folder, const char *program)
{
    int failures = 0;
    for (int n = 0; n < 10000 && failures < 100; ++n) {
        char exeName[32];
        char listName[32];
        snprintf(exeName, sizeof(exeName), "kwuninst%04d.exe", n);
        snprintf(listName, sizeof(listName), "kwuninst%04d.lst", n);
        if (KwInstJoinPath(c.uninstallerPath, KWINST_PATH_SIZE, folder, exeName) != KWOK ||
            KwInstJoinPath(c.listPath, KWINST_PATH_SIZE, folder, listName) != KWOK) {
            return KWERR;
        }
        if (FileExists(c.uninstallerPath) || FileExists(c.listPath)) {
            continue;
        }
        if (!CopyFileA(program, c.uninstallerPath, TRUE)) {
            failures += 1;
            continue;
        }
        ClearReadOnly(c.uninstallerPath);
        c.list = fopen(c.listPath, "w");
        if (c.list == nullptr) {
            DeleteFileA(c.uninstallerPath);
            failures += 1;
            continue;
        }
        Note(c, 'F', c.listPath);
        return KWOK;
    }
    c.listPath[0] = 0;
    c.uninstallerPath[0] = 0;
    return KWERR;
}

// Takes back everything the installation made, newest first.
void RollBack(Created &c)
{
    if (c.list != nullptr) {
        fclose(c.list);
        c.list = nullptr;
    }
    for (size_t i = c.entries.size(); i-- > 0;) {
        const KwInstListEntry &e = c.entries[i];
        if (e.tag == 'F') {
            DeleteFileA(e.path);
        } else {
            RemoveDirectoryA(e.path);
        }
    }
    if (c.uninstallerPath[0] != 0) {
        DeleteFileA(c.uninstallerPath);
    }
    // The install folder's entry comes before the list's own file was gone.
    for (size_t i = c.entries.size(); i-- > 0;) {
        if (c.entries[i].tag == 'D') {
            RemoveDirectoryA(c.entries[i].path);
        }
    }
}

void DeleteListedFiles(const InstallDescription &d)
{
    for (const DeleteFileRecord &f : d.deleteFiles) {
        char path[KWINST_PATH_SIZE];
        if (KwInstJoinPath(path, sizeof(path), d.installFolder, f.name) == KWOK) {
            DeleteFileA(path);
        }
    }
}

KWRESULT LinkPath(char *out, const char *folder, const char *name)
{
    std::string file = std::string(name) + ".lnk";
    return KwInstJoinPath(out, KWINST_PATH_SIZE, folder, file.c_str());
}

void DeleteShortcuts(const InstallDescription &d, const char *folder, int kind)
{
    if (folder[0] == 0) {
        return;
    }
    for (const DeleteShortcutRecord &s : d.deleteShortcuts) {
        char path[KWINST_PATH_SIZE];
        if (s.kind == kind && LinkPath(path, folder, s.name) == KWOK) {
            DeleteFileA(path);
        }
    }
}

// KWOK when every shortcut of the kind was made in folder.
KWRESULT CreateShortcuts(Created &c, const InstallDescription &d, const char *folder, int kind)
{
    MakeDirectoryPath(&c, folder);
    int japanese = IsJapaneseLocale();
    for (const ShortcutRecord &s : d.shortcuts) {
        if (s.kind != kind) {
            continue;
        }
        char link[KWINST_PATH_SIZE];
        char target[KWINST_PATH_SIZE];
        if (LinkPath(link, folder, japanese ? s.japaneseName : s.name) != KWOK ||
            KwInstJoinPath(target, sizeof(target), d.installFolder, s.target) != KWOK ||
            CreateShellLink(link, target, s.arguments) != KWOK) {
            return KWERR;
        }
        Note(c, 'F', link);
    }
    return KWOK;
}

// The default folder of a kind, then its alternative; KWOK when one of them
// took every shortcut or the kind has none.
KWRESULT CreateShortcutsOfKind(Created &c, const InstallDescription &d, const char *first,
                               const char *second, int kind)
{
    int count = kind == KWINST_GROUP ? d.groupCount : d.desktopCount;
    if (count == 0) {
        return KWOK;
    }
    if (first[0] != 0 && CreateShortcuts(c, d, first, kind) == KWOK) {
        return KWOK;
    }
    return (second[0] != 0 && CreateShortcuts(c, d, second, kind) == KWOK) ? KWOK : KWERR;
}

// KWOK when the folder may take the installation: a full path that is no
// drive root and lies outside the folder being copied.
KWRESULT CheckInstallFolder(InstallDescription &d, const char *source)
{
    char full[KWINST_PATH_SIZE];
    char canonical[KWINST_PATH_SIZE];
    if (KwInstFullPath(full, d.installFolder) != KWOK ||
        KwInstCanonicalPath(canonical, sizeof(canonical), full) != KWOK) {
        KwLog(KWLOG_ERROR, "The install folder \"%s\" is not a valid folder.", d.installFolder);
        return KWERR;
    }
    if (strlen(canonical) <= 3 || canonical[strlen(canonical) - 1] == '\\') {
        KwLog(KWLOG_ERROR, "Please choose a folder, not the drive \"%s\" itself.", canonical);
        return KWERR;
    }
    if (KwInstIsSamePath(canonical, source) || KwInstIsBelow(canonical, source)) {
        KwLog(KWLOG_ERROR, "The install folder must lie outside the folder of the installer (%s).",
              source);
        return KWERR;
    }
    std::string collision;
    if (FileExists(canonical) && FindCollision(source, "", canonical, collision) == KWOK &&
        !collision.empty()) {
        KwLog(KWLOG_ERROR,
              "The install folder already holds %s. Please choose another folder, or remove "
              "the earlier installation first.",
              collision.c_str());
        return KWERR;
    }
    strcpy(d.installFolder, canonical);
    return KWOK;
}

// Asks for the folder (unless the script fixes it) until it is one the
// installation may use and the user confirms it.
KWRESULT ChooseInstallFolder(InstallDescription &d, const char *source)
{
    for (int round = 0; round < 100; ++round) {
        if (!d.fixedFolder && !AskInstallFolder(d)) {
            return KWERR;
        }
        if (CheckInstallFolder(d, source) == KWOK) {
            if (ConfirmInstall(d)) {
                return KWOK;
            }
        }
        if (d.fixedFolder) {
            return KWERR;
        }
    }
    return KWERR;
}

// Copies the tree and makes the shortcuts; warnings collects what failed
// without undoing the installation.
KWRESULT Install(Created &c, InstallDescription &d, const KwInstRun &run, std::string &warnings)
{
    DeleteListedFiles(d);
    DeleteShortcuts(d, d.groupFolder, KWINST_GROUP);
    DeleteShortcuts(d, d.altGroupFolder, KWINST_GROUP);
    DeleteShortcuts(d, d.desktopFolder, KWINST_DESKTOP);
    OpenProgress();
    KWRESULT copied = CopyTree(c, run.sourceFolder, "", d.installFolder);
    CloseProgress();
    if (copied != KWOK) {
        return KWERR;
    }
    if (CreateShortcutsOfKind(c, d, d.groupFolder, d.altGroupFolder, KWINST_GROUP) != KWOK) {
        warnings += "The program-group shortcuts could not be made.\n";
    }
    if (CreateShortcutsOfKind(c, d, d.desktopFolder, d.altDesktopFolder, KWINST_DESKTOP) != KWOK) {
        warnings += "The desktop shortcuts could not be made.\n";
    }
    if (fprintf(c.list, "A %s\n", d.appName) < 0) {
        c.writeFailed = 1;
    }
    int closed = fclose(c.list) == 0;
    c.list = nullptr;
    return (closed && !c.writeFailed) ? KWOK : KWERR;
}

// The installed program the first shortcut starts: the one whose icon,
// version and publisher the uninstall entry shows; "" without shortcuts.
std::string ShownProgram(const InstallDescription &d)
{
    char path[KWINST_PATH_SIZE];
    if (d.shortcuts.empty() || KwInstJoinPath(path, sizeof(path), d.installFolder, d.shortcuts[0].target) != KWOK) {
        return "";
    }
    return path;
}

// The installation of a description just initialised: every step after
// the start up to the result dialog.
int InstallDescribed(const KwInstRun &run, InstallDescription &d, const KwInstMacroSource &folders)
{
    if (ReadInstallScript(d, run.scriptPath, folders) != KWOK) {
        KwLog(KWLOG_ERROR, "The installation stopped: the install script %s could not be used.",
              run.scriptPath);
        return KWINST_FAILED;
    }
    if (ChooseInstallFolder(d, run.sourceFolder) != KWOK) {
        return KWINST_CANCELLED;
    }
    int newFolder = !FileExists(d.installFolder);
    MakeDirectoryPath(nullptr, d.installFolder);
    Created c = {};
    std::string warnings;
    KWRESULT made = CreateUninstallFiles(c, d.installFolder, run.programPath);
    if (made == KWOK && newFolder) {
        Note(c, 'D', d.installFolder);
    }
    if (made != KWOK || Install(c, d, run, warnings) != KWOK) {
        RollBack(c);
        ShowMessageDialog(KWINST_DLG_FAILED_EN);
        return KWINST_FAILED;
    }
    std::string command = "\"" + std::string(c.uninstallerPath) + "\" \"" + c.listPath + "\"";
    KwLog(KWLOG_VERBOSE, "Uninstall Command %s", command.c_str());
    KwInstProgramDetails details;
    ReadProgramDetails(details, ShownProgram(d).c_str());
    if (WriteUninstallRegistry(d.appName, command.c_str(), details) != KWOK) {
        warnings += "The uninstall entry could not be registered; to uninstall, run " + command + "\n";
    }
    if (!warnings.empty()) {
        KwLog(KWLOG_WARNING, "The installation finished, but:\n%s", warnings.c_str());
        return KWINST_WARNED;
    }
    ShowMessageDialog(KWINST_DLG_INSTALLED_EN);
    return KWINST_DONE;
}

}  // namespace

int RunInstall(const KwInstRun &run)
{
    KwInstMacroSource folders = KwInstSystemFolders();
    InstallDescription d;
    InitDescription(d, folders);
    const int result = InstallDescribed(run, d, folders);
    FreeDescription(d);
    return result;
}
