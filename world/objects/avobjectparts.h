#ifndef AVOBJECTPARTS_H
#define AVOBJECTPARTS_H

// Parts that airplanes and ground objects hold alike: the history of the
// command lines an object was given, and its owned time-stamped record.

#include "core/kwarray.h"
#include "core/kwstring.h"
#include "world/records/avrecord.h"
#include "world/records/avrecordcut.h"
#include "world/records/avrecordsample.h"
#include "geometry/kwattitude.h"

class AvCommandHistory
{
public:
    void Add(const char *line)
    {
        KwString copy(line);
        lines.Append(copy);
    }
    int GetN() const
    {
        return lines.GetN();
    }
    const char *Get(int i) const  // null out of range
    {
        return (0 <= i && i < lines.GetN()) ? lines[i].GetArray() : nullptr;
    }

private:
    KwArray<KwString> lines;
};

// Sample equality under one name for code written for both kinds.
inline int AvRecordSampleEqual(const AvFlightRecord *a, const AvFlightRecord *b)
{
    return AvFlightRecordEqual(a, b);
}
inline int AvRecordSampleEqual(const AvGroundRecord *a, const AvGroundRecord *b)
{
    return AvGroundRecordEqual(a, b);
}

// The record an object owns. A copy, made or assigned, starts without one:
// the record stays with the object that made it.
template <class T>
class AvOwnedRecord
{
public:
    AvOwnedRecord() = default;
    AvOwnedRecord(const AvOwnedRecord &)
    {
    }
    AvOwnedRecord &operator=(const AvOwnedRecord &other)
    {
        if (this != &other) {
            Delete();
        }
        return *this;
    }
    ~AvOwnedRecord()
    {
        Delete();
    }
    AvRecord<T> *Get() const
    {
        return record;
    }
    // Stores the sample unless it equals the newest one (then 1, nothing
    // stored, so an object at rest adds no samples); with force 1 it is
    // stored even then. A sample not later than the newest is refused (0).
    int Add(const T &sample, double t, int force, int (*equal)(const T *, const T *))
    {
        if (Make() == nullptr) {
            return 0;
        }
        double last = 0.0;
        const T *newest = record->GetLastElement(last);
        if (newest != nullptr && force != 1 && equal(&sample, newest) == 1) {
            return 1;
        }
        return (newest == nullptr || t > last) ? record->AddElement(sample, t) : 0;
    }
    // The sample at index total - 1, or null.
    T *Newest() const
    {
        double t;
        return record != nullptr ? record->GetElement(t, record->GetNumElement() - 1) : nullptr;
    }
    AvRecord<T> *Make()  // the record, made when missing
    {
        if (record == nullptr) {
            record = new AvRecord<T>;
        }
        return record;
    }
    // Only samples at least minInterval apart kept (first and last always);
    // the number left out. Out of memory keeps the record whole (0).
    int Thin(double minInterval)
    {
        if (record == nullptr || record->GetNumElement() == 0) {
            return 0;
        }
        AvRecord<T> *thinned = nullptr;
        const int dropped = AvThinRecord(thinned, *record, minInterval);
        if (thinned == nullptr) {
            return 0;
        }
        Delete();
        record = thinned;
        return dropped;
    }
    // The span t0..t1 cut out (avrecordcut.h); out of memory keeps the
    // record whole (0). 1 otherwise, also without a record.
    int Cut(double t0, double t1)
    {
        if (record == nullptr) {
            return 1;
        }
        AvRecord<T> *cut = AvCutRecord(*record, t0, t1);
        if (cut == nullptr) {
            return 0;
        }
        Delete();
        record = cut;
        return 1;
    }
    void Delete()
    {
        delete record;
        record = nullptr;
    }

private:
    AvRecord<T> *record = nullptr;
};

// The pose between two samples at fraction f: the position straight between
// them, the attitude from the blended forward and up vectors; the speed of
// the move between them.
template <class T>
void AvInterpolatePose(KwVec3 &position, KwAttitude &attitude, double &speed, const T &b, double tb, const T &a,
                       double ta, double t)
{
    const double f = (t - tb) / (ta - tb);
    const KwVec3 pb(b.x, b.y, b.z), pa(a.x, a.y, a.z);
    position = pb + (pa - pb) * f;
    speed = (pa - pb).Length() / (ta - tb);
    const KwAttitude ab(b.heading, b.pitch, b.bank), aa(a.heading, a.pitch, a.bank);
    const KwVec3 fb = ab * KwVec3(0, 0, 1), fa = aa * KwVec3(0, 0, 1);
    const KwVec3 ub = ab * KwVec3(0, 1, 0), ua = aa * KwVec3(0, 1, 0);
    attitude.AlignToForwardAndUp(fb + (fa - fb) * f, ub + (ua - ub) * f);
}

#endif
