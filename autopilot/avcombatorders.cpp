/*
 * Builds the dogfight and ground-attack pilots and installs them on airplanes. Both dogfight
 * orders go through AvMakeDogfight, which copies an orders struct into a new AvDogfight, so they
 * are filled in the same way as those of the mission generators.
 */
#include "autopilot/avcombatorders.h"

#include "autopilot/avdogfight.h"
#include "autopilot/avgroundattack.h"
#include "simulation/mission/avmissionpilots.h"
#include "world/airplane/avairplane.h"

AvAutopilot *AvMakeDogfight(const AvDogfightOrders &orders)
{
    AvDogfight *d = new AvDogfight;
    d->gLimit = orders.gLimit;
    d->minimumAltitude = orders.minimumAltitude;
    d->keys.friendKey = orders.friendKey;
    d->keys.protectedKey = orders.protectedKey;
    return d;
}

void AvSetDogfightAutopilot(AvAirplane &airplane)
{
    AvDogfightOrders orders;
    orders.gLimit = airplane.gLimitOverride;
    airplane.SetAutopilot(AvMakeDogfight(orders));
}

void AvSetEscortDogfightAutopilot(AvAirplane &airplane, const AvAirplane &escorted)
{
    AvDogfightOrders orders;
    orders.gLimit = airplane.gLimitOverride;
    // This key is the only difference from the plain dogfight; the other orders keep their
    // defaults.
    orders.protectedKey = escorted.GetSearchKey();
    airplane.SetAutopilot(AvMakeDogfight(orders));
}

void AvSetGroundAttackAutopilot(AvAirplane &airplane)
{
    airplane.SetAutopilot(new AvGroundAttack);
}
