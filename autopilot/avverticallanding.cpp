/*
 * Brings a hovering airplane down on the nearest ILS pad, even one that moves. MakeDecision finds
 * or re-finds the pad, measures its position and velocity and picks the phase; ApplyControl then
 * steers the hover from those stored values alone. MakeDecision must therefore run first in a
 * step, or the hover follows an old target.
 */
#include "autopilot/avverticallanding.h"

#include "simulation/avautopilotsimulation.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/ground/avground.h"
#include "world/airplane/avairplane.h"
#include "world/records/avintentionkeys.h"

namespace {

const double upperHover = 100.0;  // m above the pad
const double lowerHover = 0.5;
const double overPad = 5.0;  // m horizontally

// The landing point and attitude of the pad's ILS (pitch 0); 0 for a ground
// without one.
int PadLanding(KwVec3 &position, KwAttitude &attitude, AvGround &g)
{
    AvAircraftCarrierProperty *carrier = g.GetProperty().GetAircraftCarrierProperty();
    if (carrier == nullptr) {
        return 0;
    }
    carrier->GetILS().GetLandingPositionAndAttitude(position, attitude);
    attitude.SetP(0.0);
    return 1;
}

double HorizontalSquare(const KwVec3 &a, const KwVec3 &b)
{
    // Height is left out and no root is taken, so results compare only with other squares, as with
    // overPad * overPad.
    const double dx = a.x() - b.x(), dz = a.z() - b.z();
    return dx * dx + dz * dz;
}

}  // namespace

int AvVerticalLandingAutopilot::CheckEmergency(AvAirplane &)
{
    return 1;
}

AvGround *AvVerticalLandingAutopilot::FindNearestPad(const AvAirplane &airplane, const AvAutopilotSimulation *sim,
                                                     int acceptStanding, int acceptMoving)
{
    if (sim == nullptr) {
        return nullptr;
    }
    AvGround *best = nullptr;
    double bestDistance = 0.0;
    const KwArray<AvGround *> &list = sim->GetIlsList();
    for (int i = 0; i < list.GetN(); ++i) {
        AvGround *g = list[i];
        KwVec3 p;
        KwAttitude a;
        if (g == nullptr || g->IsAlive() != 1 || PadLanding(p, a, *g) != 1) {
            continue;
        }
        // A pad slower than KwTolerance counts as standing, so each pad falls under exactly one of
        // the two accept flags.
        const int standing = g->GetProperty().GetSpeed() < KwTolerance ? 1 : 0;
        if ((standing == 1 && acceptStanding != 1) || (standing == 0 && acceptMoving != 1)) {
            continue;
        }
        const double d = HorizontalSquare(p, airplane.GetPosition());
        if (best == nullptr || d < bestDistance) {
            best = g;
            bestDistance = d;
        }
    }
    return best;
}

AvGround *AvVerticalLandingAutopilot::FindPad(const AvAutopilotSimulation *sim) const
{
    AvGround *g = (sim != nullptr && padKey != AVEXISTENCE_NO_KEY) ? sim->FindGroundBySearchKey(padKey) : nullptr;
    return (g != nullptr && g->IsAlive() == 1) ? g : nullptr;
}

int AvVerticalLandingAutopilot::MakeDecision(AvAirplane &airplane, AvAutopilotSimulation *sim, double step)
{
    // Being down is final: the pad is no longer tracked, even if it moves or is deleted.
    if (phase == AVVERTLAND_DOWN) {
        return 1;
    }
    AvGround *pad = FindPad(sim);
    if (pad == nullptr) {
        pad = FindNearestPad(airplane, sim, acceptStandingPad, acceptMovingPad);
        padKey = pad != nullptr ? pad->GetSearchKey() : AVEXISTENCE_NO_KEY;
        if (pad == nullptr) {
            // The hold point is taken only on entering the search. Taking it anew every step would
            // let the hover wander along with the airplane's drift.
            if (phase != AVVERTLAND_SEARCH) {
                holdPosition = airplane.GetPosition();
            }
            phase = AVVERTLAND_SEARCH;
        } else {
            // Starting the record at the pad's present position makes the first velocity below
            // zero, instead of a jump from the old pad or the origin.
            padGroundPosition = pad->GetPosition();
            phase = AVVERTLAND_APPROACH;
        }
    }
    if (pad != nullptr && (phase == AVVERTLAND_APPROACH || phase == AVVERTLAND_DESCEND)) {
        // Velocity comes from the ground object's movement since the last decision: 0.25 m in a
        // step of 0.025 s gives 10 m/s. The old position must be read before the next line
        // replaces it; a step of zero gives no velocity rather than a division by zero.
        padVelocity = step > 0.0 ? (pad->GetPosition() - padGroundPosition) / step : KwVec3(0, 0, 0);
        padGroundPosition = pad->GetPosition();
        PadLanding(padPosition, padAttitude, *pad);
        // Chosen afresh each step, so an airplane that drifts 5 m or more off while descending
        // goes back to the upper hover.
        phase = HorizontalSquare(padPosition, airplane.GetPosition()) < overPad * overPad ? AVVERTLAND_DESCEND
                                                                                          : AVVERTLAND_APPROACH;
    }
    // Tested last, so touching the ground anywhere ends the flight, even while searching for a
    // pad.
    if (airplane.GetProperty().IsOnGround() == 1) {
        phase = AVVERTLAND_DOWN;
    }
    return 1;
}

int AvVerticalLandingAutopilot::ApplyControl(AvAirplane &airplane, AvAutopilotSimulation *, double)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    switch (phase) {
    case AVVERTLAND_APPROACH: case AVVERTLAND_DESCEND: {
        prop.SetLandingGear(1.0);
        KwVec3 target = padPosition;
        // For a landing point at 20 m the target is 120 m, then 20.5 m once over the pad.
        target.AddY(phase == AVVERTLAND_APPROACH ? upperHover : lowerHover);
        ControlHover(airplane, target, padVelocity);
        break;
    }
    case AVVERTLAND_DOWN:
        prop.ClearAllController();
        prop.SetThrottle(0.0);
        prop.SetElevator(0.0);
        prop.SetAileron(0.0);
        prop.SetRudder(0.0);
        break;
    default:
        ControlHover(airplane, holdPosition, KwVec3(0, 0, 0));
        break;
    }
    return 1;
}

int AvVerticalLandingAutopilot::MissionAccomplished(AvAirplane &, AvAutopilotSimulation *) const
{
    return phase == AVVERTLAND_DOWN ? 1 : 0;
}

int AvVerticalLandingAutopilot::SaveIntention(FILE *fp, const AvAutopilotSimulation *) const
{
    // Only the keyword is written, neither the pad's key nor the phase.
    fprintf(fp, "%s\n", AvIntentionKeywordText(AVINTENTIONKEY_VERTLAND));
    return 1;
}
