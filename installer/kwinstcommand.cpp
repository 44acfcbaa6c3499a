/*
 * Copies the command-line text into a bounded buffer, strips its quotes and picks the run mode.
 */
#include "installer/kwinstcommand.h"

#include <string.h>

int KwInstParseCommand(char *arg, const char *commandLine)
{
    if (commandLine == nullptr) {
        commandLine = "";
    }
    size_t n = strlen(commandLine);
    if (n >= KWINST_COMMAND_SIZE) {
        n = KWINST_COMMAND_SIZE - 1;
    }
    memcpy(arg, commandLine, n);
    arg[n] = 0;
    if (n > 0 && arg[n - 1] == '"') {
        arg[--n] = 0;
    }
    if (arg[0] == '"') {
        // n bytes take the terminator along: "Test" in quotes has n = 5 here.
        memmove(arg, arg + 1, n);
    }
    if (arg[0] == 0) {
        return KWINST_RUN_INSTALL;
    }
    return strcmp(arg, "Test") == 0 ? KWINST_RUN_LISTING : KWINST_RUN_UNINSTALL;
}
