#include <math.h>

#include "core/kwarray.h"
#include "geometry/scenery/kwsceneryitem.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/ground/avground.h"
#include "world/objects/avterrainquery.h"

namespace {

int NearZero(double v)
{
    return fabs(v) < KwTolerance;
}

double Limit(double v, double limit)
{
    return v < -limit ? -limit : (v > limit ? limit : v);
}

// A direction turned by minus the heading in the xz plane: into the
// object's heading frame.
KwVec3 ToHeadingFrame(const KwVec3 &d, double heading)
{
    const double c = cos(-heading), s = sin(-heading);
    return KwVec3(c * d.x() - s * d.z(), d.y(), s * d.x() + c * d.z());
}

// The next point reached: on a loop the first follows the last.
void Advance(int &next, int count, int loop)
{
    if (++next >= count && loop) {
        next = 0;
    }
}

}  // namespace

void AvGround::MoveAlongPath(const AvTerrainQuery *terrain, double dt)
{
    AvGroundProperty &g = prop;
    const int still = g.velocity.GetSquareLength() == 0.0 && NearZero(g.turnRate) && NearZero(g.constHeadingRate) &&
                      NearZero(g.constPitchRate) && NearZero(g.constBankRate);
    if (!still) {
        KwAttitude a = g.GetAttitude();
        KwVec3 p = g.GetPosition() + (a * g.velocity) * dt;
        a.SetH(a.h() + g.turnRate * dt);
        if (!NearZero(g.constHeadingRate)) {
            a.TurnLeft(g.constHeadingRate * dt);
        }
        if (!NearZero(g.constPitchRate)) {
            a.PitchUp(g.constPitchRate * dt);
        }
        a.SetB(a.b() + g.constBankRate * dt);
        if ((g.flags & AVGROUNDFLAG_HUGGROUND) != 0 && terrain != nullptr &&
            (p - g.GetPosition()).GetSquareLength() >= KwTolerance * KwTolerance) {
            double e;
            KwVec3 n;
            terrain->GetElevationAndNormal(e, n, p.x(), p.z());
            n.Normalize();
            n = n.y() < 0.0 ? n * -1.0 : n;
            const KwVec3 f = a * KwVec3(0, 0, 1);
            p.SetY(e);
            KwVec3 fxn, forward;
            KwCrossProduct(fxn, f, n);
            KwCrossProduct(forward, n, fxn);
            a.AlignToForwardAndUp(forward, n);
        }
        SetPosition(p);  // a carrier's occupants and deck ILS come along
        SetAttitude(a);
        if (motionPath != nullptr) {
            SteerAlongPath(terrain);
        } else if (g.IsAircraftCarrier()) {
            g.GetAircraftCarrierProperty()->UpdatePatrol(dt);
        }
    } else if (motionPath != nullptr) {
        SteerAlongPath(terrain);
    } else if (g.IsAircraftCarrier()) {
        g.GetAircraftCarrierProperty()->UpdatePatrol(dt);
    }
    g.motionClock += dt;
}

// Velocity and turn rate toward the next point of the path.
void AvGround::SteerAlongPath(const AvTerrainQuery *terrain)
{
    AvGroundProperty &g = prop;
    KwArray<KwVec3, 1> points;
    if (terrain == nullptr || terrain->GetPointSetPoints(points, motionPath) != 1 || points.GetN() == 0 ||
        nextPathPoint >= points.GetN()) {
        g.velocity = KwVec3(0, 0, 0);
        g.turnRate = 0.0;
        return;
    }
    const int floats = (g.flags & AVGROUNDFLAG_CANFLOAT) != 0;
    if (motionPathOption == 1 && motionVector.GetSquareLength() == 0.0) {
        motionVector = g.GetPosition() - points[0];
        if (!floats) {
            motionVector.SetY(0.0);
        }
    }
    nextPathPoint = nextPathPoint < 0 ? 0 : nextPathPoint;
    KwVec3 d = points[nextPathPoint] + motionVector - g.GetPosition();
    if (!floats) {
        d.SetY(0.0);
    }
    if (d.GetSquareLength() < 10.0) {
        Advance(nextPathPoint, points.GetN(), motionPath->IsLoop());
    }
    if (floats && d.Normalize() != KWOK) {
        g.velocity = KwVec3(0, 0, 0);
        g.turnRate = 0.0;
        return;
    }
    if (!floats && g.GetAirTarget() == nullptr && g.groundTarget == nullptr) {
        KwAttitude ahead;
        ahead.AlignToForward(d);
        g.gunAttitude = g.missileAttitude = g.cannonAttitude = ahead;
    }
    const KwVec3 local = ToHeadingFrame(d, g.GetAttitude().h());
    g.turnRate = Limit(3.0 * atan2(-local.x(), local.z()), g.maxTurnRate);
    g.velocity = floats ? g.maxSpeed * local : KwVec3(0, 0, g.maxSpeed);
}
