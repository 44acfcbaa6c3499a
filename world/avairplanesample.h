#ifndef AVAIRPLANESAMPLE_H
#define AVAIRPLANESAMPLE_H

// One sample of an airplane's flight record, as the airplane property packs
// and unpacks it. Positions and angles are floats; control positions are
// scaled integers: value x scale cut toward zero, limited to the field's
// range (0..255 for the 255 scale, 0..99 or -99..99 for the 99 scale), and
// divided by the scale on the way back.

enum { AVRECORDSAMPLE_MAX_TURRETS = 42 };

struct AvRecordSampleTurret
{
    float heading, pitch;    // rad
    unsigned int stateWord;  // the turret's state flags
};

struct AvRecordSample
{
    float x, y, z;                // m
    float heading, pitch, bank;   // rad
    float g;                      // load factor
    unsigned char state;          // AvAirplaneState
    unsigned char variableGeometryWing, spoiler, landingGear, flap, brake;  // x 255
    unsigned char smoke;          // 1 while smoke is emitted
    unsigned char highG;          // 1 when the load factor is out of -3..4
    unsigned short flags;         // AVRECORDSAMPLE_* bits
    unsigned char strength;       // low byte of the remaining strength
    unsigned char throttle;       // x 99
    signed char elevator, aileron, rudder, elevatorTrim;  // x 99
    unsigned char thrustVector, bombBayDoor, thrustReverser;  // x 99
    int numTurret;
    AvRecordSampleTurret turret[AVRECORDSAMPLE_MAX_TURRETS];
};

enum {
    AVRECORDSAMPLE_AFTERBURNER = 1,
    AVRECORDSAMPLE_MONITORILS = 2,
    AVRECORDSAMPLE_VELOCITYINDICATOR = 4,
    AVRECORDSAMPLE_OVERRUN = 8
};

#endif
