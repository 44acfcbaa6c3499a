// The null rendering layer's drawing of an elevation grid: the call is
// recorded with the grid's size and the brightness it was given.

#include "geometry/scenery/kwelevationgrid.h"
#include "platform/null/avnulllog.h"

void KwElevationGridMesh::Draw(double fillBrightness) const
{
    AvNullLogRecord("KwElevationGridMesh::Draw", "cells=%dx%d brightness=%g", nx, nz, fillBrightness);
}
