// The null rendering layer's part for shell visuals: handles are kept (no
// device ever builds a set behind them) and the shadow drawing is recorded
// in the null call log.
//
//   "KwShellVisual::VerifyBufferRelease"  detail: the mesh's polygon count
//   "KwShellVisual::DrawShadowAt"         detail: "x y z h p b ground"

#include "platform/kwshellvisualdraw.h"

#include <new>

#include "geometry/models/kwshellvisual.h"
#include "platform/null/avnulllog.h"

void KwShellVisual::CreateBufferHandles()
{
    d3dSolidLit = new (std::nothrow) KwD3dBufferHandle;
    d3dSolidUnlit = new (std::nothrow) KwD3dBufferHandle;
    d3dTrspLit = new (std::nothrow) KwD3dBufferHandle;
    d3dTrspUnlit = new (std::nothrow) KwD3dBufferHandle;
    d3dShadow = new (std::nothrow) KwD3dBufferHandle;
}

void KwShellVisual::DeleteBufferHandles()
{
    KwD3dBufferHandle **handles[5] = {&d3dSolidLit, &d3dSolidUnlit, &d3dTrspLit, &d3dTrspUnlit, &d3dShadow};
    for (KwD3dBufferHandle **h : handles) {
        delete *h;
        *h = nullptr;
    }
}

// Without a device no set exists to give back.
void KwShellVisual::VerifyBufferRelease()
{
    AvNullLogRecord("KwShellVisual::VerifyBufferRelease", "%d", CountPolygons());
}

void KwShellVisual::DrawShadowAt(const KwVec3 &pos, const KwAttitude &att, double groundHeight)
{
    AvNullLogRecord("KwShellVisual::DrawShadowAt", "%g %g %g %g %g %g %g", pos.x(), pos.y(), pos.z(), att.h(),
                    att.p(), att.b(), groundHeight);
}
