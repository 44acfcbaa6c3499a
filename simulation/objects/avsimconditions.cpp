/*
 * Keeps the flight options and carries them over to the weather, the fields' lighting, the
 * airplanes' missiles and the clouds. The options come first; the other steps act on the fields
 * and airplanes in the object table at the moment of the call, so those added later need another
 * call.
 */
#include "simulation/objects/avsimconditions.h"

#include "core/kwlog.h"
#include "simulation/objects/avsimobjects.h"
#include "world/weapons/avweapontype.h"

// Sets the environment number only; the fields keep their brightness until
// ApplyEnvironmentToFields runs.
int AvSimConditions::LoadFlightConfig(const char *fileName)
{
    const int result = config.Load(fileName);
    environment = config.environment;
    weather.SetFog(config.drawFog);
    weather.SetVisibility(config.visibility);
    return result;
}

// Reaches the options alone: the environment and weather values copied by LoadFlightConfig stay as
// they were.
int AvSimConditions::ApplyConfigLine(const char *line)
{
    return config.SendCommand(line);
}

int AvSimConditions::SetFogVisibility(int fog, const double &visibility)
{
    config.drawFog = 1;
    config.visibility = visibility;
    weather.SetFog(fog);
    weather.SetVisibility(visibility);
    return 1;
}

// Day lights the fills and lines fully and dims the points and approach
// lights; night dims the fills and lines and lights the points fully. Any
// other environment leaves the sceneries as they are.
void AvSimConditions::ApplyEnvironmentToFields()
{
    if (environment != 0 && environment != 1) {
        return;
    }
    const double surface = environment == 0 ? 1.0 : 0.1;
    const double lights = environment == 0 ? 0.7 : 1.0;
    const KwArray<AvField *> &fields = objects.Fields();
    for (int i = 0; i < fields.GetN(); ++i) {
        fields[i]->SetDrawingBrightness(surface, surface, lights);
    }
}

void AvSimConditions::RemoveAirToAirMissilesWhenBarred()
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    // Any value of allowAAM but 1 bars the missiles; with 1 the loop ends before its first
    // airplane.
    for (int i = 0; allowAAM != 1 && i < airplanes.GetN(); ++i) {
        if (airplanes[i]->GetProperty().GetNumWeapon(AVWEAPON_AIM9) > 0) {
            airplanes[i]->SendCommand("INITIAAM 0");
        }
        if (airplanes[i]->GetProperty().GetNumWeapon(AVWEAPON_AIM120) > 0) {
            airplanes[i]->SendCommand("INITAAMM 0");
        }
    }
}

void AvSimConditions::MakeCloudsOnce(const KwVec3 &centre)
{
    // Each kind is guarded by its own count, so repeated calls add nothing once clouds exist. For
    // solid clouds an altitude of 3000 is passed on as 2600 and 3400.
    const double altitude = config.cloudAltitude;
    if (config.cloudType == AVCLOUD_FLAT && clouds.GetCount() == 0) {
        KwLog(KWLOG_INFO, "Building Cloud\n");
        clouds.Make(16, centre, 20000.0, 1000.0, altitude);
    } else if (config.cloudType == AVCLOUD_SOLID && solidClouds.GetCount() == 0) {
        solidClouds.Make(12, centre, 30000.0, 6000.0, altitude - 400.0, altitude + 400.0);
    }
}
