// The weapon pool: slots and trails, the four launches, debris, the queries
// over the used list and forgetting an object about to be deleted.

#include "world/weapons/avweaponholder.h"

#include <new>

#include "core/avrandom.h"
#include "core/kwconstants.h"
#include "world/weapons/avslotlist.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"
#include "world/records/avrecordcut.h"
#include "world/weapons/avweaponworld.h"

namespace {

const double kLingerTime = 12.8;  // s the smoke of a stopped missile stays

// Kinds other than the two named steer from launch on, with a delay of 0.
double GuidanceDelay(int kind)
{
    return kind == AVWEAPON_AIM120 ? 3.0 : (kind == AVWEAPON_AGM65 ? 1.6 : 0.0);
}

// Forward is the +z axis of the attitude's own frame, so a speed passed as length gives the
// velocity vector in the world.
KwVec3 Forward(const KwAttitude &a, double length)
{
    KwVec3 v;
    a.LocalToWorld(v, KwVec3(0, 0, length));
    return v;
}

}  // namespace

AvWeaponRecord::AvWeaponRecord()
    : kind(AVWEAPON_GUN), x(0), y(0), z(0), heading(0), pitch(0), bank(0), speed(0), range(0), power(0),
      owner(AVEXISTENCE_NO_KEY), maxSpeed(0), turnRate(0), seekerCone(0), target(AVEXISTENCE_NO_KEY)
{
}

AvExplosionRecord::AvExplosionRecord()
    : x(0), y(0), z(0), duration(0), startSize(0), finalSize(0), flash(0), owner(AVEXISTENCE_NO_KEY)
{
}

// Range and linger of 0 mark the slot as spent; a launch fills in the rest through Place.
AvWeapon::AvWeapon()
    : prev(nullptr), next(nullptr), prevFlare(nullptr), nextFlare(nullptr), kind(AVWEAPON_GUN), range(0.0),
      linger(0.0), speed(0.0), previousPosition(0, 0, 0), position(0, 0, 0), velocity(0, 0, 0),
      hitTestStart(0, 0, 0), owner(nullptr), power(0), attitude(0, 0, 0), trail(nullptr)
{
}

int AvWeapon::IsGuided() const
{
    return kind == AVWEAPON_AIM9 || kind == AVWEAPON_AGM65 || kind == AVWEAPON_AIM120;
}

int AvWeapon::IsBomb() const
{
    return kind == AVWEAPON_B500 || kind == AVWEAPON_B250;
}

// The record of new launches may be null when memory runs out; Record and DropOldRecordBlocks
// check for that, and launching works without it. The trails are zeroed here because Clear resets
// only their inUse flag.
AvWeaponHolder::AvWeaponHolder()
    : usedHead(nullptr), freeHead(nullptr), storedRecord(nullptr),
      newRecord(new (std::nothrow) AvRecord<AvWeaponRecord>), bulletGroundHits(0)
{
    for (AvWeaponSmokeTrail &t : trails) {
        t.start = t.count = 0;
        t.timer = 0.0;
        t.inUse = 0;
    }
    Clear();
}

// The holder owns both records, but not the two peers, which it leaves alone.
AvWeaponHolder::~AvWeaponHolder()
{
    delete newRecord;
    delete storedRecord;
}

// Rebuilds the free list from scratch instead of freeing weapon by weapon, so it works whatever
// state the lists are in. The next launch then gets slot 0.
void AvWeaponHolder::Clear()
{
    for (AvWeapon &w : slots) {
        w.range = 0.0;
        w.linger = 0.0;
        w.trail = nullptr;
    }
    AvLinkSlots(slots, AVWEAPON_SLOTS, freeHead);
    usedHead = nullptr;
    for (AvWeaponSmokeTrail &t : trails) {
        t.inUse = 0;
    }
}

// Only looks at the head of the free list; the slot stays there until UseSlot. A launch must
// therefore call UseSlot before anything else takes a slot, or both would get the same one.
AvWeapon *AvWeaponHolder::TakeSlot()
{
    return freeHead;
}

