#ifndef AVLISTFILESANDFOLDERS_H
#define AVLISTFILESANDFOLDERS_H

// What a file chooser shows of a folder.

#include "core/kwarray.h"
#include "core/kwstring.h"

// The plain files of the folder whose names end in "." and the extension,
// and its sub-folders, "." and ".." first, each list sorted by name without
// regard to case. KWOK, or KWERR with both lists empty when the
// folder cannot be read.
int AvListFilesAndFolders(KwArray<KwString> &files, KwArray<KwString> &folders, const char *folder,
                          const char *extension);

#endif
