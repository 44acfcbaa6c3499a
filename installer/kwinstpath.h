#ifndef KWINSTPATH_H
#define KWINSTPATH_H

// Path and line text of the installer: every function works on bounded
// buffers of KWINST_PATH_SIZE bytes (the longest path the Win32 calls take,
// with its terminator) and refuses, never cuts, what does not fit.

#include "core/kwresult.h"

enum
{
    KWINST_PATH_SIZE = 260,   // a path of up to 259 characters and its zero
    KWINST_TEXT_SIZE = 1024,  // the application name and shortcut arguments
    KWINST_APPNAME_MAX = 200  // longest application name (a registry key name)
};

// 1 for a backslash or a slash.
int KwInstIsSeparator(char c);

// Splits path into its folder part (with its trailing separator, or the drive
// and colon) and its last component. Both outputs are KWINST_PATH_SIZE
// bytes; a longer path is refused with both outputs empty.
KWRESULT SplitPath(char *folder, char *file, const char *path);

// "C:\\x" and "C:/\\x" become "C:\x": a macro value ending in a separator may
// be followed by one in the script.
void CollapseDriveSeparator(char *path);

// Cuts trailing blanks, tabs, control bytes and stray single bytes of the
// double-byte range; a lead byte keeps the byte after it.
void TrimLineEnd(char *line);

// out = folder + one separator + name (no doubled separator), refused when
// the result would not fit in size bytes.
KWRESULT KwInstJoinPath(char *out, int size, const char *folder, const char *name);

// A name that may stand for a file of its own in a folder: not empty, no
// separator, drive colon or wildcard, and not "." or "..".
int KwInstIsPlainName(const char *name);

// A path relative to a folder that stays inside it: not empty, not rooted,
// no drive, and no "." or ".." component.
int KwInstIsRelativeInside(const char *path);

// The lexical canonical form of an absolute path: slashes become
// backslashes, doubled separators, "." and trailing separators go, ".."
// takes the previous component away. Refused when ".." climbs above the
// root, when the path is not absolute ("X:\..." or "\\server\share..."), or
// when it does not fit.
KWRESULT KwInstCanonicalPath(char *out, int size, const char *path);

// 1 when path lies strictly below folder (both canonicalised, letters
// compared without regard to case); 0 otherwise and for paths that do not
// canonicalise.
int KwInstIsBelow(const char *path, const char *folder);

// 1 when both name the same place (canonical, case-insensitive).
int KwInstIsSamePath(const char *a, const char *b);

#endif
