#ifndef AVTAKEOFF_H
#define AVTAKEOFF_H

// AvTakeOffAutopilot: rolls down the runway, rotates, climbs out and then
// circles at climbOutAltitude. Phases: 0 on the ground, 1 airborne and
// climbing, 999 at altitude (final). Its intention line keeps the climb-out
// altitude, so a saved take-off comes back as one.

#include "world/airplane/avautopilot.h"

enum { AVTAKEOFF_ROLL = 0, AVTAKEOFF_CLIMB = 1, AVTAKEOFF_DONE = 999 };

class AvTakeOffAutopilot : public AvAutopilot
{
public:
    int GetType() const override
    {
        return AVAUTOPILOT_TAKEOFF;
    }
    int GetPlayerControlMask() const override
    {
        return 260;
    }
    int CheckEmergency(AvAirplane &airplane) override;
    int MakeDecision(AvAirplane &airplane, AvAutopilotSimulation *sim, double step) override;
    int ApplyControl(AvAirplane &airplane, AvAutopilotSimulation *sim, double step) override;
    int MissionAccomplished(AvAirplane &airplane, AvAutopilotSimulation *sim) const override;
    int SaveIntention(FILE *fp, const AvAutopilotSimulation *sim) const override;

    int phase = AVTAKEOFF_ROLL;
    double climbOutAltitude = 3300.0;  // m above the field
};

#endif
