// View-volume tests and the culled drawing and shadow of a shell visual.

#include "geometry/models/kwshellvisualview.h"

#include "geometry/models/kwshellvisual.h"
#include "geometry/models/kwshellvisualdraw.h"

namespace {

// Slot k means the same limit in the array of one point and in the tally over all points, so both
// must keep the order set below.
enum { NUM_VIEW_LIMIT = 10 };

// Sets out[k] to 1 for every limit k the eye-space point lies beyond; 1 when
// there is at least one.
bool BeyondLimits(int out[NUM_VIEW_LIMIT], const KwVec3 &e, double nearLimit, double farLimit, double slope)
{
    double z = e.z();
    // The side limits stay fixed while the cone limits widen with depth. With farLimit 1000 and
    // slope 0.5, side is 500: at z 100 the cone is 50, so x 60 is beyond the cone but within the
    // side; at z 2000 the cone is 1000, so x 700 is within the cone but beyond the side.
    double side = farLimit * slope;
    double cone = slope * z;
    // The comparisons are strict, so a point exactly on a limit counts as within it.
    out[0] = z > farLimit;
    out[1] = z < nearLimit;
    out[2] = e.x() > side;
    out[3] = e.x() > cone;
    out[4] = e.x() < -side;
    out[5] = e.x() < -cone;
    out[6] = e.y() > side;
    out[7] = e.y() > cone;
    out[8] = e.y() < -side;
    out[9] = e.y() < -cone;
    for (int k = 0; k < NUM_VIEW_LIMIT; ++k) {
        if (out[k]) {
            return true;
        }
    }
    return false;
}

}  // namespace

int KwArePointsInViewVolume(int n, const KwVec3 p[], const KwMatrix4x4 &m, double nearLimit,
                            double farLimit, double slope)
{
    int count[NUM_VIEW_LIMIT] = {0};
    for (int i = 0; i < n; ++i) {
        KwVec3 e;
        m.Transform(e, p[i], 1.0);
        int beyond[NUM_VIEW_LIMIT];
        if (!BeyondLimits(beyond, e, nearLimit, farLimit, slope)) {
            return 1;
        }
        for (int k = 0; k < NUM_VIEW_LIMIT; ++k) {
            count[k] += beyond[k];
        }
    }
    // With four corners beyond plus x and four beyond minus x the tallies are 4 and 4; neither
    // reaches 8, so the box counts as possibly visible.
    for (int k = 0; k < NUM_VIEW_LIMIT; ++k) {
        if (count[k] == n) {
            return 0;
        }
    }
    return 1;
}

void KwMultiplyPlacement(KwMatrix4x4 &m, const KwVec3 &pos, const KwAttitude &att)
{
    m.Translate(pos);
    m.RotateByHeading(att.h());
    m.RotateByPitch(att.p());
    m.RotateByBank(att.b());
}

void KwMultiplyShadowPlacement(KwMatrix4x4 &m, double groundHeight, const KwVec3 &pos, const KwAttitude &att)
{
    // Each step multiplies on the right, so a point meets the placement first, then the
    // flattening, then the lift to the ground. For an object at (5, 20, 7) over ground height 3,
    // its origin becomes (5, 20, 7), then (5, 0, 7), then (5, 3, 7).
    m.Translate(0.0, groundHeight, 0.0);
    m.Scale(1.0, 0.0, 1.0);
    KwMultiplyPlacement(m, pos, att);
}

void KwBoxCorners(KwVec3 corner[8], const KwVec3 &min, const KwVec3 &max)
{
    for (int i = 0; i < 8; ++i) {
        // Index 5 is binary 101 and gives max x, min y and max z.
        corner[i].Set((i & 1) ? max.x() : min.x(), (i & 2) ? max.y() : min.y(), (i & 4) ? max.z() : min.z());
    }
}

int KwIsBoxInViewVolume(const KwVec3 &min, const KwVec3 &max, const KwMatrix4x4 &m, double nearLimit,
                        double farLimit, double slope)
{
    KwVec3 corner[8];
    KwBoxCorners(corner, min, max);
    return KwArePointsInViewVolume(8, corner, m, nearLimit, farLimit, slope);
}

void KwShellVisual::DrawShadow(const KwMatrix4x4 &view, const KwVec3 &pos, const KwAttitude &att,
                               double groundHeight, double nearLimit, double farLimit, double slope)
{
    KwMatrix4x4 m(view);
    KwMultiplyShadowPlacement(m, groundHeight, pos, att);
    KwVec3 min, max;
    BoundingBox(min, max);
    if (KwIsBoxInViewVolume(min, max, m, nearLimit, farLimit, slope) == 1) {
        DrawShadowAt(pos, att, groundHeight);
    }
}

void KwShellVisual::DrawAtPosition(const KwMatrix4x4 &view, const KwVec3 &pos, const KwAttitude &att,
                                   double nearLimit, double farLimit, double slope, int flags)
{
    KwMatrix4x4 m(view);
    // The placement goes into the copy for the test alone; the drawing call gets the plain view
    // with pos and att beside it.
    KwMultiplyPlacement(m, pos, att);
    KwVec3 min, max;
    BoundingBox(min, max);
    if (KwIsBoxInViewVolume(min, max, m, nearLimit, farLimit, slope) == 1) {
        kwModelDrawing.Get().DrawShellAtPosition(*this, view, pos, att, flags);
    }
}

void KwShellVisual::DrawAtPositionAll(const KwMatrix4x4 &view, const KwVec3 &pos, const KwAttitude &att,
                                      double nearLimit, double farLimit, double slope)
{
    DrawAtPosition(view, pos, att, nearLimit, farLimit, slope, 3);
}
