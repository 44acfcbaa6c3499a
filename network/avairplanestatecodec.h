#ifndef AVAIRPLANESTATECODEC_H
#define AVAIRPLANESTATECODEC_H

// The payloads of an airplane's state (command 11) and of its turrets'
// states (command 40), over the plain records the airplane gives and takes
// (world/airplane/avairplanenetstate.h, avairplanenetwork.h). Little-endian;
// angles and rates as 16-bit steps of pi/32768 (avnetvalue.h).
//
// Command 11: a head of 14 bytes (command i32, time f32, airplane i32, form
// i16), then the form's fields. The long form (3) carries every value at
// full range in 84 bytes; the short form (4, or 5 when the nozzle, thrust
// reverser and bomb-bay door are all closed) packs values into 58 or 56
// bytes of bytes and nibbles, and exists only when they fit (0 otherwise:
// the sender then sends the long form). Older long forms 0 to 2 are read
// too: form 0 has no float rates and no nozzle, reverser and door bytes,
// form 1 no such bytes. Every length counts one byte after the last field,
// written 0; a reader takes a payload only at its form's exact length, with
// or without that byte, and only with finite values.
//
// Command 40: command i32, airplane i32, two reserved i16 (0), then per
// turret its state word u32, heading and pitch i16: at most 29 turrets
// (244 bytes).

#include "network/avnetcommand.h"
#include "world/airplane/avairplanenetstate.h"

class AvAirplaneProperty;

enum {
    AVAIRPLANESTATE_LONG_FORM = 3,
    AVAIRPLANESTATE_SHORT_FORM = 4,
    AVAIRPLANESTATE_SHORT_CLOSED_FORM = 5,
    AVAIRPLANESTATE_MAX_LENGTH = 99,
    AVTURRETSTATE_HEAD = 12,
    AVTURRETSTATE_ENTRY = 8,
    AVTURRETSTATE_MAX_TURRETS = 29,
    AVTURRETSTATE_MAX_LENGTH = AVTURRETSTATE_HEAD + AVTURRETSTATE_MAX_TURRETS * AVTURRETSTATE_ENTRY
};

// Writes the payload into buf (AVAIRPLANESTATE_MAX_LENGTH bytes) and returns
// its length; for the short form, 0 when a value does not fit.
int AvEncodeAirplaneState(unsigned char *buf, const AvAirplaneNetState &s, int shortForm);
// The state of the airplane at the given time, as above.
int AvEncodeAirplaneState(unsigned char *buf, const AvAirplaneProperty &p, int airplaneId, double time,
                          int shortForm);
// 1 and the state (remote time, id, form and values) from a payload; 0 and
// the state untouched when the payload is refused. The local time stays.
int AvDecodeAirplaneState(AvAirplaneNetState &s, const unsigned char *buf, int length);

// Writes at most AVTURRETSTATE_MAX_TURRETS of the n turrets into buf
// (AVTURRETSTATE_MAX_LENGTH bytes); the length, or 0 for no turrets.
int AvEncodeTurretState(unsigned char *buf, int airplaneId, const AvTurretNetEntry *turrets, int n);
// The airplane's turrets, as above.
int AvEncodeTurretState(unsigned char *buf, const AvAirplaneProperty &p, int airplaneId);
// Fills the first turrets of the n (at most AVTURRETSTATE_MAX_TURRETS) from
// a payload of whole 8-byte entries and returns how many it set; a payload
// whose first reserved value is not 0 sets none. -1, with nothing set, for
// a payload of a wrong length or command.
int AvDecodeTurretState(AvTurretNetEntry *turrets, int n, int &airplaneId, const unsigned char *buf,
                        int length);
// Applies a peer's payload to the airplane's turrets; 1, or 0 with nothing
// changed for a payload of a wrong length or command.
int AvDecodeTurretState(AvAirplaneProperty &p, const unsigned char *buf, int length);

#endif
