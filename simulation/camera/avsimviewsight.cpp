/*
 * Decides whether an airplane can be seen in a camera shot. The airplane's centre is first
 * projected onto the window, which rejects one that is too near or behind the eye, off the window
 * or too small. Five points on its body are then tested against the collision shells of the other
 * living airplanes and the living ground objects, and a single hidden point makes the answer 0.
 * The cheap tests come first, since the shell tests run for each point and object.
 */
#include "simulation/camera/avsimviewsight.h"

#include <math.h>

#include "geometry/kwpolygon.h"
#include "geometry/models/kwshellvisual.h"
#include "simulation/camera/avsimcamera.h"
#include "simulation/objects/avsimobjects.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"

namespace {

const double kNearestSeen = 1.0;  // m in front of the eye

// Projects p onto the segment and clamps to its ends: for a = (0,0,0), b = (4,0,0), p = (7,4,0), t
// is 1.75, cut to 1, and the distance is 5.
double DistanceToSegment(const KwVec3 &p, const KwVec3 &a, const KwVec3 &b)
{
    const KwVec3 ab = b - a;
    const double length2 = KwDot3(ab, ab);
    // A segment of almost no length would divide by zero, so it counts as the point a.
    double t = length2 > KwTolerance ? KwDot3(p - a, ab) / length2 : 0.0;
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    return (p - (a + ab * t)).Length();
}

int IsWithin(const KwVec3 &p, const KwVec3 &lo, const KwVec3 &hi)
{
    return p.x() >= lo.x() && p.x() <= hi.x() && p.y() >= lo.y() && p.y() <= hi.y() && p.z() >= lo.z() &&
           p.z() <= hi.z();
}

// 1 when the object's shell lies on the line of sight from the eye to the
// point, or holds the eye.
int Blocks(const AvExistence &object, const KwVec3 &eye, const KwVec3 &point)
{
    const KwShellVisual *shell = object.GetCollisionShell();
    // The bounding sphere spares the costlier shell tests for objects far from the line.
    if (shell == nullptr || DistanceToSegment(object.GetPosition(), eye, point) > object.GetApproximatedCollideRadius()) {
        return 0;
    }
    const KwAttitude &att = object.GetAttitude();
    KwVec3 start, along, hit, lo, hi;
    // The shell is in the object's own axes, so the eye and the direction are brought there
    // instead of moving the shell.
    att.WorldToLocal(start, eye - object.GetPosition());
    att.WorldToLocal(along, point - eye);
    // An eye inside the solid blocks the view without a ray; the box test avoids most of the
    // inside tests.
    if (shell->OwnFrameBoundingBox(lo, hi) == KWOK && IsWithin(start, lo, hi) &&
        shell->IsInsideSolid(start, 0) == KWSIDE_INSIDE) {
        return 1;
    }
    return shell->CastRay(hit, start, along) != nullptr ? 1 : 0;
}

int IsBlocked(const AvSimObjects &objects, const AvAirplane &airplane, const KwVec3 &eye, const KwVec3 &point)
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    for (int i = 0; i < airplanes.GetN(); ++i) {
        // The airplane looked at is left out, or its own shell would hide it.
        if (airplanes[i] != &airplane && airplanes[i]->IsAlive() && Blocks(*airplanes[i], eye, point)) {
            return 1;
        }
    }
    const KwArray<AvGround *> &grounds = objects.Grounds();
    for (int i = 0; i < grounds.GetN(); ++i) {
        if (grounds[i]->IsAlive() && Blocks(*grounds[i], eye, point)) {
            return 1;
        }
    }
    return 0;
}

// Points on the airplane, in world coordinates: the middle of its shell's
// vertices, which lies in the body, then the vertices farthest out across
// and along it (the wing tips, the nose and the tail).
void SightPoints(KwVec3 points[5], const AvAirplane &airplane)
{
    const KwShellVisual *shell = airplane.GetCollisionShell();
    KwVec3 local[5] = {KwVec3(0, 0, 0), KwVec3(0, 0, 0), KwVec3(0, 0, 0), KwVec3(0, 0, 0), KwVec3(0, 0, 0)};
    int n = 0;
    for (KwShellVtxHandle v = shell != nullptr ? shell->GetNextVertex(nullptr) : nullptr; v != nullptr;
         v = shell->GetNextVertex(v)) {
        KwVec3 p;
        shell->VertexPosition(p, v);
        local[0] += p;
        // The first vertex must seed the extremes: with x from 2 to 5, the initial 0 would
        // otherwise remain the minimum.
        local[1] = n == 0 || p.x() < local[1].x() ? p : local[1];
        local[2] = n == 0 || p.x() > local[2].x() ? p : local[2];
        local[3] = n == 0 || p.z() < local[3].z() ? p : local[3];
        local[4] = n == 0 || p.z() > local[4].z() ? p : local[4];
        ++n;
    }
    // Without vertices, points half a collision radius from the origin serve instead, and local[0]
    // stays at the origin.
    if (n == 0) {
        const double r = airplane.GetApproximatedCollideRadius() / 2.0;
        local[1] = KwVec3(-r, 0, 0);
        local[2] = KwVec3(r, 0, 0);
        local[3] = KwVec3(0, 0, -r);
        local[4] = KwVec3(0, 0, r);
    } else {
        local[0] = local[0] * (1.0 / n);
    }
    for (int i = 0; i < 5; ++i) {
        points[i] = airplane.GetPosition() + airplane.GetAttitude() * local[i];
    }
}

}  // namespace

int AvViewShowsAirplane(const AvSimObjects &objects, const AvCameraShot &shot, const AvAirplane &airplane, int width,
                        int height, double userZoom)
{
    KwVec3 local;
    shot.attitude.WorldToLocal(local, airplane.GetPosition() - shot.eye);
    // This also keeps the divisions by local.z() below away from zero.
    if (local.z() < kNearestSeen || width <= 0 || height <= 0) {
        return 0;
    }
    // Pixels per unit of x/z. At width 1280, zoom 1 and userZoom 1.8 it is about 905, so a point
    // 10 m right and 100 m ahead lies about 90.5 pixels right of the middle.
    const double magnification = width / 1.41421356 * shot.zoom * userZoom / 1.8;
    const double x = width / 2.0 + magnification * local.x() / local.z();
    const double y = height / 2.0 - magnification * local.y() / local.z();
    const double radius = magnification * airplane.GetApproximatedCollideRadius() / local.z();
    // The position test uses the centre alone. The least radius is a share of the width, and
    // magnification grows with the width too, so the size test gives the same result in a window
    // of any width.
    if (x < 0.0 || x > width || y < 0.0 || y > height || radius < AVSIGHT_MIN_RADIUS * width) {
        return 0;
    }
    KwVec3 points[5];
    SightPoints(points, airplane);
    for (const KwVec3 &point : points) {
        if (IsBlocked(objects, airplane, shot.eye, point) == 1) {
            return 0;
        }
    }
    return 1;
}
