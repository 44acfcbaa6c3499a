// The weapon record: replay of stored launches, the loads they took, and the
// flight file's BULRECOR section with its kill credits.
//
//   BULRECOR
//   VERSION 3
//   NUMRECO 2
//   12.5 1 100.00 500.00 -20.00 0.000 0.100 0.000      time kind x y z h p b
//   250.00 5000.00 12 A0                               speed range power owner
//   1020.00 1.57 0.52 1                                AIM9/AIM120: max speed, turn rate,
//   13 0 100.00 500.00 -20.00 0.000 0.100 0.000          cone, target airplane id
//   1700.00 3000.00 1 A0                               (AGM65 a ground id; rocket max speed)
//   KILLCREDIT 1 1
//   1 A0 A1 120.0 800.0 300.0 14.2                     kind killer victim x y z time
//   ENDRECO
//
// Versions 2 and 3 read alike; version 1 has no power on the second line and
// knows the gun, AIM9 and AGM65 only. Kinds outside those the version knows,
// times earlier than the previous entry's and malformed numbers are refused.

#include <cstring>

#include "core/kwlog.h"
#include "geometry/scenery/kwflightfilekeys.h"
#include "world/airplane/avairplane.h"
#include "world/records/avrecordsection.h"
#include "world/weapons/avweaponholder.h"
#include "world/weapons/avweaponworld.h"

namespace {

// Values the file does not hold for these kinds: the airplane's drop and
// flare values.
const float kBombMaxSpeed = 340.0f;
const float kFlareMaxSpeed = 120.0f;

// Writes an entry in the layout Entry reads back: two lines for every kind, and a third for
// missiles and rockets. The position and angle decimals are the caller's, so they set how closely
// a reloaded launch matches.
void WriteEntry(FILE *fp, const AvWeaponRecord &r, double t, const AvWeaponWorld &world, int pd, int ad)
{
    fprintf(fp, "%.9g %d %.*f %.*f %.*f %.*f %.*f %.*f\n", t, r.kind, pd, r.x, pd, r.y, pd, r.z, ad, r.heading, ad,
            r.pitch, ad, r.bank);
    fprintf(fp, "%.2f %.2f %d ", r.speed, r.range, r.power);
    AvWriteObjectWord(fp, world.FindObjectByKey(r.owner), world, "\n");
    if (r.kind == AVWEAPON_AIM9 || r.kind == AVWEAPON_AIM120 || r.kind == AVWEAPON_AGM65) {
        // The letter stays 'N' when the target can no longer be found, so it matches neither
        // wanted class and -1 is written. The same happens to a target of the wrong class, such as
        // a ground object for an AIM9.
        char kind = 'N';
        AvExistence *target = world.FindObjectByKey(r.target);
        int id = target != nullptr ? world.GetObjectFileId(kind, target) : -1;
        char wanted = r.kind == AVWEAPON_AGM65 ? 'G' : 'A';
        fprintf(fp, "%.2f %.2f %.2f %d\n", r.maxSpeed, r.turnRate, r.seekerCone, kind == wanted ? id : -1);
    } else if (r.kind == AVWEAPON_ROCKET) {
        fprintf(fp, "%.2f\n", r.maxSpeed);
    }
}

void WriteCredit(FILE *fp, const AvKillCredit &c, const AvWeaponWorld &world)
{
    fprintf(fp, "%d ", c.weapon);
    AvWriteObjectWord(fp, world.FindObjectByKey(c.killer), world, " ");
    AvWriteObjectWord(fp, world.FindObjectByKey(c.victim), world, " ");
    fprintf(fp, "%.1f %.1f %.1f %.1f\n", c.position.x(), c.position.y(), c.position.z(), c.time);
}

// Reads the BULRECOR lines after the keyword line.
class BulletSectionReader
{
public:
    // The reader keeps references only, so the section, world, record and credits must all outlive
    // it.
    BulletSectionReader(AvRecordSection &in, const AvWeaponWorld &world, AvRecord<AvWeaponRecord> &record,
                        KwArray<AvKillCredit> &credits)
        : in(in), world(world), record(record), credits(credits)
    {
    }
    int Read();

private:
    AvRecordSection &in;
    const AvWeaponWorld &world;
    AvRecord<AvWeaponRecord> &record;
    KwArray<AvKillCredit> &credits;
    int version = 0;  // not set before the first VERSION line

