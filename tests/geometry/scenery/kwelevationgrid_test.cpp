/*
 * Feeds TerrMesh text to KwElevationGridMesh and checks what comes out: node data, elevations,
 * colours, normals, the bounding box and the text written back. GridText builds regular grids,
 * ReadGrid turns text into a mesh through a package, and ReadBothWays puts the same text through
 * the file and the package reader. Nodes are listed row by row with the column running fastest,
 * and nx by nz cells have (nx + 1) * (nz + 1) of them. Reading line by line starts with
 * BeginReadTerrMesh, and EndReadTerrMesh then judges the whole grid.
 */
#include "geometry/scenery/kwelevationgrid.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/geometry/geotest.h"
#include "tests/geometry/scenery/scenerytest.h"
#include "tests/support/testerrorsink.h"
#include "tests/support/testfolder.h"
#include "tests/support/testoutput.h"

namespace {

using geotest::Near;

// TerrMesh text of an nx by nz grid whose node elevations come from a
// function of (column, row); every cell "R" with both triangles on, unless a
// cell's diagonal is asked for with "L".
std::string GridText(int nx, int nz, double sx, double sz, const std::function<double(int, int)> &e,
                     const char *diagonal = "R")
{
    std::string text = "TerrMesh\nNBL " + std::to_string(nx) + " " + std::to_string(nz) + "\nTMS " +
                       std::to_string(sx) + " " + std::to_string(sz) + "\n";
    for (int r = 0; r <= nz; ++r) {
        for (int c = 0; c <= nx; ++c) {
            text += "BLO " + std::to_string(e(c, r));
            // A node carries the data of the cell that starts at it, so nodes of the last column
            // and last row get an elevation only. In a 2 by 2 grid 4 of the 9 BLO lines carry cell
            // data.
            if (c < nx && r < nz) {
                text += std::string(" ") + diagonal + " ON 0 128 0 ON 0 128 0";
            }
            text += "\n";
        }
    }
    return text + "END\n";
}

std::string Repeat(const char *line, int n)
{
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += line;
    }
    return text;
}

// Has the signature GridText asks for, so a level grid is made by naming it; both node indices are
// ignored.
double Level5(int, int)
{
    return 5.0;
}

struct ReadResult {
    KWRESULT file;
    KWRESULT package;
    std::string fileOutput;
    KwElevationGridMesh fromFile;
};

// Each read fills a mesh of its own, so neither can lean on what the other left. Of the package
// read just the result code is handed back.
ReadResult ReadBothWays(const std::string &text)
{
    ReadResult result;
    aerotest::ScratchFolder folder("terrmesh");
    folder.Write("grid.ter", text);
    {
        // The braces end both captures of the file read before the package read starts its own,
        // and the errors are taken while their capture still lives.
        aerotest::CaptureStdout quiet;
        aerotest::CaptureErrorPrints errors;
        result.file = result.fromFile.ReadTerrMeshFile(folder.File("grid.ter").c_str());
        result.fileOutput = errors.Take();
    }
    KwSceneryPackage package;
    scenerytest::FillPackage(package, "GRID.TER", text);
    KwElevationGridMesh fromPackage;
    aerotest::CaptureStdout quiet;
    aerotest::CaptureErrorPrints packageErrors;
    result.package = fromPackage.ReadTerrMeshPackage(package);
    return result;
}

