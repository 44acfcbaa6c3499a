#ifndef KWSCENERYDRAW_H
#define KWSCENERYDRAW_H

// What the scenery model takes from the rendering layer: the drawing
// interface behind the members of KwScenery, Kw2DDrawing and
// KwElevationGridMesh that draw. The members keep their names and forward to
// the current KwSceneryDrawing. All draw through the current device at its
// current world transform and leave that transform as they found it.
//
// - KwScenery::DrawVisual (view, parentPlacement, lightTime, near, far,
//   slope): the visual pass: mesh items, elevation grids and upright
//   signboards, with depth test, each item in its placement and only when
//   KwSceneryItemInViewVolume accepts it; sub-sceneries recursively, a
//   refused one with its whole subtree. view takes top-level coordinates to
//   the eye, parentPlacement the owner's coordinates to top-level ones
//   (identity from outside); lightTime (seconds, negative: steady) animates
//   approach lights; near, far and slope go to the view test.
// - KwScenery::DrawMap (view, parentPlacement, drawPoints, lightTime, near,
//   far, slope): the map pass: the map items flat on their ground plane
//   without depth test; point elements only while drawPoints is 1.
// - Kw2DDrawing::Draw (fill, line and point brightness, style, lightTime,
//   cull): one drawing in its Kw2DDrawingStyle, each
//   element's colour scaled by the factor of its kind (fills: PLG GQS QST
//   QDR TRI; lines: PLL LSQ; points: PST APL), "GQS" smooth-shaded between
//   its two colours, every other kind flat; flat puts drawing point (x, y)
//   at (x, 0, y), else (x, y, 0); cull (null: none) is the drawing-to-eye
//   matrix for the elements' visible distances.
// - KwElevationGridMesh::Draw (fillBrightness): the grid's visible
//   triangles, lit, with their node normals, and its side walls; coloured
//   by elevation while that is on (walls included), else by the stored
//   triangle colours. The brightness is handed over and not applied.
//
// The platform layer implements the interface (platform/null records the
// calls, the Direct3D layer draws) and installs it when the program starts;
// until then the base class draws nothing. Implementations live as long as
// the program; the interface is never deleted through.

#include "core/kwinterfaceslot.h"
#include "geometry/kwmatrix.h"
#include "geometry/scenery/kw2ddrawing.h"
#include "geometry/scenery/kwelevationgrid.h"
#include "geometry/scenery/kwscenery.h"

class KwSceneryDrawing
{
public:
    virtual void DrawVisual(const KwScenery &scenery, const KwMatrix4x4 &view, const KwMatrix4x4 &parentPlacement,
                            const double *lightTime, const double *nearDistance, const double *farDistance,
                            const double *slope);
    virtual void DrawMap(const KwScenery &scenery, const KwMatrix4x4 &view, const KwMatrix4x4 &parentPlacement,
                         int drawPoints, const double *lightTime, const double *nearDistance,
                         const double *farDistance, const double *slope);
    virtual void Draw2DDrawing(const Kw2DDrawing &drawing, const double *fillBrightness,
                               const double *lineBrightness, const double *pointBrightness,
                               const Kw2DDrawingStyle &style, const double *lightTime, const KwMatrix4x4 *cull);
    virtual void DrawElevationGrid(const KwElevationGridMesh &grid, double fillBrightness);

protected:
    ~KwSceneryDrawing() = default;
};

// The drawing the members forward to (kwinterfaceslot.h): the installed one,
// else the base above.
extern KwInterfaceSlot<KwSceneryDrawing> kwSceneryDrawing;

#endif
