#ifndef AVWORLDOPERATIONS_H
#define AVWORLDOPERATIONS_H

// The world's operations that join its templates and its simulation:
// adding objects, start positions, the choosers and the flight files, as
// functions over the world's public face. AvWorld's methods of the same
// names forward here, and each answers as AvWorld's header says
// (simulation/world/avworld.h).

#include "core/kwarray.h"
#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"

class AvAirplane;
class AvChooserInput;
class AvField;
class AvGround;
class AvSimulation;
class AvStartPositionInfo;
class AvWorld;
struct AvFlightFilePrecision;

// ---- adding objects (avworldadd.cpp, avworldreload.cpp) ----
AvAirplane *AvAddWorldAirplane(AvWorld &world, const char *name, int player, unsigned key);
AvGround *AvAddWorldGround(AvWorld &world, const char *name, unsigned key);
AvField *AvAddWorldField(AvWorld &world, const char *name, const KwVec3 &position, const KwAttitude &attitude,
                         int loadObjects, unsigned iffMask);
int AvDisableGroundFire(AvSimulation *simulation);
int AvStopAircraftCarriers(AvSimulation *simulation);
void AvReloadGroundProperty(const AvWorld &world, AvGround &ground);
int AvReplaceAirplaneType(const AvWorld &world, AvAirplane &airplane, const char *name);

// ---- start positions (avworldstart.cpp) ----
int AvGetStartPositionInfo(const AvWorld &world, AvStartPositionInfo &info, int fieldId, const char *name);
int AvSettleAirplane(const AvWorld &world, AvAirplane &airplane, int fieldId, const char *name);
int AvFindStartRunway(const AvWorld &world, KwVec3 corners[4], KwVec3 &point, const char *name);

// ---- choosers (avworldchoose.cpp); a null input reads the platform's ----
int AvChooseField(AvWorld &world, AvChooserInput *chooserInput, char *name, int size);
int AvChooseStartPosition(AvWorld &world, AvChooserInput *chooserInput, char *name, int size,
                          const char *fieldName);
int AvChooseAirplane(AvWorld &world, AvChooserInput *chooserInput, char *name, int size, KwArray<int> &loading,
                     int &smoke, int &fuel, const char *defaultName, int allowAAM, int allowAGM, int allowBomb,
                     int allowRocket);

// ---- flight files (avflightfileread.cpp, avflightfilewrite.cpp) ----
int AvReadFlightFile(AvWorld &world, const char *fileName, const KwVec3 &offsetPosition,
                     const KwAttitude &offsetAttitude, int staticObjects);
int AvLoadFlightFile(AvWorld &world, const char *fileName);
int AvSaveFlightFile(const AvWorld &world, const char *fileName, const AvFlightFilePrecision &precision);

#endif