// Every read ends with a check of the whole grid; a read that fails it
// leaves an empty grid, so no query can index past the nodes.
TEST(TerrMeshRead, ChecksTheWholeGrid)
{
    struct Case {
        const char *name;
        std::string text;
        KWRESULT file;
        KWRESULT package;
        const char *message;
    };
    // Counts are cells, so NBL 2 2 needs 9 nodes and 8 are one short, while NBL 0 0 needs a single
    // one. The BLO lines after END must not count, or that grid would have 3 nodes for 1. NBL -1
    // -1 works out at 0 * 0 = 0 nodes, which the absence of BLO lines would match, so negative
    // counts need refusing in their own right. Cell sizes matter once there are cells: NBL 0 0
    // passes without TMS. An unknown command is reported and passed over in a file but fails a
    // package.
    const Case cases[] = {
        {"complete", GridText(2, 2, 10, 10, Level5), KWOK, KWOK, ""},
        {"one node short", "NBL 2 2\nTMS 10 10\n" + Repeat("BLO 0\n", 8) + "END\n", KWERR, KWERR,
         "Number of nodes and number of blocks mismatch.\n"},
        {"lines after END", "NBL 0 0\nBLO 0\nEND\nBLO 1\nBLO 2\n", KWOK, KWOK, ""},
        {"no END", "NBL 1 1\nTMS 1 1\nBLO 0\nBLO 0\nBLO 0\nBLO 0\n", KWERR, KWERR, "Terrain mesh has no END line.\n"},
        {"negative counts", "NBL -1 -1\nEND\n", KWERR, KWERR, "Number of nodes and number of blocks mismatch.\n"},
        {"no cell sizes", "NBL 1 1\nBLO 1\nBLO 1\nBLO 1\nBLO 1\nEND\n", KWERR, KWERR,
         "Cell sizes must be greater than 0 (TMS 0 0).\n"},
        {"a cell size below 0", "NBL 1 1\nTMS 10 -10\nBLO 1\nBLO 1\nBLO 1\nBLO 1\nEND\n", KWERR, KWERR,
         "Cell sizes must be greater than 0 (TMS 10 -10).\n"},
        {"unknown command", "NBL 1 1\nTMS 1 1\nXYZ 1\nBLO 0\nBLO 0\nBLO 0\nBLO 0\nEND\n", KWOK, KWERR,
         "Unrecognized command XYZ 1\n"},
        {"lower case, CRLF, long words", "terrmesh\r\nnblock 1 1\r\ntmsize 1 1\r\nblock 0\r\nblock 0\r\nblock 0\r\n"
                                        "block 0\r\nend\r\n",
         KWOK, KWOK, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReadResult r = ReadBothWays(c.text);
        EXPECT_EQ(c.file, r.file);
        EXPECT_EQ(c.package, r.package);
        EXPECT_NE(std::string::npos, r.fileOutput.find(c.message)) << r.fileOutput;
        if (r.file != KWOK) {
            // A refused grid keeps none of the nodes it had read, and a point near its origin
            // finds no elevation.
            EXPECT_EQ(0, r.fromFile.CountNodesX());
            double e;
            int col, row, t;
            EXPECT_EQ(KWERR, r.fromFile.GetElevation(e, col, row, t, KwVec3(0.5, 0, 0.5)));
        }
    }
}

TEST(TerrMeshRead, ShortBlockLinesTakeDefaults)
{
    KwElevationGridMesh grid;
    grid.BeginReadTerrMesh();
    // NBL 3 1 asks for 4 by 2 nodes, and there are eight BLO lines. The first three start the
    // three cells; the fourth ends row 0.
    const char *lines[] = {"NBL 3 1", "TMS 1 1", "BLO 5 L ON 0 128", "BLO 7 L", "BLO 3", "BLO 0",
                           "BLO 0", "BLO 0", "BLO 0", "BLO 0", "END"};
    for (const char *line : lines) {
        ASSERT_EQ(KWOK, grid.ReadTerrMeshLine(line)) << line;
    }
    ASSERT_EQ(KWOK, grid.EndReadTerrMesh());
    struct Expect {
        int diagonal, visible0, visible1;
        KwRgbColor color0;
    };
    // L is diagonal 1; R, the default, is 0. A triangle without ON is hidden, a colour without
    // values is black and a missing component is 0, so ON 0 128 gives green 128 and blue 0.
    const Expect expect[] = {{1, 1, 0, KwRgbColor(0.0, 128 / 255.0, 0.0)}, {1, 0, 0, KwColorBlack()},
                             {0, 0, 0, KwColorBlack()}};
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        const KwElevationGridNode *node = grid.GetNode(c, 0);
        ASSERT_NE(nullptr, node);
        EXPECT_EQ(expect[c].diagonal, node->diagonal);
        EXPECT_EQ(expect[c].visible0, node->visible[0]);
        EXPECT_EQ(expect[c].visible1, node->visible[1]);
        EXPECT_EQ(expect[c].color0, node->color[0]);
        EXPECT_EQ(KwColorBlack(), node->color[1]);
    }
}

// For text that is meant to be good. EXPECT_EQ is used because ASSERT_EQ returns without a value
// and cannot stand in a function that returns a mesh, so a test goes on even after a failed read.
KwElevationGridMesh ReadGrid(const std::string &text)
{
    KwElevationGridMesh grid;
    KwSceneryPackage package;
    scenerytest::FillPackage(package, "G.TER", text);
    EXPECT_EQ(KWOK, grid.ReadTerrMeshPackage(package));
    return grid;
}

