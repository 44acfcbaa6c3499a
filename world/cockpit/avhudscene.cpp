/*
 * Builds lines and points in world coordinates for the parts of the display that hang in the
 * scene. The three builders share one pattern: a direction or point is brought into the eye's
 * frame, placed or scaled there, and turned back to world coordinates around the eye. They hold no
 * state and append to the caller's list, and the marker and the circle test for a point behind the
 * eye before they add anything.
 */
#include "world/cockpit/avhudscene.h"

#include <math.h>

#include "core/kwconstants.h"

namespace {

// A point of the level frame seen as the pilot sees it: out of the
// airplane's pitch and bank, into the eye's attitude, at the eye.
struct Ladder
{
    KwAttitude tilt;
    const KwVec3 &eye;
    const KwAttitude &eyeAttitude;

    KwVec3 Place(double x, double y, double z) const
    {
        KwVec3 local, world;
        // The order matters: the level point first goes into the airplane's frame, then that
        // result is read as eye coordinates. In unbanked flight at 10 degrees of pitch, the
        // 10-degree rung thus lies straight ahead in the view.
        tilt.WorldToLocal(local, KwVec3(x, y, z));
        eyeAttitude.LocalToWorld(world, local);
        return world + eye;
    }
};

void Rung(AvDrawList &out, const Ladder &l, int o, const AvRgba &c)
{
    double s = 100.0 * sin(o * KW_PI / 180.0), co = 100.0 * cos(o * KW_PI / 180.0);
    for (int side : {1, -1}) {
        if (o >= 0) {
            // Two segments that meet, 20 to 26 and 26 to 32; below the horizon six dashes of 1 m
            // with gaps of 1 m run from 20 to 31.
            for (int x = 20; x < 32; x += 6) {
                out.Add(l.Place(side * x, s, co), c);
                out.Add(l.Place(side * (x + 6), s, co), c);
            }
        } else {
            for (int x = 20; x < 31; x += 2) {
                out.Add(l.Place(side * x, s, co), c);
                out.Add(l.Place(side * (x + 1), s, co), c);
            }
        }
    }
}

}  // namespace

void AvBuildPitchLadder(AvDrawList &out, std::vector<AvLadderLabel> &labels, const KwAttitude &airplane,
                        const KwVec3 &eye, const KwAttitude &eyeAttitude, const AvRgba &c)
{
    // Heading is left at zero so that the ladder stays ahead of the pilot whichever way the
    // airplane points.
    Ladder l{KwAttitude(0.0, airplane.p(), airplane.b()), eye, eyeAttitude};
    int p = (int)(airplane.p() * 180.0 / KW_PI);
    out.Begin(AVDRAW_LINELIST);
    for (int o = -90; o <= 90; o += 10) {
        // The upper end is excluded: a pitch of 10 gives the six rungs from -20 to 30.
        if (p - 30 <= o && o < p + 30) {
            Rung(out, l, o, c);
            double e = o * KW_PI / 180.0;
            labels.push_back(AvLadderLabel{l.Place(-32.0, 100.0 * sin(e), 100.0 * cos(e)), o});
        }
    }
    // Laid along the world's axes from the eye without the ladder's turning, so they stay truly
    // overhead and underfoot.
    for (double y : {100.0, -100.0}) {
        out.Add(eye + KwVec3(-30, y, 0), c);
        out.Add(eye + KwVec3(30, y, 0), c);
        out.Add(eye + KwVec3(0, y, -30), c);
        out.Add(eye + KwVec3(0, y, 30), c);
    }
}

int AvBuildFlightPathMarker(AvDrawList &out, const KwVec3 &eye, const KwAttitude &eyeAttitude,
                            const KwVec3 &velocity, const AvRgba &c)
{
    KwVec3 v, centre, forward, up, side;
    eyeAttitude.WorldToLocal(v, velocity);
    // Also keeps the division below away from zero, so an airplane at rest has no marker.
    if (!(v.z() > KwTolerance)) {
        return 0;
    }
    // Scales to a depth of 5 m: (10, 0, 100) becomes (0.5, 0, 5).
    eyeAttitude.LocalToWorld(centre, v * (5.0 / v.z()));
    centre += eye;
    eyeAttitude.LocalToWorld(forward, KwVec3(0, 0, 1));
    eyeAttitude.LocalToWorld(up, KwVec3(0, 1, 0));
    KwCrossProduct(side, forward, up);
    out.Begin(AVDRAW_LINESTRIP);
    for (int a = 0; a <= 360; a += 30) {
        double t = a * KW_PI / 180.0;
        out.Add(centre + side * (0.1 * cos(t)) + up * (0.1 * sin(t)), c);
    }
    out.Begin(AVDRAW_LINELIST);
    for (const KwVec3 &d : {side, -side, up}) {
        out.Add(centre + d * 0.1, c);
        out.Add(centre + d * 0.18, c);
    }
    return 1;
}

int AvBuildTargetCircle(AvDrawList &out, KwVec3 &labelAt, const KwVec3 &eye, const KwAttitude &eyeAttitude,
                        const KwVec3 &target, const KwVec3 &own, const AvRgba &c, int point, double startDeg,
                        double stepDeg)
{
    KwVec3 local, centre;
    eyeAttitude.WorldToLocal(local, target - eye);
    if (local.z() < 0.0) {
        return 0;
    }
    double d = local.Length();
    if (d > 5000.0) {
        // Distance and radius shrink together, so the circle keeps its apparent size: at 20000 m
        // the factor is 0.25 and the radius 5000 / 18, about 278 m.
        local *= 5000.0 / d;
        d = 5000.0;
    }
    eyeAttitude.LocalToWorld(centre, local);
    centre += eye;
    double r = d / 18.0, step = stepDeg > 0.0 ? stepDeg : 30.0;
    out.Begin(AVDRAW_LINESTRIP);
    // The small allowance keeps rounding from dropping the last point, which closes the circle
    // when the step divides 360.
    for (double a = startDeg; a <= startDeg + 360.0 + 1e-9; a += step) {
        KwVec3 p;
        eyeAttitude.LocalToWorld(p, KwVec3(r * cos(a * KW_PI / 180.0), r * sin(a * KW_PI / 180.0), 0.0));
        out.Add(centre + p, c);
    }
    eyeAttitude.LocalToWorld(labelAt, KwVec3(r, -r, 0.0));
    labelAt += centre;
    if (point == 1) {
        out.Begin(AVDRAW_POINTLIST);
        out.Add(centre, c);
    }
    // Measured from the drawn centre, which for a far target is the point pulled in to 5000 m; the
    // line does not depend on the point flag.
    if ((centre - own).Length() > KwTolerance) {
        out.Begin(AVDRAW_LINELIST);
        out.Add(centre, c);
        out.Add(own, c);
    }
    return 1;
}
