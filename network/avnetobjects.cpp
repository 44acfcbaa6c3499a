// The network table of the flight's objects, and the changes from payloads
// that both peers make the same way.

#include "network/avnetobjects.h"

#include <math.h>

#include "network/avnetpayload.h"
#include "simulation/avnetworksimulation.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanenetwork.h"
#include "world/ground/avground.h"
#include "world/weapons/avweaponholder.h"

// The key alone does not tell the kind of object, so both maps are tried; erasing an absent key
// does nothing.
void AvNetObjectTable::Forget(unsigned key)
{
    airplanes.erase(key);
    grounds.erase(key);
}

void AvNetObjectTable::Clear()
{
    airplanes.clear();
    grounds.clear();
}

// Only latest is reset. previous stays, so KeepBestState can still refuse old states and judge the
// pace of new ones.
void AvNetObjectTable::ResetLatestStates()
{
    for (auto &entry : airplanes) {
        entry.second.latest.localTime = -1.0;
        entry.second.latest.remoteTime = -1.0;
    }
}

namespace {

// How far the remote clock's step since the applied state strays from the
// local one's.
double PaceDeviation(const AvAirplaneNetState &s, const AvAirplaneNetState &previous)
{
    double local = s.localTime - previous.localTime;
    // A remote step of 0.11 s against a local one of 0.10 s deviates by 0.1. A local step that is
    // not positive gives HUGE_VAL and so loses to any finite deviation.
    return local > 0.0 ? fabs(1.0 - (s.remoteTime - previous.remoteTime) / local) : HUGE_VAL;
}

}  // namespace

int AvNetObjectTable::KeepBestState(unsigned key, const AvAirplaneNetState &s)
{
    AvNetReceivedStates &r = airplanes[key];
    bool applied = r.previous.remoteTime >= 0.0;
    // Once a state has been applied, a newcomer must be later on both clocks, which drops
    // duplicates and states that arrive out of order.
    if (applied && (s.remoteTime <= r.previous.remoteTime || s.localTime <= r.previous.localTime)) {
        return 0;
    }
    // With nothing waiting or nothing applied there is no pace to compare, so s is taken.
    // Otherwise the steadier one wins: a deviation of 0.02 replaces 0.1, and a tie keeps the state
    // already waiting.
    if (r.latest.remoteTime < 0.0 || !applied ||
        PaceDeviation(s, r.previous) < PaceDeviation(r.latest, r.previous)) {
        r.latest = s;
        return 1;
    }
    return 0;
}

void AvNetObjectTable::ApplyReceivedStates(AvNetworkSimulation &sim)
{
    for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
        // find, unlike the [] in KeepBestState, creates no record for an airplane that has
        // received nothing.
        auto found = airplanes.find(a->GetSearchKey());
        if (a->alive != 1 || found == airplanes.end()) {
            continue;
        }
        AvNetReceivedStates &r = found->second;
        // A latest that was reset to -1, or is not later than previous on both clocks, is skipped.
        if (r.latest.remoteTime > r.previous.remoteTime && r.latest.localTime > r.previous.localTime) {
            AvApplyNetworkState(a->GetProperty(), r.previous, r.latest);
        }
    }
}

unsigned AvNetGroundFlags(const AvGround &g)
{
    const AvGroundProperty &p = g.GetProperty();
    // Gun fire is bit 1 and cannon fire bit 2, so both together give 3.
    return (p.arms.gunFire != 0 ? 1u : 0u) | (p.arms.cannonFire != 0 ? 2u : 0u);
}

// Compares the ground with what StoreGroundSent last recorded for its key. A change of strength
// counts only when withStrength is 1; changed flags count in either case.
int AvNetObjectTable::IsGroundAsSent(const AvGround &g, int withStrength)
{
    const AvNetGroundRecord &r = grounds[g.GetSearchKey()];
    if (r.sent != 1 || (withStrength == 1 && r.strength != g.GetProperty().status.strength) ||
        r.flags != AvNetGroundFlags(g)) {
        return 0;
    }
    const KwVec3 d = g.GetPosition() - r.position;
    const KwAttitude &a = g.GetAttitude();
    // Position is judged by the distance moved, attitude by each angle on its own; one beyond
    // KwTolerance is enough for 0.
    return d.Length() <= KwTolerance && fabs(a.h() - r.attitude.h()) <= KwTolerance &&
                   fabs(a.p() - r.attitude.p()) <= KwTolerance && fabs(a.b() - r.attitude.b()) <= KwTolerance
               ? 1
               : 0;
}

