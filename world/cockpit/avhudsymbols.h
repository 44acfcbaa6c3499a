#ifndef AVHUDSYMBOLS_H
#define AVHUDSYMBOLS_H

// AvHudSymbols: the head-up symbols of one frame that stand in the 3-D
// scene (pitch ladder, velocity marker, target circles, designators), as
// lines in world coordinates with their labels, collected by the head-up
// display's drawing members (avheadupdisplay.h) and handed to the drawing
// layer at once (world/seams/avsceneeffects.h). Labels are copied as text.

#include <vector>

#include "world/seams/avdrawlist.h"
#include "world/seams/avsceneeffects.h"

struct AvHudSymbols
{
    AvDrawList lines;
    std::vector<AvHudLabel> labels;

    void Label(const KwVec3 &at, const char *text, const AvRgba &color, int width, int height);
    // The first label that starts with the prefix; null when none does.
    const AvHudLabel *Find(const char *prefix) const;
    void Draw() const;  // nothing for an empty collection
};

#endif
