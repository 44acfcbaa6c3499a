/*
 * Moves an airplane's live values into a plain network record and brings received records back
 * into an airplane. On receipt, counts, levers and controls are taken over at once, while pose and
 * motion pass a timing check and are blended with the previous state. The resulting move is not
 * made directly: it is stored in the status's correction slots, which AvStepPositionCorrections
 * pays out as time passes. The caller keeps the previous record between calls, because the
 * blending and the timing both depend on it.
 */
#include "world/airplane/avairplanenetwork.h"

#include <math.h>
#include <string.h>

#include "world/airplane/avairplaneproperty.h"
#include "world/airplane/avairplanestatus.h"

namespace {

const double kCorrectionTime = 0.5;

// The load factor is passed in so that the high-g flag agrees with the value sent beside it. It is
// set below -3 or above 4; exactly 4 does not set it.
int Flags(const AvAirplaneProperty &p, double g)
{
    int f = 0;
    f |= p.data.hasAfterburner == 1 && p.status.afterburnerOn == 1 ? AVNETSTATE_AFTERBURNER : 0;
    f |= p.IsSmokeOn() == 1 ? AVNETSTATE_SMOKE : 0;
    f |= g < -3.0 || g > 4.0 ? AVNETSTATE_HIGHG : 0;
    f |= p.IsFiringGun() == 1 ? AVNETSTATE_GUNFIRING : 0;
    return f;
}

}  // namespace

AvAirplaneNetState::AvAirplaneNetState()
{
    memset((void *)this, 0, sizeof(*this));
    remoteTime = -1.0;
}

// Leaves localTime and form alone; the receiver and the decoder set those.
void AvMakeAirplaneNetState(AvAirplaneNetState &n, const AvAirplaneProperty &p, int airplaneId, double time)
{
    const AvAirplaneStatus &s = p.status;
    n.remoteTime = time;
    n.airplaneId = airplaneId;
    for (int i = 0; i < 3; ++i) {
        n.position[i] = s.position[i];
        n.velocity[i] = s.velocity[i];
    }
    n.heading = s.attitude.h();
    n.pitch = s.attitude.p();
    n.bank = s.attitude.b();
    n.pitchRate = s.pitchRate;
    n.yawRate = s.yawRate;
    n.rollRate = s.rollRate;
    n.loadFactor = s.loadFactorHistory[0];
    n.gunRounds = p.weapons.numGunRound;
    n.aam = p.weapons.numAIM9;
    n.agm = p.weapons.numAGM65;
    n.bombs = p.weapons.numB500;
    n.rockets = p.weapons.numRocket;
    n.smokeOil = p.weapons.smokeOil;
    n.fuel = s.fuel;
    n.payload = s.payload;
    n.strength = s.strength;
    n.state = s.airplaneState;
    n.wingSweep = s.variableGeometryWing;
    n.spoiler = s.spoiler;
    n.gear = s.landingGear;
    n.flap = s.flap;
    n.brake = s.brake;
    n.flags = Flags(p, n.loadFactor);
    n.throttle = s.throttle;
    n.elevator = p.controls.elevator;
    n.aileron = p.controls.aileron;
    // The rudder goes out as one effective value. The receiver stores it as the rudder and zeroes
    // its autoRudder, so nothing is added to it there.
    n.rudder = p.GetEffectiveRudder();
    n.elevatorTrim = p.controls.elevatorTrim;
    n.nozzle = s.nozzle;
    n.thrustReverser = s.thrustReverser;
    n.bombBayDoor = s.bombBayDoor;
}

int AvGetTurretNetEntries(const AvAirplaneProperty &p, AvTurretNetEntry *entries, int max)
{
    const KwArray<AvTurretState> &t = p.weapons.turretStates;
    int n = t.GetN() < max ? t.GetN() : max;
    for (int i = 0; i < n; ++i) {
        entries[i] = AvTurretNetEntry{t[i].stateWord, t[i].heading, t[i].pitch};
    }
    return n;
}

void AvSetTurretNetEntries(AvAirplaneProperty &p, const AvTurretNetEntry *entries, int n)
{
    KwArray<AvTurretState> &t = p.weapons.turretStates;
    // Stops at the shorter of the two lists; further turrets keep their state.
    for (int i = 0; i < n && i < t.GetN(); ++i) {
        t[i].stateWord = entries[i].stateWord;
        // Target and current angle become equal, which leaves the turret no remaining turn.
        t[i].heading = t[i].targetHeading = entries[i].heading;
        t[i].pitch = t[i].targetPitch = entries[i].pitch;
    }
}

