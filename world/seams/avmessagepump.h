#ifndef AVMESSAGEPUMP_H
#define AVMESSAGEPUMP_H

// Handles the window messages waiting for the program's windows and returns
// at once, so that a long load does not freeze the window: the window
// system's pump (world/seams/avwindow.h). The Windows layer dispatches them;
// the null layer only counts the calls.

#include "world/seams/avwindow.h"

inline void AvProcessMessages()
{
    avWindowSystem.Get().ProcessMessages();
}

#endif
