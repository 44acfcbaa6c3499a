#ifndef AVFLIGHTOPTIONS_H
#define AVFLIGHTOPTIONS_H

// AvFlightOptions: the engine's flight options as a plain record: how smoke,
// clouds, shadows, fog, transparency and detail are drawn, which rules the
// simulation applies, the environment and visibility, and the default
// airplane, field and start position. Flags are the integers 1 and 0. The
// keyword of each option's line in "config/flight.cfg" is given beside it;
// AvFlightConfig (avflightconfig.h) sets the defaults, reads and writes them.

#include "geometry/kwvec.h"

enum { AVSMOKE_CIRCLE = 0, AVSMOKE_NOODLE = 1, AVSMOKE_TOWEL = 2, AVSMOKE_SOLID = 3, AVSMOKE_NULL = 4 };
enum { AVCLOUD_FLAT = 0, AVCLOUD_SOLID = 1 };
enum { AVENVIRONMENT_DAY = 0, AVENVIRONMENT_NIGHT = 1 };
enum { AVFLIGHTCONFIG_TEXT_SIZE = 256 };

struct AvFlightOptions
{
    int smokeType;      // SMOKETYPE, AVSMOKE_
    double smokeTime;   // SMOKETIME, s of trail kept
    int smokeStep;      // SMOKESTEP, step between the trail samples drawn
    int killOnCrash;    // no keyword: a crash kills the airplane
    int horizonGradation;  // HRIZNGRAD (SIMPLHRZN inverted)
    int drawShadow;     // DRWSHADOW
    int drawCloud;      // DRAWCLOUD
    double cloudAltitude;  // no keyword, m
    int cloudType;      // CLOUDTYPE, AVCLOUD_
    int blackOut;       // GBLACKOUT
    int landAnywhere;   // LANDANWHR
    int midAirCollision;  // MIDAIRCOL
    int autoRudder;     // AUTORUDDR
    int shadowSwitch;   // SHADWDEAD
    int drawOrdnance;   // DRAWORDIN
    int drawFog;        // DRAWFOG__
    int zBufferQuality;  // ZBUFFQUAL, 0 to 3
    int hudAlways;      // HUDALWAYS
    int joystickCalibration;  // JSCALIBRA
    int coarseWeapons;  // COARSEWPN
    int drawPlayerNames;  // DRWPLRNAM
    int drawLightsByDay;  // DRWLITDAY
    int transparency;   // TRANSPARE
    int transparentVapor;  // TRSPVAPOR
    int transparentSmoke;  // TRSPSMOKE
    int transparencyLater;  // TRSPLATER
    int cloudDrawing;   // OGLSTCLUD
    int explosionDrawing;  // OGLSTEXPL
    int weaponDrawing;  // OGLSTWEPN
    int groundTexture;  // GDTEXTURE
    int runwayLightTexture;  // RLTEXTURE
    int showUserName;   // no keyword: the distance set by a network server
    int cameraDelay;    // CAMERADLY
    int joystickNotice;  // JSWARNING
    int drawVirtualJoystick;  // DRAWVJSTK
    int noInstrumentPanel;  // NOINSTPNL
    int suppressMarkers;  // no keyword: set by the spectator demonstration
    int airplaneLevelOfDetail;  // AIRLVODTL
    int groundLevelOfDetail;    // GNDLVODTL
    char defaultAirplane[AVFLIGHTCONFIG_TEXT_SIZE];        // DEFAIRPLN
    char defaultField[AVFLIGHTCONFIG_TEXT_SIZE];           // DEFFIELD_
    char defaultStartPosition[AVFLIGHTCONFIG_TEXT_SIZE];   // DEFSTPOS_
    int environment;    // ENVIRONME, AVENVIRONMENT_
    double visibility;  // VISIBILIT, m
    double radarAltitude;  // RADARALTI, m
    int noExternalAirplaneView;  // NOEXAIRVW (read, never written)
    KwVec3 lightDirection;  // LIGHTSRCD, unit vector
    int accurateTime;   // ACCURATET: integrate in sub-steps
};

#endif
