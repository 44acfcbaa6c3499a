#ifndef SDMESH_H
#define SDMESH_H

// Polygon meshes of the sample data and their SRF text.
//
// SdMesh collects vertices and coloured polygons. Solid pieces (boxes,
// six-sided blocks, lofts) are closed and convex; each face is wound so that
// its normal, computed from the winding, points away from a point inside the
// piece, and the normal is written with the face, so the reader keeps the
// winding and draws the face one-sided. A flat sheet (a zone of a carrier
// deck, a collision quad) is one polygon with its normal.
//
// SdSrfText gives the mesh as SRF text, written by the library's own mesh
// writer.

#include <cmath>
#include <string>
#include <vector>

#include "geometry/kwcolor.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/kwvec.h"
#include "tools/sampledata/sdtree.h"

struct SdRgb
{
    int r, g, b;
};

struct SdPolygon
{
    std::vector<int> loop;
    SdRgb color;
    KwVec3 normal;
};

class SdMesh
{
public:
    std::vector<KwVec3> vertices;
    std::vector<SdPolygon> polygons;

    int AddVertex(const KwVec3 &p)
    {
        vertices.push_back(p);
        return (int)vertices.size() - 1;
    }

    // A polygon of existing vertices; turned round when its normal points
    // toward `inside`.
    void AddFace(std::vector<int> loop, SdRgb color, const KwVec3 &inside)
    {
        KwVec3 n = Newell(loop);
        if (KwDot3(n, Centre(loop) - inside) < 0.0) {
            std::vector<int> reversed(loop.rbegin(), loop.rend());
            loop = reversed;
            n = -n;
        }
        polygons.push_back(SdPolygon{loop, color, n});
    }

    // A flat polygon of new vertices, its normal by the right-hand rule.
    void AddSheet(const std::vector<KwVec3> &points, SdRgb color)
    {
        std::vector<int> loop;
        for (const KwVec3 &p : points) {
            loop.push_back(AddVertex(p));
        }
        polygons.push_back(SdPolygon{loop, color, Newell(loop)});
    }

    // A six-sided convex block from its four lower corners and the four upper
    // corners above them, both in the same order around; its top face in
    // the colour given for it (a roof), or in the block's.
    void AddBlock(const KwVec3 lower[4], const KwVec3 upper[4], SdRgb color)
    {
        AddBlock(lower, upper, color, color);
    }
    void AddBlock(const KwVec3 lower[4], const KwVec3 upper[4], SdRgb color, SdRgb top)
    {
        int lo[4], up[4];
        KwVec3 inside(0.0, 0.0, 0.0);
        for (int i = 0; i < 4; ++i) {
            lo[i] = AddVertex(lower[i]);
            up[i] = AddVertex(upper[i]);
            inside += lower[i] + upper[i];
        }
        inside /= 8.0;
        AddFace({lo[0], lo[1], lo[2], lo[3]}, color, inside);
        AddFace({up[0], up[1], up[2], up[3]}, top, inside);
        for (int i = 0; i < 4; ++i) {
            int j = (i + 1) % 4;
            AddFace({lo[i], lo[j], up[j], up[i]}, color, inside);
        }
    }

    void AddBox(const KwVec3 &min, const KwVec3 &max, SdRgb color)
    {
        AddBox(min, max, color, color);
    }
    void AddBox(const KwVec3 &min, const KwVec3 &max, SdRgb color, SdRgb top)
    {
        KwVec3 lower[4] = {KwVec3(min.x(), min.y(), min.z()), KwVec3(max.x(), min.y(), min.z()),
                           KwVec3(max.x(), min.y(), max.z()), KwVec3(min.x(), min.y(), max.z())};
        KwVec3 upper[4];
        for (int i = 0; i < 4; ++i) {
            upper[i] = KwVec3(lower[i].x(), max.y(), lower[i].z());
        }
        AddBlock(lower, upper, color, top);
    }

    // A flat rectangle at height y facing up (+y), or down, on x0..x1 by
    // z0..z1.
    void AddFlat(double y, double x0, double z0, double x1, double z1, SdRgb color, bool up = true)
    {
        if (up) {
            AddSheet({KwVec3(x0, y, z0), KwVec3(x0, y, z1), KwVec3(x1, y, z1), KwVec3(x1, y, z0)}, color);
        } else {
            AddSheet({KwVec3(x0, y, z0), KwVec3(x1, y, z0), KwVec3(x1, y, z1), KwVec3(x0, y, z1)}, color);
        }
    }

