/*
 * Fills the flight options from defaults, presets or keyword lines and writes them back as such
 * lines. Load passes each line to SendCommand, which splits it and leaves its meaning to the
 * keyword table. Loading does not restore the defaults first, so an option the file leaves out
 * keeps its present value.
 */
#include "world/data/avflightconfig.h"

#include <stdio.h>
#include <string.h>

#include "core/avstdsink.h"
#include "core/kwreadtext.h"
#include "world/data/avflightconfiglocal.h"

namespace {

// The drawing switches that both presets set together.
void SetQualitySwitches(AvFlightOptions &c, int on)
{
    c.horizonGradation = c.drawShadow = c.drawCloud = c.drawOrdnance = c.transparency = on;
    c.transparentSmoke = c.transparentVapor = c.transparencyLater = c.drawFog = on;
    c.groundTexture = c.runwayLightTexture = on;
    // This switch runs against the others: coarse weapons are the cheaper drawing, so on = 1
    // clears it.
    c.coarseWeapons = on == 1 ? 0 : 1;
}

}  // namespace

// The comparison heeds case and looks at the beginning only: TRUEX counts as true, while a
// small-letter true prints the message and gives 0.
int AvCmdTrueFalse(const char *word)
{
    if (strncmp(word, "TRUE", 4) == 0) {
        return 1;
    }
    if (strncmp(word, "FALSE", 5) != 0) {
        avStderr.Printf("AvCmdTrueFalse : Unknown String %s\n", word);
    }
    return 0;
}

AvFlightConfig::AvFlightConfig()
{
    SetDefault();
}

void AvFlightConfig::SetDefault()
{
    smokeType = AVSMOKE_TOWEL;
    smokeTime = 30.0;
    smokeStep = 4;
    killOnCrash = 1;
    horizonGradation = 1;
    drawShadow = 1;
    drawCloud = 1;
    cloudAltitude = 4000.0;
    cloudType = AVCLOUD_SOLID;
    blackOut = 1;
    landAnywhere = 0;
    midAirCollision = 1;
    autoRudder = 1;
    shadowSwitch = 1;
    drawOrdnance = 1;
    drawFog = 1;
    zBufferQuality = 1;
    hudAlways = 0;
    joystickCalibration = 0;
    coarseWeapons = 0;
    drawPlayerNames = 1;
    drawLightsByDay = 1;
    transparency = 1;
    transparentVapor = 0;
    transparentSmoke = 0;
    transparencyLater = 0;
    cloudDrawing = 1;
    explosionDrawing = 1;
    weaponDrawing = 1;
    groundTexture = 1;
    runwayLightTexture = 1;
    showUserName = 0;
    cameraDelay = 0;
    joystickNotice = 1;
    drawVirtualJoystick = 1;
    noInstrumentPanel = 0;
    suppressMarkers = 0;
    airplaneLevelOfDetail = 0;
    groundLevelOfDetail = 0;
    // No name of its own: until one is chosen, the data folder's first
    // airplane, field and start position are offered.
    AvCopyFlightOptionText(defaultAirplane, "");
    AvCopyFlightOptionText(defaultField, "");
    AvCopyFlightOptionText(defaultStartPosition, "");
    environment = AVENVIRONMENT_DAY;
    visibility = 20000.0;
    radarAltitude = 304.8;
    noExternalAirplaneView = 0;
    // Already of unit length: 0.75 + 0.25 = 1 for the squares.
    lightDirection.Set(0.0, 0.8660254037844386, -0.5);
    accurateTime = 1;
}

int AvFlightConfig::SendCommand(const char *line)
{
    KwLineWords words(line, KwDataWords(32));
    // Blank lines count as accepted, so they do not turn the result of Load into 0.
    if (words.Count() == 0) {
        return 1;
    }
    return AvApplyFlightOptionWords(*this, words.Count(), words.Words());
}

int AvFlightConfig::Load(const char *fileName)
{
    FILE *fp = KwOpenForReading(fileName, "r");
    if (fp == nullptr) {
        return 0;
    }
    KwReadPlace place(fileName);
    int result = 1;
    KwString line;
    const char *text;
    while ((text = KwReadDataLine(line, fp)) != nullptr) {
        place.NextLine();
        // A refused line only marks the result; the lines before and after it stay applied, so a
        // return of 0 can still leave changed options.
        if (SendCommand(text) != 1) {
            avStderr.Printf("Unrecognizable Line : %s\n", text);
            result = 0;
        }
    }
    fclose(fp);
    return result;
}

int AvFlightConfig::Save(const char *fileName) const
{
    FILE *fp = fopen(fileName, "w");
    if (fp == nullptr) {
        avStderr.Printf("Cannot Write Config File.");
        return 0;
    }
    AvWriteFlightOptionLines(fp, *this);
    // A file that could not be written whole is no saved file.
    int written = ferror(fp) == 0 ? 1 : 0;
    // The stream is closed first in this test, so it is closed even after a write error. The close
    // can fail by itself, since buffered text may go out only then.
    if (fclose(fp) != 0 || written != 1) {
        avStderr.Printf("Cannot Write Config File.");
        return 0;
    }
    return 1;
}

// Sets just the options named here and in SetQualitySwitches; others, such as visibility and
// groundLevelOfDetail, keep their values.
void AvFlightConfig::SetHighQualityPreset()
{
    SetQualitySwitches(*this, 1);
    smokeType = AVSMOKE_SOLID;
    smokeTime = 60.0;
    smokeStep = 1;
    cloudType = AVCLOUD_SOLID;
    zBufferQuality = 2;
    airplaneLevelOfDetail = 0;
}

// The cloud type is left as it is.
void AvFlightConfig::SetLowQualityPreset()
{
    SetQualitySwitches(*this, 0);
    smokeType = AVSMOKE_CIRCLE;
    smokeTime = 15.0;
    smokeStep = 8;
    zBufferQuality = 0;
    airplaneLevelOfDetail = 2;
}
