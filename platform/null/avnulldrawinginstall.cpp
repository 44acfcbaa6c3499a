// Installs the null layer's drawing before main runs. The objects have no
// state and trivial destruction, so drawing from other static objects'
// constructors or destructors stays safe in any order.

#include "platform/null/avnulldrawing.h"

namespace {

AvNullModelDrawing nullModelDrawing;
AvNullSceneryDrawing nullSceneryDrawing;

const bool installed = (kwModelDrawing.Set(&nullModelDrawing), kwSceneryDrawing.Set(&nullSceneryDrawing), true);

}  // namespace
