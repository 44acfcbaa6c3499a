/*
 * Holds the slot for the pilot maker and a base whose methods return null.
 */
#include "simulation/mission/avmissionpilots.h"

KwInterfaceSlot<AvMissionPilots> avMissionPilots;

AvAutopilot *AvMissionPilots::MakeDogfight(const AvDogfightOrders &)
{
    return nullptr;
}

AvAutopilot *AvMissionPilots::MakeGroundAttack()
{
    return nullptr;
}
