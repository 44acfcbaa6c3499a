#ifndef AVTERRAINQUERY_H
#define AVTERRAINQUERY_H

// What a moving object asks of the world it moves in: the ground under a
// point and the points of a motion path. The simulation answers; an object
// given none keeps its height and has no path to follow.

#include "core/kwarray.h"
#include "geometry/kwvec.h"

class KwSceneryPointSet;

class AvTerrainQuery
{
public:
    // Elevation (m) and unit normal of the ground under x, z.
    virtual void GetElevationAndNormal(double &elevation, KwVec3 &normal, double x, double z) const = 0;
    // The path's points in world co-ordinates; 1 on success, 0 otherwise.
    virtual int GetPointSetPoints(KwArray<KwVec3, 1> &points, const KwSceneryPointSet *set) const = 0;
    virtual ~AvTerrainQuery() {}
};

#endif
