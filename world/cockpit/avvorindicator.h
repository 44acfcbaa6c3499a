#ifndef AVVORINDICATOR_H
#define AVVORINDICATOR_H

// The cockpit's VOR/DME indicator: a box with a scale across its middle,
// and, for a live station, its tag, the course with TO or FROM, the DME
// distance when the station has DME, and the course-deviation needle.

#include "geometry/kwvec.h"

class AvGroundProperty;

// course in radians; station may be null.
void AvDrawVorDmeIndicator(int x, int y, int width, int height, double course,
                           const AvGroundProperty *station, const char *stationTag,
                           const KwVec3 &ownPosition);

#endif
