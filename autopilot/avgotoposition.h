#ifndef AVGOTOPOSITION_H
#define AVGOTOPOSITION_H

// AvGotoPosition: flies toward a fixed point at a set speed, holding the
// point's altitude. It banks in proportion to the point's bearing, commits
// to one turn direction when the point lies behind, and never completes: it
// flies on around the point until another autopilot takes its place.

#include "world/airplane/avautopilot.h"

class AvGotoPosition : public AvAutopilot
{
public:
    int GetType() const override
    {
        return AVAUTOPILOT_GOTOPOSITION;
    }
    int GetPlayerControlMask() const override
    {
        return 260;
    }
    int MakeDecision(AvAirplane &airplane, AvAutopilotSimulation *sim, double step) override;
    int ApplyControl(AvAirplane &airplane, AvAutopilotSimulation *sim, double step) override;
    int SaveIntention(FILE *fp, const AvAutopilotSimulation *sim) const override;

    KwVec3 targetPosition = KwVec3(0, 0, 0);  // world; its y is the altitude held
    double speed = 150.0;                      // m/s
    int holdWingsLevel = 0;                    // 1: never bank
    int turnCommitment = 0;                    // -1, 0, 1: a committed turn toward a point behind
    double bearing = 0.0;                      // of the target in the heading frame, rad
    KwVec3 relativeTarget = KwVec3(0, 0, 0);   // the target in the heading frame
};

#endif
