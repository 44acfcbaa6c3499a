// Where the airplane meets what it stands on: the deck of a carrier (its
// arresting wire and catapult) and the ground, which is the plane y = 0 or
// the deck. The three gear points are tested against it; a slow airplane is
// levelled onto its gear, a rolling one loses its sideways slide, and the
// state moves between flying and the ground states. The touchdown is judged
// from the snapshot taken on the step of contact.

#include <math.h>

#include "world/airplane/avairplanepropertylocal.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/ground/avgroundproperty.h"

namespace {

const double kSettleRate = 0.07853981633974483;  // pi / 40
const double kTouchdownBank = 0.3490658503988659;   // 20 degrees
const double kTouchdownPitchLow = -0.08726646259971647;  // -5 degrees
const double kTouchdownPitchHigh = 0.3141592653589793;   // 18 degrees

int IsSpin(int state)
{
    return (state == AVSTATE_DEADSPIN || state == AVSTATE_DEADFLATSPIN) ? 1 : 0;
}

KwVec3 ToWorldPoint(const KwMatrix4x4 &m, const KwVec3 &local)
{
    KwVec3 out;
    m.Transform(out, local, 1.0);
    return out;
}

double Lowest(double a, double b, double c)
{
    double m = a < b ? a : b;
    return m < c ? m : c;
}

}  // namespace

// ---- carrier deck ----

void AvAirplaneProperty::ReleaseCarrier()
{
    contact.carrier = nullptr;
    contact.arrestingWireCaught = 0;
    contact.catapultEngaged = 0;
}

void AvAirplaneProperty::LeaveCarrier()
{
    AvAircraftCarrierProperty *deck =
        contact.carrier != nullptr ? contact.carrier->GetAircraftCarrierProperty() : nullptr;
    ReleaseCarrier();
    if (deck != nullptr) {
        deck->RemoveOccupant(this);
    }
}

// The carrier part is looked up through the ground object every step, so a
// carrier whose part was deleted is noticed instead of being read after it
// is gone.
void AvAirplaneProperty::UpdateCarrier(double dt, AvGroundProperty *const *carriers, int numCarriers)
{
    const KwVec3 &p = status.position;
    if (contact.carrier != nullptr) {
        AvAircraftCarrierProperty *deck = contact.carrier->GetAircraftCarrierProperty();
        if (deck == nullptr) {
            ReleaseCarrier();
        } else if (deck->IsOnDeck(p) == 0 || p.y() > deck->GetDeckHeight() + GetLandingGearHeight() + 1.0) {
            LeaveCarrier();
        }
    } else {
        KwVec3 gear[3] = {ToWorldPoint(status.matrix, data.leftGear), ToWorldPoint(status.matrix, data.rightGear),
                          ToWorldPoint(status.matrix, data.wheelGear)};
        for (int i = 0; i < numCarriers && carriers != nullptr; ++i) {
            AvAircraftCarrierProperty *deck =
                carriers[i] != nullptr ? carriers[i]->GetAircraftCarrierProperty() : nullptr;
            if (deck != nullptr && deck->CheckTouchDeck(status.previousState.position, p, gear) == 1) {
                contact.carrier = carriers[i];
                deck->AddOccupant(this);
                break;
            }
        }
    }
    if (contact.carrier != nullptr) {
        ApplyDeckHolds(dt);
    }
}

// The wire holds while the brake (the hook) is down and slows the airplane
// by its own speed each second; the catapult multiplies the speed along the
// deck while the throttle is full.
void AvAirplaneProperty::ApplyDeckHolds(double dt)
{
    AvAirplaneStatus &s = status;
    const AvAircraftCarrierProperty &deck = *contact.carrier->GetAircraftCarrierProperty();
    if (s.brake >= 0.5 && deck.IsInArrestingZone(s.position) == 1) {
        contact.arrestingWireCaught = 1;
    } else if (s.brake < 0.5) {
        contact.arrestingWireCaught = 0;
    }
    if (s.throttle >= 0.95 && deck.IsInCatapultZone(s.position) == 1) {
        contact.catapultEngaged = 1;
    } else if (s.throttle <= 0.95) {
        contact.catapultEngaged = 0;
    }
    bool movingDeck = contact.carrier->GetVelocity().Length() >= KwTolerance;
    if (contact.arrestingWireCaught == 1) {
        double v = s.velocity.Length();
        double slowed = v - v * dt * (movingDeck ? 0.5 : 1.0);
        slowed = slowed > 0.0 ? slowed : 0.0;
        if (slowed <= KwTolerance) {
            s.velocity.Set(0.0, 0.0, 0.0);
        } else {
            s.velocity *= slowed / v;
        }
    }
    if (contact.catapultEngaged == 1) {
        double v = s.velocity.Length();
        KwVec3 push;
        contact.carrier->GetAttitude().LocalToWorld(push, KwVec3(0.0, 0.0, dt * v * (movingDeck ? 0.12 : 0.28)));
        s.velocity += push;
        s.speed = s.velocity.Length();
    }
}

