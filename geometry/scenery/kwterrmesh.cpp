// Reading and writing the TerrMesh text of an elevation grid.

#include <string.h>

#include "core/kwprintf.h"
#include "geometry/scenery/kwelevationgrid.h"
#include "geometry/scenery/kwscenerypackage.h"
#include "geometry/scenery/kwscenerytext.h"

namespace {

enum TerrCommand { TERR_NBL, TERR_TMS, TERR_BOT, TERR_RIG, TERR_TOP, TERR_LEF, TERR_BLO, TERR_CBE, TERR_END,
                   TERR_UNKNOWN };

// Commands are told apart by the first three letters of the first word.
TerrCommand FindCommand(const char *word)
{
    static const char *const table[] = {"NBL", "TMS", "BOT", "RIG", "TOP", "LEF", "BLO", "CBE", "END"};
    for (int i = 0; i < (int)(sizeof(table) / sizeof(table[0])); ++i) {
        if (strncmp(word, table[i], 3) == 0) {
            return (TerrCommand)i;
        }
    }
    return TERR_UNKNOWN;
}

KwRgbColor ColorFromWords(const KwSceneryWords &words, int first)
{
    KwRgbColor color;
    color.SetClampedBytes(words.Integer(first), words.Integer(first + 1), words.Integer(first + 2));
    return color;
}

}  // namespace

void KwElevationGridMesh::BeginReadTerrMesh()
{
    nodes.Set(0, nullptr);
    endFlag = 0;
}

// "BLOCK" e [diagonal vis0 r g b vis1 r g b]; missing words read as their
// defaults ("R", "OFF", black).
KWRESULT KwElevationGridMesh::ReadNodeLine(const KwSceneryWords &words)
{
    KwElevationGridNode node;
    node.Initialize();
    node.elevation = words.Real(1);
    if (words.Count() >= 3) {
        node.diagonal = words.Word(2)[0] == 'L' ? 1 : 0;
        node.visible[0] = words.Is(3, "ON") ? 1 : 0;
        node.color[0] = ColorFromWords(words, 4);
        node.visible[1] = words.Is(7, "ON") ? 1 : 0;
        node.color[1] = ColorFromWords(words, 8);
    }
    return nodes.Append(node);
}

KWRESULT KwElevationGridMesh::ReadTerrMeshLine(const char *line)
{
    KwSceneryWords words(line);
    if (words.Failed()) {
        return KWERR;
    }
    if (words.Count() == 0 || words.Is(0, "TERRMESH")) {
        return KWOK;
    }
    TerrCommand command = FindCommand(words.Word(0));
    switch (command) {
    case TERR_NBL:
        nx = words.Integer(1);
        nz = words.Integer(2);
        return KWOK;
    case TERR_TMS:
        sx = words.Real(1);
        sz = words.Real(2);
        return KWOK;
    case TERR_BOT:
    case TERR_RIG:
    case TERR_TOP:
    case TERR_LEF:
        SetSideWall(command - TERR_BOT, 1, ColorFromWords(words, 1));
        return KWOK;
    case TERR_BLO:
        return ReadNodeLine(words);
    case TERR_CBE:
        colorByElevation = 1;
        bottomElevation = words.Real(1);
        topElevation = words.Real(2);
        bottomColor = ColorFromWords(words, 3);
        topColor = ColorFromWords(words, 6);
        return KWOK;
    case TERR_END:
        endFlag = 1;
        if (!IsComplete()) {
            KwPrintf("Number of nodes and number of blocks mismatch.\n");
            return KWERR;
        }
        return KWOK;
    default:
        KwPrintf("Unrecognized command %s\n", line);
        return KWERR;
    }
}

KWRESULT KwElevationGridMesh::EndReadTerrMesh()
{
    ComputeBoundingBox();
    ComputeNormals();
    return KWOK;
}

// The check that ends every read: a missing "END" or a grid whose node count
// does not match its cell counts fails the read and leaves an empty grid.
KWRESULT KwElevationGridMesh::FinishRead()
{
    if (endFlag != 1) {
        KwPrintf("Terrain mesh has no END line.\n");
        Initialize();
        return KWERR;
    }
    if (!IsComplete()) {  // reported at the "END" line
        Initialize();
        return KWERR;
    }
    return EndReadTerrMesh();
}

KWRESULT KwElevationGridMesh::ReadTerrMeshFile(const char *fn)
{
    KwSceneryTextFile file(fn);
    if (!file.IsOpen()) {
        return KWERR;
    }
    BeginReadTerrMesh();
    KWRESULT whole = file.ReadLines([this](const char *line) {
        ReadTerrMeshLine(line);  // a refused line does not stop the read
        return endFlag != 1;
    });
    if (whole != KWOK) {
        Initialize();
        return KWERR;
    }
    return FinishRead();
}

KWRESULT KwElevationGridMesh::ReadTerrMeshPackage(const KwSceneryPackage &package)
{
    BeginReadTerrMesh();
    bool accepted = true;
    package.ForEachLine([this, &accepted](const char *line) {
        accepted = ReadTerrMeshLine(line) == KWOK;
        return accepted && endFlag != 1;
    });
    if (!accepted) {
        Initialize();
        return KWERR;
    }
    return FinishRead();
}

KWRESULT KwElevationGridMesh::SaveTerrMesh(int &lineCount, const char *fn) const
{
    KwSceneryTextWriter out(fn);
    if (!out.IsOpen()) {
        return KWERR;
    }
    static const char *const sideName[4] = {"BOT", "RIG", "TOP", "LEF"};
    out.Line("TerrMesh\n");
    out.Line("NBL %d %d\n", nx, nz);
    out.Line("TMS %.2lf %.2lf\n", sx, sz);
    if (colorByElevation == 1) {
        out.Line("CBE %.2lf %.2lf %d %d %d %d %d %d\n", bottomElevation, topElevation, bottomColor.Red(),
                 bottomColor.Green(), bottomColor.Blue(), topColor.Red(), topColor.Green(), topColor.Blue());
    }
    for (int s = 0; s < 4; ++s) {
        if (wall[s] == 1) {
            out.Line("%s %d %d %d\n", sideName[s], wallColor[s].Red(), wallColor[s].Green(), wallColor[s].Blue());
        }
    }
    long long width = nx >= 0 ? (long long)nx + 1 : 1;
    for (int i = 0; i < nodes.GetN(); ++i) {
        const KwElevationGridNode &node = nodes[i];
        if (i % width == nx || i / width == nz) {
            out.Line("BLO %.2lf\n", node.elevation);
            continue;
        }
        out.Line("BLO %.2lf %s %s %d %d %d %s %d %d %d\n", node.elevation, node.diagonal == 1 ? "L" : "R",
                 node.visible[0] == 1 ? "ON" : "OFF", node.color[0].Red(), node.color[0].Green(),
                 node.color[0].Blue(), node.visible[1] == 1 ? "ON" : "OFF", node.color[1].Red(),
                 node.color[1].Green(), node.color[1].Blue());
    }
    out.Line("END\n");
    return out.Finish(lineCount);
}
