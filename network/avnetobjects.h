#ifndef AVNETOBJECTS_H
#define AVNETOBJECTS_H

// What network play keeps about the flight's objects beside the objects
// themselves, and the changes both peers make to them from a payload.
//
// The objects carry their own network flags (world/objects/avexistence.h):
// externallyControlled (1 when another machine is the authority and sends
// the object's state), alive (network-alive: 0 once the object was declared
// dead, after which states for it are ignored), netCounter[0] (how many
// more times the death of an airplane this machine controls is announced),
// and lastAirTargetKey, lastGroundTargetKey (the missile targets last
// announced). This table adds, by search key, the two airplane states of
// the frame (the one applied before and the best one received in this
// frame) and, for ground objects, what was last sent and received.
//
// Ids on the wire are search keys. A peer names objects only by keys in
// 0..AVNET_KEY_MAX; a key outside that range (-1 among them) names nothing.

#include <map>

#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"
#include "world/airplane/avairplanenetstate.h"

class AvAirplane;
class AvExistence;
class AvGround;
class AvNetworkSimulation;
struct AvNetDamage;
struct AvNetTarget;

const unsigned AVNET_KEY_MAX = 0x7ffffffeu;

struct AvNetReceivedStates
{
    AvAirplaneNetState previous, latest;
};

struct AvNetGroundRecord
{
    int sent = 0;  // 1 once the fields below hold what went out
    KwVec3 position;
    KwAttitude attitude;
    int strength = 0;
    unsigned flags = 0;                                // bits 0 and 1 of the ground state
    double senderTime = -1.0, receivedTime = -1.0;     // of the last state taken
};

class AvNetObjectTable
{
public:
    AvNetReceivedStates &Received(unsigned key)
    {
        return airplanes[key];
    }
    AvNetGroundRecord &Ground(unsigned key)
    {
        return grounds[key];
    }
    void Forget(unsigned key);
    void Clear();
    // Empties the latest state of every airplane (times -1), before the
    // sockets are read each frame.
    void ResetLatestStates();
    // Keeps the state when it is the best of the frame for its airplane:
    // newer than the one applied before in both times and, against one
    // kept already, with a pace closer to the local clock's. 1 when kept.
    int KeepBestState(unsigned key, const AvAirplaneNetState &s);
    // Applies to every airplane alive for the network the state it received
    // in this frame, when there is one newer than the one applied before.
    void ApplyReceivedStates(AvNetworkSimulation &sim);
    // 1 when the ground object is as last sent: position and attitude within
    // the tolerance, strength and the two flags equal.
    int IsGroundAsSent(const AvGround &g, int withStrength);
    void StoreGroundSent(const AvGround &g);

private:
    std::map<unsigned, AvNetReceivedStates> airplanes;
    std::map<unsigned, AvNetGroundRecord> grounds;
};

// The object a peer names: an airplane (isAirplane 1) or a ground object;
// null for a key outside the peer range or none of that kind.
AvExistence *AvNetFindObject(const AvNetworkSimulation &sim, int isAirplane, int key);
AvAirplane *AvNetFindAirplane(const AvNetworkSimulation &sim, unsigned key);
AvGround *AvNetFindGround(const AvNetworkSimulation &sim, unsigned key);

// The bits 0 and 1 of a ground object's state (gun and cannon fire).
unsigned AvNetGroundFlags(const AvGround &g);

// The missile target of a TARGET payload set on its object: 1 when set.
int AvNetApplyTarget(AvNetworkSimulation &sim, const AvNetTarget &t);
// A DAMAGE payload on its victim: 1 when the victim took it (killed then
// says whether it died). The kind becomes the victim's cause of damage.
int AvNetApplyDamage(AvNetworkSimulation &sim, const AvNetDamage &d, int &killed);
// An airplane declared dead by a peer: dead state (cause 0), no longer
// alive for the network. Nothing for null.
void AvNetSetAirplaneDead(AvAirplane *a);

// The (kind, count) pairs of an airplane's load, as 16-bit wire values:
// the number of values (even, at most max).
int AvNetWeaponPairs(const AvAirplane &a, short *values, int max);

#endif
