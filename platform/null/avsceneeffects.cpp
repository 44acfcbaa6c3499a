// The null layer's scene effects: each call recorded in the null call log
// with what tells one call from another, nothing drawn.
//
//   "AvDrawFlatClouds"     "count"
//   "AvDrawSolidCloud"     ""
//   "AvDrawSmokeTrail"     "samples type"
//   "AvDrawVaporTrail"     "samples"
//   "AvDrawArrestingWire"  "x y z catchers"
//   "AvDrawHeadUpDisplay"  "heading altitude"
//   "AvDrawBlackOut"       "g withHud"

#include "world/avsceneeffects.h"

#include "platform/null/avnulllog.h"
#include "world/avblackout.h"
#include "world/avcloud.h"
#include "world/avheadupdisplay.h"
#include "world/avsmoketrail.h"

void AvDrawFlatClouds(const AvClouds &clouds)
{
    AvNullLogRecord("AvDrawFlatClouds", "%d", clouds.GetCount());
}

void AvDrawSolidCloud(const AvSolidCloud &)
{
    AvNullLogRecord("AvDrawSolidCloud", "%s", "");
}

void AvDrawSmokeTrail(const AvTrailSample *, int count, const AvTrailSample *, const AvSmokeOptions &o)
{
    AvNullLogRecord("AvDrawSmokeTrail", "%d %d", count, o.type);
}

void AvDrawVaporTrail(const AvTrailSample *, int count, const AvTrailSample *, double, double, int, const KwVec3 &,
                      int)
{
    AvNullLogRecord("AvDrawVaporTrail", "%d", count);
}

void AvDrawArrestingWire(const AvAircraftCarrierProperty &, const KwVec3 &position, const KwAttitude &,
                         const AvWireCatcher *, int count)
{
    AvNullLogRecord("AvDrawArrestingWire", "%g %g %g %d", position.x(), position.y(), position.z(), count);
}

void AvDrawHeadUpDisplay(const AvHeadUpDisplay &, const AvHudState &state)
{
    AvNullLogRecord("AvDrawHeadUpDisplay", "%g %g", state.heading, state.altitude);
}

void AvDrawBlackOut(const AvBlackOutState &state, const AvHeadUpDisplay *hud)
{
    AvNullLogRecord("AvDrawBlackOut", "%g %d", state.g, hud != nullptr ? 1 : 0);
}
