#ifndef AVSIMREADYSCREEN_H
#define AVSIMREADYSCREEN_H

// AvSimReadyScreen: the screen before a flight that waits until the player
// centres the controls and starts (AvSimulation::LoadControlAssignmentAndWait):
// the stick, throttle and rudder indicators on blue, the line that tells
// how to start, and the notices to let go of held controls. Drawn through
// the platform's frame drawing; its clock is the host's.

#include "world/input/avflightcontrol.h"

class AvSimReadyScreen : public AvReadyScreen
{
public:
    void ShowReadyFrame(const AvFlightControl &controls) override;
    void BeginNotices() override;
    void Notice(int x, int y, const char *text) override;
    void ShowNotices() override;
    long Seconds() override;
    void Pause() override;
};

#endif
