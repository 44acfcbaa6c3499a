// Fuzz target of the TRI reader.
#include "tests/fuzz/fuzzshell.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzShellReader("tri", [](KwShell &s, const char *fn) { s.LoadTri(fn); }, data, size);
    return 0;
}
