#ifndef SDAIRPLANE_H
#define SDAIRPLANE_H

// The five sample airplanes: their data files and their meshes.
//
// One parametric airplane serves all five, each with a shape of its own so
// that they are told apart at a glance: the display-team jet with tip tanks
// and a smoke pod, the carrier jet with twin fins and its arresting hook down
// to the hook point, the business jet with a cabin, engines on the rear
// fuselage and a T-tail, the light trainer with a propeller at its nose, and
// the heavy transport with a high wing, four engines under it and a T-tail.
// Only the two military jets carry a gun. Its data file gives reference
// performance (cruise, landing, runway, weights, thrust or propeller power)
// from which the engine's AUTOCALC derives lift and drag; the values below
// were chosen so that every derived coefficient comes out positive and the
// cruise speed stays below the maximum speed, which keeps the error sink
// silent.
//
// The trainer is light and slow, so that a crosswind turns it far from its
// track; the transport weighs more than 50 t, so that it flies the high
// pattern of heavy airplanes, and floats far in its flare.
//
// Frames: airplane axes x right, y up, z forward, origin near the centre of
// gravity. The visual has the gear down (the landing demonstrations show it
// down). The collision shell has no gear: its lowest vertex stays at least
// 0.8 m above the wheels' contact height, and behind the main gear its bottom
// rises so that the tail-strike angle lies between 11 and 15 degrees; every
// shell vertex behind the rearmost wheel stands above it.

#include <string>
#include <vector>

#include "core/kwstring.h"
#include "tools/sampledata/sdmesh.h"
#include "world/airplane/avairplaneproperty.h"

enum SdShape { SD_DISPLAY_JET, SD_CARRIER_JET, SD_BUSINESS_JET, SD_PROP_TRAINER, SD_TRANSPORT };

struct SdJet
{
    const char *identify;   // template name
    const char *stem;       // file names aircraft/<stem>.dat, .srf, _coll.srf
    const char *category;
    bool afterburner;
    double thrMilit, thrAftbn;           // N
    double fuelMili, fuelAbrn;           // kg/s
    double weighCln, weigFuel, weigLoad; // kg
    double wingArea;                     // m^2
    double critAoaP, critAoaM;           // deg
    double maxSpeed;                     // m/s
    double refVCrus, refACrus, refTCrus; // m/s, m, throttle
    double refVLand, refAoaLd, refLnRwy, refThrLd;
    double clByFlap, cdByFlap, cdByGear, cdSpoilr, thrstRev;
    double mxIptAoa, mxIptSsa, mxIptRol; // deg
    double cPitMane, cPitStab, cYawMane, cYawStab, cRollMan;
    double maneSpd1, maneSpd2, maneSpd3; // m/s
    KwVec3 mainGear;  // right main wheel; the left one mirrors it
    KwVec3 noseGear;
    KwVec3 arrester;
    KwVec3 cockpit;
    double htRadius;
    // Geometry.
    double length, span;
    double bodyHalfWidth, bodyTop, bodyBottom;  // largest section
    double wingY;                              // wing root height
    double wingRootChord, wingTipChord, wingZ; // wing z: quarter chord at the root
    double tailBottom;  // collision-shell bottom at the tail (y at z = -length/2)
    double tailHalfWidth;
    SdRgb body, trim, accent;
    bool lodModel;  // also a low-detail model (each airplane has a cockpit of its own)
    SdShape shape;
    const char *loads = "";  // the weapons loaded at the start, command lines
    bool airToAir = true;    // a gun and air-to-air missiles (on a military airframe)
    // A propeller airplane: its power (W), efficiency and the speed below
    // which its thrust no longer grows (m/s); a jet has no power.
    double propPower = 0.0, propEfficiency = 0.0, propMinSpeed = 0.0;
    // An armed airplane's rounds: its limit ("MAXNMGUN") and load
    // ("INITIGUN"). Without the limit line the file gives neither, and the
    // airplane keeps the engine's default load.
    int gunRounds = 500;
    bool gunLimitLine = true;
};

// The display-team and carrier airframes carry hardpoints, and a gun when
// they are armed for air to air.
inline bool SdIsMilitary(const SdJet &j)
{
    return j.shape == SD_DISPLAY_JET || j.shape == SD_CARRIER_JET;
}

inline bool SdHasGun(const SdJet &j)
{
    return SdIsMilitary(j) && j.airToAir;
}

inline bool SdHasTTail(const SdJet &j)
{
    return j.shape == SD_BUSINESS_JET || j.shape == SD_TRANSPORT;
}

// Military jets end in a nozzle; the others' engines sit elsewhere.
inline bool SdHasNozzle(const SdJet &j)
{
    return j.shape == SD_DISPLAY_JET || j.shape == SD_CARRIER_JET;
}