// Must be called while the ground is still as it was sent, since it records the present values and
// not those of a payload.
void AvNetObjectTable::StoreGroundSent(const AvGround &g)
{
    AvNetGroundRecord &r = grounds[g.GetSearchKey()];
    r.sent = 1;
    r.position = g.GetPosition();
    r.attitude = g.GetAttitude();
    r.strength = g.GetProperty().status.strength;
    r.flags = AvNetGroundFlags(g);
}

AvAirplane *AvNetFindAirplane(const AvNetworkSimulation &sim, unsigned key)
{
    return key <= AVNET_KEY_MAX ? sim.FindAirplaneBySearchKey(key) : nullptr;
}

AvGround *AvNetFindGround(const AvNetworkSimulation &sim, unsigned key)
{
    return key <= AVNET_KEY_MAX ? sim.FindGroundBySearchKey(key) : nullptr;
}

AvExistence *AvNetFindObject(const AvNetworkSimulation &sim, int isAirplane, int key)
{
    // Tested before the cast, because -1, the id for no target, would otherwise become a huge
    // unsigned key.
    if (key < 0) {
        return nullptr;
    }
    if (isAirplane == 1) {
        return AvNetFindAirplane(sim, (unsigned)key);
    }
    return AvNetFindGround(sim, (unsigned)key);
}

int AvNetApplyTarget(AvNetworkSimulation &sim, const AvNetTarget &t)
{
    AvExistence *object = AvNetFindObject(sim, t.isAirplane, t.id);
    AvExistence *target = AvNetFindObject(sim, t.targetIsAirplane, t.targetId);
    // Only a missing object ends the call; a target that was not found is passed on as null.
    if (object == nullptr) {
        return 0;
    }
    if (object->IsAirplane() == 1) {
        AvAirplaneProperty &p = static_cast<AvAirplane *>(object)->GetProperty();
        // targetIsAirplane chooses the slot even when target is null, so giving up a ground target
        // does not touch the air target.
        return t.targetIsAirplane == 1 ? p.SetAAMTarget(target) : p.SetAGMTarget(target);
    }
    // The cast holds because AvNetFindObject searches only airplanes when the flag is 1. A ground
    // object given a ground target gets null.
    AvAirplane *air = t.targetIsAirplane == 1 ? static_cast<AvAirplane *>(target) : nullptr;
    static_cast<AvGround *>(object)->GetProperty().SetAirTarget(air);
    return 1;
}

int AvNetApplyDamage(AvNetworkSimulation &sim, const AvNetDamage &d, int &killed)
{
    // Set first, so the caller reads 0 also when the victim is not found.
    killed = 0;
    AvExistence *victim = AvNetFindObject(sim, d.victimIsAirplane, d.victimId);
    if (victim == nullptr) {
        return 0;
    }
    // These four kinds do missile damage; any other kind counts as bullet or bomb.
    int missile = d.weaponKind == AVWEAPON_AIM9 || d.weaponKind == AVWEAPON_AGM65 ||
                  d.weaponKind == AVWEAPON_AIM120 || d.weaponKind == AVWEAPON_ROCKET;
    return victim->GetDamage(killed, d.damage, missile ? AVDAMAGE_MISSILE : AVDAMAGE_BULLET_OR_BOMB);
}

// Clearing alive keeps DetectStateChanges from announcing this death as new. Unlike LeaveAirplane,
// it leaves netCounter alone and so starts no death messages.
void AvNetSetAirplaneDead(AvAirplane *a)
{
    if (a != nullptr) {
        a->GetProperty().SetAirplaneState(AVSTATE_DEAD, 0);
        a->alive = 0;
    }
}

int AvNetWeaponPairs(const AvAirplane &a, short *values, int max)
{
    KwArray<int> pairs;
    a.GetProperty().GetWeaponConfig(pairs);
    int n = pairs.GetN() < max ? pairs.GetN() : max;
    // Rounds down to an even count so that no pair is split: 8 values with max 5 give 4.
    n &= ~1;
    for (int i = 0; i < n; ++i) {
        values[i] = (short)pairs[i];
    }
    return n;
}
