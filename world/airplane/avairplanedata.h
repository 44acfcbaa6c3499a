#ifndef AVAIRPLANEDATA_H
#define AVAIRPLANEDATA_H

// AvAirplaneData: what an airplane's data file says about its type, and the
// coefficients AutoCalc derives from it. The keyword reader
// (AvAirplaneDataReader, avairplanedatareader.h) and AutoCalc write it; the
// ground angles are derived once, on first use. Every step of the flight,
// the controllers, the weapons, the drawing and the network payloads only
// read it. Each member names the keyword that sets it.
//
// Units are the engine's: metres, square metres, kilograms, newtons, watts,
// seconds, metres per second, radians; points in the airplane's own frame
// (x right, y up, z forward).

#include "core/kwarray.h"
#include "core/kwconstants.h"
#include "core/kwstring.h"
#include "geometry/kwvec.h"
#include "world/airplane/avairplaneparts.h"
#include "world/data/avunits.h"

enum {
    AVAIRPLANE_MAX_GUNS = 8,
    AVAIRPLANE_MAX_TURRETS = 42,  // the most turrets a data file may give
    AVAIRPLANE_IDENTIFIER_SIZE = 260
};

struct AvAirplaneData
{
    AvAirplaneData();

    // ---- identity and cockpit ----
    char identifier[AVAIRPLANE_IDENTIFIER_SIZE];  // IDENTIFY
    int category = AVCATEGORY_UNKNOWN;            // CATEGORY, AvAirplaneCategory
    int isHelicopter = 0;                         // AIRCLASS
    KwVec3 cockpitPosition{0.0, 2.0, 5.0};        // COCKPITP
    int hasHud = 1;                               // cleared by INSTPANL
    KwString instrumentPanelFile;                 // INSTPANL
    KwArray<AvExtraCamera> extraCameras;          // EXCAMERA

    // ---- engine ----
    int isJet = 1;  // 1 after AFTBURNR THRAFTBN THRMILIT, 0 after PROPELLR
    int hasAfterburner = 1;             // AFTBURNR
    double thrustAfterburner = 0.0;     // THRAFTBN, N
    double thrustMilitary = 0.0;        // THRMILIT, N; the PROPELLR power, W
    double propellerEfficiency = 0.7;   // PROPEFCY
    double propellerMinSpeed = 30.0;    // PROPVMIN
    double propellerLowSpeedSlope = 0.0;  // derived
    double fuelAfterburner = 0.0;       // FUELABRN, kg/s
    double fuelMilitary = 0.0;          // FUELMILI, kg/s
    double thrustReverserFactor = 0.0;  // THRSTREV
    int thrustVectoring = 1;            // TRSTVCTR
    KwVec3 thrustDirection0{0.0, 0.0, 1.0}, thrustDirection1{0.0, 0.0, 1.0};  // TRSTDIR0 TRSTDIR1

    // ---- mass ----
    double weightClean = 0.0;  // WEIGHCLN
    double weightFuel = 0.0;   // WEIGFUEL, tank capacity
    double weightLoad = 0.0;   // WEIGLOAD

    // ---- gear and ground ----
    KwVec3 leftGear{-3.0, -1.0, -3.0};   // LEFTGEAR
    KwVec3 rightGear{3.0, -1.0, -3.0};   // RIGHGEAR
    KwVec3 wheelGear{0.0, -1.0, 2.0};    // WHELGEAR
    KwVec3 arrester{0.0, -3.0, -1.0};  // ARRESTER
    int hasRetractableGear = 1;        // RETRGEAR
    double brakingForce = 0.0;         // derived
    int groundAnglesComputed = 0;      // the two angles below, derived on first use
    double tailStrikeAngle = KW_PI / 2.0, groundStaticAngle = 0.0;

