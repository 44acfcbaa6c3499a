#ifndef AVAIRPLANENETWORK_H
#define AVAIRPLANENETWORK_H

// An airplane's side of the network payloads (world/airplane/avairplanenetstate.h):
// the values its state payload carries, and the position corrections in
// which a received position waits to be flown to. The airplane property's
// network operations (EncodeAirplaneState, EncodeTurretState,
// DecodeTurretState, ApplyNetworkState) stand on these.
//
// A received position is not jumped to: the difference goes into the
// status's position corrections, which the flight step pays out over 0.5 s.

#include "core/kwarray.h"
#include "geometry/kwvec.h"
#include "world/airplane/avairplaneparts.h"
#include "world/airplane/avairplanenetstate.h"

class AvAirplaneProperty;
class AvAirplaneStatus;

// The values of the airplane that a command-11 payload carries.
void AvMakeAirplaneNetState(AvAirplaneNetState &s, const AvAirplaneProperty &p, int airplaneId, double time);
// Adds a correction d to be paid out over time; the pending corrections then
// add up to d.
void AvAddPositionCorrection(AvAirplaneStatus &s, const KwVec3 &d, double time);
// Pays out dt of every pending correction into the position.
void AvStepPositionCorrections(AvAirplaneStatus &s, KwVec3 &position, double dt);

// The turret payload of the turrets (those that fit one); its length.
int AvEncodeTurretStateOf(const KwArray<AvTurretState> &turrets, unsigned char *buf, int airplaneId);
// A peer's turret payload onto the turrets; 1, or 0 with nothing changed.
int AvDecodeTurretStateInto(KwArray<AvTurretState> &turrets, const unsigned char *buf, int length);
// The latest received state applied with the previous one (updated in
// place), as the property's ApplyNetworkState says.
void AvApplyNetworkState(AvAirplaneProperty &p, AvAirplaneNetState &previous, AvAirplaneNetState &latest);

#endif
