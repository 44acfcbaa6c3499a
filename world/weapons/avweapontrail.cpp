#include <math.h>

#include "world/sky/avsmoketrail.h"
#include "world/seams/avweapondraw.h"

namespace {

int Fade(double now, double t, int transparent)
{
    if (transparent != 1) {
        return 255;
    }
    double a = 255.0 * (1.0 - (now - t) / 5.0);
    return a <= 0.0 ? 0 : (a >= 255.0 ? 255 : (int)a);
}

// One cross-section of the trail: its corners in the frame of the
// attitude at the point, the alpha of its sample.
struct Section
{
    KwVec3 point;
    KwAttitude attitude;
    double half;
    int alpha;

    KwVec3 Corner(double x, double y) const
    {
        KwVec3 w;
        attitude.LocalToWorld(w, KwVec3(x * half, y * half, 0.0));
        return point + w;
    }
};

// The sections from the weapon back: the weapon's own 1.5 m behind it when
// it has left its newest sample, then each sample that moved on.
std::vector<Section> Sections(const AvWeaponTrailPoint *s, int n, const KwVec3 &pos, const KwAttitude &att,
                              double now, int transparent)
{
    std::vector<Section> out;
    KwVec3 last = pos;
    if (n > 0 && (pos - s[0].position).Length() >= KwTolerance) {
        KwVec3 back;
        att.LocalToWorld(back, KwVec3(0, 0, -1.5));
        out.push_back(Section{pos + back, att, 0.1, 178});
    }
    for (int k = 0; k < n; k++) {
        if (!out.empty() && (s[k].position - last).Length() < KwTolerance) {
            continue;
        }
        double w = k + 1 < 2.5 ? k + 1 : 2.5;
        out.push_back(Section{s[k].position, s[k].attitude, w, Fade(now, s[k].time, transparent)});
        last = s[k].position;
    }
    return out;
}

void Push(AvDrawList &out, int batch, const KwVec3 &p, const KwVec3 &n, int a)
{
    out.batches[batch].vertices.push_back(AvDrawVertex{p.x(), p.y(), p.z(), n.x(), n.y(), n.z(), AvRgba(255, 255, 255, a)});
}

// Faces between corner directions s and r, each next face a quarter turn
// on; the towel is the one band from (-1, 0) to (1, 0).
void Faces(AvDrawList &out, const std::vector<Section> &sec, const KwAttitude &att, int style)
{
    int faces = style == AVSMOKE_SOLID ? 4 : 1;
    double sx = -1, sy = 0, rx = style == AVSMOKE_SOLID ? 0 : 1, ry = style == AVSMOKE_SOLID ? 1 : 0;
    for (int f = 0; f < faces; f++) {
        KwVec3 ns, nr;
        att.LocalToWorld(ns, style == AVSMOKE_SOLID ? KwVec3(sx, sy, 0) : KwVec3(0, 1, 0));
        att.LocalToWorld(nr, style == AVSMOKE_SOLID ? KwVec3(rx, ry, 0) : KwVec3(0, 1, 0));
        int front = out.BatchCount();
        out.Begin(AVDRAW_TRIANGLESTRIP, 1);
        out.Begin(AVDRAW_TRIANGLESTRIP, 1);
        for (const Section &e : sec) {
            Push(out, front, e.Corner(rx, ry), nr, e.alpha);
            Push(out, front, e.Corner(sx, sy), ns, e.alpha);
            Push(out, front + 1, e.Corner(sx, sy), -ns, e.alpha);
            Push(out, front + 1, e.Corner(rx, ry), -nr, e.alpha);
        }
        double tx = sx, ty = sy;
        sx = sy, sy = -tx;
        tx = rx, ty = ry;
        rx = ty, ry = -tx;
    }
}

}  // namespace

void AvBuildWeaponTrail(AvDrawList &out, const AvWeaponTrailPoint *s, int n, const KwVec3 &pos,
                        const KwAttitude &att, double now, int style, int transparent)
{
    if (n < 1 || style < AVSMOKE_CIRCLE || style >= AVSMOKE_NULL) {
        return;
    }
    if (style == AVSMOKE_CIRCLE || style == AVSMOKE_NOODLE) {
        out.Begin(style == AVSMOKE_CIRCLE ? AVDRAW_POINTLIST : AVDRAW_LINESTRIP);
        for (int k = 0; k < n; k++) {
            int a = (114240 - 1785 * k) / 640;
            out.Add(s[k].position, AvRgba(179, 179, 179, a > 0 ? a : 0));
        }
        return;
    }
    std::vector<Section> sec = Sections(s, n, pos, att, now, transparent);
    if (sec.size() >= 2) {
        Faces(out, sec, att, style);
    }
}
