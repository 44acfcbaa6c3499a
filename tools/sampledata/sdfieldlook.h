#ifndef SDFIELDLOOK_H
#define SDFIELDLOOK_H

// What the sample fields look like beyond their runway's layout: the
// island's ground cover, the runway's numbers and the taxiways' yellow
// lines, the approach light bars, and the buildings beside the apron.
//
// All of it is drawing: the ground cover and the markings are flat 2-D
// drawings, which no flight query reads; the buildings are field meshes,
// whose boxes only matter to an airplane inside them, and they stand beyond
// the apron, half a kilometre from the runway's axis and far from every
// approach (tests/tools/sampledata_test.cpp checks the margins).
//
// Coordinates are the runway complex's own (runway along z, the apron
// toward +x), as in sdfield.h; a drawing point (x, y) lies at (x, 0, y).

#include <string>
#include <vector>

#include "tools/sampledata/sdmesh.h"

struct SdShape2D
{
    SdRgb color;
    std::vector<std::pair<double, double>> points;  // a convex outline
};

// The island and what grows and stands on it, back to front: the beach
// around the island, the grass, fields, woods, a lake, a village and the
// road to it.
inline const std::vector<SdShape2D> &SdLandCover()
{
    static const std::vector<SdShape2D> cover = [] {
        const SdRgb sand{214, 198, 148}, grass{84, 136, 70}, wood{46, 86, 46}, water{44, 84, 150};
        std::vector<SdShape2D> c = {
            {sand, {{-6150, -4060}, {-3060, -7150}, {3060, -7150}, {6150, -4060},
                    {6150, 4060}, {3060, 7150}, {-3060, 7150}, {-6150, 4060}}},
            {grass, {{-6000, -4000}, {-3000, -7000}, {3000, -7000}, {6000, -4000},
                     {6000, 4000}, {3000, 7000}, {-3000, 7000}, {-6000, 4000}}},
            {wood, {{-4600, 1800}, {-3600, 1400}, {-2900, 2200}, {-3100, 3600}, {-4200, 4000}, {-4900, 3000}}},
            {wood, {{2900, -2900}, {3000, -4600}, {4200, -4300}, {4600, -3200}, {3900, -2500}}},
            {wood, {{-1500, 4200}, {0, 3900}, {900, 4400}, {600, 5300}, {-900, 5400}}},
            {water, {{-4300, -2700}, {-3500, -2900}, {-3000, -2300}, {-3300, -1500}, {-4100, -1600}}},
        };
        // Fields in rows west of the runway and east of the buildings.
        const struct {
            double x0, z0, x1, z1;
            SdRgb color;
        } fields[] = {
            {-1800, -2600, -700, -1400, {140, 150, 64}}, {-1800, -1300, -700, -100, {104, 140, 60}},
            {-1800, 0, -700, 1200, {170, 150, 96}},      {-1800, 1300, -700, 2500, {124, 160, 70}},
            {-3100, -1900, -1950, -500, {150, 160, 80}}, {-3100, -400, -1950, 1000, {96, 128, 54}},
            {900, -2400, 1900, -1200, {160, 146, 90}},   {900, 1100, 1900, 2300, {120, 150, 64}},
            {2900, -300, 3300, 300, {150, 140, 124}},  // the village's ground
            {460, -5, 3000, 5, {116, 114, 110}},        // the road from the apron to the village
        };
        for (const auto &f : fields) {
            c.push_back({f.color, {{f.x0, f.z0}, {f.x1, f.z0}, {f.x1, f.z1}, {f.x0, f.z1}}});
        }
        return c;
    }();
    return cover;
}

// A quad (drawing points, QDR order) of the rectangle (u0, v0)-(u1, v1) of
// a frame whose u axis is `right` and v axis `forward`, from `origin`.
inline void SdAddFrameRect(std::vector<std::pair<double, double>> &quads, const std::pair<double, double> &origin,
                           double rightSign, double forwardSign, double u0, double v0, double u1, double v1)
{
    for (const auto &uv : {std::make_pair(u0, v0), std::make_pair(u1, v0), std::make_pair(u1, v1),
                           std::make_pair(u0, v1)}) {
        quads.push_back({origin.first + rightSign * uv.first, origin.second + forwardSign * uv.second});
    }
}

