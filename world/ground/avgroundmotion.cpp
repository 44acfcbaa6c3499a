/*
 * Moves a ground object by one time step and then steers it for the next. The step applies the
 * velocity and turn rates left by the previous one, fits the object to the terrain if asked, and
 * stores the pose through the setters. Steering comes last, so it aims from the new pose. A motion
 * path takes precedence over a carrier's patrol.
 */
#include <math.h>

#include "core/kwarray.h"
#include "core/kwclamp.h"
#include "geometry/scenery/kwsceneryitem.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/ground/avground.h"
#include "world/objects/avterrainquery.h"

namespace {

int NearZero(double v)
{
    return fabs(v) < KwTolerance;
}

// A direction turned by minus the heading in the xz plane: into the
// object's heading frame.
KwVec3 ToHeadingFrame(const KwVec3 &d, double heading)
{
    // Heading pi/2 faces -x: there c is 0 and s is -1, so the direction (-1, 0, 0) becomes (0, 0,
    // 1), dead ahead.
    const double c = cos(-heading), s = sin(-heading);
    return KwVec3(c * d.x() - s * d.z(), d.y(), s * d.x() + c * d.z());
}

// The next point reached: on a loop the first follows the last.
void Advance(int &next, int count, int loop)
{
    // Off a loop, next may reach count, which SteerAlongPath takes as the end of the path and
    // stops the object.
    if (++next >= count && loop) {
        next = 0;
    }
}

}  // namespace

void AvGround::MoveAlongPath(const AvTerrainQuery *terrain, double dt)
{
    AvGroundProperty &g = prop;
    const int still = g.status.velocity.GetSquareLength() == 0.0 && NearZero(g.status.turnRate) &&
                      NearZero(g.data.constHeadingRate) && NearZero(g.data.constPitchRate) &&
                      NearZero(g.data.constBankRate);
    if (!still) {
        KwAttitude a = g.GetAttitude();
        // The velocity is in the object's own axes, so it is turned by the attitude held before
        // this step's rotation.
        KwVec3 p = g.GetPosition() + (a * g.status.velocity) * dt;
        a.SetH(a.h() + g.status.turnRate * dt);
        if (!NearZero(g.data.constHeadingRate)) {
            a.TurnLeft(g.data.constHeadingRate * dt);
        }
        if (!NearZero(g.data.constPitchRate)) {
            a.PitchUp(g.data.constPitchRate * dt);
        }
        a.SetB(a.b() + g.data.constBankRate * dt);
        // An object that only turns on the spot keeps its height and tilt.
        if ((g.data.flags & AVGROUNDFLAG_HUGGROUND) != 0 && terrain != nullptr &&
            (p - g.GetPosition()).GetSquareLength() >= KwTolerance * KwTolerance) {
            double e;
            KwVec3 n;
            terrain->GetElevationAndNormal(e, n, p.x(), p.z());
            n.Normalize();
            n = n.y() < 0.0 ? n * -1.0 : n;
            const KwVec3 f = a * KwVec3(0, 0, 1);
            p.SetY(e);
            KwVec3 fxn, forward;
            // The two cross products take out of f its part along n, leaving the forward direction
            // that lies in the slope. For n (0, 1, 0) and f (0, 0.6, 0.8) the result is (0, 0,
            // 0.8).
            KwCrossProduct(fxn, f, n);
            KwCrossProduct(forward, n, fxn);
            a.AlignToForwardAndUp(forward, n);
        }
        SetPosition(p);  // a carrier's occupants and deck ILS come along
        SetAttitude(a);
        if (path.motionPath != nullptr) {
            SteerAlongPath(terrain);
        } else if (g.IsAircraftCarrier()) {
            g.GetAircraftCarrierProperty()->UpdatePatrol(dt);
        }
    } else if (path.motionPath != nullptr) {
        // An object at rest must still be steered, since this is what gives it its first velocity.
        SteerAlongPath(terrain);
    } else if (g.IsAircraftCarrier()) {
        g.GetAircraftCarrierProperty()->UpdatePatrol(dt);
    }
    g.status.motionClock += dt;
}

// Velocity and turn rate toward the next point of the path.
void AvGround::SteerAlongPath(const AvTerrainQuery *terrain)
{
    AvGroundProperty &g = prop;
    KwArray<KwVec3, 1> points;
    if (terrain == nullptr || terrain->GetPointSetPoints(points, path.motionPath) != 1 || points.GetN() == 0 ||
        path.nextPathPoint >= points.GetN()) {
        g.status.velocity = KwVec3(0, 0, 0);
        g.status.turnRate = 0.0;
        return;
    }
    const int floats = (g.data.flags & AVGROUNDFLAG_CANFLOAT) != 0;
    if (path.motionPathOption == 1 && path.motionVector.GetSquareLength() == 0.0) {
        // The offset from the first point shifts the whole path: an object at (100, 0, 50) with
        // the first point at the origin keeps 100 m and 50 m off each point.
        path.motionVector = g.GetPosition() - points[0];
        if (!floats) {
            path.motionVector.SetY(0.0);
        }
    }
    path.nextPathPoint = path.nextPathPoint < 0 ? 0 : path.nextPathPoint;
    KwVec3 d = points[path.nextPathPoint] + path.motionVector - g.GetPosition();
    if (!floats) {
        d.SetY(0.0);
    }
    // Within about 3.2 m the point counts as reached; this step still steers by the old d.
    if (d.GetSquareLength() < 10.0) {
        Advance(path.nextPathPoint, points.GetN(), path.motionPath->IsLoop());
    }
    // A floating object's velocity is scaled from d, which therefore must have unit length; the
    // others use only its direction.
    if (floats && d.Normalize() != KWOK) {
        g.status.velocity = KwVec3(0, 0, 0);
        g.status.turnRate = 0.0;
        return;
    }
    if (!floats && g.GetAirTarget() == nullptr && g.arms.groundTarget == nullptr) {
        KwAttitude ahead;
        ahead.AlignToForward(d);
        g.arms.gunAttitude = g.arms.missileAttitude = g.arms.cannonAttitude = ahead;
    }
    const KwVec3 local = ToHeadingFrame(d, g.GetAttitude().h());
    // The turn rate is three times the heading error, held to the limit. A target 45 degrees to
    // the left asks for 3 * 0.785 = 2.36 rad/s before clamping.
    g.status.turnRate = KwClamp(3.0 * atan2(-local.x(), local.z()), -g.data.maxTurnRate, g.data.maxTurnRate);
    g.status.velocity = floats ? g.data.maxSpeed * local : KwVec3(0, 0, g.data.maxSpeed);
}
