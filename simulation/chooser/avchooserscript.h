#ifndef SIMULATION_AVCHOOSERSCRIPT_H
#define SIMULATION_AVCHOOSERSCRIPT_H

// Keys as a script gives them, for the headless programs and the tests that
// drive a chooser or a menu without a keyboard: one key a call, letters
// typed lower case (upper with `shift` held), no mouse.

#include <deque>

#include "simulation/chooser/avchooser.h"

class AvScriptedKeys : public AvChooserInput
{
public:
    std::deque<int> keys;
    int shift = 0;  // the SHIFT key held
    void Press(int key)
    {
        keys.push_back(key);
    }
    void Type(const char *text);  // the keys of letters, digits and blanks
    int PopKeyCode() override;
    void GetMouseState(int &left, int &middle, int &right, int &x, int &y) override;
    int IsKeyDown(int code) override;
    int KeyToChar(int code, int shifted) override;
};

#endif
