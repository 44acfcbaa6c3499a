/*
 * Works out where a carrier's arresting wire runs in the world and passes it on as a line strip.
 * The draw call fills a list through the build call, which asks for the points. Both wire ends are
 * turned by the ship's attitude and then moved by its position, so the wire follows the hull.
 * Nothing is kept between calls.
 */
#include "world/ground/avarrestingwire.h"

#include "world/ground/avaircraftcarrier.h"
#include "world/seams/avsceneeffects.h"

namespace {

const AvWireCatcher *Catcher(const KwVec3 &middle, const AvWireCatcher *c, int n)
{
    for (int i = 0; i < n; i++) {
        // Array order decides when several qualify. With the middle at z -60 and the airplane
        // facing +z, a hook at z -55 gives 5 and bends the wire; one at z -62 gives -2 and does
        // not.
        if (c[i].alive == 1 && c[i].caught == 1 && KwDot3(c[i].hook - middle, c[i].forward) > 0.0) {
            return &c[i];
        }
    }
    return nullptr;
}

}  // namespace

int AvArrestingWirePoints(const AvAircraftCarrierProperty &carrier, const KwVec3 &position,
                          const KwAttitude &attitude, const AvWireCatcher *catchers, int count, KwVec3 out[3])
{
    if (carrier.hasArrestingWire != 1) {
        return 0;
    }
    KwVec3 a, b;
    attitude.LocalToWorld(a, carrier.wireEnd[0]);
    attitude.LocalToWorld(b, carrier.wireEnd[1]);
    a += position;
    b += position;
    const AvWireCatcher *c = catchers ? Catcher((a + b) / 2.0, catchers, count) : nullptr;
    out[0] = a;
    if (c == nullptr) {
        out[1] = b;
        return 2;
    }
    out[1] = c->hook;
    out[2] = b;
    return 3;
}

void AvBuildArrestingWire(AvDrawList &out, const AvAircraftCarrierProperty &carrier, const KwVec3 &position,
                          const KwAttitude &attitude, const AvWireCatcher *catchers, int count)
{
    KwVec3 p[3];
    int n = AvArrestingWirePoints(carrier, position, attitude, catchers, count, p);
    if (n == 0) {
        return;
    }
    out.Begin(AVDRAW_LINESTRIP);
    for (int i = 0; i < n; i++) {
        out.Add(p[i], AvRgba(255, 255, 255, 255));
    }
}

void AvDrawArrestingWire(const AvAircraftCarrierProperty &carrier, const KwVec3 &position,
                         const KwAttitude &attitude, const AvWireCatcher *catchers, int count)
{
    AvDrawList list;
    AvBuildArrestingWire(list, carrier, position, attitude, catchers, count);
    avSceneEffects.Get().DrawArrestingWire(list);
}
