/*
 * Checks how a KwShell reads and writes polygon meshes as SRF, MSH, TRI, V/D/Q and V/F text, and
 * how the number and word readers behave. A load test feeds a short text or a fixture to a shell,
 * then compares the result code, the captured report and the counts, loops or colours of the mesh.
 * SRF can be read line by line, between BeginLoadSrf and EndMergeSrf, or as a whole file; MeshText
 * turns both meshes into text so that they can be compared. The number tests hold the scanners to
 * the C library and to the general word splitter.
 */
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/kwsplit.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellfilelocal.h"
#include "geometry/mesh/kwshellsearch.h"
#include "tests/geometry/geotest.h"
#include "tests/geometry/mesh/shelltest.h"
#include "tests/support/testfolder.h"

namespace {

using geotest::Near;
using shelltest::Fixture;
using shelltest::LoopIds;
using shelltest::Output;

typedef std::vector<int> Ids;

// Feeds SRF lines to a fresh read; the results of each line in order.
struct SrfRead {
    // Owned here because the handles in boundary and marked refer to items of this shell, so all
    // three must live equally long.
    KwShell shell;
    KwArray<KwShellPlgHandle> boundary;
    KwArray<KwShellVtxHandle> marked;
    // One entry per line fed: in these tests 1 is a line that was taken and 0 a record the reader
    // does not know.
    std::vector<int> results;
    std::string printed;

    explicit SrfRead(const std::vector<std::string> &lines)
    {
        // The read is left open on purpose: EndMergeSrf is not called here, so a test can look at
        // the mesh first and then check what ending the read returns.
        printed = Output([&] {
            shell.BeginLoadSrf();
            for (const std::string &line : lines) {
                results.push_back(shell.ReadSrfLine(line.c_str(), &boundary, &marked));
            }
        });
    }
    KwRgbColor Color(int id) const
    {
        KwRgbColor c;
        shell.PolygonColorById(c, id);
        return c;
    }
    KwVec3 Normal(int id) const
    {
        KwVec3 n;
        shell.PolygonNormalById(n, id);
        return n;
    }
};

// Vertices 0, 1 and 2 of the cases below; a polygon line may name just these numbers, so 3 is the
// first one out of range.
const std::vector<std::string> kTriangle = {"V 0 0 0", "V 1 0 0", "V 0 1 0"};

// Wraps the given lines in one F-E block behind the three vertices. The block gets no V line of
// its own, so a case that passes only a colour or normal line makes a polygon with an empty loop.
std::vector<std::string> TriangleWith(std::vector<std::string> polygonLines)
{
    std::vector<std::string> lines = kTriangle;
    lines.push_back("F");
    lines.insert(lines.end(), polygonLines.begin(), polygonLines.end());
    lines.push_back("E");
    return lines;
}

TEST(KwShellSrf, VertexLinesAndTheirMarks)
{
    // The fourth word marks a vertex by its first letter in either case: R and rim put vertices 0
    // and 1 on the list, while Q is ignored without an error. Blank lines, comments, the SURF
    // header and an E outside a block are taken as well and add nothing.
    SrfRead r({"V 1 2 3 R", "V 1 2 3 rim", "V 1 2 3 Q", "V 1 2 3", "  ", "# V 9 9", "SURF", "E"});
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1}), r.results);
    EXPECT_EQ(4, r.shell.CountVertices());
    ASSERT_EQ(2, r.marked.GetN());
    EXPECT_EQ(0, r.shell.GetVertexId(r.marked[0]));
    EXPECT_EQ(1, r.shell.GetVertexId(r.marked[1]));
    KwVec3 p;
    r.shell.VertexPositionById(p, 3);
    EXPECT_TRUE(Near(KwVec3(1, 2, 3), p, 0.0));
    EXPECT_EQ(KWOK, r.shell.EndMergeSrf());
    EXPECT_EQ(KWERR, r.shell.EndMergeSrf()) << "no read is under way";
}

TEST(KwShellSrf, PolygonLinesSetColourNormalAndBoundary)
{
    // A single colour number packs three 5-bit levels as green * 1024 + red * 32 + blue. 19897 is
    // 19 * 1024 + 13 * 32 + 25, and a level k becomes k * 255 / 31 rounded down: red 13 gives 106,
    // green 19 gives 156, blue 25 gives 205. Three numbers are levels up to 255 and are clamped,
    // so 300 -5 0 is plain red. A normal is the last three of six numbers or the only three; with
    // two it stays zero and the read goes on.
    struct Case {
        std::vector<std::string> lines;
        KwRgbColor color;
        KwVec3 normal;
    } cases[] = {
        {{"C 31744"}, KwColorGreen(), KwVecZero()},
        {{"C 300 -5 0"}, KwColorRed(), KwVecZero()},
        {{"C 19897"}, KwRgbColor(106 / 255.0 + 1e-9, 156 / 255.0 + 1e-9, 205 / 255.0 + 1e-9), KwVecZero()},
        {{"N 9 9 9 0 0 1"}, KwColorGreyLevel(128 / 255.0 + 1e-9), KwVec3(0, 0, 1)},
        {{"N 0 0 1"}, KwColorGreyLevel(128 / 255.0 + 1e-9), KwVec3(0, 0, 1)},
        {{"N 0 1"}, KwColorGreyLevel(128 / 255.0 + 1e-9), KwVecZero()},
    };
    for (const Case &c : cases) {
        SrfRead r(TriangleWith(c.lines));
        // Must stop the test when it fails, since the colour and normal below are asked of polygon
        // 0.
        ASSERT_EQ(1, r.shell.CountPolygons()) << c.lines[0];
        EXPECT_EQ(c.color, r.Color(0)) << c.lines[0];
        EXPECT_TRUE(Near(c.normal, r.Normal(0), 0.0)) << c.lines[0];
    }
    // V lines within one block add to the same loop, so 0 1 followed by 2 is one triangle, and B
    // puts that polygon on the boundary list.
    SrfRead b(TriangleWith({"B", "V 0 1", "V 2"}));
    EXPECT_EQ((Ids{0, 1, 2}), LoopIds(b.shell, b.shell.GetPolygonHandleFromId(0)));
    EXPECT_EQ(1, b.boundary.GetN());
}

