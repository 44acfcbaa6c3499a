#ifndef AVHOVERING_H
#define AVHOVERING_H

// AvHoveringAutopilot: holds a helicopter or a thrust-vectoring airplane
// over the point where it was when the autopilot first decided. An airplane
// that can do neither is not flown: every control step reports 0. The
// intention line keeps the point, so a saved hover holds the same point.

#include "world/airplane/avautopilot.h"

class AvHoveringAutopilot : public AvAutopilot
{
public:
    int GetType() const override
    {
        return AVAUTOPILOT_HOVERING;
    }
    int GetPlayerControlMask() const override
    {
        return 4356;
    }
    int CheckEmergency(AvAirplane &airplane) override;
    int MakeDecision(AvAirplane &airplane, AvAutopilotSimulation *sim, double step) override;
    int ApplyControl(AvAirplane &airplane, AvAutopilotSimulation *sim, double step) override;
    int MissionAccomplished(AvAirplane &airplane, AvAutopilotSimulation *sim) const override;
    int SaveIntention(FILE *fp, const AvAutopilotSimulation *sim) const override;

    int positionCaptured = 0;
    KwVec3 hoverPosition = KwVec3(0, 0, 0);
};

#endif
