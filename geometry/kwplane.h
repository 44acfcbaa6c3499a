#ifndef KWPLANE_H
#define KWPLANE_H

// KwPlane: an infinite plane given by a point on it (the origin) and a unit
// normal.
//
// Contract:
// - Set and SetNormal normalise a normal that is not of unit length; one too
//   short to normalise is stored as it is, and the plane then has no normal:
//   GetNearestPoint refuses with a diagnostic and CheckOnPlane answers 0.
// - GetPenetration answers 1 only when the crossing lies strictly between the
//   ends; a segment that merely touches the plane at an end gives 0.
// - GetSideOfPlane tests the cosine between the normal and the direction to
//   the point, not the distance: far points near the plane count as on it.
// - Value type; the three coordinate planes are built on first call.

#include "core/kwresult.h"
#include "geometry/kwvec.h"

class KwPlane
{
public:
    KwPlane()
    {
    }
    KwPlane(const KwVec3 &origin, const KwVec3 &normal)
    {
        Set(origin, normal);
    }

    void Set(const KwVec3 &origin, const KwVec3 &normal);
    KwVec3 &GetOrigin(KwVec3 &out) const
    {
        return out = origin;
    }
    KwVec3 &GetNormal(KwVec3 &out) const
    {
        return out = normal;
    }
    // 1 when the normal was already of unit length, else Normalize's result.
    int SetNormal(const KwVec3 &n);

    // Where the line through point along direction meets the plane; 0 (out
    // untouched) when the line is parallel.
    KWRESULT GetIntersection(KwVec3 &out, const KwVec3 &point, const KwVec3 &direction) const;
    // Where the segment p1-p2 crosses the plane strictly between its ends.
    KWRESULT GetPenetration(KwVec3 &out, const KwVec3 &p1, const KwVec3 &p2) const;
    KWRESULT GetNearestPoint(KwVec3 &out, const KwVec3 &point) const;
    int CheckOnPlane(const KwVec3 &point) const;
    int GetSideOfPlane(const KwVec3 &point) const;  // 1 front, -1 back, 0 on

    // Through a polygon's points: largest-triangle normal below 10 points,
    // least-squares normal from 10 on; origin the first point.
    KWRESULT MakeBestFitPlane(int n, const KwVec3 points[]);
    KWRESULT MakePlaneFromTriangle(const KwVec3 &p1, const KwVec3 &p2, const KwVec3 &p3);

private:
    KwVec3 origin;
    KwVec3 normal;
};

const KwPlane &KwPlaneXY();  // normal (0, 0, 1)
const KwPlane &KwPlaneXZ();  // normal (0, -1, 0)
const KwPlane &KwPlaneYZ();  // normal (1, 0, 0)

#endif
