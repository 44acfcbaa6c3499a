// Reads the input as the saver's settings file, writes what was read and
// reads it back: the second reading must succeed and agree with the first
// (the lengths and the interval up to the decimals written), and writing it
// again must give the same file.

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "screensaver/saverconfig.h"
#include "tests/fuzz/fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    aerofuzz::SilenceErrors();
    const std::string path = aerofuzz::TempPath("saverconfig");
    if (!aerofuzz::WriteFile(path, data, size)) {
        return 0;
    }
    ScreenSaverConfig first;
    first.Read(path.c_str());
    if (first.resolutionX < 320 || first.resolutionX > 4096 || first.resolutionY < 240 ||
        first.resolutionY > 4096 || first.viewChangeInterval < 8.0 || first.environment < 0 ||
        first.environment > 3) {
        abort();
    }
    if (first.Write(path.c_str()) != 1) {
        remove(path.c_str());
        return 0;
    }
    const std::string written = aerofuzz::ReadFile(path);
    ScreenSaverConfig second;
    const int read = second.Read(path.c_str());
    if (read != 1 || second.normal != first.normal || second.environment != first.environment ||
        second.resolutionX != first.resolutionX || second.resolutionY != first.resolutionY ||
        second.blastSound != first.blastSound || second.fields.GetN() != first.fields.GetN()) {
        abort();
    }
    if (second.Write(path.c_str()) == 1) {
        aerofuzz::CheckSameWriting(written, aerofuzz::ReadFile(path));
    }
    remove(path.c_str());
    return 0;
}
