/*
 * Cuts, joins, checks and compares Windows path text without asking the file system.
 * KwInstCanonicalPath is the base of the comparisons: KwInstIsBelow and KwInstIsSamePath bring
 * both sides into its form, and a path it refuses counts as no match. KwInstIsPlainName and
 * KwInstIsRelativeInside judge single names and relative paths as they stand.
 */
#include "installer/kwinstpath.h"

#include <ctype.h>
#include <string.h>

int KwInstIsSeparator(char c)
{
    return c == '\\' || c == '/';
}

KWRESULT SplitPath(char *folder, char *file, const char *path)
{
    folder[0] = 0;
    file[0] = 0;
    size_t len = strlen(path);
    if (len >= KWINST_PATH_SIZE) {
        return KWERR;
    }
    // Keeps the drive and colon in the folder part even without a separator: "C:a.txt" splits into
    // "C:" and "a.txt".
    size_t start = (len >= 2 && path[1] == ':') ? 2 : 0;
    for (size_t i = start; i < len; ++i) {
        if (KwInstIsSeparator(path[i]) || path[i] == ':') {
            start = i + 1;
        }
    }
    memcpy(folder, path, start);
    folder[start] = 0;
    memcpy(file, path + start, len - start + 1);
    return KWOK;
}

void CollapseDriveSeparator(char *path)
{
    size_t len = strlen(path);
    if (len >= 4 && path[1] == ':' && KwInstIsSeparator(path[2]) && KwInstIsSeparator(path[3])) {
        // len - 3 bytes are the rest after the second separator plus the terminator: for "C:\\x",
        // len 5, that is "x" and the zero.
        memmove(path + 3, path + 4, len - 3);
    }
}

// A first byte of a double-byte pair in the Japanese code page.
static int IsLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9f) || c >= 0xe0;
}

void TrimLineEnd(char *line)
{
    size_t end = 0;
    size_t i = 0;
    // Walks forward because a byte seen from the end cannot be told apart as the second half of a
    // pair or a character of its own; end follows the last character to keep.
    while (line[i] != 0) {
        unsigned char c = (unsigned char)line[i];
        if (IsLeadByte(c) && line[i + 1] != 0) {
            i += 2;
            end = i;
            continue;
        }
        ++i;
        if (c < 0x80 && isprint(c) && c != ' ' && c != '\t') {
            end = i;
        }
    }
    line[end] = 0;
}

KWRESULT KwInstJoinPath(char *out, int size, const char *folder, const char *name)
{
    size_t flen = strlen(folder);
    while (KwInstIsSeparator(name[0])) {
        ++name;
    }
    int needSep = (flen > 0 && !KwInstIsSeparator(folder[flen - 1])) ? 1 : 0;
    size_t nlen = strlen(name);
    if (size <= 0 || flen + needSep + nlen >= (size_t)size) {
        if (size > 0) {
            out[0] = 0;
        }
        return KWERR;
    }
    // memmove allows out and folder to be the same buffer; a refused join then empties that
    // folder.
    memmove(out, folder, flen);
    if (needSep) {
        out[flen] = '\\';
    }
    memcpy(out + flen + needSep, name, nlen + 1);
    return KWOK;
}

int KwInstIsPlainName(const char *name)
{
    if (name[0] == 0 || strcmp(name, ".") == 0 || strcmp(name, "..") == 0) {
        return 0;
    }
    return strpbrk(name, "\\/:*?\"<>|") == nullptr;
}

int KwInstIsRelativeInside(const char *path)
{
    if (path[0] == 0 || KwInstIsSeparator(path[0]) || strchr(path, ':') != nullptr) {
        return 0;
    }
    const char *part = path;
    for (;;) {
        size_t n = strcspn(part, "\\/");
        // n is 0 for a doubled or a trailing separator, so "bin\" is refused too.
        if (n == 0 || (n == 1 && part[0] == '.') || (n == 2 && part[0] == '.' && part[1] == '.')) {
            return 0;
        }
        if (part[n] == 0) {
            return 1;
        }
        part += n + 1;
    }
}

