#ifndef AVKEYS_H
#define AVKEYS_H

// The engine's own key codes (AVKEY 1 to 100) and their mapping to the
// window system's virtual-key codes (0 to 255), both ways. Codes 51, 60 and
// 98 have no key; 99 and 100 are the wheel's notches, which only the key
// queue carries.

#include "world/input/avcontrolnames.h"

// The bounds of the key layer's tables (the named codes are the control
// vocabulary's).
enum
{
    AVKEY_MAX = 100,
    AVKEY_VK_MAX = 255
};

// Clears both tables and fills them with the engine's mapping.
void AvBuildKeyTables();
// One mapping, both ways. A code outside 0 to 100 or a virtual key outside
// 0 to 255 is reported and changes nothing; KWOK or KWERR.
int AvSetKeyMapping(int code, int virtualKey);
int AvKeyToVirtualKey(int code);   // 0 for no key or a code out of range
int AvVirtualKeyToKey(int virtualKey);  // 0 for no code or a key out of range

#endif
