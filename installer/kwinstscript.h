#ifndef KWINSTSCRIPT_H
#define KWINSTSCRIPT_H

// The install description and the reader of the install script
// "kwinstaller.def": keyword lines that name the application, the install
// folder, the shortcut folders, the shortcuts, and what to delete first.
//
// Every argument is checked before it is kept: a text longer than its field,
// a name that would leave its folder, or a keyword without its argument is a
// script error naming file and line, never cut or taken on trust.

#include <stddef.h>

#include <vector>

#include "core/kwresult.h"
#include "installer/kwinstmacro.h"
#include "installer/kwinstpath.h"

enum
{
    KWINST_GROUP = 0,    // a shortcut in the program group
    KWINST_DESKTOP = 1,  // a shortcut on the desktop
    KWINST_SCRIPT_LINE_MAX = 510,
    KWINST_RECORDS_MAX = 256,  // per list: more is no install script
    KWINST_SCRIPT_SIZE_MAX = 256 * 1024
};

struct ShortcutRecord
{
    int kind;
    char name[KWINST_PATH_SIZE];
    char japaneseName[KWINST_PATH_SIZE];
    char target[KWINST_PATH_SIZE];  // relative to the install folder
    char arguments[KWINST_TEXT_SIZE];
};

struct DeleteShortcutRecord
{
    int kind;
    char name[KWINST_PATH_SIZE];
};

struct DeleteFileRecord
{
    char name[KWINST_PATH_SIZE];  // relative to the install folder
};

struct InstallDescription
{
    char appName[KWINST_TEXT_SIZE];
    int fixedFolder;
    char installFolder[KWINST_PATH_SIZE];
    char groupFolder[KWINST_PATH_SIZE];
    char altGroupFolder[KWINST_PATH_SIZE];
    char desktopFolder[KWINST_PATH_SIZE];
    char altDesktopFolder[KWINST_PATH_SIZE];
    std::vector<ShortcutRecord> shortcuts;
    std::vector<DeleteShortcutRecord> deleteShortcuts;
    std::vector<DeleteFileRecord> deleteFiles;
    int groupCount;
    int desktopCount;
    int current;  // the shortcut that ICONJPNS, ICONEXEC and ICONPARM fill; -1 for none
};

// Empties the description and sets the desktop folders from the common and
// the user's desktop macros.
void InitDescription(InstallDescription &d, const KwInstMacroSource &source);
// Gives back the memory of the description's lists; the texts stay.
void FreeDescription(InstallDescription &d);

// 1 when name may be an application name: not empty, at most
// KWINST_APPNAME_MAX characters, no backslash (it names a registry key).
int KwInstIsAppName(const char *name);

// Takes one line (changed in place: trimmed, first word in upper case).
// KWOK when it was a keyword line or empty; KWERR after reporting.
KWRESULT KwInstParseScriptLine(InstallDescription &d, char *line, const KwInstMacroSource &source,
                               const char *file, int lineNumber);

// The checks after the last line: an application name, a target for every
// shortcut, and a folder for each kind of shortcut the script makes.
KWRESULT KwInstCheckScript(const InstallDescription &d, const char *file);

// Reads a whole script held in memory (size bytes, zeros included).
KWRESULT ReadInstallScriptText(InstallDescription &d, const char *text, size_t size,
                              const KwInstMacroSource &source, const char *file);

// Reads the script file; KWERR, without a message, when it cannot be read.
KWRESULT ReadInstallScript(InstallDescription &d, const char *path, const KwInstMacroSource &source);

// Reads a whole file of at most maxSize bytes into text; KWERR when it is
// missing, unreadable or larger.
KWRESULT KwInstReadFile(std::vector<char> &text, const char *path, size_t maxSize);

#endif
