/*
 * Splits the offset to the station into a part along the course and a part across it. The sign of
 * the first picks TO or FR, and the ratio of the two places the needle. The frame is drawn before
 * the station is checked, so it stands alone when there is no live one.
 */
#include "world/cockpit/avvorindicator.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include "core/kwconstants.h"
#include "geometry/kwcolor.h"
#include "world/seams/avdraw2d.h"
#include "world/ground/avgroundproperty.h"

namespace {

void DrawFrame(int x, int y, int width, int height)
{
    const KwRgbColor &green = KwColorGreen();
    AvDrawLine2D(x, y, x + width, y, green);
    AvDrawLine2D(x + width, y, x + width, y + height, green);
    AvDrawLine2D(x + width, y + height, x, y + height, green);
    AvDrawLine2D(x, y + height, x, y, green);
    int w2 = width / 2, cx = x + w2, cy = y + height / 2;
    for (int i = 0; i < 10; ++i) {
        int reach = i == 0 ? 10 : 4;
        int off = (i * w2) / 10;
        AvDrawLine2D(cx + off, cy - reach, cx + off, cy + reach, green);
        AvDrawLine2D(cx - off, cy - reach, cx - off, cy + reach, green);
    }
}

}  // namespace

void AvDrawVorDmeIndicator(int x, int y, int width, int height, double course,
                           const AvGroundProperty *station, const char *stationTag,
                           const KwVec3 &ownPosition)
{
    DrawFrame(x, y, width, height);
    if (station == nullptr || station->IsAlive() != 1) {
        return;
    }
    const KwRgbColor &green = KwColorGreen();
    AvDrawString(x + 4, y + 18, stationTag != nullptr ? stationTag : "", green);
    KwVec3 d = station->GetPosition() - ownPosition;
    // Course 0 looks along +z and a positive course turns towards -x, hence the subtraction from a
    // full turn below: 1.0 prints as 302, the fraction dropped.
    double c = -course;
    double along = d.z() * cos(c) + d.x() * sin(c);
    double across = d.x() * cos(c) - d.z() * sin(c);
    int degrees = (int)((2.0 * KW_PI - course) * 180.0 / KW_PI);
    char text[128];
    snprintf(text, sizeof text, along > 0.0 ? "%03d [TO]" : "%03d [FR]", degrees);
    if (along <= 0.0) {
        along = -along;
    }
    if (station->data.dme == 1) {
        size_t n = strlen(text);
        snprintf(text + n, sizeof text - n, "  DME %.1lfNM", d.Length() / 1852.0);
    }
    AvDrawString(x + 4, y + height - 8, text, green);
    if (along > KwTolerance) {
        int w2 = width / 2, limit = 9 * width / 20;
        // A slope of 1 in 8 fills half the box: 100 across at 1000 along, with w2 100, gives 80
        // pixels. The limit is applied before the cast, as a tiny along can give a value no int
        // holds.
        double raw = across / along * 8.0 * w2;
        int offset = raw > limit ? limit : (raw < -limit ? -limit : (int)raw);
        int cx = x + w2, cy = y + height / 2;
        for (int k = -1; k <= 1; ++k) {
            AvDrawLine2D(cx + offset + k, cy - height / 8, cx + offset + k, cy + height / 8, KwColorWhite());
        }
    }
}
