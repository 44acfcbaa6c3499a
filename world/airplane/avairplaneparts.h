#ifndef AVAIRPLANEPARTS_H
#define AVAIRPLANEPARTS_H

// The small records of an airplane property: hardpoints and their loads,
// turrets and their live states, extra cameras, trigger buttons, and the
// turret-state array of one flight-record sample. Copying any of them copies
// every member (texts and arrays by value).

#include "core/kwstring.h"
#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"

class KwDnmNode;

// Weapon-kind bits of a hardpoint's acceptance mask.
enum {
    AVHARDPOINT_AIM9 = 1,
    AVHARDPOINT_AGM65 = 2,
    AVHARDPOINT_ROCKET = 4,
    AVHARDPOINT_B500 = 8,
    AVHARDPOINT_AIM120 = 16,
    AVHARDPOINT_B250 = 32
};

struct AvHardpoint
{
    int mask;         // AVHARDPOINT_ bits of the kinds it accepts
    KwVec3 position;  // airplane frame, m
};

// What a hardpoint holds; kind 0 or count 0 is empty.
struct AvHardpointLoad
{
    int kind;
    int count;
};

// A model node that a turret turns, with the node looked up once per visual
// (main, level of detail, cockpit).
struct AvTurretNode
{
    KwString name;
    int nodeIndex[3];   // -1 until looked up
    KwDnmNode *node[3];  // null until looked up

    AvTurretNode();
};

enum { AVTURRET_ANTIGROUND = 1, AVTURRET_ANTIAIR = 2 };                    // kind mask
enum { AVTURRET_NOAIM = 0, AVTURRET_PILOT = 1, AVTURRET_GUNNER = 2 };     // aiming

// One turret definition (data). Angles in radians, relative to the mounting
// attitude.
struct AvTurret
{
    KwVec3 position;      // airplane frame, m
    KwAttitude attitude;  // mounting attitude
    double muzzleOffset;  // m, 1.0
    double headingMin, headingMax;  // -2 pi, 2 pi
    double pitchMin, pitchMax;      // 0, pi/6
    double pitchNeutral, headingNeutral;
    double pitchRate, headingRate;  // rad/s, pi
    int maxAmmo;                    // 1000
    int power;                      // 1
    AvTurretNode turretNode, headingNode, pitchNode;
    int kindMask;  // AVTURRET_ANTIGROUND, AVTURRET_ANTIAIR
    int aiming;    // AVTURRET_NOAIM, AVTURRET_PILOT, AVTURRET_GUNNER
    double range;        // m, 3000
    double bulletSpeed;  // m/s, 1700
    double interval;     // s between rounds, 0.5

    AvTurret();
};

enum { AVTURRETSTATE_FIRING = 2 };

// The live state of one turret.
struct AvTurretState
{
    int reserved[2];  // -1, -1
    int ammo;         // 1000
    double heading, pitch;
    double targetHeading, targetPitch;
    double fireTimer;
    unsigned int stateWord;  // AVTURRETSTATE_FIRING while firing

    AvTurretState();
};

struct AvExtraCamera
{
    KwString name;
    KwVec3 position;      // airplane frame, m
    KwAttitude attitude;  // relative to the airplane
    int inside;           // 1 inside the cockpit, 0 outside

    AvExtraCamera();
};

// A trigger button: pressed when current is 1 and previous is not; taking
// the press sets previous to 1, so a held button fires once.
struct AvTriggerButton
{
    int current;
    int previous;

    AvTriggerButton() : current(0), previous(0)
    {
    }
    void Set(int value)
    {
        previous = current;
        current = value;
    }
    int TakePress()
    {
        if (current == 1 && previous != 1) {
            previous = 1;
            return 1;
        }
        return 0;
    }
};

// The turret states of one flight-record sample.
class AvTurretStateArray
{
public:
    struct Entry {
        float heading;
        float pitch;
        unsigned int stateWord;
    };

    AvTurretStateArray();
    AvTurretStateArray(const AvTurretStateArray &other);
    AvTurretStateArray &operator=(const AvTurretStateArray &other);
    ~AvTurretStateArray();

    // Room for n entries; the old contents are dropped. 0 when memory runs
    // out (the array is then empty), else 1.
    int Alloc(int n);
    int GetN() const
    {
        return count;
    }
    Entry &operator[](int i)
    {
        return entries[i];
    }
    const Entry &operator[](int i) const
    {
        return entries[i];
    }

private:
    int count;
    Entry *entries;
};

#endif
