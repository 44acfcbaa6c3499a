// The scenery drawing interface's base (draws nothing) and the members of
// KwScenery, Kw2DDrawing and KwElevationGridMesh that forward to the
// installed drawing.

#include "geometry/scenery/kwscenerydraw.h"


// Every forwarding member below calls Get on this one slot at each draw and keeps no reference, so
// a drawing installed later serves the next call.
KwInterfaceSlot<KwSceneryDrawing> kwSceneryDrawing;

// An empty body instead of a pure virtual keeps the base a concrete class, and an implementation
// need override only the passes it supports.
void KwSceneryDrawing::DrawVisual(const KwScenery &, const KwMatrix4x4 &, const KwMatrix4x4 &, const double *,
                                  const double *, const double *, const double *)
{
}

void KwSceneryDrawing::DrawMap(const KwScenery &, const KwMatrix4x4 &, const KwMatrix4x4 &, int, const double *,
                               const double *, const double *, const double *)
{
}

void KwSceneryDrawing::Draw2DDrawing(const Kw2DDrawing &, const double *, const double *, const double *,
                                     const Kw2DDrawingStyle &, const double *, const KwMatrix4x4 *)
{
}

void KwSceneryDrawing::DrawElevationGrid(const KwElevationGridMesh &, double)
{
}

void KwScenery::DrawVisual(const KwMatrix4x4 &view, const KwMatrix4x4 &parentPlacement, const double *lightTime,
                           const double *nearDistance, const double *farDistance, const double *slope) const
{
    // Nothing here walks the sub-sceneries: the implementation receives this scenery by reference
    // and does the recursion itself, composing placements on the way down.
    kwSceneryDrawing.Get().DrawVisual(*this, view, parentPlacement, lightTime, nearDistance, farDistance, slope);
}

void KwScenery::DrawMap(const KwMatrix4x4 &view, const KwMatrix4x4 &parentPlacement, int drawPoints,
                        const double *lightTime, const double *nearDistance, const double *farDistance,
                        const double *slope) const
{
    // drawPoints is handed on as given, not reduced to 0 or 1. The interface draws point elements
    // only for 1, so a caller passing 2 gets none.
    kwSceneryDrawing.Get().DrawMap(*this, view, parentPlacement, drawPoints, lightTime, nearDistance, farDistance,
                                  slope);
}

void Kw2DDrawing::Draw(const double *fillBrightness, const double *lineBrightness, const double *pointBrightness,
                       const Kw2DDrawingStyle &style, const double *lightTime, const KwMatrix4x4 *cull) const
{
    // cull may be null, so it travels as a pointer and is not dereferenced here.
    kwSceneryDrawing.Get().Draw2DDrawing(*this, fillBrightness, lineBrightness, pointBrightness, style, lightTime,
                                        cull);
}

void KwElevationGridMesh::Draw(double fillBrightness) const
{
    kwSceneryDrawing.Get().DrawElevationGrid(*this, fillBrightness);
}
