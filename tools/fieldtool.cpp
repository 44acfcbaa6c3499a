// fieldtool: prints what a field file holds and what the field answers.
//
//   fieldtool FIELD.FLD [x z]...
//
// Prints the field's colours and box, its item tree (each item with its kind,
// file name, ID, tag and position in the field's coordinates), its regions
// with their corners, its point sets and its ground objects; then, for every
// x z pair, the elevation and normal there and the regions holding the point.
// Exit code 0, or 1 when the arguments are wrong or the field does not read.

#include <stdio.h>
#include <stdlib.h>

#include "core/kwprintf.h"
#include "geometry/scenery/kwscenery.h"

namespace {

// Prints -0.00 as 0.00, so the output is the same on every system.
double Tidy(double v)
{
    return (v > -0.005 && v < 0.005) ? 0.0 : v;
}

void PrintVec(const KwVec3 &v)
{
    printf("(%.2f %.2f %.2f)", Tidy(v.x()), Tidy(v.y()), Tidy(v.z()));
}

void PrintItem(const KwScenery &top, const KwSceneryItem &item, int depth)
{
    KwVec3 pos;
    top.GetItemPosition(pos, &item);
    printf("%*s%s \"%s\" id %d tag \"%s\" at ", depth * 2 + 2, "", KwSceneryItemKindName(item.GetKind()),
           item.GetFileName(), item.GetId(), item.GetTag());
    PrintVec(pos);
    printf("\n");
}

void PrintTree(const KwScenery &top, const KwScenery &s, int depth)
{
    for (const KwSceneryShell *i = s.FindNextShell(nullptr); i != nullptr; i = s.FindNextShell(i)) {
        PrintItem(top, *i, depth);
    }
    for (const KwSceneryElevationGrid *i = s.FindNextElevationGrid(nullptr); i != nullptr;
         i = s.FindNextElevationGrid(i)) {
        PrintItem(top, *i, depth);
    }
    for (const KwScenery2DDrawing *i = s.FindNextMap(nullptr); i != nullptr; i = s.FindNextMap(i)) {
        PrintItem(top, *i, depth);
    }
    for (const KwScenery2DDrawing *i = s.FindNextSignBoard(nullptr); i != nullptr; i = s.FindNextSignBoard(i)) {
        PrintItem(top, *i, depth);
    }
    for (const KwSceneryRectRegion *i = s.FindNextRectRegion(nullptr); i != nullptr; i = s.FindNextRectRegion(i)) {
        PrintItem(top, *i, depth);
    }
    for (const KwSceneryPointSet *i = s.FindNextPointSet(nullptr); i != nullptr; i = s.FindNextPointSet(i)) {
        PrintItem(top, *i, depth);
    }
    for (const KwSceneryGndObj *i = s.FindNextGndObj(nullptr); i != nullptr; i = s.FindNextGndObj(i)) {
        PrintItem(top, *i, depth);
    }
    for (const KwScenery *i = s.FindNextChildScenery(nullptr); i != nullptr; i = s.FindNextChildScenery(i)) {
        PrintItem(top, *i, depth);
        PrintTree(top, *i, depth + 1);
    }
}

void PrintRegions(const KwScenery &top, const KwScenery &s)
{
    for (const KwSceneryRectRegion *r = s.FindNextRectRegion(nullptr); r != nullptr; r = s.FindNextRectRegion(r)) {
        KwVec3 c[4];
        top.GetRegionCorners(c, r);
        printf("  %d \"%s\"", r->GetId(), r->GetTag());
        for (const KwVec3 &corner : c) {
            printf(" ");
            PrintVec(corner);
        }
        printf("\n");
    }
    for (const KwScenery *i = s.FindNextChildScenery(nullptr); i != nullptr; i = s.FindNextChildScenery(i)) {
        PrintRegions(top, *i);
    }
}

void PrintPathsAndObjects(const KwScenery &top)
{
    printf("Point sets:\n");
    KwSceneryPointSetList sets;
    top.CollectPointSets(sets);
    for (int i = 0; i < sets.GetN(); ++i) {
        KwArray<KwVec3, 1> points;
        top.GetPointSetPoints(points, sets[i]);
        printf("  \"%s\" %s %d points from ", sets[i]->GetTag(), sets[i]->IsLoop() == 1 ? "loop" : "open",
               points.GetN());
        PrintVec(points.GetN() > 0 ? points[0] : KwVecOrigin());
        printf("\n");
    }
    printf("Ground objects:\n");
    KwSceneryGndObjList objects;
    top.CollectGroundObjects(objects);
    for (int i = 0; i < objects.GetN(); ++i) {
        const KwSceneryGndObj *g = objects[i];
        KwVec3 pos;
        top.GetItemPosition(pos, g);
        printf("  %s tag \"%s\" iff %d flags %u pmt %d path \"%s\" mps %d at ", g->GetObjectName(), g->GetTag(),
               g->GetIff(), g->GetFlags(), g->GetPmtFlag(), g->GetMotionPathName(), g->GetMpsFlag());
        PrintVec(pos);
        printf("\n");
    }
}

void PrintPoint(const KwScenery &top, double x, double z)
{
    KwVec3 p(x, 0.0, z);
    double elevation;
    KwVec3 normal;
    top.GetElevationAndNormal(elevation, p, normal);
    normal.Normalize();
    printf("At (%.2f %.2f): elevation %.2f normal ", Tidy(x), Tidy(z), Tidy(elevation));
    PrintVec(normal);
    printf(" regions");
    KwSceneryRegionList regions;
    if (top.CollectRegionsAtPoint(regions, p) == 0) {
        printf(" none");
    }
    for (int i = 0; i < regions.GetN(); ++i) {
        printf(" \"%s\"(%d)", regions[i]->GetTag(), regions[i]->GetId());
    }
    printf("\n");
}

}  // namespace

int main(int argc, char *argv[])
{
    KwVerboseOn();  // the library's trace of the read is part of what this tool shows
    if (argc < 2 || argc % 2 != 0) {
        fprintf(stderr, "usage: fieldtool FIELD.FLD [x z]...\n");
        return 1;
    }
    KwScenery *field = new KwScenery;
    if (field->ReadFieldFile(argv[1]) != KWOK) {
        fprintf(stderr, "fieldtool: cannot read %s\n", argv[1]);
        delete field;
        return 1;
    }
    const KwScenery &top = *field;
    const KwRgbColor &g = top.GetGroundColor();
    const KwRgbColor &s = top.GetSkyColor();
    KwVec3 mn, mx;
    top.GetBoundingBox(mn, mx);
    const char *name = argv[1];
    for (const char *c = argv[1]; *c != 0; ++c) {
        name = (*c == '/' || *c == '\\') ? c + 1 : name;
    }
    printf("Field %s\nGround %d %d %d sky %d %d %d\nBox ", name, g.Red(), g.Green(), g.Blue(), s.Red(), s.Green(),
           s.Blue());
    PrintVec(mn);
    printf(" ");
    PrintVec(mx);
    printf("\nItems:\n");
    PrintTree(top, top, 0);
    printf("Regions:\n");
    PrintRegions(top, top);
    PrintPathsAndObjects(top);
    for (int i = 2; i + 1 < argc; i += 2) {
        PrintPoint(top, atof(argv[i]), atof(argv[i + 1]));
    }
    delete field;
    return 0;
}
