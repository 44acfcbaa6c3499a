// ControlToRelativePosition: flying to a point that moves with a reference
// airplane (formation slots, pursuit). The bank follows the geometry of the
// point seen along the own flight path; the load factor blends a law that
// holds the reference's flight path with one that points the nose at the
// point, and a long stretch of negative load with the point out to the side
// rolls the airplane over instead.

#include <math.h>

#include "core/kwconstants.h"
#include "geometry/kwline.h"
#include "geometry/kwplane.h"
#include "geometry/kwtrig.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avautopilot.h"
#include "world/airplane/avautopilotmath.h"

namespace {

const double rollOverAfter = 5.0;     // s of negative load before a roll-over
const double rollOverLength = 2.0;    // s, at most

double Larger(double a, double b)
{
    return fabs(a) > fabs(b) ? fabs(a) : fabs(b);
}

// How nearly the vector points straight ahead (z): 0 off a cone of about
// 30 degrees, 1 inside about 20 degrees; 0 for a zero vector.
double AheadWeight(const KwVec3 &v)
{
    const double l = v.Length();
    return l > KwTolerance ? KwClamp((v.z() / l - 0.86025) / 0.079443, 0.0, 1.0) : 0.0;
}

// The angle of the line where the plane of the target's forward and up
// vectors (in the flight-path frame) meets the frame's z = 0 plane; 0 when
// they do not meet.
double CrossingAngle(const KwVec3 &forward, const KwVec3 &up)
{
    KwVec3 normal;
    KwCrossProduct(normal, forward, up);
    if (normal.Normalize() != KWOK) {
        return 0.0;
    }
    KwVec3 point, d;
    const KwPlane a(KwVec3(0, 0, 0), normal), b(KwVec3(0, 0, 0), KwVec3(0, 0, 1));
    if (KwIntersectTwoPlanes(point, d, a, b) != KWOK) {
        return 0.0;
    }
    return KwAtan2(d.y() >= 0.0 ? -d.x() : d.x(), fabs(d.y()));  // atan(-dx / dy)
}

// The point and the reference's motion seen from the airplane: r is the
// point and t the reference's velocity in the flight-path frame (the
// airplane's attitude turned to its velocity's heading); with gun lead the
// point moves to where a bullet fired now meets it.
struct Relative {
    KwAttitude frameT;  // the reference's attitude turned to its velocity
    KwAttitude frameH;  // the flight-path frame
    KwVec3 targetUp, velocity, point, r, t;
};

Relative MeasureRelative(const AvAirplane &airplane, const KwVec3 &target, const KwAttitude &targetAttitude,
                         const KwVec3 &targetVelocity, int gunLead)
{
    const AvAirplaneProperty &prop = airplane.GetProperty();
    const KwVec3 &own = airplane.GetPosition();
    const KwAttitudeSinCos &att = prop.GetAttitudeSines();
    Relative m;
    targetAttitude.ComputeUp(m.targetUp);
    m.frameT = targetAttitude;
    if (targetVelocity.Length() > KwTolerance) {
        m.frameT.AlignToForwardAndUp(targetVelocity, m.targetUp);
    }
    KwVec3 localVelocity;
    prop.GetVelocity(m.velocity);
    att.WorldToLocal(localVelocity, m.velocity);
    m.frameH = att.Attitude();
    m.frameH.TurnLeft(KwAtan2(-localVelocity.x(), localVelocity.z()));

    m.point = target;
    m.frameH.WorldToLocal(m.r, m.point - own);
    m.frameH.WorldToLocal(m.t, targetVelocity);
    if (gunLead == 1 && 0.0 < m.r.z() && m.r.z() < 500.0) {
        KwVec3 gun, direction;
        prop.GetGunPositionAndDirection(gun, direction);
        m.r -= gun;
        const double closing = prop.GetBulletSpeed() - m.t.z();
        const double tf = fabs(closing) > KwTolerance ? m.r.z() / closing : -1.0;
        if (tf > 0.0) {
            KwVec3 a;
            prop.GetAcceleration(a);
            m.point = target + targetVelocity * tf + a * (0.5 * tf * tf);
            m.point.AddY(4.9035 * tf * tf);
            m.frameH.WorldToLocal(m.r, m.point - own);
        }
    }
    return m;
}

}  // namespace

