/*
 * Turns cloud outlines and solid cloud meshes into draw-list batches. The two draw functions pass
 * the layer a cloud's buffer handle and a Maker, and Maker::Make runs the matching builder only if
 * the layer calls it.
 */
#include "world/sky/avclouddraw.h"

#include "world/seams/avsceneeffects.h"
#include "world/sky/avcloud.h"
#include "world/sky/avsolidcloud.h"

int AvFlatCloudVertexCount(const AvClouds &clouds)
{
    int n = 0;
    for (int i = 0; i < clouds.GetCount(); i++) {
        int points = clouds.GetCloud(i).outline.GetN();
        n += points > 2 ? 3 * (points - 2) : 0;
    }
    return n;
}

void AvBuildFlatClouds(AvDrawList &out, const AvClouds &clouds)
{
    // Returning before Begin keeps an empty batch out of the list.
    if (AvFlatCloudVertexCount(clouds) == 0) {
        return;
    }
    const AvRgba white(255, 255, 255, 255);
    out.Begin(AVDRAW_TRIANGLELIST);
    for (int i = 0; i < clouds.GetCount(); i++) {
        const KwArray<KwVec3> &p = clouds.GetCloud(i).outline;
        // Each step adds one triangle of the fan from p[0], so 16 points give 14 triangles and 42
        // vertices, the number AvFlatCloudVertexCount reports.
        for (int j = 1; j + 1 < p.GetN(); j++) {
            out.Add(p[0], white);
            out.Add(p[j], white);
            out.Add(p[j + 1], white);
        }
    }
}

void AvBuildFlatCloudUnbuffered(AvDrawList &out, const AvCloud &cloud)
{
    if (cloud.outline.GetN() < 3) {
        return;
    }
    out.Begin(AVDRAW_TRIANGLEFAN);
    for (int j = 0; j < cloud.outline.GetN(); j++) {
        out.Add(cloud.outline[j], AvRgba(cloud.color, 255));
    }
}

void AvBuildSolidCloud(AvDrawList &out, const AvSolidCloud &cloud)
{
    const AvRgba white(255, 255, 255, 255);
    out.Begin(AVDRAW_TRIANGLELIST, 1);
    for (KwShellPlgHandle p = cloud.GetNextPolygon(nullptr); p != nullptr; p = cloud.GetNextPolygon(p)) {
        int n;
        const KwShellVtxHandle *loop;
        if (cloud.PolygonVertexList(n, loop, p) != KWOK || n != 3) {
            continue;
        }
        // Walking the loop backwards reverses the winding; the vertex normals stay as they are.
        for (int k = 2; k >= 0; k--) {
            const KwShellVertex *v = cloud.GetVertex(loop[k]);
            out.AddLit(v->Position(), v->Normal(), white);
        }
    }
    // Begin ran before any polygon was looked at, so a mesh without triangles leaves an empty
    // batch to remove.
    if (out.batches.back().vertices.empty()) {
        out.batches.pop_back();
    }
}

namespace {

// A set's triangles, built by its builder when the drawing layer asks.
template <class Set, void (*Build)(AvDrawList &, const Set &)>
class Maker : public AvDrawListMaker
{
public:
    explicit Maker(const Set &s) : set(s)
    {
    }
    void Make(AvDrawList &out) const override
    {
        Build(out, set);
    }

private:
    // Only a reference: the set must outlive the Maker, which is a temporary that ends with the
    // draw call.
    const Set &set;
};

}  // namespace

void AvDrawFlatClouds(const AvClouds &clouds)
{
    avSceneEffects.Get().DrawBufferedFlatClouds(clouds.buffer, Maker<AvClouds, AvBuildFlatClouds>(clouds));
}

void AvDrawSolidCloud(const AvSolidCloud &cloud)
{
    avSceneEffects.Get().DrawBufferedSolidCloud(cloud.buffer, Maker<AvSolidCloud, AvBuildSolidCloud>(cloud));
}
