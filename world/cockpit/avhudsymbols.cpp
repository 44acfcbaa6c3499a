// The head-up display's symbols in the 3-D scene: the flight data (pitch
// ladder), the velocity marker, the target circles and the designators.

#include <stdio.h>
#include <string.h>

#include "world/cockpit/avheadupdisplay.h"
#include "world/cockpit/avhudscene.h"
#include "world/cockpit/avhudsymbols.h"

void AvHudSymbols::Label(const KwVec3 &at, const char *text, const AvRgba &color, int width, int height)
{
    AvHudLabel l;
    l.at = at;
    snprintf(l.text, sizeof(l.text), "%s", text != nullptr ? text : "");
    l.r = color.r;
    l.g = color.g;
    l.b = color.b;
    l.width = width;
    l.height = height;
    labels.push_back(l);
}

const AvHudLabel *AvHudSymbols::Find(const char *prefix) const
{
    for (const AvHudLabel &l : labels) {
        if (strncmp(l.text, prefix, strlen(prefix)) == 0) {
            return &l;
        }
    }
    return nullptr;
}

void AvHudSymbols::Draw() const
{
    if (lines.BatchCount() > 0 || !labels.empty()) {
        avSceneEffects.Get().DrawHudSymbols(lines, labels.empty() ? nullptr : labels.data(), (int)labels.size());
    }
}

void AvHeadUpDisplay::DrawFlightData(AvHudSymbols &out, const KwAttitude &airplane, const KwVec3 &eye,
                                     const KwAttitude &eyeAttitude) const
{
    std::vector<AvLadderLabel> rungs;
    AvBuildPitchLadder(out.lines, rungs, airplane, eye, eyeAttitude, AvRgba(color));
    char text[16];
    for (const AvLadderLabel &r : rungs) {
        snprintf(text, sizeof(text), "%3d", r.degrees);
        out.Label(r.at, text, AvRgba(color), 32, 12);
    }
}

void AvHeadUpDisplay::DrawVelocityIndicator(AvHudSymbols &out, const KwVec3 &eye, const KwAttitude &eyeAttitude,
                                            const KwVec3 &velocity) const
{
    AvBuildFlightPathMarker(out.lines, eye, eyeAttitude, velocity, AvRgba(color));
}

int AvHeadUpDisplay::DrawCircleContainer(AvHudSymbols &out, const KwVec3 &eye, const KwAttitude &eyeAttitude,
                                         const KwVec3 &target, const KwVec3 &own, const KwRgbColor &c,
                                         const char *label, int point, double startDeg, double stepDeg) const
{
    KwVec3 labelAt;
    if (AvBuildTargetCircle(out.lines, labelAt, eye, eyeAttitude, target, own, AvRgba(c), point, startDeg,
                            stepDeg) != 1) {
        return 0;
    }
    if (label != nullptr && label[0] != 0) {
        out.Label(labelAt, label, AvRgba(c), 128, 16);
    }
    return 1;
}

namespace {

// Line segments of a figure in the eye's frame around a point, each pair of
// ends an offset from it; nothing for a point behind the eye. The point is
// drawn no farther than 5000 m (as the circles); the offsets are scaled by
// its distance.
void EyeFigure(AvDrawList &out, const KwVec3 &eye, const KwAttitude &eyeAttitude, const KwVec3 &point,
               const KwVec3 *ends, int n, const AvRgba &c)
{
    KwVec3 local;
    eyeAttitude.WorldToLocal(local, point - eye);
    if (local.z() <= 0.0) {
        return;
    }
    const double d = local.Length() < 5000.0 ? local.Length() : 5000.0;
    local *= d / local.Length();
    out.Begin(AVDRAW_LINELIST);
    for (int i = 0; i < n; ++i) {
        KwVec3 w;
        eyeAttitude.LocalToWorld(w, local + ends[i] * d);
        out.Add(eye + w, c);
    }
}

}  // namespace

// A ground target's cross facing the eye, its arms a thirtieth of its
// distance.
void AvHeadUpDisplay::DrawCrossDesignator(AvHudSymbols &out, const KwVec3 &eye, const KwAttitude &eyeAttitude,
                                          const KwVec3 &target, const KwRgbColor &c) const
{
    const double a = 1.0 / 30.0;
    const KwVec3 ends[4] = {KwVec3(-a, -a, 0), KwVec3(a, a, 0), KwVec3(-a, a, 0), KwVec3(a, -a, 0)};
    EyeFigure(out.lines, eye, eyeAttitude, target, ends, 4, AvRgba(c));
}

// The turret gun's aim: a plus sign at the point, a hundredth of its
// distance across.
void AvHeadUpDisplay::DrawCrossDesignator2(AvHudSymbols &out, const KwVec3 &eye, const KwAttitude &eyeAttitude,
                                           const KwVec3 &point, const KwRgbColor &c) const
{
    const double a = 1.0 / 100.0;
    const KwVec3 ends[4] = {KwVec3(-a, 0, 0), KwVec3(a, 0, 0), KwVec3(0, -a, 0), KwVec3(0, a, 0)};
    EyeFigure(out.lines, eye, eyeAttitude, point, ends, 4, AvRgba(c));
}
