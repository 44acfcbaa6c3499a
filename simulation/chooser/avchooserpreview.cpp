/*
 * Draws the background of a chooser, either an airplane model or a field seen from straight above,
 * into the current drawing area. MarkChange stamps the time of a new choice, and both draw methods
 * ask Waits before they load or draw, so a fresh choice draws nothing at first. The field scenery
 * is created on first use, kept between frames and refilled when another name arrives.
 */
#include "simulation/chooser/avchooserpreview.h"

#include <chrono>
#include <string.h>

#include "core/kwconstants.h"
#include "geometry/kwmatrix.h"
#include "geometry/scenery/kwscenery.h"
#include "simulation/shared/avsimtemplates.h"
#include "world/airplane/avairplaneproperty.h"
#include "world/objects/avvisual.h"
#include "world/seams/avdraw2d.h"
#include "world/seams/avdrawframe.h"

AvChooserPreview::~AvChooserPreview()
{
    delete field;
}

unsigned AvChooserPreview::Now()
{
    using namespace std::chrono;
    return (unsigned)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void AvChooserPreview::MarkChange()
{
    lastChange = Now();
    // Zero means no change yet, so a clock reading of exactly 0 is stored as 1.
    if (lastChange == 0) {
        lastChange = 1;
    }
}

int AvChooserPreview::Waits(unsigned now) const
{
    // Elapsed 333 ms gives 999 and still waits; 334 gives 1002 and draws. The unsigned difference
    // stays right when the millisecond count wraps between the two readings.
    return (lastChange != 0 && 3u * (now - lastChange) < 1000u) ? 1 : 0;
}

void AvChooserPreview::DrawAirplane(const AvSimTemplates &w, const AvAirplaneProperty *property, const char *name)
{
    AvVisual *visual = (Waits(Now()) == 0 && property != nullptr) ? w.LoadAirplaneVisual(name) : nullptr;
    if (visual == nullptr) {
        return;
    }
    int width, height;
    AvGetDrawingAreaSize(width, height);
    const int cx = width / 2, cy = height / 2;
    const double magnification = cx > cy ? cx : cy;
    const double distance = 2.2 * property->GetHitRadius();
    AvSetPerspective(magnification, 0.1, distance * 4.0 + 10.0, cx * 4 / 3, cy * 5 / 4);
    AvSet3DMode(KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1);
    AvSetLight(KwVec3(0, 0, 0), KwVec3(0, -1, 1), 0);
    visual->DrawSimple(KwVec3(0, 0, distance), attitude);
}

void AvChooserPreview::DrawField(const AvSimTemplates &w, const char *name)
{
    if (fieldPreviewOn != 1 || Waits(Now()) == 1 || name == nullptr) {
        return;
    }
    if (field == nullptr) {
        field = new KwScenery;
    }
    // Loading happens once per name; later frames reuse the scenery.
    if (strcmp(fieldName.GetArray(), name) != 0) {
        field->Initialize();
        w.LoadFieldScenery(*field, name);
        fieldName.Set(name);
    }
    KwVec3 low, high;
    field->GetBoundingBox(low, high);
    const KwVec3 size = high - low;
    double extent = size.x() > size.y() ? size.x() : size.y();
    extent = extent > size.z() ? extent : size.z();
    int width, height;
    AvGetDrawingAreaSize(width, height);
    AvSet2DMode();
    AvDrawRect2D(0, 0, width, height, field->GetGroundColor(), 1);
    if (extent > 1.0) {
        const KwVec3 eye((low.x() + high.x()) / 2.0, 1.4 * extent, (low.z() + high.z()) / 2.0);
        const KwAttitude down(0.0, -KW_PI / 2.0, 0.0);
        const int cx = width / 2, cy = height / 2;
        // Depth runs from extent to 1.5 extent below an eye at 1.4 extent: for 1000, heights from
        // 400 down to -100 are drawn.
        AvSetPerspective(cx > cy ? cx : cy, extent, 1.5 * extent, cx * 4 / 3, cy);
        AvSet3DMode(eye, down, 1);
        AvSetLight(eye, KwVec3(0, -1, 0), 0);
        KwMatrix4x4 view;
        view.SetIdentity();
        view.RotateByPitch(-down.p());
        view.Translate(eye * -1.0);
        field->DrawMap(view, *KwIdentityMatrix4x4(), 0, nullptr, nullptr, nullptr, nullptr);
        field->DrawVisual(view, *KwIdentityMatrix4x4(), nullptr, nullptr, nullptr, nullptr);
    }
    // Back to 2D, so that the grey panel covers the scene's left quarter.
    AvSet2DMode();
    AvDrawRect2D(0, 0, width / 4, height, KwColorGreyLevel(0.25), 1);
}