    // ---- aerodynamics ----
    double wingArea = 0.0;  // WINGAREA
    double liftCoefficientAtZero = 0.0, liftSlope = 0.0;  // derived
    double criticalAOAPositive = 0.0, criticalAOANegative = 0.0;  // CRITAOAP CRITAOAM
    double dragCoefficientMin = 0.0, dragCoefficientAtMaxSpeed = 0.0;  // derived
    double criticalSpeed = 0.0, maxSpeed = 0.0;  // CRITSPED MAXSPEED
    double dragFactor = 0.0;                     // derived
    int hasSpoiler = 1, hasVariableGeometryWing = 0;  // HASSPOIL VARGEOMW
    double clVariableGeometry = 0.0, cdVariableGeometry = 0.0;  // CLVARGEO CDVARGEO
    double vgwSpeed1 = 102.0, vgwSpeed2 = 272.0;  // VGWSPED1 VGWSPED2
    double clByFlap = 0.0, cdByFlap = 0.0, cdByGear = 0.0, cdSpoiler = 0.0;  // CLBYFLAP CDBYFLAP CDBYGEAR CDSPOILR
    int variableGeometryNose = 0;  // VRGMNOSE
    double postStallPitch = 0.0, postStallRoll = 0.0, postStallYaw = 0.0;  // PSTMPTCH PSTMROLL PSTMYAW_
    double maxInputAOA = 0.0, maxInputSideslip = 0.0, maxInputRoll = 0.0;  // MXIPTAOA MXIPTSSA MXIPTROL
    double maneuverSpeed1 = 0.0, maneuverSpeed2 = 0.0, maneuverSpeed3 = 100.0;  // MANESPD1..3
    double pitchManeuver = 0.0, pitchStability = 0.0;  // CPITMANE CPITSTAB
    double yawManeuver = 0.0, yawStability = 0.0;      // CYAWMANE CYAWSTAB
    double rollManeuver = 0.0;                         // CROLLMAN

    // ---- reference flight, the input of AutoCalc ----
    double refCruiseSpeed = 0.0, refCruiseAltitude = 0.0, refCruiseThrottle = 1.0;  // REFVCRUS REFACRUS REFTCRUS
    double refLandingSpeed = 0.0, refLandingAOA = 0.0, refLandingRunway = 0.0,
        refLandingThrottle = 0.0;  // REFVLAND REFAOALD REFLNRWY REFTHRLD

    // ---- weapons: what the airplane can carry and where ----
    int limitByHardpoints = 0;  // LMTBYHDP
    int maxNumGun = 0, maxNumAAM = 0, maxNumAGM = 0, maxNumRocket = 0, maxNumBomb = 0, maxNumAIM120 = 0,
        maxNumB250 = 0;  // MAXNMGUN MAXNMAAM MAXNMAGM MAXNMRKT MAXNBOMB MAXNAAMM MAXNB250
    int numGun = 1;                            // NMACHNGN
    KwVec3 gunPosition[AVAIRPLANE_MAX_GUNS];   // MACHNGUN MACHNGN2..8
    KwVec3 gunDirection[AVAIRPLANE_MAX_GUNS];  // GUNDIREC
    double gunInterval = 0.075;                // GUNINTVL, s
    int gunPower = 1;                          // GUNPOWER
    double bulletSpeed = 1700.0;               // m/s
    double bulletRange = 3000.0;               // m
    int hasGunSight = 1;                       // GUNSIGHT
    KwArray<AvHardpoint> hardpoints;           // AAMSLOT_ AGMSLOT_ RKTSLOT_ BOMBSLOT HRDPOINT
    KwArray<AvTurret> turrets;                 // NMTURRET TURRET..
    int hasAntiAirTurret = 0, hasAntiGroundTurret = 0, hasPilotControlledTurret = 0,
        hasGunnerControlledTurret = 0;
    int aamVisible = 1, agmVisible = 1, rocketVisible = 1, bombVisible = 1;  // AAMVISIB AGMVISIB RKTVISIB BOMVISIB
    double agmRange = 5000.0, rocketRange = 10000.0;
    int bombInBay = 0;                       // BOMINBAY
    double bombBayRadarCrossSection = 0.0;   // BMBAYRCS
    KwVec3 flarePosition{0.0, 0.0, 0.0};
    KwVec3 smokeGenerator{0.0, 0.0, 0.0};                      // SMOKEGEN
    KwVec3 vaporPoint0{5.0, 0.0, 0.0}, vaporPoint1{5.0, 0.0, 0.0};  // VAPORPO0 VAPORPO1

    // ---- what others see of it ----
    double hitRadius = 10.0;         // HTRADIUS
    double radarCrossSection = 1.0;  // RADARCRS
};

#endif
