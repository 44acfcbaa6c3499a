#include "world/airplane/avatmosphere.h"

namespace {

const double kStepM = 4000.0;
const int kLastSample = 5;  // the tables hold samples 0 to 5 (0 m to 20000 m)

const double kDensity[kLastSample + 1] = {1.224991, 0.819122, 0.529999, 0.299988, 0.153, 0.084991};
const double kThrustFactor[kLastSample + 1] = {1.0, 1.0, 0.8, 0.6, 0.3, 0.0};
const double kSpeedOfSound[kLastSample + 1] = {340.294, 324.579, 308.063,
                                               295.069, 295.069, 295.069};

// Segment index of an altitude, truncated toward zero; altitudes beyond the
// int range take the nearest end (they lie outside every table anyway).
int SegmentOf(double altitudeM)
{
    double s = altitudeM / kStepM;
    if (!(s > -1000.0)) {
        return -1000;
    }
    if (s > 1000.0) {
        return 1000;
    }
    return (int)s;
}

// cutOff: the table is 0 from segment 9 (36000 m) up; without it the last
// entry holds for every altitude above the table.
double Interpolate(const double *table, double altitudeM, bool cutOff)
{
    int i = SegmentOf(altitudeM);
    if (cutOff && i > 8) {
        return 0.0;
    }
    if (i < 0) {
        return table[0];
    }
    if (i >= kLastSample) {
        return table[kLastSample];
    }
    return table[i] + (altitudeM - kStepM * i) / kStepM * (table[i + 1] - table[i]);
}

}  // namespace

double AvGetAirDensity(const double &altitudeM)
{
    return Interpolate(kDensity, altitudeM, true);
}

double AvGetAltitudeThrustFactor(const double &altitudeM)
{
    return Interpolate(kThrustFactor, altitudeM, true);
}

double AvGetSpeedOfSound(const double &altitudeM)
{
    return Interpolate(kSpeedOfSound, altitudeM, false);
}

const double &AvGetSeaLevelAirDensity()
{
    return kDensity[0];
}
