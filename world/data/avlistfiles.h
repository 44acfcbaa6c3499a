#ifndef AVLISTFILES_H
#define AVLISTFILES_H

// The plain files (no folders) of a folder whose names begin with the prefix
// and end with the extension, both compared without regard to case, sorted
// by name without regard to case. The order is the same on every system,
// whatever order the file system gives, so lists read from a data folder and
// picks by list index agree between Windows and other systems. The names are
// without the folder. A folder that cannot be read gives an empty list.

#include "core/kwarray.h"
#include "core/kwstring.h"

void AvListFiles(KwArray<KwString> &names, const char *folder, const char *prefix, const char *extension);

#endif
