// Every data file checked in with the tests and the fuzz corpora, whatever
// its format, read as SRF (the plain read, then the strict merge into the
// same shell, as the fuzz target does): the results, the errors reported and
// the meshes (every vertex, loop, normal, colour, search key, reference count
// and mark) must stay those that data/srfreads.expected records, which were
// taken with the reader as it was before it split lines in place. A
// mismatch prints the new table line.

#include <stdint.h>
#include <string.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "geometry/mesh/kwshell.h"
#include "tests/support/testerrorsink.h"
#include "tests/support/testoutput.h"

namespace {

class Digest
{
public:
    void Bytes(const void *p, size_t n)
    {
        const unsigned char *b = (const unsigned char *)p;
        for (size_t i = 0; i < n; ++i) {
            hash = (hash ^ b[i]) * 1099511628211ull;
        }
    }
    void Int(long long v)
    {
        Bytes(&v, sizeof(v));
    }
    void Vec(const KwVec3 &v)
    {
        double xyz[3] = {v.x(), v.y(), v.z()};
        Bytes(xyz, sizeof(xyz));
    }
    std::string Hex() const
    {
        char text[17];
        snprintf(text, sizeof(text), "%016llx", (unsigned long long)hash);
        return text;
    }

private:
    uint64_t hash = 1469598103934665603ull;
};

void AddMesh(Digest &d, const KwShell &shell, const KwArray<KwShellPlgHandle> &boundary,
             const KwArray<KwShellVtxHandle> &marked)
{
    d.Int(shell.CountVertices());
    for (KwShellVtxHandle v = shell.GetNextVertex(nullptr); v != nullptr; v = shell.GetNextVertex(v)) {
        KwVec3 p;
        shell.VertexPosition(p, v);
        d.Vec(p);
        d.Int(shell.GetVertexSearchKey(v));
        d.Int(shell.GetVertexReferenceCount(v));
    }
    d.Int(shell.CountPolygons());
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
        int n = shell.PolygonVertexCount(p);
        d.Int(n);
        for (int i = 0; i < n; ++i) {
            d.Int(shell.GetVertexId(shell.PolygonVertices(p)[i]));
        }
        KwVec3 normal;
        shell.PolygonNormal(normal, p);
        d.Vec(normal);
        KwRgbColor c;
        shell.PolygonColor(c, p);
        d.Int(c.Red() * 65536 + c.Green() * 256 + c.Blue());
        d.Int(shell.GetPolygonSearchKey(p));
    }
    for (int i = 0; i < boundary.GetN(); ++i) {
        d.Int(shell.GetPolygonId(boundary[i]));
    }
    for (int i = 0; i < marked.GetN(); ++i) {
        d.Int(shell.GetVertexId(marked[i]));
    }
}

// The reported errors with the file's path cut to its name.
std::string Errors(std::string text, const std::string &path, const std::string &name)
{
    for (size_t at = text.find(path); at != std::string::npos; at = text.find(path, at)) {
        text.replace(at, path.size(), name);
    }
    return text;
}

std::string ReadDigest(const std::string &name)
{
    std::string path = std::string(AERO_SOURCE_DIR) + "/" + name;
    KwShell shell;
    KwArray<KwShellPlgHandle> boundary;
    KwArray<KwShellVtxHandle> marked;
    Digest d;
    aerotest::CaptureStdout quiet;
    aerotest::CaptureErrorPrints errors;
    d.Int(shell.ReadSrfFile(path.c_str(), &boundary, &marked));
    AddMesh(d, shell, boundary, marked);
    d.Int(shell.MergeSrfFile(path.c_str(), &boundary, &marked));
    AddMesh(d, shell, boundary, marked);
    std::string text = Errors(errors.Take(), path, name);
    d.Bytes(text.data(), text.size());
    return d.Hex();
}

// The Windows C library ends a file read as text at its first 0x1A byte, so
// a file holding one reads only up to it there: such files are compared in
// the other builds only.
bool ReadsAsRecorded(const std::string &name)
{
#ifdef _WIN32
    std::ifstream file(std::string(AERO_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return bytes.find('\x1a') == std::string::npos;
#else
    (void)name;
    return true;
#endif
}

TEST(KwShellSrfRead, TestAndCorpusFilesGiveTheRecordedMeshes)
{
    std::ifstream table(std::string(AERO_SOURCE_DIR) + "/tests/geometry/mesh/data/srfreads.expected");
    ASSERT_TRUE(table.good());
    std::string line;
    int files = 0;
    while (std::getline(table, line)) {
        std::istringstream words(line);
        std::string name, expected;
        if (!(words >> name >> expected) || !ReadsAsRecorded(name)) {
            continue;
        }
        std::string got = ReadDigest(name);
        EXPECT_EQ(expected, got) << "new line: " << name << " " << got;
        ++files;
    }
    EXPECT_GT(files, 200);
}

}  // namespace
