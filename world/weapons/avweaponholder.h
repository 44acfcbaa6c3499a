#ifndef AVWEAPONHOLDER_H
#define AVWEAPONHOLDER_H

// AvWeaponHolder: every weapon in flight in one simulation (bullets,
// missiles, rockets, bombs, flares and debris) in a fixed pool of 1,024
// slots and 32 smoke-trail slots. Launching, freeing and stepping allocate
// nothing but record blocks: a free list and a used list (newest first)
// make both constant-time, and every pass walks only the used list.
//
// A slot is free, in flight (remaining range above 0) or lingering (range 0,
// its smoke still showing until the linger time is spent). A launch into a
// full pool returns -1 and changes nothing: no record entry, no slot.
//
// Weapons point to their owner and target; the simulation calls ForgetObject
// before it deletes an object, so no weapon keeps a pointer to it. The
// records of launches and the kill credits keep search keys instead
// (world/weapons/avweaponrecord.h).
//
// Order of a simulation step: MoveAll every sub-step, then once a frame
// CheckHitObjects and CheckHitGround (avweaponhit.cpp).
//
// In network play (a peer set, avweaponpeer.h) every machine flies a copy of
// every weapon. The machine that controls the weapon's owner launches it,
// sends the launch, decides the damage it gives and sends that too; the
// copies elsewhere hit and explode but give no damage themselves, so that
// no hit counts twice. Damage of a weapon without owner is applied where it
// happens and reported by the server alone.

#include <cstdio>

#include "core/kwarray.h"
#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"
#include "world/records/avrecord.h"
#include "world/weapons/avweaponrecord.h"
#include "world/weapons/avweapontype.h"

class AvExistence;
class AvExplosionHolder;
class AvField;
class AvWeaponHolder;
class AvWeaponPeer;
class AvWeaponWorld;
struct AvWeaponLaunch;
struct AvWeaponDrawOptions;

enum {
    AVWEAPON_SLOTS = 1024,
    AVWEAPON_TRAILS = 32,
    AVWEAPON_TRAIL_SAMPLES = 64
};

// Causes of damage the victims record.
enum { AVDAMAGE_MISSILE = 10, AVDAMAGE_BULLET_OR_BOMB = 11, AVDAMAGE_BLAST = 12 };

// One smoke trail: a ring of the newest 64 samples, entry (start + i) mod 64
// the i-th oldest, one sample every 0.1 s.
struct AvWeaponSmokeTrail
{
    int start, count;
    double timer;
    KwVec3 position[AVWEAPON_TRAIL_SAMPLES];
    KwAttitude attitude[AVWEAPON_TRAIL_SAMPLES];
    double time[AVWEAPON_TRAIL_SAMPLES];
    int inUse;
};

// How a rocket or missile flies on its own: read by the guidance of the
// move step, set at launch (the target also by the simulation forgetting a
// deleted object).
struct AvWeaponSeeker
{
    double delay = 0.0;          // s after launch before the seeker steers
    double maxSpeed = 0.0;       // m/s rockets and missiles tend to
    double turnRate = 0.0;       // rad/s steering limit
    double cone = 0.0;           // rad off the axis the seeker sees
    AvExistence *target = nullptr;  // what a guided missile homes on, or null
};

class AvWeapon
{
public:
    AvWeapon *prev, *next;            // free or used list
    AvWeapon *prevFlare, *nextFlare;  // flares, rebuilt by every move pass
    int kind;                         // AvWeaponType, AVWEAPON_DEBRIS for debris
    double range;                     // m still to fly; in flight while above 0
    double linger;                    // s the smoke stays after the weapon stopped
    double speed;                     // m/s along the attitude
    KwVec3 previousPosition, position, velocity;
    KwVec3 hitTestStart;              // start of the next object hit test's segment
    AvExistence *owner;               // null for debris or an owner gone
    int power;
    KwAttitude attitude;
    AvWeaponSeeker seeker;
    AvWeaponSmokeTrail *trail;        // or null

    AvWeapon();
    // One step of dt seconds at time t (avweaponmove.cpp); firstFlare heads
    // the list of flares that decoy air-to-air seekers.
    void Move(double dt, double t, const KwVec3 &wind, const AvWeapon *firstFlare);
    int IsGuided() const;  // AIM9, AGM65, AIM120
    int IsBomb() const;    // B500, B250

