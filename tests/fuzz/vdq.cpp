// Fuzz target of the V/D/Q reader.
#include "tests/fuzz/fuzzshell.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzShellReader("vdq", [](KwShell &s, const char *fn) { s.LoadVdq(fn); }, data, size);
    return 0;
}
