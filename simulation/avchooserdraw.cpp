/*
 * Draws the chooser one frame at a time, going down the screen: each part takes its y from the
 * value the part above returned, so a longer page or an extra line moves what is below it. The
 * load and filter column stands 240 pixels to the right and starts level with the list. Drawing
 * also stores the button rectangles, which therefore match the last frame drawn. The two previews
 * are calls of their own, held back until the choice has rested. Text y values mark the bottom of
 * a 16 pixel line.
 */
#include <stdio.h>
#include <string.h>

#include "geometry/kwmatrix.h"
#include "geometry/scenery/kwscenery.h"
#include "simulation/avchooser.h"
#include "simulation/avworld.h"
#include "world/airplane/avairplaneproperty.h"
#include "world/seams/avdraw2d.h"
#include "world/seams/avdrawframe.h"
#include "world/objects/avvisual.h"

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

// The row number is the category number used with showCategory and hoverFilter, so the order here
// must follow the categories. Each format takes one character, X or a blank.
const char *const filterLines[AVCHOOSER_NUM_CATEGORY] = {
    "[%c] Show Normal Airplanes (F1-key)", "[%c] Show Utility Airplanes (F2-key)",
    "[%c] Show Aerobatic Airplanes (F3-key)", "[%c] Show Fighters (F4-key)",
    "[%c] Show Attackers (F5-key)", "[%c] Show Trainers (F6-key)",
    "[%c] Show Heavy Bombers (F7-key)", "[%c] Show WWII Fighters (F8-key)",
    "[%c] Show WWII Bombers (F9-key)",
};

struct LoadLine
{
    int kind;
    const char *format;
};
// Each format takes exactly one int, the loaded count. The table has six rows, and
// DrawAirplaneColumn's fixed 128 pixel step counts on that number.
const LoadLine loadLines[6] = {
    {AVWEAPON_AIM9, "AAM [%d] (Short Range) Q-key:Add  A-key:Remove"},
    {AVWEAPON_AIM120, "AAM [%d] (Mid Range) W-key:Add  S-key:Remove"},
    {AVWEAPON_AGM65, "AGM [%d] E-key:Add  D-key:Remove"},
    {AVWEAPON_B500, "BOM [%d] (500lb) R-key:Add  F-key:Remove"},
    {AVWEAPON_B250, "BOM [%d] (250lb) T-key:Add  G-key:Remove"},
    {AVWEAPON_ROCKET, "RKT [%d] Y-key:Add  H-key:Remove"},
};

}  // namespace

void AvChooser::Draw(int x, int y)
{
    AvSet2DMode();
    if (fileMode == 1) {
        KwString line("FILENAME:");
        line.Append(directory.GetArray());
        line.Append("/");
        line.Append(fileName.GetArray());
        AvDrawString(x, y, line.GetArray(), white);
        y += 20;
    }
    // y already includes the 20 pixels of the file name line, so the list and the airplane column
    // move down together in file mode.
    const int nextLine = DrawList(x, y);
    const int last = DrawHelpAndSearch(x, nextLine + 32);
    DrawButtons(x, last + 16, previousLeft);
    if (airplaneMode == 1) {
        DrawAirplaneColumn(x + 240, y);
    }
}

// The page's rows; the y of the next-page line, which the rows always reach.
int AvChooser::DrawList(int x, int y)
{
    // The page is the one that holds the choice: with 20 rows and choice 45, 45 / 20 = 2 and the
    // page starts at entry 40. No choice, a negative number, shows the first page. pageSize must
    // not be 0 once chosen is above 0.
    const int first = pageSize * (chosen > 0 ? chosen / pageSize : 0);
    if (first == 0) {
        AvDrawString(x, y, "-----------------", yellow);
    } else {
        // hoverRow counts screen lines: 0 is this line, row + 1 an entry and pageSize + 1 the
        // next-page line.
        AvDrawString(x, y, "<<<<PREVIOUS PAGE", hoverRow == 0 ? blue : yellow);
    }
    for (int row = 0; row < pageSize && first + row < GetCount(); row++) {
        const int index = first + row;
        const int rowY = y + 16 * (row + 1);
        if (index == chosen) {
            char line[320];
            // Names are padded to 24 characters so that the closing marks line up; the line starts
            // 24 pixels further left to make room for the opening ones.
            snprintf(line, sizeof(line), ">>>%-24s<<<", Name(index));
            AvDrawString(x - 24, rowY, line, white);
            AvDrawString(x - 23, rowY, line, white);
        } else if (fileMode == 1) {
            const char *name = Name(index);
            const KwRgbColor magenta(1.0, 0.0, 1.0);
            // The chooser's own entries are told from real files by their leading star word. In
            // file mode the colour shows the kind of entry, so the mouse does not change it.
            const int isFolder = strncmp(name, "*DIR", 4) == 0, isNew = strncmp(name, "*NEWFILE", 8) == 0;
            AvDrawString(x, rowY, name, isFolder ? textColor : (isNew ? magenta : green));
        } else {
            AvDrawString(x, rowY, Name(index), hoverRow == row + 1 ? green : textColor);
        }
    }
    // Counted from pageSize, not from the rows drawn, so the parts below stay put on a short last
    // page: 20 rows from y 40 give 40 + 16 * 21 = 376.
    const int nextLine = y + 16 * (pageSize + 1);
    if (first + pageSize < GetCount()) {
        AvDrawString(x, nextLine, "NEXT PAGE>>>>", hoverRow == pageSize + 1 ? blue : yellow);
    }
    return nextLine;
}

