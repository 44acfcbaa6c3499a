/*
 * Forwards terrain questions about one placed field to the scenery it points at. Queries that
 * depend on where the field stands reach the scenery through Placed, which writes the field's
 * position and attitude into it on each call; lookups by id or tag, the colours and the brightness
 * go to it directly. Because fields can share a scenery, the placement found in it may belong to
 * another field, so a new query in world coordinates has to go through Placed as well.
 */
#include "world/objects/avfield.h"

void AvField::Reset()
{
    // The scenery pointer, name and id stay as they are.
    position = KwVec3(0, 0, 0);
    attitude = KwAttitude(0, 0, 0);
}

KwScenery *AvField::Placed() const
{
    // Const covers only the pointer here: the scenery it points at is changed even by a const
    // query.
    if (scenery != nullptr) {
        scenery->Position() = position;
        scenery->Attitude() = attitude;
    }
    return scenery;
}

int AvField::GetElevation(double &elevation, double x, double z) const
{
    elevation = 0.0;
    KwScenery *s = Placed();
    if (s == nullptr) {
        return 0;
    }
    elevation = s->GetElevation(KwVec3(x, 0.0, z));
    return 1;
}

double AvField::GetHighestElevation() const
{
    KwScenery *s = Placed();
    return s != nullptr ? s->GetHighestElevation() : 0.0;
}

int AvField::GetElevationAndNormal(double &elevation, KwVec3 &normal, double x, double z) const
{
    elevation = 0.0;
    // Straight up is the normal a caller gets without a scenery.
    normal = KwVec3(0, 1, 0);
    KwScenery *s = Placed();
    if (s == nullptr) {
        return 0;
    }
    s->GetElevationAndNormal(elevation, KwVec3(x, 0.0, z), normal);
    return 1;
}

int AvField::GetRegionsAt(KwSceneryRegionList &regions, double x, double z) const
{
    regions.Resize(0);
    KwScenery *s = Placed();
    // This call is tested as a count, unlike the collectors by id and tag, which are tested
    // against KWOK.
    return (s != nullptr && s->CollectRegionsAtPoint(regions, KwVec3(x, 0.0, z)) > 0) ? 1 : 0;
}

int AvField::IsInsideShellBox(const KwVec3 &p) const
{
    KwScenery *s = Placed();
    return (s != nullptr && s->IsInsideShellBox(p, 1.0) == KWTRUE) ? 1 : 0;
}

int AvField::GetRegionRect(KwVec3 corner[4], const KwSceneryRectRegion *region) const
{
    KwScenery *s = Placed();
    return (s != nullptr && s->GetRegionCorners(corner, region) == KWOK) ? 1 : 0;
}

int AvField::GetRegionsById(KwSceneryRegionList &regions, int regionId) const
{
    regions.Resize(0);
    // Selecting by id needs no placement; GetRegionRect sets it when the corners are asked for.
    return (scenery != nullptr && scenery->CollectRegionsById(regions, regionId) == KWOK) ? 1 : 0;
}

int AvField::GetRegionsByTag(KwSceneryRegionList &regions, const char *tag) const
{
    regions.Resize(0);
    return (scenery != nullptr && scenery->CollectRegionsByTag(regions, tag) == KWOK) ? 1 : 0;
}

int AvField::GetPointSetsById(KwSceneryPointSetList &sets, int setId) const
{
    sets.Resize(0);
    return (scenery != nullptr && scenery->CollectPointSetsById(sets, setId) == KWOK) ? 1 : 0;
}

int AvField::GetPointSetsByTag(KwSceneryPointSetList &sets, const char *tag) const
{
    sets.Resize(0);
    return (scenery != nullptr && scenery->CollectPointSetsByTag(sets, tag) == KWOK) ? 1 : 0;
}

int AvField::GetPointSetPoints(KwArray<KwVec3, 1> &points, const KwSceneryPointSet *set) const
{
    points.Resize(0);
    KwScenery *s = Placed();
    return (s != nullptr && s->GetPointSetPoints(points, set) == KWOK) ? 1 : 0;
}

int AvField::GetSkyAndGroundColor(KwRgbColor &sky, KwRgbColor &ground) const
{
    // Without a scenery both colours keep the caller's values.
    if (scenery == nullptr) {
        return 0;
    }
    sky = scenery->GetSkyColor();
    ground = scenery->GetGroundColor();
    return 1;
}

void AvField::SetDrawingBrightness(double fill, double line, double point)
{
    if (scenery != nullptr) {
        // The brightness is set on the scenery itself, so it reaches every field sharing it.
        scenery->SetDrawingBrightness(fill, line, point);
    }
}
