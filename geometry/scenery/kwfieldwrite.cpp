// Writing field files: one self-contained file with every mesh, terrain,
// drawing and sub-field embedded as a package under a unique export name.

#include <stdio.h>
#include <string.h>

#include "core/kwlog.h"
#include "core/kwconstants.h"
#include "core/kwtext.h"
#include "geometry/scenery/kwfieldkeys.h"
#include "geometry/scenery/kwscenery.h"
#include "geometry/scenery/kwscenerytext.h"

namespace {

// Turns a scenery tree into one field file in which the content of sub-fields, meshes, terrains
// and drawings travels inside the file. Saving first gives the embedded items numbered names, then
// measures the tree against the reader's bounds, then writes it. Within a field the packages come
// before the item blocks, because the reader looks a "FIL" name up among the packages it has
// already met and otherwise goes to the disk. A sub-field is written by the same steps into a
// scratch file, which its parent then copies in as a package, so the nesting of the tree becomes
// packages within packages.
const double kUnitsPerRadian = KW_FILE_ANGLE_UNITS_PER_RADIAN;

// The keyword must lie below KWFIELDTOP_COUNT: the entry at that index is the table's closing
// null, which must not reach a "%s".
const char *Top(int keyword)
{
    return kwFieldTopKeywords[keyword];
}

const char *Item(int keyword)
{
    return kwFieldItemKeywords[keyword];
}

// The number alone keeps names apart, whatever the extension; the reader takes the first package
// whose name matches exactly, so a repeated name would load the wrong content. With the counter at
// 7 and "srf" the name is "00000007.srf" and the counter moves on to 8.
void SetExportName(KwSceneryItem &item, int &counter, const char *extension)
{
    char name[32];
    snprintf(name, sizeof(name), "%08d.%s", counter++, extension);
    item.SetFileName(name);
}

}  // namespace

// Changes the tree: the items keep their export names after the call, also when the writing fails.
KWRESULT KwScenery::SaveFieldFile(const char *fn)
{
    int counter = 0;
    RenameForExport(counter);
    return WriteFieldFile(fn);
}

// One counter runs through the whole tree, depth first. A field with one shell and one sub-field
// that holds a shell itself gets 00000000.srf, 00000001.fld and 00000002.srf. The kinds numbered
// here must be the kinds that WritePackages embeds, since it names the packages by these file
// names.
KWRESULT KwScenery::RenameForExport(int &counter)
{
    for (KwSceneryShell *s = FindNextShell(nullptr); s != nullptr; s = FindNextShell(s)) {
        SetExportName(*s, counter, "srf");
    }
    for (KwSceneryElevationGrid *g = FindNextElevationGrid(nullptr); g != nullptr; g = FindNextElevationGrid(g)) {
        SetExportName(*g, counter, "ter");
    }
    for (KwScenery2DDrawing *d = FindNextMap(nullptr); d != nullptr; d = FindNextMap(d)) {
        SetExportName(*d, counter, "pc2");
    }
    for (KwScenery2DDrawing *d = FindNextSignBoard(nullptr); d != nullptr; d = FindNextSignBoard(d)) {
        SetExportName(*d, counter, "pc2");
    }
    // Regions, ground objects and point sets have no content to embed, so they take no number.
    for (KwSceneryRectRegion *r = FindNextRectRegion(nullptr); r != nullptr; r = FindNextRectRegion(r)) {
        r->SetFileName("");
    }
    for (KwSceneryGndObj *g = FindNextGndObj(nullptr); g != nullptr; g = FindNextGndObj(g)) {
        g->SetFileName("");
    }
    for (KwSceneryPointSet *p = FindNextPointSet(nullptr); p != nullptr; p = FindNextPointSet(p)) {
        p->SetFileName("");
    }
    for (KwScenery *child = FindNextChildScenery(nullptr); child != nullptr; child = FindNextChildScenery(child)) {
        SetExportName(*child, counter, "fld");
        child->RenameForExport(counter);
    }
    return KWOK;
}