// The help lines from y on, a blank line, the search lines; the y of the
// last line drawn.
int AvChooser::DrawHelpAndSearch(int x, int y)
{
    if (fileMode == 1) {
        AvDrawString(x, y, "BS KEY TO GO UP A DIRECTORY", white);
        y += 16;
    }
    for (const char *help : helpLines) {
        AvDrawString(x, y, help, white);
        y += 16;
    }
    // Outside file mode the five help lines and this gap put the search title at the starting y +
    // 96 and the search text at + 112.
    y += 16;
    AvDrawString(x, y, "Search (CTRL+F)", searchMode == 1 ? white : green);
    y += 16;
    KwString line(">");
    line.Append(searchText.GetArray());
    if (searchMode == 1) {
        // Now() counts milliseconds, so the cursor changes shape once a second.
        line.Append((Now() / 1000) % 2 == 1 ? "_" : "|");
    }
    // A failed search shows red whether or not the search line is active.
    AvDrawString(x, y, line.GetArray(), noMatch == 1 ? red : (searchMode == 1 ? white : green));
    if (noMatch == 1) {
        y += 16;
        AvDrawString(x, y, "(No Match)", red);
    }
    return y;
}

namespace {

// A button drawn twice for weight, white while pressed, green while the
// mouse is over it; its rectangle is the 16 pixels above the text line.
void DrawButton(int rect[4], int x, int y, const char *label, int hover, int left)
{
    // The pressed state counts only under the mouse, so holding the button down elsewhere leaves
    // the label in its resting colour.
    const KwRgbColor &color = hover == 1 ? (left != 0 ? white : green) : textColor;
    AvDrawString(x, y, label, color);
    AvDrawString(x + 1, y, label, color);
    rect[0] = x;
    rect[1] = y - 16;
    rect[2] = x + 64;
    rect[3] = y;
}

}  // namespace

void AvChooser::DrawButtons(int x, int y, int left)
{
    DrawButton(okRect, x, y, "[ O K ]", okHover, left);
    if (cancelEnabled == 1) {
        // The 64 pixel step equals the rectangle width, so the two rectangles meet without a gap.
        // cancelRect is written only while cancelling is enabled.
        DrawButton(cancelRect, x + 64, y, "[CANCEL]", cancelHover, left);
    }
}

void AvChooser::DrawAirplaneColumn(int x, int top)
{
    const AvAirplaneProperty *property = ChosenProperty();
    int y = top;
    if (property != nullptr) {
        char text[128];
        for (const LoadLine &l : loadLines) {
            // A weapon the airplane may not carry keeps its line and count, in red.
            const int usable = IsLoadingAllowed(l.kind);
            snprintf(text, sizeof(text), l.format, GetLoadedCount(l.kind));
            AvDrawString(x, y, text, usable == 1 ? green : red);
            y += 16;
        }
        snprintf(text, sizeof(text), "SMK [%s] U-key:Load  J-key:Unload", smokeLoaded == 1 ? "Loaded" : "Unloaded");
        AvDrawString(x, y, text, green);
        snprintf(text, sizeof(text), "FUEL[%d%%] I-key:Add K-key:Reduce", fuelPercent);
        AvDrawString(x, y + 16, text, green);
        // Eight lines of 16 pixels: six loads, smoke and fuel. The filters then start at top +
        // 160, or at top + 32 when no airplane is chosen.
        y = top + 128;
    }
    y += 32;
    for (int i = 0; i < AVCHOOSER_NUM_CATEGORY; i++) {
        char text[64];
        snprintf(text, sizeof(text), filterLines[i], showCategory[i] == 1 ? 'X' : ' ');
        AvDrawString(x, y + 16 * i, text, hoverFilter == i ? green : textColor);
    }
}

