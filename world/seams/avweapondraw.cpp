/*
 * Turns short descriptions of weapons and explosions into lines and lit triangles in world
 * coordinates. AvBuildWeapon and AvDrawWeaponShapes divide the weapons by kind and by whether a
 * shape is set, so a full picture needs both run over the same looks. For an explosion,
 * AvExplosionPaintOf derives radius and colour from its times, AvUnitSphereTriangles supplies
 * directions, and AvBuildExplosion scales those about the centre. No state is kept between calls.
 */
#include "world/seams/avweapondraw.h"

#include <math.h>

#include "core/kwconstants.h"
#include "world/objects/avvisual.h"
#include "world/weapons/avweapontype.h"

namespace {

// Appends to out the pieces of one sphere face whose corners are unit vectors, four for each
// level; at level 0 the face itself is the result.
void Split(const KwVec3 &a, const KwVec3 &b, const KwVec3 &c, int level, std::vector<KwVec3> &out)
{
    if (level <= 0) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        return;
    }
    // The sums need no halving because Normalize drops the length: (1,0,0) + (0,0,1) becomes about
    // (0.707, 0, 0.707). Faces that share an edge compute the same midpoint, so no gap opens
    // between them.
    KwVec3 ab = a + b, bc = b + c, ca = c + a;
    ab.Normalize();
    bc.Normalize();
    ca.Normalize();
    // Three corner pieces and the middle one, each listed in the winding of the parent; a swapped
    // pair would turn that piece inside out for culling.
    Split(a, ab, ca, level - 1, out);
    Split(ab, b, bc, level - 1, out);
    Split(ca, bc, c, level - 1, out);
    Split(ab, bc, ca, level - 1, out);
}

// A body along local +z: an eight-sided tube with a pointed nose and four
// tail fins, lit, in world coordinates.
class Body
{
public:
    Body(AvDrawList &out, const AvWeaponLook &w, double width, const AvRgba &c) : out(out), w(w), c(c)
    {
        // The width is the tube's radius as a fraction of the length: 1/30 of a 3 m body gives 0.1
        // m. A radius of zero or less falls back to 3 m.
        length = w.radius > 0.0 ? 2.0 * w.radius : 3.0;
        r = length * width;
    }
    void Build()
    {
        out.Begin(AVDRAW_TRIANGLELIST, 1);
        // The body is centred on the weapon's position: with 3 m the tail is at -1.5, the shoulder
        // at 0.9 and the nose tip at 1.5.
        double tail = -length / 2, shoulder = length * 0.3, nose = length / 2;
        for (int k = 0; k < 8; k++) {
            // The rim is centred on the axis, so the middle of an edge points straight outward and
            // serves as the normal of the whole side. At k = 7 the second point is at a full turn,
            // which closes the tube.
            KwVec3 a = Rim(k), b = Rim(k + 1), n = (a + b) / 2.0;
            n.Normalize();
            Quad(a + KwVec3(0, 0, tail), b + KwVec3(0, 0, tail), b + KwVec3(0, 0, shoulder),
                 a + KwVec3(0, 0, shoulder), n);
            Triangle(a + KwVec3(0, 0, shoulder), b + KwVec3(0, 0, shoulder), KwVec3(0, 0, nose), n);
        }
        for (int k = 0; k < 4; k++) {
            // One fin each quarter turn, from the tube's surface out to four radii, with its
            // normal along the tangent.
            double t = k * KW_PI / 2;
            KwVec3 out3(cos(t), sin(t), 0.0), side(-sin(t), cos(t), 0.0);
            Triangle(out3 * r + KwVec3(0, 0, tail), out3 * (r * 4) + KwVec3(0, 0, tail),
                     out3 * r + KwVec3(0, 0, tail + length * 0.2), side);
        }
    }

private:
    KwVec3 Rim(int k) const
    {
        double t = k * KW_PI / 4;
        return KwVec3(r * cos(t), r * sin(t), 0.0);
    }
    void Vertex(const KwVec3 &p, const KwVec3 &n)
    {
        KwVec3 wp, wn;
        w.attitude.LocalToWorld(wp, p);
        // The normal is only rotated; adding the position as for the point would spoil its
        // direction.
        w.attitude.LocalToWorld(wn, n);
        out.AddLit(wp + w.position, wn, c);
    }
    void Triangle(const KwVec3 &a, const KwVec3 &b, const KwVec3 &d, const KwVec3 &n)
    {
        Vertex(a, n);
        Vertex(b, n);
        Vertex(d, n);
    }
    void Quad(const KwVec3 &a, const KwVec3 &b, const KwVec3 &d, const KwVec3 &e, const KwVec3 &n)
    {
        Triangle(a, b, d, n);
        Triangle(a, d, e, n);
    }