TEST(KwShellSrf, RecordsAreKnownByTheLineFirstCharacter)
{
    // Fancy opens a block just as F does, because only the first character counts. That character
    // must stand at the very start: " V 1 1 1" begins with a blank and is unknown, like Q and K.
    // Unknown records give 0 but do not fail a line read, so ending it still returns KWOK.
    SrfRead r({"V 0 0 0", "V 1 0 0", "V 0 1 0", "Fancy", "V 0 1 2", "Q 1", "E", " V 1 1 1", "K", "F", "E"});
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1, 1, 0, 1, 0, 0, 1, 1}), r.results);
    EXPECT_EQ(2, r.shell.CountPolygons());
    EXPECT_EQ(0, r.shell.PolygonVertexCountById(1)) << "an F-E block without V lines";
    EXPECT_EQ(KWOK, r.shell.EndMergeSrf());
}

// A vertex number that names no vertex read so far, and records short of
// their words, are refused with a report, and the read then fails.
TEST(KwShellSrf, MalformedLinesAreRefusedAndFailTheRead)
{
    // The range check works at both ends: with three vertices, 3 and -1 are refused. 99999999999
    // is too large for an int and must be refused too, not wrapped round to some small number that
    // happens to name a vertex.
    struct Case {
        std::vector<std::string> lines;
        const char *reason;
    } cases[] = {
        {TriangleWith({"V 0 1 3"}), "A vertex number names no vertex."},
        {TriangleWith({"V 0 -1 2"}), "A vertex number names no vertex."},
        {TriangleWith({"V 0 1 99999999999"}), "A vertex number names no vertex."},
        {{"V 1 2"}, "A vertex line needs three coordinates."},
        {TriangleWith({"V 0 1 2", "C"}), "A colour line needs one or three numbers."},
        {TriangleWith({"V 0 1 2", "C 1 2"}), "A colour line needs one or three numbers."},
    };
    for (const Case &c : cases) {
        SrfRead r(c.lines);
        EXPECT_NE(std::string::npos, r.printed.find(std::string("KwShell::ReadSrfLine()\n  Load Error\n  ") +
                                                    c.reason))
            << r.printed;
        // The TriangleWith cases feed an E after the bad line, so this also shows that a later
        // line does not clear the failure; it lasts until the read is ended.
        EXPECT_EQ(KWERR, r.shell.EndMergeSrf()) << c.lines.back();
    }
}

TEST(KwShellSrf, FileReadSkipsExtensionLinesButNotMalformedOnes)
{
    KwShell shell;
    KwArray<KwShellPlgHandle> boundary;
    // The null entry is there to be removed: if the read only appended to the caller's array, the
    // count checked below would be 1.
    boundary.Append(nullptr);  // emptied by the read
    EXPECT_EQ(KWOK, shell.ReadSrfFile(Fixture("extension.srf").c_str(), &boundary));
    EXPECT_EQ(4, shell.CountVertices());
    EXPECT_EQ(2, shell.CountPolygons());
    EXPECT_EQ(0, boundary.GetN());
    // The same fixture that ReadSrfFile accepts is refused by MergeSrfFile, so the two entry
    // points differ in how strict they are. Code that swaps one for the other changes which files
    // load.
    std::string text = Output([&] { EXPECT_EQ(KWERR, shell.MergeSrfFile(Fixture("extension.srf").c_str())); });
    EXPECT_NE(std::string::npos, text.find("  Load Error :")) << text;

    aerotest::ScratchFolder folder("srf");
    struct Case {
        const char *text;
        KWRESULT result;
        int polygons;
    } cases[] = {
        {"V 0 0 0\r\nV 1 0 0\r\nV 0 1 0\r\nF\r\nV 0 1 2\r\nE\r\n", KWOK, 1},
        {"V 0 0 0\nV 1 0 0\nV 0 1 0\nK 1\nF\nV 0 1 2\nE\n", KWERR, 0},
        {"V 0 0 0\nV 1 0 0\nV 0 1 0\n V 0 0 0\nF\nV 0 1 2\nE\n", KWERR, 0},
        {"V 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nC 5 5\nE\n", KWERR, 0},  // C, but short
        {"V 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nE\nF\nV 0 1\n", KWERR, 1},  // a cut block fails the read
    };
    for (const Case &c : cases) {
        folder.Write("case.srf", c.text);
        KwShell s;
        Output([&] { EXPECT_EQ(c.result, s.ReadSrfFile(folder.File("case.srf").c_str())) << c.text; });
        EXPECT_EQ(c.polygons, s.CountPolygons()) << c.text;
    }
    // The file is opened before the shell is cleared. In the other order a mistyped name would
    // cost the caller the mesh already loaded.
    int before = shell.CountVertices();
    EXPECT_EQ(KWERR, shell.ReadSrfFile(folder.File("missing.srf").c_str()));
    EXPECT_EQ(before, shell.CountVertices()) << "a file that cannot be opened changes nothing";
}

