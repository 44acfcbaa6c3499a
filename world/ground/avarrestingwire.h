#ifndef AVARRESTINGWIRE_H
#define AVARRESTINGWIRE_H

// The arresting wire across a carrier's deck: a white line between its two
// ends, bent through the hook of the first airplane on the deck that is
// alive, has caught the wire and whose hook has passed the wire's middle in
// its own flying direction.

#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"
#include "world/seams/avdrawlist.h"

class AvAircraftCarrierProperty;

// What the wire needs of an airplane standing on the deck.
struct AvWireCatcher
{
    int alive = 0;
    int caught = 0;   // it stands on the carrier and holds the wire
    KwVec3 hook;      // the arrester hook, world coordinates
    KwVec3 forward;   // its forward direction
};

// The wire's points in world coordinates for the carrier placed at
// (position, attitude): A, B, or A, hook, B; the count (0 without a wire).
int AvArrestingWirePoints(const AvAircraftCarrierProperty &carrier, const KwVec3 &position,
                          const KwAttitude &attitude, const AvWireCatcher *catchers, int count, KwVec3 out[3]);

// The wire as one white line strip; nothing without a wire.
void AvBuildArrestingWire(AvDrawList &out, const AvAircraftCarrierProperty &carrier, const KwVec3 &position,
                          const KwAttitude &attitude, const AvWireCatcher *catchers, int count);
// The wire built as above and handed to the drawing layer's scene effects
// (world/seams/avsceneeffects.h), an empty list included.
void AvDrawArrestingWire(const AvAircraftCarrierProperty &carrier, const KwVec3 &position,
                         const KwAttitude &attitude, const AvWireCatcher *catchers, int count);

#endif
