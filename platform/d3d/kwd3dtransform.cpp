// The view and world transforms. The device multiplies row vectors, and
// MultiplyTransform(M) makes M x current, so the matrix multiplied last acts
// first on a vertex.

#include "platform/d3d/kwd3ddevice.h"

namespace {

void Multiply(IDirect3DDevice9 *dev, D3DTRANSFORMSTATETYPE state, const D3DXMATRIX &m)
{
    dev->MultiplyTransform(state, &m);
}

}  // namespace

// A model vertex turns by b about Z, by -p about X, by -h about Y, then
// moves to (x, y, z): a positive heading turns +Z toward -X.
void KwD3dDevice::MultiplyWorldTransform(double x, double y, double z, double h, double p, double b)
{
    if (!d3dDev) {
        return;
    }
    D3DXMATRIX m;
    Multiply(d3dDev, D3DTS_WORLD, *D3DXMatrixTranslation(&m, (float)x, (float)y, (float)z));
    Multiply(d3dDev, D3DTS_WORLD, *D3DXMatrixRotationY(&m, (float)-h));
    Multiply(d3dDev, D3DTS_WORLD, *D3DXMatrixRotationX(&m, (float)-p));
    Multiply(d3dDev, D3DTS_WORLD, *D3DXMatrixRotationZ(&m, (float)b));
}

// The inverse of placing the eye with MultiplyWorldTransform (for d = 0),
// then moved by d along the view axis.
void KwD3dDevice::SetViewTransform(double x, double y, double z, double h, double p, double b, double d)
{
    if (!d3dDev) {
        return;
    }
    D3DXMATRIX m;
    Multiply(d3dDev, D3DTS_VIEW, *D3DXMatrixTranslation(&m, 0.0f, 0.0f, (float)d));
    Multiply(d3dDev, D3DTS_VIEW, *D3DXMatrixRotationZ(&m, (float)-b));
    Multiply(d3dDev, D3DTS_VIEW, *D3DXMatrixRotationX(&m, (float)p));
    Multiply(d3dDev, D3DTS_VIEW, *D3DXMatrixRotationY(&m, (float)h));
    Multiply(d3dDev, D3DTS_VIEW, *D3DXMatrixTranslation(&m, (float)-x, (float)-y, (float)-z));
}
