#ifndef AVATMOSPHERE_H
#define AVATMOSPHERE_H

// The standard-atmosphere tables of the flight model: air density (kg/m^3),
// the jet-thrust altitude factor and the speed of sound (m/s), sampled every
// 4000 m from 0 to 20000 m and interpolated linearly between the samples.
//
// The segment is chosen by truncating altitude / 4000 toward zero, so between
// -4000 m and 0 m the first segment is extended (the density there exceeds
// the sea-level value); from -4000 m down the sea-level entry holds. From
// 20000 m up the last entry holds; the density and the thrust factor are 0
// from 36000 m up, the speed of sound has no upper cut-off.

double AvGetAirDensity(const double &altitudeM);
double AvGetAltitudeThrustFactor(const double &altitudeM);
double AvGetSpeedOfSound(const double &altitudeM);

const double &AvGetSeaLevelAirDensity();  // 1.224991 kg/m^3

#endif
