// A dynamic model's life, its part lookup, its poses, the approach lights
// and its culled drawing.

#include "geometry/models/kwdnm.h"

#include <string.h>

#include "core/kwclamp.h"
#include "core/kwconstants.h"
#include "geometry/models/kwdnmlocal.h"
#include "geometry/models/kwshellvisualview.h"

namespace {

// Manages a model's parts from construction to cleanup, finds them by position or name, and poses,
// recolours and draws them. Pose calls walk the part list, whole or filtered by class id, and
// change each part's current state, while the approach lights recolour only the first root.
// Drawing tests the stored box against the view volume and forwards to the rendering layer only
// when it may be seen. Parts and packages come from two pools shared by the models, and CleanUp
// gives them back.
template <class F>
void ForEachPart(KwListContainer<KwDnmNode> &nodes, F f)
{
    for (KwListItem<KwDnmNode> *item = nodes.FindNext(nullptr); item != nullptr; item = nodes.FindNext(item)) {
        f(item->element);
    }
}

template <class F>
void ForEachPartOfClass(KwListContainer<KwDnmNode> &nodes, int classId, F f)
{
    ForEachPart(nodes, [&](KwDnmNode &n) {
        if (n.GetClassId() == classId) {
            f(n);
        }
    });
}

}  // namespace

// The pool is built at the first call, which the model's constructor makes. Even a model with
// static storage therefore finds it ready, and the pool is destroyed after that model.
KwListAllocator<KwDnmNode> &KwDnmNodePool()
{
    static KwListAllocator<KwDnmNode> pool(16);
    return pool;
}

KwListAllocator<KwDnmPackage> &KwDnmPackagePool()
{
    static KwListAllocator<KwDnmPackage> pool(16);
    return pool;
}

KwDynamicModel::KwDynamicModel()
    : nodes(&KwDnmNodePool()), readerState(0), version(0), packageLinesLeft(0), verticesLeft(0),
      currentKind(KWDNM_MESH), currentNode(nullptr), currentPackage(nullptr), packages(&KwDnmPackagePool()),
      boxMin(0.0, 0.0, 0.0), boxMax(0.0, 0.0, 0.0), nestedTooDeep(0),
      tooManyLinks(0)
{
}

KwDynamicModel::~KwDynamicModel()
{
    CleanUp();
}

void KwDynamicModel::CleanUp()
{
    // The parts are emptied while the list still holds them, so their meshes and buffers are given
    // back before the items return to the pool.
    ForEachPart(nodes, [](KwDnmNode &n) { n.Initialize(); });
    nodes.CleanUp();
    // The roots are plain pointers into the node list and must not outlive its items.
    roots.Set(0, nullptr);
    DeletePackages();
    readerState = 0;
    version = 0;
    currentNode = nullptr;
    polygonVertices.Set(0, nullptr);
    boxMin = KwVecZero();
    boxMax = KwVecZero();
}

KwDnmNode *KwDynamicModel::GetPart(int i)
{
    // The range test also covers the -1 that FindPart returns for an unknown name, so its result
    // can be passed on directly and gives null.
    if (i < 0 || i >= nodes.GetN()) {
        return nullptr;
    }
    return &nodes.GetItemFromId(i)->element;
}

// Counts along the same list that GetPart indexes. The comparison is strcmp, so the name must not
// be null and its case matters.
int KwDynamicModel::FindPart(const char *name) const
{
    int i = 0;
    for (const KwListItem<KwDnmNode> *item = nodes.FindNext(nullptr); item != nullptr;
         item = nodes.FindNext(item), ++i) {
        if (strcmp(item->element.GetName(), name) == 0) {
            return i;
        }
    }
    return -1;
}

void KwDynamicModel::GetBoundingBox(KwVec3 &min, KwVec3 &max) const
{
    min = boxMin;
    max = boxMax;
}

// ---- poses ----------------------------------------------------------------------

void KwDynamicModel::SetState(int i)
{
    ForEachPart(nodes, [i](KwDnmNode &n) { n.SetState(i); });
}

void KwDynamicModel::SetClassState(int classId, int i)
{
    ForEachPartOfClass(nodes, classId, [i](KwDnmNode &n) { n.SetState(i); });
}

void KwDynamicModel::InterpolateClassState(int classId, int a, int b, double t)
{
    ForEachPartOfClass(nodes, classId, [=](KwDnmNode &n) { n.InterpolateState(a, b, t); });
}

// Writes only the current state, like the angle setters below. A later SetState replaces that
// state, so flags and angles have to be set after it.
void KwDynamicModel::SetClassFlag(int classId, int visible)
{
    ForEachPartOfClass(nodes, classId, [visible](KwDnmNode &n) { n.SetVisible(visible); });
}