// Writes the lines shared by the item kinds; the caller writes the block keyword before them and
// "END" after them.
KWRESULT KwSceneryItem::WriteCommonLines(KwSceneryTextWriter &out) const
{
    // Point sets do get a "FIL" line; the reader just stores the name for them and loads nothing.
    if (kind != KWSCENERYITEM_RECTREGION && kind != KWSCENERYITEM_GNDOBJ) {
        out.Line("%s \"%s\"\n", Item(KWFIELDITEM_FIL), GetFileName());
    }
    // Angles are held in radians and scaled to the file's units before they are rounded. Two
    // decimals are kept, so a position of 1.234 comes back as 1.23.
    out.Line("%s %.2lf %.2lf %.2lf %.2lf %.2lf %.2lf\n", Item(KWFIELDITEM_POS), position.x(), position.y(),
             position.z(), attitude.h() * kUnitsPerRadian, attitude.p() * kUnitsPerRadian,
             attitude.b() * kUnitsPerRadian);
    out.Line("%s %d\n", Item(KWFIELDITEM_ID), id);
    if (GetTag()[0] != 0) {
        out.Line("%s \"%s\"\n", Item(KWFIELDITEM_TAG), GetTag());
    }
    // A distance of zero, or one within the tolerance, is left out, and the item then keeps the
    // distance it was created with when it is read back.
    if (lodDistance > KwTolerance) {
        out.Line("%s %.2lf\n", Item(KWFIELDITEM_LOD), lodDistance);
    }
    return KWOK;
}

// Reads the content twice, because the "PCK" line carries the number of lines and stands before
// them. That count must be exact: the reader takes so many lines as they are, without looking at
// their keywords, which is what lets a sub-field's own "PCK" and "END" lines pass through
// untouched.
KWRESULT KwSceneryWritePackage(KwSceneryTextWriter &out, const char *name, const char *contentFile)
{
    int count = 0;
    {
        KwTextFile content(contentFile);
        if (!content.IsOpen() || content.ReadLines([&count](const char *) {
                ++count;
                return true;
            }) != KWOK) {
            return KWERR;
        }
    }
    out.Line("%s \"%s\" %d\n", Top(KWFIELDTOP_PCK), name, count);
    KwTextFile content(contentFile);
    KwString cut;
    KWRESULT read = content.ReadLines([&out, &cut](const char *line) {
        if (cut.Set(line) != KWOK) {
            return false;
        }
        // Stripping may leave a line empty, but it is still written, so the count given in the
        // header holds.
        KwStripTrailingBlanks(cut.GetArray());
        out.Line("%s\n", cut.GetArray());
        return true;
    });
    // These two lines lie outside the count; the reader is back at the top level by then and skips
    // blank lines there.
    out.Line("\n");
    out.Line("\n");
    return read;
}

namespace {

// Writes one item's content to the scratch file and embeds it under the
// item's file name.
template <class Save>
KWRESULT EmbedContent(KwSceneryTextWriter &out, const KwSceneryItem &item, const char *scratch, Save save)
{
    // The save must have finished with the scratch file before it is read back here. If the save
    // fails, no package is begun.
    KWRESULT result = save(scratch) == KWOK ? KwSceneryWritePackage(out, item.GetFileName(), scratch) : KWERR;
    // Removed on failure as well; the next item of the same field uses the same scratch name.
    remove(scratch);
    return result;
}

// The name, side and flags lines are written whatever their values; the motion path only when it
// has a name.
void WriteGndObjBlock(KwSceneryTextWriter &out, const KwSceneryGndObj &g)
{
    out.Line("%s\n", Top(KWFIELDTOP_GOB));
    g.WriteCommonLines(out);
    out.Line("%s %s\n", Item(KWFIELDITEM_NAM), g.GetObjectName());
    out.Line("%s %d\n", Item(KWFIELDITEM_IFF), g.GetIff());
    out.Line("%s %u\n", Item(KWFIELDITEM_FLG), g.GetFlags());
    if (g.GetMotionPathName()[0] != 0) {
        out.Line("%s \"%s\"\n", Item(KWFIELDITEM_MPN), g.GetMotionPathName());
    }
    // "MPS" and "PMT" carry no value: the reader sets the flag to 1 on meeting the keyword, so a
    // flag that is not set is told by leaving the line out.
    if (g.GetMpsFlag() == 1) {
        out.Line("%s\n", Item(KWFIELDITEM_MPS));
    }
    if (g.GetPmtFlag() == 1) {
        out.Line("%s\n", Item(KWFIELDITEM_PMT));
    }
    out.Line("%s\n", Item(KWFIELDITEM_END));
}

}  // namespace

