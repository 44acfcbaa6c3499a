#ifndef AVREPLAYMODE_H
#define AVREPLAYMODE_H

// Replay modes: how the replay clock moves per frame. The simulation's
// recorder runs them; the record-edit window's buttons choose them.
enum {
    AVREPLAY_PLAY = 0,
    AVREPLAY_FAST_FORWARD = 1,
    AVREPLAY_VERY_FAST_FORWARD = 2,
    AVREPLAY_FAST_REWIND = 3,
    AVREPLAY_VERY_FAST_REWIND = 4,
    AVREPLAY_PAUSE = 5
};

#endif