void KwDynamicModel::SetClassAngle1(int classId, double heading)
{
    ForEachPartOfClass(nodes, classId, [heading](KwDnmNode &n) { n.SetHeading(heading); });
}

void KwDynamicModel::SetClassAngle2(int classId, double pitch)
{
    ForEachPartOfClass(nodes, classId, [pitch](KwDnmNode &n) { n.SetPitch(pitch); });
}

void KwDynamicModel::SetPartAngles(int part, double heading, double pitch)
{
    KwDnmNode *node = GetPart(part);
    if (node != nullptr) {
        node->SetHeading(heading);
        node->SetPitch(pitch);
    }
}

// ---- approach lights -----------------------------------------------------------------

namespace {

double Degrees(double angle)
{
    return angle * 180.0 / KW_PI;
}

// Red (1, 0, 0) at t = 0 to white at t = 1.
void SetLightColor(KwShell &shell, KwShellPlgHandle p, double t)
{
    KwRgbColor c;
    c.SetFractions(1.0, t, t);
    shell.SetPolygonColor(p, c);
}

}  // namespace

void KwDynamicModel::SetApproachLights4(double angle)
{
    if (roots.GetN() == 0) {
        return;
    }
    KwDnmNode &part = *roots[0];
    // x runs from 0 at 1.5 degrees to 1 at 4.5 degrees and is not clamped here.
    double x = (Degrees(angle) - 1.5) / 3.0;
    // The 64-bit type keeps 4 * k from overflowing. With no polygons n is 0, but the loop body
    // that divides by it does not run.
    long long n = part.CountPolygons();
    long long k = 0;
    for (KwShellPlgHandle p = part.GetNextPolygon(nullptr); p != nullptr; p = part.GetNextPolygon(p), ++k) {
        // Cuts the list into four nearly equal runs: with 8 polygons, k = 0 and 1 give group 0,
        // and k = 6 and 7 give group 3.
        int group = (int)(4 * k / n);
        // Each group fades over a quarter of x, group 3 first and group 0 last. At 3 degrees x is
        // 0.5, so groups 0 and 1 get -1 and 0 (red), and groups 2 and 3 get 1 and 2, clamped to 1
        // (white).
        SetLightColor(part, p, KwClamp(4.0 * (x - (0.75 - 0.25 * group)), 0.0, 1.0));
    }
    // The flags are added to those already set and stay on for later draws.
    part.SetDrawingFlags(part.GetDrawingFlags() | KWSHELLVISUAL_DRAW_UNBUFFERED | KWSHELLVISUAL_DRAW_CENTER_POINTS);
}

void KwDynamicModel::SetApproachLights2(double angle)
{
    if (roots.GetN() == 0) {
        return;
    }
    KwDnmNode &part = *roots[0];
    // The fade is one degree wide, so no division is needed: 3 degrees gives 0.5, a colour halfway
    // between red and white.
    double t = KwClamp(Degrees(angle) - 2.5, 0.0, 1.0);
    for (KwShellPlgHandle p = part.GetNextPolygon(nullptr); p != nullptr; p = part.GetNextPolygon(p)) {
        SetLightColor(part, p, t);
    }
    part.SetDrawingFlags(part.GetDrawingFlags() | KWSHELLVISUAL_DRAW_UNBUFFERED | KWSHELLVISUAL_DRAW_CENTER_POINTS);
}

// ---- culled drawing -----------------------------------------------------------------

void KwDynamicModel::Draw(const KwMatrix4x4 &view, const KwVec3 &pos, const KwAttitude &att, double nearLimit,
                          double farLimit, double slope, int flags)
{
    // The placement goes into a copy used only for the test, since the drawing call takes the
    // plain view with pos and att separately.
    KwMatrix4x4 m(view);
    KwMultiplyPlacement(m, pos, att);
    // The box is the stored one; the pose calls above do not recompute it.
    if (KwIsBoxInViewVolume(boxMin, boxMax, m, nearLimit, farLimit, slope) == 1) {
        DrawAtPositionWithFlags(view, pos, att, flags);
    }
}

void KwDynamicModel::DrawShadow(const KwMatrix4x4 &view, const KwVec3 &pos, const KwAttitude &att,
                                double groundHeight, double nearLimit, double farLimit, double slope)
{
    KwMatrix4x4 m(view);
    // Tests the box as flattened onto the ground, because the shadow can be in view while the
    // model itself is not.
    KwMultiplyShadowPlacement(m, groundHeight, pos, att);
    if (KwIsBoxInViewVolume(boxMin, boxMax, m, nearLimit, farLimit, slope) == 1) {
        DrawShadowAt(pos, att, groundHeight);
    }
}
