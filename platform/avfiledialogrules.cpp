/*
 * Works out the strings that file dialogs and a number box exchange with the rest of the program.
 * The filter is built by appending zero-ended parts to one buffer while a running count tracks the
 * space used; the path and number functions fill the caller's buffers or value. No state outlives
 * a call, so the functions can run in any order.
 */
#include "platform/avfiledialogrules.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "core/kwfilename.h"
#include "core/kwreadtext.h"
#include "core/kwstring.h"

namespace {

// Steps past a leading star and then a leading dot, each optional: "*.bmp", ".bmp" and "bmp" all
// give "bmp". Nothing is copied, so the result points into the pattern.
const char *Extension(const char *pattern)
{
    if (*pattern == '*') {
        pattern++;
    }
    if (*pattern == '.') {
        pattern++;
    }
    return pattern;
}

// Adds one part (its text and a zero) when it fits with room left for the
// closing empty part.
int AddPart(char *filter, size_t size, size_t &used, const char *text)
{
    const size_t n = strlen(text) + 1;
    // The extra 1 keeps a byte for the closing empty part, which is written after the last pair.
    if (used + n + 1 > size) {
        return 0;
    }
    memcpy(filter + used, text, n);
    used += n;
    return 1;
}

int AddPair(char *filter, size_t size, size_t &used, const char *text)
{
    const size_t before = used;
    if (AddPart(filter, size, used, text) == 1 && AddPart(filter, size, used, text) == 1) {
        return 1;
    }
    used = before;  // never half a pair
    return 0;
}

}  // namespace

// For "*.bmp" and "jpg" the parts are "*.bmp;*.jpg" twice, "*.bmp" twice and "*.jpg" twice, with
// the default "*.bmp". A pair that does not fit clears whole but does not end the loop, so a
// shorter one after it can still go in.
int AvMakeFileFilter(char *filter, size_t filterSize, char *defaultExtension, size_t extensionSize,
                     const char *const patterns[])
{
    if (filter == nullptr || filterSize < 2 || defaultExtension == nullptr || extensionSize == 0) {
        return 0;
    }
    size_t used = 0;
    int whole = 1;
    if (patterns == nullptr || patterns[0] == nullptr) {
        whole = AddPart(filter, filterSize, used, "(*.*)") && AddPart(filter, filterSize, used, "*.*");
        snprintf(defaultExtension, extensionSize, "*.*");
    } else {
        char all[AVFILEDIALOG_FILTER_SIZE] = "";
        for (int i = 0; patterns[i] != nullptr; i++) {
            char one[AVFILEDIALOG_FILTER_SIZE];
            snprintf(one, sizeof(one), "%s*.%s", i == 0 ? "" : ";", Extension(patterns[i]));
            // Tested before strncat, which cuts the joined list without telling; once cleared,
            // whole stays 0.
            whole = (strlen(all) + strlen(one) < sizeof(all)) ? whole : 0;
            strncat(all, one, sizeof(all) - strlen(all) - 1);
        }
        whole = AddPair(filter, filterSize, used, all) == 1 ? whole : 0;
        for (int i = 0; patterns[i] != nullptr; i++) {
            char one[AVFILEDIALOG_FILTER_SIZE];
            snprintf(one, sizeof(one), "*.%s", Extension(patterns[i]));
            whole = AddPair(filter, filterSize, used, one) == 1 ? whole : 0;
        }
        // snprintf returns the length it wanted to write, so a value equal to the size already
        // means a lost character.
        if ((size_t)snprintf(defaultExtension, extensionSize, "*.%s", Extension(patterns[0])) >= extensionSize) {
            whole = 0;
        }
    }
    filter[used] = 0;
    if (used == 0) {
        filter[1] = 0;  // an empty filter still ends with two zeros
    }
    return whole;
}

int AvSplitDialogDefault(char *folder, size_t folderSize, char *file, size_t fileSize, const char *defaultPath,
                         const char *currentFolder)
{
    const char *current = currentFolder != nullptr ? currentFolder : "";
    int fits = 1;
    if (defaultPath == nullptr || defaultPath[0] == 0) {
        file[0] = 0;
        fits = (size_t)snprintf(folder, folderSize, "%s", current) < folderSize;
    } else if (KwSeparatePathFile(folder, folderSize, file, fileSize, defaultPath) == KWOK) {
        const size_t n = strlen(folder);
        if (n == 0) {
            fits = (size_t)snprintf(folder, folderSize, "%s", current) < folderSize;
        } else if (folder[n - 1] == '\\' || folder[n - 1] == '/') {
            // The 2 covers the dot and the ending zero: "maps\" has n = 5 and needs 7 bytes.
            fits = n + 2 <= folderSize;
            if (fits) {
                folder[n] = '.';
                folder[n + 1] = 0;
            }
        }
    } else {
        fits = (size_t)snprintf(file, fileSize, "%s", defaultPath) < fileSize &&
               (size_t)snprintf(folder, folderSize, "%s", current) < folderSize;
    }
    if (!fits) {
        folder[0] = 0;
        file[0] = 0;
    }
    return fits ? 1 : 0;
}

void AvFormatNumberBoxText(char *text, size_t size, double value)
{
    snprintf(text, size, "%.2lf", value);
}

int AvReadNumberBoxText(double &value, const char *text)
{
    if (text == nullptr) {
        return 0;
    }
    // The kit's strict form takes leading blanks; the trailing ones go first.
    int n = (int)strlen(text);
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t')) {
        n--;
    }
    // Only the first n characters are handed on, so "12.5 " is read as "12.5".
    KwString number;
    return number.Set(n, text) == KWOK ? KwReadFixedReal(value, number.GetArray()) : 0;
}
