#ifndef AVSIMCLOCK_H
#define AVSIMCLOCK_H

// AvSimClock: the running flight's time. The frame step advances it, the
// replay moves it back and forth; everything else reads it.

struct AvSimClock
{
    double now = 0.0;  // s since the start of the flight
    double end = 0.0;  // s; 0 while the flight goes on, set once by the end timer
};

#endif