// Putting the slot at the front keeps the used list newest first, the order FindWeaponForView and
// FindOfOwner rely on.
void AvWeaponHolder::UseSlot(AvWeapon *w)
{
    AvMoveSlotToFront(w, freeHead, usedHead);
}

// The weapon must be on the used list. Its next member then points into the free list, so a loop
// over the used list has to read the successor beforehand. The slot goes to the front of the free
// list and is the first to be reused, so an index kept by a caller may soon name another weapon.
void AvWeaponHolder::FreeWeapon(AvWeapon *w)
{
    AvMoveSlotToFront(w, usedHead, freeHead);
    if (w->trail != nullptr) {
        w->trail->inUse = 0;
        w->trail = nullptr;
    }
    w->range = 0.0;
    w->linger = 0.0;
    // ForgetObject walks only the used list, so a freed slot must not keep pointers to objects.
    w->owner = nullptr;
    w->seeker.target = nullptr;
}

// Searches the 32 trails in order for a free one. Missiles, rockets and flares share them, and a
// weapon holds its trail through the linger time until FreeWeapon releases it.
AvWeaponSmokeTrail *AvWeaponHolder::TakeTrail()
{
    for (AvWeaponSmokeTrail &t : trails) {
        if (t.inUse != 1) {
            t.inUse = 1;
            t.start = 0;
            t.count = 0;
            t.timer = 0.1;
            return &t;
        }
    }
    return nullptr;  // the weapon flies without smoke
}

// What each kind keeps of a launch: a bullet its speed as maximum speed and
// no seeker; a bomb and a flare no turn rate, cone or target.
void AvWeaponHolder::Record(double t, const AvWeapon &w, int record)
{
    // A null record or debris leaves the launch itself untouched; only the entry is missing.
    if (record != 1 || newRecord == nullptr || w.kind == AVWEAPON_DEBRIS) {
        return;
    }
    AvWeaponRecord r;
    r.kind = w.kind;
    r.x = (float)w.position.x();
    r.y = (float)w.position.y();
    r.z = (float)w.position.z();
    r.heading = (float)w.attitude.h();
    r.pitch = (float)w.attitude.p();
    r.bank = (float)w.attitude.b();
    r.speed = (float)w.speed;
    r.range = (float)w.range;
    r.power = w.power;
    // Owner and target are stored as search keys, which stay usable in the record after the
    // objects are deleted; LaunchFromRecord looks them up again.
    r.owner = AvKeyOf(w.owner);
    r.maxSpeed = (float)(w.kind == AVWEAPON_GUN ? w.speed : w.seeker.maxSpeed);
    r.turnRate = (float)w.seeker.turnRate;
    r.seekerCone = (float)w.seeker.cone;
    r.target = AvKeyOf(w.seeker.target);
    newRecord->AddElement(r, t);
}

// Common to every launch: the slot's place, no owner, target or trail yet.
static void Place(AvWeapon &w, int kind, const KwVec3 &position, const KwAttitude &attitude)
{
    w.kind = kind;
    // All three points must start equal: the slot still holds the places of its last weapon, and
    // the first hit test would otherwise sweep a segment from there to the launch point.
    w.position = w.previousPosition = w.hitTestStart = position;
    w.attitude = attitude;
    // Launches set their own owner, target and trail after this call; setting them before would
    // lose them here.
    w.owner = w.seeker.target = nullptr;
    w.trail = nullptr;
    w.seeker.turnRate = w.seeker.cone = w.seeker.maxSpeed = 0.0;
    w.seeker.delay = 0.0;
    w.power = 0;
}

// Without linger time a bullet's slot is freed as soon as its range is spent, which keeps the many
// short-lived rounds from filling the pool.
int AvWeaponHolder::FireGun(double t, const KwVec3 &position, const KwAttitude &attitude, double speed,
                            double range, int power, AvExistence *owner, int record)
{
    AvWeapon *w = TakeSlot();
    if (w == nullptr) {
        return -1;
    }
    Place(*w, AVWEAPON_GUN, position, attitude);
    w->velocity = Forward(attitude, speed);
    w->speed = speed;
    w->seeker.maxSpeed = speed;
    w->range = range;
    w->linger = 0.0;
    w->power = power;
    w->owner = owner;
    UseSlot(w);
    Record(t, *w, record);
    return GetIndex(w);
}