TEST(ElevationGrid, ElevationAtPoints)
{
    KwElevationGridMesh level = ReadGrid(GridText(2, 2, 10, 10, Level5));
    KwElevationGridMesh slope = ReadGrid(GridText(2, 2, 10, 10, [](int c, int) { return 10.0 * c; }));
    struct Case {
        const char *name;
        const KwElevationGridMesh &grid;
        double x, z;
        KWRESULT found;
        double elevation;
    };
    // Both grids span 0 to 20 in x and z, and x = 20 already lies outside. At x = -0.5 the column
    // works out at -0.05, which a plain cast to int would turn into the first cell; 1e300 / 10
    // does not fit an int at all. The slope rises by 10 over each column 10 wide, so its elevation
    // equals x. Point (3.3, 7.1) has z above x and falls to triangle 0; (17.1, 13.3), locally
    // (7.1, 3.3), falls to triangle 1.
    const Case cases[] = {
        {"inside", level, 5, 5, KWOK, 5},
        {"last cell", level, 19.99, 19.99, KWOK, 5},
        {"just before the first column", level, -0.5, 5, KWERR, 0},
        {"just before the first row", level, 5, -0.5, KWERR, 0},
        {"on the far edge", level, 20, 5, KWERR, 0},
        {"far away", level, 1e300, 5, KWERR, 0},
        {"slope, triangle 0", slope, 3.3, 7.1, KWOK, 3.3},
        {"slope, triangle 1", slope, 17.1, 13.3, KWOK, 17.1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        double e = -1;
        int col, row, t;
        ASSERT_EQ(c.found, c.grid.GetElevation(e, col, row, t, KwVec3(c.x, 100, c.z)));
        if (c.found == KWOK) {
            EXPECT_NEAR(c.elevation, e, 1e-9);
        }
    }
}

// The centre of a cell lies on its diagonal: it is answered by triangle 1,
// at the mean elevation of the diagonal's two nodes.
TEST(ElevationGrid, DiagonalDecidesTheCentre)
{
    // A = (0,0) 0, C = (1,0) 10, B = (0,1) 20, D = (1,1) 0.
    auto corners = [](int c, int r) { return c == 0 ? (r == 0 ? 0.0 : 20.0) : (r == 0 ? 10.0 : 0.0); };
    struct Case {
        const char *diagonal;
        double centre;
    };
    // R joins (0,0) and (1,1), giving (0 + 0) / 2 = 0; L joins (1,0) and (0,1), giving (10 + 20) /
    // 2 = 15. Mixing up the diagonals would swap the results.
    const Case cases[] = {{"R", 0.0}, {"L", 15.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.diagonal);
        KwElevationGridMesh grid = ReadGrid(GridText(1, 1, 10, 10, corners, c.diagonal));
        double e;
        int col, row, t;
        ASSERT_EQ(KWOK, grid.GetElevation(e, col, row, t, KwVec3(5, 0, 5)));
        EXPECT_NEAR(c.centre, e, 1e-9);
        EXPECT_EQ(1, t);
        EXPECT_EQ(0, col);
        EXPECT_EQ(0, row);
    }
}

// A read refuses such a grid (see ChecksTheWholeGrid); one being built line
// by line still answers nothing.
TEST(ElevationGrid, GridWithoutCellSizesAnswersNothing)
{
    KwElevationGridMesh grid;
    grid.BeginReadTerrMesh();
    // All four nodes are there and just TMS is missing. EndReadTerrMesh is not called, as it would
    // refuse the grid and leave it empty.
    for (const char *line : {"NBL 1 1", "BLO 1", "BLO 1", "BLO 1", "BLO 1"}) {
        ASSERT_EQ(KWOK, grid.ReadTerrMeshLine(line));
    }
    double e;
    int c, r, t;
    // Dividing by a cell size of 0 would mean 0 / 0 at the origin and 0.5 / 0 beside it, so both
    // kinds of quotient are tried.
    EXPECT_EQ(KWERR, grid.GetElevation(e, c, r, t, KwVec3(0, 0, 0)));
    EXPECT_EQ(KWERR, grid.GetElevation(e, c, r, t, KwVec3(0.5, 0, 0.5)));
}

TEST(ElevationGrid, TrianglesOutsideTheCellsAreRefused)
{
    KwElevationGridMesh grid;
    // Two by one cells have three by two nodes: column 2 and row 1 exist for GetNode but start no
    // cell, so GetTriangle refuses them.
    ASSERT_EQ(KWOK, grid.Create(2, 1, 1, 1, KwColorGreen()));
    KwVec3 p[3];
    int col[3], row[3];
    EXPECT_EQ(KWOK, grid.GetTriangle(p, 1, 0, 1));
    EXPECT_EQ(KWERR, grid.GetTriangle(p, 2, 0, 0));
    EXPECT_EQ(KWERR, grid.GetTriangle(p, 0, 1, 0));
    EXPECT_EQ(KWERR, grid.TriangleNodes(col, row, 0, 0, 2));
    EXPECT_EQ(KWERR, grid.TriangleNodes(col, row, -1, 0, 0));
    EXPECT_EQ(nullptr, grid.GetNode(3, 0));
    EXPECT_NE(nullptr, grid.GetNode(2, 1));
    // A refused Create also drops the grid that was there: 3 node columns become 0.
    EXPECT_EQ(KWERR, grid.Create(-1, 1, 1, 1, KwColorGreen()));
    EXPECT_EQ(0, grid.CountNodesX());
}

TEST(ElevationGrid, ColorByElevation)
{
    KwElevationGridMesh grid = ReadGrid("NBL 0 0\nCBE 0 100 0 0 255 255 255 255\nBLO 0\nEND\n");
    KwElevationGridMesh flat = ReadGrid("NBL 0 0\nCBE 50 50 0 0 255 255 255 255\nBLO 0\nEND\n");
    struct Case {
        const KwElevationGridMesh &grid;
        double e;
        int r, g, b;
    };
    // Half way up, 255 * 0.5 = 127.5 is cut to 127. Elevations outside the range take the colour
    // of the nearer end. In flat the range is 50 - 50 = 0, where a ratio would divide by zero, and
    // the bottom colour is expected.
    const Case cases[] = {{grid, 50, 127, 127, 255}, {grid, 150, 255, 255, 255}, {grid, -10, 0, 0, 255},
                          {grid, 100, 255, 255, 255}, {flat, 50, 0, 0, 255}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.e);
        KwRgbColor color;
        c.grid.ColorByElevation(color, c.e);
        EXPECT_EQ(c.r, color.Red());
        EXPECT_EQ(c.g, color.Green());
        EXPECT_EQ(c.b, color.Blue());
    }
}

