#ifndef AVDEMOSCENES_H
#define AVDEMOSCENES_H

// The demonstration scene menu: twelve ready-made scenes (0 to 11) around
// an airliner at a large airport, watched from the ground or the air:
//    0 take-off, a pass over the show centre, a pass by the tower, landing
//    1 two airliners landing side by side (here: at the two airports)
//    2 a formation fly-past of the airliner and a display team of nine
//    3 three arrivals turning in one after the other
//    4 cross-country from the second airport, landing at the first
//    5 supersonic cruise        6 overtaking slower jets high up
//    7 a landing demonstration  8, 9 the airliner's air shows (pitch-up breaks)
//   10 an escort of four over a runway or carrier, 11 the same with a bomber
// AvPrepareDemoScene fills a demonstration setting and adds the scene's
// airplanes to the world's prepared simulation; the demonstration then runs
// through AvSimulation::PrepareDemo and DemoOneStep, whose spectator kind
// runs the scene's script each step (AvFlightOrders::RunSpectatorScene).
//
// The scenes look for named things in the loaded fields and templates;
// every name they use stands in the table below (AvGetDemoSceneNames), so
// a data folder of other names needs only another table. The sample
// folder's scene world is two fields: the first airport as field 0, the
// second airport as field 1, 40 km east (AvAddDemoSceneFields).

#include "geometry/kwvec.h"

class AvDemoSetting;
class AvWorld;

enum { AVDEMOSCENE_COUNT = 12 };

struct AvDemoSceneNames
{
    const char *firstField, *secondField;  // field templates of field 0 and field 1
    KwVec3 secondFieldPosition;
    const char *airliner;      // the scenes' own airplane
    const char *displayJet;    // the display team's
    const char *escortFighters[2];
    const char *bomber;
    const char *firstRunways[4];   // start positions of field 0: two per landing direction
    const char *secondRunways[4];  // start positions of field 1
    // ILS ground objects: the first airport's main runway both ways, the
    // second's both ways (scene 1 lands one airliner at each).
    const char *ils[4];
    const char *showCentre;    // regions (tags) of field 0
    const char *tower;
    const char *turnPoints[2];  // where the arrivals of scene 3 start, left and right of the runway
    double arrivalHeading;      // rad: they fly downwind, the opposite way to the landing on ils[0]
    const char *airport;        // the first airport as a whole
};

const AvDemoSceneNames &AvGetDemoSceneNames();

// The scene world's fields that the world's prepared simulation lacks (the
// first when it has none, the second when it has one), with their ground
// objects; 1 when both are there.
int AvAddDemoSceneFields(AvWorld &world);

// 1 when the scene was set up (also for a number above 11, which only
// resets the setting to an empty spectator scene of that number); 0 when a
// name it needs is missing (airplanes added before stay).
int AvPrepareDemoScene(AvWorld &world, AvDemoSetting &setting, unsigned scene);

#endif
