/*
 * Turns a vertex count into whole primitives, ignoring leftovers: 7 vertices make 2 triangles as a
 * list and 5 as a strip. Negative results become 0.
 */
#include "platform/kwd3dprimitive.h"

int KwD3dPrimitiveCount(int type, int vertices)
{
    int n = 0;
    switch (type) {
    case KWD3D_POINTLIST:
        n = vertices;
        break;
    case KWD3D_LINELIST:
        n = vertices / 2;
        break;
    case KWD3D_LINESTRIP:
        n = vertices - 1;
        break;
    case KWD3D_TRIANGLELIST:
        n = vertices / 3;
        break;
    case KWD3D_TRIANGLESTRIP:
    case KWD3D_TRIANGLEFAN:
        n = vertices - 2;
        break;
    default:
        break;
    }
    return n > 0 ? n : 0;
}
