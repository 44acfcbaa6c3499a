#ifndef AVGROUNDDATA_H
#define AVGROUNDDATA_H

// The records of a ground object's property. AvGroundData: what its data
// file says of its kind (the keyword reader in avgroundproperty.cpp writes
// it; motion, firing, drawing and the landing aids read it). AvGroundStatus:
// whether it is in play, where it is and how it moves (the motion step and
// the network and record samples write it). AvGroundArms: its weapons'
// rounds, timers, aim and targets (the targeting and firing stages,
// avgroundfire.cpp, write it). AvGroundNetState: what network play carries
// of it (GetNetworkState gives one, ApplyNetworkState takes one; the payload
// is the network's, network/avgroundstatecodec.h). Units: metres, seconds, radians; vectors in
// the object's own axes unless said.

#include "core/kwconstants.h"
#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"

class AvAirplane;
class AvGround;

enum AvGroundType {
    AVGROUND_STATIC = 0,
    AVGROUND_VEHICLE = 1,
    AVGROUND_TANK = 2,
    AVGROUND_SHIP = 3,
    AVGROUND_NAVYSHIP = 4
};

enum {
    AVGROUNDFLAG_ANTIGROUND = 1,
    AVGROUNDFLAG_HUGGROUND = 2,
    AVGROUNDFLAG_NONGAMEOBJECT = 4,
    AVGROUNDFLAG_CANFLOAT = 8,
    AVGROUNDFLAG_STAYUPRIGHT = 16,
    AVGROUNDFLAG_NOSHADOW = 32,
    AVGROUNDFLAG_USEAIMAT = 64,
    AVGROUNDFLAG_TARGETANY = 128,
    AVGROUNDFLAG_ASMTARGET = 256,
    AVGROUNDFLAG_TRACKAIR = 512
};

enum { AVLANDINGAID_NONE = 0, AVLANDINGAID_PAPI = 1, AVLANDINGAID_VASI = 2 };

enum { AVGROUNDPROPERTY_NAME_SIZE = 256 };

struct AvGroundData
{
    char identifier[AVGROUNDPROPERTY_NAME_SIZE] = {0};  // IDENTIFY
    int groundType = AVGROUND_STATIC;                   // GRNDTYPE, AvGroundType
    int flags = 0;                                      // AVGROUNDFLAG_
    int landingAid = AVLANDINGAID_NONE;                 // VISLDAID, AVLANDINGAID_
    double hitRadius = 10.0;                            // HTRADIUS
    int minimumDamage = 0;                              // MINIDAMG

    // ---- motion ----
    double maxSpeed = 0.0;     // MAXSPEED
    double maxTurnRate = 0.0;  // MAXROTAT
    double constHeadingRate = 0.0, constPitchRate = 0.0, constBankRate = 0.0;  // CONSTHDG CONSTPCH CONSTBNK

    // ---- weapons ----
    int salvoSize = 0;        // SAMRLOAD
    double reloadTime = 0.0;  // SAMRLOAD
    double gunMinPitch = 0.0, gunMaxPitch = KW_HALF_PI;          // AAAMINPI AAAMAXPI
    double missileMinPitch = 0.0, missileMaxPitch = KW_HALF_PI;  // SAMMINPI SAMMAXPI
    double cannonMinPitch = 0.0, cannonMaxPitch = KW_HALF_PI;    // CANMINPI CANMAXPI
    double projectileSpeed = 1700.0;
    double gunRange = 0.0, cannonRange = 0.0;            // GUNRANGE CANRANGE
    double aimHeadingRate = 0.0, aimPitchRate = 0.0;     // AIMROTAT AIMPITCH
    double missileRange = 0.0;                           // SAMRANGE
    KwVec3 gunMount{0.0, 2.0, 0.0}, gunMuzzle{0.0, 0.0, 10.0};               // AAAMOUNT
    KwVec3 missileMount{0.0, 2.0, 0.0}, missileLaunchOffset{-1.0, 0.0, 3.0};  // SAMMOUNT
    KwVec3 cannonMount{0.0, 2.0, 0.0}, cannonMuzzle{0.0, 0.0, 10.0};         // CANMOUNT
    KwVec3 aimPoint{0.0, 0.0, 0.0};                                          // USEAIMAT

    // ---- navigation aids ----
    double vorRange = 0.0;  // VORRANGE; above KwTolerance the object is a VOR station
    int dme = 0;            // DISTMESR
};

struct AvGroundStatus
{
    int state = 0;  // 0 in play, 1 destroyed or not present
    KwVec3 position{0.0, 0.0, 0.0};
    KwAttitude attitude{0.0, 0.0, 0.0};
    int strength = 10;  // STRENGTH
    KwVec3 velocity{0.0, 0.0, 0.0};  // own axes, m/s
    double turnRate = 0.0;           // rad/s
    double motionClock = 0.0;
};

struct AvGroundArms
{
    int missileCount = 8;   // INITISAM
    int gunRounds = 3000;   // INITIGUN
    int cannonRounds = 0;   // INITCANO
    double gunTimer = 0.0, cannonTimer = 0.0;
    int gunFire = 0, cannonFire = 0;  // raised by targeting or by a peer
    double nextMissileTime = 0.0;
    int salvoCounter = 0;
    // world axes
    KwAttitude gunAttitude{0.0, 0.0, 0.0}, missileAttitude{0.0, 0.0, 0.0}, cannonAttitude{0.0, 0.0, 0.0};
    AvAirplane *airTarget = nullptr;  // not owned
    AvGround *groundTarget = nullptr;  // not owned
};

struct AvGroundNetState
{
    int strength = 0;
    KwVec3 position{0.0, 0.0, 0.0};
    KwAttitude attitude{0.0, 0.0, 0.0};
    int gunFire = 0, cannonFire = 0;
    KwVec3 velocity{0.0, 0.0, 0.0};  // own axes, m/s
    double turnRate = 0.0;           // rad/s
};

#endif
