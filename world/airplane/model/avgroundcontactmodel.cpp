#include "world/airplane/model/avgroundcontactmodel.h"

#include <math.h>

#include "world/airplane/model/avairframegeometry.h"
#include "world/airplane/model/avmodelshared.h"
#include "world/data/avunits.h"

namespace {

const double kSettleRate = 0.07853981633974483;  // pi / 40
const double kTouchdownBank = 0.3490658503988659;   // 20 degrees
const double kTouchdownPitchLow = -0.08726646259971647;  // -5 degrees
const double kTouchdownPitchHigh = 0.3141592653589793;   // 18 degrees

int IsSpin(int state)
{
    return (state == AVSTATE_DEADSPIN || state == AVSTATE_DEADFLATSPIN) ? 1 : 0;
}

double Lowest(double a, double b, double c)
{
    double m = a < b ? a : b;
    return m < c ? m : c;
}

}  // namespace

void AvGroundContactModel::Update(AvAirplaneKinematics &s, AvAirplaneFlightState &flight,
                                  AvAirplaneGroundState &ground, AvAirplaneContact &contact, double dt) const
{
    Settle(s, flight, dt);
    KickOnRoughGround(s, flight, contact, dt);
    // Far above the ground the gear points are not placed: a bound of the
    // lowest one's height over 1 m (and the contact tolerance) gives what
    // the gear test would, no contact and a height over the 1 m above which
    // the airplane flies.
    const double floor = in.groundHeight;
    double height = AvAirframeGeometry(data).GetLowestGearBound(s.matrix) - floor - 1.0e-9 * fabs(floor);
    if (!(height > 1.0 + KwTolerance) && CheckGearContact(s, height, floor) == 1) {
        TouchDown(s, flight, ground);
    }
    if (AvIsGroundState(flight.airplaneState)) {
        RollAlongTheNose(s);
    }
    UpdateGroundStates(flight, height);
}

// A slow airplane on the ground sinks a little each step, so that the
// contact test levels it onto its gear.
void AvGroundContactModel::Settle(AvAirplaneKinematics &s, const AvAirplaneFlightState &flight, double dt) const
{
    if (AvIsGroundState(flight.airplaneState) && in.speed < data.maneuverSpeed1) {
        double q = (data.maneuverSpeed1 - in.speed) / data.maneuverSpeed1;
        s.position.SubY(fabs(data.rightGear.x() - data.leftGear.x()) * q * dt * kSettleRate);
        s.UpdateMatrix();
    }
}

// Off the runways the airplane is shaken: about five times a second above
// 8 m/s its pitch and roll rates are kicked in proportion to the speed. The
// draw comes from the airplane's own generator, so a flight replays alike.
void AvGroundContactModel::KickOnRoughGround(AvAirplaneKinematics &s, const AvAirplaneFlightState &flight,
                                             AvAirplaneContact &contact, double dt) const
{
    int state = flight.airplaneState;
    if (!AvIsGroundState(state) || flight.overrunFlag == 0 || AvIsFinalState(state)) {
        return;
    }
    if (in.speed <= 8.0) {
        s.rollRate = 0.0;
        return;
    }
    contact.roughGroundRandom = contact.roughGroundRandom * 1664525u + 1013904223u;
    double draw = (double)((contact.roughGroundRandom >> 8) % 10000u) / 10000.0;
    if (draw >= dt / 0.2) {
        return;
    }
    double excess = (in.speed - 8.0) * avPi / 180.0;
    s.pitchRate = s.attitude.p() > 0.0 ? -4.0 * excess : 4.0 * excess;
    s.rollRate = s.attitude.b() > 0.0 ? -5.0 * excess : 5.0 * excess;
}