namespace {

// Step 1: what a newer state changes at once.
void TakeDiscreteValues(AvAirplaneProperty &p, const AvAirplaneNetState &l)
{
    AvAirplaneStatus &s = p.status;
    p.weapons.numGunRound = l.gunRounds;
    p.weapons.numAIM9 = l.aam;
    p.weapons.numAGM65 = l.agm;
    p.weapons.numB500 = l.bombs;
    p.weapons.numRocket = l.rockets;
    p.weapons.smokeOil = l.smokeOil;
    s.fuel = l.fuel;
    s.payload = l.payload;
    s.strength = l.strength;
    s.SetAirplaneState(l.state, 0);
    // Here and below, a position and its control get the same value; otherwise the surface would
    // have a difference to move through after each received state.
    s.variableGeometryWing = p.controls.variableGeometryWingControl = l.wingSweep;
    s.spoiler = p.controls.spoilerControl = l.spoiler;
    s.landingGear = p.controls.landingGearControl = l.gear;
    s.flap = p.controls.flapControl = l.flap;
    s.brake = p.controls.brakeControl = l.brake;
    int afterburner = (l.flags & AVNETSTATE_AFTERBURNER) != 0;
    p.controls.afterburnerControl = s.afterburnerOn = afterburner;
    // Set moves the old value to previous, so a flag that stays on over several states counts as a
    // held button and not as a new press.
    p.triggers.fireGunButton.Set((l.flags & AVNETSTATE_GUNFIRING) != 0);
    p.triggers.smokeButton.Set((l.flags & AVNETSTATE_SMOKE) != 0);
    s.throttle = p.controls.throttleControl = l.throttle;
    p.controls.elevator = l.elevator;
    p.controls.aileron = l.aileron;
    p.controls.rudder = l.rudder;
    p.controls.autoRudder = 0.0;
    p.controls.elevatorTrim = l.elevatorTrim;
    s.nozzle = p.controls.thrustVectorControl = l.nozzle;
    s.thrustReverser = p.controls.thrustReverserControl = l.thrustReverser;
    s.bombBayDoor = p.controls.bombBayDoorControl = l.bombBayDoor;
}

// Nothing limits q to 0..1: above 1 the result lies beyond b, so 100 and 110 with q 1.2 give 112.
KwVec3 Blend(const double a[3], const double b[3], double q)
{
    return KwVec3((1 - q) * a[0] + q * b[0], (1 - q) * a[1] + q * b[1], (1 - q) * a[2] + q * b[2]);
}

double BlendValue(double a, double b, double q)
{
    return (1 - q) * a + q * b;
}

// Compares the local interval dl with the sender's dr. With dr 0.1 s, a dl of 0.12 s gives 1.2 and
// agrees; 0.25 s gives 2.5 and does not. Intervals that are zero or negative never agree, which
// also keeps the division valid.
int PaceAgrees(double dl, double dr)
{
    if (!(dr > KwTolerance && dl > KwTolerance)) {
        return 0;
    }
    double q = dl / dr;
    return q >= 0.2 && q < 2.0;
}

}  // namespace

