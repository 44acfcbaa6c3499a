#ifndef AVCHOOSERBUTTONS_H
#define AVCHOOSERBUTTONS_H

// AvChooserButtons: the [ O K ] and [CANCEL] buttons under a chooser's
// list and the left mouse button's last state. A button is clicked when
// the left button is let go over it (OK wins over CANCEL); each click is
// reported once. The buttons' rectangles are where they were last drawn.

class AvChooserButtons
{
public:
    // The mouse over the buttons; a release of the left button over one
    // clicks it.
    void Track(int mouseX, int mouseY, int left);
    int IsPress(int left) const  // the left button went down since the last frame
    {
        return previousLeft == 0 && left != 0 ? 1 : 0;
    }
    void Remember(int left)
    {
        previousLeft = left;
    }
    int GetPreviousLeft() const
    {
        return previousLeft;
    }
    int IsOkClicked();      // 1 once after a click on [ O K ]
    int IsCancelClicked();  // 1 once after a click on [CANCEL]
    // [CANCEL] beside [ O K ] is shown and works while enabled.
    void EnableCancel(int on)
    {
        cancelEnabled = on;
    }
    // Both buttons on the text line y (the button held white while the
    // left button is down over it).
    void Draw(int x, int y, int left);

private:
    int previousLeft = 0;
    int okHover = 0, okClicked = 0;
    int okRect[4] = {0, 0, 0, 0};
    int cancelEnabled = 0, cancelHover = 0, cancelClicked = 0;
    int cancelRect[4] = {0, 0, 0, 0};
};

#endif
