#ifndef AVAIRPLANENETSTATE_H
#define AVAIRPLANENETSTATE_H

// The state of an airplane as it travels between network peers (command
// 11) and the states of its turrets (command 40).
//
// AvAirplaneNetState holds what one command-11 payload carries; the sender
// fills it from its airplane, the receiver gets it back from the payload.
// The long form (form 3) carries every value at full range; the short form
// (form 4, or 5 when the nozzle, thrust reverser and bomb-bay door are all
// closed) packs values into bytes and nibbles and exists only when they fit
// (AvEncodeAirplaneState returns 0 otherwise and the sender uses the long
// form). Older long forms 0 to 2 are read too: form 0 has no float rates and
// no nozzle, reverser and door bytes, form 1 no such bytes.
//
// Every payload length counts one byte after the last field, written 0.
// Readers accept a payload only at its form's exact length (with or without
// that byte) and only with finite values; anything else is refused whole.

enum {
    AVNETCMD_AIRSTATE = 11,
    AVNETCMD_TURRETSTATE = 40,
    AVAIRPLANESTATE_LONG_FORM = 3,
    AVAIRPLANESTATE_SHORT_FORM = 4,
    AVAIRPLANESTATE_SHORT_CLOSED_FORM = 5,
    AVAIRPLANESTATE_MAX_LENGTH = 99,
    AVTURRETSTATE_HEAD = 12,
    AVTURRETSTATE_ENTRY = 8,
    AVTURRETSTATE_MAX_TURRETS = 29,
    AVTURRETSTATE_MAX_LENGTH = AVTURRETSTATE_HEAD + AVTURRETSTATE_MAX_TURRETS * AVTURRETSTATE_ENTRY
};

enum {
    AVNETSTATE_AFTERBURNER = 1,
    AVNETSTATE_SMOKE = 2,
    AVNETSTATE_HIGHG = 4,
    AVNETSTATE_GUNFIRING = 8
};

struct AvAirplaneNetState
{
    double localTime;   // when it arrived; set by the receiver
    double remoteTime;  // the payload's time; below 0: holds nothing yet
    int airplaneId;
    int form;
    double position[3];
    double heading, pitch, bank;
    double velocity[3];  // m/s
    double pitchRate, yawRate, rollRate;  // rad/s
    double loadFactor;
    int gunRounds, aam, agm, bombs, rockets;
    double smokeOil, fuel, payload;  // kg
    int strength;
    int state;  // AvAirplaneState
    double wingSweep, spoiler, gear, flap, brake;  // positions 0..1
    int flags;  // AVNETSTATE_
    double throttle;  // 0..1
    double elevator, aileron, rudder, elevatorTrim;  // -1..1
    double nozzle, thrustReverser, bombBayDoor;  // 0..1

    AvAirplaneNetState();
};

// Writes the payload into buf (AVAIRPLANESTATE_MAX_LENGTH bytes) and returns
// its length; for the short form, 0 when a value does not fit.
int AvEncodeAirplaneState(unsigned char *buf, const AvAirplaneNetState &s, int shortForm);
// 1 and the state (remote time, id, form and values) from a payload; 0 and
// the state untouched when the payload is refused.
int AvDecodeAirplaneState(AvAirplaneNetState &s, const unsigned char *buf, int length);

struct AvTurretNetEntry
{
    unsigned int stateWord;
    double heading, pitch;  // rad
};

// Writes at most AVTURRETSTATE_MAX_TURRETS of the n turrets into buf
// (AVTURRETSTATE_MAX_LENGTH bytes); the length, or 0 for no turrets.
int AvEncodeTurretState(unsigned char *buf, int airplaneId, const AvTurretNetEntry *turrets, int n);
// Fills the first turrets of the n from a payload of whole 8-byte entries
// and returns how many it set; a payload whose first reserved value is not
// 0 sets none. -1, with nothing set, for a payload of a wrong length or
// command.
int AvDecodeTurretState(AvTurretNetEntry *turrets, int n, int &airplaneId,
                        const unsigned char *buf, int length);

#endif
