#include "world/airplane/model/avtrackangle.h"

#include <math.h>
#include <stdint.h>
#include <string.h>

#include "geometry/kwtrig.h"

#if defined(__GNUC__)
#define AV_NOT_INLINED __attribute__((noinline))
#else
#define AV_NOT_INLINED
#endif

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

// The place by the heading and the level components of the velocity alone:
// they tell the airplanes of a step apart (the heading those at rest), and
// the whole key is compared anyway.
TrackPlace &PlaceOf(const uint64_t key[kTrackKeyWords])
{
    const uint64_t k = 0x9e3779b97f4a7c15ull;
    uint64_t h = ((key[3] * k ^ key[5]) * k ^ key[0]) * k;
    return trackPlaces[h >> (64 - kTrackBits)];
}

// The key words compared all at once, without a branch for each.
bool SameKey(const uint64_t a[kTrackKeyWords], const uint64_t b[kTrackKeyWords])
{
    uint64_t differ = 0;
    for (int i = 0; i < kTrackKeyWords; ++i) {
        differ |= a[i] ^ b[i];
    }
    return differ == 0;
}

// The turn and the arc tangent, kept in the place; out of line, so that an
// answer found saves no registers for them.
AV_NOT_INLINED double FindAngle(TrackPlace &place, const uint64_t key[kTrackKeyWords],
                                const KwAttitudeSinCos &attitude, const KwVec3 &velocity)
{
    KwVec3 local;
    attitude.WorldToLocal(local, velocity);
    place.used = 1;
    memcpy(place.key, key, sizeof place.key);
    place.angle = KwAtan2(-local.x(), local.z());
    return place.angle;
}

}  // namespace

double AvTrackAngleOffNose(const KwAttitudeSinCos &attitude, const KwVec3 &velocity)
{
    uint64_t key[kTrackKeyWords];
    MakeKey(key, attitude.Attitude(), velocity);
    TrackPlace &place = PlaceOf(key);
    if (place.used == 1 && SameKey(place.key, key)) {
        return place.angle;
    }
    return FindAngle(place, key, attitude, velocity);
}
