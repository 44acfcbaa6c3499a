/*
 * Lays a black or red veil over the cockpit view when the load factor rises above 9 or falls below
 * -5. AvDrawBlackOut has AvBuildBlackOut fill a draw list, which stays empty when
 * AvBlackOutStrength returns 0, and otherwise hands it on together with the display's load-factor
 * readout.
 */
#include "world/cockpit/avblackout.h"

#include <math.h>

#include "world/cockpit/avheadupdisplay.h"
#include "world/seams/avdraw2d.h"
#include "world/seams/avsceneeffects.h"

namespace {

const double kDirection[9][2] = {{1, 0},  {0.7071, 0.7071},   {0, 1},  {-0.7071, 0.7071}, {-1, 0},
                                 {-0.7071, -0.7071}, {0, -1}, {0.7071, -0.7071}, {1, 0}};

// Opacity grows with the ring: at 12 g, w is 0.5, so ring 0 gives 127, while ring 5 has f = 2 and
// its 510 is clamped to 255.
int Alpha(int ring, double w)
{
    double f = 1.0 + ring / 5.0;
    double a = f * f * w * 255.0;
    return a >= 255.0 ? 255 : (a <= 0.0 ? 0 : (int)a);
}

}  // namespace

// Sets red and w only when it returns 1; callers must not read them otherwise.
int AvBlackOutStrength(const AvBlackOutState &s, int &red, double &w)
{
    if (s.optionOn != 1 || s.cockpitView != 1 || s.hasPlayer != 1 || s.playingBack == 1 || s.alive != 1) {
        return 0;
    }
    if (s.g > 9.0) {
        red = 0;
        w = (s.g - 9.0) / 6.0;
        return 1;
    }
    if (s.g < -5.0) {
        red = 255;
        w = (-5.0 - s.g) / 6.0;
        return 1;
    }
    return 0;
}

void AvBuildBlackOut(AvDrawList &out, const AvBlackOutState &s, int x, int y, int width, int height)
{
    int red;
    double w;
    if (!AvBlackOutStrength(s, red, w)) {
        return;
    }
    int cx = x + width / 2, cy = y + height / 2;
    int d = (int)sqrt((double)width * width + (double)height * height);
    // Each ring begins at the radius and opacity where the one before it ended, so the shading
    // runs on without a step.
    for (int k = 0; k < 5; k++) {
        int inner = k * d / 5, outer = (k + 1) * d / 5;
        AvRgba in(red, 0, 0, Alpha(k, w)), rim(red, 0, 0, Alpha(k + 1, w));
        out.Begin(AVDRAW_TRIANGLESTRIP);
        for (const double *v : kDirection) {
            out.Add(cx + inner * v[0], cy + inner * v[1], 0.5, in);
            out.Add(cx + outer * v[0], cy + outer * v[1], 0.5, rim);
        }
    }
}

void AvDrawBlackOut(const AvBlackOutState &state, const AvHeadUpDisplay *hud)
{
    int width, height;
    AvGetDrawingAreaSize(width, height);
    AvDrawList veil;
    AvBuildBlackOut(veil, state, 0, 0, width, height);
    if (veil.BatchCount() == 0) {
        return;
    }
    AvDrawList readout;
    if (hud != nullptr) {
        AvInstrumentPicture picture;
        hud->LayoutLoadFactor(state.g, picture);
        picture.AppendTo(readout);
    }
    avSceneEffects.Get().DrawBlackOut(veil, readout);
}
