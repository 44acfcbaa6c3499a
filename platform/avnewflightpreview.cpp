/*
 * Draws a field from above as the backdrop of a dialog. SetField just notes the name and raises a
 * flag; the next Paint loads the scenery, measures its bounding box and places the eye and
 * clipping planes from that size. The object owns its scenery but holds the catalog by reference,
 * so the catalog must outlive it.
 */
#include "platform/avnewflightpreview.h"

#include <new>

#include "core/kwconstants.h"
#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/scenery/kwscenery.h"
#include "world/seams/avdraw2d.h"
#include "world/seams/avdrawframe.h"
#include "world/seams/avtemplatecatalog.h"

AvWin32NewFlightDialogPaintCallback::AvWin32NewFlightDialogPaintCallback(const AvTemplateCatalog &catalog)
    : world(catalog), scenery(new (std::nothrow) KwScenery)
{
}

AvWin32NewFlightDialogPaintCallback::~AvWin32NewFlightDialogPaintCallback()
{
    delete scenery;
}

void AvWin32NewFlightDialogPaintCallback::SetField(const char *name)
{
    fieldName.Set(name);
    reload = 1;
}

// The eye looks straight down from 1.4 times the field's largest extent;
// near and far planes hold the whole field, and the centre of projection
// moves right, beside the dialog on the left.
void AvWin32NewFlightDialogPaintCallback::Paint()
{
    // The scenery is allocated without exceptions; if that failed, no frame is begun at all.
    if (scenery == nullptr) {
        return;
    }
    if (reload == 1) {
        scenery->Initialize();
        world.LoadFieldScenery(*scenery, fieldName.GetArray());
        // Cleared whatever the load gave, so a field that fails is not tried again at every paint.
        reload = 0;
    }
    KwVec3 low, high;
    scenery->GetBoundingBox(low, high);
    const KwVec3 extent = high - low;
    double size = extent.x() > extent.y() ? extent.x() : extent.y();
    size = size > extent.z() ? size : extent.z();
    AvBeginFrame(scenery->GetGroundColor());
    // With no extent there is nothing to scale by, and the frame shows the bare ground colour.
    if (size > 0.0) {
        const KwVec3 eye((low.x() + high.x()) / 2.0, size * 1.4, (low.z() + high.z()) / 2.0);
        const KwAttitude down(0.0, -KW_PI / 2.0, 0.0);
        KwMatrix4x4 view;
        view.SetIdentity();
        view.RotateByBank(-down.b());
        view.RotateByPitch(-down.p());
        view.RotateByHeading(-down.h());
        view.Translate(eye * -1.0);
        int width, height;
        AvGetDrawingAreaSize(width, height);
        // For a size of 10000 the eye is at 14000 and the planes at 10000 and 15000, which covers
        // heights from 4000 down to -1000. A width of 1200 puts the centre at 800.
        AvSetPerspective(width / 1.41421356, size, size * 1.5, (width / 2) * 4 / 3, height / 2);
        AvSet3DMode(eye, down, 1);
        AvSetLight(eye, KwVec3(0.0, -1.0, 0.0), 0);
        scenery->DrawMap(view, *KwIdentityMatrix4x4(), 0, nullptr, nullptr, nullptr, nullptr);
        scenery->DrawVisual(view, *KwIdentityMatrix4x4(), nullptr, nullptr, nullptr, nullptr);
    }
    AvShowFrame();
}