double AvAutopilot::ControlToRelativePosition(AvAirplane &airplane, AvAutopilotSimulation *, const KwVec3 &target,
                                              const KwAttitude &targetAttitude, const KwVec3 &targetVelocity,
                                              const double &loadFactor, const double &step, const double &maxG,
                                              const double &minG, int gunLead)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    const double dt = step > 0.001 ? step : 0.001;  // the rates divide by it
    const Relative m = MeasureRelative(airplane, target, targetAttitude, targetVelocity, gunLead);
    const KwVec3 &r = m.r;
    const double result = fabs(r.z()) < KwTolerance ? KW_PI / 2.0 : Larger(r.x(), r.y()) / fabs(r.z());

    KwVec3 up;
    prop.GetAttitudeSines().ComputeUp(up);
    const double presentG = prop.GetG();
    if (RollOverOnNegativeLoad(prop, up, r, presentG, dt) == 1) {
        return result;
    }
    SteerBankToRelative(airplane, targetAttitude, m.frameH, m.targetUp, r, m.t, loadFactor, presentG, dt);

    if (r.z() > 0.0 && prop.IsOnGround() != 1) {
        prop.SetRudderForSideslip(KwAtan2(r.x(), r.z()));
    } else {
        prop.SetRudder(0.0);
    }
    prop.ComputeAutoRudder(dt);
    SteerLoadToRelative(airplane, m.frameT, m.velocity, m.point, r, m.t, up, loadFactor, maxG, minG, gunLead, dt);
    return result;
}

// A long stretch of negative load with the point out to the side rolls the
// airplane over (its up vector turned over) instead; 1 while rolling over.
int AvAutopilot::RollOverOnNegativeLoad(AvAirplaneProperty &prop, const KwVec3 &up, const KwVec3 &r,
                                        double presentG, double dt)
{
    if (r.x() > 11.4 * Larger(r.y(), r.z()) && presentG < -0.5) {
        negativeGTime += dt;
        if (negativeGTime >= rollOverAfter) {
            negativeGTime = 0.0;
            rollOverTimeLeft = rollOverLength;
            rollOverUp = -up;
        }
    } else {
        negativeGTime = 0.0;
    }
    if (rollOverTimeLeft > 0.0) {
        rollOverTimeLeft -= dt;
        prop.SetBankControllerUpVector(rollOverUp, avNoRollRateLimit);
        prop.SetGController(0.0);
        if (KwDot3(up, rollOverUp) > 0.707) {
            rollOverTimeLeft = 0.0;
        }
        return 1;
    }
    return 0;
}

