#ifndef SDGROUND_H
#define SDGROUND_H

// The sample ground objects: the runway ILS antenna and the aircraft carrier.
//
// A runway ILS is a ground object with a carrier part whose carrier file has
// an "ILS" line: the field places the antenna twice (one per landing
// direction) and the ILS line's offset puts the touch-down point on the
// runway's centreline. The antenna's "deck" lies 50 m under the ground and
// within its 5 m hit radius only, so nothing ever lands on it.
//
// The carrier stands still (MAXSPEED 0, MAXROTAT 0): bow at +z, deck at
// y = 20, origin at the waterline, midships. Its collision shell stops 1 m
// under the deck, so an airplane on the deck never touches it; the island
// stands beside the landing area, behind where the wire stops an airplane. The arresting
// zone covers the touch-down point and the first 80 m of the roll; the
// catapult zone lies far ahead of where a caught airplane stops.
//
// Ground data files have no comment keyword: every line is a command.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/sampledata/sdmesh.h"

// An ILS as a carrier file gives it, in the object's own axes.
struct SdIlsLine
{
    KwVec3 position;
    double headingDeg, pitchDeg;
    double range;
};

inline const SdIlsLine &SdRunwayIls()
{
    static const SdIlsLine ils{KwVec3(-150.0, 0.0, 0.0), 0.0, 3.0, 20000.0};
    return ils;
}

inline const SdIlsLine &SdCarrierIls()
{
    static const SdIlsLine ils{KwVec3(0.0, 20.0, -100.0), 180.0, 3.5, 15000.0};
    return ils;
}

const double sdDeckHeight = 20.0;
// The island's after end (carrier axes): it stands on the starboard edge
// beside the landing area, from here 30 m forward, so that an airplane
// stopped by the wire (some 75 m past the touch-down point at z = -100)
// has it beside and behind the cockpit, and looks along the deck.
const double sdIslandAft = -75.0;
const double sdCarrierHitRadius = 180.0;
const double sdAntennaHitRadius = 5.0;

inline std::string SdIlsText(const SdIlsLine &ils)
{
    auto m = [](double v) { return SdNum(v) + "m"; };
    auto d = [](double v) { return SdNum(v) + "deg"; };
    return "ILS " + m(ils.position.x()) + " " + m(ils.position.y()) + " " + m(ils.position.z()) +
           " " + d(ils.headingDeg) + " " + d(ils.pitchDeg) + " 0deg " + m(ils.range);
}

inline SdMesh SdFlatRect(double y, double x0, double z0, double x1, double z1, SdRgb color)
{
    SdMesh m;
    m.AddSheet({KwVec3(x0, y, z0), KwVec3(x1, y, z0), KwVec3(x1, y, z1), KwVec3(x0, y, z1)}, color);
    return m;
}

// A red-and-white box on a mast; serves as visual, collision shell and deck
// model of the antenna.
inline SdMesh SdAntenna()
{
    SdMesh m;
    m.AddBox(KwVec3(-0.15, 0.0, -0.15), KwVec3(0.15, 3.0, 0.15), SdRgb{200, 200, 200});
    m.AddBox(KwVec3(-1.5, 3.0, -0.75), KwVec3(0.0, 5.0, 0.75), SdRgb{210, 40, 30});
    m.AddBox(KwVec3(0.0, 3.0, -0.75), KwVec3(1.5, 5.0, 0.75), SdRgb{240, 240, 240});
    return m;
}

// A ground object that never moves and never fires: the engine would stop
// any object with guns or missiles (and their defaults are not zero) once the
// field is placed.
inline std::string SdGroundDataFile(const char *identify, const char *type, double hitRadius,
                                    const char *extra, const char *carrierFile)
{
    SdText t;
    t.Line(std::string("IDENTIFY ") + identify)
        .Line(std::string("GRNDTYPE ") + type)
        .Line("STRENGTH 1000")
        .Line("HTRADIUS " + SdNum(hitRadius) + "m")
        .Line("INITIGUN 0")
        .Line("INITISAM 0")
        .Line("INITCANO 0")
        .Line("MAXSPEED 0kt")
        .Line("MAXROTAT 0deg")
        .Lines(extra)
        .Line(std::string("CARRIER ") + carrierFile);
    return t.Str();
}

inline std::string SdIlsDataFile()
{
    return SdGroundDataFile("SAMPLE_ILS", "STATIC", sdAntennaHitRadius,
                            "GAMEOBJE FALSE\nNOSHADOW TRUE\n", "ground/ils_rwy.acp");
}

