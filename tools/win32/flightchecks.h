#ifndef FLIGHTCHECKS_H
#define FLIGHTCHECKS_H

// The flight program's picture checks: the instrument panel's dials where
// the panel's layout puts them, the radar scope's contacts where the other
// airplanes are, and the gun's lead circle around its aim point. Each takes
// the picture of a frame and the engine's own layout of that frame, and
// prints one line per thing it looked at; 1 when everything was found.

#include <math.h>
#include <stdio.h>

#include <functional>

#include "tools/win32/toolpicture.h"
#include "world/cockpit/avinstrumentpanel.h"
#include "world/cockpit/avradarscope.h"

namespace flightcheck {

const char *const kPanelNames[AVPANEL_GAUGES] = {"airspeed", "altitude", "attitude", "heading",   "vertical", "throttle",
                                                "ils",      "vor",      "ammo",     "crosshair", "turn"};

// A dial's face is black; the attitude gauge's ball is cyan above its
// horizon and dark red below.
inline int IsFace(const Picture &p, int x, int y, int attitude)
{
    int r, g, b;
    p.Rgb(x, y, r, g, b);
    if (attitude == 1) {
        return (r < 60 && g > 180 && b > 180) || (r > 90 && g < 40 && b < 40);
    }
    return r < 40 && g < 40 && b < 40;
}

// Most of the disc inside 0.6 of each dial's radius (the needles, marks and
// labels are thin) shows its face, where the scene would show sky or
// ground.
inline int CheckPanel(const Picture &p, AvInstrumentPanel &panel)
{
    panel.SetDrawingArea(p.width, p.height);
    int ok = 1, gauges = 0;
    for (int g = 0; g < AVPANEL_GAUGES; ++g) {
        const AvPanelGauge &gauge = panel.gauge[g];
        if (gauge.enabled != 1 || g == AVPANEL_CROSSHAIR) {
            continue;
        }
        int cx, cy, r;
        panel.ToScreen(cx, cy, gauge.x, gauge.y);
        panel.ToScreenLength(r, gauge.radius);
        const int inner = (int)(0.6 * r);
        int black = 0, all = 0;
        for (int y = cy - inner; y <= cy + inner; ++y) {
            for (int x = cx - inner; x <= cx + inner; ++x) {
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= inner * inner && x >= 0 && y >= 0 && x < p.width &&
                    y < p.height) {
                    ++all;
                    black += IsFace(p, x, y, g == AVPANEL_ATTITUDE ? 1 : 0);
                }
            }
        }
        const int found = all > 0 && black * 100 >= 40 * all;
        printf("panel %-9s at (%d, %d) radius %d: %d%% its face: %s\n", kPanelNames[g], cx, cy, r,
               all > 0 ? black * 100 / all : 0, found ? "found" : "missing");
        ok &= found;
        ++gauges;
    }
    return ok && gauges > 0;
}

// Every air contact the scope shows stands as a square of its colour where
// the scope puts the airplane.
inline int CheckRadar(const Picture &p, AvSimulation &sim)
{
    const int w = p.width;
    AvRadarScope s;
    sim.GetScene().FillRadarScope(s, w - w / 5 - 10, 10, w - 10, w / 5 + 10);
    int ok = 1, shown = 0;
    for (const AvRadarContact &c : s.air) {
        double x, y;
        if (AvRadarShowsContact(s, c) != 1 || AvRadarScopePoint(s, c.position, x, y) != 1) {
            continue;
        }
        int r, g, b;
        const int px = (int)floor(x + 0.5), py = (int)floor(y + 0.5);
        p.Rgb(px, py, r, g, b);
        const int white = c.iff == s.ownIff;
        const int found = c.active == 1 && (white ? (r > 200 && g > 200 && b > 200) : (g > 200 && r < 80 && b < 80));
        printf("radar contact at (%d, %d): rgb %d %d %d, %s: %s\n", px, py, r, g, b, white ? "white" : "green",
               found ? "found" : "missing");
        ok &= found;
        ++shown;
    }
    return ok && shown > 0;
}

inline int CountRed(const Picture &p, int cx, int cy, int inner, int outer)
{
    int n = 0;
    for (int y = cy - outer; y <= cy + outer; ++y) {
        for (int x = cx - outer; x <= cx + outer; ++x) {
            const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            int r, g, b;
            if (d2 >= inner * inner && d2 <= outer * outer && x >= 0 && y >= 0 && x < p.width && y < p.height) {
                p.Rgb(x, y, r, g, b);
                n += r > 180 && g < 90 && b < 90;
            }
        }
    }
    return n;
}

// The lead circle: red pixels on a ring around the aim point that the same
// frame without the gun sight lacks.
inline int CheckSight(const Picture &with, AvSimulation &sim, const std::function<int(Picture &)> &redraw)
{
    AvAirplane *target, *player = sim.GetPlayerAirplane();
    KwVec3 aim;
    int x, y;
    if (player == nullptr || sim.GetGunTargetPoint(target, aim) != 1 || Project(x, y, sim, aim) != 1) {
        printf("gun sight: no target in front of the gun\n");
        return 0;
    }
    AvProjection proj;
    sim.GetProjection(proj);
    KwVec3 e;
    sim.GetScene().GetViewMatrix().Transform(e, aim, 1.0);
    const int radius = (int)(proj.magnification * (e.Length() / 18.0) / e.z());
    const int inner = radius > 6 ? radius - 4 : 1, outer = radius + 4;
    AvAirplaneProperty &p = player->GetProperty();
    const int sight = p.data.hasGunSight;
    p.data.hasGunSight = 0;
    Picture without;
    const int drawn = redraw(without);
    p.data.hasGunSight = sight;
    const int on = CountRed(with, x, y, inner, outer), off = drawn ? CountRed(without, x, y, inner, outer) : 0;
    const int found = drawn && on - off >= 10;
    printf("gun sight around (%d, %d) radius %d: %d red pixels, %d without the sight: %s\n", x, y, radius, on, off,
           found ? "found" : "missing");
    return found;
}

}  // namespace flightcheck

#endif
