#ifndef SDGENCLASSES_H
#define SDGENCLASSES_H

// The classes of generated airplanes and the real-world ranges each draws
// its airplanes from.
//
// A class gives ranges, not airplanes: masses (empty, and fuel and payload
// as shares of it), wing loading with full fuel and aspect ratio, the
// engine (a propeller's power per kilogram, or a jet's dry thrust over its
// weight, and an afterburner's gain), the clean wing's largest lift
// coefficient and its critical angle of attack, the landing angle of attack
// as a share of it, the flaps' and gear's lift and drag, the drag at zero
// lift, the cruise (altitude and speed), the top speed, the landing speed
// the wing area is held to, roll rate and the manoeuvrability constants of the data file, the landing run, the fuel
// burnt and a thrust reverser. The figures of an airplane follow from these
// by tools/sampledata/sdgenairplane.h; the shape is the sample airplane's of
// the same kind, scaled.
//
// The classes: light propeller tourers, aerobatic propeller airplanes, jet
// trainers (some armed), fighters with a gun, carrier-capable jets (an
// arresting hook and a gun), business jets and heavy jets.

#include "tools/sampledata/sdairplane.h"

struct SdSpan
{
    double lo, hi;
};

enum SdGenClassId {
    SDGEN_LIGHT,
    SDGEN_AEROBATIC,
    SDGEN_TRAINER,
    SDGEN_FIGHTER,
    SDGEN_CARRIER,
    SDGEN_BIZJET,
    SDGEN_HEAVY,
    SDGEN_CLASS_COUNT
};

struct SdGenClass
{
    const char *tag;            // the name: GEN_<tag>_NN
    const char *categories[2];  // one of the two, drawn
    SdShape shape;              // the sample airplane whose shapes it takes
    bool propeller, afterburner, formation;
    double gunChance;           // of carrying a gun (and hardpoints for air-to-air missiles)
    SdSpan emptyMass;           // kg
    SdSpan fuelShare, loadShare;  // of the empty mass
    SdSpan wingLoading;         // kg/m^2, empty with full fuel
    SdSpan aspectRatio;
    SdSpan power;               // propeller: W per kg; jet: dry thrust over weight
    SdSpan afterburnerGain;     // afterburner thrust over dry thrust
    SdSpan liftMax;             // the clean wing's lift coefficient at the critical angle
    SdSpan critAoaDeg;
    SdSpan landingAoaShare;     // of the critical angle
    SdSpan flapLift, flapDrag, gearDrag;
    SdSpan dragAtZeroLift;
    SdSpan cruiseAltitude;      // m
    SdSpan cruiseSpeed;         // m/s
    SdSpan topSpeed;            // m/s, where the thrust reaches it
    SdSpan landingSpeed;        // m/s (REFVLAND), held to by the wing area
    SdSpan rollRateDeg;         // deg/s at full aileron
    SdSpan rollMane, pitchMane, pitchStab, yawMane, yawStab;
    SdSpan landingRun;          // m
    SdSpan fuelBurn;            // kg/s at full dry thrust per kN, or at full power per kW
    SdSpan reverser;            // thrust-reverser factor, 0 for none
};

inline SdGenClass SdGenLightClass()
{
    SdGenClass c{"LIGHT", {"UTILITY", "NORMAL"}, SD_PROP_TRAINER, true, false, false, 0.0,
                 {550, 1000}, {0.12, 0.22}, {0.25, 0.4}, {55, 80}, {7.0, 9.0}, {100, 150}, {1, 1},
                 {1.35, 1.6}, {15, 17}, {0.35, 0.5}, {0.4, 0.7}, {0.3, 0.5}, {0.2, 0.35},
                 {0.028, 0.038}, {1000, 3000}, {50, 65}, {55, 80}, {22, 32},
                 {60, 100}, {3, 5}, {8, 12}, {4, 6}, {6, 9}, {3, 5}, {300, 500}, {0.00007, 0.00011},
                 {0, 0}};
    return c;
}

inline SdGenClass SdGenAerobaticClass()
{
    SdGenClass c{"AEROBATIC", {"AEROBATIC", "AEROBATIC"}, SD_PROP_TRAINER, true, false, true, 0.0,
                 {500, 800}, {0.1, 0.18}, {0.15, 0.3}, {50, 75}, {5.5, 7.0}, {180, 320}, {1, 1},
                 {1.4, 1.6}, {16, 20}, {0.35, 0.5}, {0.3, 0.5}, {0.3, 0.5}, {0.2, 0.35},
                 {0.03, 0.04}, {1000, 2500}, {60, 75}, {80, 115}, {22, 32},
                 {180, 300}, {5, 7}, {12, 16}, {5, 6}, {8, 11}, {4, 5}, {300, 450}, {0.00007, 0.00011},
                 {0, 0}};
    return c;
}