// While the airplane stands on a deck its velocity is kept relative to the
// deck; the carrier sets it when the airplane arrives and leaves.
KwVec3 AvAirplaneProperty::GetDeckVelocity() const
{
    return status.velocity;
}

void AvAirplaneProperty::SetDeckVelocity(const KwVec3 &v)
{
    status.velocity = v;
    status.speed = v.Length();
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

// ---- ground ----

void AvAirplaneProperty::UpdateGroundContact(double dt)
{
    AvAirplaneStatus &s = status;
    AvAircraftCarrierProperty *deck =
        contact.carrier != nullptr ? contact.carrier->GetAircraftCarrierProperty() : nullptr;
    double ground = deck != nullptr ? deck->GetDeckHeight() : 0.0;
    if (AvIsGroundState(s.airplaneState) && s.speed < data.maneuverSpeed1) {
        double q = (data.maneuverSpeed1 - s.speed) / data.maneuverSpeed1;
        s.position.SubY(fabs(data.rightGear.x() - data.leftGear.x()) * q * dt * kSettleRate);
        UpdateMatrix();
    }
    KickOnRoughGround(dt);

    double height = 0.0;
    if (CheckGearContact(height, ground) == 1) {
        if (!AvIsGroundState(s.airplaneState)) {
            s.touchdownState.position = s.previousState.position;
            s.touchdownState.velocity = s.previousState.velocity;
            s.touchdownState.attitude = s.previousState.attitude;
            if (IsSpin(s.airplaneState) || s.airplaneState == AVSTATE_DEAD) {
                s.airplaneState = AVSTATE_DEAD;
            } else {
                s.airplaneState = AVSTATE_ONGROUND;
                s.touchdownFlag = 1;
            }
        }
        if (s.velocity.y() < 0.0) {
            bool stop = data.isHelicopter == 1 || s.speed <= 1.25 * data.refLandingSpeed;
            s.velocity.SetY(stop ? 0.0 : -0.6 * s.velocity.y());
        }
    }
    if (AvIsGroundState(s.airplaneState)) {
        KwVec3 local;
        s.attitude.WorldToLocal(local, s.velocity);
        double along = sqrt(local.z() * local.z() + local.x() * local.x());
        if (local.z() >= KwTolerance) {
            s.attitude.LocalToWorld(s.velocity, KwVec3(0.0, local.y(), along));
        } else if (local.z() < -KwTolerance) {
            s.attitude.LocalToWorld(s.velocity, KwVec3(0.0, local.y(), -along));
        }
    }
    // A wreck stays a wreck: only a live state takes off again.
    if (height > 1.0 && !IsSpin(s.airplaneState) && s.airplaneState != AVSTATE_DEAD) {
        s.airplaneState = AVSTATE_FLYING;
    }
    if (s.airplaneState == AVSTATE_ONGROUND && s.speed <= kStillSpeed) {
        s.airplaneState = AVSTATE_STOPPED;
    } else if (s.airplaneState == AVSTATE_STOPPED && s.speed > kStillSpeed) {
        s.airplaneState = AVSTATE_ONGROUND;
    }
}

// Off the runways the airplane is shaken: about five times a second above
// 8 m/s its pitch and roll rates are kicked in proportion to the speed. The
// draw comes from the airplane's own generator, so a flight replays alike.
void AvAirplaneProperty::KickOnRoughGround(double dt)
{
    AvAirplaneStatus &s = status;
    if (!AvIsGroundState(s.airplaneState) || s.overrunFlag == 0 || AvIsFinalState(s.airplaneState)) {
        return;
    }
    if (s.speed <= 8.0) {
        s.rollRate = 0.0;
        return;
    }
    contact.roughGroundRandom = contact.roughGroundRandom * 1664525u + 1013904223u;
    double draw = (double)((contact.roughGroundRandom >> 8) % 10000u) / 10000.0;
    if (draw >= dt / 0.2) {
        return;
    }
    double excess = (s.speed - 8.0) * avPi / 180.0;
    s.pitchRate = s.attitude.p() > 0.0 ? -4.0 * excess : 4.0 * excess;
    s.rollRate = s.attitude.b() > 0.0 ? -5.0 * excess : 5.0 * excess;
}

int AvAirplaneProperty::CheckGearContact(double &height, double ground)
{
    AvAirplaneStatus &s = status;
    KwVec3 w = ToWorldPoint(s.matrix, data.wheelGear);
    KwVec3 l = ToWorldPoint(s.matrix, data.leftGear);
    KwVec3 r = ToWorldPoint(s.matrix, data.rightGear);
    double lowest = Lowest(w.y(), l.y(), r.y());
    if (lowest > ground + KwTolerance) {
        height = lowest - ground;
        return 0;
    }
    height = 0.0;
    double lift = ground - lowest;
    double v = s.velocity.Length();
    if (v > data.maneuverSpeed2) {
        s.position.AddY(lift);  // fast: lifted, not levelled
        UpdateMatrix();
        return 1;
    }
    if (v > data.maneuverSpeed1) {
        s.position.AddY((v - data.maneuverSpeed1) * lift / (data.maneuverSpeed2 - data.maneuverSpeed1));
        UpdateMatrix();
    }
    LevelOnGear(ground);
    w = ToWorldPoint(s.matrix, data.wheelGear);
    l = ToWorldPoint(s.matrix, data.leftGear);
    r = ToWorldPoint(s.matrix, data.rightGear);
    double raise = ground - Lowest(w.y(), l.y(), r.y());
    if (raise > 0.0) {
        s.position.AddY(raise);
    }
    UpdateMatrix();
    return 1;
}

// The attitude whose gear points would lie on the ground: the points below
// it are raised onto it, and the forward and side axes are taken from the
// raised points relative to the points under the origin at each gear height.
void AvAirplaneProperty::LevelOnGear(double ground)
{
    AvAirplaneStatus &s = status;
    KwVec3 wheelLocal(0.5 * (data.leftGear.x() + data.rightGear.x()), data.wheelGear.y(), data.wheelGear.z());
    KwVec3 point[3] = {ToWorldPoint(s.matrix, wheelLocal), ToWorldPoint(s.matrix, data.leftGear),
                       ToWorldPoint(s.matrix, data.rightGear)};
    const KwVec3 *gear[3] = {&data.wheelGear, &data.leftGear, &data.rightGear};
    KwVec3 offset[3];
    for (int i = 0; i < 3; ++i) {
        if (point[i].y() < ground) {
            point[i].SetY(ground);
        }
        offset[i] = point[i] - ToWorldPoint(s.matrix, KwVec3(0.0, gear[i]->y(), 0.0));
    }
    KwVec3 mid = (offset[1] + offset[2]) * 0.5;
    KwVec3 forward = data.leftGear.z() < data.wheelGear.z() ? offset[0] - mid : mid - offset[0];
    KwVec3 side = offset[1] - offset[2];
    KwVec3 up;
    KwCrossProduct(up, side, forward);
    if (forward.Normalize() != KWOK || up.Normalize() != KWOK) {
        return;  // gear points in a line: nothing to level on
    }
    s.attitude.AlignToForwardAndUp(forward, up);
    UpdateMatrix();
}

// ---- touchdown ----

int AvAirplaneProperty::CheckTouchdown(int &cause) const
{
    const KwAttitude &a = status.touchdownState.attitude;
    if (status.landingGear < 0.9) {
        cause = 2;
        return 0;
    }
    if (a.b() < -kTouchdownBank || a.b() > kTouchdownBank) {
        cause = 3;
        return 0;
    }
    if (a.p() < kTouchdownPitchLow || a.p() > kTouchdownPitchHigh) {
        cause = 4;
        return 0;
    }
    return 1;
}
