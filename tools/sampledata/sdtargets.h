#ifndef SDTARGETS_H
#define SDTARGETS_H

// The sample ground targets of the missions and the ground attack: a tank,
// a missile site and a patrol ship. None of them is placed on the sample
// field (the screen saver's demonstrations never see them); the missions
// and the tests add them. Each is a primary target kind the engine knows:
// the tank of type TANK (the close-air-support mission makes its tanks from
// every template of that type), the site a standing object whose launcher
// fires air-defence missiles at enemy airplanes within 12 km times their radar cross section, the ship of
// type SHIP, which floats.
//
// Frames: x right, y up, z forward, origin on the ground (the waterline).
// Ground data files have no comment keyword: every line is a command.

#include <string>

#include "tools/sampledata/sdmesh.h"

struct SdTarget
{
    const char *identify;
    const char *stem;  // ground/<stem>.dat and .srf
    const char *type;
    int strength;
    double hitRadius;  // m
    const char *extra;  // further command lines
};

inline const std::vector<SdTarget> &SdTargets()
{
    static const std::vector<SdTarget> targets = {
        {"SAMPLE_TANK", "tank", "TANK", 12, 4.0, ""},
        {"SAMPLE_SAMSITE", "samsite", "STATIC", 12, 6.0,
         "INITISAM 4\nSAMRANGE 12000m\nSAMMOUNT 0m 2m 0m\nSAMMINPI 5deg\nSAMMAXPI 80deg\nAIMROTAT 60deg\n"
         "AIMPITCH 30deg\nSAMRLOAD 1 20\n"},
        {"SAMPLE_SHIP", "ship", "SHIP", 40, 30.0, "CANFLOAT TRUE\n"},
    };
    return targets;
}

inline std::string SdTargetDataFile(const SdTarget &t)
{
    SdText text;
    text.Line(std::string("IDENTIFY ") + t.identify)
        .Line(std::string("GRNDTYPE ") + t.type)
        .Line("STRENGTH " + std::to_string(t.strength))
        .Line("HTRADIUS " + SdNum(t.hitRadius) + "m")
        .Line("INITIGUN 0")
        .Line("INITCANO 0")
        .Line("MAXSPEED 0kt")
        .Line("MAXROTAT 0deg");
    if (std::string(t.extra).find("INITISAM") == std::string::npos) {
        text.Line("INITISAM 0");
    }
    text.Lines(t.extra);
    return text.Str();
}

// An olive hull and turret with a gun barrel.
inline SdMesh SdTankMesh()
{
    SdMesh m;
    const SdRgb olive{78, 88, 48}, dark{52, 58, 34};
    m.AddBox(KwVec3(-1.7, 0.0, -3.2), KwVec3(1.7, 1.4, 3.2), olive);
    m.AddBox(KwVec3(-1.1, 1.4, -1.4), KwVec3(1.1, 2.2, 1.0), dark);
    m.AddBox(KwVec3(-0.12, 1.7, 1.0), KwVec3(0.12, 1.94, 4.6), dark);
    return m;
}

// A concrete pad, a launcher box on a post and two missiles on it.
inline SdMesh SdSamSiteMesh()
{
    SdMesh m;
    const SdRgb concrete{150, 146, 136}, green{70, 84, 56}, white{230, 230, 226};
    m.AddBox(KwVec3(-5.0, 0.0, -5.0), KwVec3(5.0, 0.4, 5.0), concrete);
    m.AddBox(KwVec3(-0.4, 0.4, -0.4), KwVec3(0.4, 1.6, 0.4), green);
    m.AddBox(KwVec3(-1.6, 1.6, -2.0), KwVec3(1.6, 2.4, 2.0), green);
    m.AddBox(KwVec3(-1.2, 2.4, -2.4), KwVec3(-0.6, 2.9, 2.4), white);
    m.AddBox(KwVec3(0.6, 2.4, -2.4), KwVec3(1.2, 2.9, 2.4), white);
    return m;
}

// A grey hull with a pointed bow, a bridge and a mast.
inline SdMesh SdShipMesh()
{
    SdMesh m;
    const SdRgb hull{104, 110, 118}, deck{140, 144, 150};
    auto section = [](double z, double hw, double bottom, double top) {
        return std::vector<KwVec3>{KwVec3(hw, top, z), KwVec3(hw * 0.7, bottom, z), KwVec3(-hw * 0.7, bottom, z),
                                   KwVec3(-hw, top, z)};
    };
    m.AddLoft({section(-40.0, 6.0, -3.0, 4.0), section(25.0, 6.5, -3.0, 4.0),
               {KwVec3(0.3, 5.0, 45.0), KwVec3(0.2, -2.0, 42.0), KwVec3(-0.2, -2.0, 42.0), KwVec3(-0.3, 5.0, 45.0)}},
              hull);
    m.AddBox(KwVec3(-4.0, 4.0, -12.0), KwVec3(4.0, 10.0, 4.0), deck);
    m.AddBox(KwVec3(-0.3, 10.0, -6.0), KwVec3(0.3, 20.0, -5.4), deck);
    return m;
}

inline SdMesh SdTargetMesh(const SdTarget &t)
{
    const std::string stem = t.stem;
    return stem == "tank" ? SdTankMesh() : (stem == "samsite" ? SdSamSiteMesh() : SdShipMesh());
}

#endif
