/*
 * Splits and joins path strings by scanning for separators and dots, and asks the file system
 * whether a file exists and how long it is. Splitting and joining build their results in KwString
 * objects first and copy them out through CopyBounded, which refuses a result that does not fit.
 */
#include "core/kwfilename.h"

#include <stdio.h>
#include <string.h>

#include "core/kwassert.h"
#include "core/kwstring.h"
#include "core/kwtext.h"

static bool IsSeparator(char c)
{
    return c == '/' || c == '\\' || c == ':';
}

// Copies the first n bytes of text and a terminator when they fit.
static bool CopyBounded(char *out, size_t size, const char *text, size_t n)
{
    // The terminator needs a byte too: 8 characters fit a buffer of 9, not one of 8.
    if (n + 1 > size) {
        return false;
    }
    memmove(out, text, n);
    out[n] = 0;
    return true;
}

KWRESULT KwSeparatePathFile(char *folder, size_t folderSize, char *file, size_t fileSize,
                            const char *path)
{
    // Testing path[0] first keeps an empty path from being read past its end. For "C:\a\b.srf" the
    // cut moves from 2 to 3 to 5, giving "C:\a\" and "b.srf".
    size_t start = (path[0] != 0 && path[1] == ':') ? 2 : 0;
    size_t cut = start;
    size_t len = strlen(path);
    for (size_t i = start; i < len; ++i) {
        if (IsSeparator(path[i])) {
            cut = i + 1;
        }
    }
    // Apart from the path, which may lie in either output.
    KwString folderText, fileText;
    if (folderText.Set((int)cut, path) != KWOK || fileText.Set(path + cut) != KWOK ||
        !CopyBounded(folder, folderSize, folderText.GetArray(), cut) ||
        !CopyBounded(file, fileSize, fileText.GetArray(), len - cut)) {
        // The folder may already be written when the file name fails, so both are emptied; a
        // buffer of size 0 cannot take even the terminator.
        if (folderSize > 0) {
            folder[0] = 0;
        }
        if (fileSize > 0) {
            file[0] = 0;
        }
        return KWERR;
    }
    return KWOK;
}

// Writes the first stemLength bytes of the path, ".", and the extension into
// the path when all of it fits.
static KWRESULT JoinExtension(char *path, size_t size, size_t stemLength, const char *extension)
{
    KwString joined;
    if (joined.Set((int)stemLength, path) != KWOK || joined.Append('.') != KWOK ||
        joined.Append(extension) != KWOK) {
        return KWERR;
    }
    return CopyBounded(path, size, joined.GetArray(), (size_t)joined.Strlen()) ? KWOK : KWERR;
}

KWRESULT KwAppendDefaultExtension(char *path, size_t size, const char *extension)
{
    // A dot in a folder part counts as well, so "..\model" is left without an extension.
    if (strchr(path, '.') != nullptr) {
        return KWOK;
    }
    if (*extension == '*') {
        ++extension;
    }
    if (*extension == '.') {
        ++extension;
    }
    return JoinExtension(path, size, strlen(path), extension);
}

// The length of the path without the extension of its last component.
static size_t StemLength(const char *path)
{
    size_t len = strlen(path);
    for (size_t i = len; i > 0; --i) {
        char c = path[i - 1];
        if (c == '/' || c == '\\') {
            break;
        }
        if (c == '.') {
            return i - 1;
        }
    }
    return len;
}

void KwDeleteExtension(char *path)
{
    path[StemLength(path)] = 0;
}

KWRESULT KwReplaceExtension(char *path, size_t size, const char *extension)
{
    while (*extension == '.' || *extension == '*') {
        ++extension;
    }
    size_t stem = StemLength(path);
    // A path such as ".srf" has no stem and becomes empty instead of a bare new extension.
    if (stem == 0) {
        path[0] = 0;
        return KWOK;
    }
    return JoinExtension(path, size, stem, extension);
}

KWFILETYPE KwGetFileType(const char *path)
{
    // The order must follow the enum, since index k is returned as type k + 1; the assertion below
    // checks only the count.
    static const char *const names[] = {"SRF", "SRM", "DNM", "FLD", "STP", "ZAV", "MSH",
                                        "MS3", "STL", "BMP", "PNG", "S2D", "PAR"};
    static_assert(KW_COUNT_OF(names) == KWFILETYPE_PAR, "names[t - 1] is the extension of type t");
    size_t len = strlen(path);
    size_t i = len;
    while (i > 0 && path[i - 1] != '.') {
        if (IsSeparator(path[i - 1])) {
            return KWFILETYPE_UNKNOWN;
        }
        --i;
    }
    const char *ext = path + i;  // empty when the path has no '.'
    // Without the test for i == 0, a file named just "srf" would pass as an extension.
    if (i == 0 || len - i != 3) {
        return KWFILETYPE_UNKNOWN;
    }
    char upper[4] = {ext[0], ext[1], ext[2], 0};
    KwToUpperCase(upper);
    for (int k = 0; k < (int)(sizeof(names) / sizeof(names[0])); ++k) {
        if (strcmp(upper, names[k]) == 0) {
            return k + 1;
        }
    }
    return KWFILETYPE_UNKNOWN;
}

KWBOOL KwFileExists(const char *path)
{
    // A file that exists but cannot be opened for reading counts as absent.
    FILE *fp = fopen(path, "rb");
    if (fp == nullptr) {
        return KWFALSE;
    }
    fclose(fp);
    return KWTRUE;
}

long KwGetFileSize(const char *path)
{
    FILE *fp = fopen(path, "rb");
    if (fp == nullptr) {
        return 0;
    }
    long size = 0;
    if (fseek(fp, 0, SEEK_END) == 0) {
        size = ftell(fp);
    }
    fclose(fp);
    // ftell gives -1 on failure, so 0 can mean an empty file or an error.
    return size < 0 ? 0 : size;
}
