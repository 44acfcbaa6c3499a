#ifndef AVSKY_H
#define AVSKY_H

// The background behind the scene: the sky and, below the horizon, the
// ground, with a pattern of ground tiles that shows height and speed. Three
// variants: plain (an octahedron around the eye), gradation (a ground band
// and a sky fading from the horizon colour to the sky colour over the first
// degrees of elevation) and fog (a ground band and a flat sky arch).
//
// The band and sky vertices are in the eye's frame turned by its heading
// (the caller places them at the eye); the tiles are in world coordinates.
//
// The Draw members and AvDrawPlainBackground are the names the frame calls:
// they hand the variant to the frame drawing (world/seams/avdrawframe.h),
// whose Direct3D body builds the vertices below with the default steps and
// angle and draws them first in the frame, behind everything else.

#include "geometry/kwattitude.h"
#include "geometry/kwcolor.h"
#include "geometry/kwvec.h"
#include "world/seams/avdrawlist.h"

class AvSky
{
public:
    int steps = 8;               // gradation steps n
    double angleDeg = 30.0;      // elevation over which the sky fades

    // One triangle strip of 4 n + 10 vertices (pairs at x = -15000 and
    // 15000 m): the ground band, the sky ahead rising, the sky behind
    // falling.
    void BuildGradation(AvDrawList &out, const KwRgbColor &ground, const KwRgbColor &sky,
                        const KwRgbColor &horizon) const;
    // The fog variant's arch, 4 n + 2 vertices, a tenth of the far distance
    // away.
    void BuildFogArch(AvDrawList &out, const KwRgbColor &sky, double farDistance) const;
    // The fog variant's ground band, 30 vertices, lowered by the eye's pitch
    // and height so that it meets the far ground.
    void BuildFogBand(AvDrawList &out, const KwRgbColor &ground, double pitch, double height,
                      double farDistance) const;

    // The gradation sky around the eye, facing its heading, with the ground
    // tiles.
    void DrawGradation(const KwVec3 &eye, double heading, const KwRgbColor &ground, const KwRgbColor &sky,
                       const KwRgbColor &horizon) const;
    // The fog variant, its band lowered for the eye's pitch and height and
    // drawn under ten times the fog density; farDistance is the view's.
    void DrawWithFog(const KwVec3 &eye, const KwAttitude &eyeAttitude, const KwRgbColor &ground,
                     const KwRgbColor &sky, double farDistance) const;
};

// The plain background: 8 triangles of an octahedron of 5000 m, the lower
// four in the ground colour, the upper four in the sky colour.
void AvBuildPlainBackground(AvDrawList &out, const KwRgbColor &ground, const KwRgbColor &sky);
// The same drawn around the eye, without ground tiles.
void AvDrawPlainBackground(const KwVec3 &eye, const KwRgbColor &ground, const KwRgbColor &sky);

// The tile size for the eye's height: 4050 m above 2700 m, 1350 above 900,
// 450 above 300, 150 above 100, else 50.
double AvGroundTileSize(double eyeHeight);
// Twelve triangle strips of 13 x 2 vertices on height 0 around the eye, the
// inner vertices coloured by their world position (a pattern repeating
// every 32 m), the border in the ground colour. A tile size of 0 or less
// draws nothing.
void AvBuildGroundTiles(AvDrawList &out, const KwVec3 &eye, const KwRgbColor &ground, double tileSize);

#endif