TEST(ElevationGrid, BoxAlwaysHoldsZeroAndTheWholeGrid)
{
    // The lowest node is at 10, yet the box starts at 0. The highest is node (3,2) at 10 + 3 + 4 =
    // 17; the far corner lies at 3 * 10 = 30 and 2 * 5 = 10.
    KwElevationGridMesh grid = ReadGrid(GridText(3, 2, 10, 5, [](int c, int r) { return 10.0 + c + 2 * r; }));
    KwVec3 mn, mx;
    grid.GetBoundingBox(mn, mx);
    EXPECT_TRUE(Near(KwVec3(0, 0, 0), mn, 1e-12));
    EXPECT_TRUE(Near(KwVec3(30, 17, 10), mx, 1e-12));
}

// Changing one node and updating the four cells around it gives the vertex
// normals that a whole recomputation gives.
TEST(ElevationGrid, LocalNormalUpdateMatchesWholeRecomputation)
{
    geotest::Random random(7);
    KwElevationGridMesh grid =
        ReadGrid(GridText(3, 3, 4, 6, [&random](int, int) { return random.Uniform(-3, 3); }, "L"));
    // Writing the elevation leaves the normals stale. The copy is taken after this change and
    // before the local update, so both grids share the same heights and each gets its normals its
    // own way.
    grid.GetNode(1, 1)->elevation += 4.0;
    KwElevationGridMesh whole = grid;
    whole.ComputeNormals();
    // Node (1,1) is a corner of the cells in columns 0 to 1 and rows 0 to 1. Normals further out
    // stay as the read left them and must match too.
    for (int r = 0; r <= 1; ++r) {
        for (int c = 0; c <= 1; ++c) {
            grid.UpdateCellNormals(c, r);
        }
    }
    for (int r = 0; r <= 3; ++r) {
        for (int c = 0; c <= 3; ++c) {
            SCOPED_TRACE(testing::Message() << c << "," << r);
            EXPECT_TRUE(Near(whole.GetNode(c, r)->vertexNormal, grid.GetNode(c, r)->vertexNormal, 1e-12));
            EXPECT_NEAR(1.0, grid.GetNode(c, r)->vertexNormal.Length(), 1e-12);
        }
    }
    // Create leaves the normals ready without a call to ComputeNormals.
    KwElevationGridMesh level;
    level.Create(2, 2, 1, 1, KwColorWhite());
    EXPECT_TRUE(Near(KwVec3(0, 1, 0), level.GetNode(1, 1)->vertexNormal, 1e-12));
    EXPECT_TRUE(Near(KwVec3(0, 1, 0), level.GetNode(0, 0)->normal[1], 1e-12));
}

