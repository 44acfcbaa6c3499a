/*
 * Feeds ControlHover a point that MakeDecision captures once, so a decision must precede the first
 * control step unless the intention line supplied the point.
 */
#include "autopilot/avhovering.h"

#include <math.h>

#include "world/airplane/avairplane.h"
#include "world/airplane/avautopilotmath.h"
#include "world/records/avintentionkeys.h"

int AvHoveringAutopilot::CheckEmergency(AvAirplane &airplane)
{
    if (fabs(airplane.GetAttitude().p()) > AvDeg(60.0)) {
        emergencyMode = AVEMERGENCY_ATTITUDE;
    }
    return 1;
}

int AvHoveringAutopilot::MakeDecision(AvAirplane &airplane, AvAutopilotSimulation *, double)
{
    // The block reader sets this flag with a saved point, which is then kept.
    if (positionCaptured != 1) {
        hoverPosition = airplane.GetPosition();
        positionCaptured = 1;
    }
    return 1;
}

int AvHoveringAutopilot::ApplyControl(AvAirplane &airplane, AvAutopilotSimulation *, double)
{
    return ControlHover(airplane, hoverPosition, KwVec3(0, 0, 0));
}

int AvHoveringAutopilot::MissionAccomplished(AvAirplane &airplane, AvAutopilotSimulation *) const
{
    // Horizontal drift is not tested, only speed and height.
    return airplane.GetProperty().GetSpeed() < 0.5 && fabs(airplane.GetPosition().y() - hoverPosition.y()) < 0.5
               ? 1
               : 0;
}

int AvHoveringAutopilot::SaveIntention(FILE *fp, const AvAutopilotSimulation *) const
{
    // Before a capture only the keyword is written; read back, it leaves the point to the first
    // decision.
    if (positionCaptured == 1) {
        const KwVec3 &h = hoverPosition;
        fprintf(fp, "%s %.9g %.9g %.9g\n", AvIntentionKeywordText(AVINTENTIONKEY_HOVER___), h.x(), h.y(), h.z());
    } else {
        fprintf(fp, "%s\n", AvIntentionKeywordText(AVINTENTIONKEY_HOVER___));
    }
    return 1;
}