// Lines longer than the reader's block, a last line without its feed, and a
// zero byte that ends a line's text.
TEST(KwShellSrf, FileLinesOfAnyLengthAndOddEnds)
{
    // Builds one V line of 40001 numbers, about 80000 characters, by alternating vertices 0 and 1
    // and ending with 2. Losing or splitting a number where two blocks meet would change the
    // loop's count or name a vertex that does not exist.
    std::string loop = "V";
    for (int i = 0; i < 40000; ++i) {
        loop += i % 2 ? " 1" : " 0";
    }
    loop += " 2";
    std::string text = "V 0 0 0\nV 1 0 0\nV 0 1 0\nF\n" + loop + "\nE\nV 5 5 5";
    // The length 9 takes the eight characters of the literal and its terminating zero, so the line
    // holds zero bytes between V 7 7 7 and V 9 9 9. The text after them is ignored, which leaves 3
    // + 2 = 5 vertices with (7, 7, 7) as the last.
    text += std::string("\nV 7 7 7", 9) + std::string(1, '\0') + "V 9 9 9\n";
    aerotest::ScratchFolder folder("srf");
    folder.Write("long.srf", text);
    KwShell shell;
    ASSERT_EQ(KWOK, shell.ReadSrfFile(folder.File("long.srf").c_str()));
    EXPECT_EQ(40001, shell.PolygonVertexCountById(0));
    EXPECT_EQ(5, shell.CountVertices());
    KwVec3 p;
    shell.VertexPositionById(p, 4);
    EXPECT_TRUE(Near(KwVec3(7, 7, 7), p, 0.0));
    folder.Write("end.srf", "V 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nE");
    ASSERT_EQ(KWOK, shell.ReadSrfFile(folder.File("end.srf").c_str()));
    // The shell still held the long polygon before this read, so a count of 1 also shows that
    // ReadSrfFile replaces the mesh; merging would give 2.
    EXPECT_EQ(1, shell.CountPolygons()) << "the last line needs no feed";
}

// Everything the two reads below must agree on, as text: per vertex its
// position, key and reference count; per polygon its loop by vertex ids,
// normal, colour and key; the boundary polygons and marked vertices by id.
std::string MeshText(const KwShell &shell, const KwArray<KwShellPlgHandle> &boundary,
                     const KwArray<KwShellVtxHandle> &marked)
{
    std::string text;
    // Ample for the numbers of one line, and snprintf cuts off rather than overruns. Loops can be
    // longer, so their ids are appended to the string directly.
    char line[160];
    // Walking from null to null visits the items in the shell's own order, so two texts are equal
    // only if both reads added their items in the same order too.
    for (KwShellVtxHandle v = shell.GetNextVertex(nullptr); v != nullptr; v = shell.GetNextVertex(v)) {
        KwVec3 p;
        shell.VertexPosition(p, v);
        // %g prints six significant digits, so the comparison sees positions to that precision and
        // not to the last bit.
        snprintf(line, sizeof(line), "v %g %g %g key %u uses %d\n", p.x(), p.y(), p.z(), shell.GetVertexSearchKey(v),
                 shell.GetVertexReferenceCount(v));
        text += line;
    }
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
        text += "f";
        for (int id : LoopIds(shell, p)) {
            text += " " + std::to_string(id);
        }
        KwVec3 n;
        KwRgbColor c;
        shell.PolygonNormal(n, p);
        shell.PolygonColor(c, p);
        snprintf(line, sizeof(line), " n %g %g %g c %d %d %d key %u\n", n.x(), n.y(), n.z(), c.Red(), c.Green(),
                 c.Blue(), shell.GetPolygonSearchKey(p));
        text += line;
    }
    for (int i = 0; i < boundary.GetN(); ++i) {
        text += "b " + std::to_string(shell.GetPolygonId(boundary[i])) + "\n";
    }
    for (int i = 0; i < marked.GetN(); ++i) {
        text += "r " + std::to_string(shell.GetVertexId(marked[i])) + "\n";
    }
    return text;
}

