// Hostile input for every geometry reader, each file built here: numbers that
// are not finite read as 0, bad terrain cell sizes and cut blocks are
// refused, and a folder given as a file is refused; every refusal sends one
// message naming the file and line.

#include <gtest/gtest.h>

#include <math.h>

#include <functional>
#include <string>

#include "geometry/image/kwbitmap.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/models/kwdnm.h"
#include "geometry/models/kwshellvisual.h"
#include "geometry/scenery/kw2ddrawing.h"
#include "geometry/scenery/kwelevationgrid.h"
#include "geometry/scenery/kwscenery.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"

namespace {

// False for NaN as well as for both infinities; one bad component is enough.
bool Finite(const KwVec3 &v)
{
    return isfinite(v.x()) && isfinite(v.y()) && isfinite(v.z());
}

bool Finite(const KwAttitude &a)
{
    return isfinite(a.h()) && isfinite(a.p()) && isfinite(a.b());
}

// Walks the vertices, then the polygons; each walk starts from a null handle and ends when null
// comes back. A failed lookup counts as not finite. An empty shell gives false too, so a reader
// that returns KWOK without having read anything cannot pass.
bool ShellIsFinite(const KwShell &shell)
{
    for (KwShellVtxHandle v = shell.GetNextVertex(nullptr); v != nullptr; v = shell.GetNextVertex(v)) {
        KwVec3 p;
        if (shell.VertexPosition(p, v) != KWOK || !Finite(p)) {
            return false;
        }
    }
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
        KwVec3 n;
        if (shell.PolygonNormal(n, p) != KWOK || !Finite(n)) {
            return false;
        }
    }
    return shell.GetNextVertex(nullptr) != nullptr;  // something was read
}

// Covers each part's shell, placement, rotation centre and states, because the DNM text puts bad
// numbers in its STA, POS and CNT lines as well as in its vertices. As ShellIsFinite is false for
// an empty shell, every part must hold at least one vertex.
bool ModelIsFinite(KwDynamicModel &model)
{
    KwVec3 min, max;
    model.GetBoundingBox(min, max);
    // A model without parts gives false here, so the loop below cannot pass by having nothing to
    // look at.
    bool finite = Finite(min) && Finite(max) && model.CountParts() > 0;
    for (int i = 0; i < model.CountParts(); ++i) {
        KwDnmNode *part = model.GetPart(i);
        finite = finite && ShellIsFinite(*part) && Finite(part->GetPlacementPosition()) &&
                 Finite(part->GetPlacementAttitude()) && Finite(part->GetRotationCenter());
        for (int s = 0; s < part->CountStates(); ++s) {
            finite = finite && Finite(part->GetState(s).pos) && Finite(part->GetState(s).att);
        }
    }
    return finite;
}

// Looks at the bounding box and the first rectangular region alone, which is enough for the
// one-region file written below. A field without a region gives false.
bool FieldIsFinite(const KwScenery &field)
{
    KwVec3 min, max;
    field.GetBoundingBox(min, max);
    const KwSceneryRectRegion *region = field.FindNextRectRegion(nullptr);
    KwVec3 corner[4];
    if (region == nullptr || field.GetRegionCorners(corner, region) != KWOK) {
        return false;
    }
    return Finite(min) && Finite(max) && Finite(corner[0]) && Finite(corner[2]) &&
           Finite(region->Position()) && Finite(region->Attitude());
}

// A read of a file; finite tells whether what was read holds finite numbers.
struct Result
{
    // What the reader returned, kept apart from finite so that a test can expect a refusal and
    // still ignore what the object was left with.
    KWRESULT read;
    bool finite;
};
using Reader = std::function<Result(const char *path)>;

// Takes the reader as a pointer to member, so that the loaders with this signature share one body.
// The shell is new for each call and is looked at even after a refusal, when finite may be false
// just because no vertex was read.
Result ShellRead(KWRESULT (KwShell::*read)(const char *), const char *path)
{
    KwShell shell;
    KWRESULT r = (shell.*read)(path);
    return {r, ShellIsFinite(shell)};
}

