#ifndef AVWEAPONRECORD_H
#define AVWEAPONRECORD_H

// The entries of the weapon and explosion records and the kill credits.
// Each names objects by search key (AVEXISTENCE_NO_KEY for none), resolved
// through the simulation when the entry is used: an object deleted while
// the entry lives is then simply not found.

#include "geometry/kwvec.h"
#include "world/objects/avexistence.h"
#include "world/records/avrecord.h"

// One launch, as replay and the flight file need it.
struct AvWeaponRecord
{
    int kind;  // AvWeaponType, 0 to 7
    float x, y, z;
    float heading, pitch, bank;
    float speed;
    float range;
    int power;
    unsigned owner;
    float maxSpeed;
    float turnRate;
    float seekerCone;
    unsigned target;

    AvWeaponRecord();
};

// One explosion; the position as it was passed, before an explosion that
// would reach below height 0 is set down on it.
struct AvExplosionRecord
{
    float x, y, z;
    float duration, startSize, finalSize;
    int flash;
    unsigned owner;

    AvExplosionRecord();
};

// Who destroyed what, with which weapon, where and when.
struct AvKillCredit
{
    unsigned killer;  // owner of the weapon, AVEXISTENCE_NO_KEY when none
    unsigned victim;
    int weapon;       // AvWeaponType
    KwVec3 position;  // of the weapon at the kill, m
    double time;      // s
};

// The search key of an object, AVEXISTENCE_NO_KEY for null.
inline unsigned AvKeyOf(const AvExistence *object)
{
    return object != nullptr ? object->GetSearchKey() : (unsigned)AVEXISTENCE_NO_KEY;
}

// The samples of a record whose times lie in [t0, t1): the bounds are
// half-open so that consecutive ranges [t, t + dt), [t + dt, t + 2 dt), ...
// give every sample once. 1 and the first and last index when there is at
// least one; else 0 and both -1. Two bisections over the indices.
template <class T>
int AvGetIndexRangeFromTime(int &first, int &last, AvRecord<T> &record, double t0, double t1)
{
    first = last = -1;
    const int n = record.GetNumElement();
    // The number of samples whose time is below t.
    auto countBelow = [&record, n](double t) {
        int lo = 0, hi = n;
        while (lo < hi) {
            int mid = lo + (hi - lo) / 2;
            double tm;
            if (record.GetElement(tm, mid) != nullptr && tm < t) {
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
        return lo;
    };
    int a = countBelow(t0);
    int b = countBelow(t1) - 1;
    if (a > b) {
        return 0;
    }
    first = a;
    last = b;
    return 1;
}

// Empties both: no stored record, and an empty record of new entries where
// there was one (a store that records nothing stays so). 0, with nothing
// changed, when memory runs out.
template <class T>
int AvEraseRecords(AvRecord<T> *&stored, AvRecord<T> *&fresh)
{
    AvRecord<T> *empty = nullptr;
    if (fresh != nullptr) {
        empty = new (std::nothrow) AvRecord<T>;
        if (empty == nullptr) {
            return 0;
        }
    }
    delete fresh;
    fresh = empty;
    delete stored;
    stored = nullptr;
    return 1;
}

// Merges the new entries into the stored record: a new record holding both
// in time order, the stored entry first on equal times. Both are deleted
// and replaced by the merged record and a new empty record of new entries,
// which is returned. Null when memory runs out: then nothing is lost, both
// records stay as they were (or, when only the last step failed, the merged
// record is stored and there is no record of new entries).
template <class T>
AvRecord<T> *AvMergeRecords(AvRecord<T> *&stored, AvRecord<T> *&fresh)
{
    AvRecord<T> *merged = new (std::nothrow) AvRecord<T>;
    if (merged == nullptr) {
        return nullptr;
    }
    const int nNew = fresh != nullptr ? fresh->GetNumElement() : 0;
    const int nOld = stored != nullptr ? stored->GetNumElement() : 0;
    int i = 0, j = 0;
    while (i < nNew || j < nOld) {
        double tNew = 0.0, tOld = 0.0;
        T *eNew = i < nNew ? fresh->GetElement(tNew, i) : nullptr;
        T *eOld = j < nOld ? stored->GetElement(tOld, j) : nullptr;
        if (eNew == nullptr && eOld == nullptr) {
            KwLog(KWLOG_ERROR, "Something Unexpected Happens.\n");
            break;
        }
        if (eNew != nullptr && (eOld == nullptr || tNew < tOld)) {
            merged->AddElement(*eNew, tNew);
            ++i;
        } else {
            merged->AddElement(*eOld, tOld);
            ++j;
        }
    }
    delete fresh;
    delete stored;
    stored = merged;
    fresh = new (std::nothrow) AvRecord<T>;
    return fresh;
}

#endif