    // A loft along z: each ring is a convex section at one station, all rings
    // with the same number of points in the same order; the ends are capped.
    // A ring of one point closes the loft to a tip.
    void AddLoft(const std::vector<std::vector<KwVec3>> &rings, SdRgb color)
    {
        std::vector<std::vector<int>> ids;
        std::vector<KwVec3> centres;
        for (const auto &ring : rings) {
            std::vector<int> r;
            KwVec3 c(0.0, 0.0, 0.0);
            for (const KwVec3 &p : ring) {
                r.push_back(AddVertex(p));
                c += p;
            }
            ids.push_back(r);
            centres.push_back(c / (double)ring.size());
        }
        size_t count = 0;
        for (const auto &r : ids) {
            count = r.size() > count ? r.size() : count;
        }
        for (size_t s = 0; s + 1 < ids.size(); ++s) {
            KwVec3 axis = (centres[s] + centres[s + 1]) / 2.0;
            for (size_t i = 0; i < count; ++i) {
                size_t j = (i + 1) % count;
                std::vector<int> face;
                Push(face, ids[s], i);
                Push(face, ids[s], j);
                Push(face, ids[s + 1], j);
                Push(face, ids[s + 1], i);
                if (face.size() == 4 && !IsFlat(face)) {
                    AddFace({face[0], face[1], face[2]}, color, axis);
                    AddFace({face[0], face[2], face[3]}, color, axis);
                } else if (face.size() >= 3) {
                    AddFace(face, color, axis);
                }
            }
        }
        for (size_t end : {(size_t)0, ids.size() - 1}) {
            if (ids[end].size() >= 3) {
                size_t other = end == 0 ? 1 : end - 1;
                AddFace(ids[end], color, centres[other]);
            }
        }
    }

    void Append(const SdMesh &other)
    {
        int base = (int)vertices.size();
        vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
        for (SdPolygon p : other.polygons) {
            for (int &i : p.loop) {
                i += base;
            }
            polygons.push_back(p);
        }
    }

    KwVec3 Centre(const std::vector<int> &loop) const
    {
        KwVec3 c(0.0, 0.0, 0.0);
        for (int i : loop) {
            c += vertices[i];
        }
        return loop.empty() ? c : c / (double)loop.size();
    }

    bool IsFlat(const std::vector<int> &loop) const
    {
        KwVec3 n = Newell(loop), c = Centre(loop);
        for (int i : loop) {
            if (std::fabs(KwDot3(vertices[i] - c, n)) > 1e-6) {
                return false;
            }
        }
        return true;
    }

private:
    // Skips a repeated index, so a ring of one point makes triangles.
    static void Push(std::vector<int> &face, const std::vector<int> &ring, size_t i)
    {
        int id = ring[i % ring.size()];
        if (face.empty() || (face.back() != id && face.front() != id)) {
            face.push_back(id);
        }
    }

    KwVec3 Newell(const std::vector<int> &loop) const
    {
        KwVec3 n(0.0, 0.0, 0.0);
        for (size_t i = 0; i < loop.size(); ++i) {
            const KwVec3 &a = vertices[loop[i]];
            const KwVec3 &b = vertices[loop[(i + 1) % loop.size()]];
            n += KwVec3((a.y() - b.y()) * (a.z() + b.z()), (a.z() - b.z()) * (a.x() + b.x()),
                        (a.x() - b.x()) * (a.y() + b.y()));
        }
        n.Normalize();
        return n;
    }
};

// The mesh as the library's SRF writer writes it.
inline std::string SdSrfText(const SdMesh &mesh)
{
    KwShell shell;
    std::vector<KwShellVtxHandle> vtx;
    for (const KwVec3 &v : mesh.vertices) {
        vtx.push_back(shell.AddVertex(v));
    }
    for (const SdPolygon &p : mesh.polygons) {
        std::vector<KwShellVtxHandle> loop;
        for (int i : p.loop) {
            loop.push_back(vtx[i]);
        }
        KwShellPlgHandle plg = shell.AddPolygon((int)loop.size(), loop.data());
        KwRgbColor c;
        c.SetClampedBytes(p.color.r, p.color.g, p.color.b);
        shell.SetPolygonNormal(plg, p.normal);
        shell.SetPolygonColor(plg, c);
    }
    return SdWrittenBy([&shell](const char *fn) { return (int)shell.SaveSrf(fn); });
}

#endif
