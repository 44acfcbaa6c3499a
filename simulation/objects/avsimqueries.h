#ifndef AVSIMQUERIES_H
#define AVSIMQUERIES_H

// AvSimQueries: the questions the autopilots, the weapons, the views and
// the missions ask about the loaded fields and the objects on them: ground
// height, runways, exit paths, named areas, towers, the free space around a
// shell, the gun sight's target and the ILS ahead. It holds no state of its
// own; it reads the object table and its lattice. It is also the terrain a
// moving object asks (AvTerrainQuery).
//
// Region ids of the field sceneries: 1 runway, 2 other paved ground
// (taxiway, apron), 6 ground-attack area, 10 tower or viewing point; point
// sets of id 10 are runway exits.

#include "core/kwarray.h"
#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"
#include "world/objects/avterrainquery.h"

class AvAirplane;
class AvILS;
class AvLattice;
class AvSimObjects;
class KwShellVisual;

// The shortest runway the engine lands on, m.
const double AVSIM_MIN_RUNWAY_LENGTH = 500.0;

class AvSimQueries : public AvTerrainQuery
{
public:
    AvSimQueries(const AvSimObjects &objects, AvLattice &lattice) : objects(objects), lattice(lattice)
    {
    }

    // The terrain under (x, z), as GetFieldElevationAndNormal answers it.
    void GetElevationAndNormal(double &elevation, KwVec3 &normal, double x, double z) const override;
    // The points of a point set of one of the fields' sceneries, in world
    // coordinates; 0 (and no points) when no field holds it.
    int GetPointSetPoints(KwArray<KwVec3, 1> &points, const KwSceneryPointSet *set) const override;

    // The greatest ground elevation under (x, z) over all fields, never
    // below 0; the normal of that field there, else (0, 1, 0).
    double GetFieldElevation(double x, double z) const;
    void GetFieldElevationAndNormal(double &elevation, KwVec3 &normal, double x, double z) const;
    // 0 when a live airplane on the ground lies ahead of start within length
    // and within 30 m of the line; 1 otherwise.
    int IsRunwayClear(const KwVec3 &start, const KwVec3 &direction, double length) const;
    // The exit path ahead of an airplane aligned with the runway it stands
    // on (first field only): 1 and its points, else 0 and none.
    int GetRunwayClearingPath(KwArray<KwVec3> &path, const KwVec3 &position, const KwAttitude &attitude) const;
    int IsOnRunway(const KwVec3 &point) const;  // a region of id 1 or 2 under it
    int IsRunwayAlong(const KwVec3 &point, const KwVec3 &direction, double length) const;
    // 1 with the corners of the longest runway (id 1) of that field under the
    // point, when its longer extent exceeds AVSIM_MIN_RUNWAY_LENGTH.
    int FindRunwayAt(int fieldIndex, const KwVec3 &point, KwVec3 rectangle[4]) const;
    int GetRegionCenterByTag(KwVec3 &center, const char *tag) const;
    const KwSceneryPointSet *FindMotionPathByTag(const char *tag) const;  // null when none
    KwVec3 GetTowerPosition(int index) const;  // the origin out of range
    // 1 when the shell placed at the position and attitude meets the shell
    // of a live airplane of the lattice neighbourhood.
    int IsSpaceOccupied(const KwShellVisual &shell, const KwVec3 &position, const KwAttitude &attitude);
    // The player's gun-sight target and aim point; 0 without one (no closing
    // speed toward the target gives none).
    int GetGunTargetPoint(AvAirplane *&target, KwVec3 &aim) const;
    // 1 when a living airplane holds the airplane as its missile target.
    int IsLockedOn(const AvAirplane *airplane) const;
    // The ILS of a living carrier that accepts the position, most nearly
    // ahead; null when none.
    const AvILS *FindIlsAhead(const KwVec3 &position, const KwAttitude &attitude) const;

private:
    const AvSimObjects &objects;
    AvLattice &lattice;
};

#endif
