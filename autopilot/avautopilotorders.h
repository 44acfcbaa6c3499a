#ifndef AUTOPILOT_AVAUTOPILOTORDERS_H
#define AUTOPILOT_AVAUTOPILOTORDERS_H

// The autopilot library's answer to the player's orders and the spectator
// scenes (simulation/usercontrol/avautopilotorders.h), installed by
// AvInstallAutopilots, and the choice of a wingman's slot behind a leader.

#include "core/kwarray.h"
#include "geometry/kwvec.h"
#include "simulation/usercontrol/avautopilotorders.h"

class AvAirplane;

class AvFlightOrders final : public AvAutopilotOrders
{
public:
    int GiveOrder(AvAutopilotSimulation &sim, AvAirplane &airplane, int order, AvAirplane *other) override;
    int FormOnWing(AvAutopilotSimulation &sim, AvAirplane &wingman, AvAirplane &leader, int flag) override;
    // avdemoscenes.cpp.
    int RunSpectatorScene(AvAutopilotSimulation &sim, AvDemoSetting &setting) override;

private:
    static int GiveCombatOrder(AvAirplane &airplane, int order, AvAirplane *other);
};

// A member of a formation: its slot (x right, y up, z forward of the
// leader, m) and its hit radius.
struct AvWingSlot
{
    KwVec3 slot;
    double radius;
};
// The next wingman's slot: beside the leader for the first two (on the
// side the first left free), behind it for the third, beside the rearmost
// for the fourth and fifth, straight behind the rearmost after that; always
// a fifth of its distance back above the leader's height.
KwVec3 AvChooseWingSlot(const KwArray<AvWingSlot> &members, double ownRadius, double leaderRadius);

#endif
