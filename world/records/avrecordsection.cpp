// Reading and writing the words of the weapon and explosion record sections.

#include "world/records/avrecordsection.h"

#include <cmath>
#include <cstdlib>

#include "core/kwlog.h"
#include "world/data/avdatawords.h"
#include "world/objects/avexistence.h"
#include "world/weapons/avweaponworld.h"

const char *AvRecordSection::Next(int &n)
{
    count = 0;
    if (AvReadDataLine(line, fp) == nullptr) {
        n = 0;
        return nullptr;
    }
    ++lineNo;
    count = AvSplitDataLine(buf, line.GetArray(), words, MAX_WORDS);
    n = count;
    return line.GetArray();
}

int AvRecordSection::Refuse(const char *why) const
{
    KwLogAt(KWLOG_ERROR, fileName, lineNo, "%s:%s\n", why, line.GetArray());
    return 0;
}

int AvRecordSection::Double(double &v, int i) const
{
    const char *w = Word(i);
    char *end = nullptr;
    double d = strtod(w, &end);
    if (end == w || *end != 0 || !std::isfinite(d)) {
        return 0;
    }
    v = d;
    return 1;
}

int AvRecordSection::Float(float &v, int i) const
{
    double d;
    if (Double(d, i) != 1 || fabs(d) > 3.0e38) {
        return 0;
    }
    v = (float)d;
    return 1;
}

int AvRecordSection::Int(int &v, int i) const
{
    const char *w = Word(i);
    char *end = nullptr;
    long l = strtol(w, &end, 10);
    if (end == w || *end != 0 || l < -2147483647L || l > 2147483647L) {
        return 0;
    }
    v = (int)l;
    return 1;
}

unsigned AvRecordSection::ObjectKey(int i, const AvWeaponWorld &world) const
{
    const char *w = Word(i);
    char *end = nullptr;
    long id = (w[0] == 'A' || w[0] == 'G') ? strtol(w + 1, &end, 10) : -1;
    if (end == w + 1 || (end != nullptr && *end != 0) || id < 0 || id > 2147483647L) {
        return AVEXISTENCE_NO_KEY;
    }
    AvExistence *o = world.GetObjectByFileId(w[0], (int)id);
    return o != nullptr ? o->GetSearchKey() : (unsigned)AVEXISTENCE_NO_KEY;
}

void AvWriteObjectWord(FILE *fp, const AvExistence *object, const AvWeaponWorld &world, const char *after)
{
    char kind = 'N';
    int id = object != nullptr ? world.GetObjectFileId(kind, object) : -1;
    if ((kind == 'A' || kind == 'G') && id >= 0) {
        fprintf(fp, "%c%d%s", kind, id, after);
    } else {
        fprintf(fp, "N%s", after);
    }
}
