#ifndef AVAIRSHOWSTATUS_H
#define AVAIRSHOWSTATUS_H

// What a watcher of an air show reads of a display-team member's pilot: the
// demonstration ends when the first airplane's manoeuvre is done, and its
// viewpoints follow the phases of the manoeuvre being flown.

#include "geometry/kwvec.h"

struct AvAirshowStatus
{
    int done = 0;        // the manoeuvre is over
    int phase = 0;       // the general phase of the later manoeuvres
    int rollPhase = 0;   // the rolls
    int burstPhase = 0;  // the bomb bursts
    KwVec3 point[4];     // manoeuvre-specific points
};

#endif
