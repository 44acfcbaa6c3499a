#ifndef AVBLACKOUT_H
#define AVBLACKOUT_H

// The black-out and red-out veil: a pilot of the player's airplane pulling
// more than 9 g sees the view darken from its edges, one pushing below -5 g
// sees it turn red. Five rings of triangle strips from the centre of the
// viewport to its diagonal, more opaque outward.

#include "world/seams/avdrawlist.h"

struct AvBlackOutState
{
    int optionOn = 0;     // the flight configuration's black-out option
    int cockpitView = 0;  // the view is the cockpit's
    int hasPlayer = 0;
    int playingBack = 0;  // the player's airplane replays its record
    int alive = 0;
    double g = 1.0;       // its load factor
};

// 1 when the veil is drawn, with its red byte (0 black, 255 red) and its
// strength w (1 = fully opaque at the centre, more is clamped); else 0.
int AvBlackOutStrength(const AvBlackOutState &s, int &red, double &w);

// Appends the five rings over the viewport (x, y, width, height) in pixels;
// nothing when the state calls for no veil.
void AvBuildBlackOut(AvDrawList &out, const AvBlackOutState &s, int x, int y, int width, int height);

class AvHeadUpDisplay;

// The veil over the whole drawing area and, when a head-up display is
// given, its load-factor readout, handed to the drawing layer's scene
// effects (world/seams/avsceneeffects.h); nothing when the state calls for
// no veil.
void AvDrawBlackOut(const AvBlackOutState &state, const AvHeadUpDisplay *hud = nullptr);

#endif
