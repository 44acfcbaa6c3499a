#ifndef AVSIMCONDITIONS_H
#define AVSIMCONDITIONS_H

// AvSimConditions: what the running flight flies in: the flight options of
// "config/flight.cfg", the weather, the flat and solid clouds, the sky,
// day or night, and whether air-to-air missiles are allowed. The flight file and
// the dialogs set them; every other part reads them. Day and night light
// the fields' sceneries, so the conditions reach the object table's fields.

#include "geometry/kwvec.h"
#include "world/data/avflightconfig.h"
#include "world/sky/avcloud.h"
#include "world/sky/avsky.h"
#include "world/sky/avsolidcloud.h"
#include "world/sky/avweather.h"

class AvSimObjects;

class AvSimConditions
{
public:
    explicit AvSimConditions(AvSimObjects &objects) : objects(objects)
    {
    }

    // The file into the flight options, then environment, fog and
    // visibility from them; the reader's result (options applied either way).
    int LoadFlightConfig(const char *fileName);
    int ApplyConfigLine(const char *line);
    AvFlightConfig &GetFlightConfig()
    {
        return config;
    }
    const AvFlightConfig &GetFlightConfig() const
    {
        return config;
    }
    int SetBlackOut(int on)  // 1
    {
        config.blackOut = on;
        return 1;
    }
    int SetMidAirCollision(int on)  // 1
    {
        config.midAirCollision = on;
        return 1;
    }
    int SetCanLandAnywhere(int on)  // 1
    {
        config.landAnywhere = on;
        return 1;
    }
    int SetShowUserName(int distance)  // 1
    {
        config.showUserName = distance;
        return 1;
    }
    int SetNoExternalAirplaneView(int on)  // 1
    {
        config.noExternalAirplaneView = on;
        return 1;
    }
    // Fog drawn, the visibility in the options and the weather; the weather
    // takes the fog flag (and clamps the visibility).
    int SetFogVisibility(int fog, const double &visibility);  // 1

    int GetEnvironment() const
    {
        return environment;
    }
    int SetEnvironment(int e)  // 0 day, 1 night; the fields follow. 1
    {
        environment = e;
        ApplyEnvironmentToFields();
        return 1;
    }
    // The scenery brightness of every field for the environment.
    void ApplyEnvironmentToFields();
    int GetAllowAAM() const
    {
        return allowAAM;
    }
    int SetAllowAAM(int allow)  // 1
    {
        allowAAM = allow;
        return 1;
    }
    // With air-to-air missiles barred, every airplane that carries some
    // unloads them.
    void RemoveAirToAirMissilesWhenBarred();

    AvWeather &GetWeather()
    {
        return weather;
    }
    const AvWeather &GetWeather() const
    {
        return weather;
    }
    AvClouds &GetClouds()
    {
        return clouds;
    }
    const AvClouds &GetClouds() const
    {
        return clouds;
    }
    AvSolidClouds &GetSolidClouds()
    {
        return solidClouds;
    }
    const AvSolidClouds &GetSolidClouds() const
    {
        return solidClouds;
    }
    const AvSky &GetSky() const  // the background behind the scene
    {
        return sky;
    }
    // The clouds of the option's kind around the centre, unless made
    // already.
    void MakeCloudsOnce(const KwVec3 &centre);

private:
    AvSimObjects &objects;
    AvFlightConfig config;
    AvWeather weather;
    AvClouds clouds;
    AvSolidClouds solidClouds;
    AvSky sky;
    int environment = 0;
    int allowAAM = 1;
};

#endif
