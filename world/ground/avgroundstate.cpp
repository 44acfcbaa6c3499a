// The ground object's side of network play: the values its state carries.

#include "world/ground/avgroundproperty.h"

// Copies strength, pose, motion and the two fire flags into a plain network record and back, one
// method for each direction.
void AvGroundProperty::GetNetworkState(AvGroundNetState &s) const
{
    s.strength = status.strength;
    s.position = status.position;
    s.attitude = status.attitude;
    s.gunFire = arms.gunFire;
    s.cannonFire = arms.cannonFire;
    s.velocity = status.velocity;
    s.turnRate = status.turnRate;
}

void AvGroundProperty::ApplyNetworkState(const AvGroundNetState &s)
{
    status.strength = s.strength;
    SetPosition(s.position);
    SetAttitude(s.attitude);
    // Folds whatever nonzero value a peer sends into 1, so both flags hold 0 or 1.
    arms.gunFire = s.gunFire != 0 ? 1 : 0;
    arms.cannonFire = s.cannonFire != 0 ? 1 : 0;
    status.velocity = s.velocity;
    status.turnRate = s.turnRate;
}
