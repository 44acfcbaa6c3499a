// The null layer's scene effects: each call recorded in the null call log
// with what tells one call from another, nothing drawn. A draw list is
// recorded as its batch and vertex counts. Installed before main runs.
//
//   "AvDrawFlatClouds"     "batches vertices"
//   "AvDrawSolidCloud"     "batches vertices"
//   "AvDrawSmokeTrail"     "samples type"
//   "AvDrawVaporTrail"     "samples"
//   "AvDrawWeapons"        "count kind..." (the kinds in the order given)
//   "AvDrawWeaponTrail"    "samples style transparent x y z"
//   "AvDrawExplosions"     "count transparency x y z" (the first's centre)
//   "AvDrawArrestingWire"  "points x y z" (the wire's first point; "0" without a wire)
//   "AvDrawHeadUpDisplay"  "batches vertices"
//   "AvDrawHudSymbols"     "batches vertices labels", " [text]" for each label and
//                          " #rrggbb" for each batch's first vertex
//   "AvDrawBlackOut"       "veil-batches readout-batches"

#include "world/seams/avsceneeffects.h"

#include <stdio.h>

#include <string>

#include "platform/null/avnulllog.h"
#include "world/seams/avdrawlist.h"
#include "world/seams/avweapondraw.h"
#include "world/sky/avsmoketrail.h"

namespace {

void RecordList(const char *function, const AvDrawList &list)
{
    AvNullLogRecord(function, "%d %d", list.BatchCount(), list.VertexCount());
}

class NullSceneEffects final : public AvSceneEffects
{
public:
    void DrawFlatClouds(const AvDrawList &triangles) override
    {
        RecordList("AvDrawFlatClouds", triangles);
    }
    void DrawSolidCloud(const AvDrawList &triangles) override
    {
        RecordList("AvDrawSolidCloud", triangles);
    }
    void DrawSmokeTrail(const AvTrailSample *, int count, const AvTrailSample *, const AvSmokeOptions &o) override
    {
        AvNullLogRecord("AvDrawSmokeTrail", "%d %d", count, o.type);
    }
    void DrawVaporTrail(const AvTrailSample *, int count, const AvTrailSample *, double, double, int, const KwVec3 &,
                        int) override
    {
        AvNullLogRecord("AvDrawVaporTrail", "%d", count);
    }
    void DrawWeapons(const AvWeaponLook *weapons, int count) override;
    void DrawWeaponTrail(const AvWeaponTrailPoint *, int count, const KwVec3 &position, const KwAttitude &, double,
                         int style, int transparent) override
    {
        AvNullLogRecord("AvDrawWeaponTrail", "%d %d %d %g %g %g", count, style, transparent, position.x(),
                        position.y(), position.z());
    }
    void DrawExplosions(const AvExplosionLook *explosions, int count, const KwVec3 &, int transparency) override
    {
        const KwVec3 c = count > 0 ? explosions[0].centre : KwVec3(0, 0, 0);
        AvNullLogRecord("AvDrawExplosions", "%d %d %g %g %g", count, transparency, c.x(), c.y(), c.z());
    }
    void DrawArrestingWire(const AvDrawList &wire) override;
    void DrawHeadUpDisplay(const AvDrawList &display) override
    {
        RecordList("AvDrawHeadUpDisplay", display);
    }
    void DrawHudSymbols(const AvDrawList &lines, const AvHudLabel *labels, int count) override
    {
        std::string texts;
        for (int i = 0; i < count; ++i) {
            texts += std::string(" [") + labels[i].text + "]";
        }
        for (const AvDrawBatch &b : lines.batches) {
            char colour[16];
            const AvRgba c = b.vertices.empty() ? AvRgba() : b.vertices[0].color;
            snprintf(colour, sizeof(colour), " #%02x%02x%02x", c.r & 255, c.g & 255, c.b & 255);
            texts += colour;
        }
        AvNullLogRecord("AvDrawHudSymbols", "%d %d %d%s", lines.BatchCount(), lines.VertexCount(), count,
                        texts.c_str());
    }
    void DrawBlackOut(const AvDrawList &veil, const AvDrawList &readout) override
    {
        AvNullLogRecord("AvDrawBlackOut", "%d %d", veil.BatchCount(), readout.BatchCount());
    }
};

// The kinds of the first dozen, enough to tell a test's weapons apart.
void NullSceneEffects::DrawWeapons(const AvWeaponLook *weapons, int count)
{
    std::string kinds;
    for (int i = 0; i < count && i < 12; ++i) {
        kinds += " " + std::to_string(weapons[i].kind);
    }
    AvNullLogRecord("AvDrawWeapons", "%d%s", count, kinds.c_str());
}

void NullSceneEffects::DrawArrestingWire(const AvDrawList &wire)
{
    if (wire.BatchCount() == 0 || wire.batches[0].vertices.empty()) {
        AvNullLogRecord("AvDrawArrestingWire", "%s", "0");
        return;
    }
    const AvDrawVertex &v = wire.batches[0].vertices[0];
    AvNullLogRecord("AvDrawArrestingWire", "%d %g %g %g", wire.VertexCount(), v.x, v.y, v.z);
}

NullSceneEffects nullSceneEffects;
const bool installed = (avSceneEffects.Set(&nullSceneEffects), true);

}  // namespace
