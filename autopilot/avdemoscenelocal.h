#ifndef AVDEMOSCENELOCAL_H
#define AVDEMOSCENELOCAL_H

// What the scene files share: the setting's slots, the scene airplanes'
// placing and autopilots, and the set-ups of the scenes far from the
// airports (avdemoscenesfar.cpp).

#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"

class AvAirplane;
class AvDemoSetting;
class AvFormation;
class AvGotoPosition;
class AvGround;
class AvLandingAutopilot;
class AvWorld;
struct AvDemoSceneNames;

// Slot 1 to 10 or -1 to -10 of the setting.
AvAirplane *&AvSceneSlot(AvDemoSetting &setting, int slot);
// The template added to the world (as the player with player 1) into the
// slot (none for 0); null when it cannot be made.
AvAirplane *AvSceneAdd(AvWorld &world, AvDemoSetting &setting, int slot, const char *name, int player);
void AvScenePlace(AvAirplane &a, const KwVec3 &position, const KwAttitude &attitude, const KwVec3 &velocity);
// Gear up and the thrust vector set: flying from the scene's start.
void AvSceneAirborne(AvAirplane &a, double thrustVector);
// A go-to autopilot to the goal at the speed, with its minimum altitude 0;
// straight 1 flies on wings level without turning toward the goal.
AvGotoPosition *AvSceneGoTo(const KwVec3 &goal, double speed, int straight);
// A landing autopilot set up for the airplane with a bank limit of 90
// degrees, on that ILS (or the one it finds itself for null), installed.
AvLandingAutopilot *AvSceneLandOn(AvAirplane &a, AvGround *ils, int clearingPath);
AvFormation *AvSceneFormation(const AvAirplane &leader, const KwVec3 &slot, int followGear);

int AvPrepareCruiseScene(AvWorld &world, AvDemoSetting &setting, const AvDemoSceneNames &n, double height,
                         int overtaking);
int AvPrepareLandingScene(AvWorld &world, AvDemoSetting &setting, const AvDemoSceneNames &n);
int AvPrepareEscortScene(AvWorld &world, AvDemoSetting &setting, const AvDemoSceneNames &n, int bomber);

#endif