// The return type is written out because a lambda cannot deduce one from a braced list.
// ReadSrfFile is called with three arguments, so it does not fit ShellRead.
const Reader srfRead = [](const char *path) -> Result {
    KwShell shell;
    KWRESULT r = shell.ReadSrfFile(path, nullptr, nullptr);
    return {r, ShellIsFinite(shell)};
};
const Reader srfMerge = [](const char *path) -> Result {
    KwShell shell;
    KWRESULT r = shell.MergeSrfFile(path, nullptr, nullptr);
    return {r, ShellIsFinite(shell)};
};
const Reader visualRead = [](const char *path) -> Result {
    KwShellVisual shell;
    KWRESULT r = shell.ReadSrfFile(path);
    return {r, ShellIsFinite(shell)};
};
const Reader mshRead = [](const char *path) { return ShellRead(&KwShell::LoadMsh, path); };
const Reader triRead = [](const char *path) { return ShellRead(&KwShell::LoadTri, path); };
const Reader vdqRead = [](const char *path) { return ShellRead(&KwShell::LoadVdq, path); };
const Reader vfRead = [](const char *path) { return ShellRead(&KwShell::LoadVf, path); };
const Reader dnmRead = [](const char *path) -> Result {
    KwDynamicModel model;
    KWRESULT r = model.ReadDnmFile(path);
    return {r, ModelIsFinite(model)};
};
const Reader fieldRead = [](const char *path) -> Result {
    KwScenery field;
    KWRESULT r = field.ReadFieldFile(path);
    // The field is looked at only after a successful read; a refusal gives finite as false.
    return {r, r == KWOK && FieldIsFinite(field)};
};
// No numbers are looked at, so finite is simply true. Like the PNG and BMP readers, this one is
// used only by the folder test, which checks the result and the message.
const Reader pict2Read = [](const char *path) -> Result {
    Kw2DDrawing drawing;
    return {drawing.ReadPict2File(path), true};
};
// Here finite has another meaning: after a refusal it is true only when both node counts are 0,
// which the cases marked leftEmpty rely on. After KWOK it is true without a look at the grid.
const Reader terrRead = [](const char *path) -> Result {
    KwElevationGridMesh grid;
    KWRESULT r = grid.ReadTerrMeshFile(path);
    bool empty = grid.CountNodesX() == 0 && grid.CountNodesZ() == 0;
    return {r, r == KWOK || empty};  // a refused grid is left empty
};
const Reader pngRead = [](const char *path) -> Result {
    KwRgbaBitmap bitmap;
    return {bitmap.LoadPng(path), true};
};
const Reader bmpRead = [](const char *path) -> Result {
    KwRgbaBitmap bitmap;
    return {bitmap.LoadBmp(path), true};
};

class HostileReadTest : public ::testing::Test
{
protected:
    // gtest builds a new fixture for each test, so the tests do not share this object; the cases
    // within one test do, and they write the same file names again.
    aerotest::ScratchFolder folder{"hostileread"};
};

// 1e999 is beyond the largest double, about 1.8e308, so it reaches infinity by overflow and not by
// the words nan and inf. The texts are otherwise well formed: the read must end in KWOK, with the
// bad numbers replaced and not refused.
TEST_F(HostileReadTest, NumbersThatAreNotFiniteReadAsZeroInEveryFormat)
{
    struct Case
    {
        const char *name;
        const char *file;
        const char *text;
        Reader read;
    } cases[] = {
        {"srf", "a.srf",
         "SURF\nV nan 0 0\nV 1e999 1 0\nV -inf inf 1\nF\nV 0 1 2\nN nan 0 inf 0 nan -1e999\nE\nE\n", srfRead},
        {"srf merge", "a.srf", "SURF\nV NAN 0 0\nV 1 INF 0\nV 0 1 1e999\nF\nV 0 1 2\nN inf nan 1e999\nE\n",
         srfMerge},
        {"shell visual", "a.srf", "SURF\nV nan 0 0\nV 1 inf 0\nV 0 1 1e999\nF\nV 0 1 2\nN nan nan nan\nE\n",
         visualRead},
        {"msh", "a.msh", "nofnod 2\nnod 0 nan 1e999 0\nnod 1 inf -inf 1\nnod 2 0 0 1e999\nel2 1 3 0 1 2\n", mshRead},
        {"tri", "a.tri", "nofnod 2\nnod 0 nan 0 0\nnod 1 1 inf 0\nnod 2 0 1 1e999\ntri 1 0 1 2\n", triRead},
        {"vdq", "a.vdq", "V nan 0 0\nV 1 1e999 0\nV 0 1 -inf\nD 0 1 2\n", vdqRead},
        {"vf", "a.vf", "V nan 0 0\nV 1 1e999 0\nV 0 1 -inf\nF 0 1 2\n", vfRead},
        {"dnm", "a.dnm",
         "DYNAMODEL\nDNMVER 1\nPCK BODY.SRF 8\nSURF\nV nan 0 0\nV 1 1e999 0\nV 0 1 inf\nF\nV 0 1 2\nE\nE\n"
         "SRF BODY\nFIL BODY.SRF\nCLA 0\nNST 1\nSTA nan inf 1e999 nan inf -1e999 1\n"
         "POS inf 0 nan 1e999 0 nan\nCNT nan 1e999 inf\nEND\n"
         "PLG FACE\nNVT 3\nV nan 0 0\nV 1 inf 0\nV 0 1 1e999\nEND\nEND\n",
         dnmRead},
        {"field", "a.fld",
         "FIELD\nGND nan 0 0\nRGN\nARE nan inf 1e999 -inf\nPOS nan 0 inf nan 1e999 -inf\nLOD nan\nEND\nENDF\n",
         fieldRead},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write(c.file, c.text);
        // Made anew for each case, so that a message from an earlier case cannot be taken for one
        // of this read.
        aerotest::CaptureLog log;
        Result r = c.read(folder.File(c.file).c_str());
        EXPECT_EQ(KWOK, r.read) << log.AllText();
        EXPECT_TRUE(r.finite);
    }
}

