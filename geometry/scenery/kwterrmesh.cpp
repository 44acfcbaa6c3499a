// Reading and writing the TerrMesh text of an elevation grid.

#include <string.h>

#include "core/kwassert.h"
#include "core/kwkeyword.h"
#include "core/kwreadtext.h"
#include "geometry/kwreadgeometry.h"
#include "geometry/scenery/kwelevationgrid.h"
#include "geometry/scenery/kwscenerypackage.h"
#include "geometry/scenery/kwscenerytext.h"

namespace {

enum TerrCommand { TERR_NBL, TERR_TMS, TERR_BOT, TERR_RIG, TERR_TOP, TERR_LEF, TERR_BLO, TERR_CBE, TERR_END,
                   TERR_UNKNOWN };

// Commands are told apart by the first three letters of the first word: the
// keywords are three letters long and match as prefixes.
const char *const kCommands[] = {"NBL", "TMS", "BOT", "RIG", "TOP", "LEF", "BLO", "CBE", "END", nullptr};
static_assert(KW_COUNT_OF(kCommands) == TERR_UNKNOWN + 1, "one keyword per TerrCommand, then the null");

TerrCommand FindCommand(const char *word)
{
    int id;
    return KwFindKeyword(id, word, kCommands) == 1 ? (TerrCommand)id : TERR_UNKNOWN;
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
        node.color[0] = KwColorFromWords(words, 4);
        node.visible[1] = words.Is(7, "ON") ? 1 : 0;
        node.color[1] = KwColorFromWords(words, 8);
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
        SetSideWall(command - TERR_BOT, 1, KwColorFromWords(words, 1));
        return KWOK;
    case TERR_BLO:
        return ReadNodeLine(words);
    case TERR_CBE:
        colorByElevation = 1;
        bottomElevation = words.Real(1);
        topElevation = words.Real(2);
        bottomColor = KwColorFromWords(words, 3);
        topColor = KwColorFromWords(words, 6);
        return KWOK;
    case TERR_END:
        endFlag = 1;
        if (!IsComplete()) {
            KwReadError("Number of nodes and number of blocks mismatch.");
            return KWERR;
        }
        if (!HasCellSizes()) {
            KwReadError("Cell sizes must be greater than 0 (TMS %g %g).", sx, sz);
            return KWERR;
        }
        return KWOK;
    default:
        KwReadError("Unrecognized command %s", line);
        return KWERR;
    }
}

KWRESULT KwElevationGridMesh::EndReadTerrMesh()
{
    ComputeBoundingBox();
    ComputeNormals();
    return KWOK;
}

// The check that ends every read: a missing "END", a grid whose node count
// does not match its cell counts or one without positive cell sizes (which
// would answer 0 everywhere, or lie mirrored with its normals down) fails
// the read and leaves an empty grid.
KWRESULT KwElevationGridMesh::FinishRead()
{
    if (endFlag != 1) {
        KwReadError("Terrain mesh has no END line.");
        Initialize();
        return KWERR;
    }
    if (!IsComplete() || !HasCellSizes()) {  // reported at the "END" line
        Initialize();
        return KWERR;
    }
    return EndReadTerrMesh();
}

KWRESULT KwElevationGridMesh::ReadTerrMeshFile(const char *fn)
{
    KwTextFile file(fn);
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
    static_assert(TERR_LEF - TERR_BOT + 1 == KW_COUNT_OF(wall), "the side keywords in side order");
    const char *const *k = kCommands;
    out.Line("TerrMesh\n");  // the head in the case it has always been written in; read in any case
    out.Line("%s %d %d\n", k[TERR_NBL], nx, nz);
    out.Line("%s %.2lf %.2lf\n", k[TERR_TMS], sx, sz);
    if (colorByElevation == 1) {
        out.Line("%s %.2lf %.2lf %d %d %d %d %d %d\n", k[TERR_CBE], bottomElevation, topElevation,
                 bottomColor.Red(), bottomColor.Green(), bottomColor.Blue(), topColor.Red(), topColor.Green(),
                 topColor.Blue());
    }
    for (int s = 0; s < 4; ++s) {
        if (wall[s] == 1) {
            const KwRgbColor &c = wallColor[s];
            out.Line("%s %d %d %d\n", k[TERR_BOT + s], c.Red(), c.Green(), c.Blue());
        }
    }
    long long width = nx >= 0 ? (long long)nx + 1 : 1;
    for (int i = 0; i < nodes.GetN(); ++i) {
        const KwElevationGridNode &node = nodes[i];
        if (i % width == nx || i / width == nz) {
            out.Line("%s %.2lf\n", k[TERR_BLO], node.elevation);
            continue;
        }
        out.Line("%s %.2lf %s %s %d %d %d %s %d %d %d\n", k[TERR_BLO], node.elevation, node.diagonal == 1 ? "L" : "R",
                 node.visible[0] == 1 ? "ON" : "OFF", node.color[0].Red(), node.color[0].Green(),
                 node.color[0].Blue(), node.visible[1] == 1 ? "ON" : "OFF", node.color[1].Red(),
                 node.color[1].Green(), node.color[1].Blue());
    }
    out.Line("%s\n", k[TERR_END]);
    return out.Finish(lineCount);
}
