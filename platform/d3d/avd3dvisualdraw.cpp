// The installation of the weapon shapes' drawing on the current device
// (world/seams/avvisualdraw.h; its member is in avd3dweaponshape.cpp).

#include "platform/d3d/avd3deffects.h"

namespace {

AvD3dVisualDrawing d3dVisualDrawing;
const bool installed = (avVisualDrawing.Set(&d3dVisualDrawing), true);

}  // namespace
