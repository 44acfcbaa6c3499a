#ifndef AVKEYQUEUE_H
#define AVKEYQUEUE_H

#include "world/input/avinput.h"

// The queue of key presses that the window procedure fills and the engine
// empties, oldest first. It holds at most 1024 codes, wheel notches included,
// so that a long stretch in which nothing reads it (a modal dialog) cannot
// make it grow without bound.

class AvKeyQueue
{
public:
    enum { CAPACITY = 1024, WHEEL_NOTCH = 120 };

    // Appends a key press: the AVKEY code of the virtual key, when it has one
    // and there is room. KWOK when queued.
    int PushVirtualKey(int virtualKey);
    // Appends WHEELUP for each whole notch turned away from the user,
    // WHEELDOWN for each toward; a part of a notch queues nothing.
    void PushWheel(int distance);
    int Push(int code);  // KWOK, or KWERR when full or the code is 0
    int Pop();           // the oldest code, 0 when empty
    int Count() const
    {
        return count;
    }

private:
    int codes[CAPACITY];
    int head = 0, count = 0;
};

// The queue of the main window, while it exists (the window layer creates
// and deletes it). AvPopKeyCode (world/input/avinput.h) takes from it, 0 when
// there is no queue or it is empty.
extern AvKeyQueue *avKeyQueue;

// Whether a system key goes to the default procedure: Alt+F4 (F4 with the
// context bit 29 of lParam) closes the engine's stand-alone window; in every
// other window, and for every other key, it is taken as a key press.
int AvSystemKeyCloses(int virtualKey, unsigned long lParam, int standAlone);

#endif
