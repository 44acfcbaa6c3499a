#ifndef AVMESSAGEPUMP_H
#define AVMESSAGEPUMP_H

// Handles the window messages waiting for the program's windows and returns
// at once, so that a long load does not freeze the window. The Windows layer
// dispatches them; the null layer only counts the calls.

void AvProcessMessages();

#endif
