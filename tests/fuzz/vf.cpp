// Fuzz target of the V/F reader.
#include "tests/fuzz/fuzzshell.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzShellReader("vf", [](KwShell &s, const char *fn) { s.LoadVf(fn); }, data, size);
    return 0;
}