inline SdGenClass SdGenTrainerClass()
{
    SdGenClass c{"TRAINER", {"TRAINER", "TRAINER"}, SD_DISPLAY_JET, false, false, true, 0.5,
                 {2500, 4500}, {0.3, 0.45}, {0.2, 0.35}, {150, 240}, {5.0, 7.0}, {0.35, 0.55}, {1, 1},
                 {1.2, 1.4}, {18, 22}, {0.4, 0.55}, {0.5, 0.7}, {0.3, 0.5}, {0.4, 0.6},
                 {0.018, 0.026}, {5000, 9000}, {170, 220}, {220, 300}, {48, 62},
                 {150, 220}, {5, 7}, {12, 16}, {5, 7}, {10, 12}, {4, 5}, {800, 1200}, {0.007, 0.012},
                 {0, 0}};
    return c;
}

inline SdGenClass SdGenFighterClass()
{
    SdGenClass c{"FIGHTER", {"FIGHTER", "FIGHTER"}, SD_DISPLAY_JET, false, true, true, 1.0,
                 {6000, 12000}, {0.35, 0.5}, {0.5, 0.9}, {300, 420}, {2.8, 3.8}, {0.45, 0.7}, {1.5, 1.7},
                 {1.1, 1.35}, {22, 28}, {0.4, 0.5}, {0.4, 0.6}, {0.4, 0.6}, {0.4, 0.6},
                 {0.016, 0.024}, {8000, 11000}, {220, 260}, {300, 420}, {58, 72},
                 {200, 300}, {5, 7}, {12, 16}, {5, 6}, {9, 12}, {4, 5}, {1000, 1500}, {0.012, 0.018},
                 {0, 0}};
    return c;
}

inline SdGenClass SdGenCarrierClass()
{
    SdGenClass c{"NAVY", {"FIGHTER", "ATTACKER"}, SD_CARRIER_JET, false, true, true, 1.0,
                 {8000, 14000}, {0.35, 0.5}, {0.4, 0.7}, {200, 300}, {3.5, 4.5}, {0.45, 0.65}, {1.5, 1.65},
                 {1.2, 1.45}, {20, 25}, {0.4, 0.5}, {0.4, 0.6}, {0.4, 0.6}, {0.4, 0.6},
                 {0.018, 0.026}, {8000, 11000}, {210, 250}, {290, 370}, {55, 66},
                 {160, 240}, {4, 6}, {12, 15}, {5, 6}, {9, 11}, {4, 5}, {900, 1300}, {0.012, 0.018},
                 {0, 0}};
    return c;
}

inline SdGenClass SdGenBizjetClass()
{
    SdGenClass c{"BIZJET", {"NORMAL", "NORMAL"}, SD_BUSINESS_JET, false, false, false, 0.0,
                 {4500, 11000}, {0.45, 0.65}, {0.15, 0.3}, {300, 450}, {7.0, 9.0}, {0.3, 0.42}, {1, 1},
                 {1.3, 1.5}, {16, 19}, {0.5, 0.65}, {0.6, 0.8}, {0.4, 0.6}, {0.3, 0.5},
                 {0.018, 0.024}, {10000, 12500}, {200, 235}, {230, 260}, {55, 68},
                 {45, 70}, {2.5, 3.5}, {8, 10}, {4, 5}, {5, 7}, {3, 4}, {900, 1300}, {0.01, 0.013},
                 {0.3, 0.45}};
    return c;
}

inline SdGenClass SdGenHeavyClass()
{
    SdGenClass c{"HEAVY", {"NORMAL", "NORMAL"}, SD_TRANSPORT, false, false, false, 0.0,
                 {45000, 120000}, {0.35, 0.55}, {0.2, 0.4}, {380, 600}, {7.5, 9.5}, {0.25, 0.35}, {1, 1},
                 {1.35, 1.6}, {14, 17}, {0.45, 0.6}, {0.7, 0.9}, {0.5, 0.7}, {0.2, 0.35},
                 {0.016, 0.022}, {9500, 11500}, {215, 245}, {235, 260}, {60, 75},
                 {25, 45}, {1.5, 2.5}, {4, 7}, {3, 4}, {3, 5}, {2, 3}, {1400, 2000}, {0.009, 0.012},
                 {0.3, 0.45}};
    return c;
}

inline const SdGenClass &SdGenClassOf(int id)
{
    static const SdGenClass classes[SDGEN_CLASS_COUNT] = {
        SdGenLightClass(), SdGenAerobaticClass(), SdGenTrainerClass(), SdGenFighterClass(),
        SdGenCarrierClass(), SdGenBizjetClass(), SdGenHeavyClass(),
    };
    return classes[id];
}

// The class of a tag ("LIGHT", "NAVY", ...); -1 for none.
inline int SdGenClassByTag(const std::string &tag)
{
    for (int i = 0; i < SDGEN_CLASS_COUNT; ++i) {
        if (tag == SdGenClassOf(i).tag) {
            return i;
        }
    }
    return -1;
}

#endif