// The segments (a to g, the seven-segment order: top, upper right, lower
// right, bottom, lower left, upper left, middle) lit for a digit.
inline const char *SdDigitSegments(char digit)
{
    static const char *const lit[10] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc",
                                        "abcdefg", "abcdfg"};
    return digit >= '0' && digit <= '9' ? lit[digit - '0'] : "";
}

// A runway end's number painted behind its threshold bars, 18 m tall, read
// by a pilot landing toward forwardSign along z: its foot lies at
// z = footZ, the pilot's right runs along rightSign x.
inline void SdAddRunwayNumber(std::vector<std::pair<double, double>> &quads, const char *number, double footZ,
                              double forwardSign)
{
    const double w = 6.0, h = 18.0, t = 1.2, gap = 3.0;
    const double rightSign = forwardSign;  // landing toward +z, the right hand is +x
    const int n = (int)std::string(number).size();
    const double first = -(n * w + (n - 1) * gap) / 2.0;
    for (int k = 0; k < n; ++k) {
        const double u = first + k * (w + gap);
        for (const char *s = SdDigitSegments(number[k]); *s != 0; ++s) {
            const double box[7][4] = {{0, h - t, w, h},         {w - t, h / 2, w, h}, {w - t, 0, w, h / 2},
                                      {0, 0, w, t},             {0, 0, t, h / 2},     {0, h / 2, t, h},
                                      {0, h / 2 - t / 2, w, h / 2 + t / 2}};
            const double *b = box[*s - 'a'];
            SdAddFrameRect(quads, {0.0, footZ}, rightSign, forwardSign, u + b[0], b[1], u + b[2], b[3]);
        }
    }
}

// Thin yellow lines of the taxiways: each taxiway's centre line (to
// taxiEnd either way) and the connectors' from the paved edge at paved,
// two hold bars across each connector 30 m beyond that edge, and the
// apron's edge.
inline std::vector<std::pair<double, double>> SdTaxiwayLines(const std::vector<double> &connectors, double paved,
                                                             double taxiEnd)
{
    std::vector<std::pair<double, double>> q;
    auto rect = [&q](double x0, double z0, double x1, double z1) {
        q.insert(q.end(), {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}});
    };
    rect(199.85, -taxiEnd, 200.15, taxiEnd);
    for (double z : connectors) {
        rect(paved, z - 0.15, 200.0, z + 0.15);
        rect(paved + 30.0, z - 12.0, paved + 30.4, z + 12.0);
        rect(paved + 31.4, z - 12.0, paved + 31.8, z + 12.0);
    }
    rect(212.0, -200.0, 460.0, -199.7);
    rect(212.0, 199.7, 460.0, 200.0);
    rect(459.7, -200.0, 460.0, 200.0);
    return q;
}

// Rows of steady white lights across the approach 300, 600 and 900 m
// before each threshold, 30 m wide, beside the running flash.
inline std::vector<std::pair<double, double>> SdApproachBars(double halfLength)
{
    std::vector<std::pair<double, double>> lights;
    for (double end : {-1.0, 1.0}) {
        for (double out : {300.0, 600.0, 900.0}) {
            for (double x = -15.0; x <= 15.0; x += 3.0) {
                lights.push_back({x, end * (halfLength + out)});
            }
        }
    }
    return lights;
}

// ---- buildings -------------------------------------------------------------

// A building of boxes, each with its walls' colour and its top's.
struct SdBlockPart
{
    KwVec3 min, max;
    SdRgb walls, top;
};

inline SdMesh SdBlocks(const std::vector<SdBlockPart> &parts)
{
    SdMesh m;
    for (const SdBlockPart &p : parts) {
        m.AddBox(p.min, p.max, p.walls, p.top);
    }
    return m;
}

