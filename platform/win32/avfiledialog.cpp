// The system's open- and save-file dialogs with the engine's filter.

#include <windows.h>
#include <commdlg.h>

#include <stdio.h>
#include <string.h>

#include "core/kwlog.h"
#include "platform/avfiledialogrules.h"
#include "platform/win32/avdialoglocal.h"
#include "platform/win32/avdialogs.h"
#include "platform/win32/avwindow.h"

namespace {

// Every relative path of the engine depends on the current folder, which
// the system's dialog moves along with the user; it comes back afterwards.
int RunFileDialog(HWND owner, KwString &path, const char *title, const char *defaultPath, const char *pattern,
                  int save)
{
    // The list ends with a null entry; a null pattern passes no list at all.
    const char *const patterns[2] = {pattern, nullptr};
    char filter[AVFILEDIALOG_FILTER_SIZE], extension[AVFILEDIALOG_EXTENSION_SIZE];
    AvMakeFileFilter(filter, sizeof(filter), extension, sizeof(extension), pattern != nullptr ? patterns : nullptr);
    char current[AVFILEDIALOG_PATH_SIZE] = "";
    // The result is the length, or the size needed when the buffer is too small. Either failure
    // empties current, and then the folder is not restored at the end.
    const DWORD n = GetCurrentDirectoryA(sizeof(current), current);
    if (n == 0 || n >= sizeof(current)) {
        current[0] = 0;
    }
    char folder[AVFILEDIALOG_PATH_SIZE], file[AVFILEDIALOG_PATH_SIZE];
    AvSplitDialogDefault(folder, sizeof(folder), file, sizeof(file), defaultPath, current);
    KwLog(KWLOG_INFO, "Def Path=%s\n", folder);
    KwLog(KWLOG_INFO, "Def File=%s\n", file);

    // An extension of "*.dat" would reach lpstrDefExt as "dat", since its first two characters are
    // skipped; "*.*" leaves it null, and the system then appends nothing to a name typed without
    // one.
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter;
    dialog.nFilterIndex = 0;
    // One buffer both ways: the default name goes in and the chosen full path comes back, which is
    // why it has the size of a path.
    dialog.lpstrFile = file;
    dialog.nMaxFile = sizeof(file);
    dialog.lpstrInitialDir = folder;
    dialog.lpstrTitle = title != nullptr ? title : (save ? "Save" : "Open");
    dialog.Flags = save ? OFN_HIDEREADONLY : 0;
    // The bare extension, none for "*.*".
    dialog.lpstrDefExt = strncmp(extension, "*.", 2) == 0 && strcmp(extension, "*.*") != 0 ? extension + 2 : nullptr;
    const BOOL chosen = save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
    if (current[0] != 0) {
        SetCurrentDirectoryA(current);
    }
    // A failed dialog looks the same as a cancelled one here: an empty path and 0.
    path.Set(chosen ? file : "");
    return chosen ? 1 : 0;
}

}  // namespace

int AvOpenFileDialog(HWND owner, KwString &path, const char *title, const char *defaultPath, const char *pattern)
{
    return RunFileDialog(owner, path, title, defaultPath, pattern, 0);
}

int AvSaveFileDialog(HWND owner, KwString &path, const char *title, const char *defaultPath, const char *pattern)
{
    return RunFileDialog(owner, path, title, defaultPath, pattern, 1);
}

int AvWin32DialogSystem::OpenFileDialog(KwString &path, const char *title, const char *defaultPath,
                                        const char *pattern)
{
    // The engine's calls get the main window as owner, which the system keeps disabled while the
    // dialog is open.
    return AvOpenFileDialog(AvGetMainWindow(), path, title, defaultPath, pattern);
}

int AvWin32DialogSystem::SaveFileDialog(KwString &path, const char *title, const char *defaultPath,
                                        const char *pattern)
{
    return AvSaveFileDialog(AvGetMainWindow(), path, title, defaultPath, pattern);
}
