#include "world/sky/avweather.h"

#include <math.h>
#include <string.h>

#include "core/kwkeyword.h"
#include "core/kwreadtext.h"
#include "geometry/scenery/kwflightfilekeys.h"
#include "world/data/avunits.h"

namespace {

// The section's lines after its keyword (WEATHERX); the first keyword that
// begins a line's first word is taken.
enum { END_WEATHER, CONSTANT_WIND, VISIBILITY };
const char *const kKeywords[] = {"ENDWEATHER", "CONSTWIND", "VISIBILIT", nullptr};

}  // namespace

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
    fprintf(fp, "%s\n", KwFlightFileKeywordText(KWFLIGHTKEY_WEATHERX));
    fprintf(fp, "%s %lfm/s %lfm/s %lfm/s\n", kKeywords[CONSTANT_WIND], wind.x(), wind.y(), wind.z());
    fprintf(fp, "%s %lfm\n", kKeywords[VISIBILITY], visibility);
    fprintf(fp, "%s\n", kKeywords[END_WEATHER]);
    return 1;
}

int AvWeather::Load(FILE *fp)
{
    KwString line;
    const char *text;
    while ((text = KwReadDataLine(line, fp)) != nullptr) {
        KwLineWords split(text, KwDataWords(16));
        char **words = split.Words();
        int id, count = split.Count();
        if (count == 0 || KwFindKeyword(id, words[0], kKeywords) != 1) {
            continue;
        }
        if (id == END_WEATHER) {
            return 1;
        }
        double a, b, c;
        if (id == CONSTANT_WIND && count >= 4 && AvParseSpeed(a, words[1]) == 1 &&
            AvParseSpeed(b, words[2]) == 1 && AvParseSpeed(c, words[3]) == 1 && isfinite(a) &&
            isfinite(b) && isfinite(c)) {
            wind.Set(a, b, c);
        } else if (id == VISIBILITY && count >= 2 && AvParseLength(a, words[1]) == 1) {
            // The setter's range holds for a file too: fog density is the
            // inverse of the visibility.
            SetVisibility(a);
        }
    }
    return 1;
}
