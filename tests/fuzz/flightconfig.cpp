// Reads the input as a flight-option file, saves the record and reads the
// saved file back, checking that the light direction stays a unit vector,
// that the saved file reads back whole and that saving again gives the same
// file.

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "tests/fuzz/fuzzinput.h"
#include "world/data/avflightconfig.h"

namespace {

void CheckLight(const AvFlightConfig &c)
{
    if (c.lightDirection.IsNormalized() != 1) {
        abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    aerofuzz::SilenceErrors();
    std::string input = aerofuzz::TempPath("flightconfig") + ".cfg";
    std::string saved = aerofuzz::TempPath("flightconfig") + ".out";
    if (!aerofuzz::WriteFile(input, data, size)) {
        return 0;
    }
    AvFlightConfig c;
    c.Load(input.c_str());
    CheckLight(c);
    if (c.Save(saved.c_str()) == 1) {
        const std::string written = aerofuzz::ReadFile(saved);
        AvFlightConfig again;
        if (again.Load(saved.c_str()) != 1) {
            abort();
        }
        CheckLight(again);
        if (again.Save(saved.c_str()) == 1) {
            aerofuzz::CheckSameWriting(written, aerofuzz::ReadFile(saved));
        }
    }
    remove(input.c_str());
    remove(saved.c_str());
    return 0;
}
