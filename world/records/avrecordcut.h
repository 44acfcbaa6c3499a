#ifndef AVRECORDCUT_H
#define AVRECORDCUT_H

// Cutting a span of time out of a record: the samples up to t0 stay as they
// are, those after t0 up to t1 go, and those after t1 move t1 - t0 earlier,
// so the record stays in strict time order however sparse it is. A record
// of states wholly inside the span keeps its first sample, moved to t0, so
// the object it belongs to still has a state to show; a record of events
// (launches, explosions) passes keepState 0, since an event inside the span
// simply did not happen. The bounds may come in either order.

#include <new>

#include "world/records/avrecord.h"

// A new record with the span cut out, or null when memory ran out (the
// source is unchanged either way). An empty source gives an empty record.
template <class T>
AvRecord<T> *AvCutRecord(AvRecord<T> &source, double t0, double t1, int keepState = 1)
{
    if (t0 > t1) {
        const double swap = t0;
        t0 = t1;
        t1 = swap;
    }
    AvRecord<T> *cut = new (std::nothrow) AvRecord<T>;
    if (cut == nullptr) {
        return nullptr;
    }
    const double d = t1 - t0;
    const int n = source.GetNumElement();
    for (int i = 0; i < n; ++i) {
        double t;
        const T *e = source.GetElement(t, i);
        if (t <= t0) {
            cut->AddElement(*e, t);
        } else if (t > t1) {
            cut->AddElement(*e, t - d);
        }
    }
    if (keepState == 1 && n > 0 && cut->GetNumElement() == 0) {
        double t;
        cut->AddElement(*source.GetFirstElement(t), t0);
    }
    return cut;
}

// Replaces the record by its cut; a null record stays null. 0 when memory
// ran out, the record then whole.
template <class T>
int AvCutRecordInPlace(AvRecord<T> *&record, double t0, double t1, int keepState)
{
    if (record == nullptr) {
        return 1;
    }
    AvRecord<T> *cut = AvCutRecord(*record, t0, t1, keepState);
    if (cut == nullptr) {
        return 0;
    }
    delete record;
    record = cut;
    return 1;
}

#endif
