#ifndef AVAIRPLANENETSTATE_H
#define AVAIRPLANENETSTATE_H

// What network play carries of an airplane, as plain values: the airplane
// gives one (AvMakeAirplaneNetState, avairplanenetwork.h) and takes one
// (AvApplyNetworkState); the network encodes and decodes them
// (network/avairplanestatecodec.h). Units are the engine's; positions of
// levers and surfaces 0..1, controls -1..1.
//
// AvAirplaneNetState is also the received-state record: the receiver sets
// its local time, and a remote time below 0 marks a record that holds
// nothing yet.

enum {
    AVNETSTATE_AFTERBURNER = 1,
    AVNETSTATE_SMOKE = 2,
    AVNETSTATE_HIGHG = 4,
    AVNETSTATE_GUNFIRING = 8
};

struct AvAirplaneNetState
{
    double localTime;   // when it arrived; set by the receiver
    double remoteTime;  // the sender's time of the state; below 0: holds nothing yet
    int airplaneId;     // the sender's id of the airplane
    int form;           // the payload's form, set by the decoder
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

// One turret's state as it travels.
struct AvTurretNetEntry
{
    unsigned int stateWord;
    double heading, pitch;  // rad
};

#endif
