// Writing the flight options: every option that has a keyword, in a fixed
// order. NOEXAIRVW, the options without keyword and the ignored keywords are
// not written, so a saved file keeps those at their defaults when read back.

#include <stdio.h>

#include "core/avtext.h"
#include "core/kwassert.h"
#include "core/avstdsink.h"
#include "world/data/avflightconfig.h"

namespace {

// The name of a code, or null when the code has none (no line is written).
const char *NameOf(int code, const char *const names[], int n)
{
    // The upper bound is exclusive: with five smoke names, code 4 gives NULL the word and code 5
    // gives a null pointer.
    return (code >= 0 && code < n) ? names[code] : nullptr;
}

void Flag(FILE *fp, const char *keyword, int value)
{
    fprintf(fp, "%s %s\n", keyword, AvTrueFalseString(value));
}

void Named(FILE *fp, const char *keyword, const char *name)
{
    // Leaving the line out means that a later load keeps whatever value the option then has.
    if (name != nullptr) {
        fprintf(fp, "%s %s\n", keyword, name);
    }
}

}  // namespace

// The result of each print is not looked at: a write error stays set in the stream, so one check
// after the last line covers them all.
int AvFlightConfig::Save(const char *fileName) const
{
    // The position of a name is its option's code, so the order must follow the enumeration. The
    // assertions below catch a missing name but not two that are swapped.
    static const char *const smokeNames[] = {"CIRCLE", "NOODLE", "TOWEL", "SOLID", "NULL"};
    static const char *const cloudNames[] = {"FLAT", "SOLID"};
    static const char *const environmentNames[] = {"DAY", "NIGHT"};
    static_assert(KW_COUNT_OF(smokeNames) == AVSMOKE_NULL + 1, "one name per smoke type");
    static_assert(KW_COUNT_OF(cloudNames) == AVCLOUD_SOLID + 1, "one name per cloud type");
    static_assert(KW_COUNT_OF(environmentNames) == AVENVIRONMENT_NIGHT + 1, "one name per environment");
    FILE *fp = fopen(fileName, "w");
    if (fp == nullptr) {
        avStderr.Printf("Cannot Write Config File.");
        return 0;
    }
    Named(fp, "SMOKETYPE", NameOf(smokeType, smokeNames, (int)KW_COUNT_OF(smokeNames)));
    fprintf(fp, "SMOKETIME %lf\n", smokeTime);
    fprintf(fp, "SMOKESTEP %d\n", smokeStep);
    Flag(fp, "DRWSHADOW", drawShadow);
    Flag(fp, "HRIZNGRAD", horizonGradation);
    Flag(fp, "DRAWCLOUD", drawCloud);
    Named(fp, "CLOUDTYPE", NameOf(cloudType, cloudNames, (int)KW_COUNT_OF(cloudNames)));
    Flag(fp, "GBLACKOUT", blackOut);
    Flag(fp, "ACCURATET", accurateTime);
    Flag(fp, "AUTORUDDR", autoRudder);
    Flag(fp, "MIDAIRCOL", midAirCollision);
    Flag(fp, "SHADWDEAD", shadowSwitch);
    Flag(fp, "DRAWORDIN", drawOrdnance);
    Flag(fp, "COARSEWPN", coarseWeapons);
    // The underscores are part of the keyword, which the reader matches exactly.
    Flag(fp, "DRAWFOG__", drawFog);
    // Written as a number because the option has more than two levels; the reader also takes TRUE
    // as 1 and FALSE as 0.
    fprintf(fp, "ZBUFFQUAL %d\n", zBufferQuality);
    // The quotes keep a name with blanks together as one word when the line is split.
    fprintf(fp, "DEFAIRPLN \"%s\"\n", defaultAirplane);
    Flag(fp, "HUDALWAYS", hudAlways);
    Flag(fp, "JSCALIBRA", joystickCalibration);
    // Lengths carry their unit and two decimals: 20000.0 becomes 20000.00m.
    fprintf(fp, "VISIBILIT %.2lfm\n", visibility);
    fprintf(fp, "AIRLVODTL %d\n", airplaneLevelOfDetail);
    Flag(fp, "DRWPLRNAM", drawPlayerNames);
    Flag(fp, "DRWLITDAY", drawLightsByDay);
    Flag(fp, "TRANSPARE", transparency);
    Flag(fp, "TRSPVAPOR", transparentVapor);
    Flag(fp, "TRSPSMOKE", transparentSmoke);
    Flag(fp, "LANDANWHR", landAnywhere);
    Flag(fp, "DRAWVJSTK", drawVirtualJoystick);
    Named(fp, "ENVIRONME", NameOf(environment, environmentNames, (int)KW_COUNT_OF(environmentNames)));
    fprintf(fp, "DEFFIELD_ \"%s\"\n", defaultField);
    fprintf(fp, "DEFSTPOS_ \"%s\"\n", defaultStartPosition);
    fprintf(fp, "GNDLVODTL %d\n", groundLevelOfDetail);
    Flag(fp, "JSWARNING", joystickNotice);
    Flag(fp, "TRSPLATER", transparencyLater);
    Flag(fp, "CAMERADLY", cameraDelay);
    Flag(fp, "NOINSTPNL", noInstrumentPanel);
    Flag(fp, "OGLSTCLUD", cloudDrawing);
    Flag(fp, "OGLSTEXPL", explosionDrawing);
    Flag(fp, "OGLSTWEPN", weaponDrawing);
    // Six decimals shorten the default 0.8660254037844386 to 0.866025. The length read back is
    // then about 0.9999997, within the slack of the table's reader, which keeps such a direction
    // without normalising it again, so the next save prints the same line.
    fprintf(fp, "LIGHTSRCD %lf %lf %lf\n", lightDirection.x(), lightDirection.y(), lightDirection.z());
    fprintf(fp, "RADARALTI %.2lfm\n", radarAltitude);
    Flag(fp, "GDTEXTURE", groundTexture);
    Flag(fp, "RLTEXTURE", runwayLightTexture);
    // A file that could not be written whole is no saved file.
    int written = ferror(fp) == 0 ? 1 : 0;
    // The error flag is fetched before this line because the stream may not be used once it is
    // closed.
    if (fclose(fp) != 0 || written != 1) {
        avStderr.Printf("Cannot Write Config File.");
        return 0;
    }
    return 1;
}