inline std::string SdIlsCarrierFile()
{
    SdText t;
    t.Line("ground/ils_nodeck.srf")
        .Line("ground/ils_nodeck.srf")
        .Line("ground/ils_nodeck.srf")
        .Line("ground/ils_antenna.srf")
        .Line(SdIlsText(SdRunwayIls()))
        .Line("BRIDGEPOS 100m 25m -300m");
    return t.Str();
}

inline std::string SdCarrierDataFile()
{
    return SdGroundDataFile("AIRCRAFTCARRIER", "NAVYSHIP", sdCarrierHitRadius, "",
                            "ground/carrier.acp");
}

// The bridge camera stands beside the island's after end, clear of it,
// 20 m above the deck: it looks aft along the approach and down on the
// landing area with the island behind it.
inline const KwVec3 &SdBridgePosition()
{
    static const KwVec3 bridge(14.0, 40.0, sdIslandAft - 3.0);
    return bridge;
}

inline std::string SdBridgeLine()
{
    const KwVec3 &b = SdBridgePosition();
    return "BRIDGEPOS " + SdNum(b.x()) + "m " + SdNum(b.y()) + "m " + SdNum(b.z()) + "m";
}

inline std::string SdCarrierFile()
{
    SdText t;
    t.Line("ground/cv_deck.srf")
        .Line("ground/cv_wire.srf")
        .Line("ground/cv_catapult.srf")
        .Line("ground/carrier_deckmodel.srf")
        .Line(SdIlsText(SdCarrierIls()))
        .Line("ARRESTINGWIRE -15m 20.1m -95m 15m 20.1m -95m")
        .Line(SdBridgeLine())
        .Line("VIEWPOINT TRUE");
    return t.Str();
}

// Deck, arresting zone and catapult zone: one polygon each, in carrier axes.
inline SdMesh SdCarrierDeck()
{
    return SdFlatRect(sdDeckHeight, -22.0, -150.0, 16.0, 150.0, SdRgb{60, 60, 64});
}

inline SdMesh SdCarrierWireZone()
{
    return SdFlatRect(sdDeckHeight, -15.0, -140.0, 15.0, 0.0, SdRgb{255, 255, 255});
}

inline SdMesh SdCarrierCatapultZone()
{
    return SdFlatRect(sdDeckHeight, -10.0, 80.0, 10.0, 145.0, SdRgb{255, 255, 255});
}

// The flight deck's paint, as the colour of a point of the deck (carrier
// axes): dark non-skid, the landing area's white edge lines and dashed
// centre line with a bar at the stern, the arresting wire's dark band with
// yellow pads at its ends, the yellow foul line between the landing area
// and the island, the catapult's tracks, the deck's white edges.
inline SdRgb SdDeckPaint(double x, double z)
{
    const SdRgb deck{66, 68, 72}, white{232, 232, 228}, yellow{226, 190, 40}, dark{34, 34, 36},
        track{124, 126, 128};
    auto within = [](double v, double lo, double hi) { return v > lo && v < hi; };
    const bool wireEnds = within(x, -15.0, -13.0) || within(x, 13.0, 15.0);
    if (x < -21.0 || x > 15.0) {
        return white;
    }
    if (within(z, -97.0, -93.0) && wireEnds) {
        return yellow;
    }
    if (within(z, -95.6, -94.4) && within(x, -13.0, 13.0)) {
        return dark;
    }
    if (within(x, 14.0, 14.6) && z < 60.0) {
        return yellow;
    }
    if (z < -148.0 && within(x, -12.0, 12.0)) {
        return white;
    }
    if ((within(x, -12.0, -11.0) || within(x, 11.0, 12.0)) && z < 20.0) {
        return white;
    }
    if (within(x, -0.4, 0.4) && std::fmod(z + 148.0, 20.0) < 10.0) {
        return white;
    }
    if ((within(x, -5.5, -4.5) || within(x, 4.5, 5.5)) && within(z, 80.0, 145.0)) {
        return track;
    }
    return deck;
}

