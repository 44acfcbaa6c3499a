// The airplane property on the ground and on a carrier's deck: forwards to
// the deck and ground-contact models (world/airplane/model/), and the
// property's side of a carrier's occupant list.

#include "world/airplane/avairplanepropertylocal.h"
#include "world/airplane/avairplanereadouts.h"
#include "world/airplane/model/avairplanemodels.h"

void AvAirplaneProperty::LeaveCarrier()
{
    AvDeckModel::Leave(contact, this);
}

void AvAirplaneProperty::UpdateCarrier(double dt, AvGroundProperty *const *carriers, int numCarriers)
{
    AvDeckOf(*this).Update(contact, status, status, this, dt, carriers, numCarriers);
}

void AvAirplaneProperty::UpdateGroundContact(double dt)
{
    AvGroundContactOf(*this).Update(status, status, status, contact, dt);
}

int AvAirplaneProperty::CheckGearContact(double &height, double ground)
{
    return AvGroundContactOf(*this).CheckGearContact(status, height, ground);
}

int AvAirplaneProperty::CheckTouchdown(int &cause) const
{
    return AvGroundContactOf(*this).CheckTouchdown(cause, status);
}

int AvAirplaneProperty::IsOnCarrier() const { return AvIsOnCarrier(contact); }
AvGroundProperty *AvAirplaneProperty::GetCarrier() const { return contact.carrier; }

// ---- on a carrier's deck ----

// While the airplane stands on a deck its velocity is kept relative to the
// deck; the carrier sets it when the airplane arrives and leaves.
KwVec3 AvAirplaneProperty::GetDeckVelocity() const
{
    return status.velocity;
}

void AvAirplaneProperty::SetDeckVelocity(const KwVec3 &v)
{
    SetVelocity(v);
}

void AvAirplaneProperty::GetDeckPose(KwVec3 &position, KwAttitude &attitude) const
{
    position = status.position;
    attitude = status.attitude;
}

void AvAirplaneProperty::SetDeckPose(const KwVec3 &position, const KwAttitude &attitude)
{
    SetPositionAndAttitude(position, attitude);
}

int AvAirplaneProperty::IsReplaying() const
{
    return 0;
}
