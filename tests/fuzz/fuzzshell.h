#ifndef FUZZSHELL_H
#define FUZZSHELL_H

// For the fuzz targets of the mesh readers: each input is read into a shell
// from a file; whatever the reader kept must then index cleanly, so a search
// table is attached and its self diagnostic must pass.

#include <stdint.h>
#include <stdlib.h>

#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellsearch.h"
#include "tests/fuzz/fuzzfile.h"

template <class Load>
void FuzzShellReader(const char *tag, Load load, const uint8_t *data, size_t size)
{
    static FuzzInputFile input(tag);
    const char *path = input.Write(data, size);
    if (path == nullptr) {
        return;
    }
    KwShell shell;
    load(shell, path);
    KwShellSearchTable table(64);
    shell.AttachSearchTable(&table);
    if (table.SelfDiagnostic(shell) != KWOK) {
        abort();
    }
}

#endif
