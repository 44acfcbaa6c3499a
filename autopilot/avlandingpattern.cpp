/*
 * Scores each candidate path by the highest terrain sampled beneath it and returns the index of
 * the lower one, with the random number used only on a tie.
 */
#include "autopilot/avlandingpattern.h"

#include <math.h>

#include "world/objects/avterrainquery.h"

double AvGetPatternTerrainHeight(const AvLandingPoints &path, const AvTerrainQuery &terrain)
{
    double highest = 0.0;
    for (int i = 0; i + 1 < path.GetN(); ++i) {
        // The end of a leg is the start of the next, so stopping at k = 2 queries no joint twice.
        for (int k = 0; k < 3; ++k) {
            double t = k / 3.0;
            double x = (1.0 - t) * path[i].x() + t * path[i + 1].x();
            double z = (1.0 - t) * path[i].z() + t * path[i + 1].z();
            double elevation;
            KwVec3 normal;
            terrain.GetElevationAndNormal(elevation, normal, x, z);
            if (elevation > highest) {
                highest = elevation;
            }
        }
    }
    return highest;
}

int AvChooseApproachPattern(const AvLandingPoints paths[2], const AvTerrainQuery &terrain, int randomValue)
{
    double h0 = AvGetPatternTerrainHeight(paths[0], terrain);
    double h1 = AvGetPatternTerrainHeight(paths[1], terrain);
    if (fabs(h0 - h1) <= 1.0e-5) {
        // Remainders 51 to 99 pick pattern 1, 0 to 50 pattern 0.
        return randomValue % 100 > 50 ? 1 : 0;
    }
    return h1 < h0 ? 1 : 0;
}
