#ifndef KWFILENAME_H
#define KWFILENAME_H

// File names in the caller's zero-terminated 8-bit buffers, with '/', '\'
// and, where said, ':' as separators; and two questions to the file system.
//
// Every function that writes a name takes the size of its output buffer in
// bytes (the terminator included) and never writes beyond it: when the
// result does not fit it returns KWERR, and the name is left unchanged (for
// KwSeparatePathFile both outputs become empty). The array forms take the
// size from the array. The results are built apart from the inputs, so an
// input may lie in an output buffer.
//
// File kinds come from the upper-cased three-letter extension of the last
// component: "x\model.Srf" is KWFILETYPE_SRF; "a.srfx" and "a.b\c" are
// KWFILETYPE_UNKNOWN.

#include <stddef.h>

#include "core/kwresult.h"

typedef int KWFILETYPE;
enum {
    KWFILETYPE_UNKNOWN = 0,
    KWFILETYPE_SRF = 1,
    KWFILETYPE_SRM = 2,
    KWFILETYPE_DNM = 3,
    KWFILETYPE_FLD = 4,
    KWFILETYPE_STP = 5,
    KWFILETYPE_ZAV = 6,
    KWFILETYPE_MSH = 7,
    KWFILETYPE_MS3 = 8,
    KWFILETYPE_STL = 9,
    KWFILETYPE_BMP = 10,
    KWFILETYPE_PNG = 11,
    KWFILETYPE_S2D = 12,
    KWFILETYPE_PAR = 13
};

// Splits the path after its last '/', '\' or ':' (a drive letter "C:" at the
// start is passed over first): the folder keeps the separator. "C:model.srf"
// gives "C:" and "model.srf"; "model.srf" an empty folder.
KWRESULT KwSeparatePathFile(char *folder, size_t folderSize, char *file, size_t fileSize,
                            const char *path);

// Appends "." and the extension unless the path holds a '.' anywhere; one
// leading '*' and then one leading '.' of the extension are passed over, so
// "*.srf", ".srf" and "srf" act alike.
KWRESULT KwAppendDefaultExtension(char *path, size_t size, const char *extension);

// Cuts the path at the last '.' of its last component (':' is no separator
// here); "a.b\c" stays.
void KwDeleteExtension(char *path);

// Replaces or adds the extension (every leading '.' and '*' of it passed
// over); a path that is empty without its extension stays empty.
KWRESULT KwReplaceExtension(char *path, size_t size, const char *extension);

KWFILETYPE KwGetFileType(const char *path);

KWBOOL KwFileExists(const char *path);  // opens for reading ("rb")
long KwGetFileSize(const char *path);   // bytes; 0 when it cannot be opened

template <size_t F, size_t G>
KWRESULT KwSeparatePathFile(char (&folder)[F], char (&file)[G], const char *path)
{
    return KwSeparatePathFile(folder, F, file, G, path);
}

template <size_t S>
KWRESULT KwAppendDefaultExtension(char (&path)[S], const char *extension)
{
    return KwAppendDefaultExtension(path, S, extension);
}

template <size_t S>
KWRESULT KwReplaceExtension(char (&path)[S], const char *extension)
{
    return KwReplaceExtension(path, S, extension);
}

#endif
