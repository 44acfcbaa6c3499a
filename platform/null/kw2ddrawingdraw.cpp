// The null rendering layer's drawing of a 2-D drawing: the call is recorded
// with what it was given, nothing is drawn.

#include "geometry/scenery/kw2ddrawing.h"
#include "platform/null/avnulllog.h"

static double ValueOr(const double *p, double otherwise)
{
    return p != nullptr ? *p : otherwise;
}

// Recorded as the element count, the three factors, the five switches, the
// light time and whether a culling matrix came.
void Kw2DDrawing::Draw(const double *fillBrightness, const double *lineBrightness, const double *pointBrightness,
                       int drawPoints, int flat, int drawOutlines, int drawFills, int drawFrame, int,
                       const double *lightTime, const KwMatrix4x4 *cull) const
{
    AvNullLogRecord("Kw2DDrawing::Draw",
                    "elements=%d brightness=%g,%g,%g points=%d flat=%d outlines=%d fills=%d frame=%d "
                    "lightTime=%g cull=%d",
                    CountElements(), ValueOr(fillBrightness, 1.0), ValueOr(lineBrightness, 1.0),
                    ValueOr(pointBrightness, 1.0), drawPoints, flat, drawOutlines, drawFills, drawFrame,
                    ValueOr(lightTime, -1.0), cull != nullptr ? 1 : 0);
}