// A bubble canopy, or a windscreen and cabin windows.
inline bool SdHasCanopy(const SdJet &j)
{
    return j.shape != SD_BUSINESS_JET && j.shape != SD_TRANSPORT;
}

inline const std::vector<SdJet> &SdJets()
{
    static const std::vector<SdJet> jets = {
        {"SAMPLE_TEAMJET", "teamjet", "TRAINER", false, 32000, 32000, 0.25, 0.25, 3700, 1600, 1000,
         21, 20, -15, 270, 200, 6000, 0.5, 58, 10, 1000, 0.4, 0.6, 0.4, 0.5, 1.0, 0.0, 20, 10, 180,
         16, 6, 12, 5, 6, 30, 60, 100, KwVec3(1.4, -2.0, -0.6), KwVec3(0.0, -2.0, 3.8),
         KwVec3(0.0, -1.0, -5.8), KwVec3(0.0, 0.8, 3.2), 8, 13.0, 9.4, 0.8, 0.9, -1.0, -0.35, 2.6,
         1.2, 0.2, -0.5, 0.7, SdRgb{52, 92, 204}, SdRgb{240, 240, 244}, SdRgb{214, 48, 44}, true, SD_DISPLAY_JET},
        {"SAMPLE_NAVYJET", "navyjet", "FIGHTER", true, 55000, 85000, 0.9, 4.5, 10000, 4500, 6000,
         38, 22, -15, 360, 250, 9000, 0.7, 62, 10, 1200, 0.5, 0.5, 0.5, 0.5, 1.0, 0.0, 22, 10, 200,
         14, 5.5, 10, 4.5, 5, 32, 64, 100, KwVec3(1.8, -2.2, -0.8), KwVec3(0.0, -2.2, 5.0),
         KwVec3(0.0, -1.4, -7.2), KwVec3(0.0, 1.0, 4.5), 10, 17.0, 12.0, 1.0, 1.1, -1.2, -0.45, 3.6,
         1.4, 0.6, -0.6, 0.8, SdRgb{172, 180, 190}, SdRgb{204, 210, 218}, SdRgb{60, 84, 140}, false, SD_CARRIER_JET},
        {"SAMPLE_BIZJET", "bizjet", "NORMAL", false, 30000, 30000, 0.35, 0.35, 6000, 3000, 1500, 30,
         18, -12, 240, 220, 10000, 0.8, 60, 12, 1100, 0.45, 0.7, 0.5, 0.4, 1.0, 0.4, 15, 8, 60, 9,
         4.5, 6, 3.5, 3, 30, 60, 100, KwVec3(2.0, -1.8, -0.8), KwVec3(0.0, -1.8, 5.5),
         KwVec3(0.0, -1.0, -7.0), KwVec3(0.0, 1.1, 5.5), 10, 16.0, 15.0, 0.95, 1.0, -0.9, -0.15, 2.6,
         1.0, -0.6, -0.2, 0.8, SdRgb{244, 244, 240}, SdRgb{196, 200, 206}, SdRgb{36, 70, 150}, false, SD_BUSINESS_JET},
        // The carrier jet's airframe in the attacker's role, for the
        // missions that send attackers: no gun and no air-to-air missiles;
        // it starts with two air-to-ground missiles and a 500 lb bomb.
        {"SAMPLE_STRIKEJET", "strikejet", "ATTACKER", true, 55000, 85000, 0.9, 4.5, 10000, 4500, 6000,
         38, 22, -15, 360, 250, 9000, 0.7, 62, 10, 1200, 0.5, 0.5, 0.5, 0.5, 1.0, 0.0, 22, 10, 200,
         14, 5.5, 10, 4.5, 5, 32, 64, 100, KwVec3(1.8, -2.2, -0.8), KwVec3(0.0, -2.2, 5.0),
         KwVec3(0.0, -1.4, -7.2), KwVec3(0.0, 1.0, 4.5), 10, 17.0, 12.0, 1.0, 1.1, -1.2, -0.45, 3.6,
         1.4, 0.6, -0.6, 0.8, SdRgb{200, 180, 136}, SdRgb{166, 144, 104}, SdRgb{112, 94, 66}, false, SD_CARRIER_JET,
         "INITIAGM 2\nINITBOMB 1\n", false},
        // The trainer's pilot sits high under the canopy, so that the cowling
        // ahead stays below the line of sight on the approach.
        {"SAMPLE_PROPTRAINER", "proptrainer", "TRAINER", false, 0, 0, 0.012, 0.012, 800, 110, 200, 15,
         16, -12, 80, 60, 1500, 0.7, 28, 6, 400, 0.4, 0.6, 0.4, 0.3, 0.6, 0.0, 16, 10, 90, 10, 5, 8, 4,
         4, 12, 25, 50, KwVec3(1.3, -1.75, -0.3), KwVec3(0.0, -1.75, 2.3), KwVec3(0.0, -0.6, -3.5),
         KwVec3(0.0, 0.85, 0.8), 6, 8.0, 10.0, 0.55, 0.7, -0.6, -0.3, 1.7, 1.1, 0.3, -0.9, 0.3,
         SdRgb{248, 206, 48}, SdRgb{216, 56, 46}, SdRgb{44, 44, 50}, true, SD_PROP_TRAINER, "", false,
         134000.0, 0.8, 20.0},
        {"SAMPLE_TRANSPORT", "transport", "NORMAL", false, 240000, 240000, 2.4, 2.4, 62000, 24000, 20000,
         250, 16, -12, 240, 200, 9000, 0.8, 62, 8, 1500, 0.45, 0.8, 0.6, 0.3, 1.0, 0.4, 16, 8, 40, 6,
         3.5, 4, 2.5, 2, 45, 70, 110, KwVec3(3.2, -4.5, -1.5), KwVec3(0.0, -4.5, 13.0),
         KwVec3(0.0, -2.5, -16.0), KwVec3(0.0, 2.75, 16.5), 30, 40.0, 42.0, 2.7, 2.7, -2.7, 1.8, 6.5, 2.5,
         0.0, -0.4, 0.8, SdRgb{232, 235, 240}, SdRgb{150, 158, 172}, SdRgb{196, 48, 44}, false, SD_TRANSPORT, "",
         false},
    };
    return jets;
}

