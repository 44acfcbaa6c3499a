#ifndef AVVERTICALLANDING_H
#define AVVERTICALLANDING_H

// AvVerticalLandingAutopilot: hovers over the nearest landing pad (the
// landing point of an ILS ground object, standing or moving), descends onto
// it and shuts down. Phases: 999 no pad (hover where it is and search every
// step), 0 hover 100 m above the pad, 1 within 5 m of it horizontally and
// descending to 0.5 m above it, 3 on the ground (final). The hover targets
// are measured from the pad's own height, so a deck or a high field is met
// from above.
//
// The pad is held by its search key and looked up every step: a pad deleted
// or dead meanwhile is searched for again.

#include "world/airplane/avautopilot.h"
#include "world/objects/avexistence.h"

class AvGround;

enum {
    AVVERTLAND_APPROACH = 0,
    AVVERTLAND_DESCEND = 1,
    AVVERTLAND_DOWN = 3,
    AVVERTLAND_SEARCH = 999
};

class AvVerticalLandingAutopilot : public AvAutopilot
{
public:
    int GetType() const override
    {
        return AVAUTOPILOT_VERTICALLANDING;
    }
    int GetPlayerControlMask() const override
    {
        return 4;
    }
    int CheckEmergency(AvAirplane &airplane) override;
    int MakeDecision(AvAirplane &airplane, AvAutopilotSimulation *sim, double step) override;
    int ApplyControl(AvAirplane &airplane, AvAutopilotSimulation *sim, double step) override;
    int MissionAccomplished(AvAirplane &airplane, AvAutopilotSimulation *sim) const override;
    int SaveIntention(FILE *fp, const AvAutopilotSimulation *sim) const override;

    // The live ILS ground whose landing point lies nearest horizontally
    // (the first on a tie), standing or moving as accepted; null when none.
    static AvGround *FindNearestPad(const AvAirplane &airplane, const AvAutopilotSimulation *sim, int acceptStanding,
                                    int acceptMoving);

    int acceptStandingPad = 1;
    int acceptMovingPad = 1;
    int phase = AVVERTLAND_APPROACH;
    unsigned padKey = AVEXISTENCE_NO_KEY;  // search key of the pad ground
    KwAttitude padAttitude;
    KwVec3 padPosition = KwVec3(0, 0, 0);  // the landing point, at its own height
    KwVec3 padGroundPosition = KwVec3(0, 0, 0);
    KwVec3 holdPosition = KwVec3(0, 0, 0);
    KwVec3 padVelocity = KwVec3(0, 0, 0);

private:
    AvGround *FindPad(const AvAutopilotSimulation *sim) const;
};

#endif
