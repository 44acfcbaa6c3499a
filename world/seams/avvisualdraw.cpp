#include "world/seams/avvisualdraw.h"

KwInterfaceSlot<AvVisualDrawing> avVisualDrawing;

void AvVisualDrawing::DrawShellAtPosition(const AvShellLook &)
{
}

void AvVisualDrawing::DrawShellPolygonByPolygon(const AvShellLook &)
{
}

void AvVisualDrawing::DrawWeaponShape(int, int, const KwMatrix4x4 &, const KwVec3 &, const KwAttitude &)
{
}
