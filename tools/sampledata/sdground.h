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
// under the deck, so an airplane on the deck never touches it. The arresting
// zone covers the touch-down point and the first 80 m of the roll; the
// catapult zone lies far ahead of where a caught airplane stops.
//
// Ground data files have no comment keyword: every line is a command.

#include <string>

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
    static const KwVec3 bridge(14.0, 40.0, -2.0);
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

// Hull with a pointed bow, under the flight deck, and the island.
inline SdMesh SdCarrierVisual()
{
    SdMesh m;
    SdRgb hull{110, 114, 120}, island{130, 134, 140};
    auto section = [](double z, double hw, double bottom, double top) {
        return std::vector<KwVec3>{KwVec3(hw, top, z), KwVec3(hw * 0.8, bottom, z),
                                   KwVec3(-hw * 0.8, bottom, z), KwVec3(-hw, top, z)};
    };
    m.AddLoft({section(-160.0, 19.0, -8.0, 19.0), section(110.0, 20.0, -8.0, 19.0),
               {KwVec3(0.5, 19.0, 165.0), KwVec3(0.4, -6.0, 160.0), KwVec3(-0.4, -6.0, 160.0),
                KwVec3(-0.5, 19.0, 165.0)}},
              hull);
    m.AddBox(KwVec3(17.0, 20.0, 0.0), KwVec3(23.0, 45.0, 40.0), island);
    return m;
}

// The flight-deck slab and its white markings, drawn with the deck airplanes.
inline SdMesh SdCarrierDeckModel()
{
    SdMesh m;
    SdRgb white{235, 235, 235};
    m.AddBox(KwVec3(-22.0, 19.0, -150.0), KwVec3(16.0, sdDeckHeight, 150.0), SdRgb{60, 60, 64});
    double y = sdDeckHeight + 0.02;
    for (double z = -140.0; z < 140.0; z += 20.0) {
        m.Append(SdFlatRect(y, -0.5, z, 0.5, z + 10.0, white));
    }
    m.Append(SdFlatRect(y, -21.5, -149.5, -21.0, 149.5, white));
    m.Append(SdFlatRect(y, 15.0, -149.5, 15.5, 149.5, white));
    return m;
}

inline SdMesh SdCarrierCollision()
{
    SdMesh m;
    SdRgb grey{110, 114, 120};
    m.AddBox(KwVec3(-22.0, -8.0, -160.0), KwVec3(20.0, sdDeckHeight - 1.0, 165.0), grey);
    m.AddBox(KwVec3(17.0, sdDeckHeight, 0.0), KwVec3(23.0, 45.0, 40.0), grey);
    return m;
}

#endif
