// A weapon's shape where the airplane carries it: the loaded shape of its
// kind and form drawn at the place, in the frame's current view. A kind
// without a loaded shape draws nothing.

#include "platform/d3d/avd3deffects.h"
#include "world/objects/avvisual.h"
#include "world/weapons/avweaponshapes.h"

void AvD3dVisualDrawing::DrawWeaponShape(int kind, int form, const KwMatrix4x4 &, const KwVec3 &position,
                                         const KwAttitude &attitude)
{
    AvVisual *shape = AvGetWeaponShape(kind, form);
    if (shape != nullptr) {
        shape->DrawSimple(position, attitude);
    }
}