// The snapshot of the step start is what the touchdown is judged on.
void AvGroundContactModel::TouchDown(AvAirplaneKinematics &s, AvAirplaneFlightState &flight,
                                     AvAirplaneGroundState &ground) const
{
    if (!AvIsGroundState(flight.airplaneState)) {
        ground.touchdownState.position = flight.previousState.position;
        ground.touchdownState.velocity = flight.previousState.velocity;
        ground.touchdownState.attitude = flight.previousState.attitude;
        if (IsSpin(flight.airplaneState) || flight.airplaneState == AVSTATE_DEAD) {
            flight.airplaneState = AVSTATE_DEAD;
        } else {
            flight.airplaneState = AVSTATE_ONGROUND;
            ground.touchdownFlag = 1;
        }
    }
    if (s.velocity.y() < 0.0) {
        bool stop = data.isHelicopter == 1 || in.speed <= 1.25 * data.refLandingSpeed;
        s.velocity.SetY(stop ? 0.0 : -0.6 * s.velocity.y());
    }
}

// The wheels roll only along the nose.
void AvGroundContactModel::RollAlongTheNose(AvAirplaneKinematics &s) const
{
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
void AvGroundContactModel::UpdateGroundStates(AvAirplaneFlightState &flight, double height) const
{
    int &state = flight.airplaneState;
    if (height > 1.0 && !IsSpin(state) && state != AVSTATE_DEAD) {
        state = AVSTATE_FLYING;
    }
    if (state == AVSTATE_ONGROUND && in.speed <= kStillSpeed) {
        state = AVSTATE_STOPPED;
    } else if (state == AVSTATE_STOPPED && in.speed > kStillSpeed) {
        state = AVSTATE_ONGROUND;
    }
}

int AvGroundContactModel::CheckGearContact(AvAirplaneKinematics &s, double &height, double ground) const
{
    KwVec3 w = AvToWorldPoint(s.matrix, data.wheelGear);
    KwVec3 l = AvToWorldPoint(s.matrix, data.leftGear);
    KwVec3 r = AvToWorldPoint(s.matrix, data.rightGear);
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
        s.UpdateMatrix();
        return 1;
    }
    if (v > data.maneuverSpeed1) {
        s.position.AddY((v - data.maneuverSpeed1) * lift / (data.maneuverSpeed2 - data.maneuverSpeed1));
        s.UpdateMatrix();
    }
    LevelOnGear(s, ground);
    w = AvToWorldPoint(s.matrix, data.wheelGear);
    l = AvToWorldPoint(s.matrix, data.leftGear);
    r = AvToWorldPoint(s.matrix, data.rightGear);
    double raise = ground - Lowest(w.y(), l.y(), r.y());
    if (raise > 0.0) {
        s.position.AddY(raise);
    }
    s.UpdateMatrix();
    return 1;
}

// The attitude whose gear points would lie on the ground: the points below
// it are raised onto it, and the forward and side axes are taken from the
// raised points relative to the points under the origin at each gear height.
void AvGroundContactModel::LevelOnGear(AvAirplaneKinematics &s, double ground) const
{
    KwVec3 wheelLocal(0.5 * (data.leftGear.x() + data.rightGear.x()), data.wheelGear.y(), data.wheelGear.z());
    KwVec3 point[3] = {AvToWorldPoint(s.matrix, wheelLocal), AvToWorldPoint(s.matrix, data.leftGear),
                       AvToWorldPoint(s.matrix, data.rightGear)};
    const KwVec3 *gear[3] = {&data.wheelGear, &data.leftGear, &data.rightGear};
    KwVec3 offset[3];
    for (int i = 0; i < 3; ++i) {
        if (point[i].y() < ground) {
            point[i].SetY(ground);
        }
        offset[i] = point[i] - AvToWorldPoint(s.matrix, KwVec3(0.0, gear[i]->y(), 0.0));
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
    s.UpdateMatrix();
}

int AvGroundContactModel::CheckTouchdown(int &cause, const AvAirplaneGroundState &ground) const
{
    const KwAttitude &a = ground.touchdownState.attitude;
    if (in.landingGear < 0.9) {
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