// Fills the slot completely before UseSlot, Record and Announce, since the last two read the
// finished weapon. The linger time keeps the slot in use after the range is spent, so the smoke
// can still show. Running out of trails does not stop the launch.
int AvWeaponHolder::FireMissile(double t, int kind, const KwVec3 &position, const KwAttitude &attitude,
                                double speed, double maxSpeed, double range, double turnRate, double seekerCone,
                                int power, AvExistence *owner, AvExistence *target, int record)
{
    AvWeapon *w = TakeSlot();
    if (w == nullptr) {
        return -1;
    }
    Place(*w, kind, position, attitude);
    w->velocity = Forward(attitude, speed);
    w->speed = speed;
    w->seeker.maxSpeed = maxSpeed;
    w->range = range;
    w->seeker.turnRate = turnRate;
    w->seeker.cone = seekerCone;
    w->power = power;
    w->owner = owner;
    w->seeker.target = target;
    w->linger = kLingerTime;
    w->seeker.delay = GuidanceDelay(kind);
    w->trail = TakeTrail();
    UseSlot(w);
    Record(t, *w, record);
    Announce(*w);
    return GetIndex(w);
}

int AvWeaponHolder::DropBomb(double t, int kind, const KwVec3 &position, const KwVec3 &velocity, double maxSpeed,
                             int power, AvExistence *owner, int record)
{
    AvWeapon *w = TakeSlot();
    if (w == nullptr) {
        return -1;
    }
    KwAttitude a(0, 0, 0);
    // The bomb points along its velocity, and the velocity is then rebuilt from that attitude and
    // the speed so that the two agree: (3, 0, 4) gives speed 5 along its own direction.
    a.AlignToForward(velocity);
    Place(*w, kind, position, a);
    w->speed = velocity.Length();
    w->velocity = Forward(a, w->speed);
    w->seeker.maxSpeed = maxSpeed;
    w->range = 1.0;  // bombs never spend range: only a hit stops them
    w->power = power;
    w->owner = owner;
    w->linger = kLingerTime;
    w->seeker.delay = GuidanceDelay(kind);
    UseSlot(w);
    Record(t, *w, record);
    Announce(*w);
    return GetIndex(w);
}

// Built like a bomb drop, but with a range to spend and a smoke trail. Power stays 0 from Place,
// and HitObject lets a flare strike nothing.
int AvWeaponHolder::DispenseFlare(double t, const KwVec3 &position, const KwVec3 &velocity, double maxSpeed,
                                  double range, AvExistence *owner, int record)
{
    AvWeapon *w = TakeSlot();
    if (w == nullptr) {
        return -1;
    }
    KwAttitude a(0, 0, 0);
    a.AlignToForward(velocity);
    Place(*w, AVWEAPON_FLARE, position, a);
    w->speed = velocity.Length();
    w->velocity = Forward(a, w->speed);
    w->seeker.maxSpeed = maxSpeed;
    w->range = range;
    w->linger = kLingerTime;
    w->owner = owner;
    w->trail = TakeTrail();
    UseSlot(w);
    Record(t, *w, record);
    Announce(*w);
    return GetIndex(w);
}

