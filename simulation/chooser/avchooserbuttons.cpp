/*
 * Draws the two buttons and turns mouse releases over them into clicks. Draw records the
 * rectangles that Track tests, so hits follow the last drawn position. A click stays set until its
 * Is...Clicked function reads and clears it.
 */
#include "simulation/chooser/avchooserbuttons.h"

#include "geometry/kwcolor.h"
#include "world/seams/avdraw2d.h"

namespace {

// Right and bottom edges are outside, so the border OK shares with CANCEL belongs to CANCEL alone,
// and the initial zero rectangles contain no point.
int Inside(const int rect[4], int x, int y)
{
    return (rect[0] <= x && x < rect[2] && rect[1] <= y && y < rect[3]) ? 1 : 0;
}

// A button drawn twice for weight, white while pressed, green while the
// mouse is over it; its rectangle is the 16 pixels above the text line.
void DrawButton(int rect[4], int x, int y, const char *label, int hover, int left)
{
    const KwRgbColor textColor(0.0, 192.0 / 255.0, 0.0), green(0.0, 1.0, 0.0), white(1.0, 1.0, 1.0);
    const KwRgbColor &color = hover == 1 ? (left != 0 ? white : green) : textColor;
    AvDrawString(x, y, label, color);
    AvDrawString(x + 1, y, label, color);
    rect[0] = x;
    rect[1] = y - 16;
    rect[2] = x + 64;
    rect[3] = y;
}

}  // namespace

void AvChooserButtons::Track(int mouseX, int mouseY, int left)
{
    okHover = Inside(okRect, mouseX, mouseY);
    cancelHover = cancelEnabled == 1 ? Inside(cancelRect, mouseX, mouseY) : 0;
    // Needs the state from the frame before, so Track must run before Remember. A release
    // elsewhere leaves an unread click standing.
    if (previousLeft != 0 && left == 0) {
        okClicked = okHover == 1 ? 1 : okClicked;
        cancelClicked = (okHover != 1 && cancelHover == 1) ? 1 : cancelClicked;
    }
}

int AvChooserButtons::IsCancelClicked()
{
    const int clicked = cancelClicked;
    cancelClicked = 0;
    return clicked;
}

int AvChooserButtons::IsOkClicked()
{
    const int clicked = okClicked;
    okClicked = 0;
    return clicked;
}

void AvChooserButtons::Draw(int x, int y, int left)
{
    DrawButton(okRect, x, y, "[ O K ]", okHover, left);
    if (cancelEnabled == 1) {
        DrawButton(cancelRect, x + 64, y, "[CANCEL]", cancelHover, left);
    }
}
