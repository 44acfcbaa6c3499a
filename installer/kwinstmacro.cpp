/*
 * Replaces star-delimited folder names in script text with real paths. ExpandMacros copies plain
 * characters and collects each name between two stars, then asks ResolveFolderMacro, which answers
 * "*INSTDIR*" from its argument and passes the other known names to the caller's resolver.
 * KwInstMacroListing goes through the same lookup to print its table.
 */
#include "installer/kwinstmacro.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "core/kwlog.h"
#include "installer/kwinstpath.h"

static const char *const macroNames[KWINST_MACRO_COUNT] = {
    "*COMMON_PROGRAMS*",   "*PROGRAMS*",          "*COMMON_STARTMENU*",
    "*START_MENU*",        "*COMMON_STARTUP*",    "*STARTUP*",
    "*COMMON_DESKTOPDIRECTORY*", "*DESKTOP_DIRECTORY*", "*PROGRAM_FILES*",
    "*WINDIR*",            "*WINSYSDIR*",         "*INSTDIR*"};

const char *KwInstMacroName(int index)
{
    return (index >= 0 && index < KWINST_MACRO_COUNT) ? macroNames[index] : nullptr;
}

static int IsKnownMacro(const char *macro)
{
    for (int i = 0; i < KWINST_MACRO_COUNT; ++i) {
        if (strcmp(macro, macroNames[i]) == 0) {
            return 1;
        }
    }
    return 0;
}

// value is emptied first and needs room for at least one byte, so each failure leaves an empty
// string. An install folder not yet chosen is empty and therefore also gives KWERR.
KWRESULT ResolveFolderMacro(const KwInstMacroSource &source, const char *installFolder,
                            const char *macro, char *value, int size)
{
    value[0] = 0;
    if (strcmp(macro, "*INSTDIR*") == 0) {
        if (strlen(installFolder) >= (size_t)size) {
            return KWERR;
        }
        strcpy(value, installFolder);
    } else if (IsKnownMacro(macro) && source.resolve != nullptr) {
        if (source.resolve(source.context, macro, value, size) != KWOK) {
            value[0] = 0;
        }
        // Ends the text inside the buffer even if the resolver filled it to the last byte.
        value[size - 1] = 0;
    }
    return value[0] != 0 ? KWOK : KWERR;
}

static void Report(int level, const char *file, int line, const char *text, const char *arg)
{
    if (file != nullptr) {
        KwLogAt(level, file, line, text, arg);
    } else {
        KwLog(level, text, arg);
    }
}

// out must not share memory with arg or installFolder, since it is cleared before either is read.
KWRESULT ExpandMacros(char *out, int size, const char *arg, const KwInstMacroSource &source,
                            const char *installFolder, int reportErrors, const char *file,
                            int line)
{
    if (size > KWINST_PATH_SIZE) {
        size = KWINST_PATH_SIZE;
    }
    out[0] = 0;
    size_t used = 0;
    char name[KWINST_MACRO_NAME_MAX + 1];
    size_t nameLen = 0;
    int inMacro = 0;
    for (const char *p = arg; *p != 0; ++p) {
        if (!inMacro) {
            if (*p == '*') {
                inMacro = 1;
                name[0] = '*';
                name[1] = 0;
                nameLen = 1;
                continue;
            }
            if (used + 1 >= (size_t)size) {
                Report(KWLOG_ERROR, file, line, "%s", "Too long file name.");
                out[0] = 0;
                return KWERR;
            }
            out[used++] = *p;
            out[used] = 0;
            continue;
        }
        // A name longer than any macro is kept cut: it is unknown either way.
        if (nameLen < KWINST_MACRO_NAME_MAX) {
            name[nameLen++] = (char)toupper((unsigned char)*p);
        }
        name[nameLen] = 0;
        if (*p != '*') {
            continue;
        }
        inMacro = 0;
        char value[KWINST_PATH_SIZE];
        // A name cut at 31 characters has lost its closing star, so the first test refuses it
        // before any lookup. Two stars in a row give the name "**", which is unknown.
        if (name[nameLen - 1] != '*' ||
            ResolveFolderMacro(source, installFolder, name, value, sizeof(value)) != KWOK) {
            if (reportErrors) {
                Report(KWLOG_ERROR, file, line, "Unknown macro error: %s", name);
            }
            out[0] = 0;
            return KWERR;
        }
        size_t vlen = strlen(value);
        if (used + vlen >= (size_t)size) {
            Report(KWLOG_ERROR, file, line, "%s", "Too long file name.");
            out[0] = 0;
            return KWERR;
        }
        memcpy(out + used, value, vlen + 1);
        used += vlen;
    }
    if (inMacro) {
        Report(reportErrors ? KWLOG_ERROR : KWLOG_VERBOSE, file, line, "Unclosed macro: %s", name);
        out[0] = 0;
        return KWERR;
    }
    return KWOK;
}

KWRESULT KwInstMacroListing(char *out, int size, const KwInstMacroSource &source)
{
    int used = snprintf(out, (size_t)size, "This is test output of KW-INSTALLER.\n");
    for (int i = 0; i < KWINST_MACRO_COUNT - 1 && used >= 0 && used < size; ++i) {
        char value[KWINST_PATH_SIZE];
        // A folder that cannot be resolved leaves value empty, and its line is still printed.
        ResolveFolderMacro(source, "", macroNames[i], value, sizeof(value));
        // Brings each value to column 32: the 10 characters of "*PROGRAMS*" give 29 / 8 = 3 tabs,
        // the 25 of "*COMMON_DESKTOPDIRECTORY*" give 14 / 8 = 1.
        int tabs = (39 - (int)strlen(macroNames[i])) / 8;
        // snprintf returns the full length even when it cuts, so used reaches size and ends the
        // loop.
        used += snprintf(out + used, (size_t)(size - used), "%s%.*s%s\n", macroNames[i], tabs,
                         "\t\t\t\t\t", value);
    }
    return (used >= 0 && used < size) ? KWOK : KWERR;
}
