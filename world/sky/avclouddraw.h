#ifndef AVCLOUDDRAW_H
#define AVCLOUDDRAW_H

// The vertices of the clouds. Flat clouds are unlit opaque white triangles
// fanned from each outline's first point; a cloud of fewer than three
// points has no area and is left out (it is never an error). A solid cloud
// is its mesh's triangles, lit white, wound the other way round so that it
// is seen from outside; polygons of other sizes are left out.

#include "world/seams/avdrawlist.h"

class AvClouds;
class AvCloud;
class AvSolidCloud;

// 3 x the sum over the clouds of max(0, points - 2).
int AvFlatCloudVertexCount(const AvClouds &clouds);
// All flat clouds as one triangle-list batch (none when it would be empty).
void AvBuildFlatClouds(AvDrawList &out, const AvClouds &clouds);
// One flat cloud as a fan in its own colour, opaque.
void AvBuildFlatCloudUnbuffered(AvDrawList &out, const AvCloud &cloud);
// One solid cloud as a lit triangle list of its vertex normals.
void AvBuildSolidCloud(AvDrawList &out, const AvSolidCloud &cloud);

// The clouds handed to the drawing layer's scene effects
// (world/seams/avsceneeffects.h) every frame with the set's buffer handle:
// the layer builds them as above when it needs the triangles, and then
// draws the list it got, empty lists included.
void AvDrawFlatClouds(const AvClouds &clouds);
void AvDrawSolidCloud(const AvSolidCloud &cloud);

#endif
