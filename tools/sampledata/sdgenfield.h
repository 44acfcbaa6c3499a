#ifndef SDGENFIELD_H
#define SDGENFIELD_H

// Generated fields: the sample's runway complex (tools/sampledata/sdfield.h)
// with another heading, length and width, its carrier near the tower or far
// out at sea, and hills beside the show centre and under the sides of the
// approaches. A seed and an index choose each field, the same on every
// machine.
//
//   heading        any whole degree; the landing directions are named from
//                  it ("07" and "25")
//   runway         2800 to 3800 m long, 40 to 60 m wide, shoulders of 10 to
//                  15 m and overruns of 150 m
//   carrier        on the taxiway's side, either (one in two) 3.2 to 3.8 km from the tower
//                  (then it is near the tower, and the air shows' centre is
//                  the tower) or 9 to 16 km out (the centre then lies 1500 m
//                  ahead of the carrier's reversed heading); any heading
//   hills          one or two beside the show centre (150 to 350 m high,
//                  1.0 to 1.8 km aside of the tower, or 3.8 to 4.6 km aside
//                  of a centre at sea, beyond the carrier's landing pattern),
//                  and one or two under the sides of each approach (3 to
//                  7 km out, 1.8 to 3.5 km aside, 60 to 180 m high); none
//                  within 600 m of the runway, of an approach's centre line
//                  or of the carrier's axis, nor within 3.5 km of the carrier
//   start positions on each runway end named "THR" and the landing
//                  direction, the apron, the first final and the deck
//
// The runway stays at sea level: the ground airplanes roll on is the plane
// y = 0 (the field decides crashes only), so the terrain rises in the hills
// alone. A hill is a terrain grid of 16 by 16 cells, its height falling from
// the top as (1 - t^2)^2 with t the distance from its centre over its radius,
// 0 at its edge; the grids are embedded in the field file as packages.

#include <stdint.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/sampledata/sdfield.h"
#include "tools/sampledata/sdgenairplane.h"
#include "tools/sampledata/sdrandom.h"

struct SdHill
{
    KwVec3 centre;  // in the runway complex's axes, y 0
    double radius, height;
};

