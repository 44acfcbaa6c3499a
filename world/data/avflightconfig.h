#ifndef AVFLIGHTCONFIG_H
#define AVFLIGHTCONFIG_H

// AvFlightConfig: the engine's flight options, kept in "config/flight.cfg"
// (relative to the data folder): how smoke, clouds, shadows, fog,
// transparency and detail are drawn, which rules the simulation applies, the
// environment and visibility, and the default airplane, field and start
// position. Flags are the integers 1 and 0.
//
// The file is one keyword line per option, the keyword matched exactly:
//   SMOKETYPE SOLID
//   SMOKETIME 30.000000
//   DRWSHADOW TRUE
//   VISIBILIT 20000.00m
//   DEFAIRPLN "SAMPLE_TRAINER"
//   LIGHTSRCD 0.000000 0.866025 -0.500000
// Load applies every line (a bad line prints "Unrecognizable Line : %s\n" on
// avStderr and the rest is still read); Save writes every option that has a
// keyword, in a fixed order. The no-external-view flag and the options
// without keyword are not written.

#include "geometry/kwvec.h"

enum { AVSMOKE_CIRCLE = 0, AVSMOKE_NOODLE = 1, AVSMOKE_TOWEL = 2, AVSMOKE_SOLID = 3, AVSMOKE_NULL = 4 };
enum { AVCLOUD_FLAT = 0, AVCLOUD_SOLID = 1 };
enum { AVENVIRONMENT_DAY = 0, AVENVIRONMENT_NIGHT = 1 };
enum { AVFLIGHTCONFIG_TEXT_SIZE = 256 };

class AvFlightConfig
{
public:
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
    int noExternalAirplaneView;  // NOEXAIRVW
    KwVec3 lightDirection;  // LIGHTSRCD, unit vector
    int accurateTime;   // ACCURATET: integrate in sub-steps

    AvFlightConfig();
    void SetDefault();
    // One line of the file language; 1 when accepted. A line without words
    // is accepted; an unknown keyword or a value it cannot take is not.
    int SendCommand(const char *line);
    // 0 when the file cannot be opened (the record is unchanged) or any line
    // was refused; 1 otherwise.
    int Load(const char *fileName);
    // 0, after "Cannot Write Config File." on avStderr, when the file cannot
    // be created.
    int Save(const char *fileName) const;
    void SetHighQualityPreset();
    void SetLowQualityPreset();
};

// 1 for a word beginning with TRUE, 0 for one beginning with FALSE; any other
// word gives 0 after "AvCmdTrueFalse : Unknown String %s\n" on avStderr.
int AvCmdTrueFalse(const char *word);

#endif
