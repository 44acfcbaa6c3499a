// Reads the input as a network configuration file, saves what was read and
// reads that back: every option must come back as it was.

#include <stdint.h>
#include <stdlib.h>

#include "network/avnetworkconfig.h"
#include "network/avserverhistory.h"
#include "tests/fuzz/fuzzfile.h"
#include "tests/network/netconfigsame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzInputFile input("netconfig");
    static FuzzInputFile saved("netconfigsaved");
    const char *path = input.Write(data, size);
    if (path == nullptr) {
        return 0;
    }
    AvNetworkConfig config;
    config.Load(path);
    const char *savedPath = saved.Write(nullptr, 0);
    if (savedPath != nullptr && config.Save(savedPath) == 1) {
        AvNetworkConfig back;
        if (back.Load(savedPath) != 1 || !nettest::SameNetworkConfig(config, back)) {
            abort();
        }
    }
    KwArray<KwString> hosts;
    AvReadServerHistory(hosts, path);
    if (hosts.GetN() > AVSERVERHISTORY_MAX_HOSTS) {
        abort();
    }
    return 0;
}