// A mesh of many polygons whose loops name the vertices in no order: loops
// of 0 to 7 vertices (the longer ones beyond a loop's built-in room), one
// naming a vertex twice, boundary and marked items, vertex lines between
// the polygon blocks, and badLine (when not empty) after the 40th block.
std::string ScatteredMesh(const std::string &badLine)
{
    std::string text = "SURF\n";
    // A fixed seed and a plain congruential generator on unsigned arithmetic, which wraps by
    // definition, give the same text on every platform and in every run. The low 8 bits are
    // shifted away because they repeat after short cycles.
    unsigned state = 7;
    auto next = [&state](unsigned n) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % n;
    };
    int vertices = 0;
    for (; vertices < 50; ++vertices) {
        // Every ninth vertex is marked: 0, 9, 18, 27, 36 and 45, six in all.
        text += "V " + std::to_string(vertices) + ".5 " + std::to_string(vertices % 7) + " 1" +
                (vertices % 9 == 0 ? " R\n" : "\n");
    }
    for (int f = 0; f < 80; ++f) {
        // Blocks 3, 14, 25 and so on, seven of the 80, carry the boundary mark.
        text += f % 11 == 3 ? "F\nB\nV" : "F\nV";
        // Loop lengths run through 3 to 7, apart from block 5, which has a V line without numbers
        // and so an empty loop.
        int n = f == 5 ? 0 : 3 + f % 5;
        for (int k = 0; k < n; ++k) {
            // Numbers are drawn below the current vertex count, so a loop names only vertices that
            // came earlier in the text, including those added between blocks.
            text += " " + std::to_string(f == 9 && k == 2 ? 0 : next((unsigned)vertices));
        }
        // f * 411 reaches at most 79 * 411 = 32469, below 32768, so every polygon has a colour
        // number of its own and a mix-up between polygons shows in the text. The normal is (0, f %
        // 3, 1), taken from the last three numbers.
        text += "\nC " + std::to_string(f * 411 % 32768) + "\nN 0 0 0 0 " + std::to_string(f % 3) + " 1\nE\n";
        if (f % 13 == 12) {
            text += "V " + std::to_string(vertices++) + " 2 2\n";
        }
        // With f at 40 there are 41 finished blocks, so a read that stops at this line keeps 41
        // polygons of this text; the test relies on that when it asks for more than 40.
        if (f == 40 && !badLine.empty()) {
            text += badLine + "\n";
        }
    }
    return text + "E\n";
}

// The file read (which makes the loops of a read's polygons after a delay)
// and the line read of the same text build the same mesh, also when the
// text fails part way (what was added so far stays whole) and when merged
// into a shell that has a mesh already; with a search table attached the
// file read adds every polygon at once, and the table stays consistent.
TEST(KwShellSrf, FileReadBuildsTheMeshOfTheLineRead)
{
    aerotest::ScratchFolder folder("srf");
    struct Case {
        const char *bad;  // a line after the 40th block
        bool merge;       // into a shell holding a mesh
        bool table;       // a search table attached to the file read's shell
        KWRESULT result;
    } cases[] = {
        {"", false, false, KWOK},
        {"V 0 1", false, false, KWERR},  // a vertex line too short
        {"Q", false, false, KWERR},
        {"", true, false, KWOK},
        {"", false, true, KWOK},
        {"Q", true, true, KWERR},
    };
    for (const Case &c : cases) {
        const std::string text = ScatteredMesh(c.bad);
        folder.Write("scattered.srf", text);
        KwShell byFile, byLine;
        KwShellSearchTable table;
        KwArray<KwShellPlgHandle> fileBoundary, lineBoundary;
        KwArray<KwShellVtxHandle> fileMarked, lineMarked;
        if (c.merge) {
            // Both shells start from the same mesh, so any later difference in ids or reference
            // counts comes from the merge itself.
            ASSERT_EQ(KWOK, byFile.ReadSrfFile(Fixture("extension.srf").c_str()));
            ASSERT_EQ(KWOK, byLine.ReadSrfFile(Fixture("extension.srf").c_str()));
        }
        // Attached after the first mesh is in and before the file is read, so the table has to
        // cover the polygons already there as well as follow the ones being added.
        if (c.table) {
            byFile.AttachSearchTable(&table);
        }
        const std::string file = folder.File("scattered.srf");
        KWRESULT result;
        Output([&] {
            result = c.merge ? byFile.MergeSrfFile(file.c_str(), &fileBoundary, &fileMarked)
                             : byFile.ReadSrfFile(file.c_str(), &fileBoundary, &fileMarked);
        });
        EXPECT_EQ(c.result, result) << c.bad;
        Output([&] {
            c.merge ? byLine.BegimMergeSrf() : byLine.BeginLoadSrf();
            size_t at = 0;
            // Cuts the text at each line feed and hands over the line without it. The text ends
            // with a feed, so no last piece is left behind. The loop stops at the first line that
            // does not give 1, which is where the file read gives up as well.
            for (size_t lf = text.find('\n'); lf != std::string::npos; at = lf + 1, lf = text.find('\n', at)) {
                if (byLine.ReadSrfLine(text.substr(at, lf - at).c_str(), &lineBoundary, &lineMarked) != 1) {
                    break;
                }
            }
            byLine.EndMergeSrf();
        });
        // Guards against a hollow match: two reads that both failed early would have equal texts.
        EXPECT_GT(byLine.CountPolygons(), 40) << c.bad;
        EXPECT_EQ(MeshText(byLine, lineBoundary, lineMarked), MeshText(byFile, fileBoundary, fileMarked)) << c.bad;
        if (c.table) {
            Output([&] { EXPECT_EQ(KWOK, table.SelfDiagnostic(byFile)); });
            // The table is declared after the shells and is therefore destroyed before them;
            // detaching it here keeps the shell from outliving a table it still refers to.
            byFile.DetachSearchTable();
        }
    }
}