    // Hits (avweaponhit.cpp). HitObject answers 1 when the weapon struck the
    // object; explosions may be null (then only the direct damage applies).
    int HitObject(AvWeaponHolder &holder, double t, AvExistence &object, AvExplosionHolder *explosions,
                  const AvWeaponWorld &world);
    void HitGround(AvWeaponHolder &holder, double t, const AvField &field, AvExplosionHolder *explosions,
                   const AvWeaponWorld &world);
    void Blast(AvWeaponHolder &holder, double t, const KwVec3 &centre, double radius,
               AvExplosionHolder *explosions, const AvWeaponWorld &world);

private:
    void Guide(double dt, const AvWeapon *firstFlare);
    void SampleTrail(double dt, double t);
    int StrikesShell(KwVec3 &hit, const AvExistence &object) const;
    void AfterDamage(AvWeaponHolder &holder, double t, AvExistence &object, int killed, const KwVec3 &hit,
                     AvExplosionHolder *explosions);
};

class AvWeaponHolder
{
public:
    AvWeaponHolder();
    ~AvWeaponHolder();
    AvWeaponHolder(const AvWeaponHolder &) = delete;
    AvWeaponHolder &operator=(const AvWeaponHolder &) = delete;

    // Every slot free, in index order; every trail free. Records and kill
    // credits stay.
    void Clear();

    // Launches: the new weapon's slot index, or -1 when the pool is full.
    // With record 1 the launch is appended to the record of new launches.
    int FireGun(double t, const KwVec3 &position, const KwAttitude &attitude, double speed, double range,
                int power, AvExistence *owner, int record);
    // Missiles and rockets.
    int FireMissile(double t, int kind, const KwVec3 &position, const KwAttitude &attitude, double speed,
                    double maxSpeed, double range, double turnRate, double seekerCone, int power,
                    AvExistence *owner, AvExistence *target, int record);
    int DropBomb(double t, int kind, const KwVec3 &position, const KwVec3 &velocity, double maxSpeed, int power,
                 AvExistence *owner, int record);
    int DispenseFlare(double t, const KwVec3 &position, const KwVec3 &velocity, double maxSpeed, double range,
                      AvExistence *owner, int record);
    // Launches what the entry describes, its owner and target looked up by
    // key. Kinds outside gun to 250 lb bomb are refused (-1). The replayed
    // owner airplane loses the weapon from its load.
    int LaunchFromRecord(const AvWeaponRecord &entry, double t, const AvWeaponWorld &world, int record);
    // A launch another machine sent, recorded and not sent on.
    int LaunchFromPeer(const AvWeaponLaunch &launch, double t, const AvWeaponWorld &world);
    int AddDebris(double t, const KwVec3 &position, const KwVec3 &velocity, double range);
    // Velocity components of 0 to 63.9375 m/s in the attitude's frame, from
    // the engine's generator (z, y, x drawn in that order).
    int AddRandomDebris(double t, const KwVec3 &position, const KwAttitude &attitude, double range);
    void AddDebrisBurst(int count, double t, const KwVec3 &position, const KwAttitude &attitude, double range);

    // One sub-step for every weapon; spent ones are freed.
    void MoveAll(double dt, double t, const KwVec3 &wind);
    void FreeWeapon(AvWeapon *w);

    // Hits (avweaponhit.cpp), once a frame after the sub-steps.
    void CheckHitObjects(double t, AvExplosionHolder *explosions, const AvWeaponWorld &world);
    void CheckHitGround(double t, AvExplosionHolder *explosions, const AvWeaponWorld &world);
    // 1 when the victim took the damage; killed from the victim. The
    // weapon giving it may be null; in network play a copy of another
    // machine's weapon gives none (0) and what a weapon gives is reported.
    int GiveDamage(int &killed, AvExistence *victim, int damage, int cause, const AvWeapon *weapon);
    // 1 for a copy of a weapon whose owner another machine controls.
    int IsPeerCopy(const AvWeapon &w) const;

    // ---- network play (avweaponpeer.h): null ends it ----
    void SetSocketServer(AvWeaponPeer *peer)
    {
        server = peer;
    }
    void SetSocketClient(AvWeaponPeer *peer)
    {
        client = peer;
    }