namespace {

// What reading the written file back takes, in the reader's bounds: the
// deepest sub-scenery's level, the item blocks, and the sub-field blocks and
// loads (two for each sub-scenery, as each is embedded and named).
struct TreeSize {
    int depth;
    long long items;
    long long subFields;
};

// Walks one list of the field. Naming T at the call also fixes the type of the member pointer,
// which picks the const form of an overloaded FindNext method.
template <class T>
void CountItems(TreeSize &size, const KwScenery &s, const T *(KwScenery::*next)(const T *) const)
{
    for (const T *i = (s.*next)(nullptr); i != nullptr; i = (s.*next)(i)) {
        ++size.items;
    }
}

// Adds up the whole tree, as nested reads share one budget; just the depth is a maximum. A root
// with a shell and a sub-field that holds one shell gives depth 1, 3 items and 2 sub-field units.
void Measure(TreeSize &size, const KwScenery &s, int level)
{
    size.depth = level > size.depth ? level : size.depth;
    CountItems<KwSceneryShell>(size, s, &KwScenery::FindNextShell);
    CountItems<KwSceneryElevationGrid>(size, s, &KwScenery::FindNextElevationGrid);
    CountItems<KwScenery2DDrawing>(size, s, &KwScenery::FindNextMap);
    CountItems<KwScenery2DDrawing>(size, s, &KwScenery::FindNextSignBoard);
    CountItems<KwSceneryRectRegion>(size, s, &KwScenery::FindNextRectRegion);
    CountItems<KwSceneryGndObj>(size, s, &KwScenery::FindNextGndObj);
    CountItems<KwSceneryPointSet>(size, s, &KwScenery::FindNextPointSet);
    for (const KwScenery *c = s.FindNextChildScenery(nullptr); c != nullptr; c = s.FindNextChildScenery(c)) {
        ++size.items;
        size.subFields += 2;
        Measure(size, *c, level + 1);
    }
}

}  // namespace

// A tree the reader would refuse is not written: the file could not be read
// back.
KWRESULT KwScenery::WriteFieldFile(const char *fn) const
{
    TreeSize size = {0, 0, 0};
    Measure(size, *this, 0);
    // The comparisons match the reader's, which accepts a value equal to its limit and refuses the
    // next one. The test comes before the output is opened, so a refused tree leaves the file at
    // that path alone.
    if (size.depth > KWSCENERY_MAX_DEPTH || size.items > KWSCENERY_MAX_READ_ITEMS ||
        size.subFields > KWSCENERY_MAX_READ_SUBFIELDS) {
        KwLogAt(KWLOG_ERROR, fn, 0,
                "The field (depth %d, %lld items, %lld sub-field blocks and loads) is past what one read takes; "
                "not written.\n",
                size.depth, size.items, size.subFields);
        return KWERR;
    }
    // Sub-fields go straight to WriteTree, since the measure taken here already covers them.
    return WriteTree(fn);
}

KWRESULT KwScenery::WriteTree(const char *fn) const
{
    KwSceneryTextWriter out(fn);
    if (fn == nullptr || !out.IsOpen()) {
        return KWERR;
    }
    out.Line("%s\n", Top(KWFIELDTOP_FIELD));
    out.Line("%s %d %d %d\n", Top(KWFIELDTOP_GND), groundColor.Red(), groundColor.Green(), groundColor.Blue());
    out.Line("%s %d %d %d\n", Top(KWFIELDTOP_SKY), skyColor.Red(), skyColor.Green(), skyColor.Blue());
    // The scratch file lies beside the output, which is writable; a nested
    // sub-field writes its own beside its scratch file.
    KwString scratch(fn);
    // For "a.fld" the scratch file is "a.fld.tmp"; a sub-field is written into that and uses
    // "a.fld.tmp.tmp" in turn, so the levels never overwrite one another.
    if (scratch.Append(".tmp") != KWOK || WritePackages(out, scratch.GetArray()) != KWOK) {
        return KWERR;
    }
    WriteItemBlocks(out);
    // No "ENDF" is needed, as the reader accepts the end of the text at the top level. A
    // sub-field's file must be closed here before its parent reads it back.
    return out.Close();
}