inline std::string SdLen(double m)
{
    return SdNum(m) + "m";
}

inline std::string SdVecWords(const KwVec3 &v)
{
    return SdLen(v.x()) + " " + SdLen(v.y()) + " " + SdLen(v.z());
}

inline KwVec3 SdMirrorX(const KwVec3 &v)
{
    return KwVec3(-v.x(), v.y(), v.z());
}

// The wing tip's trailing edge, right side.
inline KwVec3 SdWingTipTrailing(const SdJet &j)
{
    double tipY = j.wingY + 0.05 * j.span / 2.0;
    double tipQuarter = j.wingZ - 0.35 * j.span / 2.0 * 0.5;
    return KwVec3(j.span / 2.0, tipY, tipQuarter - 0.75 * j.wingTipChord);
}

// Engine, weights and aerodynamic references: the lines from which AUTOCALC
// derives the coefficients.
inline std::vector<std::string> SdJetPerformanceLines(const SdJet &j)
{
    auto b = [](bool v) { return std::string(v ? "TRUE" : "FALSE"); };
    auto deg = [](double d) { return SdNum(d) + "deg"; };
    auto mps = [](double v) { return SdNum(v) + "m/s"; };
    auto kg = [](double v) { return SdNum(v) + "kg"; };
    std::vector<std::string> engine = {"AFTBURNR " + b(j.afterburner), "THRAFTBN " + SdNum(j.thrAftbn) + "N",
                                       "THRMILIT " + SdNum(j.thrMilit) + "N"};
    if (j.propPower > 0.0) {
        engine = {"AFTBURNR FALSE", "PROPELLR " + SdNum(j.propPower) + "J/s", "PROPEFCY " + SdNum(j.propEfficiency),
                  "PROPVMIN " + mps(j.propMinSpeed)};
    }
    std::vector<std::string> lines = {"AIRCLASS AIRPLANE"};
    lines.insert(lines.end(), engine.begin(), engine.end());
    std::vector<std::string> rest = {
            "FUELABRN " + kg(j.fuelAbrn),
            "FUELMILI " + kg(j.fuelMili),
            "WEIGHCLN " + kg(j.weighCln),
            "WEIGFUEL " + kg(j.weigFuel),
            "WEIGLOAD " + kg(j.weigLoad),
            "WINGAREA " + SdNum(j.wingArea) + "m^2",
            "CRITAOAP " + deg(j.critAoaP),
            "CRITAOAM " + deg(j.critAoaM),
            "MAXSPEED " + mps(j.maxSpeed),
            "HASSPOIL TRUE",
            "RETRGEAR TRUE",
            "VARGEOMW FALSE",
            "CLVARGEO 0",
            "CDVARGEO 0",
            "CLBYFLAP " + SdNum(j.clByFlap),
            "CDBYFLAP " + SdNum(j.cdByFlap),
            "CDBYGEAR " + SdNum(j.cdByGear),
            "CDSPOILR " + SdNum(j.cdSpoilr),
            "THRSTREV " + SdNum(j.thrstRev),
            "MXIPTAOA " + deg(j.mxIptAoa),
            "MXIPTSSA " + deg(j.mxIptSsa),
            "MXIPTROL " + deg(j.mxIptRol),
            "CPITMANE " + SdNum(j.cPitMane),
            "CPITSTAB " + SdNum(j.cPitStab),
            "CYAWMANE " + SdNum(j.cYawMane),
            "CYAWSTAB " + SdNum(j.cYawStab),
            "CROLLMAN " + SdNum(j.cRollMan),
            "MANESPD1 " + mps(j.maneSpd1),
            "MANESPD2 " + mps(j.maneSpd2),
            "MANESPD3 " + mps(j.maneSpd3),
            "TRSTVCTR FALSE",
            "PSTMPTCH 0deg",
            "PSTMYAW_ 0deg",
            "PSTMROLL 0deg",
            "REFVCRUS " + mps(j.refVCrus),
            "REFACRUS " + SdLen(j.refACrus),
            "REFTCRUS " + SdNum(j.refTCrus),
            "REFVLAND " + mps(j.refVLand),
            "REFAOALD " + deg(j.refAoaLd),
            "REFLNRWY " + SdLen(j.refLnRwy),
            "REFTHRLD " + SdNum(j.refThrLd),
            "HTRADIUS " + SdLen(j.htRadius),
            "STRENGTH 5",
            "RADARCRS 0.3",
            "GUNPOWER 3"};
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

// The armed jets' hardpoints, empty at the start unless the jet names its
// loads (missions and the dogfight tools load them): the carrier jet has
// air-to-air missiles at its wing tips and pylons under its wings and
// fuselage that take every kind; its attacker variant the same without the
// air-to-air missiles; the display-team jet two wing pylons.
inline std::vector<std::string> SdJetHardpointLines(const SdJet &j)
{
    const double pylonX = j.span * 0.28, pylonY = j.wingY - 0.45, pylonZ = j.wingZ - 0.3;
    const std::string all = j.airToAir ? " AIM9 AIM120 AGM65 RKT B500 B250" : " AGM65 RKT B500 B250";
    std::vector<std::string> lines;
    if (j.shape == SD_CARRIER_JET && j.airToAir) {
        const KwVec3 tip(j.span / 2.0, j.wingY + 0.05 * j.span / 2.0, j.wingZ - 0.35 * j.span / 4.0);
        lines.push_back("HRDPOINT " + SdVecWords(tip) + " AIM9 AIM120");
        lines.push_back("HRDPOINT " + SdVecWords(SdMirrorX(tip)) + " AIM9 AIM120");
    }
    if (j.shape == SD_CARRIER_JET) {
        lines.push_back("HRDPOINT " + SdVecWords(KwVec3(0.0, j.bodyBottom - 0.3, 0.0)) + " AGM65 B500 B250");
    }
    lines.push_back("HRDPOINT " + SdVecWords(KwVec3(pylonX, pylonY, pylonZ)) + all);
    lines.push_back("HRDPOINT " + SdVecWords(KwVec3(-pylonX, pylonY, pylonZ)) + all);
    return lines;
}

// The data file: name and category first; then the performance lines as the
// engine's own encoder writes them back (ending in AUTOCALC, which derives
// the coefficients from the lines before it); then the points of the
// airplane and its state at the start.
inline std::string SdJetDataFile(const SdJet &j)
{
    AvAirplaneProperty property;
    for (const std::string &line : SdJetPerformanceLines(j)) {
        property.SendCommand(line.c_str());
    }
    KwArray<KwString> lines, turrets;
    property.SaveDataFile(lines, turrets, 0);
    SdText t;
    t.Line(std::string("REM ") + j.identify + " - generated sample data, original values");
    t.Line(std::string("IDENTIFY ") + j.identify);
    t.Line(std::string("CATEGORY ") + j.category);
    for (int i = 0; i < lines.GetN(); ++i) {
        t.Line(lines[i].GetArray());
    }
    t.Line("LEFTGEAR " + SdVecWords(SdMirrorX(j.mainGear)));
    t.Line("RIGHGEAR " + SdVecWords(j.mainGear));
    t.Line("WHELGEAR " + SdVecWords(j.noseGear));
    t.Line("ARRESTER " + SdVecWords(j.arrester));
    t.Line("COCKPITP " + SdVecWords(j.cockpit));
    if (j.shape == SD_PROP_TRAINER) {
        t.Line("INSTPANL");  // the trainer flies on dials: the panel's default layout
    }
    if (SdHasGun(j)) {
        t.Line("MACHNGUN " + SdVecWords(KwVec3(0.0, j.bodyBottom + 0.5, j.length / 2.0 - 2.5)));
        t.Line("GUNDIREC 0m 0m 1m");
        if (j.gunLimitLine) {
            t.Line("MAXNMGUN " + SdInt(j.gunRounds));
        }
    }
    if (SdIsMilitary(j)) {
        for (const std::string &line : SdJetHardpointLines(j)) {
            t.Line(line);
        }
    }
    t.Line("SMOKEGEN " + SdVecWords(KwVec3(0.0, 0.0, -j.length / 2.0 - 0.1)));
    t.Line("VAPORPO0 " + SdVecWords(SdWingTipTrailing(j)));
    t.Line("VAPORPO1 " + SdVecWords(SdWingTipTrailing(j)));
    // Gun rounds weigh nothing in the engine: the armed jets carry theirs.
    if (!SdHasGun(j)) {
        t.Line("INITIGUN 0");
    } else if (j.gunLimitLine) {
        t.Line("INITIGUN " + SdInt(j.gunRounds));
    }
    t.Lines(j.loads);
    t.Line("SMOKEOIL 50kg");
    t.Line("INITFUEL 100%");
    t.Line("CTLLDGEA TRUE");
    return t.Str();
}

// An octagonal fuselage section: half width w, from y bottom to y top.
inline std::vector<KwVec3> SdSection(double z, double w, double bottom, double top)
{
    double mid = (bottom + top) / 2.0, h = (top - bottom) / 2.0;
    const double k = 0.41421356;  // tan(22.5 deg): a regular octagon's half side
    return {KwVec3(w * k, mid + h, z),  KwVec3(w, mid + h * k, z),  KwVec3(w, mid - h * k, z),
            KwVec3(w * k, mid - h, z),  KwVec3(-w * k, mid - h, z), KwVec3(-w, mid - h * k, z),
            KwVec3(-w, mid + h * k, z), KwVec3(-w * k, mid + h, z)};
}

// A tapered surface from its root chord to its tip chord: the root runs
// from (rootX, rootY) and the tip lies at (tipX, tipY); z values are the
// leading and trailing edges; t the thickness.
inline void SdAddSurface(SdMesh &m, KwVec3 rootLE, KwVec3 rootTE, KwVec3 tipLE, KwVec3 tipTE,
                         double t, SdRgb color)
{
    KwVec3 lower[4] = {rootLE, tipLE, tipTE, rootTE};
    KwVec3 upper[4];
    for (int i = 0; i < 4; ++i) {
        lower[i].AddY(-t / 2.0);
        upper[i] = lower[i];
        upper[i].AddY(t);
    }
    m.AddBlock(lower, upper, color);
}

// Left and right wing (or tailplane) from the root at x = rootX.
inline void SdAddWingPair(SdMesh &m, double rootX, double tipX, double rootY, double tipY,
                          double rootLEz, double rootChord, double tipLEz, double tipChord, double t,
                          SdRgb color)
{
    for (double side : {1.0, -1.0}) {
        SdAddSurface(m, KwVec3(side * rootX, rootY, rootLEz),
                     KwVec3(side * rootX, rootY, rootLEz - rootChord),
                     KwVec3(side * tipX, tipY, tipLEz), KwVec3(side * tipX, tipY, tipLEz - tipChord),
                     t, color);
    }
}

inline double SdWingRootLE(const SdJet &j)
{
    return j.wingZ + 0.25 * j.wingRootChord;
}

// The section moved sideways by x.
inline std::vector<KwVec3> SdShiftX(std::vector<KwVec3> ring, double x)
{
    for (KwVec3 &v : ring) {
        v.AddX(x);
    }
    return ring;
}

// A bar of square section w from a to b.
inline void SdAddBar(SdMesh &m, const KwVec3 &a, const KwVec3 &b, double w, SdRgb color)
{
    auto ring = [w](const KwVec3 &c) {
        return std::vector<KwVec3>{c + KwVec3(w, w, 0), c + KwVec3(w, -w, 0), c + KwVec3(-w, -w, 0),
                                   c + KwVec3(-w, w, 0)};
    };
    m.AddLoft({ring(a), ring(b)}, color);
}

// A fin, thickened across x, from its root chord at (x, rootY) to its tip
// chord at (xTop, tipY); z values are leading and trailing edges.
inline void SdAddFin(SdMesh &m, double x, double xTop, double rootY, double tipY, double rootLE, double rootTE,
                     double tipLE, double tipTE, SdRgb color)
{
    KwVec3 left[4] = {KwVec3(x - 0.06, rootY, rootLE), KwVec3(x - 0.06, rootY, rootTE),
                      KwVec3(xTop - 0.06, tipY, tipTE), KwVec3(xTop - 0.06, tipY, tipLE)};
    KwVec3 right[4];
    for (int i = 0; i < 4; ++i) {
        right[i] = left[i];
        right[i].AddX(0.12);
    }
    m.AddBlock(left, right, color);
}

// The fuselage (nose cone, body, tail cone) and the nozzle.
inline void SdAddFuselage(SdMesh &m, const SdJet &j)
{
    double half = j.length / 2.0, w = j.bodyHalfWidth;
    m.AddLoft({{KwVec3(0.0, j.bodyBottom * 0.3, half)},
               SdSection(half - 1.5, w * 0.45, j.bodyBottom * 0.6, j.bodyTop * 0.4),
               SdSection(half - 4.0, w, j.bodyBottom, j.bodyTop * 0.8),
               SdSection(-half * 0.35, w, j.bodyBottom, j.bodyTop * 0.8),
               SdSection(-half + 1.0, w * 0.7, j.bodyBottom * 0.55, j.bodyTop * 0.6),
               SdSection(-half, w * 0.55, j.bodyBottom * 0.45, j.bodyTop * 0.5)},
              j.body);
    if (SdHasNozzle(j)) {
        m.AddLoft({SdSection(-half + 0.2, w * 0.5, j.bodyBottom * 0.4, j.bodyTop * 0.45),
                   SdSection(-half - 0.3, w * 0.45, j.bodyBottom * 0.38, j.bodyTop * 0.42)},
                  SdRgb{50, 50, 55});
    }
}

// A bubble canopy over the cockpit of the military jets and the trainer; a
// windscreen and a row of cabin windows on the business jet and the
// transport.
inline void SdAddGlazing(SdMesh &m, const SdJet &j)
{
    SdRgb glass{30, 40, 60};
    double cz = j.cockpit.z(), w = j.bodyHalfWidth;
    if (SdHasCanopy(j)) {
        m.AddLoft({{KwVec3(0.0, j.bodyTop * 0.75, cz + 1.6)},
                   SdSection(cz + 0.4, w * 0.5, j.bodyTop * 0.6, j.bodyTop * 1.35),
                   SdSection(cz - 0.8, w * 0.45, j.bodyTop * 0.6, j.bodyTop * 1.25),
                   {KwVec3(0.0, j.bodyTop * 0.8, cz - 2.2)}},
                  glass);
        return;
    }
    m.AddLoft({{KwVec3(0.0, j.bodyTop * 0.55, cz + 1.0)}, SdSection(cz + 0.2, w * 0.8, j.bodyTop * 0.3, j.bodyTop * 0.95)},
              glass);
    for (double z = cz - 1.6; z > -j.length * 0.2; z -= 0.9) {
        for (double side : {-1.0, 1.0}) {
            double x = side * (w + 0.01);
            m.AddBox(KwVec3(x - 0.02, j.bodyTop * 0.45, z - 0.3), KwVec3(x + 0.02, j.bodyTop * 0.7, z), glass);
        }
    }
}

// Tailplanes and fins: one fin and low tailplanes (display jet, trainer),
// two canted fins (carrier jet), or the tailplanes on top of a tall fin (a
// T-tail).
inline void SdAddTail(SdMesh &m, const SdJet &j)
{
    double half = j.length / 2.0, w = j.bodyHalfWidth, tailSpan = j.span * 0.38;
    double finRoot = j.bodyTop * 0.6, finTip = j.bodyTop + 2.6;
    if (SdHasTTail(j)) {
        SdAddFin(m, 0.0, 0.0, finRoot, finTip, -half + 3.6, -half + 0.4, -half + 1.4, -half - 0.6, j.accent);
        SdAddWingPair(m, 0.0, tailSpan / 2.0, finTip, finTip + 0.2, -half + 1.6, 1.8, -half + 0.6, 0.9, 0.1,
                      j.trim);
        return;
    }
    SdAddWingPair(m, w * 0.5, tailSpan / 2.0, 0.1, 0.2, -half + 2.6, 1.8, -half + 1.6, 0.9, 0.1, j.trim);
    if (j.shape == SD_CARRIER_JET) {
        for (double side : {-1.0, 1.0}) {
            SdAddFin(m, side * w * 0.6, side * w * 1.1, finRoot, finTip - 0.4, -half + 3.2, -half + 0.4,
                     -half + 0.9, -half - 0.4, j.accent);
        }
        return;
    }
    SdAddFin(m, 0.0, 0.0, finRoot, finTip, -half + 3.2, -half + 0.4, -half + 0.9, -half - 0.4, j.accent);
}

// A spinner and a two-bladed propeller before the nose, its blades standing
// level, below the pilot's line of sight.
inline void SdAddPropeller(SdMesh &m, const SdJet &j)
{
    double half = j.length / 2.0, mid = j.bodyBottom * 0.5;
    m.AddLoft({SdSection(half - 0.1, 0.22, mid - 0.22, mid + 0.22), {KwVec3(0.0, mid, half + 0.45)}}, j.trim);
    m.AddBox(KwVec3(-0.95, mid - 0.08, half + 0.1), KwVec3(0.95, mid + 0.08, half + 0.18), SdRgb{40, 40, 42});
}

// Four engines in pods under the wing, each on a pylon.
inline void SdAddWingEngines(SdMesh &m, const SdJet &j)
{
    double y = j.wingY - 1.3;
    for (double x : {-0.62, -0.33, 0.33, 0.62}) {
        double cx = x * j.span / 2.0;
        m.AddLoft({SdShiftX(SdSection(j.wingZ + 2.6, 0.85, y - 0.85, y + 0.85), cx),
                   SdShiftX(SdSection(j.wingZ - 1.8, 0.7, y - 0.7, y + 0.7), cx)},
                  j.trim);
        m.AddBox(KwVec3(cx - 0.1, y + 0.7, j.wingZ - 0.8), KwVec3(cx + 0.1, j.wingY, j.wingZ + 1.4), j.body);
    }
}

// What sets each airplane apart beyond its tail and glazing.
inline void SdAddShapeDetails(SdMesh &m, const SdJet &j)
{
    double half = j.length / 2.0, w = j.bodyHalfWidth;
    if (j.shape == SD_DISPLAY_JET) {
        // Tip tanks and a smoke pod under the tail.
        KwVec3 tip = SdWingTipTrailing(j);
        for (double side : {-1.0, 1.0}) {
            m.AddLoft({{KwVec3(side * tip.x(), tip.y(), tip.z() + 2.6)},
                       SdShiftX(SdSection(tip.z() + 1.8, 0.25, tip.y() - 0.25, tip.y() + 0.25), side * tip.x()),
                       SdShiftX(SdSection(tip.z() - 0.2, 0.25, tip.y() - 0.25, tip.y() + 0.25), side * tip.x()),
                       {KwVec3(side * tip.x(), tip.y(), tip.z() - 0.7)}},
                      j.accent);
        }
        m.AddBox(KwVec3(-0.2, j.bodyBottom * 0.7 - 0.4, -half + 1.5), KwVec3(0.2, j.bodyBottom * 0.7, -half + 3.5),
                 j.accent);
    } else if (j.shape == SD_CARRIER_JET) {
        // The arresting hook, down from under the tail to the hook point.
        SdAddBar(m, KwVec3(0.0, j.bodyBottom * 0.45, j.arrester.z() + 2.0), j.arrester, 0.06, SdRgb{230, 200, 40});
    } else if (j.shape == SD_PROP_TRAINER) {
        SdAddPropeller(m, j);
    } else if (j.shape == SD_TRANSPORT) {
        SdAddWingEngines(m, j);
    } else {
        // Two engines on pylons at the rear fuselage.
        for (double side : {-1.0, 1.0}) {
            double x = side * (w + 0.75), y = j.bodyTop * 0.45;
            m.AddLoft({SdShiftX(SdSection(-half * 0.15, 0.45, y - 0.45, y + 0.45), x),
                       SdShiftX(SdSection(-half * 0.55, 0.4, y - 0.4, y + 0.4), x)},
                      j.trim);
            double inner = side * w * 0.8, outer = side * (w + 0.35);
            m.AddBox(KwVec3(inner < outer ? inner : outer, y - 0.08, -half * 0.45),
                     KwVec3(inner < outer ? outer : inner, y + 0.08, -half * 0.25), j.body);
        }
    }
}

inline SdMesh SdJetVisual(const SdJet &j)
{
    SdMesh m;
    double w = j.bodyHalfWidth;
    SdAddFuselage(m, j);
    SdAddGlazing(m, j);
    // Wings with a few degrees of dihedral and sweep.
    double tipY = j.wingY + 0.05 * j.span / 2.0;
    double rootLE = SdWingRootLE(j);
    KwVec3 tipTE = SdWingTipTrailing(j);
    double tipLE = tipTE.z() + j.wingTipChord;
    SdAddWingPair(m, w * 0.8, j.span / 2.0, j.wingY, tipY, rootLE, j.wingRootChord, tipLE,
                  j.wingTipChord, 0.18, j.trim);
    SdAddTail(m, j);
    SdAddShapeDetails(m, j);
    // Gear down: legs and wheels standing on the contact points.
    SdRgb leg{180, 180, 180}, tyre{25, 25, 25};
    for (KwVec3 g : {j.mainGear, SdMirrorX(j.mainGear), j.noseGear}) {
        double r = 0.3;
        m.AddBox(KwVec3(g.x() - 0.12, g.y(), g.z() - r), KwVec3(g.x() + 0.12, g.y() + 2 * r, g.z() + r),
                 tyre);
        // Main legs reach up into a low wing; under a high wing, into the
        // fuselage's side.
        double top = (g.x() == 0.0 || j.wingY > 0.0) ? j.bodyBottom * 0.9 : j.wingY;
        m.AddBox(KwVec3(g.x() - 0.05, g.y() + 2 * r, g.z() - 0.05), KwVec3(g.x() + 0.05, top, g.z() + 0.05),
                 leg);
    }
    return m;
}

// Fuselage box lofted in three stations, one wing quad, one tailplane quad,
// one fin quad; no gear.
inline SdMesh SdJetCollision(const SdJet &j, SdRgb color)
{
    SdMesh m;
    double half = j.length / 2.0, w = j.bodyHalfWidth;
    auto rect = [](double z, double hw, double bottom, double top) {
        return std::vector<KwVec3>{KwVec3(hw, top, z), KwVec3(hw, bottom, z), KwVec3(-hw, bottom, z),
                                   KwVec3(-hw, top, z)};
    };
    m.AddLoft({rect(half, 0.3, j.bodyBottom * 0.6, j.bodyTop * 0.3),
               rect(1.0, w, j.bodyBottom, j.bodyTop),
               rect(-half, j.tailHalfWidth, j.tailBottom, j.tailBottom + 0.8)},
              color);
    double le = SdWingRootLE(j), te = le - j.wingRootChord, y = j.wingY, s = j.span / 2.0;
    m.AddSheet({KwVec3(-s, y, le), KwVec3(s, y, le), KwVec3(s, y, te), KwVec3(-s, y, te)}, color);
    double tailSpan = j.span * 0.38;
    double ty = SdHasTTail(j) ? j.bodyTop + 2.6 : 0.2;  // a T-tail's tailplanes top the fin
    m.AddSheet({KwVec3(-tailSpan / 2.0, ty, -half + 2.6), KwVec3(tailSpan / 2.0, ty, -half + 2.6),
                KwVec3(tailSpan / 2.0, ty, -half), KwVec3(-tailSpan / 2.0, ty, -half)},
               color);
    m.AddSheet({KwVec3(0.0, j.bodyTop * 0.6, -half + 3.2), KwVec3(0.0, j.bodyTop + 2.6, -half + 0.9),
                KwVec3(0.0, j.bodyTop + 2.6, -half), KwVec3(0.0, j.bodyTop * 0.6, -half)},
               color);
    return m;
}

// The glare shield and canopy frame around an eye point, in airplane axes.
// The view ahead stays clear where the pilot looks, and the head-up
// display lies wholly inside the frame: the glare shield's far top edge
// (the highest of it that the eye sees) about 30 degrees below the line of
// sight, the windscreen's posts about 48 degrees to either side and its
// arch 47 degrees above (the display's texts and scales reach some 43
// degrees to the side, 41 up and 26 down at the engine's cockpit
// projection on a 4:3 picture; on wider pictures less). An airplane with
// an instrument panel sees the world above it.
inline SdMesh SdCockpit(const KwVec3 &eye)
{
    SdMesh m;
    SdRgb panel{35, 35, 38}, frame{70, 72, 76};
    double x = eye.x(), y = eye.y(), z = eye.z();
    m.AddBox(KwVec3(x - 0.45, y - 0.72, z + 0.50), KwVec3(x + 0.45, y - 0.43, z + 0.68), panel);
    m.AddBox(KwVec3(x - 0.5, y - 0.43, z + 0.50), KwVec3(x + 0.5, y - 0.40, z + 0.70), frame);
    for (double side : {-1.0, 1.0}) {
        m.AddBox(KwVec3(x + side * 0.82 - 0.02, y - 0.42, z + 0.72), KwVec3(x + side * 0.82 + 0.02, y + 0.80, z + 0.76),
                 frame);
        m.AddBox(KwVec3(x + side * 0.84 - 0.02, y - 0.44, z - 0.6), KwVec3(x + side * 0.84 + 0.02, y - 0.40, z + 0.76),
                 frame);
    }
    m.AddBox(KwVec3(x - 0.84, y + 0.80, z + 0.72), KwVec3(x + 0.84, y + 0.84, z + 0.76), frame);
    return m;
}

// The sample airplane's data file sent line by line to a property, as the
// engine reads it (REM lines left out).
inline void SdLoadJet(AvAirplaneProperty &p, const SdJet &j)
{
    const std::string text = SdJetDataFile(j);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        const std::string line = text.substr(start, end - start);
        if (!line.empty() && line.compare(0, 3, "REM") != 0) {
            p.SendCommand(line.c_str());
        }
        start = end + 1;
    }
}

#endif
