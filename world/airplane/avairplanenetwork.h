#ifndef AVAIRPLANENETWORK_H
#define AVAIRPLANENETWORK_H

// An airplane's side of network play: the plain records it gives and takes
// (avairplanenetstate.h), and the position corrections in which a received
// position waits to be flown to. The payloads themselves are the network's
// (network/avairplanestatecodec.h).
//
// A received position is not jumped to: the difference goes into the
// status's position corrections, which the flight step pays out over 0.5 s.

#include "geometry/kwvec.h"
#include "world/airplane/avairplanenetstate.h"

class AvAirplaneProperty;
class AvAirplaneStatus;

// The values of the airplane that its state carries, at the given time.
void AvMakeAirplaneNetState(AvAirplaneNetState &s, const AvAirplaneProperty &p, int airplaneId, double time);
// Applies the latest received state with the previous one (updated in place
// for the next call): the discrete values at once when it is newer; pose
// and motion only when its pace agrees with the local clock, blended with
// the previous state by that pace, the move handed to the position
// corrections.
void AvApplyNetworkState(AvAirplaneProperty &p, AvAirplaneNetState &previous, AvAirplaneNetState &latest);

// The states of the first turrets, at most max; how many.
int AvGetTurretNetEntries(const AvAirplaneProperty &p, AvTurretNetEntry *entries, int max);
// Sets the first n turrets (at most as many as the airplane has): state
// word, heading and target heading, pitch and target pitch.
void AvSetTurretNetEntries(AvAirplaneProperty &p, const AvTurretNetEntry *entries, int n);

// Adds a correction d to be paid out over time; the pending corrections then
// add up to d.
void AvAddPositionCorrection(AvAirplaneStatus &s, const KwVec3 &d, double time);
// Pays out dt of every pending correction into the position.
void AvStepPositionCorrections(AvAirplaneStatus &s, KwVec3 &position, double dt);

#endif
