// One part of a dynamic model: its life, its states and its transform.

#include "geometry/models/kwdnm.h"

#include "geometry/models/kwshellvisualview.h"

KwDnmNode::KwDnmNode()
    : childNames(nullptr), parent(nullptr), classId(0), placementPos(0.0, 0.0, 0.0),
      placementAtt(0.0, 0.0, 0.0), rotationCenter(0.0, 0.0, 0.0), polygonsAdded(0)
{
    Initialize();
}

KwDnmNode::~KwDnmNode()
{
    delete childNames;
}

// The drawing flags go too: a pooled part that lit an approach light would
// otherwise carry its unbuffered drawing into the next model.
void KwDnmNode::Initialize()
{
    delete childNames;
    childNames = nullptr;
    states.Set(0, nullptr);
    children.Set(0, nullptr);
    parent = nullptr;
    classId = 0;
    placementPos = KwVecZero();
    placementAtt = KwAttitude(0.0, 0.0, 0.0);
    rotationCenter = KwVecZero();
    current = KwDnmState();
    name.Set("");
    polygonsAdded = 0;
    SetDrawingFlags(0);
    RemoveAll();
}

void KwDnmNode::SetState(int i)
{
    current = (i >= 0 && i < states.GetN()) ? states[i] : KwDnmState();
}

namespace {

// The attitude whose forward and up vectors are the blends of those of a
// and b, in the left-handed model whatever the caller's model is.
KwAttitude BlendAttitude(const KwAttitude &a, const KwAttitude &b, double t)
{
    int savedModel = KwCoordinateSystemModel;
    KwCoordinateSystemModel = 0;
    KwVec3 fa, ua, fb, ub;
    a.ComputeForward(fa);
    a.ComputeUp(ua);
    b.ComputeForward(fb);
    b.ComputeUp(ub);
    KwAttitude blend(0.0, 0.0, 0.0);
    blend.AlignToForwardAndUp(fb * t + fa * (1.0 - t), ub * t + ua * (1.0 - t));
    KwCoordinateSystemModel = savedModel;
    return blend;
}

}  // namespace

void KwDnmNode::InterpolateState(int a, int b, double t)
{
    int n = states.GetN();
    if (a < 0 || a >= n || b < 0 || b >= n) {
        SetState(0);
        return;
    }
    const KwDnmState &sa = states[a];
    const KwDnmState &sb = states[b];
    current.att = BlendAttitude(sa.att, sb.att, t);
    current.pos = sb.pos * t + sa.pos * (1.0 - t);
    if (t < 0.01) {
        current.visible = sa.visible;
    } else if (t > 0.99) {
        current.visible = sb.visible;
    } else {
        current.visible = (sa.visible == 1 || sb.visible == 1) ? 1 : 0;
    }
}

void KwDnmNode::MultiplyTransform(KwMatrix4x4 &m) const
{
    KwMultiplyPlacement(m, placementPos, placementAtt);
    KwMultiplyPlacement(m, current.pos, current.att);
    m.Translate(-rotationCenter);
}
