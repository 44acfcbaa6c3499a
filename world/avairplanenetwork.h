#ifndef AVAIRPLANENETWORK_H
#define AVAIRPLANENETWORK_H

// An airplane's side of the network payloads (world/avairplanenetstate.h):
// its state and turret states written for peers, and the states received
// from a peer applied so that the motion stays smooth.
//
// A received position is not jumped to: the difference goes into the
// status's position corrections, which the flight step pays out over 0.5 s.

#include "geometry/kwvec.h"
#include "world/avairplanenetstate.h"

class AvAirplaneProperty;
class AvAirplaneStatus;

// The values of the airplane that a command-11 payload carries.
void AvMakeAirplaneNetState(AvAirplaneNetState &s, const AvAirplaneProperty &p, int airplaneId, double time);
// The payload of the airplane into buf (AVAIRPLANESTATE_MAX_LENGTH bytes);
// its length, 0 when the short form was asked and does not fit.
int AvEncodeAirplaneStateOf(unsigned char *buf, const AvAirplaneProperty &p, int airplaneId, double time,
                            int shortForm);
// The turret payload (AVTURRETSTATE_MAX_LENGTH bytes); 0 without turrets.
int AvEncodeTurretStateOf(unsigned char *buf, const AvAirplaneProperty &p, int airplaneId);
// Applies a turret payload of a peer to the airplane's turrets (heading and
// target heading, pitch and target pitch); 1, or 0 for a malformed payload.
int AvDecodeTurretStateInto(AvAirplaneProperty &p, const unsigned char *buf, int length);

// Applies the latest received state with the previous one (updated in place
// for the next call): the discrete values at once when it is newer; pose and
// motion only when its pace agrees with the local clock, blended with the
// previous state by that pace, the move handed to the position corrections.
void AvApplyNetworkState(AvAirplaneProperty &p, AvAirplaneNetState &previous, AvAirplaneNetState &latest);

// Adds a correction d to be paid out over time; the pending corrections then
// add up to d.
void AvAddPositionCorrection(AvAirplaneStatus &s, const KwVec3 &d, double time);
// Pays out dt of every pending correction into the position.
void AvStepPositionCorrections(AvAirplaneStatus &s, KwVec3 &position, double dt);

#endif
