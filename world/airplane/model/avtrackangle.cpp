#include "world/airplane/model/avtrackangle.h"

#include <math.h>
#include <stdint.h>
#include <string.h>

#include "geometry/kwtrig.h"

namespace {

const int kTrackKeyWords = 7;  // heading, pitch, bank, the velocity, the model
const int kTrackBits = 5;      // 32 places: the airplanes of a step, each asked thrice

struct TrackPlace {
    int used = 0;
    uint64_t key[kTrackKeyWords] = {};
    double angle = 0.0;
};

thread_local TrackPlace trackPlaces[1 << kTrackBits];

void MakeKey(uint64_t key[kTrackKeyWords], const KwAttitude &a, const KwVec3 &v)
{
    const double words[kTrackKeyWords - 1] = {a.h(), a.p(), a.b(), v.x(), v.y(), v.z()};
    memcpy(key, words, sizeof words);
    key[kTrackKeyWords - 1] = (uint64_t)(int64_t)KwCoordinateSystemModel;
}

TrackPlace &PlaceOf(const uint64_t key[kTrackKeyWords])
{
    uint64_t h = 0;
    for (int i = 0; i < kTrackKeyWords; ++i) {
        h = (h ^ key[i]) * 0x9e3779b97f4a7c15ull;
    }
    return trackPlaces[h >> (64 - kTrackBits)];
}

}  // namespace

double AvTrackAngleOffNose(const KwAttitudeSinCos &attitude, const KwVec3 &velocity)
{
    uint64_t key[kTrackKeyWords];
    MakeKey(key, attitude.Attitude(), velocity);
    TrackPlace &place = PlaceOf(key);
    if (place.used == 1 && memcmp(place.key, key, sizeof key) == 0) {
        return place.angle;
    }
    KwVec3 local;
    attitude.WorldToLocal(local, velocity);
    place.used = 1;
    memcpy(place.key, key, sizeof key);
    place.angle = KwAtan2(-local.x(), local.z());
    return place.angle;
}