TEST(KwShellSrf, WriterQuantisesColoursAndSplitsLongLoops)
{
    KwShell shell;
    ASSERT_EQ(KWOK, shell.ReadSrfFile(Fixture("nonagon.srf").c_str()));
    KwShellPlgHandle p = shell.GetPolygonHandleFromId(0);
    EXPECT_EQ(9, shell.PolygonVertexCount(p));
    KwRgbColor col;
    shell.PolygonColor(col, p);
    // The fixture's grey comes back as level 16 of 31: 16 * 255 / 31 is 131.6, rounded down to
    // 131.
    EXPECT_EQ(KwColorGreyLevel(131 / 255.0 + 1e-9), col);
    shell.SetPolygonColor(p, KwColorGreyLevel(128 / 255.0 + 1e-9));
    KwShellVtxHandle marked = shell.GetVertexHandleFromId(2);

    aerotest::ScratchFolder folder("srf");
    // The counts and pointers name the polygons to write with B and the vertices to write with R;
    // here one of each.
    ASSERT_EQ(KWOK, shell.SaveSrf(folder.File("out.srf").c_str(), 1, &p, 1, &marked));
    std::string text = folder.ReadText("out.srf");
    // Vertex 2 of a regular nine-sided polygon of radius 1 stands at 80 degrees, hence the cosine
    // 0.173648 and the sine 0.984808.
    EXPECT_NE(std::string::npos, text.find("V 0.173648 0.984808 0.000000 R\n")) << text;
    // A V line holds at most eight numbers, so the ninth goes on a line of its own, which the
    // reader joins to the same loop. Grey 128 is stored as level 16 in each channel: 16 * 1024 +
    // 16 * 32 + 16 = 16912. Reading that gives 131, so a colour can shift by a few steps in a
    // round trip.
    EXPECT_NE(std::string::npos, text.find("F\nB\nV 0 1 2 3 4 5 6 7\nV 8\nC 16912\nN ")) << text;
    // The first E closes the last polygon and the second closes the surface.
    EXPECT_EQ("E\nE\n", text.substr(text.size() - 4));

    KwShell back;
    KwArray<KwShellPlgHandle> boundary;
    KwArray<KwShellVtxHandle> rMarked;
    ASSERT_EQ(KWOK, back.ReadSrfFile(folder.File("out.srf").c_str(), &boundary, &rMarked));
    EXPECT_EQ(LoopIds(shell, p), LoopIds(back, back.GetPolygonHandleFromId(0)));
    EXPECT_EQ(1, boundary.GetN());
    ASSERT_EQ(1, rMarked.GetN());
    EXPECT_EQ(2, back.GetVertexId(rMarked[0]));
}

