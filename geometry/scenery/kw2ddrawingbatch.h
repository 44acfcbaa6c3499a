#ifndef KW2DDRAWINGBATCH_H
#define KW2DDRAWINGBATCH_H

// The platform-free half of drawing a Kw2DDrawing: which vertices of which
// primitive type each element gives, where batches are flushed, when the
// shade mode and the ground or light texture change, which approach lights
// are lit and which elements are too far to draw. The rendering layer
// replays the calls on its device; tests record them.
//
// Primitive types are the device's (kwd3dprimitive.h): 1 point list, 2 line
// list, 3 line strip, 4 triangle list, 5 triangle strip, 6 triangle fan.
// Consecutive elements of one list type share a batch; a batch is flushed
// when the type changes, after every strip, fan and closed outline, at the
// end, and before the shade mode or the texture changes, so that every batch
// is drawn under the states of its own elements. Vertices lie in the
// drawing's plane at z = 0 (the caller maps the plane flat onto the ground);
// approach lights add a star of 0.4 m.
//
// Malformed counts are cut to whole primitives: a line-pair list or a
// strip's rungs drop an unpaired last point, and quads and triangles drop a
// partial last group, so one bad element never shifts the pairing of the
// elements batched after it.

#include "geometry/kwcolor.h"
#include "geometry/scenery/kw2ddrawing.h"

class KwMatrix4x4;

// The texture an element wants while drawn flat.
enum KW2DTEXTURE { KW2DTEXTURE_NONE = 0, KW2DTEXTURE_LIGHT = 1, KW2DTEXTURE_GROUND = 2 };

class Kw2DDrawingSink
{
public:
    virtual void Vertex(int type, double x, double y, double z, const KwRgbColor &color) = 0;
    virtual void Flush(int type) = 0;
    virtual void ShadeMode(int gouraud) = 0;  // 1 smooth, 0 flat; only on a change
    // Stage 0 takes the texture (light: point sprites and blending on;
    // otherwise both off); only on a change, and only for flat drawings.
    virtual void Texture(int texture) = 0;
    // Sprites off and no texture before an outline that follows points; the
    // recorded current texture stays.
    virtual void SpritesOff() = 0;

protected:
    ~Kw2DDrawingSink() = default;
};

struct Kw2DDrawingSwitches
{
    double fill = 1.0, line = 1.0, point = 1.0;  // brightness factors
    Kw2DDrawingStyle style;                      // its frame is the caller's to draw
    double lightTime = -1.0;                     // seconds; negative: steady lights
    const KwMatrix4x4 *cull = nullptr;           // drawing to eye; null: no level of detail
    int hasLightTexture = 0, hasGroundTexture = 0;
};

// The colour's fractions times the factor, clamped as SetFractions does.
KwRgbColor KwScaleColor(double factor, const KwRgbColor &color);

// Which lights of an approach-light row of n points are lit at the time:
// first and last index (last < first: none).
void KwApproachLightRange(int &first, int &last, int n, double lightTime);

// 1 when the element is close enough to draw under the level of detail.
int Kw2DElementInRange(const Kw2DDrawingElement &element, int flat, const KwMatrix4x4 *cull);

// The size in pixels of a light point of the map pass drawn without sprites:
// the drawing area's width / 1024, kept within 1 to 2 pixels.
double KwSceneryLightPointSize(int drawingWidth);

// Every element of the drawing, then the final flush.
void KwBuild2DDrawing(Kw2DDrawingSink &sink, const Kw2DDrawing &drawing, const Kw2DDrawingSwitches &s);

#endif
