// The questions about the loaded fields: ground height, runways, exit
// paths, named areas, towers and free space (region ids in avsimqueries.h).

#include <math.h>
#include <string.h>

#include "core/kwlog.h"
#include "geometry/kwinside.h"
#include "geometry/kwline.h"
#include "geometry/scenery/kwsceneryitem.h"
#include "simulation/objects/avlattice.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/objects/avsimqueries.h"

namespace {

const int kRunwayId = 1;
const int kPavedId = 2;
const int kExitPathId = 10;
const double kRunwayClearHalfWidth = 30.0;  // m beside the line
const double kAlignedTangent = 0.087;       // about 5 degrees
const double kAheadTangent = 0.57735;       // 30 degrees

// The mean of the four corners is the centre of a rectangle whichever corner comes first.
KwVec3 CenterOf(const KwVec3 c[4])
{
    return (c[0] + c[1] + c[2] + c[3]) / 4.0;
}

int HasRegionOf(const KwSceneryRegionList &regions, int id1, int id2)
{
    for (int i = 0; i < regions.GetN(); ++i) {
        if (regions[i]->GetId() == id1 || regions[i]->GetId() == id2) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

void AvSimQueries::GetElevationAndNormal(double &elevation, KwVec3 &normal, double x, double z) const
{
    GetFieldElevationAndNormal(elevation, normal, x, z);
}

int AvSimQueries::GetPointSetPoints(KwArray<KwVec3, 1> &points, const KwSceneryPointSet *set) const
{
    const KwArray<AvField *> &fields = objects.Fields();
    points.Resize(0);
    const KwScenery *top = set != nullptr ? set->GetOwner() : nullptr;
    // A point set may sit in a nested scenery, while a field knows only its outermost one.
    // Climbing the owners to the top gives the scenery that can be compared with the fields'.
    while (top != nullptr && top->GetOwner() != nullptr) {
        top = top->GetOwner();
    }
    for (int i = 0; top != nullptr && i < fields.GetN(); ++i) {
        if (fields[i]->GetScenery() == top) {
            return fields[i]->GetPointSetPoints(points, set);
        }
    }
    return 0;
}

double AvSimQueries::GetFieldElevation(double x, double z) const
{
    const KwArray<AvField *> &fields = objects.Fields();
    // Starting from 0 makes 0 the floor: fields at -5 and 12 give 12, and a field at -5 alone
    // gives 0.
    double best = 0.0;
    for (int i = 0; i < fields.GetN(); ++i) {
        double e;
        if (fields[i]->GetElevation(e, x, z) == 1 && e > best) {
            best = e;
        }
    }
    return best;
}

void AvSimQueries::GetFieldElevationAndNormal(double &elevation, KwVec3 &normal, double x, double z) const
{
    const KwArray<AvField *> &fields = objects.Fields();
    elevation = 0.0;
    normal = KwVec3(0, 1, 0);
    for (int i = 0; i < fields.GetN(); ++i) {
        double e;
        KwVec3 n;
        // The comparison is strict, so of two fields at equal height the first keeps its normal,
        // and ground at exactly 0 keeps the upright one.
        if (fields[i]->GetElevationAndNormal(e, n, x, z) == 1 && e > elevation) {
            elevation = e;
            normal = n;
        }
    }
    // The scenery gives the triangle's normal as its edges' cross product.
    if (normal.Normalize() != KWOK) {
        // A triangle without area has a zero cross product and so no direction; straight up stands
        // in for it, so callers get a unit normal.
        normal = KwVec3(0, 1, 0);
    }
}

// Drops each live airplane on the ground onto the line and tests the foot of the perpendicular.
// With length 1000, an airplane 400 m ahead and 20 m aside blocks the runway. The direction need
// not be a unit vector, as only its line and its sense are used.
int AvSimQueries::IsRunwayClear(const KwVec3 &start, const KwVec3 &direction, double length) const
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    for (int i = 0; i < airplanes.GetN(); ++i) {
        const AvAirplaneProperty &p = airplanes[i]->GetProperty();
        if (p.IsAlive() != 1 || p.IsOnGround() != 1) {
            continue;
        }
        KwVec3 foot;
        const KwVec3 &pos = airplanes[i]->GetPosition();
        if (KwProjectPointOntoLine3(foot, start, start + direction, pos) != KWOK) {
            continue;
        }
        // The line runs both ways without end, so the sign of the dot product is what leaves out
        // airplanes behind or level with the start.
        if (KwDot3(foot - start, direction) <= 0.0) {
            continue;
        }
        // Squares are compared to spare the roots: 20 m aside gives 400 against 900. An airplane
        // exactly 30 m off no longer blocks.
        if ((pos - foot).GetSquareLength() >= kRunwayClearHalfWidth * kRunwayClearHalfWidth) {
            continue;
        }
        if ((foot - start).GetSquareLength() < length * length) {
            return 0;
        }
    }
    return 1;
}

int AvSimQueries::IsOnRunway(const KwVec3 &point) const
{
    const KwArray<AvField *> &fields = objects.Fields();
    KwSceneryRegionList regions;
    for (int i = 0; i < fields.GetN(); ++i) {
        if (fields[i]->GetRegionsAt(regions, point.x(), point.z()) == 1 &&
            HasRegionOf(regions, kRunwayId, kPavedId) == 1) {
            return 1;
        }
    }
    return 0;
}

// Samples five points instead of the whole stretch: for a length of 2000 m these are 0, 2000, 500,
// 1000 and 1500 m. The two ends go first, so a stretch that overruns the runway is mostly rejected
// early. Paved ground of id 2 counts too, as IsOnRunway accepts it.
int AvSimQueries::IsRunwayAlong(const KwVec3 &point, const KwVec3 &direction, double length) const
{
    KwVec3 unit = direction;
    unit.Normalize();
    static const double kAlong[5] = {0.0, 1.0, 0.25, 0.5, 0.75};  // the order tested
    for (double f : kAlong) {
        if (IsOnRunway(point + unit * (length * f)) != 1) {
            return 0;
        }
    }
    return 1;
}

int AvSimQueries::FindRunwayAt(int fieldIndex, const KwVec3 &point, KwVec3 rectangle[4]) const
{
    const AvField *f = objects.GetFieldById(fieldIndex);
    KwSceneryRegionList regions;
    if (f == nullptr || f->GetScenery() == nullptr || f->GetRegionsAt(regions, point.x(), point.z()) != 1) {
        return 0;
    }
    double best = 0.0;
    for (int i = 0; i < regions.GetN(); ++i) {
        const KwSceneryRectRegion *r = regions[i];
        double x0, z0, x1, z1;
        r->GetRectangle(x0, z0, x1, z1);
        // The corners may come in either order, so the extents are taken without sign.
        const double longer = fmax(fabs(x1 - x0), fabs(z1 - z0));
        if (r->GetId() == kRunwayId && longer > best) {
            best = longer;
            // The corners are overwritten by each longer runway and are filled in even when the
            // best proves too short, so callers must use them only when the result is 1.
            f->GetRegionRect(rectangle, r);
        }
    }
    KwLog(KWLOG_INFO, "Found Runway Length=%lf\n", best);
    // With no runway under the point best is still 0 and fails as well. A runway of exactly 500 m
    // is refused.
    return best > AVSIM_MIN_RUNWAY_LENGTH ? 1 : 0;
}

namespace {

// The first point of the exit path, in the airplane's axes relative to its
// position, when it lies inside the runway and ahead within 30 degrees.
int IsExitAhead(double &z, const KwArray<KwVec3, 1> &points, const KwVec3 runway[4], const KwVec3 &position,
                const KwAttitude &attitude)
{
    // The count is tested first because points[0] does not exist in an empty set. On this return z
    // is left unset, so the caller may read it only after a result of 1.
    if (points.GetN() == 0 || KwCheckInsidePolygon3(points[0], 4, runway) != KWSIDE_INSIDE) {
        return 0;
    }
    KwVec3 local;
    attitude.WorldToLocal(local, points[0] - position);
    z = local.z();
    // Requiring a positive z keeps out exits behind, and the tangent avoids a division: an exit
    // 100 m ahead may lie up to about 57.7 m to either side.
    return (local.z() > 0.0 && local.z() * kAheadTangent > fabs(local.x())) ? 1 : 0;
}

}  // namespace

int AvSimQueries::GetRunwayClearingPath(KwArray<KwVec3> &path, const KwVec3 &position,
                                        const KwAttitude &attitude) const
{
    // Emptied before any test, so that each failing return leaves the caller without an old path.
    path.Resize(0);
    const AvField *f = objects.GetFieldById(0);
    KwSceneryRegionList regions;
    KwSceneryPointSetList exits;
    if (f == nullptr || f->GetScenery() == nullptr) {
        return 0;
    }
    f->GetRegionsAt(regions, position.x(), position.z());
    f->GetPointSetsById(exits, kExitPathId);
    const KwSceneryPointSet *best = nullptr;
    double bestZ = 0.0;
    for (int i = 0; i < regions.GetN(); ++i) {
        KwVec3 c[4], local;
        if (regions[i]->GetId() != kRunwayId || f->GetRegionRect(c, regions[i]) != 1) {
            continue;
        }
        // The longer of two adjacent sides gives the runway's direction, here turned into the
        // airplane's axes.
        attitude.WorldToLocal(local, KwLongerVector3(c[1] - c[0], c[2] - c[1]));
        // The sign is dropped, so the airplane may face either end of the runway. For a side with
        // 2000 m along z, up to about 174 m along x still counts as aligned. A runway crossing at
        // a wider angle is skipped.
        if (fabs(local.z()) * kAlignedTangent <= fabs(local.x())) {
            continue;
        }
        for (int k = 0; k < exits.GetN(); ++k) {
            KwArray<KwVec3, 1> points;
            double z;
            f->GetPointSetPoints(points, exits[k]);
            // The smallest z is the nearest exit ahead. IsExitAhead must stay first in the
            // condition, because z has a value only once it has returned 1.
            if (IsExitAhead(z, points, c, position, attitude) == 1 && (best == nullptr || z < bestZ)) {
                best = exits[k];
                bestZ = z;
            }
        }
    }
    KwArray<KwVec3, 1> points;
    // Only the chosen set was kept, not its points, so they are fetched again here.
    if (best == nullptr || f->GetPointSetPoints(points, best) != 1) {
        return 0;
    }
    path.Set(points.GetN(), points.GetArray());
    return 1;
}

int AvSimQueries::GetRegionCenterByTag(KwVec3 &center, const char *tag) const
{
    const KwArray<AvField *> &fields = objects.Fields();
    KwSceneryRegionList regions;
    for (int i = 0; i < fields.GetN(); ++i) {
        KwVec3 c[4];
        // Only the first region of the first field that knows the tag is used; if its corners
        // cannot be had, the search goes on with the next field.
        if (fields[i]->GetRegionsByTag(regions, tag) == 1 && regions.GetN() > 0 &&
            fields[i]->GetRegionRect(c, regions[0]) == 1) {
            center = CenterOf(c);
            return 1;
        }
    }
    return 0;
}

// Takes the first match in field order. The result can be handed to GetPointSetPoints, which finds
// the field again through the set's owners.
const KwSceneryPointSet *AvSimQueries::FindMotionPathByTag(const char *tag) const
{
    const KwArray<AvField *> &fields = objects.Fields();
    KwSceneryPointSetList sets;
    for (int i = 0; i < fields.GetN(); ++i) {
        if (fields[i]->GetPointSetsByTag(sets, tag) == 1 && sets.GetN() > 0) {
            return sets[0];
        }
    }
    return nullptr;
}

KwVec3 AvSimQueries::GetTowerPosition(int index) const
{
    const KwArray<KwVec3> &towers = objects.GetTowerPositions();
    return (0 <= index && index < towers.GetN()) ? towers[index] : KwVec3(0, 0, 0);
}

// Only airplanes in the lattice cells around the position are tested, so a shell reaching beyond
// those cells is not checked there. Ground objects are not considered.
int AvSimQueries::IsSpaceOccupied(const KwShellVisual &shell, const KwVec3 &position, const KwAttitude &attitude)
{
    KwShellVisual placed;
    // The matrix is set on a copy, which leaves the caller's shell where it was. The collision
    // test needs both shells in world coordinates.
    placed.CopyFrom(shell);
    placed.SetMatrix(AvPlacementMatrix(position, attitude));
    AvLatticeCells cells;
    lattice.GetNeighborCell(cells, position);
    for (int i = 0; i < cells.GetN(); ++i) {
        const AvLatticeElement &e = lattice.GetElement(cells[i]);
        for (int k = 0; k < e.airplanes.GetN(); ++k) {
            AvAirplane *a = e.airplanes[k];
            // The life test comes first and spares the costly shell test for airplanes that do not
            // count.
            if (a->IsAlive() == 1 && KwCheckShellCollision(placed, a->GetPlacedCollisionShell()) == KWTRUE) {
                return 1;
            }
        }
    }
    return 0;
}
