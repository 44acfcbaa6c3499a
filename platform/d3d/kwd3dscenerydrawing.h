#ifndef KWD3DSCENERYDRAWING_H
#define KWD3DSCENERYDRAWING_H

// The Direct3D layer's implementation of the scenery drawing interface
// (geometry/scenery/kwscenerydraw.h); its members are split over
// kwd3dscenerydraw.cpp (the passes) and kwd3d2ddrawing.cpp (2-D drawings
// and elevation grids).

#include "geometry/scenery/kwscenerydraw.h"

class KwD3dSceneryDrawing final : public KwSceneryDrawing
{
public:
    void DrawVisual(const KwScenery &scenery, const KwMatrix4x4 &view, const KwMatrix4x4 &parentPlacement,
                    const double *lightTime, const double *nearDistance, const double *farDistance,
                    const double *slope) override;
    void DrawMap(const KwScenery &scenery, const KwMatrix4x4 &view, const KwMatrix4x4 &parentPlacement,
                 int drawPoints, const double *lightTime, const double *nearDistance, const double *farDistance,
                 const double *slope) override;
    void Draw2DDrawing(const Kw2DDrawing &drawing, const double *fillBrightness, const double *lineBrightness,
                       const double *pointBrightness, const Kw2DDrawingStyle &style, const double *lightTime,
                       const KwMatrix4x4 *cull) override;
    void DrawElevationGrid(const KwElevationGridMesh &grid, double fillBrightness) override;
};

#endif
