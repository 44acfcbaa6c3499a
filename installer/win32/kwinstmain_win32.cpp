// kwinstaller: installs the contents of its own folder as the script
// "kwinstaller.def" beside it says; with the path of an uninstall list it
// removes that installation; with "Test" it lists the folder macros.

#include <objbase.h>
#include <string.h>
#include <windows.h>

#include "core/kwlog.h"
#include "installer/kwinstcommand.h"
#include "installer/kwinstmacro.h"
#include "installer/win32/kwinstrun_win32.h"
#include "installer/win32/kwinstsystem_win32.h"

namespace {

// Makes the program's folder the current one; a drive root keeps its
// separator. KWERR when the program's path is too long to use.
KWRESULT SetWorkingFolder(char *folder)
{
    char program[KWINST_PATH_SIZE];
    char file[KWINST_PATH_SIZE];
    if (KwInstProgramPath(program) != KWOK || SplitPath(folder, file, program) != KWOK) {
        return KWERR;
    }
    size_t n = strlen(folder);
    if (n > 0 && KwInstIsSeparator(folder[n - 1]) && !(n >= 3 && folder[n - 2] == ':')) {
        folder[n - 1] = 0;
    }
    SetCurrentDirectoryA(folder);
    return KWOK;
}

void ShowListing()
{
    char text[4096];
    KwInstMacroListing(text, sizeof(text), KwInstSystemFolders());
    MessageBoxA(NULL, text, "Test", MB_OK);
}

int InstallerMain(const char *commandLine)
{
    KwInstUseMessageBoxes();
    KwInstRun run;
    char arg[KWINST_COMMAND_SIZE];
    if (SetWorkingFolder(run.sourceFolder) != KWOK || KwInstProgramPath(run.programPath) != KWOK ||
        KwInstJoinPath(run.scriptPath, sizeof(run.scriptPath), run.sourceFolder,
                       "kwinstaller.def") != KWOK) {
        KwLog(KWLOG_ERROR, "The installer's folder has too long a path.");
        return 1;
    }
    CoInitialize(NULL);
    switch (KwInstParseCommand(arg, commandLine)) {
    case KWINST_RUN_INSTALL:
        RunInstall(run);
        break;
    case KWINST_RUN_LISTING:
        ShowListing();
        break;
    default:
        RunUninstall(arg, run.programPath);
        break;
    }
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    return InstallerMain(commandLine);
}
