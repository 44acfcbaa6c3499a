#ifndef AVLANDINGPATTERN_H
#define AVLANDINGPATTERN_H

// The choice between the two candidate traffic patterns of a landing set-up:
// the pattern over the lower terrain, so that the airplane does not fly its
// pattern into high ground. Each leg of a path is sampled at 0, 1/3 and 2/3
// of its length (the path's end point is not); the highest ground elevation
// under a pattern (never below sea level) is its height. Patterns within
// 1.0e-5 m of each other are a tie, which the random number decides.

#include "autopilot/avlandingpath.h"

class AvTerrainQuery;

// The highest ground elevation under the path's legs, at least 0.
double AvGetPatternTerrainHeight(const AvLandingPoints &path, const AvTerrainQuery &terrain);
// 0 or 1; randomValue (any non-negative number, for example rand()) breaks
// a tie: pattern 1 when randomValue % 100 > 50.
int AvChooseApproachPattern(const AvLandingPoints paths[2], const AvTerrainQuery &terrain, int randomValue);

#endif
