// The null rendering layer's drawing of sceneries, 2-D drawings and
// elevation grids: each call is recorded with what it was given, nothing is
// drawn.

#include "platform/null/avnulldrawing.h"
#include "platform/null/avnulllog.h"

// Turns drawing calls for sceneries, 2-D drawings and elevation grids into single lines of the
// null call log. Optional numbers arrive as pointers and pass through ValueOr, so a null one is
// logged as a fallback instead of being read. The fallback is -1 for the light time, 0 for
// distances and slope, and 1 for brightness factors. No state is kept here between calls.
static double ValueOr(const double *p, double otherwise)
{
    return p != nullptr ? *p : otherwise;
}

// The two matrices are unnamed and leave no trace in the record. A value equal to its fallback
// reads like a missing one: near=0 may be a null pointer or a distance of 0.
void AvNullSceneryDrawing::DrawVisual(const KwScenery &scenery, const KwMatrix4x4 &, const KwMatrix4x4 &,
                                      const double *lightTime, const double *nearDistance, const double *farDistance,
                                      const double *slope)
{
    AvNullLogRecord("KwScenery::DrawVisual", "tag=%s lightTime=%g near=%g far=%g slope=%g", scenery.GetTag(),
                    ValueOr(lightTime, -1.0), ValueOr(nearDistance, 0.0), ValueOr(farDistance, 0.0),
                    ValueOr(slope, 0.0));
}

void AvNullSceneryDrawing::DrawMap(const KwScenery &scenery, const KwMatrix4x4 &, const KwMatrix4x4 &,
                                   int drawPoints, const double *lightTime, const double *nearDistance,
                                   const double *farDistance, const double *slope)
{
    AvNullLogRecord("KwScenery::DrawMap", "tag=%s points=%d lightTime=%g near=%g far=%g slope=%g", scenery.GetTag(),
                    drawPoints, ValueOr(lightTime, -1.0), ValueOr(nearDistance, 0.0), ValueOr(farDistance, 0.0),
                    ValueOr(slope, 0.0));
}

// Recorded as the element count, the three factors, the style's five
// switches, the light time and whether a culling matrix came.
void AvNullSceneryDrawing::Draw2DDrawing(const Kw2DDrawing &drawing, const double *fillBrightness,
                                         const double *lineBrightness, const double *pointBrightness,
                                         const Kw2DDrawingStyle &style, const double *lightTime,
                                         const KwMatrix4x4 *cull)
{
    // Name and format match the record of Kw2DDrawing::Draw, so both routes log alike. With every
    // optional pointer null the line holds brightness=1,1,1, lightTime=-1 and cull=0.
    AvNullLogRecord("Kw2DDrawing::Draw",
                    "elements=%d brightness=%g,%g,%g points=%d flat=%d outlines=%d fills=%d frame=%d "
                    "lightTime=%g cull=%d",
                    drawing.CountElements(), ValueOr(fillBrightness, 1.0), ValueOr(lineBrightness, 1.0),
                    ValueOr(pointBrightness, 1.0), style.drawPoints, style.flat, style.drawOutlines, style.drawFills,
                    style.drawFrame,
                    ValueOr(lightTime, -1.0), cull != nullptr ? 1 : 0);
}

// The brightness comes by value here, so it needs no fallback.
void AvNullSceneryDrawing::DrawElevationGrid(const KwElevationGridMesh &grid, double fillBrightness)
{
    AvNullLogRecord("KwElevationGridMesh::Draw", "cells=%dx%d brightness=%g", grid.CountCellsX(), grid.CountCellsZ(),
                    fillBrightness);
}
