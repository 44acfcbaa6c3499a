#ifndef AVCOMBATORDERS_H
#define AVCOMBATORDERS_H

// The combat autopilots an airplane is given by order (the in-flight
// autopilot menu and the radio orders to wingmen), and the maker of the
// pilots the mission generators add (simulation/mission/avmissionpilots.h).

class AvAirplane;
class AvAutopilot;
struct AvDogfightOrders;

// A dogfight at the G limit the airplane keeps from its last dogfight,
// minimum altitude 0.
void AvSetDogfightAutopilot(AvAirplane &airplane);
// The same, defending the escorted airplane.
void AvSetEscortDogfightAutopilot(AvAirplane &airplane, const AvAirplane &escorted);
void AvSetGroundAttackAutopilot(AvAirplane &airplane);

AvAutopilot *AvMakeDogfight(const AvDogfightOrders &orders);

#endif
