#ifndef AVFILEDIALOGRULES_H
#define AVFILEDIALOGRULES_H

// What the engine's file dialogs and number box read and write, apart from
// the system's dialogs that show them (platform/win32/avdialogs.h).

#include <stddef.h>

enum { AVFILEDIALOG_PATH_SIZE = 256, AVFILEDIALOG_FILTER_SIZE = 256, AVFILEDIALOG_EXTENSION_SIZE = 64 };

// The system's filter for the patterns (each an extension, optionally after
// "*." or "."), the list ended by a null entry: first every extension as
// "*.ext" joined by ";" (display text and pattern alike), then one pair
// "*.ext" per pattern, then an empty part; each part ends with a zero. The
// default extension is "*." and the first pattern's extension. No pattern
// gives the single pair "(*.*)" and "*.*" and the default "*.*". 1, or 0
// when the filter would not fit: then it holds the pairs that fit, still
// ended properly.
int AvMakeFileFilter(char *filter, size_t filterSize, char *defaultExtension, size_t extensionSize,
                     const char *const patterns[]);

// The folder and file a file dialog opens on, for the default path (null
// or empty: none) and the current folder: a default that splits gives its
// file and its folder (a dot added after a closing separator, the current
// folder for none); one that does not split is the file, in the current
// folder. 1, or 0 when a result would not fit (then both are empty).
int AvSplitDialogDefault(char *folder, size_t folderSize, char *file, size_t fileSize, const char *defaultPath,
                         const char *currentFolder);

// The number box's text for a default ("%.2lf").
void AvFormatNumberBoxText(char *text, size_t size, double value);
// 1 with the number when the text is one finite decimal number of at most
// 1e9 in magnitude (blanks around it allowed; KwReadFixedReal); 0, the value
// untouched, for anything else.
int AvReadNumberBoxText(double &value, const char *text);

#endif
