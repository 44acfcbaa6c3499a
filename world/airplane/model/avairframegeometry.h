#ifndef AVAIRFRAMEGEOMETRY_H
#define AVAIRFRAMEGEOMETRY_H

// Points of an airplane's frame from its data: the gear contact points
// (LEFTGEAR, RIGHGEAR, WHELGEAR), the arrester hook, the vapour point that
// moves with the wing sweep, and the two ground angles: the pitch at which
// the tail touches the ground, and the pitch at which the airplane stands on
// its gear. The angles come from the collision shell when a template loads
// both the property and the shell; the data keeps them.
//
// Points in the airplane's frame (x right, y up, z forward) unless "world",
// where they go through the airplane's matrix.

#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"
#include "world/airplane/avairplanedata.h"

class KwShell;

class AvAirframeGeometry
{
public:
    explicit AvAirframeGeometry(const AvAirplaneData &data) : data(data)
    {
    }

    // m: the largest depth of a gear point below the origin.
    double GetLandingGearHeight() const;
    // The rearmost gear point on the centre line, and the foremost.
    void GetRearGearPosition(const KwMatrix4x4 &matrix, KwVec3 &world) const;
    void GetFrontGearPosition(const KwMatrix4x4 &matrix, KwVec3 &world) const;
    void GetArresterPosition(const KwMatrix4x4 &matrix, KwVec3 &world) const;
    // A world height that every gear point the matrix (a placement) places
    // lies above, from its translation alone: a rotation's row moves a
    // point by at most the sum of its coordinates' sizes, less a margin far
    // beyond the rounding of placing the points. NaN for a NaN in the data.
    double GetLowestGearBound(const KwMatrix4x4 &matrix) const;
    // VAPORPO0, or with VARGEOMW its blend toward VAPORPO1 by the sweep.
    void GetVaporPosition(double variableGeometryWing, KwVec3 &position) const;
    // The stored angles (rad); a warning when they were never computed.
    double GetTailStrikeAngle(double factor) const;
    double GetGroundStaticAngle() const;

    // The ground angles from the shell's vertices (its own frame, the
    // airplane's), stored in the data. 1.
    static int CheckCollisionShell(AvAirplaneData &data, const KwShell &shell);
    static int CheckCollisionVertices(AvAirplaneData &data, int n, const KwVec3 *vertices);

private:
    const AvAirplaneData &data;
};

#endif
