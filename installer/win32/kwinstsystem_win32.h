#ifndef KWINSTSYSTEM_WIN32_H
#define KWINSTSYSTEM_WIN32_H

// What the installer asks of Windows: the folders behind the macros, the
// system language, the uninstall entry in the registry, shortcut files, and
// the message boxes that show the log's warnings and errors.

#include <windows.h>

#include "core/kwresult.h"
#include "installer/kwinstmacro.h"
#include "installer/kwinstpath.h"

// The macro folders of this machine: the shell's folder, else the "Shell
// Folders" registry value (read-only access, environment references
// expanded); the program-files folder from the system as well.
KwInstMacroSource KwInstSystemFolders();

// 1 when the system's default language is Japanese.
int IsJapaneseLocale();

// A string value of a key, read with query access only; REG_EXPAND_SZ is
// expanded. KWERR and an empty value when missing or too long.
KWRESULT ReadShellFolderValue(HKEY hive, const char *key, const char *name, char *value,
                                int size);

// The uninstall key of an application (the caller has checked the name).
KWRESULT KwInstUninstallKey(char *key, int size, const char *appName);

// What the system's list of installed programs shows beside the name: the
// installed program's icon, and the version and publisher its version
// resource gives; empty texts for what it does not give.
struct KwInstProgramDetails
{
    char icon[KWINST_PATH_SIZE];
    char version[64];
    char publisher[256];
};

// The details of the program file (its icon, its version resource's
// ProductVersion and CompanyName in the resource's first language); all
// empty for a file without them.
void ReadProgramDetails(KwInstProgramDetails &out, const char *programPath);

// Writes "DisplayName" and "UninstallString", and "DisplayIcon",
// "DisplayVersion" and "Publisher" where the details give them; KWERR when
// a write fails.
KWRESULT WriteUninstallRegistry(const char *appName, const char *command, const KwInstProgramDetails &details);
KWRESULT DeleteUninstallRegistry(const char *appName);

// A shortcut file at linkPath that starts target with arguments in the
// target's folder. Needs COM on the calling thread.
KWRESULT CreateShellLink(const char *linkPath, const char *target, const char *arguments);

// The absolute form of path (KWINST_PATH_SIZE bytes); KWERR when too long.
KWRESULT KwInstFullPath(char *out, const char *path);

// The running program's own file.
KWRESULT KwInstProgramPath(char *out);

// Warnings and errors of the log in message boxes, the rest to the debugger.
void KwInstUseMessageBoxes();

#endif