    int Entries(int count);
    int Entry();
    int SecondLine(AvWeaponRecord &r);
    int ThirdLine(AvWeaponRecord &r);
    int Credits();
    int NextLine(int minWords, const char *what);
};

// Handles one keyword line per turn, with Entries and Credits consuming the lines that belong to
// theirs. Returns 1 at ENDRECO, and also when the file ends between keyword lines.
int BulletSectionReader::Read()
{
    int n;
    while (in.Next(n) != nullptr) {
        if (in.Version(3) != 0) {
            version = in.Version(3);
        } else if (in.Begins(AVRECORDLINE_NUMRECO)) {
            int count = 0;
            if (in.Int(count, 1) != 1 || count < 0) {
                return in.Refuse("Bad number of entries");
            }
            // The version decides how entries are laid out, so none are read before a VERSION
            // line. Entry lines following such a count come back to this loop and are refused as
            // unrecognized.
            if (version != 0 && Entries(count) != 1) {
                return 0;
            }
        } else if (in.Begins(AVRECORDLINE_KILLCREDIT)) {
            if (Credits() != 1) {
                return 0;
            }
        } else if (in.Begins(AVRECORDLINE_ENDRECO)) {
            return 1;
        } else {
            return in.Refuse("Unrecognized Bullet Record");
        }
    }
    return 1;
}

// Moves to the next line and requires at least minWords words on it; extra words are accepted. The
// file ending here is an error, unlike in Read, because an entry has been started or announced.
int BulletSectionReader::NextLine(int minWords, const char *what)
{
    int n;
    if (in.Next(n) == nullptr) {
        return in.Refuse("Unexpected end of the file in the weapon record");
    }
    return n >= minWords ? 1 : in.Refuse(what);
}

// Stops at the first bad entry; those before it stay in the record.
int BulletSectionReader::Entries(int count)
{
    for (int i = 0; i < count; ++i) {
        if (Entry() != 1) {
            return 0;
        }
    }
    return 1;
}

// Reads the two or three lines of one launch, in file order since each NextLine call replaces the
// current line.
int BulletSectionReader::Entry()
{
    AvWeaponRecord r;
    double t;
    if (NextLine(8, "Too few values in a weapon entry") != 1) {
        return 0;
    }
    bool ok = in.Double(t, 0) && in.Int(r.kind, 1) && in.Float(r.x, 2) && in.Float(r.y, 3) && in.Float(r.z, 4) &&
              in.Float(r.heading, 5) && in.Float(r.pitch, 6) && in.Float(r.bank, 7);
    if (!ok) {
        return in.Refuse("Bad number in a weapon entry");
    }
    // Version 1 ends at the AGM65, so a flare or rocket in such a file is refused instead of being
    // read with the wrong layout.
    int lastKind = version == 1 ? AVWEAPON_AGM65 : AVWEAPON_B250;
    if (r.kind < AVWEAPON_GUN || r.kind > lastKind) {
        return in.Refuse("Unknown weapon kind");
    }
    double lastTime;
    // Equal times are allowed, as for two weapons launched together. The order matters later:
    // AvGetIndexRangeFromTime bisects over the times and DeductRecordedWeapon stops at the first
    // late one.
    if (record.GetLastElement(lastTime) != nullptr && t < lastTime) {
        return in.Refuse("Weapon entry earlier than the one before");
    }
    if (SecondLine(r) != 1 || ThirdLine(r) != 1) {
        return 0;
    }
    // Added only after all its lines have been read, so a half-read launch never enters the
    // record.
    record.AddElement(r, t);
    return 1;
}

int BulletSectionReader::SecondLine(AvWeaponRecord &r)
{
    // Version 1 has speed, range and owner, which puts the owner at word 2; later versions insert
    // the power and move it to word 3. The owner is therefore always the last of the expected
    // words.
    const int words = version == 1 ? 3 : 4;
    if (NextLine(words, "Too few values in a weapon entry") != 1) {
        return 0;
    }
    if (in.Float(r.speed, 0) != 1 || in.Float(r.range, 1) != 1 || (version != 1 && in.Int(r.power, 2) != 1)) {
        return in.Refuse("Bad number in a weapon entry");
    }
    if (version == 1) {
        // Stands in for the power a version 1 line lacks: 1 for the gun, 12 for the missiles.
        r.power = r.kind == AVWEAPON_GUN ? 1 : 12;
    }
    r.owner = in.ObjectKey(words - 1, world);
    // A starting value for every kind: a gun round launched at 250 m/s gets 250, a flare 120, the
    // rest 340. ThirdLine overwrites it for missiles and rockets, so it has to run after this
    // method.
    r.maxSpeed = r.kind == AVWEAPON_GUN ? r.speed : (r.kind == AVWEAPON_FLARE ? kFlareMaxSpeed : kBombMaxSpeed);
    return 1;
}

// Consumes a line only for kinds that have one. For guns, bombs and flares it returns at once,
// leaving the next line to the following entry.
int BulletSectionReader::ThirdLine(AvWeaponRecord &r)
{
    if (r.kind == AVWEAPON_ROCKET) {
        if (NextLine(1, "Too few values in a weapon entry") != 1) {
            return 0;
        }
        return in.Float(r.maxSpeed, 0) == 1 ? 1 : in.Refuse("Bad number in a weapon entry");
    }
    if (r.kind != AVWEAPON_AIM9 && r.kind != AVWEAPON_AIM120 && r.kind != AVWEAPON_AGM65) {
        return 1;
    }
    int id = -1;
    if (NextLine(4, "Too few values in a weapon entry") != 1) {
        return 0;
    }
    if (!(in.Float(r.maxSpeed, 0) && in.Float(r.turnRate, 1) && in.Float(r.seekerCone, 2) && in.Int(id, 3))) {
        return in.Refuse("Bad number in a weapon entry");
    }
    // Version 1 kept no target of an air-to-ground missile.
    AvExistence *target = nullptr;
    // A negative id means no target, and the null pointer then becomes AVEXISTENCE_NO_KEY through
    // AvKeyOf.
    if (id >= 0 && !(version == 1 && r.kind == AVWEAPON_AGM65)) {
        target = world.GetObjectByFileId(r.kind == AVWEAPON_AGM65 ? 'G' : 'A', id);
    }
    r.target = AvKeyOf(target);
    return 1;
}

// Reads the credits announced by the current line, one line each. Credits read before a bad one
// stay in the list.
int BulletSectionReader::Credits()
{
    // "KILLCREDIT 1 count": version 1 is the only one.
    const char *text = in.Text() + strlen(AvRecordLineKeyword(AVRECORDLINE_KILLCREDIT));
    // The character after the 1 must be a space or the end of the text, so "KILLCREDIT 10 3" is
    // not mistaken for version 1.
    if (text[0] != ' ' || text[1] != '1' || (text[2] != ' ' && text[2] != 0)) {
        KwLog(KWLOG_ERROR, "Incorrect Version Number.\n");
        KwLog(KWLOG_ERROR, "Please download newest version and try again.\n");
        return in.Refuse("Unknown kill-credit version");
    }
    int count = 0;
    // The count is word 2, after the keyword and the version.
    if (in.Int(count, 2) != 1 || count < 0) {
        return in.Refuse("Bad number of kill credits");
    }
    for (int i = 0; i < count; ++i) {
        int n;
        if (in.Next(n) == nullptr) {
            KwLog(KWLOG_ERROR, "Unexpected End Of File while Reading kill credits.\n");
            return 0;
        }
        AvKillCredit c;
        double x, y, z;
        // Seven words are needed: kind, killer, victim, three coordinates and the time. The two
        // object words at 1 and 2 are looked up separately below.
        if (n < 7 || !(in.Int(c.weapon, 0) && in.Double(x, 3) && in.Double(y, 4) && in.Double(z, 5) &&
                       in.Double(c.time, 6))) {
            return in.Refuse("Bad kill credit");
        }
        c.killer = in.ObjectKey(1, world);
        c.victim = in.ObjectKey(2, world);
        c.position = KwVec3(x, y, z);
        credits.Append(c);
    }
    return 1;
}

}  // namespace

