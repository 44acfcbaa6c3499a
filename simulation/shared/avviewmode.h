#ifndef AVVIEWMODE_H
#define AVVIEWMODE_H

// The view modes: the number that chooses how the camera looks at the
// scene. Every caller (view buttons, demonstrations, network loops, the
// frame step's sub-windows) writes these same values.

enum AVVIEWMODE {
    AVVIEW_COCKPIT = 0,
    AVVIEW_OUTSIDE1 = 1,  // the spot-point stages of the outside view
    AVVIEW_OUTSIDE2 = 2,
    AVVIEW_OUTSIDE3 = 3,
    AVVIEW_OUTSIDE4 = 4,  // 30 m above, 10 m south, looking down
    AVVIEW_COMPUTERAIRPLANE = 5,
    AVVIEW_WEAPON = 6,
    AVVIEW_AIRTOAIR = 7,
    AVVIEW_AIRTOAIR_REVERSE = 8,
    AVVIEW_SIDE = 9,
    AVVIEW_CARRIER = 10,
    AVVIEW_OUTSIDEFIXED = 13,  // keeps its world direction
    AVVIEW_OUTSIDECHASE = 14,  // turns with the airplane
    AVVIEW_BOMBING = 15,
    AVVIEW_TOWER = 16,
    AVVIEW_GROUNDTOTARGET = 17,
    AVVIEW_TARGETTOGROUND = 18,
    AVVIEW_SPOTPLANE = 19,
    AVVIEW_PLAYERWEAPON_OLDEST = 20,
    AVVIEW_PLAYERWEAPON_NEWEST = 21,
    AVVIEW_REAR = 22,
    AVVIEW_RIGHT45 = 23,
    AVVIEW_LEFT45 = 24,
    AVVIEW_RIGHT90 = 25,
    AVVIEW_LEFT90 = 26,
    AVVIEW_LOCKEDTARGET = 28,
    AVVIEW_GHOST = 29,
    AVVIEW_TOWERBEHIND = 30,
    AVVIEW_TOWERBEHIND_CLOSE = 31,
    AVVIEW_TOWER_NOZOOM = 32,
    AVVIEW_TURNPITCH = 33,
    AVVIEW_TURNTURN = 34,
    AVVIEW_TURNHEADING = 35,
    AVVIEW_EXTRACAMERA = 36
};

#endif
