#ifndef AVD3DDRAWLIST_H
#define AVD3DDRAWLIST_H

// Draws a list of primitive batches built without a device
// (world/seams/avdrawlist.h) through the current device's primitive buffers,
// under the transforms and render states in force. Consecutive list batches
// (points, lines, triangles) of one kind go out in one draw call; strips and
// fans are drawn one call each. Nothing is drawn while no device is started.

#include "world/seams/avdrawlist.h"

void AvD3dDrawList(const AvDrawList &list);

#endif
