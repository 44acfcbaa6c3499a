// An airplane's smoke and vapour trails, taken from its flight record and
// handed to the drawing layer's scene effects (world/seams/avsceneeffects.h).

#include <vector>

#include "world/airplane/avairplane.h"
#include "world/seams/avsceneeffects.h"
#include "world/sky/avsmoketrail.h"

namespace {

// The airplane as it is now, the newest end of its trails; none while its
// record moves it (the record already ends where it is).
int LiveTrailSample(const AvAirplane &a, double now, int on, AvTrailSample &live)
{
    if (a.playback == 1) {
        return 0;
    }
    live.time = now;
    live.position = a.GetPosition();
    live.attitude = a.GetAttitude();
    live.on = on;
    return 1;
}

}  // namespace

// The live end smokes only while the airplane lives: a wreck's trail ends
// where it was recorded last.
void AvAirplane::DrawSmoke(double now, double smokeTime, int smokeType, int smokeStep, int transparent)
{
    AvRecord<AvFlightRecord> *record = GetRecord();
    if (record == nullptr || smokeType == AVSMOKE_NULL) {
        return;
    }
    AvSmokeOptions o;
    o.now = now;
    o.length = smokeTime;
    o.type = smokeType;
    o.step = smokeStep;
    o.transparent = transparent;
    o.emitter = prop.GetSmokeGeneratorPosition();
    std::vector<AvTrailSample> samples;
    AvTrailSamplesOf(*record, now, smokeTime, 0, samples);
    AvTrailSample live;
    const int hasLive = IsAlive() && LiveTrailSample(*this, now, prop.IsSmokeOn(), live);
    avSceneEffects.Get().DrawSmokeTrail(samples.data(), (int)samples.size(), hasLive ? &live : nullptr, o);
}

// The vapour leaves the wing tips while the load factor is below -3 g or
// above 4 g.
void AvAirplane::DrawVapor(double now, double length, int step, int transparent)
{
    AvRecord<AvFlightRecord> *record = GetRecord();
    if (record == nullptr) {
        return;
    }
    std::vector<AvTrailSample> samples;
    AvTrailSamplesOf(*record, now, length, 1, samples);
    const double g = prop.GetG();
    AvTrailSample live;
    const int hasLive = LiveTrailSample(*this, now, g < -3.0 || g > 4.0 ? 1 : 0, live);
    KwVec3 vapor;
    prop.GetVaporPosition(vapor);
    avSceneEffects.Get().DrawVaporTrail(samples.data(), (int)samples.size(), hasLive ? &live : nullptr, now, length,
                                        step, vapor, transparent);
}