// A hangar 60 x 18 x 50 m, its doors on the side toward the apron (-x).
inline SdMesh SdHangar()
{
    const SdRgb door{92, 100, 110};
    return SdBlocks({{KwVec3(-30.0, 0.0, -25.0), KwVec3(30.0, 18.0, 25.0), SdRgb{206, 200, 186}, SdRgb{150, 70, 56}},
                     {KwVec3(-30.4, 0.0, -21.0), KwVec3(-30.0, 14.0, 21.0), door, door}});
}

// The tower: a shaft, the glazed cab and its roof.
inline SdMesh SdTower()
{
    const SdRgb shaft{222, 216, 204}, glass{60, 92, 116}, roof{180, 60, 48};
    return SdBlocks({{KwVec3(-3.0, 0.0, -3.0), KwVec3(3.0, 26.0, 3.0), shaft, shaft},
                     {KwVec3(-4.0, 26.0, -4.0), KwVec3(4.0, 29.0, 4.0), glass, glass},
                     {KwVec3(-4.5, 29.0, -4.5), KwVec3(4.5, 30.0, 4.5), roof, roof}});
}

// The terminal: a long low hall, a band of windows toward the apron.
inline SdMesh SdTerminal()
{
    const SdRgb windows{52, 74, 104};
    return SdBlocks({{KwVec3(-15.0, 0.0, -30.0), KwVec3(15.0, 12.0, 30.0), SdRgb{214, 208, 190}, SdRgb{118, 120, 126}},
                     {KwVec3(-15.3, 4.0, -28.0), KwVec3(-15.0, 9.0, 28.0), windows, windows}});
}

// A small hangar of 40 x 12 x 40 m, doors toward the apron.
inline SdMesh SdSmallHangar()
{
    const SdRgb door{96, 100, 108};
    return SdBlocks({{KwVec3(-20.0, 0.0, -20.0), KwVec3(20.0, 12.0, 20.0), SdRgb{176, 186, 196}, SdRgb{84, 106, 140}},
                     {KwVec3(-20.3, 0.0, -16.0), KwVec3(-20.0, 9.0, 16.0), door, door}});
}

// Two fuel tanks, twelve-sided, 8 m across and 10 m high.
inline SdMesh SdFuelTanks()
{
    SdMesh m;
    for (double z : {-12.0, 12.0}) {
        std::vector<KwVec3> foot, top;
        for (int i = 0; i < 12; ++i) {
            const double a = 2.0 * KW_PI * i / 12.0;
            foot.push_back(KwVec3(4.0 * std::cos(a), 0.0, z + 4.0 * std::sin(a)));
            top.push_back(KwVec3(4.0 * std::cos(a), 10.0, z + 4.0 * std::sin(a)));
        }
        // A loft runs along z: the tank is lofted from ring to ring
        // through its height instead, as two caps and the side quads.
        for (int i = 0; i < 12; ++i) {
            const int j = (i + 1) % 12;
            const KwVec3 inside(0.0, 5.0, z);
            std::vector<int> side = {m.AddVertex(foot[i]), m.AddVertex(foot[j]), m.AddVertex(top[j]),
                                     m.AddVertex(top[i])};
            m.AddFace(side, SdRgb{232, 232, 226}, inside);
        }
        std::vector<int> cap, floor;
        for (int i = 0; i < 12; ++i) {
            cap.push_back(m.AddVertex(top[i]));
            floor.push_back(m.AddVertex(foot[i]));
        }
        m.AddFace(cap, SdRgb{196, 196, 190}, KwVec3(0.0, 5.0, z));
        m.AddFace(floor, SdRgb{196, 196, 190}, KwVec3(0.0, 5.0, z));
    }
    return m;
}

// Houses of the village: a box and a red roof each.
inline SdMesh SdVillage()
{
    SdMesh m;
    const double spots[][2] = {{-150, -220}, {-90, -200}, {-20, -230}, {60, -190}, {130, -210},
                               {-140, 180},  {-60, 210},  {20, 170},   {100, 200}, {-30, 20}};
    for (const auto &s : spots) {
        m.AddBox(KwVec3(s[0] - 6.0, 0.0, s[1] - 8.0), KwVec3(s[0] + 6.0, 7.0, s[1] + 8.0), SdRgb{228, 220, 200},
                 SdRgb{170, 64, 46});
    }
    return m;
}

#endif
