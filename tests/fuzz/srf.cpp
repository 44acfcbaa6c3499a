// Fuzz target of the SRF readers: the plain file read (which passes over
// extension lines) and the strict merge, one after the other into one shell.
#include "tests/fuzz/fuzzshell.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzShellReader("srf", [](KwShell &s, const char *fn) {
        KwArray<KwShellPlgHandle> boundary;
        KwArray<KwShellVtxHandle> marked;
        s.ReadSrfFile(fn, &boundary, &marked);
        s.MergeSrfFile(fn, &boundary, &marked);
    }, data, size);
    return 0;
}
