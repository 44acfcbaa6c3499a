#ifndef KWINSTRUN_WIN32_H
#define KWINSTRUN_WIN32_H

// The two operations of the installer: install the contents of a folder as
// its script says, and remove an installation from its uninstall list.

#include "core/kwresult.h"
#include "installer/kwinstpath.h"

enum
{
    KWINST_DONE = 1,       // finished, and every step succeeded
    KWINST_CANCELLED = 2,  // the user said no; nothing changed
    KWINST_FAILED = 3,     // nothing installed or removed (or rolled back)
    KWINST_WARNED = 4      // finished, with a warning that names what failed
};

struct KwInstRun
{
    char sourceFolder[KWINST_PATH_SIZE];  // copied whole into the install folder
    char scriptPath[KWINST_PATH_SIZE];
    char programPath[KWINST_PATH_SIZE];   // the installer, copied as the uninstaller
};

int RunInstall(const KwInstRun &run);

// Removes what the list at listPath names, after checking that it is the
// list registered for its application. programPath is the running
// uninstaller, which Windows deletes at its next start.
int RunUninstall(const char *listPath, const char *programPath);

#endif
