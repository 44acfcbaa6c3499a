/*
 * Edits the browser's folder text in place, keeping a separator at its end so that
 * KwInstBrowseCompose can put a sub-folder name straight after it.
 */
#include "installer/kwinstbrowse.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "installer/kwinstpath.h"

KWRESULT KwInstBrowseUp(char *folder)
{
    size_t n = strlen(folder);
    if (n < 2) {
        return KWERR;
    }
    // The scan begins at n - 2, past the trailing separator: in "\games\" that is index 5, the
    // match is index 0, and "\" remains.
    for (size_t i = n - 1; i-- > 0;) {
        if (KwInstIsSeparator(folder[i])) {
            folder[i + 1] = 0;
            return KWOK;
        }
    }
    return KWERR;
}

KWRESULT KwInstBrowseInto(char *folder, const char *name)
{
    if (strcmp(name, ".") == 0) {
        return KWOK;
    }
    if (strcmp(name, "..") == 0) {
        return KwInstBrowseUp(folder);
    }
    if (!KwInstIsPlainName(name) || strlen(folder) + strlen(name) + 1 >= KWINST_PATH_SIZE) {
        return KWERR;
    }
    strcat(folder, name);
    strcat(folder, "\\");
    return KWOK;
}

KWRESULT KwInstBrowseCompose(char *path, char drive, const char *folder, const char *sub)
{
    // Composed in a local buffer first, so a failed call leaves path as it was.
    char out[KWINST_PATH_SIZE];
    int n = snprintf(out, sizeof(out), "%c:%s%s", drive, folder, sub);
    if (n < 0 || n >= (int)sizeof(out)) {
        return KWERR;
    }
    strcpy(path, out);
    return KWOK;
}

char GetSelectedDrive(const char *entry)
{
    for (const char *p = entry; *p != 0; ++p) {
        if (isalpha((unsigned char)*p)) {
            return (char)toupper((unsigned char)*p);
        }
    }
    return 'C';
}
