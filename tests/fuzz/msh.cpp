// Fuzz target of the MSH reader.
#include "tests/fuzz/fuzzshell.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzShellReader("msh", [](KwShell &s, const char *fn) { s.LoadMsh(fn); }, data, size);
    return 0;
}