// Stops at the first item that cannot be embedded, which fails the whole write.
KWRESULT KwScenery::WritePackages(KwSceneryTextWriter &out, const char *scratch) const
{
    // Takes the line counts the save methods hand back; they go unused, because
    // KwSceneryWritePackage counts for itself.
    int lines;
    for (const KwSceneryShell *s = FindNextShell(nullptr); s != nullptr; s = FindNextShell(s)) {
        if (EmbedContent(out, *s, scratch, [s](const char *f) { return s->SaveSrf(f); }) != KWOK) {
            return KWERR;
        }
    }
    for (const KwSceneryElevationGrid *g = FindNextElevationGrid(nullptr); g != nullptr;
         g = FindNextElevationGrid(g)) {
        if (EmbedContent(out, *g, scratch, [g, &lines](const char *f) { return g->SaveTerrMesh(lines, f); }) !=
            KWOK) {
            return KWERR;
        }
    }
    // Maps and signboards share a type and a save method, so one loop serves both: pass 0 takes
    // the maps, pass 1 the signboards.
    for (int list = 0; list < 2; ++list) {
        const KwScenery2DDrawing *d = list == 0 ? FindNextMap(nullptr) : FindNextSignBoard(nullptr);
        for (; d != nullptr; d = list == 0 ? FindNextMap(d) : FindNextSignBoard(d)) {
            if (EmbedContent(out, *d, scratch, [d, &lines](const char *f) { return d->SavePict2(lines, f); }) !=
                KWOK) {
                return KWERR;
            }
        }
    }
    for (const KwScenery *c = FindNextChildScenery(nullptr); c != nullptr; c = FindNextChildScenery(c)) {
        if (EmbedContent(out, *c, scratch, [c](const char *f) { return c->WriteTree(f); }) != KWOK) {
            return KWERR;
        }
    }
    return KWOK;
}

// Must follow WritePackages, whose packages the "FIL" lines name.
void KwScenery::WriteItemBlocks(KwSceneryTextWriter &out) const
{
    auto block = [&out](const char *keyword, const KwSceneryItem &item) {
        out.Line("%s\n", keyword);
        item.WriteCommonLines(out);
        out.Line("%s\n", Item(KWFIELDITEM_END));
    };
    for (const KwSceneryShell *s = FindNextShell(nullptr); s != nullptr; s = FindNextShell(s)) {
        block(Top(KWFIELDTOP_SRF), *s);
    }
    for (const KwSceneryElevationGrid *g = FindNextElevationGrid(nullptr); g != nullptr;
         g = FindNextElevationGrid(g)) {
        block(Top(KWFIELDTOP_TER), *g);
    }
    for (const KwScenery2DDrawing *d = FindNextMap(nullptr); d != nullptr; d = FindNextMap(d)) {
        block(Top(KWFIELDTOP_PC2), *d);
    }
    for (const KwScenery2DDrawing *d = FindNextSignBoard(nullptr); d != nullptr; d = FindNextSignBoard(d)) {
        block(Top(KWFIELDTOP_PLT), *d);
    }
    for (const KwSceneryRectRegion *r = FindNextRectRegion(nullptr); r != nullptr; r = FindNextRectRegion(r)) {
        double x0, z0, x1, z1;
        r->GetRectangle(x0, z0, x1, z1);
        out.Line("%s\n", Top(KWFIELDTOP_RGN));
        // The rectangle keeps six decimals, where positions keep two. The reader takes the lines
        // of a block in any order, so it may stand before the common ones.
        out.Line("%s %10.6lf %10.6lf %10.6lf %10.6lf\n", Item(KWFIELDITEM_ARE), x0, z0, x1, z1);
        r->WriteCommonLines(out);
        out.Line("%s\n", Item(KWFIELDITEM_END));
    }
    for (const KwSceneryPointSet *p = FindNextPointSet(nullptr); p != nullptr; p = FindNextPointSet(p)) {
        out.Line("%s\n", Top(KWFIELDTOP_PST));
        out.Line("%s %s\n", Item(KWFIELDITEM_ISLOOP), p->IsLoop() == 1 ? "TRUE" : "FALSE");
        // The reader appends points as it meets them, so the order written is the order of the
        // set.
        for (int i = 0; i < p->CountPoints(); ++i) {
            const KwVec3 &v = p->GetPoints()[i];
            out.Line("%s %.2lf %.2lf %.2lf\n", Item(KWFIELDITEM_PNT), v.x(), v.y(), v.z());
        }
        p->WriteCommonLines(out);
        out.Line("%s\n", Item(KWFIELDITEM_END));
    }
    for (const KwSceneryGndObj *g = FindNextGndObj(nullptr); g != nullptr; g = FindNextGndObj(g)) {
        WriteGndObjBlock(out, *g);
    }
    for (const KwScenery *c = FindNextChildScenery(nullptr); c != nullptr; c = FindNextChildScenery(c)) {
        block(Top(KWFIELDTOP_FLD), *c);
    }
}

