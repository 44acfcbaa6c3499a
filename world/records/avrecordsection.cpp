// Reading and writing the words of the weapon and explosion record sections.

#include "world/records/avrecordsection.h"

#include <cmath>
#include <cstdlib>

#include "core/kwlog.h"
#include "core/kwreadtext.h"
#include "world/objects/avexistence.h"
#include "world/weapons/avweaponworld.h"

namespace {

// Indexed by AvRecordLine, so the words must stand in the order of that enum.
const char *const kLineKeywords[AVRECORDLINE_COUNT] = {"VERSION", "NUMRECO", "KILLCREDIT", "ENDRECO"};

}  // namespace

const char *AvRecordLineKeyword(int line)
{
    return 0 <= line && line < AVRECORDLINE_COUNT ? kLineKeywords[line] : "";
}

void AvWriteRecordSectionHead(FILE *fp, const char *section, int version, int entries)
{
    fprintf(fp, "%s\n%s %d\n%s %d\n", section, kLineKeywords[AVRECORDLINE_VERSION], version,
            kLineKeywords[AVRECORDLINE_NUMRECO], entries);
}

void AvWriteRecordSectionEnd(FILE *fp)
{
    fprintf(fp, "%s\n", kLineKeywords[AVRECORDLINE_ENDRECO]);
}

int AvRecordSection::Version(int highest) const
{
    const char *text = line.GetArray();
    const size_t n = strlen(kLineKeywords[AVRECORDLINE_VERSION]);
    // The order of the tests matters: Begins proves that the seven characters of the keyword are
    // there, and the digit is looked at only after the space was found, so nothing past the
    // terminator is read. With highest 3, "VERSION 3" gives 3 and "VERSION 4" gives 0.
    if (Begins(AVRECORDLINE_VERSION) != 1 || text[n] != ' ' || text[n + 1] < '1' || text[n + 1] > '0' + highest) {
        return 0;
    }
    return text[n + 1] - '0';
}

const char *AvRecordSection::Next(int &n)
{
    if (KwReadDataLine(line, fp) == nullptr) {
        // Drops the words of the previous line, so that Word does not return stale ones after the
        // end of the file.
        words.Split("");
        n = 0;
        return nullptr;
    }
    ++lineNo;
    words.Split(line.GetArray());
    n = words.Count();
    return line.GetArray();
}

int AvRecordSection::Refuse(const char *why) const
{
    KwLogAt(KWLOG_ERROR, fileName, lineNo, "%s:%s\n", why, line.GetArray());
    return 0;
}

void AvRecordSection::Warn(const char *why) const
{
    KwLogAt(KWLOG_WARNING, fileName, lineNo, "%s:%s\n", why, line.GetArray());
}

int AvRecordSection::Double(double &v, int i) const
{
    return KwReadFixedReal(v, Word(i));
}

int AvRecordSection::Float(float &v, int i) const
{
    double d;
    // A refused word leaves v as it was.
    if (Double(d, i) != 1) {
        return 0;
    }
    v = (float)d;
    return 1;
}

int AvRecordSection::Int(int &v, int i) const
{
    return KwReadWholeNumber(v, Word(i), -2147483647, 2147483647);
}

unsigned AvRecordSection::ObjectKey(int i, const AvWeaponWorld &world) const
{
    const char *w = Word(i);
    int id = -1;
    // "A12" gives the letter A and the id 12. An empty word already fails on its first character,
    // the terminator, so w + 1 is not read for it.
    if ((w[0] != 'A' && w[0] != 'G') || KwReadWholeNumber(id, w + 1, 0, 2147483647) != 1) {
        return AVEXISTENCE_NO_KEY;
    }
    AvExistence *o = world.GetObjectByFileId(w[0], id);
    return o != nullptr ? o->GetSearchKey() : (unsigned)AVEXISTENCE_NO_KEY;
}

void AvWriteObjectWord(FILE *fp, const AvExistence *object, const AvWeaponWorld &world, const char *after)
{
    char kind = 'N';
    int id = object != nullptr ? world.GetObjectFileId(kind, object) : -1;
    // The world sets kind along with the id. A null object, another kind or a negative id is
    // written as N, which ObjectKey reads back as no object.
    if ((kind == 'A' || kind == 'G') && id >= 0) {
        fprintf(fp, "%c%d%s", kind, id, after);
    } else {
        fprintf(fp, "N%s", after);
    }
}
