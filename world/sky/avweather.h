#ifndef AVWEATHER_H
#define AVWEATHER_H

// AvWeather: the weather of one simulation: a constant wind (the velocity
// of the air, world axes, m/s), a fog switch and the visibility, which is
// always kept within AVWEATHER_MIN_VISIBILITY..AVWEATHER_MAX_VISIBILITY
// (fog density is its inverse, so 0 or a negative value would draw no sky).
//
// In a flight file the weather is the section
//   WEATHERX
//   CONSTWIND 5.144444m/s 0.000000m/s 5.000000m/s
//   VISIBILIT 8000.000000m
//   ENDWEATHER
// The fog switch is not saved.

#include <stdio.h>

#include "geometry/kwvec.h"

constexpr double AVWEATHER_MIN_VISIBILITY = 800.0;
constexpr double AVWEATHER_MAX_VISIBILITY = 20000.0;

class AvWeather
{
public:
    AvWeather();

    const KwVec3 &GetWind() const
    {
        return wind;
    }
    int SetWind(const KwVec3 &w);  // 1
    const double &GetVisibility() const
    {
        return visibility;
    }
    // Stores the visibility held to the allowed range (800 for a value that
    // is not a number); 1.
    int SetVisibility(double metres);
    void SetFog(int flag)
    {
        fog = flag;
    }
    int GetFog() const
    {
        return fog;
    }

    // Writes the WEATHERX section; 1.
    int Save(FILE *fp) const;
    // Reads the section's lines after the WEATHERX line up to ENDWEATHER (or
    // the end of the file), counting them into lineNo; 1. A line of a
    // keyword with too few or bad values is skipped, and unknown lines are
    // skipped too; a wind past KWREAD_MAX_FIXED_REAL is skipped with a
    // warning naming the file and line.
    int Load(FILE *fp, const char *path, int &lineNo);

private:
    KwVec3 wind;
    int fog;
    double visibility;
};

#endif
