// Fuzz target of the flight program's script reader: each input is read as
// a script; an accepted script holds only events within their bounds, in
// time order.

#include <stdint.h>
#include <stdlib.h>

#include "tests/fuzz/fuzzfile.h"
#include "tools/flightscript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzInputFile input("flightscript");
    const char *path = input.Write(data, size);
    if (path == nullptr) {
        return 0;
    }
    std::vector<FlightScriptEvent> events;
    if (FlightScriptRead(events, path) != 1) {
        return 0;
    }
    double previous = 0.0;
    for (const FlightScriptEvent &e : events) {
        const int bad = e.time < previous || e.time > 3600.0 || e.count < 1 || e.count > 100 ||
                        e.airplane < 0 || e.airplane > 8 || e.distance < 0.0 || e.distance > 20000.0 ||
                        e.name.size() > 32 || (e.kind == FLIGHTSCRIPT_SHOT && e.name.empty());
        if (bad) {
            abort();
        }
        previous = e.time;
    }
    return 0;
}
