// Fuzz target of the program window's option file: the input is read over
// the defaults, the record saved and the saved file read back, which must
// give the same four options; saving those again must give the same file.

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "core/kwresult.h"
#include "platform/avoption.h"
#include "tests/fuzz/fuzzinput.h"

namespace {

bool SameOptions(const AvOption &a, const AvOption &b)
{
    return a.screenMode == b.screenMode && a.rememberWindowSize == b.rememberWindowSize && a.sound == b.sound &&
           a.openingDemo == b.openingDemo;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    aerofuzz::SilenceErrors();
    const std::string input = aerofuzz::TempPath("optionfile") + ".cfg";
    const std::string saved = aerofuzz::TempPath("optionfile") + ".out";
    if (!aerofuzz::WriteFile(input, data, size)) {
        return 0;
    }
    AvOption first;
    first.Load(input.c_str());
    if (first.Save(saved.c_str()) == KWOK) {
        const std::string written = aerofuzz::ReadFile(saved);
        AvOption second;
        second.screenMode = -1;  // every option away from what the file says
        second.rememberWindowSize = second.sound = second.openingDemo = 2;
        if (second.Load(saved.c_str()) != KWOK || !SameOptions(first, second)) {
            abort();
        }
        if (second.Save(saved.c_str()) == KWOK) {
            aerofuzz::CheckSameWriting(written, aerofuzz::ReadFile(saved));
        }
    }
    remove(input.c_str());
    remove(saved.c_str());
    return 0;
}
