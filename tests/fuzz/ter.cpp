// Fuzz target of the TerrMesh reader: each input is read as a file and as
// the lines of a package. A grid that reads must be complete, and elevation
// queries over and around it must stay within its nodes.

#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "geometry/scenery/kwelevationgrid.h"
#include "geometry/scenery/kwscenerypackage.h"
#include "tests/fuzz/fuzzfile.h"

namespace {

void Probe(const KwElevationGridMesh &grid)
{
    if (grid.CountNodesX() != grid.CountCellsX() + 1 || grid.CountNodesZ() != grid.CountCellsZ() + 1) {
        abort();
    }
    KwVec3 mn, mx;
    grid.GetBoundingBox(mn, mx);
    for (int i = -1; i <= 5; ++i) {
        for (int k = -1; k <= 5; ++k) {
            KwVec3 p(mn.x() + (mx.x() - mn.x()) * i / 4.0, 0.0, mn.z() + (mx.z() - mn.z()) * k / 4.0);
            double e;
            int c, r, t;
            if (grid.GetElevation(e, c, r, t, p) == 1 && grid.GetNode(c, r) == nullptr) {
                abort();
            }
        }
    }
}

void ReadAsPackage(const uint8_t *data, size_t size)
{
    KwSceneryPackage package;
    std::string text((const char *)data, size);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        package.AppendLine(text.substr(start, end - start).c_str());
        start = end + 1;
    }
    KwElevationGridMesh grid;
    if (grid.ReadTerrMeshPackage(package) == 1) {
        Probe(grid);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzInputFile input("ter");
    const char *path = input.Write(data, size);
    KwElevationGridMesh grid;
    if (path != nullptr && grid.ReadTerrMeshFile(path) == 1) {
        Probe(grid);
    }
    ReadAsPackage(data, size);
    return 0;
}