void AvWeaponHolder::PlayRecord(double t, double dt, const AvWeaponWorld &world)
{
    int first, last;
    if (storedRecord == nullptr || AvGetIndexRangeFromTime(first, last, *storedRecord, t, t + dt) != 1) {
        return;
    }
    for (int i = first; i <= last; ++i) {
        double te;
        const AvWeaponRecord *r = storedRecord->GetElement(te, i);
        if (r != nullptr) {
            // The entry's own time is passed on, not the start of the step, so a launch keeps its
            // recorded moment whatever the step size.
            LaunchFromRecord(*r, te, world, 0);
        }
    }
}

// Takes the weapons launched up to and including timeLimit off the airplanes that carried them.
// Nothing remembers what was deducted, so a second call deducts the same launches again. Returns 0
// only when there is no stored record.
int AvWeaponHolder::DeductRecordedWeapon(double timeLimit, const AvWeaponWorld &world)
{
    if (storedRecord == nullptr) {
        return 0;
    }
    for (int i = 0; i < storedRecord->GetNumElement(); ++i) {
        double t;
        const AvWeaponRecord *r = storedRecord->GetElement(t, i);
        // Later entries cannot be earlier than this one, so the search ends here: with a limit of
        // 12.5, entries at 12.5 count and one at 13 stops the loop.
        if (r == nullptr || t > timeLimit) {
            break;
        }
        AvExistence *owner = world.FindObjectByKey(r->owner);
        // The airplane test must come before the cast, since an owner can be a ground object. Gun
        // rounds are left out of the deduction.
        if (r->kind != AVWEAPON_GUN && owner != nullptr && owner->IsAirplane() == 1) {
            static_cast<AvAirplane *>(owner)->GetProperty().DeductWeapon(r->kind);
        }
    }
    return 1;
}

