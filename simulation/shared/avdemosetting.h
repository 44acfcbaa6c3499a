#ifndef AVDEMOSETTING_H
#define AVDEMOSETTING_H

// AvDemoSetting: one demonstration's settings and running state. The caller
// owns it and passes the same object to AvSimulation::PrepareDemo and to
// every AvSimulation::DemoOneStep. Times are simulation times in seconds; a
// time not above KwTolerance means "none".

#include "geometry/kwvec.h"

class AvAirplane;
class AvGround;

// What a demonstration shows.
enum {
    AVDEMO_DOGFIGHT = 0,  // two airplanes fight; the camera shows pairs
    AVDEMO_LANDING = 1,   // the player airplane lands under its landing autopilot
    AVDEMO_AIRSHOW = 2,   // a display team flies its manoeuvres
    AVDEMO_SPECTATOR = 3  // a scripted scene watched from the ground
};

// The viewpoints a landing demonstration may change among, as indices of
// AvDemoSetting::viewFlags.
enum {
    AVDEMO_VIEW_COCKPIT = 0,
    AVDEMO_VIEW_SPOTPLANE = 1,
    AVDEMO_VIEW_ILS = 2,
    AVDEMO_VIEW_AIRTOGROUND = 3,
    AVDEMO_VIEW_GROUNDTOAIR = 4,
    AVDEMO_VIEW_AIRTOAIR1 = 5,
    AVDEMO_VIEW_AIRTOAIR2 = 6,
    AVDEMO_NUM_VIEW = 7
};

enum { AVDEMO_NUM_AIRPLANE_SLOT = 20 };

// The end time an air show gets when its caller gives none (s): a show
// whose manoeuvre can never report done (a broken chain of airplanes, a
// team too small for its figure) still ends.
const double AVDEMO_AIRSHOW_BACKSTOP = 300.0;

class AvDemoSetting
{
public:
    // Every viewpoint enabled, a change every 20 s, nothing else chosen.
    explicit AvDemoSetting(int kind);

    int kind;
    double endTime = 0.0;
    double nextViewChange = 0.0;
    int userBreak = 0;  // 1 after a key ended the demonstration
    double abortTime = 0.0;
    int viewFlags[AVDEMO_NUM_VIEW];  // 1 = enabled
    double interval;                 // s between viewpoint changes
    KwVec3 showCentre;
    AvGround *viewGround;
    int show;
    // Slots 1 to 10 at indices 0 to 9, slots -1 to -10 at 10 to 19.
    AvAirplane *airplanes[AVDEMO_NUM_AIRPLANE_SLOT];
    int scene, sceneStep;
    double sceneTimer;
};

#endif
