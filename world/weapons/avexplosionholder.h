#ifndef AVEXPLOSIONHOLDER_H
#define AVEXPLOSIONHOLDER_H

// AvExplosionHolder: the fireballs of one simulation in a fixed pool of
// 1,024 slots with constant-time free and used lists (newest first). An
// explosion grows from its start size to its final size within 0.6 s and
// lives for its duration; it does no damage and exists to be drawn and
// replayed. When every slot is alive a new explosion is dropped, neither
// shown nor recorded.

#include <cstdio>

#include "geometry/kwvec.h"
#include "world/records/avrecord.h"
#include "world/weapons/avweaponrecord.h"

class AvExistence;
class AvWeaponWorld;

enum { AVEXPLOSION_SLOTS = 1024 };

struct AvExplosion
{
    KwVec3 position;
    double remaining;  // s; alive while at or above KwTolerance
    double elapsed;    // s since the start
    double startSize, finalSize;  // m
    int flash;         // 1: starts with a white flash
    AvExplosion *next, *prev;

    // An explosion that would reach below height 0 sits on height 0.
    void Start(const KwVec3 &p, double duration, double start, double final, int withFlash);
    void Move(double dt);
};

class AvExplosionHolder
{
public:
    AvExplosionHolder();
    ~AvExplosionHolder();
    AvExplosionHolder(const AvExplosionHolder &) = delete;
    AvExplosionHolder &operator=(const AvExplosionHolder &) = delete;

    void Clear();  // every slot free; records stay
    // 1, or 0 when every slot is alive. With record 1 the explosion goes
    // into the record of new explosions with the position as passed.
    int Explode(double t, const KwVec3 &position, double duration, double startSize, double finalSize, int flash,
                const AvExistence *owner, int record);
    void MoveAll(double dt);

    const AvExplosion *FindNext(const AvExplosion *previous) const;  // newest first; the first for null
    int CountAlive() const;
    // The burning explosions, seen from the eye, blended with transparency 1
    // (avweaponstoredraw.cpp).
    void Draw(const KwVec3 &eye, int transparency) const;

    AvRecord<AvExplosionRecord> *GetNewRecord() const
    {
        return newRecord;
    }
    AvRecord<AvExplosionRecord> *GetStoredRecord() const
    {
        return storedRecord;
    }
    // As AvWeaponHolder's twins.
    AvRecord<AvExplosionRecord> *CollectRecord();
    void PlayRecord(double t, double dt);
    int DropOldRecordBlocks();
    int CutRecord(double t0, double t1);
    int EraseRecord();
    // The EXPRECOR section; nothing without a stored record. 1.
    int SaveRecord(FILE *fp, const AvWeaponWorld &world) const;
    // Reads the section after its keyword line up to and including ENDRECO.
    // Unrecognised lines are reported (file and line) and skipped; an entry
    // line that cannot be read, or the end of the file inside the entries,
    // ends the read with 0.
    int LoadRecord(FILE *fp, const AvWeaponWorld &world, const char *fileName, int &lineNo);

private:
    AvExplosion slots[AVEXPLOSION_SLOTS];
    AvExplosion *usedHead;
    AvExplosion *freeHead;
    AvRecord<AvExplosionRecord> *storedRecord;
    AvRecord<AvExplosionRecord> *newRecord;

    AvExplosion *Start(const KwVec3 &p, double duration, double start, double final, int flash);
    void UseSlot(AvExplosion *e);
    void FreeSlot(AvExplosion *e);
};

#endif