// Without a stored record nothing is written, kill credits included, and that still counts as
// success. Entries still in newRecord are not saved.
int AvWeaponHolder::SaveRecord(FILE *fp, const AvWeaponWorld &world, int positionDecimals, int angleDecimals) const
{
    if (storedRecord == nullptr) {
        return 1;
    }
    const int n = storedRecord->GetNumElement();
    AvWriteRecordSectionHead(fp, KwFlightFileKeywordText(KWFLIGHTKEY_BULRECOR), 3, n);
    for (int i = 0; i < n; ++i) {
        double t;
        const AvWeaponRecord *r = storedRecord->GetElement(t, i);
        if (r != nullptr) {
            WriteEntry(fp, *r, t, world, positionDecimals, angleDecimals);
        }
    }
    if (killCredits.GetN() > 0) {
        // The count written here must equal the number of credit lines that follow, because
        // Credits reads exactly that many.
        fprintf(fp, "%s 1 %d\n", AvRecordLineKeyword(AVRECORDLINE_KILLCREDIT), killCredits.GetN());
        for (int i = 0; i < killCredits.GetN(); ++i) {
            WriteCredit(fp, killCredits[i], world);
        }
    }
    AvWriteRecordSectionEnd(fp);
    return 1;
}

// Replaces both records and the kill credits with the section's content. The old data is gone
// before reading starts, so a failed load does not bring it back; the store then holds whatever
// was read before the error.
int AvWeaponHolder::LoadRecord(FILE *fp, const AvWeaponWorld &world, const char *fileName, int &lineNo)
{
    delete newRecord;
    newRecord = nullptr;  // a flight shown from a file records nothing more
    delete storedRecord;
    killCredits.Resize(0);
    // The nothrow form leaves storedRecord null on failure, so it does not keep pointing at the
    // record just deleted.
    storedRecord = new (std::nothrow) AvRecord<AvWeaponRecord>;
    if (storedRecord == nullptr) {
        return 0;
    }
    AvRecordSection in(fp, fileName, lineNo);
    BulletSectionReader reader(in, world, *storedRecord, killCredits);
    return reader.Read();
}
