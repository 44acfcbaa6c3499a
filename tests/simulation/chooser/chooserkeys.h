#ifndef TESTS_CHOOSERKEYS_H
#define TESTS_CHOOSERKEYS_H

// The engine's key codes the chooser tests press, written out as numbers so
// that a changed code table fails them; the letters run from 12 ('A').
namespace chooserkeys {

enum {
    SPACE = 1,
    ESC = 38,
    F1 = 39,
    F4 = 42,
    ENTER = 57,
    HOME = 63,
    END = 64,
    PAGEUP = 65,
    PAGEDOWN = 66,
    UP = 67,
    DOWN = 68
};

}  // namespace chooserkeys

#endif
