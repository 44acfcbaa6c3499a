#ifndef AVFIELD_H
#define AVFIELD_H

// AvField: one field placed in the simulation. It binds the scenery of its
// field template (shared, not owned) to a position and attitude in the world
// and answers the terrain questions for the field where it stands. Two
// fields of one template share one scenery, so every query that works in
// world coordinates first copies this field's placement into the scenery.
//
// Every query answers 0, with empty or zero results, without a scenery.

#include "core/kwstring.h"
#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"
#include "geometry/scenery/kwscenery.h"

class AvField
{
public:
    AvField() = default;

    void Reset();  // placement back to the origin and zero attitude

    const KwVec3 &GetPosition() const
    {
        return position;
    }
    const KwAttitude &GetAttitude() const
    {
        return attitude;
    }
    void SetPlacement(const KwVec3 &p, const KwAttitude &a)
    {
        position = p;
        attitude = a;
    }
    KwScenery *GetScenery() const
    {
        return scenery;
    }
    void SetScenery(KwScenery *s)
    {
        scenery = s;
    }

    int GetElevation(double &elevation, double x, double z) const;
    int GetElevationAndNormal(double &elevation, KwVec3 &normal, double x, double z) const;
    // A bound of GetElevation's answers anywhere (KwScenery::GetHighestElevation);
    // 0 without a scenery.
    double GetHighestElevation() const;
    // 1 when at least one rectangular region holds (x, 0, z).
    int GetRegionsAt(KwSceneryRegionList &regions, double x, double z) const;
    int IsInsideShellBox(const KwVec3 &p) const;  // with a margin of 1 m
    int GetRegionRect(KwVec3 corner[4], const KwSceneryRectRegion *region) const;
    int GetRegionsById(KwSceneryRegionList &regions, int id) const;
    int GetRegionsByTag(KwSceneryRegionList &regions, const char *tag) const;
    int GetPointSetsById(KwSceneryPointSetList &sets, int id) const;
    int GetPointSetsByTag(KwSceneryPointSetList &sets, const char *tag) const;
    int GetPointSetPoints(KwArray<KwVec3, 1> &points, const KwSceneryPointSet *set) const;
    int GetSkyAndGroundColor(KwRgbColor &sky, KwRgbColor &ground) const;
    void SetDrawingBrightness(double fill, double line, double point);

    KwString name;
    int id = 0;

private:
    KwVec3 position{0, 0, 0};
    KwAttitude attitude{0, 0, 0};
    KwScenery *scenery = nullptr;  // of the template

    KwScenery *Placed() const;  // the scenery with this field's placement, or null
};

#endif
