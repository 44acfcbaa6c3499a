#ifndef KWSHELLRAYLOCAL_H
#define KWSHELLRAYLOCAL_H

// What the ray count over every polygon (kwshellray.cpp) and the ray index
// (kwshellrayindex.cpp) share, so that both give one answer: the box test
// that passes over a polygon, the test of one polygon, and the directions
// the inside test tries.

#include <math.h>

#include "core/kwarray.h"
#include "core/kwconstants.h"
#include "core/kwprintf.h"
#include "geometry/kwvec.h"
#include "geometry/mesh/kwshell.h"

typedef KwArray<KwVec3, 256> KwShellRayPositions;

// The box of a polygon's positions (at least one), as the ray count makes it.
void KwShellRayBox(KwVec3 &mn, KwVec3 &mx, const KwShellRayPositions &p);

// |x| + |y| + |z|, at least the largest coordinate's size.
inline double KwShellRayLargest(const KwVec3 &a)
{
    return fabs(a.x()) + fabs(a.y()) + fabs(a.z());
}

// True when the ray from org along dir misses the box mn-mx grown by margin
// on every side (a finite margin). Each bound it computes rises with the
// box's upper corner and margin and falls with its lower corner, so a ray
// that misses a box also misses every box inside it grown by less.
bool KwShellRayMissesGrownBox(const KwVec3 &org, const KwVec3 &dir, const KwVec3 &mn, const KwVec3 &mx,
                              double margin);

// True when the ray cannot give the polygon of box mn-mx anything but "go
// on" in the ray count (kwshellray.cpp says why).
bool KwShellRayMissesBox(const KwVec3 &org, const KwVec3 &dir, const KwVec3 &mn, const KwVec3 &mx);

// One polygon of the ray count (not the one skipped): true when the count
// ends here with side; else count has risen by one where the ray passes
// through the polygon. p is scratch.
bool KwShellRayPolygonStep(KWSIDE &side, int &count, const KwShell &shell, KwShellPlgHandle plHd,
                           const KwVec3 &org, const KwVec3 &dir, int debug, KwShellRayPositions &p);

// The inside test: count(dir) for directions walking over the sphere from
// straight down, so that a ray that grazes an edge is followed by one that
// does not, until one answers; up to 256 of them.
template <class Count>
KWSIDE KwShellInsideAlongDirections(const KwVec3 &pos, int debug, Count count)
{
    const double pi = KW_PI;
    double b = -pi / 2.0;
    double t = 0.0;
    for (int i = 0; i < 256; ++i) {
        KwVec3 dir(cos(t) * cos(b), sin(b), sin(t) * cos(b));
        if (debug == 1) {
            KwVec3 to = pos + dir;
            const char *format = "%10.6lf %10.6lf %10.6lf";
            KwPrintf("(%s)-(%s) %s\n", pos.Text(format), to.Text(format), dir.Text(format));
        }
        KWSIDE side = count(dir);
        if (side != KWSIDE_UNKNOWN) {
            return side;
        }
        b += pi / 6.0;
        t += 1.6580627893946132;  // 95 degrees
    }
    KwVerbosePrintf("KwShell::IsInsideSolid\n  Could not determine inside/outside/boundary.\n");
    return KWSIDE_UNKNOWN;
}

#endif
