/*
 * Holds the slot for the weapon-shape drawing and its do-nothing base.
 */
#include "world/seams/avvisualdraw.h"

KwInterfaceSlot<AvVisualDrawing> avVisualDrawing;

void AvVisualDrawing::DrawWeaponShape(int, int, const KwMatrix4x4 &, const KwVec3 &, const KwAttitude &)
{
}
