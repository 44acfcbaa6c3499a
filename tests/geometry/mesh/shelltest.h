#ifndef SHELLTEST_H
#define SHELLTEST_H

// Helpers of the mesh tests: small meshes built through the shell's own
// operations, text capture of the library's diagnostics, and the fixture
// folder.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/kwprintf.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellsearch.h"
#include "tests/support/testerrorsink.h"
#include "tests/support/testoutput.h"

namespace shelltest {

// A cube of the given size from the corner o: vertex i at o + size (i & 1,
// (i >> 1) & 1, (i >> 2) & 1); six quadrilaterals whose loops run
// counterclockwise seen from outside, with their outward normals stored.
struct Cube {
    KwShellVtxHandle v[8];
    KwShellPlgHandle f[6];
};

inline void MakeCube(KwShell &shell, Cube &cube, double size = 1.0, const KwVec3 &o = KwVecOrigin())
{
    static const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                    {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    static const double normals[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0},
                                         {0, 1, 0},  {0, 0, -1}, {0, 0, 1}};
    for (int i = 0; i < 8; ++i) {
        KwVec3 p(o.x() + size * (i & 1), o.y() + size * ((i >> 1) & 1), o.z() + size * ((i >> 2) & 1));
        cube.v[i] = shell.AddVertex(p);
    }
    for (int k = 0; k < 6; ++k) {
        KwShellVtxHandle loop[4];
        for (int j = 0; j < 4; ++j) {
            loop[j] = cube.v[faces[k][j]];
        }
        cube.f[k] = shell.AddPolygon(4, loop);
        shell.SetPolygonNormal(cube.f[k], KwVec3(normals[k][0], normals[k][1], normals[k][2]));
    }
}

// What the library prints while f runs: its errors and warnings as printed
// ("file(line): text" for a data error), then its plain output and trace.
template <class F>
std::string Output(F f)
{
    aerotest::CaptureStdout capture;
    std::string errors;
    {
        aerotest::CaptureErrorPrints expected;
        f();
        errors = expected.Take();
    }
    return errors + capture.Take();
}

// Silences the library's verbose messages for one scope.
class Quiet
{
public:
    Quiet() : saved(kwVerbose)
    {
        kwVerbose = 0;
    }
    ~Quiet()
    {
        kwVerbose = saved;
    }

private:
    int saved;
};

// The loop of a polygon as vertex ids.
inline std::vector<int> LoopIds(const KwShell &shell, KwShellPlgHandle plHd)
{
    std::vector<int> ids;
    for (int i = 0; i < shell.PolygonVertexCount(plHd); ++i) {
        ids.push_back(shell.GetVertexId(shell.PolygonVertices(plHd)[i]));
    }
    return ids;
}

// The same loop from its smallest id on, to compare loops up to rotation.
inline std::vector<int> Rotated(std::vector<int> ids)
{
    if (ids.empty()) {
        return ids;
    }
    size_t at = 0;
    for (size_t i = 1; i < ids.size(); ++i) {
        at = ids[i] < ids[at] ? i : at;
    }
    std::vector<int> out(ids.begin() + at, ids.end());
    out.insert(out.end(), ids.begin(), ids.begin() + at);
    return out;
}

inline std::string Fixture(const char *name)
{
    return std::string(AERO_SOURCE_DIR) + "/tests/geometry/data/" + name;
}

}  // namespace shelltest

#endif
