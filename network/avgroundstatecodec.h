#ifndef AVGROUNDSTATECODEC_H
#define AVGROUNDSTATECODEC_H

// The payload of a ground object's state (command 21), over the plain record
// the object gives and takes (AvGroundNetState, world/ground/avgrounddata.h).
// Little-endian:
//   0 command i32   4 time f32   8 ground id i32   12 strength i16
//   14 layout i16: 1 compact, 0 full
//   compact: 16 x, y, z f32; 28 heading, pitch, bank i16 (steps of pi/32768,
//     avnetvalue.h); 34 flags u16 (bit 0 gun fire, bit 1 cannon fire);
//     moving: 36 vx, vy, vz i16 (own axes, 0.1 m/s), 42 turn rate i16 (steps)
//   full: 16 x, y, z, heading, pitch, bank f32; 40 flags u16;
//     moving: 42 vx, vy, vz, turn rate f32
// The motion part is there when the object moves or turns (velocity at
// least KwTolerance long, or turn rate beyond it); the length tells the
// reader: 36 or 44 bytes compact, 42 or 58 full.

#include "network/avnetcommand.h"
#include "world/ground/avgrounddata.h"

class AvGroundProperty;

enum {
    AVGROUNDSTATE_COMPACT = 36,
    AVGROUNDSTATE_COMPACT_MOVING = 44,
    AVGROUNDSTATE_FULL = 42,
    AVGROUNDSTATE_FULL_MOVING = 58
};

// Writes the payload into buf (AVGROUNDSTATE_FULL_MOVING bytes) and returns
// its length.
int AvEncodeGroundState(unsigned char *buf, const AvGroundNetState &s, int groundId, double time, int compact);
// The state of the object, as above.
int AvEncodeGroundState(unsigned char *buf, const AvGroundProperty &g, int groundId, double time, int compact);
// 1 and the state and the sender's time from a payload; 0, with both
// untouched, for a payload of a wrong length, command or layout, or with a
// value that is not finite. A state without motion part stands still.
int AvDecodeGroundState(AvGroundNetState &s, double &time, const unsigned char *buf, int length);
// 1 when a payload is a ground state AvDecodeGroundState takes, whichever
// object it names.
int AvIsGroundStatePayload(const unsigned char *buf, int length);
// Applies a payload of a peer to the object: 1 when taken. 0, with nothing
// changed, for a payload AvDecodeGroundState refuses, or one that is not
// newer than the last (lastSenderTime, negative before the first) or whose
// pace disagrees with the local clock by 20 % or more.
int AvDecodeGroundState(AvGroundProperty &g, int length, const unsigned char *buf, double &lastSenderTime,
                        double &lastLocalTime, double localTime);

#endif
