#ifndef KWD3DSCENERYDRAW_H
#define KWD3DSCENERYDRAW_H

// The drawing state that the scenery passes share with the 2-D drawings,
// and the field's map pass.
//
// - kwSceneryInverseView: eye to top-level coordinates, written at the start
//   of each pass; the ground texture is tiled in top-level coordinates.
// - kwSceneryLightTexture, kwSceneryGroundTexture: not owned; null draws
//   plain points and untextured fills.
//
// AvD3dDrawFieldMap: a field's map pass (runways, markings and lights of its
// scenery painted flat on the ground): light points sized to the drawing
// area, or while lightSprites is 1 scaled by distance and, when the engine's
// device has its runway-light texture, drawn as that sprite (a light texture
// set before stays when it has none); the device's ground tile while
// groundTexture is 1, else none; the scenery placed where the field stands
// and seen from the eye; the point states are set back afterwards.
// slope is the tangent of half the view angle, as every culling test of the
// engine takes it.

#include <d3d9.h>

#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"

class KwScenery;

extern KwMatrix4x4 kwSceneryInverseView;
extern IDirect3DTexture9 *kwSceneryLightTexture;
extern IDirect3DTexture9 *kwSceneryGroundTexture;

void AvD3dDrawFieldMap(KwScenery *scenery, const KwVec3 &fieldPos, const KwAttitude &fieldAtt, const KwVec3 &eye,
                       const KwAttitude &eyeAtt, int drawPoints, double lightTime, double nearDistance,
                       double farDistance, double slope, int groundTexture, int lightSprites);
// Its two halves around a map pass that the caller draws: the light points
// and the two textures set up, and the point states set back.
void AvD3dBeginFieldMap(int groundTexture, int lightSprites);
void AvD3dEndFieldMap();

// The view matrix of an eye (top-level to eye coordinates), as the device's
// view transform places it.
void KwD3dEyeViewMatrix(KwMatrix4x4 &view, const KwVec3 &eye, const KwAttitude &eyeAtt);

#endif