// A runway's landing direction by the heading it lands on: the heading in
// tens of degrees, 36 for north.
inline std::string SdRunwayNumber(int headingDeg)
{
    int n = ((headingDeg % 360 + 360) % 360 + 5) / 10;
    n = n == 0 ? 36 : n;
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The point of a local offset from an object of a heading, in the axes it
// stands in.
inline KwVec3 SdTurned(const KwVec3 &local, double headingDeg)
{
    return SdPlace(SdFrame{KwVec3(0, 0, 0), headingDeg}, local);
}

inline double SdFlatDistance(const KwVec3 &a, const KwVec3 &b)
{
    const double dx = a.x() - b.x(), dz = a.z() - b.z();
    return std::sqrt(dx * dx + dz * dz);
}

// The least horizontal distance from a point to the segment a-b.
inline double SdSegmentDistance(const KwVec3 &p, const KwVec3 &a, const KwVec3 &b)
{
    const double dx = b.x() - a.x(), dz = b.z() - a.z();
    const double length2 = dx * dx + dz * dz;
    double t = length2 > 0.0 ? ((p.x() - a.x()) * dx + (p.z() - a.z()) * dz) / length2 : 0.0;
    t = std::min(std::max(t, 0.0), 1.0);
    return SdFlatDistance(p, a + KwVec3(dx * t, 0.0, dz * t));
}

// Where no hill may stand (600 m beyond its edge): the runway's centre line
// and the approaches out to 12 km from its ends, the taxiway side of the
// complex, the line of the carrier's axis 12 km either way, and 3500 m
// around the carrier, where its landing pattern flies.
struct SdKeepClear
{
    std::vector<std::pair<KwVec3, KwVec3>> lines;
    KwVec3 carrier;  // and 3500 m around the carrier
};

inline SdKeepClear SdClearLines(const SdField &f, const KwVec3 &carrier, double carrierLocalHeadingDeg)
{
    const double l = f.layout.halfLength;
    SdKeepClear k;
    k.lines.push_back({KwVec3(0, 0, -l - 12000.0), KwVec3(0, 0, l + 12000.0)});
    k.lines.push_back({KwVec3(500, 0, -l), KwVec3(500, 0, l)});  // the taxiway, apron and hangar
    const KwVec3 ahead = SdTurned(KwVec3(0, 0, 12000.0), carrierLocalHeadingDeg);
    k.lines.push_back({carrier - ahead, carrier + ahead});
    k.carrier = carrier;
    return k;
}

inline bool SdHillIsClear(const SdHill &h, const SdKeepClear &k, const std::vector<SdHill> &placed)
{
    for (const auto &line : k.lines) {
        if (SdSegmentDistance(h.centre, line.first, line.second) < h.radius + 600.0) {
            return false;
        }
    }
    if (SdFlatDistance(h.centre, k.carrier) < h.radius + 3500.0) {
        return false;
    }
    for (const SdHill &other : placed) {
        if (SdFlatDistance(h.centre, other.centre) < h.radius + other.radius) {
            return false;
        }
    }
    return true;
}

// The show centre of the air shows, in the complex's axes: the tower when
// the carrier is near it, else 1500 m ahead of the carrier turned about.
inline KwVec3 SdShowCentre(const KwVec3 &tower, const KwVec3 &carrier, double carrierLocalHeadingDeg, bool near)
{
    return near ? tower : carrier + SdTurned(KwVec3(0, 0, 1500.0), carrierLocalHeadingDeg + 180.0);
}

// Hills drawn around a point until one is clear (at most 40 draws each).
inline void SdAddHills(std::vector<SdHill> &hills, SdRandom &r, int count, const KwVec3 &around, double alongDeg,
                       SdSpan along, SdSpan aside, SdSpan radius, SdSpan height, const SdKeepClear &k)
{
    for (int n = 0, tries = 0; n < count && tries < 40 * count; ++tries) {
        // One draw a statement: the order of a call's arguments is the
        // compiler's, and the same seed must give the same hill everywhere.
        const double side = r.Chance(0.5) ? 1.0 : -1.0;
        const double x = side * SdDraw(r, aside);
        const double z = SdDraw(r, along);
        const KwVec3 offset(x, 0.0, z);
        const double hillRadius = SdRound(SdDraw(r, radius), 10.0);
        const double hillHeight = SdRound(SdDraw(r, height), 5.0);
        SdHill h{around + SdTurned(offset, alongDeg), hillRadius, hillHeight};
        h.centre = KwVec3(SdRound(h.centre.x(), 10.0), 0.0, SdRound(h.centre.z(), 10.0));
        if (SdHillIsClear(h, k, hills)) {
            hills.push_back(h);
            ++n;
        }
    }
}

// The terrain grid of a hill, its corner at (0, 0) of the grid.
inline std::string SdHillText(const SdHill &h)
{
    const int cells = 16;
    const double size = 2.0 * h.radius / cells;
    SdText t;
    t.Line("TerrMesh");
    t.Line("NBL " + SdInt(cells) + " " + SdInt(cells));
    t.Line("TMS " + SdFixed(size, 2) + " " + SdFixed(size, 2));
    t.Line("CBE 0.00 " + SdFixed(h.height, 2) + " 70 120 50 150 130 90");
    for (int row = 0; row <= cells; ++row) {
        for (int col = 0; col <= cells; ++col) {
            const double dx = col * size - h.radius, dz = row * size - h.radius;
            const double t2 = (dx * dx + dz * dz) / (h.radius * h.radius);
            const double e = t2 < 1.0 ? h.height * (1.0 - t2) * (1.0 - t2) : 0.0;
            std::string line = "BLO " + SdFixed(e, 2);
            if (col < cells && row < cells) {
                line += " R ON 70 120 50 ON 80 125 55";
            }
            t.Line(line);
        }
    }
    t.Line("END");
    return t.Str();
}

inline void SdAddTerrains(SdField &f, const std::vector<SdHill> &hills, int fieldIndex)
{
    for (size_t i = 0; i < hills.size(); ++i) {
        const std::string name = "HILL" + SdInt(fieldIndex + 1) + "_" + SdInt((long long)i + 1) + ".TER";
        const SdHill &h = hills[i];
        f.terrains.push_back(SdTerrainItem{SdKeep(name), h.centre - KwVec3(h.radius, 0.0, h.radius), SdHillText(h)});
    }
}

// The island under the runway complex, leaving the sea to a near carrier.
inline SdDrawing SdGenLandDrawing(const SdField &f, double east)
{
    const double n = f.layout.halfLength + 4000.0, w = -6000.0;
    SdDrawingElement island{"PLG", SdRgb{64, 112, 56}, {}};
    island.points = {{w, -n + 3000.0}, {w + 3000.0, -n}, {east - 1500.0, -n}, {east, -n + 3000.0},
                     {east, n - 3000.0}, {east - 1500.0, n}, {w + 3000.0, n}, {w, n - 3000.0}};
    return SdDrawing{"LAND.PC2", {island}};
}

inline SdRunwayLayout SdGenLayout(SdRandom &r)
{
    SdRunwayLayout layout;
    layout.halfLength = (2800.0 + 50.0 * r.Pick(21)) / 2.0;
    layout.halfWidth = (40.0 + 5.0 * r.Pick(5)) / 2.0;
    layout.shoulder = 10.0 + 5.0 * r.Pick(2);
    return layout;
}

// The carrier's place in the complex's axes: near the tower or far out, on
// the taxiway's side.
inline KwVec3 SdGenCarrierPlace(SdRandom &r, bool near, const KwVec3 &tower)
{
    if (near) {
        const double a = r.Range(-40.0, 40.0) * KW_RADIAN_PER_DEGREE;
        const double d = r.Range(3200.0, 3800.0);
        return KwVec3(SdRound(tower.x() + d * std::cos(a), 10.0), 0.0, SdRound(tower.z() + d * std::sin(a), 10.0));
    }
    const double x = SdRound(r.Range(9000.0, 16000.0), 10.0);
    const double z = SdRound(r.Range(-3000.0, 3000.0), 10.0);
    return KwVec3(x, 0.0, z);
}

// The hills of a field: beside the show centre, and under each approach's
// sides.
inline std::vector<SdHill> SdGenHills(SdRandom &r, const SdField &f, const KwVec3 &carrier,
                                      double carrierLocalHeadingDeg, bool near)
{
    const KwVec3 tower(300.0, 0.0, 300.0);
    const SdKeepClear k = SdClearLines(f, carrier, carrierLocalHeadingDeg);
    std::vector<SdHill> hills;
    const KwVec3 centre = SdShowCentre(tower, carrier, carrierLocalHeadingDeg, near);
    const double showLine = near ? r.Range(0.0, 360.0) : carrierLocalHeadingDeg;
    const SdSpan aside = near ? SdSpan{1000, 1800} : SdSpan{3800, 4600};
    SdAddHills(hills, r, 1 + r.Pick(2), KwVec3(centre.x(), 0.0, centre.z()), showLine, {-600, 600}, aside,
               {500, 800}, {150, 350}, k);
    const double threshold = f.layout.halfLength - 300.0;
    for (double end : {1.0, -1.0}) {
        SdAddHills(hills, r, 1 + r.Pick(2), KwVec3(0.0, 0.0, end * threshold), end > 0.0 ? 0.0 : 180.0, {3000, 7000},
                   {1800, 3500}, {600, 1000}, {60, 180}, k);
    }
    return hills;
}

// Field number index (from 0): GEN_FIELD_NN, scenery/gen_field_NN.fld.
inline SdField SdGenerateField(uint64_t seed, int index)
{
    SdRandom r(seed, 1000, (uint64_t)index);
    const int heading = r.Pick(360);
    const SdRunwayLayout layout = SdGenLayout(r);
    const bool near = r.Chance(0.5) == 1;
    const KwVec3 tower(300.0, 0.0, 300.0);
    const KwVec3 carrier = SdGenCarrierPlace(r, near, tower);
    const int carrierHeading = r.Pick(360);
    const std::string number = (index + 1 < 10 ? "0" : "") + std::to_string(index + 1);
    SdField f = SdRunwayField(SdKeep("GEN_FIELD_" + number), SdKeep("gen_field_" + number),
                              SdKeep(SdRunwayNumber(heading + 180)), SdKeep(SdRunwayNumber(heading)),
                              SdKeep("CVG" + number), SdFrame{KwVec3(0, 0, 0), (double)heading},
                              SdNormalHeading((double)carrierHeading), layout, carrier);
    f.startPrefix = "THR";
    f.drawings[0] = SdGenLandDrawing(f, near ? carrier.x() - 1200.0 : 6000.0);
    const double carrierLocal = SdNormalHeading((double)carrierHeading - heading);
    SdAddTerrains(f, SdGenHills(r, f, carrier, carrierLocal, near), index);
    return f;
}

#endif
