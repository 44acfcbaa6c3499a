#ifndef KWINSTLIST_H
#define KWINSTLIST_H

// The uninstall list: what one installation created, a line each, in the
// order of creation. "F path" is a file, "D path" a folder, "A name" the
// application; the uninstaller works through it from the end.
//
// The list lives in the install folder and is read with administrator
// rights, so it is taken as outside input: whole lines only, every path
// bounded, and a path is deleted only where an installation may have put it.

#include <stddef.h>

#include <vector>

#include "core/kwresult.h"
#include "installer/kwinstpath.h"

enum
{
    KWINST_LIST_SIZE_MAX = 4 * 1024 * 1024,
    KWINST_LIST_ENTRIES_MAX = 65536,
    KWINST_LIST_LINE_MAX = 2 + KWINST_PATH_SIZE - 1  // tag, blank and a path
};

struct KwInstListEntry
{
    char tag;  // 'F' or 'D'
    char path[KWINST_PATH_SIZE];
};

struct KwInstList
{
    char appName[KWINST_TEXT_SIZE];  // from the last "A" line; empty without one
    std::vector<KwInstListEntry> entries;  // in file order
};

// Formats one line "T text\n" into out (size bytes); KWERR when it does not
// fit, so a list never holds a line the reader would refuse.
KWRESULT KwInstFormatListLine(char *out, int size, char tag, const char *text);

// Reads the list from memory. Malformed, over-long and unknown lines are
// skipped, each with a warning naming its line. KWOK only when the list
// names a valid application in an "A" line and holds at most
// KWINST_LIST_ENTRIES_MAX entries: anything else is no list the installer
// wrote.
KWRESULT KwInstParseList(KwInstList &list, const char *text, size_t size, const char *file);

// Reads the list file; KWERR with a message when it cannot be read.
KWRESULT KwInstReadList(KwInstList &list, const char *path);

// 1 when the uninstaller may delete the entry of the list at listPath: a
// file or folder strictly inside the list's own folder, or a shortcut file
// (".lnk") or folder strictly inside one of the shortcut folders.
int KwInstMayDelete(const KwInstListEntry &entry, const char *listPath,
                    const char *const *shortcutFolders, int folderCount);

// 1 when the entry is the folder that holds the list itself: the install
// folder, when the installation created it. It can go only after the
// uninstaller, which lies in it.
int KwInstIsListFolder(const KwInstListEntry &entry, const char *listPath);

#endif
