#ifndef AVVISUALDRAW_H
#define AVVISUALDRAW_H

// The calls through which a static visual reaches the rendering layer. The
// world decides whether the mesh may be seen; these only draw. The Direct3D
// layer draws; the null layer records each call.
//
// Flags of AvDrawShellAtPosition: bit value 1 opaque polygons, bit value 2
// transparent ones. AvDrawShellAtPositionAll draws both in one pass.

#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"

class KwShellVisual;

void AvDrawShellAtPosition(KwShellVisual &shl, const KwMatrix4x4 &view, const KwVec3 &pos, const KwAttitude &att,
                           int flags);
void AvDrawShellAtPositionAll(KwShellVisual &shl, const KwMatrix4x4 &view, const KwVec3 &pos,
                              const KwAttitude &att);
// Unbuffered, polygon by polygon: for meshes whose colours change while drawn.
void AvDrawShellPolygonByPolygon(KwShellVisual &shl, const KwVec3 &pos, const KwAttitude &att);

#endif
