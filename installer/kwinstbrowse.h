#ifndef KWINSTBROWSE_H
#define KWINSTBROWSE_H

// Path text of the folder browser: the current folder without its drive
// ("\games\"), one level up, one level in, and the whole path composed from
// drive, folder and sub-folder name. Each refuses a result that would not
// fit in KWINST_PATH_SIZE bytes and then leaves its output unchanged.

#include "core/kwresult.h"

// Cuts folder after the separator before its last component; KWERR (nothing
// changed) at the root or for a text without such a separator.
KWRESULT KwInstBrowseUp(char *folder);

// Appends name and a backslash to folder; ".." goes up, "." stays.
KWRESULT KwInstBrowseInto(char *folder, const char *name);

// path = drive letter, colon, folder, sub-folder name.
KWRESULT KwInstBrowseCompose(char *path, char drive, const char *folder, const char *sub);

// The drive letter of a drive-box entry such as "[-c-]": its first letter in
// upper case, 'C' when it has none.
char GetSelectedDrive(const char *entry);

#endif
