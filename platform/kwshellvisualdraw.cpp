// The rendering layer's switches that the model readers consult. They live
// in the portable part of the layer, so every build has them, with or
// without a device.

#include "platform/kwshellvisualdraw.h"

int kwShellVisualTessellate = 0;
int kwShellVisualTrspMask = 255;
