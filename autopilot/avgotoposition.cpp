/*
 * MakeDecision stores the target's bearing and any turn commitment, and ApplyControl banks on
 * those stored values, so it steers by the latest decision.
 */
#include "autopilot/avgotoposition.h"

#include <math.h>

#include "geometry/kwtrig.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avautopilotmath.h"
#include "world/records/avintentionkeys.h"

int AvGotoPosition::MakeDecision(AvAirplane &airplane, AvAutopilotSimulation *, double)
{
    const KwAttitude heading(airplane.GetAttitude().h(), 0.0, 0.0);
    heading.WorldToLocal(relativeTarget, targetPosition - airplane.GetPosition());
    bearing = KwAtan2(-relativeTarget.x(), relativeTarget.z());
    // Almost straight behind, the bearing's sign can flip between steps and would reverse the
    // bank, so the side chosen here holds until the target is within 90 degrees of the nose.
    if (turnCommitment == 0 && fabs(bearing) > AvDeg(175.0)) {
        turnCommitment = bearing > 0.0 ? 1 : -1;
    }
    if (AvDeg(-90.0) < bearing && bearing < AvDeg(90.0)) {
        turnCommitment = 0;
    }
    if (fabs(airplane.GetAttitude().p()) > AvDeg(70.0)) {
        emergencyMode = AVEMERGENCY_ATTITUDE;
    }
    return 1;
}

int AvGotoPosition::ApplyControl(AvAirplane &airplane, AvAutopilotSimulation *sim, double step)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    prop.SetSpeedController(speed);
    double bank = 0.0;
    if (holdWingsLevel != 1) {
        // A commitment's half turn exceeds either limit and so gives full bank; otherwise a
        // bearing of 4 degrees asks for 20 degrees of bank.
        bank = turnCommitment != 0 ? turnCommitment * KW_PI : 5.0 * bearing;
        // A target over 330 m higher halves the limit, leaving more lift for the climb.
        const double limit = targetPosition.y() - 330.0 > airplane.GetPosition().y() ? AvDeg(20.0) : AvDeg(40.0);
        bank = KwClamp(bank, -limit, limit);
    }
    prop.SetBankController(bank, avNoRollRateLimit);
    prop.ComputeAutoRudder(step);
    const double offset = 0.0, gLimit = 3.0;
    ControlAltitude(airplane, sim, targetPosition.y(), offset, gLimit);
    return 1;
}

int AvGotoPosition::SaveIntention(FILE *fp, const AvAutopilotSimulation *) const
{
    const KwVec3 &t = targetPosition;
    fprintf(fp, "%s %.9g %.9g %.9g\n", AvIntentionKeywordText(AVINTENTIONKEY_GOTOPOSI), t.x(), t.y(), t.z());
    return 1;
}
