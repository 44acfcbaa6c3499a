#ifndef AVMISSIONPILOTS_H
#define AVMISSIONPILOTS_H

// The computer pilots the mission generators give the fighters, attackers
// and wingmen they add. The classes live in the autopilot library above the
// simulation, which puts its maker into the slot (AvInstallAutopilots);
// until then the base makes none and the generated airplanes fly without a
// pilot.

#include "core/kwinterfaceslot.h"
#include "world/objects/avexistence.h"

class AvAutopilot;

// A dogfighter's orders: its G limit and minimum altitude, its wingman and
// the airplane it escorts (search keys; AVEXISTENCE_NO_KEY for none).
struct AvDogfightOrders
{
    double gLimit = 9.0;
    double minimumAltitude = 0.0;
    unsigned friendKey = AVEXISTENCE_NO_KEY;
    unsigned protectedKey = AVEXISTENCE_NO_KEY;
};

class AvMissionPilots
{
public:
    // Each a new pilot owned by the caller, or null.
    virtual AvAutopilot *MakeDogfight(const AvDogfightOrders &orders);
    virtual AvAutopilot *MakeGroundAttack();

protected:
    ~AvMissionPilots() = default;
};

extern KwInterfaceSlot<AvMissionPilots> avMissionPilots;

#endif
