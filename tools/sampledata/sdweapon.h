#ifndef SDWEAPON_H
#define SDWEAPON_H

// The sixteen weapon shapes of "misc/", which every new simulation loads.
//
// A flying shape is a closed body along +z (nose forward) with four fins; the
// mounted ("s") shapes are the same bodies; a coarse shape is two crossed
// quads of the body's outline, for the cheap drawing.

#include <string>
#include <utility>
#include <vector>

#include "tools/sampledata/sdmesh.h"

struct SdWeaponBody
{
    double length, radius;
    SdRgb color;
};

inline SdMesh SdWeaponShape(const SdWeaponBody &b)
{
    SdMesh m;
    double half = b.length / 2.0, r = b.radius;
    auto ring = [r](double z, double k) {
        std::vector<KwVec3> points;
        const double c = 0.5, s = 0.8660254;  // a hexagon
        double xs[6] = {1, c, -c, -1, -c, c}, ys[6] = {0, s, s, 0, -s, -s};
        for (int i = 0; i < 6; ++i) {
            points.push_back(KwVec3(xs[i] * r * k, ys[i] * r * k, z));
        }
        return points;
    };
    m.AddLoft({{KwVec3(0.0, 0.0, half)}, ring(half - 3.0 * r, 1.0), ring(-half, 1.0)}, b.color);
    SdRgb fin{90, 90, 90};
    double span = 2.5 * r, chord = 4.0 * r, t = 0.01;
    m.AddBox(KwVec3(r * 0.5, -t, -half), KwVec3(span, t, -half + chord), fin);
    m.AddBox(KwVec3(-span, -t, -half), KwVec3(-r * 0.5, t, -half + chord), fin);
    m.AddBox(KwVec3(-t, r * 0.5, -half), KwVec3(t, span, -half + chord), fin);
    m.AddBox(KwVec3(-t, -span, -half), KwVec3(t, -r * 0.5, -half + chord), fin);
    return m;
}

inline SdMesh SdCoarseShape(const SdWeaponBody &b)
{
    SdMesh m;
    double half = b.length / 2.0, r = b.radius;
    m.AddSheet({KwVec3(-r, 0.0, -half), KwVec3(r, 0.0, -half), KwVec3(r, 0.0, half),
                KwVec3(-r, 0.0, half)},
               b.color);
    m.AddSheet({KwVec3(0.0, -r, -half), KwVec3(0.0, -r, half), KwVec3(0.0, r, half),
                KwVec3(0.0, r, -half)},
               b.color);
    return m;
}

// File name and mesh of all sixteen shapes.
inline std::vector<std::pair<std::string, SdMesh>> SdWeaponShapes()
{
    SdWeaponBody aim{3.0, 0.065, SdRgb{230, 230, 225}};
    SdWeaponBody agm{2.5, 0.15, SdRgb{200, 200, 190}};
    SdWeaponBody bomb{2.3, 0.175, SdRgb{70, 80, 60}};
    SdWeaponBody rocket{2.0, 0.035, SdRgb{210, 210, 210}};
    SdWeaponBody pod{2.0, 0.2, SdRgb{150, 150, 150}};
    SdWeaponBody aim120{3.6, 0.09, SdRgb{235, 235, 235}};
    SdWeaponBody bomb250{1.9, 0.14, SdRgb{70, 80, 60}};
    return {
        {"misc/aim9.srf", SdWeaponShape(aim)},
        {"misc/aim9s.srf", SdWeaponShape(aim)},
        {"misc/agm65.srf", SdWeaponShape(agm)},
        {"misc/agm65s.srf", SdWeaponShape(agm)},
        {"misc/bomb.srf", SdWeaponShape(bomb)},
        {"misc/rocket.srf", SdWeaponShape(rocket)},
        {"misc/rockets.srf", SdWeaponShape(pod)},
        {"misc/aim_coarse.srf", SdCoarseShape(aim)},
        {"misc/agm_coarse.srf", SdCoarseShape(agm)},
        {"misc/bomb_coarse.srf", SdCoarseShape(bomb)},
        {"misc/rocket_coarse.srf", SdCoarseShape(rocket)},
        {"misc/aim120.srf", SdWeaponShape(aim120)},
        {"misc/aim120s.srf", SdWeaponShape(aim120)},
        {"misc/aim120_coarse.srf", SdCoarseShape(aim120)},
        {"misc/bomb250.srf", SdWeaponShape(bomb250)},
        {"misc/bomb250_coarse.srf", SdCoarseShape(bomb250)},
    };
}

#endif
