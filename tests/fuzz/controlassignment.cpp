// Reads the input as a control-assignment file, saves it and reads the saved
// file back: the two must assign the same, and no entry may be out of range.

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "core/kwlog.h"
#include "tests/fuzz/fuzzinput.h"
#include "world/input/avcontrolassignment.h"

namespace {

class QuietLog : public KwLogSink
{
public:
    void Write(const KwLogMessage &) override
    {
    }
};

void CheckRanges(const AvControlAssignment &a)
{
    for (int i = 0; i < a.axes.GetN(); ++i) {
        const AvControlAssignment::Axis &e = a.axes[i];
        if (e.joystick < 0 || e.joystick > 3 || e.axis < 0 || e.axis > 5) {
            abort();
        }
    }
    for (int i = 0; i < a.buttons.GetN(); ++i) {
        if (a.buttons[i].joystick < 0 || a.buttons[i].joystick > 3 || a.buttons[i].button < 0 ||
            a.buttons[i].button > 31) {
            abort();
        }
    }
    for (int i = 0; i < a.keys.GetN(); ++i) {
        if (a.keys[i].key < 1 || a.keys[i].key > 100) {
            abort();
        }
    }
}

// Buttons that do something: a button given an unknown function holds
// function 0, which the file does not write.
int ActiveButtons(const AvControlAssignment &a)
{
    int n = 0;
    for (int i = 0; i < a.buttons.GetN(); ++i) {
        n += a.buttons[i].function != 0;
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QuietLog quiet;
    KwSetLogSink(&quiet);
    aerofuzz::SilenceErrors();
    std::string input = aerofuzz::TempPath("ctlassign") + ".cfg";
    std::string saved = aerofuzz::TempPath("ctlassign") + ".out";
    if (!aerofuzz::WriteFile(input, data, size)) {
        return 0;
    }
    AvControlAssignment a;
    a.Load(input.c_str());
    CheckRanges(a);
    if (a.Save(saved.c_str()) == 1) {
        AvControlAssignment b;
        b.Load(saved.c_str());
        CheckRanges(b);
        if (a.axes.GetN() != b.axes.GetN() || ActiveButtons(a) != ActiveButtons(b) ||
            a.keys.GetN() != b.keys.GetN()) {
            abort();
        }
    }
    remove(input.c_str());
    remove(saved.c_str());
    return 0;
}
