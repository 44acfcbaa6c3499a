#ifndef AVLOADINGWINDOWRULES_H
#define AVLOADINGWINDOWRULES_H

// What the weapon-loading window shows and what its buttons change, on the
// airplane chooser's selection (world/seams/avdialogs.h); the window itself
// is Windows code (platform/win32/avloadingwindow.cpp).

#include <stddef.h>

class AvLoadingSelection;

enum { AVLOADING_ROWS = 6, AVLOADING_FUEL_STEP = 5 };

// One weapon row: its kind, count text, buttons and how much a press adds
// or takes away.
struct AvLoadingRow
{
    int kind, countId, moreId, lessId, step;
};

const AvLoadingRow &AvGetLoadingRow(int row);  // rows 0 to 5, clamped

// The count of a row ("%d"), or "-" for a kind the airplane cannot carry;
// the buttons of such a row are disabled.
void AvFormatLoadingCount(char *text, size_t size, const AvLoadingSelection &selection, int row);
void AvFormatLoadingFuel(char *text, size_t size, const AvLoadingSelection &selection);  // "%d%%"
const char *AvGetSmokeText(int loaded, int english);  // UTF-8

// A button of the window: 1 when the id is one (the selection changed as
// it says), 0 for any other id.
int AvApplyLoadingCommand(AvLoadingSelection &selection, int id);

#endif
