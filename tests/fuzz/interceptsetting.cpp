// Reads the input as an intercept-mission settings file. A file that reads
// must save and read back to the same options, each within its bounds; a
// refused file must leave the options as they were.

#include <stdint.h>
#include <stdlib.h>

#include "simulation/mission/avinterceptmissionsetting.h"
#include "tests/fuzz/fuzzfile.h"

namespace {

int WithinBounds(const AvInterceptMissionSetting &s)
{
    const int switches = (s.airCover | s.stealth | s.bomb | s.heavyBomber) & ~1;
    return switches == 0 && s.numWingman >= 0 && s.numWingman <= AVINTERCEPT_MAX_WINGMAN && s.numAttacker >= 1 &&
           s.numAttacker <= AVINTERCEPT_MAX_ATTACKER;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzInputFile input("interceptsetting");
    static FuzzInputFile saved("interceptsaved");
    const char *path = input.Write(data, size);
    if (path == nullptr) {
        return 0;
    }
    AvInterceptMissionSetting setting;
    if (setting.Load(path) != 1) {
        if (!(setting == AvInterceptMissionSetting())) {
            abort();
        }
        return 0;
    }
    if (WithinBounds(setting) != 1) {
        abort();
    }
    const char *savedPath = saved.Write(nullptr, 0);
    if (savedPath != nullptr && setting.Save(savedPath) == 1) {
        AvInterceptMissionSetting back;
        if (back.Load(savedPath) != 1 || !(back == setting)) {
            abort();
        }
    }
    return 0;
}
