#ifndef AVAIRPLANESTATUS_H
#define AVAIRPLANESTATUS_H

// The live state of an airplane, embedded in its property. AvAirplaneStatus:
// state, place, motion, control-surface positions, fuel, displays and the
// bookkeeping of the flight step, made of the slices that the flight step's
// models own (world/airplane/model/avairplaneslices.h), and the pending
// network position corrections; AvAirplaneWeapons: what is on board and
// aimed at, which the loading, trigger and gun stages of the stores write
// (AvAirplaneStores, avairplanestores.h); AvAirplaneContact: the deck and
// ground contact of the ground stage (world/airplane/model/avdeckmodel.h).
// Units: metres, kilograms, newtons, seconds, radians; vectors in world axes
// unless said. A new status is flying at the origin with its gear down and
// strength 10; new weapons are 3000 gun rounds and 20 flares.

#include "core/kwarray.h"
#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"
#include "world/airplane/avairplaneparts.h"
#include "world/airplane/avairplanestate.h"
#include "world/airplane/model/avairplaneslices.h"
#include "world/weapons/avweapontype.h"

class AvExistence;
class AvGround;

enum { AVPOSITION_CORRECTIONS = 3 };

class AvAirplaneStatus : public AvAirplaneFlightState,
                         public AvAirplaneKinematics,
                         public AvAirplaneSurfaces,
                         public AvAirplaneMassState,
                         public AvAirplaneAirData,
                         public AvAirplaneForces,
                         public AvAirplaneAngularAccelerations,
                         public AvAirplaneLoadHistory,
                         public AvAirplaneGroundState,
                         public AvAirplaneDisplays
{
public:
    KwVec3 positionCorrection[AVPOSITION_CORRECTIONS];            // pending network corrections
    double positionCorrectionTime[AVPOSITION_CORRECTIONS] = {};  // their remaining times, s
};

class AvGroundProperty;

// The weapons on board: counts, loads, the weapon chosen, targets, timers.
struct AvAirplaneWeapons
{
    int weaponOfChoice = AVWEAPON_GUN;  // AvWeaponType
    int numGunRound = 3000;
    double gunTimer = 0.0;
    int numAIM9 = 0, numAGM65 = 0, numRocket = 0, numB500 = 0, numFlare = 20, numAIM120 = 0, numB250 = 0;
    double smokeOil = 0.0;             // kg
    AvExistence *aamTarget = nullptr;  // what air-to-air missiles chase, or null
    AvExistence *agmTarget = nullptr;  // what air-to-ground missiles chase, or null
    int lastLaunchedWeapon = -1;       // weapon pool id of the last guided launch, -1
    KwArray<AvHardpointLoad, 2> hardpointLoads;  // parallel to the hardpoints
    KwArray<AvTurretState> turretStates;         // parallel to the turrets
    int gunnerFireEnabled = 1;
};

// The deck and the ground under the gear.
struct AvAirplaneContact
{
    // Whose deck the airplane stands on, or null. Not owned; the carrier
    // lists the airplane among its occupants while this is set.
    AvGroundProperty *carrier = nullptr;
    int catapultEngaged = 0;
    int arrestingWireCaught = 0;
    unsigned int roughGroundRandom = 1u;  // state of the rough-ground kicks
};

#endif
