// The chooser's drawing: the file line, the list page, the help and search
// lines, then its parts' buttons and airplane column.

#include <stdio.h>
#include <string.h>

#include "simulation/chooser/avchooser.h"
#include "world/seams/avdraw2d.h"
#include "world/seams/avdrawframe.h"

namespace {

const KwRgbColor textColor(0.0, 192.0 / 255.0, 0.0);
const KwRgbColor green(0.0, 1.0, 0.0);
const KwRgbColor white(1.0, 1.0, 1.0);
const KwRgbColor yellow(1.0, 1.0, 0.0);
const KwRgbColor blue(0.0, 0.0, 1.0);
const KwRgbColor red(1.0, 0.0, 0.0);

const char *const helpLines[] = {
    "UP AND DOWN KEYS TO MOVE CURSOR",
    "SHIFT+UP AND SHIFT+DOWN KEYS TO MOVE CURSOR FASTER",
    "PAGEUP AND PAGEDOWN KEYS TO MOVE A PAGE",
    "HOME AND END KEYS TO MOVE TO TOP/END",
    "ENTER KEY TO DECIDE",
};

}  // namespace

// The file line moves everything below it down by 20 pixels. Drawing the buttons also records
// where they can be clicked, so they follow the text when it grows.
void AvChooser::Draw(int x, int y)
{
    AvSet2DMode();
    if (file.on == 1) {
        KwString line("FILENAME:");
        line.Append(file.directory.GetArray());
        line.Append("/");
        line.Append(file.fileName.GetArray());
        AvDrawString(x, y, line.GetArray(), white);
        y += 20;
    }
    const int nextLine = DrawList(x, y);
    const int last = DrawHelpAndSearch(x, nextLine + 32);
    buttons.Draw(x, last + 16, buttons.GetPreviousLeft());
    if (airplaneMode == 1) {
        loading.DrawColumn(ChosenProperty(), x + 240, y, hoverFilter);
    }
}

// The page's rows; the y of the next-page line, which the rows always reach.
int AvChooser::DrawList(int x, int y)
{
    // The page follows from the choice alone and turns by itself when the cursor crosses its edge;
    // a choice of -1 gives the first page. ProcessListClick uses the same formula, and the two
    // must agree or clicks pick other entries than those drawn.
    const int first = pageSize * (chosen > 0 ? chosen / pageSize : 0);
    if (first == 0) {
        AvDrawString(x, y, "-----------------", yellow);
    } else {
        AvDrawString(x, y, "<<<<PREVIOUS PAGE", hoverRow == 0 ? blue : yellow);
    }
    for (int row = 0; row < pageSize && first + row < GetCount(); row++) {
        const int index = first + row;
        const int rowY = y + 16 * (row + 1);
        if (index == chosen) {
            char line[320];
            // Padding to 24 characters keeps the closing marks in one column for shorter names,
            // and the size limit cuts overlong ones. The line is drawn twice, one pixel apart, for
            // weight.
            snprintf(line, sizeof(line), ">>>%-24s<<<", Name(index));
            AvDrawString(x - 24, rowY, line, white);
            AvDrawString(x - 23, rowY, line, white);
        } else if (file.on == 1) {
            const char *name = Name(index);
            const KwRgbColor magenta(1.0, 0.0, 1.0);
            // These prefixes must match the marks SetFileList puts before its entries.
            const int isFolder = strncmp(name, "*DIR", 4) == 0, isNew = strncmp(name, "*NEWFILE", 8) == 0;
            AvDrawString(x, rowY, name, isFolder ? textColor : (isNew ? magenta : green));
        } else {
            AvDrawString(x, rowY, Name(index), hoverRow == row + 1 ? green : textColor);
        }
    }
    // Counted from pageSize and not from the rows drawn, so a short last page does not shift the
    // lines below. Ten rows put it at y + 176.
    const int nextLine = y + 16 * (pageSize + 1);
    // With 25 entries and pages of 10, the line shows at first = 10 (20 < 25) but not at first =
    // 20.
    if (first + pageSize < GetCount()) {
        AvDrawString(x, nextLine, "NEXT PAGE>>>>", hoverRow == pageSize + 1 ? blue : yellow);
    }
    return nextLine;
}

// The help lines from y on, a blank line, the search lines; the y of the
// last line drawn.
int AvChooser::DrawHelpAndSearch(int x, int y)
{
    if (file.on == 1) {
        AvDrawString(x, y, "BS KEY TO GO UP A DIRECTORY", white);
        y += 16;
    }
    for (const char *help : helpLines) {
        AvDrawString(x, y, help, white);
        y += 16;
    }
    y += 16;
    AvDrawString(x, y, "Search (CTRL+F)", searchMode == 1 ? white : green);
    y += 16;
    KwString line(">");
    line.Append(searchText.GetArray());
    if (searchMode == 1) {
        // The cursor mark changes each time Now advances by 1000.
        line.Append((AvChooserPreview::Now() / 1000) % 2 == 1 ? "_" : "|");
    }
    AvDrawString(x, y, line.GetArray(), noMatch == 1 ? red : (searchMode == 1 ? white : green));
    if (noMatch == 1) {
        y += 16;
        // This extra line is included in the returned y, so the buttons move down 16 pixels and do
        // not cover it.
        AvDrawString(x, y, "(No Match)", red);
    }
    return y;
}
