#ifndef AVGROUNDPROPERTY_H
#define AVGROUNDPROPERTY_H

// AvGroundProperty: the data and state of one ground object (a building,
// vehicle, tank, ship or aircraft carrier): strength, three weapon mounts
// (anti-aircraft gun, missile launcher, cannon), motion limits, landing and
// navigation aids. Read from a ground data file, one keyword line each, and
// changed at run time by single lines of the same language:
//   IDENTIFY "tower one"
//   STRENGTH 25
//   MAXSPEED 20kt
//   VISLDAID PAPI
//   SAMRLOAD 4 30.0
// A line may give its keyword as "*N", the keyword's index in the table.
// Network play carries its state as a plain record (GetNetworkState,
// ApplyNetworkState; the payload is network/avgroundstatecodec.h's).

#include "core/kwstring.h"
#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"
#include "world/ground/avgrounddata.h"
#include "world/objects/avproperty.h"
#include "world/records/avrecordsample.h"

class AvAirplane;
class AvGround;
class AvAircraftCarrierProperty;
class AvWeaponHolder;

enum {
    AVGROUNDPROPERTY_KEYWORDS = 45
};

class AvGroundProperty : public AvProperty
{
public:
    // ======== state, by topic (avgrounddata.h) ========
    AvGroundData data;      // the data file's values
    AvGroundStatus status;  // in play, place and motion
    AvGroundArms arms;      // rounds, timers, aim and targets
    AvGround *owner;
    // The owned carrier part, or null. Copies of the property are member-wise
    // except here: a copy never shares the part, it starts without one.
    struct CarrierSlot {
        AvAircraftCarrierProperty *part = nullptr;
        CarrierSlot() = default;
        CarrierSlot(const CarrierSlot &)
        {
        }
        CarrierSlot &operator=(const CarrierSlot &);  // drops its own part
        ~CarrierSlot();
    } carrierPart;

    AvGroundProperty();
    virtual ~AvGroundProperty() = default;

    // 1 when the line was taken (an empty line too); 0 after "Error:<line>"
    // in the log. A refused line leaves the fields as they were, except that
    // a yes/no word that cannot be read clears its flag and a USEAIMAT line
    // always raises its flag.
    int SendCommand(const char *line) override;
    // 1 when every line was taken; 0 when the file cannot be opened or at the
    // first refused line (one message naming the file and line). A line
    // beginning "CARRIER" names the carrier file (its second word, into
    // carrierFile, AVGROUNDPROPERTY_NAME_SIZE bytes) and is not a command.
    int LoadDataFile(const char *fileName, char *carrierFile);

    int IsAlive() const;
    // 0 when already destroyed or when the damage does not exceed the
    // minimum damage; else the strength falls, and at 0 or below the object
    // is destroyed and killed is 1.
    int ApplyDamage(int &killed, int damage);

    void SetState(int s)
    {
        status.state = s;
    }
    int GetState() const
    {
        return status.state;
    }
    const KwVec3 &GetPosition() const
    {
        return status.position;
    }
    const KwAttitude &GetAttitude() const
    {
        return status.attitude;
    }
    // Both also carry a carrier's occupants along and place its deck ILS.
    void SetPosition(const KwVec3 &p);
    void SetAttitude(const KwAttitude &a);
    KwVec3 GetVelocity() const;  // world axes
    double GetSpeed() const
    {
        return status.velocity.Length();
    }
    double GetHitRadius() const
    {
        return data.hitRadius;
    }
    double GetVorRange() const
    {
        return data.vorRange;
    }
    double GetBulletSpeed() const
    {
        return data.projectileSpeed;
    }
    const char *GetIdentifier() const
    {
        return data.identifier;
    }
    void SetAirTarget(AvAirplane *a)
    {
        arms.airTarget = a;
    }
    AvAirplane *GetAirTarget() const
    {
        return arms.airTarget;
    }
    void SetGroundTarget(AvGround *g)
    {
        arms.groundTarget = g;
    }
    AvGround *GetGroundTarget() const
    {
        return arms.groundTarget;
    }
    int IsAntiGround() const
    {
        return (data.flags & AVGROUNDFLAG_ANTIGROUND) != 0;
    }
    int IsHugGround() const
    {
        return (data.flags & AVGROUNDFLAG_HUGGROUND) != 0;
    }
    int IsNotGameObject() const
    {
        return (data.flags & AVGROUNDFLAG_NONGAMEOBJECT) != 0;
    }
    int CanFloat() const
    {
        return (data.flags & AVGROUNDFLAG_CANFLOAT) != 0;
    }
    int StaysUpright() const
    {
        return (data.flags & AVGROUNDFLAG_STAYUPRIGHT) != 0;
    }
    int HasNoShadow() const
    {
        return (data.flags & AVGROUNDFLAG_NOSHADOW) != 0;
    }
    int TargetsAny() const
    {
        return (data.flags & AVGROUNDFLAG_TARGETANY) != 0;
    }
    int TracksAir() const
    {
        return (data.flags & AVGROUNDFLAG_TRACKAIR) != 0;
    }
    int IsPapi() const
    {
        return data.landingAid == AVLANDINGAID_PAPI;
    }
    int IsVasi() const
    {
        return data.landingAid == AVLANDINGAID_VASI;
    }

    // The carrier part, or null.
    AvAircraftCarrierProperty *GetAircraftCarrierProperty() const
    {
        return carrierPart.part;
    }
    int IsAircraftCarrier() const
    {
        return carrierPart.part != nullptr;
    }
    // Reads a carrier file into a new carrier part; on failure the property
    // stays an ordinary ground object and the result is 0.
    int LoadAircraftCarrier(const char *fileName);
    void DeleteAircraftCarrier();

    // Firing (avgroundfire.cpp), for living objects not being replayed.
    // Guns fire ten rounds a second (the gun before the cannon), never more
    // than the rounds left; 1 unless destroyed.
    int UpdateGunFire(double t, double dt, AvWeaponHolder &holder);
    // One missile at the air target when it is within range and the
    // launcher points at it; a salvo of n (SAMRLOAD) fires n missiles 10 s
    // apart and then waits the reload time. 1 when launched.
    int FireSamAtTarget(double t, AvWeaponHolder &holder);

    // The status and the arms; the data and the carrier part stay.
    void CopyStateFrom(const AvGroundProperty &other);

    void GetRecordSample(AvGroundRecord &sample) const;
    void ApplyRecordSample(const AvGroundRecord &sample, double forwardSpeed);

    // What network play carries of the object, and taking it from a peer
    // (a carrier moves its occupants with it).
    void GetNetworkState(AvGroundNetState &s) const;
    void ApplyNetworkState(const AvGroundNetState &s);
};

#endif
