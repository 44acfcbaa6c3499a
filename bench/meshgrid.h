#ifndef BENCH_MESHGRID_H
#define BENCH_MESHGRID_H

// The meshes of the mesh benchmarks: a wavy grid of quadrilaterals, each
// split into two triangles or kept whole, in one of two orders:
// - grid: vertices row by row, faces row by row, as a generator writes them;
// - shuffled: the same vertices numbered and the same faces listed in the
//   order of a seeded shuffle, as a mesh exported from a modelling program
//   may hold them, where neighbouring faces lie anywhere in the file and
//   name vertices anywhere in it.
// The shuffle is this file's own generator (a 32-bit xorshift), so the mesh
// of a size and order is the same in every run and on every machine.

#include <math.h>
#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "core/kwconstants.h"
#include "geometry/kwvec.h"

enum class BenchOrder { grid, shuffled };

inline const char *BenchOrderName(BenchOrder order)
{
    return order == BenchOrder::grid ? "grid" : "shuffled";
}

struct BenchFace {
    int n;              // 3 or 4
    int vertex[4];      // vertex numbers, in loop order
    int color;          // 15-bit
};

struct BenchMesh {
    std::vector<KwVec3> vertices;  // by number
    std::vector<BenchFace> faces;
};

class BenchShuffle
{
public:
    explicit BenchShuffle(uint32_t seed) : state(seed)
    {
    }
    // A uniform number below n (n at most 2^31), without the bias of a
    // plain remainder.
    uint32_t Below(uint32_t n)
    {
        uint32_t limit = UINT32_MAX - UINT32_MAX % n;
        uint32_t r;
        do {
            r = Next();
        } while (r >= limit);
        return r % n;
    }
    // Fisher-Yates: every order equally likely.
    template <class T>
    void Shuffle(std::vector<T> &v)
    {
        for (size_t i = v.size(); i > 1; --i) {
            std::swap(v[i - 1], v[Below((uint32_t)i)]);
        }
    }

private:
    uint32_t state;
    uint32_t Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

// Renumbers the vertices and reorders the faces of a mesh made in grid
// order by the shuffle (nothing for grid order).
inline void BenchReorder(BenchMesh &mesh, BenchOrder order)
{
    if (order != BenchOrder::shuffled) {
        return;
    }
    BenchShuffle shuffle(0x9E3779B9u ^ (uint32_t)mesh.faces.size());
    std::vector<int> number(mesh.vertices.size());  // old number to new
    for (size_t i = 0; i < number.size(); ++i) {
        number[i] = (int)i;
    }
    shuffle.Shuffle(number);
    std::vector<KwVec3> moved(mesh.vertices.size());
    for (size_t i = 0; i < number.size(); ++i) {
        moved[number[i]] = mesh.vertices[i];
    }
    mesh.vertices.swap(moved);
    for (BenchFace &f : mesh.faces) {
        for (int k = 0; k < f.n; ++k) {
            f.vertex[k] = number[f.vertex[k]];
        }
    }
    shuffle.Shuffle(mesh.faces);
}

inline double BenchWaveHeight(int x, int z)
{
    return 0.3 * sin(x * 0.21) + 0.2 * cos(z * 0.17);
}

// columns x rows quadrilaterals over (0, 0) to (columns, rows) in x and z;
// split into triangles (two a quadrilateral) unless quads is true.
inline BenchMesh MakeBenchGrid(int columns, int rows, bool quads, BenchOrder order)
{
    BenchMesh mesh;
    for (int z = 0; z <= rows; ++z) {
        for (int x = 0; x <= columns; ++x) {
            mesh.vertices.push_back(KwVec3(x, BenchWaveHeight(x, z), z));
        }
    }
    for (int z = 0; z < rows; ++z) {
        for (int x = 0; x < columns; ++x) {
            int a = z * (columns + 1) + x, up = a + columns + 1;
            if (quads) {
                mesh.faces.push_back({4, {a, up, up + 1, a + 1}, (x * 31 + z) % 32768});
            } else {
                mesh.faces.push_back({3, {a, up, a + 1, -1}, (x * 31 + z) % 32768});
                mesh.faces.push_back({3, {a + 1, up, up + 1, -1}, (x * 17 + z) % 32768});
            }
        }
    }
    BenchReorder(mesh, order);
    return mesh;
}

// A closed lumpy torus of columns x rows quadrilaterals (columns around the
// axis, rows around the tube), each split into two triangles: 3 m from the
// axis to the tube's centre, the tube about 1 m thick.
inline BenchMesh MakeBenchTorus(int columns, int rows, BenchOrder order)
{
    BenchMesh mesh;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            double u = 2.0 * KW_PI * i / columns, v = 2.0 * KW_PI * j / rows;
            double r = 1.0 + 0.1 * sin(5.0 * u) * cos(3.0 * v);
            double d = 3.0 + r * cos(v);
            mesh.vertices.push_back(KwVec3(d * cos(u), r * sin(v), d * sin(u)));
        }
    }
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            int a = j * columns + i, b = j * columns + (i + 1) % columns;
            int c = ((j + 1) % rows) * columns + (i + 1) % columns, d = ((j + 1) % rows) * columns + i;
            mesh.faces.push_back({3, {a, d, b, -1}, (i * 31 + j) % 32768});
            mesh.faces.push_back({3, {b, d, c, -1}, (i * 17 + j) % 32768});
        }
    }
    BenchReorder(mesh, order);
    return mesh;
}

#endif
