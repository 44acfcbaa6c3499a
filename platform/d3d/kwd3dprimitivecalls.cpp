// The device's calls over its four rotating primitive buffers.

#include "platform/d3d/kwd3ddevice.h"

// Coordinates come in as doubles and are narrowed to the float fields of the vertex format here.
void KwD3dDevice::AddXyzVertex(int type, double x, double y, double z)
{
    xyz.AddVertex(type, KwD3dXyzVertex{(float)x, (float)y, (float)z});
}

void KwD3dDevice::AddXyzColVertex(int type, double x, double y, double z, int r, int g, int b, int a)
{
    xyzCol.AddVertex(type, KwD3dXyzColVertex{(float)x, (float)y, (float)z, KwD3dColor(r, g, b, a)});
}

void KwD3dDevice::AddXyzNomVertex(int type, double x, double y, double z, double nx, double ny, double nz)
{
    xyzNom.AddVertex(type, KwD3dXyzNomVertex{(float)x, (float)y, (float)z, (float)nx, (float)ny, (float)nz});
}

void KwD3dDevice::AddXyzNomColVertex(int type, double x, double y, double z, double nx, double ny, double nz,
                                     int r, int g, int b, int a)
{
    xyzNomCol.AddVertex(type, KwD3dXyzNomColVertex{(float)x, (float)y, (float)z, (float)nx, (float)ny,
                                                   (float)nz, KwD3dColor(r, g, b, a)});
}

// The type decides how the waiting vertices are grouped, so it should match the one they were
// added with: six vertices are three lines as a line list but two triangles as a triangle list.
void KwD3dDevice::FlushXyz(int type)
{
    xyz.Flush(type);
}

void KwD3dDevice::FlushXyzCol(int type)
{
    xyzCol.Flush(type);
}

void KwD3dDevice::FlushXyzNom(int type)
{
    xyzNom.Flush(type);
}

void KwD3dDevice::FlushXyzNomCol(int type)
{
    xyzNomCol.Flush(type);
}

// Uses one type for all four buffers, so it suits only a moment when whatever waits in them is of
// that type.
void KwD3dDevice::FlushAll(int type)
{
    xyz.Flush(type);
    xyzNom.Flush(type);
    xyzCol.Flush(type);
    xyzNomCol.Flush(type);
}
