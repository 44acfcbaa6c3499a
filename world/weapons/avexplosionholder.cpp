// The explosion pool: starting, ageing and the intrusive free and used lists.

#include "world/weapons/avexplosionholder.h"

#include <new>

#include "core/kwconstants.h"
#include "world/records/avrecordcut.h"
#include "world/weapons/avslotlist.h"

void AvExplosion::Start(const KwVec3 &p, double duration, double start, double final, int withFlash)
{
    position = p;
    // A final size of 10 at height 6 puts the centre at height 0, while at height 10 it stays,
    // since the comparison is strict.
    if (final > position.y()) {
        position.SetY(0.0);
    }
    remaining = duration;
    elapsed = 0.0;
    startSize = start;
    finalSize = final;
    flash = withFlash;
}

void AvExplosion::Move(double dt)
{
    if (remaining >= KwTolerance) {
        remaining -= dt;
        elapsed += dt;
        // A remainder under the tolerance is snapped to exactly 0, so that MoveAll sees the
        // explosion as over and rounding leaves no sliver of life.
        if (remaining < KwTolerance) {
            remaining = 0.0;
            elapsed = 0.0;
        }
    }
}

AvExplosionHolder::AvExplosionHolder()
    : usedHead(nullptr), freeHead(nullptr), storedRecord(nullptr),
      newRecord(new (std::nothrow) AvRecord<AvExplosionRecord>)
{
    for (AvExplosion &e : slots) {
        e = AvExplosion{KwVec3(0, 0, 0), 0.0, 0.0, 0.0, 0.0, 0, nullptr, nullptr};
    }
    Clear();
}

AvExplosionHolder::~AvExplosionHolder()
{
    delete newRecord;
    delete storedRecord;
}

void AvExplosionHolder::Clear()
{
    for (AvExplosion &e : slots) {
        e.remaining = 0.0;
    }
    // The free list is rebuilt over the whole array, so the used list needs no walk and its head
    // is simply dropped.
    AvLinkSlots(slots, AVEXPLOSION_SLOTS, freeHead);
    usedHead = nullptr;
}

void AvExplosionHolder::UseSlot(AvExplosion *e)
{
    AvMoveSlotToFront(e, freeHead, usedHead);
}

void AvExplosionHolder::FreeSlot(AvExplosion *e)
{
    AvMoveSlotToFront(e, usedHead, freeHead);
}

// Takes the first free slot, fills it and moves it to the front of the used list. Null when no
// slot is free; a living explosion is never displaced.
AvExplosion *AvExplosionHolder::Start(const KwVec3 &p, double duration, double start, double final, int flash)
{
    AvExplosion *e = freeHead;
    if (e == nullptr) {
        return nullptr;
    }
    e->Start(p, duration, start, final, flash);
    UseSlot(e);
    return e;
}

int AvExplosionHolder::Explode(double t, const KwVec3 &position, double duration, double startSize,
                               double finalSize, int flash, const AvExistence *owner, int record)
{
    if (Start(position, duration, startSize, finalSize, flash) == nullptr) {
        return 0;
    }
    // Recording comes after the slot is won, so a dropped explosion leaves no entry. The position
    // is taken from the argument, not from the slot, whose height may have been set to 0; replay
    // goes through the same Start and applies that rule again.
    if (record == 1 && newRecord != nullptr) {
        AvExplosionRecord r;
        r.x = (float)position.x();
        r.y = (float)position.y();
        r.z = (float)position.z();
        r.duration = (float)duration;
        r.startSize = (float)startSize;
        r.finalSize = (float)finalSize;
        r.flash = flash;
        r.owner = AvKeyOf(owner);
        newRecord->AddElement(r, t);
    }
    return 1;
}

void AvExplosionHolder::MoveAll(double dt)
{
    AvExplosion *next = nullptr;
    for (AvExplosion *e = usedHead; e != nullptr; e = next) {
        // The successor is read first because FreeSlot relinks e into the free list, after which
        // e->next would lead the walk there.
        next = e->next;
        e->Move(dt);
        if (e->remaining <= KwTolerance) {
            FreeSlot(e);
        }
    }
}

// The previous explosion must still be in the used list; once freed, its next pointer belongs to
// the free list.
const AvExplosion *AvExplosionHolder::FindNext(const AvExplosion *previous) const
{
    return previous == nullptr ? usedHead : previous->next;
}

int AvExplosionHolder::CountAlive() const
{
    int n = 0;
    for (const AvExplosion *e = usedHead; e != nullptr; e = e->next) {
        ++n;
    }
    return n;
}

AvRecord<AvExplosionRecord> *AvExplosionHolder::CollectRecord()
{
    return AvMergeRecords(storedRecord, newRecord);
}

int AvExplosionHolder::EraseRecord()
{
    return AvEraseRecords(storedRecord, newRecord);
}

int AvExplosionHolder::CutRecord(double t0, double t1)
{
    // Both cuts run before either result is tested, so a failure in the stored record does not
    // leave the new one uncut.
    const int stored = AvCutRecordInPlace(storedRecord, t0, t1, 0);
    const int fresh = AvCutRecordInPlace(newRecord, t0, t1, 0);
    return stored == 1 && fresh == 1 ? 1 : 0;
}

void AvExplosionHolder::PlayRecord(double t, double dt)
{
    int first, last;
    if (storedRecord == nullptr || AvGetIndexRangeFromTime(first, last, *storedRecord, t, t + dt) != 1) {
        return;
    }
    for (int i = first; i <= last; ++i) {
        double te;
        const AvExplosionRecord *r = storedRecord->GetElement(te, i);
        if (r != nullptr) {
            // Replay calls Start rather than Explode, so a replayed explosion is not recorded a
            // second time. When the pool is full it is silently left out.
            Start(KwVec3(r->x, r->y, r->z), r->duration, r->startSize, r->finalSize, r->flash);
        }
    }
}

int AvExplosionHolder::DropOldRecordBlocks()
{
    if (newRecord != nullptr) {
        newRecord->DeleteOldBlocks();
    }
    return 1;
}