// A preview follows the choice only after it has rested for 1/3 s, so that
// scrolling through the list does not load every airplane or field.
int AvChooser::PreviewWaits(unsigned now) const
{
    // Times are in milliseconds: 333 gives 999 and still waits, 334 gives 1002 and does not. A
    // lastChange of 0 means there is nothing to wait for.
    return (lastChange != 0 && 3u * (now - lastChange) < 1000u) ? 1 : 0;
}

void AvChooser::DrawAirplanePreview(const AvWorld &w)
{
    const AvAirplaneProperty *property = ChosenProperty();
    // The wait is tested first, so nothing is loaded while the user scrolls.
    AvVisual *visual = (PreviewWaits(Now()) == 0 && property != nullptr) ? w.LoadAirplaneVisual(GetChosenName())
                                                                          : nullptr;
    if (visual == nullptr) {
        return;
    }
    int width, height;
    AvGetDrawingAreaSize(width, height);
    const int cx = width / 2, cy = height / 2;
    const double magnification = cx > cy ? cx : cy;
    // The model stands 2.2 radii in front of an eye at the origin, and the far limit grows with
    // it: radius 10 gives distance 22 and far limit 98.
    const double distance = 2.2 * property->GetHitRadius();
    // The centre is moved right and down, away from the list: an area of 800 x 600 puts it at
    // (533, 375).
    AvSetPerspective(magnification, 0.1, distance * 4.0 + 10.0, cx * 4 / 3, cy * 5 / 4);
    AvSet3DMode(KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1);
    AvSetLight(KwVec3(0, 0, 0), KwVec3(0, -1, 1), 0);
    visual->DrawSimple(KwVec3(0, 0, distance), previewAttitude);
}

void AvChooser::DrawFieldPreview(const AvWorld &w)
{
    if (fieldPreviewOn != 1 || PreviewWaits(Now()) == 1 || IsChosen() != 1) {
        return;
    }
    if (fieldPreview == nullptr) {
        fieldPreview = new KwScenery;
    }
    // The scenery is kept between frames and read again only when the name differs. It is emptied
    // before loading, or the new field would be added to the old one.
    if (strcmp(previewedField.GetArray(), GetChosenName()) != 0) {
        fieldPreview->Initialize();
        w.LoadFieldScenery(*fieldPreview, GetChosenName());
        previewedField.Set(GetChosenName());
    }
    KwVec3 low, high;
    fieldPreview->GetBoundingBox(low, high);
    const KwVec3 size = high - low;
    // The largest of the three sizes sets the eye height and both depth limits, so the view scales
    // with the field.
    double extent = size.x() > size.y() ? size.x() : size.y();
    extent = extent > size.z() ? extent : size.z();
    int width, height;
    AvGetDrawingAreaSize(width, height);
    AvSet2DMode();
    AvDrawRect2D(0, 0, width, height, fieldPreview->GetGroundColor(), 1);
    // A field with next to no size shows just its ground colour; the depth limits below would
    // collapse with it.
    if (extent > 1.0) {
        // The eye looks straight down on the middle of the field. With extent 1000 it is at height
        // 1400 and the limits 1000 and 1500 keep heights from 400 down to -100.
        const KwVec3 eye((low.x() + high.x()) / 2.0, 1.4 * extent, (low.z() + high.z()) / 2.0);
        const KwAttitude down(0.0, -1.5707963267948966, 0.0);
        const int cx = width / 2, cy = height / 2;
        AvSetPerspective(cx > cy ? cx : cy, extent, 1.5 * extent, cx * 4 / 3, cy);
        AvSet3DMode(eye, down, 1);
        AvSetLight(eye, KwVec3(0, -1, 0), 0);
        KwMatrix4x4 view;
        view.SetIdentity();
        // The view matrix undoes the eye's placement, so it must use the same eye and pitch as the
        // 3D mode set above.
        view.RotateByPitch(-down.p());
        view.Translate(eye * -1.0);
        fieldPreview->DrawMap(view, *KwIdentityMatrix4x4(), 0, nullptr, nullptr, nullptr, nullptr);
        fieldPreview->DrawVisual(view, *KwIdentityMatrix4x4(), nullptr, nullptr, nullptr, nullptr);
    }
    AvSet2DMode();
    // A grey strip over the left quarter forms the ground for the list, so Draw has to come after
    // this call.
    AvDrawRect2D(0, 0, width / 4, height, KwColorGreyLevel(0.25), 1);
}