// Replays an entry through the same launch methods as live play, so record decides whether it is
// written to the new launches again. Guns and flares have launches of their own; rockets, missiles
// and bombs all go through FireMissile, a bomb's entry carrying the range of 1.0 that DropBomb
// gave it.
int AvWeaponHolder::LaunchFromRecord(const AvWeaponRecord &e, double t, const AvWeaponWorld &world, int record)
{
    if (e.kind < AVWEAPON_GUN || e.kind > AVWEAPON_B250) {
        return -1;  // no shape, no flight rule: a kind from outside that this engine does not know
    }
    const KwVec3 p(e.x, e.y, e.z);
    const KwAttitude a(e.heading, e.pitch, e.bank);
    AvExistence *owner = world.FindObjectByKey(e.owner);
    if (e.kind == AVWEAPON_GUN) {
        return FireGun(t, p, a, e.speed, e.range, e.power, owner, record);
    }
    if (e.kind == AVWEAPON_FLARE) {
        // The entry holds speed and attitude rather than a velocity, so the vector is put together
        // again here.
        return DispenseFlare(t, p, Forward(a, e.speed), e.maxSpeed, e.range, owner, record);
    }
    int slot = FireMissile(t, e.kind, p, a, e.speed, e.maxSpeed, e.range, e.turnRate, e.seekerCone, e.power, owner,
                           world.FindObjectByKey(e.target), record);
    // Only a launch that got a slot is taken off the load. Guns and flares have returned above and
    // are not deducted here.
    if (slot >= 0 && owner != nullptr && owner->IsAirplane() == 1) {
        static_cast<AvAirplane *>(owner)->GetProperty().DeductWeapon(e.kind);
    }
    return slot;
}

// Place leaves debris without owner, target or power, and it is neither recorded nor announced.
// Its slot is freed once both the range and the 0.1 s of linger are spent.
int AvWeaponHolder::AddDebris(double t, const KwVec3 &position, const KwVec3 &velocity, double range)
{
    (void)t;  // debris is never recorded
    AvWeapon *w = TakeSlot();
    if (w == nullptr) {
        return -1;
    }
    Place(*w, AVWEAPON_DEBRIS, position, KwAttitude(0, 0, 0));
    w->velocity = velocity;
    w->speed = velocity.Length();
    w->range = range;
    w->linger = 0.1;
    UseSlot(w);
    return GetIndex(w);
}

int AvWeaponHolder::AddRandomDebris(double t, const KwVec3 &position, const KwAttitude &attitude, double range)
{
    // Three separate statements fix the order of the draws; as arguments of one call their order
    // would be up to the compiler, and the same generator state could give other debris. The
    // largest value is 1023 / 16 = 63.9375.
    double z = (AvRand() & 1023) / 16.0;
    double y = (AvRand() & 1023) / 16.0;
    double x = (AvRand() & 1023) / 16.0;
    KwVec3 v;
    attitude.LocalToWorld(v, KwVec3(x, y, z));
    return AddDebris(t, position, v, range);
}

// A full pool simply yields fewer pieces, as the answers of AddRandomDebris are not looked at.
void AvWeaponHolder::AddDebrisBurst(int count, double t, const KwVec3 &position, const KwAttitude &attitude,
                                    double range)
{
    for (int i = 0; i < count; ++i) {
        AddRandomDebris(t, position, attitude, range);
    }
}

// Two passes: the first links all flares into a list of their own, the second moves the weapons.
// The list must be complete before the first Move, which gets its head, or a seeker would miss the
// flares further down the used list. Prepending while walking newest first leaves the oldest flare
// at the head.
void AvWeaponHolder::MoveAll(double dt, double t, const KwVec3 &wind)
{
    AvWeapon *flares = nullptr;
    for (AvWeapon *w = usedHead; w != nullptr; w = w->next) {
        if (w->kind == AVWEAPON_FLARE) {
            w->prevFlare = nullptr;
            w->nextFlare = flares;
            if (flares != nullptr) {
                flares->prevFlare = w;
            }
            flares = w;
        }
    }
    AvWeapon *next = nullptr;
    for (AvWeapon *w = usedHead; w != nullptr; w = next) {
        next = w->next;
        w->Move(dt, t, wind, flares);
        if (w->range <= KwTolerance && w->linger <= KwTolerance) {
            // FreeWeapon does not touch the flare links, so a flare freed here still leads on to
            // the next one for the weapons moved after it.
            FreeWeapon(w);
        }
    }
}

// Call with null first, then with the last answer. A weapon freed in between no longer leads on
// through the used list, so its successor must be fetched before freeing it.
AvWeapon *AvWeaponHolder::FindNextActiveWeapon(const AvWeapon *previous)
{
    return previous == nullptr ? usedHead : previous->next;
}

