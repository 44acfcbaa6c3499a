#ifndef AVNULLDRAWING_H
#define AVNULLDRAWING_H

// The null layer's drawing: the model and scenery drawing interfaces of the
// geometry library, answered by recording each call in the null call log
// (avnulllog.h) and drawing nothing. Shell-visual handles are kept as the
// interface's base keeps them (no device ever builds a set behind them).
// Both are installed before main runs, in every program that links the null
// layer's drawing.
//
// Records (function name, then detail):
//   "KwShellVisual::VerifyBufferRelease"       the mesh's polygon count
//   "KwShellVisual::DrawShadowAt"              "x y z h p b ground"
//   "KwShellVisual::DrawAtPosition"            "flags x y z h p b"
//   "KwShellVisual::DrawPolygonByPolygon"      "x y z h p b"
//   "KwDynamicModel::DrawAtPositionWithFlags"  "flags x y z h p b"
//   "KwDynamicModel::DrawNodeWithFlags"        one per visible part drawn:
//                                               "NAME x y z", where the
//                                               part's own origin lands
//   "KwDynamicModel::DrawShadowAt"             "x y z h p b ground"
//   "KwDynamicModel::DrawNodeShadow"           as for the parts drawn
//   "KwScenery::DrawVisual", "KwScenery::DrawMap", "Kw2DDrawing::Draw",
//   "KwElevationGridMesh::Draw"                what they were given

#include "geometry/models/kwshellvisualdraw.h"
#include "geometry/scenery/kwscenerydraw.h"

class AvNullModelDrawing final : public KwModelDrawing
{
public:
    void VerifyBufferRelease(KwShellVisual &visual) override;
    void DrawShellVisualShadowAt(KwShellVisual &visual, const KwVec3 &pos, const KwAttitude &att,
                                 double groundHeight) override;
    void DrawShellAtPosition(KwShellVisual &visual, const KwMatrix4x4 &view, const KwVec3 &pos, const KwAttitude &att,
                             int flags) override;
    void DrawShellPolygonByPolygon(KwShellVisual &visual, const KwVec3 &pos, const KwAttitude &att) override;
    void DrawModelAtPositionWithFlags(KwDynamicModel &model, const KwMatrix4x4 &view, const KwVec3 &pos,
                                      const KwAttitude &att, int flags) override;
    void DrawModelShadowAt(KwDynamicModel &model, const KwVec3 &pos, const KwAttitude &att,
                           double groundHeight) override;
};

class AvNullSceneryDrawing final : public KwSceneryDrawing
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
