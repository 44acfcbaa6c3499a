// The null layer's drawing of dynamic models: the model-level call and
// every part drawn are recorded in the null call log (avnulldrawing.h).

#include "geometry/models/kwdnm.h"
#include "geometry/models/kwshellvisualview.h"
#include "platform/null/avnulldrawing.h"
#include "platform/null/avnulllog.h"

namespace {

// A hidden part is not drawn; its children are, with the same transform.
void RecordNode(const char *function, const KwDnmNode &node, const KwMatrix4x4 &parentMatrix)
{
    // The parent's matrix is copied, so what this node multiplies in reaches its own children but
    // not its siblings.
    KwMatrix4x4 m(parentMatrix);
    node.MultiplyTransform(m);
    if (node.GetCurrentState().visible == 1) {
        // The part's local origin is carried through the accumulated matrix, so the line tells
        // where the part ended up, not how it is turned.
        KwVec3 origin;
        m.Transform(origin, KwVecOrigin(), 1.0);
        AvNullLogRecord(function, "%s %g %g %g", node.GetName(), origin.x(), origin.y(), origin.z());
    }
    // This stands outside the visibility test. Parents are recorded before their children, and
    // children in index order.
    for (int i = 0; i < node.CountChildren(); ++i) {
        RecordNode(function, *node.GetChild(i), m);
    }
}

// Each root starts from the same placement matrix; the function name is only passed down to label
// the lines.
void RecordTree(const char *function, const KwDynamicModel &model, const KwMatrix4x4 &m)
{
    for (int i = 0; i < model.CountRoots(); ++i) {
        RecordNode(function, *model.GetRoot(i), m);
    }
}

}  // namespace

void AvNullModelDrawing::DrawModelAtPositionWithFlags(KwDynamicModel &model, const KwMatrix4x4 &, const KwVec3 &pos,
                                                      const KwAttitude &att, int flags)
{
    AvNullLogRecord("KwDynamicModel::DrawAtPositionWithFlags", "%d %g %g %g %g %g %g", flags, pos.x(), pos.y(),
                    pos.z(), att.h(), att.p(), att.b());
    // The flags appear in the model's line alone: the part lines that follow carry just a name and
    // a position.
    KwMatrix4x4 m;
    KwMultiplyPlacement(m, pos, att);
    RecordTree("KwDynamicModel::DrawNodeWithFlags", model, m);
}

void AvNullModelDrawing::DrawModelShadowAt(KwDynamicModel &model, const KwVec3 &pos, const KwAttitude &att,
                                           double groundHeight)
{
    AvNullLogRecord("KwDynamicModel::DrawShadowAt", "%g %g %g %g %g %g %g", pos.x(), pos.y(), pos.z(), att.h(),
                    att.p(), att.b(), groundHeight);
    KwMatrix4x4 m;
    // The parts are placed by the shadow matrix, so their recorded positions are those of the
    // shadow, not of the model.
    KwMultiplyShadowPlacement(m, groundHeight, pos, att);
    RecordTree("KwDynamicModel::DrawNodeShadow", model, m);
}
