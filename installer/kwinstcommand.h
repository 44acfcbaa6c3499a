#ifndef KWINSTCOMMAND_H
#define KWINSTCOMMAND_H

// The installer's command line: no argument installs, "Test" lists the
// folder macros, anything else is the path of an uninstall list.

#include "core/kwresult.h"

enum
{
    KWINST_RUN_INSTALL = 0,
    KWINST_RUN_LISTING = 1,
    KWINST_RUN_UNINSTALL = 2,
    KWINST_COMMAND_SIZE = 4096
};

// The argument of the command-line text that follows the program name: one
// trailing and then one leading double quote removed, blanks kept; the whole
// rest is one argument. Returns what to run; arg (KWINST_COMMAND_SIZE bytes)
// holds the argument, cut to fit.
int KwInstParseCommand(char *arg, const char *commandLine);

#endif