// Length of the root of an absolute path ("C:\" or "\\server\share"), 0 when
// the path is not absolute.
static size_t RootLength(const char *path)
{
    if (isalpha((unsigned char)path[0]) && path[1] == ':' && KwInstIsSeparator(path[2])) {
        return 3;
    }
    if (KwInstIsSeparator(path[0]) && KwInstIsSeparator(path[1])) {
        // Server and share name: two components that must both be there.
        const char *p = path + 2;
        size_t server = strcspn(p, "\\/");
        if (server == 0 || p[server] == 0) {
            return 0;
        }
        size_t share = strcspn(p + server + 1, "\\/");
        if (share == 0) {
            return 0;
        }
        // For "\\srv\pub" this is 2 + 3 + 1 + 3 = 9, without a separator after the share.
        return 2 + server + 1 + share;
    }
    return 0;
}

// Writes component by component, each followed by a separator, and drops the last separator at the
// end. On KWERR out may hold an unfinished text without a terminator, so it must not be read.
KWRESULT KwInstCanonicalPath(char *out, int size, const char *path)
{
    size_t root = RootLength(path);
    if (root == 0 || root + 1 >= (size_t)size) {
        return KWERR;
    }
    size_t o = 0;
    for (size_t i = 0; i < root; ++i) {
        out[o++] = KwInstIsSeparator(path[i]) ? '\\' : path[i];
    }
    if (out[o - 1] != '\\') {
        out[o++] = '\\';
    }
    size_t base = o;  // out[0..base) is the root with its separator
    const char *p = path + root;
    while (*p != 0) {
        while (KwInstIsSeparator(*p)) {
            ++p;
        }
        size_t n = strcspn(p, "\\/");
        if (n == 0 || (n == 1 && p[0] == '.')) {
            p += n;
            continue;
        }
        if (n == 2 && p[0] == '.' && p[1] == '.') {
            if (o == base) {
                return KWERR;
            }
            // In "C:\a\b\" o is 7; it steps to 6, then back to 5, behind the separator after "a".
            o -= 1;  // the separator behind the last component
            while (o > base && out[o - 1] != '\\') {
                --o;
            }
            p += n;
            continue;
        }
        // The byte counted for the separator can later hold the terminator, so the final text fits
        // as well.
        if (o + n + 1 > (size_t)size) {
            return KWERR;
        }
        memcpy(out + o, p, n);
        o += n;
        out[o++] = '\\';
        p += n;
    }
    // No trailing separator, except after a drive root such as "C:\".
    int driveRoot = (o == base && out[1] == ':');
    if (!driveRoot) {
        --o;
    }
    out[o] = 0;
    return KWOK;
}

static int SameLetters(const char *a, const char *b, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        if (tolower((unsigned char)a[i]) != tolower((unsigned char)b[i])) {
            return 0;
        }
    }
    return 1;
}

int KwInstIsBelow(const char *path, const char *folder)
{
    char p[KWINST_PATH_SIZE];
    char f[KWINST_PATH_SIZE];
    if (!KwInstCanonicalPath(p, sizeof(p), path) || !KwInstCanonicalPath(f, sizeof(f), folder)) {
        return 0;
    }
    size_t fl = strlen(f);
    size_t pl = strlen(p);
    if (fl > 0 && f[fl - 1] == '\\') {
        fl -= 1;  // a drive root "C:\": compare "C:" and the separator after it
    }
    // The separator test keeps "C:\app2\x" from counting as below "C:\app": p[6] is '2'. The
    // length test refuses the folder itself.
    return pl > fl + 1 && p[fl] == '\\' && SameLetters(p, f, fl);
}

int KwInstIsSamePath(const char *a, const char *b)
{
    char x[KWINST_PATH_SIZE];
    char y[KWINST_PATH_SIZE];
    if (!KwInstCanonicalPath(x, sizeof(x), a) || !KwInstCanonicalPath(y, sizeof(y), b)) {
        return 0;
    }
    return strlen(x) == strlen(y) && SameLetters(x, y, strlen(x));
}