TEST_F(HostileReadTest, BadTerrainSizesCutBlocksAndCutPackagesAreRefusedAtTheirLine)
{
    const char *nodes = "BLO 0\nBLO 0\nBLO 0\nBLO 0\nEND\n";
    struct Case
    {
        const char *name;
        const char *file;
        std::string text;
        Reader read;
        const char *message;
        int line;
        bool leftEmpty;  // the reader empties what it read (terrain grids)
    } cases[] = {
        {"zero cell size", "a.ter", std::string("TerrMesh\nNBL 1 1\nTMS 0 10\n") + nodes, terrRead, "Cell sizes",
         8, true},
        {"negative cell size", "a.ter", std::string("TerrMesh\nNBL 1 1\nTMS 10 -10\n") + nodes, terrRead,
         "Cell sizes", 8, true},
        {"cell size not finite", "a.ter", std::string("TerrMesh\nNBL 1 1\nTMS nan 10\n") + nodes, terrRead,
         "Cell sizes", 8, true},
        {"missing cell size", "a.ter", std::string("TerrMesh\nNBL 1 1\n") + nodes, terrRead, "Cell sizes", 7, true},
        {"srf cut in a polygon", "a.srf", "SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\n", srfRead,
         "inside a polygon block", 6},
        {"srf merge cut in a polygon", "a.srf", "SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nC 1\n", srfMerge,
         "inside a polygon block", 7},
        {"visual cut in a polygon", "a.srf", "SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\n", visualRead,
         "inside a polygon block", 6},
        {"field cut in a package", "a.fld", "FIELD\nPCK A.SRF 5\nSURF\nV 0 0 0\n", fieldRead,
         "ends inside package", 4},
        {"terrain package in a field", "a.fld",
         "FIELD\nPCK A.TER 8\nTerrMesh\nNBL 1 1\nTMS 0 10\nBLO 0\nBLO 0\nBLO 0\nBLO 0\nEND\nTER\nFIL A.TER\n"
         "END\nENDF\n",
         fieldRead, "Cell sizes", 10},
        {"srf package in a model", "a.dnm",
         "DYNAMODEL\nDNMVER 1\nPCK BODY.SRF 4\nSURF\nV 0 0 0\nF\nV 0 5\nSRF BODY\nFIL BODY.SRF\nEND\nEND\n",
         dnmRead, "names no vertex", 7},
        {"srf bad vertex number", "a.srf", "SURF\nV 0 0 0\nF\nV 0 7\nE\n", srfRead, "names no vertex", 4},
        {"msh bad node", "a.msh", "nofnod 1\nnod 5 0 0 0\n", mshRead, "node number in range", 2},
        {"vf bad vertex", "a.vf", "V 0 0 0\nF 0 1 2\n", vfRead, "names no vertex", 2},
        {"dnm unknown keyword", "a.dnm", "DYNAMODEL\nDNMVER 1\nWHAT 1\nEND\n", dnmRead, "Error during reading DNM",
         3},
        {"field unknown line", "a.fld", "FIELD\nGND 0 0 0\nWHAT\nENDF\n", fieldRead, "Unrecognized line", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write(c.file, c.text);
        std::string path = folder.File(c.file);
        aerotest::CaptureLog log;
        Result r = c.read(path.c_str());
        EXPECT_EQ(KWERR, r.read);
        // Only the leftEmpty cases depend on finite; for the others nothing is claimed about what
        // a refused read leaves behind.
        EXPECT_TRUE(!c.leftEmpty || r.finite);
        const aerotest::CaptureLog::Entry *e = log.FindError(c.message);
        // This must be an ASSERT because e is dereferenced below. It ends the whole test, so the
        // cases after a missing message do not run.
        ASSERT_NE(nullptr, e) << log.AllText();
        EXPECT_EQ(path, e->source);
        EXPECT_EQ(c.line, e->line);
    }
}

// On Linux, fopen can open a folder for reading and only the reads then fail, so a reader that
// tests just the open could take a folder for an empty file.
TEST_F(HostileReadTest, AFolderGivenAsAFileIsRefusedByEveryReaderWithAMessage)
{
    struct Case
    {
        const char *name;
        Reader read;
    } cases[] = {
        {"srf", srfRead},     {"srf merge", srfMerge}, {"shell visual", visualRead}, {"msh", mshRead},
        {"tri", triRead},     {"vdq", vdqRead},        {"vf", vfRead},               {"dnm", dnmRead},
        {"field", fieldRead}, {"pict2", pict2Read},    {"terrmesh", terrRead},       {"png", pngRead},
        {"bmp", bmpRead},
    };
    std::string dir = folder.Path().string();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        aerotest::CaptureLog log;
        Result r = c.read(dir.c_str());
        EXPECT_EQ(KWERR, r.read);
        const aerotest::CaptureLog::Entry *e = log.FindError("is a folder");
        ASSERT_NE(nullptr, e) << log.AllText();
        // The source is compared but the line is not, as no line of text has been read.
        EXPECT_EQ(dir, e->source);
    }
}

}  // namespace
