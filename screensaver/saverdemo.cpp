/*
 * Sets up and steps the landing demonstration the saver shows. ScreenSaverPrepareDemo leads: it
 * readies the simulation, adds a field, tries the allowed landing kinds in random order, and for
 * the first that can be set up applies the scene and the viewpoints and starts the demonstration.
 * ScreenSaverStepDemo then advances it until it ends or has run too long. The world and the demo
 * setting belong to the caller and carry the state between the calls.
 */
#include "screensaver/saverdemo.h"

#include <time.h>

#include "core/avrandom.h"
#include "screensaver/saverworker.h"
#include "simulation/world/avworld.h"

namespace {

// A field of the settings picked at random; when the settings name none or
// that one is unknown, the data folder's first field that loads; null when
// none could be added.
const char *AddSomeField(AvWorld &world, const ScreenSaverConfig &settings)
{
    const KwVec3 origin(0.0, 0.0, 0.0);
    const KwAttitude level(0.0, 0.0, 0.0);
    if (settings.fields.GetN() > 0) {
        // The remainder keeps the index within the list; the test above rules out a division by
        // zero.
        const char *name = settings.fields[AvRand() % settings.fields.GetN()].GetArray();
        if (world.AddField(name, origin, level, 1, ~0u) != nullptr) {
            return name;
        }
    }
    // Also reached when the picked name fails to load; the other names in the settings are not
    // tried.
    for (int i = 0; i < world.CountFieldTemplates(); ++i) {
        if (world.AddField(world.GetFieldTemplateName(i), origin, level, 1, ~0u) != nullptr) {
            return world.GetFieldTemplateName(i);
        }
    }
    return nullptr;
}

// Swaps each entry with one drawn from the whole array, so the kinds stay the same and only their
// order changes. With n at 0 the loop body never runs.
void Shuffle(int *kinds, int n)
{
    for (int i = 0; i < n; ++i) {
        const int j = AvRand() % n;
        const int t = kinds[i];
        kinds[i] = kinds[j];
        kinds[j] = t;
    }
}

}  // namespace

int ScreenSaverListLandingKinds(int kinds[3], const ScreenSaverConfig &settings)
{
    int n = 0;
    if (settings.normal == 1) {
        kinds[n++] = SCREENSAVER_LANDING_NORMAL;
    }
    if (settings.formation == 1) {
        kinds[n++] = SCREENSAVER_LANDING_FORMATION;
    }
    if (settings.carrier == 1) {
        kinds[n++] = SCREENSAVER_LANDING_CARRIER;
    }
    // With all three switches off, normal and carrier landings are used and formation is left out,
    // so the count is 1 to 3 and never 0.
    if (n == 0) {
        kinds[n++] = SCREENSAVER_LANDING_NORMAL;
        kinds[n++] = SCREENSAVER_LANDING_CARRIER;
    }
    return n;
}

// Returns 1 for night and 0 for day. Only the hour counts, so in AUTO 18:59 is still day and 19:00
// is night. For RANDOM, random100 is expected in 0..99: 0 to 49 give day, 50 to 99 night. An
// unknown environment gives day.
int ScreenSaverChooseDayOrNight(const ScreenSaverConfig &settings, int localHour, int random100)
{
    switch (settings.environment) {
    case SCREENSAVER_ENV_AUTO: return 7 <= localHour && localHour <= 18 ? 0 : 1;
    case SCREENSAVER_ENV_RANDOM: return random100 >= 50 ? 1 : 0;
    case SCREENSAVER_ENV_NIGHT: return 1;
    default: return 0;
    }
}

void ScreenSaverSetScene(AvWorld &world, const ScreenSaverConfig &settings)
{
    const time_t now = time(nullptr);
    const struct tm *local = localtime(&now);
    const int random100 = settings.environment == SCREENSAVER_ENV_RANDOM ? AvRand() % 100 : 0;
    // If the local time cannot be had, noon stands in for it, which makes AUTO choose day.
    world.SetEnvironment(ScreenSaverChooseDayOrNight(settings, local != nullptr ? local->tm_hour : 12, random100));
    world.SetVisibility(settings.visibility);
}

void ScreenSaverFillDemoSetting(AvDemoSetting &demo, const ScreenSaverConfig &settings)
{
    demo.kind = AVDEMO_LANDING;
    demo.viewFlags[AVDEMO_VIEW_COCKPIT] = settings.cockpitView;
    demo.viewFlags[AVDEMO_VIEW_SPOTPLANE] = settings.outsideView;
    demo.viewFlags[AVDEMO_VIEW_ILS] = settings.ilsView;
    demo.viewFlags[AVDEMO_VIEW_AIRTOGROUND] = settings.airToGroundView;
    demo.viewFlags[AVDEMO_VIEW_GROUNDTOAIR] = settings.groundToAirView;
    demo.viewFlags[AVDEMO_VIEW_AIRTOAIR1] = settings.airToAirView;
    demo.viewFlags[AVDEMO_VIEW_AIRTOAIR2] = settings.airFromAirView;
    demo.interval = settings.viewChangeInterval;
}

// The landing on the prepared simulation starts as a demonstration.
static int StartDemo(AvWorld &world, const ScreenSaverConfig &settings, AvDemoSetting &demo)
{
    ScreenSaverSetScene(world, settings);
    ScreenSaverFillDemoSetting(demo, settings);
    const double never = 1e32;
    return world.PrepareDemo(demo, "", &never);
}

int ScreenSaverPrepareDemo(AvWorld &world, const ScreenSaverConfig &settings, AvDemoSetting &demo)
{
    ScreenSaverSay("Preparing Simulation...");
    world.PrepareSimulation();
    // Seeds before the first draws, which pick the field and shuffle the kinds. The time is in
    // whole seconds, so two starts within one second get the same seed.
    AvSrand((unsigned)time(nullptr));
    if (settings.fields.GetN() == 0 && world.CountFieldTemplates() == 0) {
        ScreenSaverSay("No field.");
        return 0;
    }
    const char *field = AddSomeField(world, settings);
    if (field == nullptr) {
        return 0;
    }
    ScreenSaverSay("Field is loaded.");
    world.DisableGroundFire();
    int kinds[3];
    const int n = ScreenSaverListLandingKinds(kinds, settings);
    Shuffle(kinds, n);
    // A kind that cannot be set up gives way to the next; preparation fails only when none of them
    // works.
    for (int i = 0; i < n; ++i) {
        if (ScreenSaverSetUpLanding(world, settings, kinds[i]) == 1) {
            return StartDemo(world, settings, demo);
        }
    }
    ScreenSaverSay("Preparation Failure! %s", field);
    return 0;
}

int ScreenSaverStepDemo(AvWorld &world, AvDemoSetting &demo)
{
    if (world.DemoOneStep(demo, 1, 0) != 1) {
        return 0;
    }
    // A demonstration exactly at the limit goes on; the first step past it returns 0.
    return *world.GetSimulationTime() > SCREENSAVER_LONGEST_DEMO ? 0 : 1;
}