const AvWeapon *AvWeaponHolder::FindNextActiveWeapon(const AvWeapon *previous) const
{
    return previous == nullptr ? usedHead : previous->next;
}

AvWeapon *AvWeaponHolder::GetWeapon(int index)
{
    // The cast turns a negative index into a large number, -1 into 4294967295 for a 32-bit int, so
    // one comparison covers both ends. A free slot is returned too, with range 0.
    return (unsigned)index < (unsigned)AVWEAPON_SLOTS ? &slots[index] : nullptr;
}

// The difference of pointers holds only for a weapon of this holder's own pool.
int AvWeaponHolder::GetIndex(const AvWeapon *w) const
{
    return w != nullptr ? (int)(w - slots) : -1;
}

// Walks the list, so it takes time with the number of weapons; lingering weapons and debris are
// counted as well.
int AvWeaponHolder::CountUsed() const
{
    int n = 0;
    for (const AvWeapon *w = usedHead; w != nullptr; w = w->next) {
        ++n;
    }
    return n;
}

int AvWeaponHolder::CountTrailsInUse() const
{
    int n = 0;
    for (const AvWeaponSmokeTrail &t : trails) {
        n += t.inUse == 1 ? 1 : 0;
    }
    return n;
}

int AvWeaponHolder::IsWeaponAimedAt(const AvExistence *object) const
{
    int kind;
    KwVec3 p;
    // The kind and position found are thrown away; they are never read here, so it does not matter
    // that they stay unset on an answer of 0.
    return FindWeaponAimedAt(kind, p, object);
}

int AvWeaponHolder::FindWeaponAimedAt(int &kind, KwVec3 &position, const AvExistence *object) const
{
    // Testing the object in the loop condition keeps a null one from matching weapons without a
    // target. On an answer of 0 the outputs are left as they were.
    for (const AvWeapon *w = usedHead; w != nullptr && object != nullptr; w = w->next) {
        if (w->seeker.target == object && w->range > KwTolerance) {
            kind = w->kind;
            position = w->position;
            return 1;
        }
    }
    return 0;
}

// In flight: range to go and its smoke not yet spent.
static int IsInFlight(const AvWeapon &w)
{
    // Bullets are launched with linger 0 and so do not count as in flight here, whatever range
    // they have left.
    return w.range > KwTolerance && w.linger > KwTolerance ? 1 : 0;
}

int AvWeaponHolder::IsMissileHoming(int index) const
{
    const AvWeapon *w = index >= 0 && index < AVWEAPON_SLOTS ? &slots[index] : nullptr;
    // Of the guided kinds, AVWEAPON_AIM120 does not count here.
    return w != nullptr && IsInFlight(*w) == 1 && (w->kind == AVWEAPON_AIM9 || w->kind == AVWEAPON_AGM65) &&
                   w->seeker.target != nullptr
               ? 1
               : 0;
}

int AvWeaponHolder::IsMissileTargeting(int index, const AvExistence *object) const
{
    const AvWeapon *w = index >= 0 && index < AVWEAPON_SLOTS ? &slots[index] : nullptr;
    // Without the null check a weapon that lost its target would match a null object.
    return w != nullptr && object != nullptr && IsInFlight(*w) == 1 && w->seeker.target == object ? 1 : 0;
}

// Picks the weapon with the most range left among bombs and guided missiles that have a target. A
// bomb keeps its range of 1.0, so a missile with 3000 to go wins over it, and between two bombs
// the newer wins.
int AvWeaponHolder::FindWeaponForView(KwVec3 &position, KwAttitude &attitude) const
{
    const AvWeapon *best = nullptr;
    for (const AvWeapon *w = usedHead; w != nullptr; w = w->next) {
        bool viewable = (w->IsGuided() && w->seeker.target != nullptr) || w->IsBomb();
        if (w->range > 0.0 && viewable && (best == nullptr || w->range > best->range)) {
            best = w;  // newest first, so an equal range keeps the newer
        }
    }
    if (best == nullptr) {
        return 0;
    }
    position = best->position;
    attitude = best->attitude;
    return 1;
}