// The bank: toward the point's bearing and its rate while the point lies
// ahead and the reference flies along or against the own path; matching the
// reference's wings when the point is nearly ahead; else toward the point.
void AvAutopilot::SteerBankToRelative(AvAirplane &airplane, const KwAttitude &targetAttitude,
                                      const KwAttitude &frameH, const KwVec3 &targetUp, const KwVec3 &r,
                                      const KwVec3 &t, double loadFactor, double presentG, double dt)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    const double bank = airplane.GetAttitude().b();
    const double m = Larger(r.x(), r.y()), mt = Larger(t.x(), t.y());
    if (r.z() > m && (t.z() > mt || t.z() < -2.0 * mt)) {
        const double beta = KwAtan2(-r.x(), r.z());
        const double rate = (beta - previousBearing) / dt;
        previousBearing = beta;
        KwVec3 forwardW, forwardH, upH;
        targetAttitude.ComputeForward(forwardW);
        frameH.WorldToLocal(forwardH, forwardW);
        frameH.WorldToLocal(upH, targetUp);
        double b = KwClamp(5.0 * rate + 3.0 * beta, AvDeg(-45.0), AvDeg(45.0));
        if (presentG < 0.0) {
            b = -b;
        }
        b = KwClamp(b + CrossingAngle(forwardH, upH), AvDeg(-120.0), AvDeg(120.0));
        prop.SetBankController(bank + 1.2 * b, avNoRollRateLimit);
    } else if (r.z() > 0.0 && ((fabs(r.x()) < 0.0875 * r.z() && fabs(r.y()) < 0.0875 * r.z()) ||
                               (-0.2679 * r.z() < r.y() && r.y() < 0.0875 * r.z() && t.y() > 0.0))) {
        KwVec3 forwardW, forwardH, upH;
        targetAttitude.ComputeForward(forwardW);
        frameH.WorldToLocal(forwardH, forwardW);
        frameH.WorldToLocal(upH, loadFactor < 0.0 ? -targetUp : targetUp);
        const KwVec3 &v = forwardH.x() * forwardH.x() + forwardH.y() * forwardH.y() >
                                  upH.x() * upH.x() + upH.y() * upH.y()
                              ? forwardH
                              : upH;
        const double e = KwClamp(KwAtan2(-v.x(), v.y()), AvDeg(-120.0), AvDeg(120.0));
        const double s = presentG > 0.0 ? 1.0 : -1.0;
        const double l = KwClamp(AvDeg(-40.0) * r.x() / r.z(), AvDeg(-10.0), AvDeg(10.0));
        prop.SetBankController(bank + e + s * l, avNoRollRateLimit);
    } else {
        const double e = KwClamp(KwAtan2(-r.x(), r.y()), AvDeg(-120.0), AvDeg(120.0));
        prop.SetBankController(bank + 1.2 * e, avNoRollRateLimit);
    }
}

// The load factor: a law that holds the reference's flight path (g1) and
// one that points the nose at the point (g2), blended toward the first when
// both the point and the reference's motion lie ahead and close.
void AvAutopilot::SteerLoadToRelative(AvAirplane &airplane, const KwAttitude &frameT, const KwVec3 &velocity,
                                      const KwVec3 &point, const KwVec3 &r, const KwVec3 &t, const KwVec3 &up,
                                      double loadFactor, double maxG, double minG, int gunLead, double dt)
{
    KwVec3 q, direction = velocity, directionT, upT;
    frameT.WorldToLocal(q, airplane.GetPosition() - point);
    if (direction.Normalize() != KWOK) {
        direction = KwVec3(0, 0, 0);
    }
    frameT.WorldToLocal(directionT, direction);
    frameT.WorldToLocal(upT, up);
    const double e1 = KwAtan2(-q.y(), fmax(-q.z(), 50.0));
    pitchIntegral = KwClamp(pitchIntegral + e1 * dt, AvDeg(-3.0), AvDeg(3.0));
    const double d1 = (e1 - pitchPrevious) / dt;
    pitchPrevious = e1;
    double g1 = 0.33333 * (e1 + pitchIntegral + d1) * KW_DEGREE_PER_RADIAN;
    if (gunLead != 1) {
        g1 -= 10.0 * directionT.y();
    }
    if (upT.y() < 0.0) {
        g1 = -g1;
    }
    const double e2 = KwAtan2(r.y(), r.z());
    const double limit2 = gunLead == 1 ? AvDeg(30.0) : AvDeg(3.0);
    pathAngleIntegral = KwClamp(pathAngleIntegral + e2 * dt, -limit2, limit2);
    const double d2 = (e2 - pathAnglePrevious) / dt;
    pathAnglePrevious = e2;
    const double g2 = 0.33333 * (e2 + pathAngleIntegral + d2) * KW_DEGREE_PER_RADIAN;

    const double wd = r.z() < 300.0 ? 1.0 : KwClamp((600.0 - r.z()) / 300.0, 0.0, 1.0);
    const double alpha = KwClamp(AheadWeight(t) * AheadWeight(r) * wd * KwClamp(2.0 - loadFactor, 0.0, 1.0), 0.0, 1.0);
    KwVec3 worldUp;
    airplane.GetAttitude().WorldToLocal(worldUp, KwVec3(0, 1, 0));
    const double g = KwClamp(alpha * g1 + (1.0 - alpha) * g2 + worldUp.y(), minG, maxG);
    airplane.GetProperty().SetGController(g);
}
