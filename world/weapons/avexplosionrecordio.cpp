// The flight file's EXPRECOR section:
//
//   EXPRECOR
//   VERSION 2
//   NUMRECO 1
//   14.2 120.00 800.00 300.00 10.00 1.00 23.00 A1 1   time x y z duration
//   ENDRECO                                           start final owner flash
//
// Version 1 lines have no flash (0). Unrecognised lines are reported and
// skipped; a malformed entry, or an entry earlier than the one before it,
// ends the read.

#include <cstring>

#include "world/weapons/avexplosionholder.h"
#include "geometry/scenery/kwflightfilekeys.h"
#include "world/records/avrecordsection.h"
#include "world/weapons/avweaponworld.h"

namespace {

// Reads one entry line and appends it to the record; 1, or the result of Refuse after a message.
int ReadEntry(AvRecordSection &in, AvRecord<AvExplosionRecord> &record, const AvWeaponWorld &world, int version)
{
    int n;
    if (in.Next(n) == nullptr) {
        return in.Refuse("Unexpected end of the file in the explosion record");
    }
    AvExplosionRecord r;
    double t;
    // The owner is word 7 and the flash word 8, so version 1 needs 8 words and version 2 needs 9.
    // The count is tested first, and && stops there on a short line before any word is read.
    bool ok = n >= (version == 1 ? 8 : 9) && in.Double(t, 0) && in.Float(r.x, 1) && in.Float(r.y, 2) &&
              in.Float(r.z, 3) && in.Float(r.duration, 4) && in.Float(r.startSize, 5) && in.Float(r.finalSize, 6) &&
              (version == 1 || in.Int(r.flash, 8));
    if (!ok) {
        return in.Refuse("Bad explosion entry");
    }
    double lastTime;
    // Keeps the record in time order. Equal times pass, since several explosions may start
    // together, and the first entry has nothing to be compared with.
    if (record.GetLastElement(lastTime) != nullptr && t < lastTime) {
        return in.Refuse("Explosion entry earlier than the one before");
    }
    // Only airplanes are kept as owners of explosions.
    r.owner = in.Word(7)[0] == 'A' ? in.ObjectKey(7, world) : (unsigned)AVEXISTENCE_NO_KEY;
    record.AddElement(r, t);
    return 1;
}

}  // namespace

// Writes the stored record only; explosions still in newRecord are not part of the section.
int AvExplosionHolder::SaveRecord(FILE *fp, const AvWeaponWorld &world) const
{
    if (storedRecord == nullptr) {
        return 1;
    }
    const int n = storedRecord->GetNumElement();
    AvWriteRecordSectionHead(fp, KwFlightFileKeywordText(KWFLIGHTKEY_EXPRECOR), 2, n);
    for (int i = 0; i < n; ++i) {
        double t;
        const AvExplosionRecord *r = storedRecord->GetElement(t, i);
        if (r == nullptr) {
            continue;
        }
        // The time gets nine significant digits where the other values get two decimals:
        // 3600.1234567 is written as 3600.12346. The owner and flash complete the line below, in
        // the order ReadEntry expects.
        fprintf(fp, "%.9g %.2f %.2f %.2f %.2f %.2f %.2f ", t, r->x, r->y, r->z, r->duration, r->startSize,
                r->finalSize);
        // The key is resolved at the time of saving, so an owner that can no longer be found, or
        // is not an airplane, is written as no owner.
        AvExistence *owner = world.FindObjectByKey(r->owner);
        AvWriteObjectWord(fp, owner != nullptr && owner->IsAirplane() == 1 ? owner : nullptr, world, " ");
        fprintf(fp, "%d\n", r->flash);
    }
    AvWriteRecordSectionEnd(fp);
    return 1;
}

int AvExplosionHolder::LoadRecord(FILE *fp, const AvWeaponWorld &world, const char *fileName, int &lineNo)
{
    // Both old records are gone from here on, even if the read then fails. newRecord stays null,
    // which Explode and DropOldRecordBlocks test for. Entries read before a failure remain in
    // storedRecord.
    delete newRecord;
    newRecord = nullptr;
    delete storedRecord;
    storedRecord = new (std::nothrow) AvRecord<AvExplosionRecord>;
    if (storedRecord == nullptr) {
        return 0;
    }
    AvRecordSection in(fp, fileName, lineNo);
    // Version 1 holds until a version line is met, so that line has to stand before the entries it
    // describes.
    int version = 1;
    int n;
    while (in.Next(n) != nullptr) {
        if (in.Version(2) != 0) {
            version = in.Version(2);
        } else if (in.Begins(AVRECORDLINE_NUMRECO)) {
            int count = 0;
            if (in.Int(count, 1) != 1 || count < 0) {
                return in.Refuse("Bad number of entries");
            }
            for (int i = 0; i < count; ++i) {
                if (ReadEntry(in, *storedRecord, world, version) != 1) {
                    return 0;
                }
            }
        } else if (in.Begins(AVRECORDLINE_ENDRECO)) {
            return 1;
        } else {
            // The result is ignored on purpose of going on: an unknown line costs a message, not
            // the section. Reaching the end of the file here, outside the entries, still counts as
            // success.
            in.Refuse("Unrecognized Explosion Record");
        }
    }
    return 1;
}
