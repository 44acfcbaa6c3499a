/*
 * Maps macro names, stars included, to fixed paths and hands the map to macro expansion as a
 * callback with a context pointer.
 */
#ifndef INSTALLER_FOLDERS_H
#define INSTALLER_FOLDERS_H

// A table of folders that stands for the system's shell folders in the
// tests of the macros and the script.

#include <string.h>

#include <map>
#include <string>

#include "installer/kwinstmacro.h"

namespace aerotest {

struct FolderTable
{
    std::map<std::string, std::string> folders;

    // The name must match a key exactly, case included. A value needs room for its terminating
    // zero: "C:\WIN" has 6 characters, so size must be at least 7. On KWERR the value buffer is
    // left untouched.
    static KWRESULT Resolve(void *context, const char *macro, char *value, int size)
    {
        const FolderTable *t = (const FolderTable *)context;
        auto it = t->folders.find(macro);
        if (it == t->folders.end() || it->second.size() >= (size_t)size) {
            return KWERR;
        }
        strcpy(value, it->second.c_str());
        return KWOK;
    }
    // The source holds a pointer to this table, so the table must outlive it, and later changes to
    // folders show in later lookups.
    KwInstMacroSource Source()
    {
        return {Resolve, this};
    }
};

inline FolderTable StandardFolders()
{
    FolderTable t;
    t.folders = {{"*COMMON_PROGRAMS*", "C:\\All\\Programs"},
                 {"*PROGRAMS*", "C:\\User\\Programs"},
                 {"*COMMON_STARTMENU*", "C:\\All\\Start"},
                 {"*START_MENU*", "C:\\User\\Start"},
                 {"*COMMON_STARTUP*", "C:\\All\\Startup"},
                 {"*STARTUP*", "C:\\User\\Startup"},
                 {"*COMMON_DESKTOPDIRECTORY*", "C:\\All\\Desktop"},
                 {"*DESKTOP_DIRECTORY*", "C:\\User\\Desktop"},
                 {"*PROGRAM_FILES*", "D:\\Apps"},
                 {"*WINDIR*", "C:\\WIN"},
                 {"*WINSYSDIR*", "C:\\WIN\\SYS\\"}};
    return t;
}

}  // namespace aerotest

#endif