TEST(KwShellSrf, WritersUseThePositionsAfterTheMatrix)
{
    KwShell shell;
    KwVec3 tri[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    shell.AddPolygonVertex(3, tri);
    // The matrix moves the mesh by 2 along z without touching the corner positions given above, so
    // a writer that took those would print 0.000000 as the third coordinate.
    KwMatrix4x4 m;
    m.Translate(0, 0, 2);
    shell.SetMatrix(m);
    aerotest::ScratchFolder folder("srf");
    ASSERT_EQ(KWOK, shell.SaveSrf(folder.File("m.srf").c_str()));
    EXPECT_NE(std::string::npos, folder.ReadText("m.srf").find("V 1.000000 0.000000 2.000000\n"));
    // Starts at a value no count can have, so the 0 checked below must have been set by SaveVdq.
    int left = -1;
    ASSERT_EQ(KWOK, shell.SaveVdq(left, folder.File("m.vdq").c_str()));
    EXPECT_EQ("V 0.000000 0.000000 2.000000\nV 1.000000 0.000000 2.000000\nV 0.000000 1.000000 2.000000\nD 0 1 2\n",
              folder.ReadText("m.vdq"));
    EXPECT_EQ(0, left);
}

// The readers' own number conversion must give what atof and strtol give,
// to the bit, except that a number that is not finite reads as 0. Hexadecimal
// text is where the C libraries of the two builds differ (one reads "0x10" as
// 16, the other as 0): the reader gives 16 in both.
TEST(KwShellFile, NumbersReadAsTheCLibraryReadsThem)
{
    EXPECT_EQ(16.0, KwShellReadDouble("0x10"));
    std::vector<std::string> texts = {"0",   "-0",  "+.5",  "1.",     ".",     "-",       "",
                                      "1e5", "inf", "-nan", "12abc", "007", "-2147483649",
                                      "123456789012345", "1234567890123456", "0.1234567890123456789",
                                      "99999999999", "3.000000x"};
    geotest::Random rnd(3);
    for (int i = 0; i < 20000; ++i) {
        char buf[64];
        // Scales a number between -1 and 1 by a power of ten from -4 to 7 and prints it with 0 to
        // 11 decimals. The texts thus stay below ten million but vary widely in their count of
        // digits, which is where rounding errors would show.
        double v = rnd.Uniform(-1, 1) * pow(10.0, (int)(rnd.Next() % 12) - 4);
        snprintf(buf, sizeof(buf), "%.*f", (int)(rnd.Next() % 12), v);
        texts.push_back(buf);
    }
    for (const std::string &t : texts) {
        double mine = KwShellReadDouble(t.c_str());
        double theirs = atof(t.c_str());
        theirs = isfinite(theirs) ? theirs : 0.0;
        // Compares the bytes because == would accept 0 for -0, and the reader has to keep that
        // sign.
        EXPECT_TRUE(memcmp(&mine, &theirs, sizeof(double)) == 0)
            << "'" << t << "' " << mine << " " << theirs;
        long expect = strtol(t.c_str(), nullptr, 10);
        // Clamping gives the same value whether long has 32 or 64 bits: -2147483649 becomes
        // INT_MIN either way, once through strtol itself and once here.
        expect = expect < INT_MIN ? INT_MIN : (expect > INT_MAX ? INT_MAX : expect);
        EXPECT_EQ(expect, KwShellReadInteger(t.c_str())) << "'" << t << "'";
        // The same text inside a line, with no terminator behind it.
        std::string inLine = t + "9 7";
        double inPlace = KwShellReadDouble(inLine.c_str(), (int)t.size());
        EXPECT_TRUE(memcmp(&inPlace, &theirs, sizeof(double)) == 0) << "'" << t << "' in place";
        EXPECT_EQ(expect, KwShellReadInteger(inLine.c_str(), (int)t.size())) << "'" << t << "' in place";
    }
}

// Declared ahead of its definition because the next test calls it for each of its lines.
void ExpectScannedAsWords(const std::string &line, const KwShellSrfWords &words);

// The in-place splitter gives the words KwSplitWords gives, and their
// numbers as the terminated readers read them, for plain lines and for the
// lines it hands to KwSplitWords (quotes, bytes from 0x80 up).
TEST(KwShellFile, SrfWordsAreTheGeneralSplittersWords)
{
    // Some literals are split after a \x escape, since such an escape takes every hex digit that
    // follows: "\x7f2" would be one character, not 0x7F and a 2.
    std::vector<std::string> lines = {"", " ", "V 1 2 3", "\tV\t-1.5 +2e3  .25 R ", "V 1\x7f" "2\x01" "3",
                                      "N 0 0 0 0.000001 -0 1e-320", "C 16912", "V 0x10 12abc 99999999999",
                                      "V \"1 2\" 3", "V 1 \xc3\xa9 2", "V " + std::string(300, '7') + " 8",
                                      "  leading and trailing  ", "#comment 1 2", "a\"b c"};
    geotest::Random rnd(11);
    // The alphabet is chosen for trouble: separators, signs, points, exponents, a quote, 0x7F and
    // a byte above it. Taking 1 from sizeof leaves out the terminating zero, which would end a
    // line early.
    const char alphabet[] = " \t-+.e0123456789Rx\x7f\"\x80";
    for (int i = 0; i < 3000; ++i) {
        std::string line;
        for (int k = (int)(rnd.Next() % 40); k > 0; --k) {
            line += alphabet[rnd.Next() % (sizeof(alphabet) - 1)];
        }
        lines.push_back(line);
    }
    // One object serves all lines, so Split must drop the words of the line before; a leftover
    // would show in the count.
    KwShellSrfWords words;
    for (const std::string &line : lines) {
        KwArray<KwString, 16> general;
        KwSplitWords(general, line.c_str(), " \t", nullptr);
        words.Split(line.c_str());
        ASSERT_EQ(general.GetN(), words.Count()) << "'" << line << "'";
        for (int i = 0; i < general.GetN(); ++i) {
            const char *w = general[i].GetArray();
            double expect = KwShellReadDouble(w);
            double got = words.Real(i);
            EXPECT_TRUE(memcmp(&expect, &got, sizeof(double)) == 0) << "'" << line << "' word " << i;
            EXPECT_EQ(KwShellReadInteger(w), words.Integer(i)) << "'" << line << "' word " << i;
            EXPECT_EQ(w[0], words.First(i)) << "'" << line << "' word " << i;
        }
        ExpectScannedAsWords(line, words);
    }
}

// The numbers a line gives straight from its text (the line begins with a
// word), when it gives them: those of its words after the first.
void ExpectScannedAsWords(const std::string &line, const KwShellSrfWords &words)
{
    // The scanners expect a record word at the very start, so lines that begin with a separator, a
    // quote or a byte from 0x7F up are left out. An empty line counts as byte 0 and is left out as
    // well.
    const unsigned char c = line.empty() ? 0 : (unsigned char)line[0];
    if (c <= 0x20 || c >= 0x7F || c == '"') {
        return;
    }
    long whole[8];
    double real[8];
    const int integers = KwShellScanIntegers(line.c_str(), whole, 8);
    const int reals = KwShellScanReals(line.c_str(), real, 8);
    for (int n : {integers, reals}) {
        // A scanner either declines the whole line with -1 or accounts for every word but the
        // first; a partial count would let a caller take a cut line for a complete one. After -1
        // the loops below do nothing.
        ASSERT_TRUE(n == -1 || n == words.Count() - 1) << "'" << line << "'";
    }
    for (int i = 0; i < integers; ++i) {
        EXPECT_EQ(words.Integer(i + 1), whole[i]) << "'" << line << "' number " << i;
    }
    for (int i = 0; i < reals; ++i) {
        const double expect = words.Real(i + 1);
        EXPECT_TRUE(memcmp(&expect, &real[i], sizeof(double)) == 0) << "'" << line << "' number " << i;
    }
}

// Which lines are read straight from their text: the plain numbers as the
// files hold them; anything else is left to the words.
TEST(KwShellFile, LinesOfPlainNumbersAreScanned)
{
    struct Case {
        const char *line;
        int integers, reals;  // room for three
    } cases[] = {
        {"V 1 2 3", 3, 3},        {"V\t-4\t0 ", 2, 2},       {"N 0.5 -1. +.25", -1, 3},
        {"C", 0, 0},              {"V 1 2 3 4", -1, -1},      {"V 1 2x", -1, -1},
        {"V 1e3", -1, -1},        {"V 1234567890", -1, 1},    {"V 1234567890123456", -1, -1},
        {"V 1 \xc3\xa9", -1, -1}, {"V \"1\"", -1, -1},       {"VERTEX 7", 1, 1},
        {"V - +", -1, -1},        {"V 1\x7f" "2", 2, 2},
    };
    for (const Case &k : cases) {
        long whole[3];
        double real[3];
        EXPECT_EQ(k.integers, KwShellScanIntegers(k.line, whole, 3)) << "'" << k.line << "'";
        EXPECT_EQ(k.reals, KwShellScanReals(k.line, real, 3)) << "'" << k.line << "'";
    }
}

// ---- MSH, TRI, V/D/Q, V/F --------------------------------------------------------------

TEST(KwShellFile, NodeAndFaceFilesLoad)
{
    struct Case {
        const char *file;
        // A pointer to member lets one loop run all four loaders, which works because they share
        // this exact signature.
        KWRESULT (KwShell::*load)(const char *);
        int vertices, polygons;
        Ids firstLoop;
    } cases[] = {
        {"roof.msh", &KwShell::LoadMsh, 5, 3, {0, 1, 4}},
        {"tetra.tri", &KwShell::LoadTri, 4, 2, {0, 1, 2}},
        {"pyramid.vdq", &KwShell::LoadVdq, 5, 5, {0, 3, 2, 1}},
        {"hexagon.vf", &KwShell::LoadVf, 6, 1, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case &c : cases) {
        KwShell shell;
        ASSERT_EQ(KWOK, (shell.*c.load)(Fixture(c.file).c_str())) << c.file;
        EXPECT_EQ(c.vertices, shell.CountVertices()) << c.file;
        EXPECT_EQ(c.polygons, shell.CountPolygons()) << c.file;
        EXPECT_EQ(c.firstLoop, LoopIds(shell, shell.GetPolygonHandleFromId(0))) << c.file;
    }
    // Loaded again because the shells of the loop are gone; this file is the one whose colour is
    // checked.
    KwShell blue;
    blue.LoadVf(Fixture("hexagon.vf").c_str());
    KwRgbColor col;
    blue.PolygonColorById(col, 0);
    EXPECT_EQ(KwColorBlue(), col);
}

// Every malformed fixture is refused with its report; what came before the
// bad line stays.
TEST(KwShellFile, MalformedFilesAreRefusedWithALoadError)
{
    typedef KWRESULT (*Load)(KwShell &, const char *);
    // Lambdas instead of member pointers: ReadSrfFile also takes optional arrays, so its type
    // differs from the other loaders, and a member pointer would not supply the default arguments.
    // Without captures each lambda converts to the plain Load pointer.
    Load srf = [](KwShell &s, const char *fn) { return s.ReadSrfFile(fn); };
    Load msh = [](KwShell &s, const char *fn) { return s.LoadMsh(fn); };
    Load tri = [](KwShell &s, const char *fn) { return s.LoadTri(fn); };
    Load vdq = [](KwShell &s, const char *fn) { return s.LoadVdq(fn); };
    Load vf = [](KwShell &s, const char *fn) { return s.LoadVf(fn); };
    struct Case {
        const char *file;
        Load load;
        const char *report;
        int verticesKept;
    } cases[] = {
        {"srf-index.srf", srf, "  A vertex number names no vertex.\n", 3},
        {"srf-short-vertex.srf", srf, "  A vertex line needs three coordinates.\n", 1},
        {"srf-short-color.srf", srf, "  A colour line needs one or three numbers.\n", 3},
        {"msh-node.msh", msh, "KwShell::LoadMsh()\n  Load Error\n  A node line needs", 1},
        {"msh-short-node.msh", msh, "KwShell::LoadMsh()\n  Load Error\n  A node line needs", 1},
        {"msh-element.msh", msh, "  An element names a node out of range or too few nodes. (line 5)\n", 3},
        {"msh-short-element.msh", msh, "  An element names a node out of range or too few nodes.", 3},
        {"msh-count.msh", msh, "  A node count must be a number of 0 or more.", 0},
        {"tri-node.tri", tri, "KwShell::LoadTri()\n  Load Error\n  A triangle names a node", 3},
        {"tri-short.tri", tri, "  A triangle names a node out of range or too few nodes.", 3},
        {"vdq-index.vdq", vdq, "KwShell::MergeVdq()\n  Load Error\n  A vertex number names no vertex.", 3},
        {"vdq-short.vdq", vdq, "KwShell::MergeVdq()\n  Load Error\n  A record has too few words.", 4},
        {"vf-index.vf", vf, "KwShell::MergeVf()\n  Load Error\n  A vertex number names no vertex.", 3},
        {"vf-short.vf", vf, "KwShell::MergeVf()\n  Load Error\n  A record has too few words.", 3},
    };
    for (const Case &c : cases) {
        KwShell shell;
        KWRESULT result = KWOK;
        std::string text = Output([&] { result = c.load(shell, Fixture(c.file).c_str()); });
        EXPECT_EQ(KWERR, result) << c.file;
        EXPECT_NE(std::string::npos, text.find(c.report)) << c.file << ":\n" << text;
        EXPECT_EQ(c.verticesKept, shell.CountVertices()) << c.file;
        EXPECT_EQ(0, shell.CountPolygons()) << c.file;
    }
}

// The keywords of node files are exact; elements on undefined nodes drop
// out silently in MSH and stop a TRI read.
TEST(KwShellFile, NodeFileRules)
{
    aerotest::ScratchFolder folder("msh");
    struct Case {
        const char *text;
        bool tri;
        KWRESULT result;
        int vertices, polygons;
        const char *report;
    } cases[] = {
        {"nofnod 2\nNOD 1 0 0 0\nnode 2 1 1 1\n", false, KWOK, 0, 0, ""},
        {"nofnod 3\nnod 1 0 0 0\nnod 2 1 0 0\nel2 1 3 1 2 3\n", false, KWOK, 2, 0, ""},
        {"nofnod 3\nnod 1 0 0 0\nnod 2 1 0 0\nnod 3 0 1 0\nel2 1 5 1 2 3\n", false, KWERR, 3, 0,
         "  Refered to undefined node or non-tri&non-quad element\n"},
        {"nod 1 0 0 0\n", false, KWERR, 0, 0, "KwShell::LoadMsh()\n  nofnod didn't come before nod\n"},
        {"tri 1 1 2 3\nnofnod 3\n", true, KWERR, 0, 0, "KwShell::LoadTri()\n  Nodes must be defined before triangles.\n"},
        {"nofnod 3\nnod 1 0 0 0\nnod 2 1 0 0\ntri 1 1 2 3\n", true, KWERR, 2, 0, "  Nodes must be defined"},
        {"nofnod 1\nnod 1 0 0 0\nnofnod 1\nnod 0 1 0 0\nnod 1 2 0 0\ntri 1 0 1 1\n", true, KWOK, 3, 1, ""},
        // A node count costs nothing until its nodes come.
        {"nofnod 2147483647\nnod 2147483647 0 0 0\nnod 5 1 0 0\nnod 9 0 1 0\ntri 1 2147483647 5 9\n", true,
         KWOK, 3, 1, ""},
    };
    for (const Case &c : cases) {
        folder.Write("case.txt", c.text);
        KwShell shell;
        KWRESULT result = KWOK;
        std::string text = Output([&] {
            result = c.tri ? shell.LoadTri(folder.File("case.txt").c_str())
                           : shell.LoadMsh(folder.File("case.txt").c_str());
        });
        EXPECT_EQ(c.result, result) << c.text;
        EXPECT_EQ(c.vertices, shell.CountVertices()) << c.text;
        EXPECT_EQ(c.polygons, shell.CountPolygons()) << c.text;
        // An empty report is found in any text, so the cases that give "" do not check what was
        // printed.
        EXPECT_NE(std::string::npos, text.find(c.report)) << c.text << text;
    }
}

TEST(KwShellFile, WritersLeaveOutWhatTheirFormatCannotHold)
{
    KwShell shell;
    // MSH and V/D/Q hold only triangles and quads, so the pentagon is the polygon to be left out
    // and counted.
    KwVec3 pentagon[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.5, 2, 0}, {0, 1, 0}};
    KwVec3 tri[3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    shell.AddPolygonVertex(5, pentagon);
    shell.AddPolygonVertex(3, tri);
    aerotest::ScratchFolder folder("msh");
    int left = 0;
    ASSERT_EQ(KWOK, shell.SaveMsh(left, folder.File("out.msh").c_str()));
    EXPECT_EQ(1, left);
    std::string text = folder.ReadText("out.msh");
    // All eight vertices are written, including the five of the omitted pentagon, so the numbering
    // does not shift: the triangle's vertices 5, 6 and 7 become nodes 6, 7 and 8, as MSH counts
    // from 1.
    EXPECT_NE(std::string::npos, text.find("nofnod 8\nnod 1 0.000000 0.000000 0.000000\n")) << text;
    EXPECT_NE(std::string::npos, text.find("nofel2 1\nel2 1 3 6 7 8\n")) << text;
    KwShell back;
    ASSERT_EQ(KWOK, back.LoadMsh(folder.File("out.msh").c_str()));
    EXPECT_EQ(1, back.CountPolygons());
    ASSERT_EQ(KWOK, shell.SaveVdq(left, folder.File("out.vdq").c_str()));
    EXPECT_EQ(1, left);
    ASSERT_EQ(KWOK, back.LoadVdq(folder.File("out.vdq").c_str()));
    // V/D/Q counts from 0, so the same triangle keeps the numbers 5, 6 and 7.
    EXPECT_EQ((Ids{5, 6, 7}), LoopIds(back, back.GetPolygonHandleFromId(0)));
    EXPECT_EQ(KWERR, shell.SaveMsh(left, folder.File("no/such/folder.msh").c_str()));
}

}  // namespace
