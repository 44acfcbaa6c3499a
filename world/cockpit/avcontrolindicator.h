#ifndef AVCONTROLINDICATOR_H
#define AVCONTROLINDICATOR_H

// The three small 3-D models that show the stick, throttle and rudder
// positions on the ready screen and in the cockpit: "misc/stick.dnm",
// "misc/throttle.dnm" and "misc/rudder.dnm" of the data folder, loaded once
// and shared by the whole program. A model that cannot be read is tried
// again on the next call, and only its indicator stays undrawn.
//
// Posing: the stick's class 6 blends from state 0 toward state 1 by a
// positive elevator, toward state 2 by a negative one; class 7 the same by
// the aileron. The throttle's class 0 blends toward state 1 by the throttle.
// The rudder's class 8 is posed like the stick's classes by the rudder.

#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"

class AvFlightControl;
class KwDynamicModel;

enum { AVINDICATOR_STICK, AVINDICATOR_THROTTLE, AVINDICATOR_RUDDER, AVINDICATOR_COUNT };

// Loads the models not loaded yet; the number loaded now.
int AvLoadControlIndicators();
// The shared model, or null while it is not loaded.
KwDynamicModel *AvGetControlIndicator(int which);
// Frees the models (at the end of the program, and between tests).
void AvFreeControlIndicators();

void AvDrawStickIndicator(const AvFlightControl &c, const KwVec3 &position, const KwAttitude &attitude);
void AvDrawThrottleIndicator(const AvFlightControl &c, const KwVec3 &position, const KwAttitude &attitude);
void AvDrawRudderIndicator(const AvFlightControl &c, const KwVec3 &position, const KwAttitude &attitude);

#endif
