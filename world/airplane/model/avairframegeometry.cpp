/*
 * Answers where the gear, arrester and vapor points of an airframe are, and at which pitch it
 * stands or strikes its tail. The point queries work from the airplane's data, most of them
 * through a matrix that takes body coordinates to the world, with y up and z forward. The two
 * angle getters only read stored results, so one of the collision checks has to run on the data
 * before them.
 */
#include "world/airplane/model/avairframegeometry.h"

#include <math.h>

#include "core/kwlog.h"
#include "geometry/kwtrig.h"
#include "geometry/mesh/kwshell.h"
#include "world/data/avunits.h"

double AvAirframeGeometry::GetLandingGearHeight() const
{
    // The height is the depth of the lowest gear point below the origin: y values of -1.5, -1.5
    // and -1.2 give 1.5.
    double h = -data.leftGear.y();
    h = -data.rightGear.y() > h ? -data.rightGear.y() : h;
    return -data.wheelGear.y() > h ? -data.wheelGear.y() : h;
}

void AvAirframeGeometry::GetRearGearPosition(const KwMatrix4x4 &matrix, KwVec3 &world) const
{
    KwVec3 rear;
    // If the left gear is not strictly rearmost, comparing the other two is enough, since on a tie
    // one of them has the same z.
    if (data.rightGear.z() > data.leftGear.z() && data.leftGear.z() < data.wheelGear.z()) {
        rear = data.leftGear;
    } else if (data.rightGear.z() < data.wheelGear.z()) {
        rear = data.rightGear;
    } else {
        rear = data.wheelGear;
    }
    // Puts the point on the centreline, as a main wheel sits off to one side; the front point
    // keeps its x.
    rear.SetX(0.0);
    matrix.Transform(world, rear, 1.0);
}

void AvAirframeGeometry::GetFrontGearPosition(const KwMatrix4x4 &matrix, KwVec3 &world) const
{
    KwVec3 front;
    if (data.rightGear.z() < data.leftGear.z() && data.leftGear.z() > data.wheelGear.z()) {
        front = data.leftGear;
    } else if (data.rightGear.z() > data.wheelGear.z()) {
        front = data.rightGear;
    } else {
        front = data.wheelGear;
    }
    matrix.Transform(world, front, 1.0);
}

void AvAirframeGeometry::GetArresterPosition(const KwMatrix4x4 &matrix, KwVec3 &world) const
{
    matrix.Transform(world, data.arrester, 1.0);
}

double AvAirframeGeometry::GetLowestGearBound(const KwMatrix4x4 &matrix) const
{
    // A rotation can lower a point by no more than its distance from the origin, and the sum of
    // the absolute coordinates is at least that distance. For (3, -2, 1) the reach is 6 against a
    // length of about 3.74, so the bound is cheap but not tight.
    const KwVec3 *gear[3] = {&data.wheelGear, &data.leftGear, &data.rightGear};
    double reach = 0.0, all = 0.0;
    for (const KwVec3 *g : gear) {
        const double r = fabs(g->x()) + fabs(g->y()) + fabs(g->z());
        reach = r > reach ? r : reach;
        all += r;
    }
    // A NaN loses the comparison with reach and would vanish there; the running sum carries it to
    // the caller.
    if (isnan(all)) {
        return all;
    }
    const double y = matrix.GetArray()[7];  // row 2, column 4: the translation's y
    // The small margins keep rounding from lifting the bound above a gear point's real height.
    return y - reach * (1.0 + 1.0e-9) - 1.0e-9 * fabs(y);
}

void AvAirframeGeometry::GetVaporPosition(double variableGeometryWing, KwVec3 &position) const
{
    if (data.hasVariableGeometryWing != 1) {
        position = data.vaporPoint0;
        return;
    }
    double w = variableGeometryWing;
    position = data.vaporPoint0 * (1.0 - w) + data.vaporPoint1 * w;
}

double AvAirframeGeometry::GetTailStrikeAngle(double factor) const
{
    if (data.groundAnglesComputed != 1) {
        KwLog(KWLOG_WARNING, "TailStrikeAngle is not computed for %s\n", data.identifier);
    }
    return data.tailStrikeAngle * factor;
}

double AvAirframeGeometry::GetGroundStaticAngle() const
{
    if (data.groundAnglesComputed != 1) {
        KwLog(KWLOG_WARNING, "GroundStaticAngle is not computed for %s\n", data.identifier);
    }
    return data.groundStaticAngle;
}

namespace {

// The ground angles of the gear: R is the rearmost gear point, F the
// foremost (as (z, y) pairs, sorted by z). Every collision-shell vertex
// behind R limits the pitch at which the tail touches the ground; one that
// is not above R would touch the ground while the airplane stands.
class GroundAngles
{
public:
    explicit GroundAngles(const AvAirplaneData &d) : data(d), tail(avPi / 2.0)
    {
        KwVec3 gear[3] = {d.leftGear, d.rightGear, d.wheelGear};
        int r = 0, f = 0;
        for (int i = 1; i < 3; ++i) {
            r = gear[i].z() < gear[r].z() ? i : r;
            f = gear[i].z() >= gear[f].z() ? i : f;
        }
        rear = gear[r];
        // Positive is nose up: a foremost wheel 1 m lower and 5 m ahead of the rearmost gives
        // about 11.3 degrees.
        standing = -KwAtan2(gear[f].y() - rear.y(), gear[f].z() - rear.z());
    }
    void Take(const KwVec3 &v)
    {
        if (v.z() >= rear.z()) {
            return;
        }
        double h = v.y() - rear.y();
        if (!(h > 0.0)) {
            KwLog(KWLOG_WARNING, "Warning : Wrong Collision Shell.\n   [%s]\n", data.identifier);
        }
        // A vertex 1 m above and 4 m behind the rear gear limits the pitch to about 14 degrees.
        // The smallest angle wins, and with no vertex behind the gear the initial 90 degrees
        // remain.
        double a = KwAtan2(h, rear.z() - v.z());
        tail = a < tail ? a : tail;
    }
    void Store(AvAirplaneData &d) const
    {
        // A vertex level with or below the rear gear gives an angle of zero or less, so the strike
        // angle is held at or above the standing one.
        d.tailStrikeAngle = tail > standing ? tail : standing;
        d.groundStaticAngle = standing;
        d.groundAnglesComputed = 1;
    }

private:
    const AvAirplaneData &data;
    KwVec3 rear;
    double standing;
    double tail;
};

}  // namespace

int AvAirframeGeometry::CheckCollisionShell(AvAirplaneData &data, const KwShell &shell)
{
    GroundAngles angles(data);
    for (KwShellVtxHandle v = shell.GetNextVertex(nullptr); v != nullptr; v = shell.GetNextVertex(v)) {
        const KwShellVertex *vertex = shell.GetVertex(v);
        if (vertex != nullptr) {
            angles.Take(vertex->Position());
        }
    }
    angles.Store(data);
    return 1;
}

int AvAirframeGeometry::CheckCollisionVertices(AvAirplaneData &data, int n, const KwVec3 *vertices)
{
    // The gear points are read here and the angles written only by Store, after the last vertex.
    // With n = 0 the vertices are not touched.
    GroundAngles angles(data);
    for (int i = 0; i < n; ++i) {
        angles.Take(vertices[i]);
    }
    angles.Store(data);
    return 1;
}
