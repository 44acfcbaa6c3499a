#ifndef AVSCREENMESSAGEDRAW_H
#define AVSCREENMESSAGEDRAW_H

#include "platform/avscreenmessage.h"

// Begins a frame and paints the console into it, without showing the frame
// (the console's Draw shows it).
void AvScreenMessagePaintFrame(AvScreenMessage &console);

#endif