// The deck's top at y as rectangles that meet edge to edge (no mark lies
// over another, so none flickers): a grid through every edge of the paint,
// one rectangle a cell, so that every edge is whole on both its sides and
// no seam opens between them.
inline void SdAddDeckTop(SdMesh &m, double y)
{
    const std::vector<double> xs = {-22.0, -21.0, -15.0, -13.0, -12.0, -11.0, -5.5, -4.5, -0.4, 0.4,
                                    4.5,   5.5,   11.0,  12.0,  13.0,  14.0,  14.6, 15.0, 16.0};
    std::vector<double> zs = {-150.0, -148.0, -97.0, -95.6, -94.4, -93.0, 20.0, 60.0, 80.0, 145.0, 150.0};
    for (double z = -148.0; z < 150.0; z += 10.0) {
        zs.push_back(z);
    }
    std::sort(zs.begin(), zs.end());
    zs.erase(std::unique(zs.begin(), zs.end()), zs.end());
    for (size_t j = 0; j + 1 < zs.size(); ++j) {
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            const SdRgb c = SdDeckPaint((xs[i] + xs[i + 1]) / 2.0, (zs[j] + zs[j + 1]) / 2.0);
            m.AddFlat(y, xs[i], zs[j], xs[i + 1], zs[j + 1], c);
        }
    }
}

// The island, all inside the collision shell's island box: a base, the
// superstructure with the bridge's windows toward the deck, a top tier
// and the mast.
inline void SdAddIsland(SdMesh &m)
{
    const SdRgb base{150, 154, 160}, upper{178, 182, 188}, glass{40, 56, 80}, mast{92, 94, 98};
    const double z0 = sdIslandAft, z1 = sdIslandAft + 30.0;
    m.AddBox(KwVec3(17.0, sdDeckHeight, z0), KwVec3(23.0, 30.0, z1), base, upper);
    m.AddBox(KwVec3(17.5, 30.0, z0 + 5.0), KwVec3(23.0, 38.0, z1 - 5.0), upper, base);
    m.AddBox(KwVec3(17.2, 34.0, z0 + 7.0), KwVec3(17.5, 37.0, z1 - 7.0), glass);
    m.AddBox(KwVec3(18.0, 38.0, z0 + 9.0), KwVec3(22.0, 42.0, z1 - 9.0), base, mast);
    m.AddBox(KwVec3(19.5, 42.0, z0 + 13.0), KwVec3(20.5, 45.0, z0 + 15.0), mast);
    m.AddBox(KwVec3(18.5, 44.0, z0 + 13.8), KwVec3(21.5, 44.4, z0 + 14.2), mast);
}

// Hull with a pointed bow, from just under the sea (the sea hides nothing
// drawn after it) up to the flight deck, red at the waterline; the deck
// slab with its paint; the island.
inline SdMesh SdCarrierVisual()
{
    SdMesh m;
    SdRgb hull{128, 132, 138}, waterline{150, 44, 40};
    auto section = [](double z, double hw, double bottom, double top) {
        return std::vector<KwVec3>{KwVec3(hw, top, z), KwVec3(hw * 0.95, bottom, z),
                                   KwVec3(-hw * 0.95, bottom, z), KwVec3(-hw, top, z)};
    };
    auto stem = [](double y) { return 160.0 + 0.2 * (y + 6.0); };  // the bow leans forward as it rises
    auto hullPart = [&](double bottom, double top, SdRgb color) {
        m.AddLoft({section(-160.0, 19.0, bottom, top), section(110.0, 20.0, bottom, top),
                   {KwVec3(0.5, top, stem(top)), KwVec3(0.4, bottom, stem(bottom)), KwVec3(-0.4, bottom, stem(bottom)),
                    KwVec3(-0.5, top, stem(top))}},
                  color);
    };
    hullPart(-0.5, 1.5, waterline);
    hullPart(1.5, 19.0, hull);
    m.AddBox(KwVec3(-22.0, 19.0, -150.0), KwVec3(16.0, sdDeckHeight - 0.01, 150.0), SdRgb{66, 68, 72});
    SdAddDeckTop(m, sdDeckHeight);
    SdAddIsland(m);
    return m;
}

// The deck model that the carrier file names: the flight deck's slab and
// paint alone.
inline SdMesh SdCarrierDeckModel()
{
    SdMesh m;
    m.AddBox(KwVec3(-22.0, 19.0, -150.0), KwVec3(16.0, sdDeckHeight - 0.01, 150.0), SdRgb{66, 68, 72});
    SdAddDeckTop(m, sdDeckHeight);
    return m;
}

inline SdMesh SdCarrierCollision()
{
    SdMesh m;
    SdRgb grey{110, 114, 120};
    m.AddBox(KwVec3(-22.0, -8.0, -160.0), KwVec3(20.0, sdDeckHeight - 1.0, 165.0), grey);
    m.AddBox(KwVec3(17.0, sdDeckHeight, sdIslandAft), KwVec3(23.0, 45.0, sdIslandAft + 30.0), grey);
    return m;
}

#endif
