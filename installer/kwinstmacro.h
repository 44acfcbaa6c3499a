#ifndef KWINSTMACRO_H
#define KWINSTMACRO_H

// Folder macros of the install script: names between two stars, such as
// "*PROGRAMS*", that stand for folders of the machine the installer runs on.
// The folders themselves come from the system through a resolver (the Win32
// shell and registry in the program, a table in the tests); "*INSTDIR*" is
// the install folder chosen so far.

#include "core/kwresult.h"

// Writes the folder of one macro (upper case, stars included) into value
// (size bytes) and returns KWOK; KWERR or an empty value when the folder is
// unknown or cannot be found.
typedef KWRESULT (*KwInstFolderResolver)(void *context, const char *macro, char *value, int size);

struct KwInstMacroSource
{
    KwInstFolderResolver resolve;
    void *context;
};

enum { KWINST_MACRO_COUNT = 12, KWINST_MACRO_NAME_MAX = 31 };

// The macro names in listing order; "*INSTDIR*" is the last.
const char *KwInstMacroName(int index);

// The value of one macro; an unknown name gives an empty value. KWOK only
// for a non-empty value.
KWRESULT ResolveFolderMacro(const KwInstMacroSource &source, const char *installFolder,
                            const char *macro, char *value, int size);

// Expands every macro of arg into out (size bytes, at most KWINST_PATH_SIZE
// counts). Every character counts against the size, plain text included; a
// result that does not fit is refused with "Too long file name.". An unknown
// or empty macro fails, with "Unknown macro error: NAME" when reportErrors is
// set; so does a macro left open. Messages name file and line when given.
KWRESULT ExpandMacros(char *out, int size, const char *arg, const KwInstMacroSource &source,
                            const char *installFolder, int reportErrors, const char *file,
                            int line);

// The "Test" listing: a heading, then one line per macro but "*INSTDIR*",
// name, tabs to the fifth tab stop, and value. KWERR when it does not fit.
KWRESULT KwInstMacroListing(char *out, int size, const KwInstMacroSource &source);

#endif