    // Both references must outlive the Body, which is why it is built and used within one
    // expression.
    AvDrawList &out;
    const AvWeaponLook &w;
    AvRgba c;
    double length, r;
};

void Tracer(AvDrawList &out, const AvWeaponLook &w)
{
    double speed = w.velocity.Length();
    // Guards the division below; written as a negation so that a NaN speed is also turned away.
    if (!(speed > KwTolerance)) {
        return;
    }
    out.Begin(AVDRAW_LINELIST);
    out.Add(w.position, AvRgba(255, 255, 0, 255));
    out.Add(w.position + w.velocity * (10.0 / speed), AvRgba(255, 255, 255, 255));
}

}  // namespace

int AvExplosionPaintOf(const AvExplosionLook &e, int transparency, AvExplosionPaint &p)
{
    if (e.remaining < KwTolerance) {
        return 0;
    }
    // Growth from 0 to 1 over the first 0.6 s, held at both ends: 0.3 s gives 0.5, so radii 2 and
    // 10 give 6 m.
    double g = (e.elapsed < 0.6 ? (e.elapsed > 0.0 ? e.elapsed : 0.0) : 0.6) / 0.6;
    double total = e.elapsed + e.remaining, alpha = 1.0;
    if (transparency == 1 && total > KwTolerance) {
        // Fades from opaque towards 0.4 as time runs out: 1 s left of 4 gives 0.55, alpha 140.
        alpha = 0.4 + 0.6 * e.remaining / total;
    }
    int a = (int)(alpha * 255.0);
    p.flash = e.flash == 1 && e.elapsed <= 0.05;
    if (p.flash) {
        p.radius = e.finalSize / 2.0;
        p.color = AvRgba(255, 255, 255, 255);
        return 1;
    }
    // Squaring delays the change of colour behind the growth. At g = 0.5, h is 0.25 and the colour
    // (205, 14, 14); at g = 1 all three channels meet at 56, a dark grey.
    double h = g * g;
    p.radius = e.startSize + g * (e.finalSize - e.startSize);
    p.color = AvRgba((int)((1.0 - 0.78 * h) * 255.0), (int)(0.22 * h * 255.0), (int)(0.22 * h * 255.0), a);
    return 1;
}

void AvUnitSphereTriangles(int level, std::vector<KwVec3> &out)
{
    const KwVec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    // Counter-clockwise seen from outside in the device's left-handed
    // frame, so that culling clockwise triangles leaves the outside.
    const KwVec3 face[8][3] = {{x, z, y}, {z, -x, y}, {-x, -z, y}, {-z, x, y},
                               {z, x, -y}, {-x, z, -y}, {-z, -x, -y}, {x, -z, -y}};
    for (const KwVec3 *f : face) {
        Split(f[0], f[1], f[2], level, out);
    }
}

void AvBuildExplosion(AvDrawList &out, const AvExplosionLook &e, int transparency)
{
    AvExplosionPaint paint;
    if (!AvExplosionPaintOf(e, transparency, paint)) {
        return;
    }
    std::vector<KwVec3> unit;
    AvUnitSphereTriangles(1, unit);
    out.Begin(AVDRAW_TRIANGLELIST, 1);
    for (const KwVec3 &v : unit) {
        // On a unit sphere the direction v is also the normal, and it is kept for points that are
        // raised to the ground.
        KwVec3 p = e.centre + v * paint.radius;
        if (p.y() < 0.0) {
            p.SetY(0.0);
        }
        out.AddLit(p, v, paint.color);
    }
}

void AvDrawWeaponShapes(const AvWeaponLook *w, int n, const KwMatrix4x4 &view, double nearLimit,
                        double farLimit, double slope, int flags)
{
    for (int i = 0; i < n; i++) {
        // Gun rounds are left out because AvBuildWeapon draws them as tracers even when they have
        // a shape.
        if (w[i].shape != nullptr && w[i].kind != AVWEAPON_GUN && w[i].kind != AVWEAPON_FLARE) {
            w[i].shape->Draw(view, nearLimit, farLimit, slope, w[i].position, w[i].attitude, flags);
        }
    }
}

void AvBuildWeapon(AvDrawList &out, const AvWeaponLook &w)
{
    if (w.shape != nullptr && w.kind != AVWEAPON_GUN) {
        return;
    }
    switch (w.kind) {
    case AVWEAPON_GUN:
        Tracer(out, w);
        break;
    case AVWEAPON_AIM9:
    case AVWEAPON_AIM120:
    case AVWEAPON_AGM65:
    case AVWEAPON_ROCKET:
        Body(out, w, 1.0 / 30.0, AvRgba(220, 220, 220, 255)).Build();
        break;
    case AVWEAPON_B500:
    case AVWEAPON_B250:
        Body(out, w, 1.0 / 10.0, AvRgba(90, 100, 80, 255)).Build();
        break;
    default:
        break;
    }
}
