#include "world/sky/avweather.h"

#include <math.h>
#include <string.h>

#include "core/kwkeyword.h"
#include "core/kwreadtext.h"
#include "geometry/scenery/kwflightfilekeys.h"
#include "world/data/avunits.h"
#include "world/records/avrecordsection.h"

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

// A line that is not understood is passed over, as an older or newer
// writer's may be; a wind past what the writer prints back on a line is
// passed over with a warning.
int AvWeather::Load(FILE *fp, const char *path, int &lineNo)
{
    AvRecordSection in(fp, path, lineNo);
    const char *text;
    int count;
    while ((text = in.Next(count)) != nullptr) {
        int id;
        if (count == 0 || KwFindKeyword(id, in.Word(0), kKeywords) != 1) {
            continue;
        }
        if (id == END_WEATHER) {
            return 1;
        }
        double a, b, c;
        if (id == CONSTANT_WIND && count >= 4 && AvParseSpeed(a, in.Word(1)) == 1 &&
            AvParseSpeed(b, in.Word(2)) == 1 && AvParseSpeed(c, in.Word(3)) == 1) {
            if (fabs(a) <= KWREAD_MAX_FIXED_REAL && fabs(b) <= KWREAD_MAX_FIXED_REAL &&
                fabs(c) <= KWREAD_MAX_FIXED_REAL) {
                wind.Set(a, b, c);
            } else {
                in.Warn("A wind past any that can blow is left out");
            }
        } else if (id == VISIBILITY && count >= 2 && AvParseLength(a, in.Word(1)) == 1) {
            // The setter's range holds for a file too: fog density is the
            // inverse of the visibility.
            SetVisibility(a);
        }
    }
    return 1;
}
