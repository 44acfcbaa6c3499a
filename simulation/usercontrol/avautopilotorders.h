#ifndef AVAUTOPILOTORDERS_H
#define AVAUTOPILOTORDERS_H

// What the player's menus and the demonstration scenes ask of the autopilot
// library, which lives above the simulation: a new computer pilot for an
// airplane, a wingman formed on a leader, and the per-step script of a
// spectator scene. The autopilot library installs its answer
// (AvInstallAutopilots); until then the base gives no orders (every call
// answers 0 and changes nothing), so a program without autopilots still
// flies by hand.

#include "core/kwinterfaceslot.h"

class AvAirplane;
class AvDemoSetting;
class AvAutopilotSimulation;

// The orders, each a new autopilot replacing the one the airplane flies.
enum AvAutopilotOrder {
    AVORDER_CIRCLE,            // hold the position, circling, at least 1.2 x the landing speed
    AVORDER_STRAIGHT,          // the same flying straight and level
    AVORDER_LANDING,           // land on the field the pilot chooses
    AVORDER_TAKEOFF,           // take off and climb out to 1500 m
    AVORDER_HOVER,             // hover where it is (vectored thrust, helicopters)
    AVORDER_VERTICAL_LANDING,  // land straight down
    AVORDER_DOGFIGHT,          // break and attack the other side's airplanes
    AVORDER_GROUND_ATTACK,     // attack ground targets
    AVORDER_COVER,             // dogfight defending the other airplane
    AVORDER_RETURN_TO_BASE,    // land, unless already landing
    AVORDER_HOLDING            // a holding pattern over the present place
};

class AvAutopilotOrders
{
public:
    // Gives the airplane the ordered autopilot (other: the airplane an
    // order is about, the player for COVER; may be null otherwise). 1 when
    // the order was given.
    virtual int GiveOrder(AvAutopilotSimulation &sim, AvAirplane &airplane, int order, AvAirplane *other);
    // A formation autopilot on the leader in the next free slot of its
    // formation (AvSimulation::FormOnWing). 1 when the wingman got an
    // autopilot.
    virtual int FormOnWing(AvAutopilotSimulation &sim, AvAirplane &wingman, AvAirplane &leader, int flag);
    // One step of the spectator scene's script; 0 when slot 1's airplane
    // is no longer active, else 1.
    virtual int RunSpectatorScene(AvAutopilotSimulation &sim, AvDemoSetting &setting);

protected:
    ~AvAutopilotOrders() = default;
};

extern KwInterfaceSlot<AvAutopilotOrders> avAutopilotOrders;

#endif
