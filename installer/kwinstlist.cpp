/*
 * Formats and reads uninstall lists, and decides which of their entries may be deleted.
 * KwInstReadList loads the file and KwInstParseList feeds it line by line to TakeLine, which fills
 * the KwInstList or skips the line. Reading checks only form and length; whether a path may go is
 * decided per entry by KwInstMayDelete and KwInstIsListFolder, from the location of the list
 * itself.
 */
#include "installer/kwinstlist.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "core/kwlog.h"
#include "core/kwreadtext.h"
#include "installer/kwinstscript.h"

KWRESULT KwInstFormatListLine(char *out, int size, char tag, const char *text)
{
    // The same limit as in TakeLine, so 259 characters is the longest text written.
    if (strlen(text) >= KWINST_PATH_SIZE) {
        out[0] = 0;
        return KWERR;
    }
    int n = snprintf(out, (size_t)size, "%c %s\n", tag, text);
    return (n > 0 && n < size) ? KWOK : KWERR;
}

// One line of the list, without its line end; KWERR for a line to skip.
static KWRESULT TakeLine(KwInstList &list, const char *text, size_t len, const char *file,
                         int number)
{
    char line[KWINST_LIST_LINE_MAX + 2];
    if (len > KWINST_LIST_LINE_MAX + 1) {  // room for a CR before the LF
        KwLogAt(KWLOG_WARNING, file, number, "line too long; skipped");
        return KWERR;
    }
    // A zero byte would end the C string early and hide the rest of the line from the checks
    // below.
    if (memchr(text, 0, len) != nullptr) {
        KwLogAt(KWLOG_WARNING, file, number, "a zero byte in the line; skipped");
        return KWERR;
    }
    memcpy(line, text, len);
    line[len] = 0;
    TrimLineEnd(line);
    if (line[0] == 0) {
        return KWOK;
    }
    // The shortest valid line is a tag, a blank and one character; TrimLineEnd has already reduced
    // "F " to "F".
    if (strlen(line) < 3 || line[1] != ' ') {
        KwLogAt(KWLOG_WARNING, file, number, "not a list line; skipped");
        return KWERR;
    }
    char tag = (char)toupper((unsigned char)line[0]);
    const char *rest = line + 2;
    if (strlen(rest) >= KWINST_PATH_SIZE) {
        KwLogAt(KWLOG_WARNING, file, number, "line too long; skipped");
        return KWERR;
    }
    if (tag == 'A') {
        strcpy(list.appName, rest);
        return KWOK;
    }
    if (tag != 'F' && tag != 'D') {
        KwLogAt(KWLOG_WARNING, file, number, "unknown tag '%c'; skipped", line[0]);
        return KWERR;
    }
    // Entries beyond the limit are dropped without a message here; KwInstParseList sees the full
    // vector and refuses the whole list.
    if (list.entries.size() >= KWINST_LIST_ENTRIES_MAX) {
        return KWERR;
    }
    KwInstListEntry e;
    e.tag = tag;
    strcpy(e.path, rest);
    list.entries.push_back(e);
    return KWOK;
}

KWRESULT KwInstParseList(KwInstList &list, const char *text, size_t size, const char *file)
{
    list.appName[0] = 0;
    list.entries.clear();
    KwTextLines lines(text, size);
    while (lines.Next()) {
        // A refused line does not stop the loop; the checks after it judge the list as a whole.
        TakeLine(list, lines.Text(), lines.Length(), file, lines.Number());
    }
    if (list.entries.size() >= KWINST_LIST_ENTRIES_MAX) {
        KwLogAt(KWLOG_ERROR, file, 0, "not an uninstall list: too many entries");
        list.entries.clear();
        return KWERR;
    }
    if (!KwInstIsAppName(list.appName)) {
        KwLogAt(KWLOG_ERROR, file, 0, "not an uninstall list: no valid application line");
        list.entries.clear();
        return KWERR;
    }
    return KWOK;
}

KWRESULT KwInstReadList(KwInstList &list, const char *path)
{
    std::vector<char> text;
    if (KwInstReadFile(text, path, KWINST_LIST_SIZE_MAX) != KWOK) {
        KwLogAt(KWLOG_ERROR, path, 0, "cannot read the uninstall list");
        list.appName[0] = 0;
        list.entries.clear();
        return KWERR;
    }
    return KwInstParseList(list, text.data(), text.size(), path);
}

static int EndsWithLink(const char *path)
{
    size_t n = strlen(path);
    if (n < 4) {
        return 0;
    }
    const char *ext = path + n - 4;
    return ext[0] == '.' && tolower((unsigned char)ext[1]) == 'l' &&
           tolower((unsigned char)ext[2]) == 'n' && tolower((unsigned char)ext[3]) == 'k';
}

int KwInstMayDelete(const KwInstListEntry &entry, const char *listPath,
                    const char *const *shortcutFolders, int folderCount)
{
    char folder[KWINST_PATH_SIZE];
    char name[KWINST_PATH_SIZE];
    // A list path without a folder part gives no place to compare with, so nothing may be deleted.
    if (SplitPath(folder, name, listPath) != KWOK || folder[0] == 0) {
        return 0;
    }
    if (KwInstIsBelow(entry.path, folder)) {
        return 1;
    }
    // Outside the list's folder a file must end in ".lnk", in either case; a folder entry goes on
    // to the shortcut folders without that test.
    if (entry.tag == 'F' && !EndsWithLink(entry.path)) {
        return 0;
    }
    for (int i = 0; i < folderCount; ++i) {
        if (shortcutFolders[i] != nullptr && shortcutFolders[i][0] != 0 &&
            KwInstIsBelow(entry.path, shortcutFolders[i])) {
            return 1;
        }
    }
    return 0;
}

int KwInstIsListFolder(const KwInstListEntry &entry, const char *listPath)
{
    char folder[KWINST_PATH_SIZE];
    char name[KWINST_PATH_SIZE];
    return entry.tag == 'D' && SplitPath(folder, name, listPath) == KWOK &&
           KwInstIsSamePath(entry.path, folder);
}