    // Queries over the used list, newest first.
    AvWeapon *FindNextActiveWeapon(const AvWeapon *previous);  // the first for null
    const AvWeapon *FindNextActiveWeapon(const AvWeapon *previous) const;
    AvWeapon *GetWeapon(int index);                            // null outside 0 to 1023
    int GetIndex(const AvWeapon *w) const;
    int CountUsed() const;
    int CountTrailsInUse() const;
    // Weapons still in flight (range to go) that home on the object: whether
    // there is one; the newest one's kind and position.
    int IsWeaponAimedAt(const AvExistence *object) const;
    int FindWeaponAimedAt(int &kind, KwVec3 &position, const AvExistence *object) const;
    // The weapon of the slot (0 to 1023) is in flight, is a short-range
    // air-to-air or an air-to-ground missile, and homes on a target.
    int IsMissileHoming(int index) const;
    // The weapon of the slot is in flight and homes on the object.
    int IsMissileTargeting(int index, const AvExistence *object) const;
    int FindWeaponForView(KwVec3 &position, KwAttitude &attitude) const;
    int FindOldestWeaponOf(KwVec3 &position, KwAttitude &attitude, const AvExistence *owner) const;
    int FindNewestWeaponOf(KwVec3 &position, KwAttitude &attitude, const AvExistence *owner) const;
    // Clears every owner and target pointing at the object.
    void ForgetObject(const AvExistence *object);
    // Clears every owner and target: all the objects go at once.
    void ForgetAllObjects();

    // Every weapon of the used list, newest first (avweaponstoredraw.cpp).
    // Pass flags as the models': bit value 1 draws the solid tracers and
    // bodies, bit value 2 the smoke trails, the see-through part; the
    // loaded shapes take the flags themselves.
    void DrawAll(const AvWeaponDrawOptions &options, int flags) const;

    // Kill credits, in the order of the kills.
    // Nothing for a null victim, one being replayed or a ground object that
    // is no game object. 1, also when nothing was to be added; 0 only when
    // the list could not take the credit.
    int AddKillCredit(const AvWeapon &w, AvExistence *victim, double t);
    const KwArray<AvKillCredit> &GetKillCredits() const
    {
        return killCredits;
    }

    // Records (avweaponrecordio.cpp).
    AvRecord<AvWeaponRecord> *GetNewRecord() const
    {
        return newRecord;
    }
    AvRecord<AvWeaponRecord> *GetStoredRecord() const
    {
        return storedRecord;
    }
    // Merges the new launches into the stored record (on equal times the
    // stored entry first) and starts an empty record of new launches, which
    // it returns; null, with nothing changed, when memory runs out.
    AvRecord<AvWeaponRecord> *CollectRecord();
    // Launches again every stored launch of [t, t + dt), not recorded again.
    void PlayRecord(double t, double dt, const AvWeaponWorld &world);
    // Takes every stored non-gun launch up to the time limit off its owner
    // airplane's load; 0 without a stored record.
    int DeductRecordedWeapon(double timeLimit, const AvWeaponWorld &world);
    int DropOldRecordBlocks();
    // Cuts the span t0..t1 out of the stored launches and the new ones
    // (avrecordcut.h): launches inside it go, later ones move earlier. 0
    // when memory ran out for either record, which then stays whole.
    int CutRecord(double t0, double t1);
    // Empties the stored launches and the new ones; the kill credits stay.
    // 0 when memory ran out.
    int EraseRecord();
    // The BULRECOR section and the kill credits; nothing without a stored
    // record. 1.
    int SaveRecord(FILE *fp, const AvWeaponWorld &world, int positionDecimals, int angleDecimals) const;
    // Reads the section after its keyword line up to and including ENDRECO
    // (lineNo counts the lines read, for messages naming file and line).
    // Replaces the stored record and the credits and drops the record of
    // new launches. 0 after one message at a line it cannot take; what was
    // read before stays.
    int LoadRecord(FILE *fp, const AvWeaponWorld &world, const char *fileName, int &lineNo);

private:
    AvWeapon slots[AVWEAPON_SLOTS];
    AvWeaponSmokeTrail trails[AVWEAPON_TRAILS];
    AvWeapon *usedHead;
    AvWeapon *freeHead;
    AvRecord<AvWeaponRecord> *storedRecord;
    AvRecord<AvWeaponRecord> *newRecord;
    KwArray<AvKillCredit> killCredits;
    unsigned char bulletGroundHits;  // every fourth bullet on the ground shows
    AvWeaponPeer *server = nullptr, *client = nullptr;

    AvWeapon *TakeSlot();  // null when the pool is full
    void UseSlot(AvWeapon *w);
    AvWeaponSmokeTrail *TakeTrail();
    void Record(double t, const AvWeapon &w, int record);
    void Announce(const AvWeapon &w);  // to the peers, for an owner this machine controls
    void ReportDamage(const AvExistence *victim, const AvWeapon *weapon, int damage);
    const AvWeapon *FindOfOwner(const AvExistence *owner, int oldest) const;
    friend class AvWeapon;
};

#endif