// The used list runs from newest to oldest, so the first match is the newest and the walk stops
// there; for the oldest it goes on and keeps the last match. A null owner finds nothing, though
// ownerless weapons may be in flight.
const AvWeapon *AvWeaponHolder::FindOfOwner(const AvExistence *owner, int oldest) const
{
    const AvWeapon *found = nullptr;
    for (const AvWeapon *w = usedHead; w != nullptr; w = w->next) {
        bool viewable = (w->IsGuided() && w->seeker.target != nullptr) || w->IsBomb();
        if (w->owner == owner && owner != nullptr && w->range > KwTolerance && viewable) {
            found = w;
            if (oldest == 0) {
                break;
            }
        }
    }
    return found;
}

// The outputs are written only when a weapon was found, so a caller can keep its former view on an
// answer of 0.
int AvWeaponHolder::FindOldestWeaponOf(KwVec3 &position, KwAttitude &attitude, const AvExistence *owner) const
{
    const AvWeapon *w = FindOfOwner(owner, 1);
    if (w != nullptr) {
        position = w->position;
        attitude = w->attitude;
    }
    return w != nullptr ? 1 : 0;
}

int AvWeaponHolder::FindNewestWeaponOf(KwVec3 &position, KwAttitude &attitude, const AvExistence *owner) const
{
    const AvWeapon *w = FindOfOwner(owner, 0);
    if (w != nullptr) {
        position = w->position;
        attitude = w->attitude;
    }
    return w != nullptr ? 1 : 0;
}

// The weapons fly on, without owner or target. Walking the used list is enough because FreeWeapon
// clears both pointers of each slot it frees.
void AvWeaponHolder::ForgetObject(const AvExistence *object)
{
    for (AvWeapon *w = usedHead; w != nullptr; w = w->next) {
        if (w->owner == object) {
            w->owner = nullptr;
        }
        if (w->seeker.target == object) {
            w->seeker.target = nullptr;
        }
    }
}

void AvWeaponHolder::ForgetAllObjects()
{
    for (AvWeapon *w = usedHead; w != nullptr; w = w->next) {
        w->owner = nullptr;
        w->seeker.target = nullptr;
    }
}

int AvWeaponHolder::AddKillCredit(const AvWeapon &w, AvExistence *victim, double t)
{
    if (victim == nullptr || victim->playback == 1) {
        return 1;
    }
    // The cast takes an object that is not an airplane to be a ground object, so the airplane test
    // must come first.
    if (victim->IsAirplane() != 1 && static_cast<AvGround *>(victim)->GetProperty().IsNotGameObject()) {
        return 1;
    }
    AvKillCredit c;
    // Killer and victim go in as keys, so the credit outlasts both objects. The position is the
    // weapon's, not the victim's.
    c.killer = AvKeyOf(w.owner);
    c.victim = victim->GetSearchKey();
    c.weapon = w.kind;
    c.position = w.position;
    c.time = t;
    return killCredits.Append(c) == KWOK ? 1 : 0;
}

int AvWeaponHolder::DropOldRecordBlocks()
{
    if (newRecord != nullptr) {
        newRecord->DeleteOldBlocks();
    }
    return 1;
}

AvRecord<AvWeaponRecord> *AvWeaponHolder::CollectRecord()
{
    return AvMergeRecords(storedRecord, newRecord);
}

int AvWeaponHolder::EraseRecord()
{
    return AvEraseRecords(storedRecord, newRecord);
}

int AvWeaponHolder::CutRecord(double t0, double t1)
{
    // Both cuts run before their answers are combined; joined directly with &&, a failure on the
    // stored record would leave the new launches uncut.
    const int stored = AvCutRecordInPlace(storedRecord, t0, t1, 0);
    const int fresh = AvCutRecordInPlace(newRecord, t0, t1, 0);
    return stored == 1 && fresh == 1 ? 1 : 0;
}
