// Reads the input as the font file of the option dialog: the choice is one
// of the four, and writing it back reads as the same choice.

#include <stdint.h>
#include <stdlib.h>

#include "platform/avoptiondialogrules.h"
#include "tests/fuzz/fuzzfile.h"
#include "tests/fuzz/fuzzlog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    aerofuzz::SilenceLog();  // the change's note to the user
    static FuzzInputFile input("fontchoice");
    const char *path = input.Write(data, size);
    if (path == nullptr) {
        return 0;
    }
    const int choice = AvReadFontChoice(path);
    if (choice < 0 || choice >= AVFONT_CHOICES) {
        abort();
    }
    const int other = (choice + 1) % AVFONT_CHOICES;
    if (AvSaveFontChoiceIndex(other, path) != 1 || AvReadFontChoice(path) != other) {
        abort();
    }
    return 0;
}
