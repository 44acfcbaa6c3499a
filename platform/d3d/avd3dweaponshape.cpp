// A mounted or carried weapon drawn from its loaded shape on the current
// device; a kind without a shape, or shapes never loaded, draws nothing.

#include "world/avvisual.h"
#include "world/avweapondraw.h"
#include "world/avweaponshapes.h"

void AvDrawWeaponShape(int kind, int form, const KwMatrix4x4 &, const KwVec3 &position, const KwAttitude &attitude)
{
    AvVisual *shape = AvGetWeaponShape(kind, form);
    if (shape != nullptr) {
        shape->DrawSimple(position, attitude);
    }
}
