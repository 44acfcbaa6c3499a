// shelltool: loads mesh files and checks them end to end.
//
//   shelltool check FOLDER FILE...  load each FILE (SRF, MSH, TRI, VDQ or VF,
//                                   by its extension), attach a search table
//                                   and run its self diagnostic, save the mesh
//                                   as SRF into FOLDER, read that back and
//                                   compare counts, loops, positions, normals
//                                   and colours (the colours as SRF's 15 bits
//                                   carry them)
//   shelltool refuse FILE...        each file must be refused by its reader
//
// Exits with 0 when every file passes, 1 when one does not, 2 on bad usage.

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "core/kwprintf.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellsearch.h"

namespace {

// The file's extension in lower case ("" when it has none).
void LowerExtension(char *out, size_t size, const char *path)
{
    const char *dot = strrchr(path, '.');
    const char *slash = strrchr(path, '/');
    const char *back = strrchr(path, '\\');
    if (dot == nullptr || (slash != nullptr && slash > dot) || (back != nullptr && back > dot)) {
        dot = "";
    } else {
        ++dot;
    }
    size_t i = 0;
    for (; dot[i] != 0 && i + 1 < size; ++i) {
        out[i] = (char)tolower((unsigned char)dot[i]);
    }
    out[i] = 0;
}

struct Marks {
    KwArray<KwShellPlgHandle> boundary;
    KwArray<KwShellVtxHandle> rMarked;
};

// Loads by extension; 0 for a refused file or an unknown extension.
KWRESULT Load(KwShell &shell, Marks &marks, const char *path)
{
    char ext[8];
    LowerExtension(ext, sizeof(ext), path);
    if (strcmp(ext, "srf") == 0) {
        return shell.ReadSrfFile(path, &marks.boundary, &marks.rMarked);
    }
    if (strcmp(ext, "msh") == 0) {
        return shell.LoadMsh(path);
    }
    if (strcmp(ext, "tri") == 0) {
        return shell.LoadTri(path);
    }
    if (strcmp(ext, "vdq") == 0) {
        return shell.LoadVdq(path);
    }
    if (strcmp(ext, "vf") == 0) {
        return shell.LoadVf(path);
    }
    fprintf(stderr, "shelltool: unknown mesh file kind: %s\n", path);
    return KWERR;
}

int failures = 0;  // of the file being checked

void Expect(bool ok, const char *what, int index)
{
    if (!ok) {
        fprintf(stderr, "shelltool: %s differs (item %d)\n", what, index);
        ++failures;
    }
}

// SRF writes six decimals.
bool Close(const KwVec3 &a, const KwVec3 &b)
{
    return (a - b).Length() <= 1e-5 * (1.0 + a.Length());
}

KwRgbColor Quantised(const KwRgbColor &c)
{
    KwRgbColor q;
    q.SetFrom15Bit(c.To15Bit());
    return q;
}

void CompareVertices(const KwShell &a, const KwShell &b)
{
    Expect(a.CountVertices() == b.CountVertices(), "vertex count", -1);
    KwShellVtxHandle u = a.GetNextVertex(nullptr);
    KwShellVtxHandle v = b.GetNextVertex(nullptr);
    for (int i = 0; u != nullptr && v != nullptr; ++i, u = a.GetNextVertex(u), v = b.GetNextVertex(v)) {
        KwVec3 pa, pb;
        a.VertexPosition(pa, u);
        b.VertexPosition(pb, v);
        Expect(Close(pa, pb), "position", i);
    }
}

void ComparePolygons(const KwShell &a, const KwShell &b)
{
    Expect(a.CountPolygons() == b.CountPolygons(), "polygon count", -1);
    KwShellPlgHandle p = a.GetNextPolygon(nullptr);
    KwShellPlgHandle q = b.GetNextPolygon(nullptr);
    for (int i = 0; p != nullptr && q != nullptr; ++i, p = a.GetNextPolygon(p), q = b.GetNextPolygon(q)) {
        int n = a.PolygonVertexCount(p);
        bool same = n == b.PolygonVertexCount(q);
        for (int k = 0; same && k < n; ++k) {
            same = a.GetVertexId(a.PolygonVertices(p)[k]) == b.GetVertexId(b.PolygonVertices(q)[k]);
        }
        Expect(same, "loop", i);
        KwVec3 na, nb;
        a.PolygonNormal(na, p);
        b.PolygonNormal(nb, q);
        Expect(Close(na, nb), "normal", i);
        KwRgbColor ca, cb;
        a.PolygonColor(ca, p);
        b.PolygonColor(cb, q);
        Expect(Quantised(ca) == cb, "colour", i);
    }
}

int Check(const char *path, const char *saved)
{
    failures = 0;
    KwShell shell;
    Marks marks;
    if (Load(shell, marks, path) != KWOK) {
        fprintf(stderr, "shelltool: cannot load %s\n", path);
        return 1;
    }
    KwShellSearchTable table;
    shell.AttachSearchTable(&table);
    if (table.SelfDiagnostic(shell) != KWOK) {
        fprintf(stderr, "shelltool: the search table's self diagnostic fails\n");
        return 1;
    }
    shell.CacheItemIds();
    if (shell.SaveSrf(saved, marks.boundary.GetN(), marks.boundary.GetArray(), marks.rMarked.GetN(),
                      marks.rMarked.GetArray()) != KWOK) {
        fprintf(stderr, "shelltool: cannot save %s\n", saved);
        return 1;
    }
    KwShell back;
    Marks backMarks;
    if (back.ReadSrfFile(saved, &backMarks.boundary, &backMarks.rMarked) != KWOK) {
        fprintf(stderr, "shelltool: cannot read back %s\n", saved);
        return 1;
    }
    back.CacheItemIds();
    CompareVertices(shell, back);
    ComparePolygons(shell, back);
    Expect(marks.boundary.GetN() == backMarks.boundary.GetN(), "boundary polygon count", -1);
    Expect(marks.rMarked.GetN() == backMarks.rMarked.GetN(), "R-marked vertex count", -1);
    printf("shelltool: %s: %d vertices, %d polygons, %d edges, %s\n", path, shell.CountVertices(),
           shell.CountPolygons(), table.CountEdges(shell), failures == 0 ? "same after SRF" : "DIFFERENT");
    return failures == 0 ? 0 : 1;
}

int Refuse(const char *path)
{
    KwShell shell;
    Marks marks;
    if (Load(shell, marks, path) == KWOK) {
        fprintf(stderr, "shelltool: %s was accepted\n", path);
        return 1;
    }
    printf("shelltool: %s refused\n", path);
    return 0;
}

// The saved copy of a file: FOLDER/NAME.srf.
void SavedName(char *out, size_t size, const char *folder, const char *path)
{
    const char *name = path;
    for (const char *c = path; *c != 0; ++c) {
        if (*c == '/' || *c == '\\') {
            name = c + 1;
        }
    }
    snprintf(out, size, "%s/%s.srf", folder, name);
}

}  // namespace

int main(int argc, char **argv)
{
    KwVerboseOn();  // the library's trace of each read is part of what this tool shows
    int failed = 0;
    if (argc >= 4 && strcmp(argv[1], "check") == 0) {
        for (int i = 3; i < argc; ++i) {
            char saved[1024];
            SavedName(saved, sizeof(saved), argv[2], argv[i]);
            failed |= Check(argv[i], saved);
        }
        return failed;
    }
    if (argc >= 3 && strcmp(argv[1], "refuse") == 0) {
        for (int i = 2; i < argc; ++i) {
            failed |= Refuse(argv[i]);
        }
        return failed;
    }
    fprintf(stderr, "usage: shelltool check FOLDER FILE... | shelltool refuse FILE...\n");
    return 2;
}