TEST(TerrMeshWrite, RoundTripKeepsTheGrid)
{
    // Elevations and sizes have at most two decimals because the writer prints two; with 1.255 the
    // exact comparison after reading back would fail.
    const char *text = "TerrMesh\nNBL 2 1\nTMS 10.5 20\nCBE -5 50 0 0 255 255 255 0\nBOT 255 0 0\nLEF 0 0 9\n"
                       "BLO 1.25 L ON 1 2 3 OFF 4 5 6\nBLO 2 R OFF 7 8 9 ON 10 11 12\nBLO 3\nBLO 4\nBLO 5\n"
                       "BLO 6\nEND\n";
    KwElevationGridMesh grid = ReadGrid(text);
    aerotest::ScratchFolder folder("terrwrite");
    int lines = 0;
    {
        aerotest::CaptureStdout capture;
        ASSERT_EQ(KWOK, grid.SaveTerrMesh(lines, folder.File("out.ter").c_str()));
        EXPECT_EQ("Wrote 13 lines.\n", capture.Take());
    }
    // TerrMesh to LEF are six lines, the 3 by 2 nodes six more, and END makes 13.
    EXPECT_EQ(13, lines);
    EXPECT_EQ("TerrMesh\nNBL 2 1\nTMS 10.50 20.00\nCBE -5.00 50.00 0 0 255 255 255 0\nBOT 255 0 0\nLEF 0 0 9\n"
              "BLO 1.25 L ON 1 2 3 OFF 4 5 6\nBLO 2.00 R OFF 7 8 9 ON 10 11 12\nBLO 3.00\nBLO 4.00\nBLO 5.00\n"
              "BLO 6.00\nEND\n",
              folder.ReadText("out.ter"));
    KwElevationGridMesh back;
    ASSERT_EQ(KWOK, back.ReadTerrMeshFile(folder.File("out.ter").c_str()));
    ASSERT_EQ(3, back.CountNodesX());
    EXPECT_DOUBLE_EQ(10.5, back.GetCellSizeX());
    for (int r = 0; r <= 1; ++r) {
        for (int c = 0; c <= 2; ++c) {
            const KwElevationGridNode *a = grid.GetNode(c, r);
            const KwElevationGridNode *b = back.GetNode(c, r);
            EXPECT_DOUBLE_EQ(a->elevation, b->elevation);
            // Cell data is written just for nodes that start a cell, so the others are compared by
            // elevation alone.
            if (r < 1 && c < 2) {
                EXPECT_EQ(a->diagonal, b->diagonal);
                for (int t = 0; t < 2; ++t) {
                    EXPECT_EQ(a->visible[t], b->visible[t]);
                    EXPECT_EQ(a->color[t], b->color[t]);
                }
            }
        }
    }
    KwRgbColor wall;
    EXPECT_EQ(1, back.GetSideWall(wall, KWGRIDSIDE_LEFT));
    EXPECT_EQ(9, wall.Blue());
    EXPECT_EQ(0, back.GetSideWall(wall, KWGRIDSIDE_TOP));
    double bottom, top;
    KwRgbColor bc, tc;
    EXPECT_EQ(1, back.GetColorByElevation(bottom, top, bc, tc));
    EXPECT_DOUBLE_EQ(-5, bottom);
    EXPECT_EQ(0, tc.Blue());
    EXPECT_EQ(KWERR, grid.SaveTerrMesh(lines, folder.File("no/such/folder.ter").c_str()));
}

}  // namespace
