#include "world/sky/avweather.h"

#include <math.h>
#include <string.h>

#include "core/kwkeyword.h"
#include "core/kwsplit.h"
#include "world/data/avdataline.h"
#include "world/data/avdatawords.h"
#include "world/data/avunits.h"

AvWeather::AvWeather() : wind(0.0, 0.0, 0.0), fog(1), visibility(AVWEATHER_MAX_VISIBILITY)
{
}

int AvWeather::SetWind(const KwVec3 &w)
{
    wind = w;
    return 1;
}

int AvWeather::SetVisibility(double metres)
{
    if (!(metres >= AVWEATHER_MIN_VISIBILITY)) {
        metres = AVWEATHER_MIN_VISIBILITY;
    } else if (metres > AVWEATHER_MAX_VISIBILITY) {
        metres = AVWEATHER_MAX_VISIBILITY;
    }
    visibility = metres;
    return 1;
}

int AvWeather::Save(FILE *fp) const
{
    fprintf(fp, "WEATHERX\n");
    fprintf(fp, "CONSTWIND %lfm/s %lfm/s %lfm/s\n", wind.x(), wind.y(), wind.z());
    fprintf(fp, "VISIBILIT %lfm\n", visibility);
    fprintf(fp, "ENDWEATHER\n");
    return 1;
}

int AvWeather::Load(FILE *fp)
{
    static const char *const keywords[] = {"ENDWEATHER", "CONSTWIND", "VISIBILIT", nullptr};
    KwString line;
    const char *text;
    while ((text = AvReadDataLine(line, fp)) != nullptr) {
        char buf[AVDATALINE_MAX_CHARS + 1];
        char *words[17];
        int id, count = AvSplitDataLine(buf, text, words, 16);
        if (count == 0 || KwFindKeyword(id, words[0], keywords) != 1) {
            continue;
        }
        if (id == 0) {
            return 1;
        }
        double a, b, c;
        if (id == 1 && count >= 4 && AvParseSpeed(a, words[1]) == 1 &&
            AvParseSpeed(b, words[2]) == 1 && AvParseSpeed(c, words[3]) == 1 && isfinite(a) &&
            isfinite(b) && isfinite(c)) {
            wind.Set(a, b, c);
        } else if (id == 2 && count >= 2 && AvParseLength(a, words[1]) == 1) {
            // The setter's range holds for a file too: fog density is the
            // inverse of the visibility.
            SetVisibility(a);
        }
    }
    return 1;
}
