// The null layer's scene effects: each call recorded in the null call log
// with what tells one call from another, nothing drawn.
//
//   "AvDrawFlatClouds"     "count"
//   "AvDrawSolidCloud"     ""
//   "AvDrawSmokeTrail"     "samples type"
//   "AvDrawVaporTrail"     "samples"
//   "AvDrawWeapons"        "count kind..." (the kinds in the order given)
//   "AvDrawWeaponTrail"    "samples style transparent x y z"
//   "AvDrawExplosions"     "count transparency x y z" (the first's centre)
//   "AvDrawArrestingWire"  "x y z catchers"
//   "AvDrawHeadUpDisplay"  "heading altitude"
//   "AvDrawBlackOut"       "g withHud"

#include "world/seams/avsceneeffects.h"

#include <string>

#include "platform/null/avnulllog.h"
#include "world/cockpit/avblackout.h"
#include "world/sky/avcloud.h"
#include "world/cockpit/avheadupdisplay.h"
#include "world/sky/avsmoketrail.h"
#include "world/seams/avweapondraw.h"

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

// The kinds of the first dozen, enough to tell a test's weapons apart.
void AvDrawWeapons(const AvWeaponLook *weapons, int count)
{
    std::string kinds;
    for (int i = 0; i < count && i < 12; ++i) {
        kinds += " " + std::to_string(weapons[i].kind);
    }
    AvNullLogRecord("AvDrawWeapons", "%d%s", count, kinds.c_str());
}

void AvDrawWeaponTrail(const AvWeaponTrailPoint *, int count, const KwVec3 &position, const KwAttitude &, double,
                       int style, int transparent)
{
    AvNullLogRecord("AvDrawWeaponTrail", "%d %d %d %g %g %g", count, style, transparent, position.x(),
                    position.y(), position.z());
}

void AvDrawExplosions(const AvExplosionLook *explosions, int count, const KwVec3 &, int transparency)
{
    const KwVec3 c = count > 0 ? explosions[0].centre : KwVec3(0, 0, 0);
    AvNullLogRecord("AvDrawExplosions", "%d %d %g %g %g", count, transparency, c.x(), c.y(), c.z());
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
