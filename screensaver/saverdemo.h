#ifndef SAVERDEMO_H
#define SAVERDEMO_H

// One landing demonstration of the saver: a fresh simulation on a field
// from the settings, with a landing of an enabled kind set up on it.

#include "screensaver/saverconfig.h"
#include "simulation/shared/avdemosetting.h"

class AvWorld;

enum { SCREENSAVER_LANDING_NORMAL = 0, SCREENSAVER_LANDING_FORMATION = 1, SCREENSAVER_LANDING_CARRIER = 2 };

// 1 when a demonstration was started: a landing demonstration with the
// viewpoints and interval of the settings, which never ends by its end
// time. A failure leaves the simulation for the caller to end.
int ScreenSaverPrepareDemo(AvWorld &world, const ScreenSaverConfig &settings, AvDemoSetting &demo);
// One demonstration frame; 1 while the demonstration goes on. A landing
// that has not ended after SCREENSAVER_LONGEST_DEMO s of simulated time
// ends there, so one that never completes cannot hold the saver.
int ScreenSaverStepDemo(AvWorld &world, AvDemoSetting &demo);

const double SCREENSAVER_LONGEST_DEMO = 300.0;  // s

// The landing kind with the viewpoint flags and interval of the settings.
void ScreenSaverFillDemoSetting(AvDemoSetting &demo, const ScreenSaverConfig &settings);

// The landing kinds the settings enable, in the order normal, formation,
// carrier; normal and carrier when none is. Returns the count (at most 3).
int ScreenSaverListLandingKinds(int kinds[3], const ScreenSaverConfig &settings);

// Day (0) or night (1) by ENVIRON: automatic is day from 7 to 18 o'clock
// (local hour), random is night for a random value of 50 or more (of 0 to
// 99).
int ScreenSaverChooseDayOrNight(const ScreenSaverConfig &settings, int localHour, int random100);
// The scene of a demonstration once its airplanes are in it: day or night
// by ENVIRON at the local hour, and the visibility. The engine generator
// gives a number only for the random setting, so no other setting shifts
// the numbers drawn after it.
void ScreenSaverSetScene(AvWorld &world, const ScreenSaverConfig &settings);

// The set-up of one landing kind on the world's field: its airplanes on
// their approach with their autopilots. 1 when set up; a kind that fails
// leaves no airplane of its own behind.
int ScreenSaverSetUpLanding(AvWorld &world, const ScreenSaverConfig &settings, int kind);

#endif
