/*
 * Steps the radar range through a fixed table and keeps a ring of vertical-speed samples on a 0.1
 * s timer, with all state held in the displays slice the caller passes.
 */
#include "world/airplane/model/avdisplaymodel.h"

#include <math.h>

#include "core/kwassert.h"
#include "geometry/kwvec.h"

namespace {

const double kRadarSteps[] = {0.0, 5.0, 10.0, 25.0, 50.0, 100.0};
const int kRadarStepCount = (int)KW_COUNT_OF(kRadarSteps);
static_assert(KW_COUNT_OF(kRadarSteps) == 6, "the radar ranges the step cycles through");

// Gives -1 for a range not in the table, which sends Up to 0 and Down to 50.
int RadarStep(double range)
{
    for (int i = 0; i < kRadarStepCount; ++i) {
        if (fabs(range - kRadarSteps[i]) < KwTolerance) {
            return i;
        }
    }
    return -1;
}

}  // namespace

void AvDisplayModel::RadarRangeUp(AvAirplaneDisplays &d)
{
    int i = RadarStep(d.radarRange);
    d.radarRange = (i < 0 || i == kRadarStepCount - 1) ? 0.0 : kRadarSteps[i + 1];
}

void AvDisplayModel::RadarRangeDown(AvAirplaneDisplays &d)
{
    int i = RadarStep(d.radarRange);
    if (i == 0) {
        d.radarRange = 100.0;
    } else if (i > 0 && i < kRadarStepCount - 1) {
        d.radarRange = kRadarSteps[i - 1];
    } else {
        d.radarRange = 50.0;
    }
}

void AvDisplayModel::UpdateHistory(AvAirplaneDisplays &d, double verticalVelocity, double dt)
{
    d.verticalSpeedTimer -= dt;
    if (d.verticalSpeedTimer >= 0.0) {
        return;
    }
    // A step longer than 0.1 s still stores one sample: from 0.05 with dt 0.24 the timer falls to
    // -0.19, and two additions bring it to 0.01.
    while (d.verticalSpeedTimer < 0.0) {
        d.verticalSpeedTimer += 0.1;
    }
    d.verticalSpeedHistory[d.verticalSpeedNext] = verticalVelocity;
    d.verticalSpeedNext = (d.verticalSpeedNext + 1) % AVVERTICALSPEED_SAMPLES;
}

double AvDisplayModel::GetOldestVerticalSpeed(const AvAirplaneDisplays &d)
{
    // Once the ring has filled, the slot to be overwritten next holds the oldest sample.
    return d.verticalSpeedHistory[d.verticalSpeedNext];
}
