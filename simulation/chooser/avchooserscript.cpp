/*
 * Feeds a chooser from a queue of key codes instead of a keyboard. Type and Press append at the
 * back, PopKeyCode takes from the front, and KeyToChar turns codes back into characters.
 */
#include "simulation/chooser/avchooserscript.h"

#include "world/input/avcontrolnames.h"

void AvScriptedKeys::Type(const char *text)
{
    // Other characters, capitals included, queue nothing.
    for (const char *c = text; *c != 0; ++c) {
        if (*c >= 'a' && *c <= 'z') {
            Press(AvLetterKey((char)(*c - 'a' + 'A')));
        } else if (*c >= '0' && *c <= '9') {
            Press(AVKEY_0 + (*c - '0'));
        } else if (*c == ' ') {
            Press(AVKEY_SPACE);
        }
    }
}

int AvScriptedKeys::PopKeyCode()
{
    // An empty queue answers 0, the code for no key.
    if (keys.empty()) {
        return 0;
    }
    const int k = keys.front();
    keys.pop_front();
    return k;
}

void AvScriptedKeys::GetMouseState(int &left, int &middle, int &right, int &x, int &y)
{
    left = middle = right = 0;
    x = y = -1;
}

int AvScriptedKeys::IsKeyDown(int code)
{
    return code == AVKEY_SHIFT ? shift : 0;
}

int AvScriptedKeys::KeyToChar(int code, int shifted)
{
    // Shift affects letters only; digits and blank ignore it.
    if (code >= AVKEY_A && code < AVKEY_A + 26) {
        return (shifted == 1 ? 'A' : 'a') + (code - AVKEY_A);
    }
    if (code >= AVKEY_0 && code <= AVKEY_9) {
        return '0' + (code - AVKEY_0);
    }
    return code == AVKEY_SPACE ? ' ' : 0;
}