void AvApplyNetworkState(AvAirplaneProperty &p, AvAirplaneNetState &previous, AvAirplaneNetState &latest)
{
    AvAirplaneStatus &s = p.status;
    double dl = latest.localTime - previous.localTime;
    double dr = latest.remoteTime - previous.remoteTime;
    // Done before the pace check, so counts and controls are updated even when the pose is
    // refused.
    if (previous.remoteTime < latest.remoteTime) {
        TakeDiscreteValues(p, latest);
    }
    KwVec3 before = s.position;
    // Returning here leaves previous as it was, so the next state is measured against the last
    // accepted one. A repeated or older state also ends here, as its dr is not positive.
    if (previous.remoteTime >= 0.0 && dr <= 2.0 && !PaceAgrees(dl, dr)) {
        return;
    }
    // The received values stand unblended for the first state and after a gap of more than 2 s.
    KwVec3 position(latest.position[0], latest.position[1], latest.position[2]);
    KwAttitude attitude(latest.heading, latest.pitch, latest.bank);
    KwVec3 velocity(latest.velocity[0], latest.velocity[1], latest.velocity[2]);
    double rates[3] = {latest.pitchRate, latest.yawRate, latest.rollRate};
    if (previous.remoteTime > KwTolerance && PaceAgrees(dl, dr) && dl <= 2.0) {
        double q = dl / dr;
        position = Blend(previous.position, latest.position, q);
        velocity = Blend(previous.velocity, latest.velocity, q);
        const double old[3] = {previous.pitchRate, previous.yawRate, previous.rollRate};
        for (int i = 0; i < 3; ++i) {
            rates[i] = BlendValue(old[i], rates[i], q);
        }
        KwAttitude a(previous.heading, previous.pitch, previous.bank);
        // Directions are blended instead of angles, since averaging headings of 359 and 1 degrees
        // would point the wrong way. Both ends are computed before attitude is overwritten.
        KwVec3 f0, u0, f1, u1;
        a.ComputeForward(f0);
        a.ComputeUp(u0);
        attitude.ComputeForward(f1);
        attitude.ComputeUp(u1);
        attitude.AlignToForwardAndUp(f0 * (1 - q) + f1 * q, u0 * (1 - q) + u1 * q);
        // Evens out uneven arrival by following mostly the sender's interval: with previous at
        // 10.0, dr 0.1 and dl 0.12, the stamp becomes 10.102 instead of 10.12. The next call
        // measures dl from it.
        latest.localTime = previous.localTime + 0.9 * dr + 0.1 * dl;
    }
    p.SetPositionAndAttitude(position, attitude);
    p.SetVelocity(velocity);
    s.pitchRate = rates[0];
    s.yawRate = rates[1];
    s.rollRate = rates[2];
    // Keeps the received pose, not the blended one, as the start of the next blend.
    previous = latest;
    // The new position is read back and the old one restored, with the new attitude kept; only the
    // difference goes to the corrections.
    KwVec3 target = s.position;
    p.SetPositionAndAttitude(before, s.attitude);
    AvAddPositionCorrection(s, target - before, kCorrectionTime);
}

void AvAddPositionCorrection(AvAirplaneStatus &s, const KwVec3 &d, double time)
{
    int slot = -1;
    for (int i = 0; i < AVPOSITION_CORRECTIONS && slot < 0; ++i) {
        slot = s.positionCorrectionTime[i] <= KwTolerance ? i : -1;
    }
    // With no free slot, the one with the most time left is reused. Its unpaid part is not lost,
    // because the new entry is computed from the total.
    if (slot < 0) {
        slot = 0;
        for (int i = 1; i < AVPOSITION_CORRECTIONS; ++i) {
            slot = s.positionCorrectionTime[i] > s.positionCorrectionTime[slot] ? i : slot;
        }
    }
    // The slot must be emptied before the sum, or its old remainder would count as pending. If the
    // others hold 3 m and d is 5 m, this slot gets 2 m.
    s.positionCorrection[slot].Set(0.0, 0.0, 0.0);
    s.positionCorrectionTime[slot] = 0.0;
    KwVec3 pending(0.0, 0.0, 0.0);
    for (int i = 0; i < AVPOSITION_CORRECTIONS; ++i) {
        pending += s.positionCorrection[i];
    }
    s.positionCorrection[slot] = d - pending;
    s.positionCorrectionTime[slot] = time;
}

void AvStepPositionCorrections(AvAirplaneStatus &s, KwVec3 &position, double dt)
{
    for (int i = 0; i < AVPOSITION_CORRECTIONS; ++i) {
        double r = s.positionCorrectionTime[i];
        KwVec3 &v = s.positionCorrection[i];
        // Paying dt / r of what is left gives a steady rate: 10 m over 0.5 s at dt 0.1 pays 2 m
        // and leaves 8 m for 0.4 s, then again 2 m. An expired slot with r 0 takes the other
        // branch, which avoids dividing by zero.
        if (dt < r) {
            KwVec3 part = v * (dt / r);
            position += part;
            v -= part;
            s.positionCorrectionTime[i] = r - dt;
        } else {
            position += v;
            v.Set(0.0, 0.0, 0.0);
            s.positionCorrectionTime[i] = 0.0;
        }
    }
}
