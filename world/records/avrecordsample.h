#ifndef AVRECORDSAMPLE_H
#define AVRECORDSAMPLE_H

// The samples of the two kinds of object records: AvFlightRecord, one moment
// of an airplane, and AvGroundRecord, one moment of a ground object. Control
// positions are kept in scaled bytes (AvScaleRecordByte); both layouts are
// those written into flight files and must not change.

#include "world/airplane/avairplaneparts.h"
#include "world/records/avrecord.h"

enum {
    AVFLIGHTRECORD_AFTERBURNER = 1,
    AVFLIGHTRECORD_ILSMONITOR = 2,
    AVFLIGHTRECORD_VELOCITYINDICATOR = 4,
    AVFLIGHTRECORD_OVERRUN = 8
};

// Above this, the g field holds no recorded load factor.
constexpr float avNoLoadFactor = 9999.0f;

struct AvFlightRecord
{
    float x, y, z;
    float heading, pitch, bank;
    float g;
    unsigned char state;       // AvAirplaneState
    unsigned char variableGeometryWing;  // 0..255
    unsigned char spoiler;     // 0..255
    unsigned char landingGear;  // 0..255
    unsigned char flap;        // 0..255
    unsigned char wheelBrake;  // 0..255
    unsigned char smoke;       // 1 while smoke is emitted
    unsigned char highG;       // 1 below -3 g or above 4 g
    unsigned short flags;      // AVFLIGHTRECORD_
    signed char strength;      // low byte of the remaining strength
    unsigned char throttle;    // 0..99
    signed char elevator;      // -99..99
    signed char aileron;       // -99..99
    signed char rudder;        // -99..99, automatic rudder included
    signed char elevatorTrim;  // -99..99
    unsigned char thrustVector;  // 0..99
    unsigned char bombBayDoor;   // 0..99
    unsigned char thrustReverser;  // 0..99
    AvTurretStateArray turrets;  // copied deeply

    AvFlightRecord();
};

struct AvGroundRecord
{
    float x, y, z;
    float heading, pitch, bank;
    unsigned char state;  // 0 in play, 1 destroyed or not present
    unsigned char strength;
    float gunAttitude[3];      // heading, pitch, bank of each mount
    float missileAttitude[3];
    float cannonAttitude[3];

    AvGroundRecord();
};

// value * scale cut toward zero, then limited to lo..hi; back by division.
int AvScaleRecordByte(double value, int scale, int lo, int hi);
inline double AvUnscaleRecordByte(int stored, int scale)
{
    return (double)stored / (double)scale;
}

// Position and attitude of every sample cut toward zero to multiples of the
// steps.
void AvQuantizeFlightRecord(AvRecord<AvFlightRecord> &record, double lengthStep, double angleStep);
void AvQuantizeGroundRecord(AvRecord<AvGroundRecord> &record, double lengthStep, double angleStep);

// 1 when the samples count as the same moment (floats within KwTolerance,
// bytes identical; turret states are not compared); 0 otherwise or when
// either is null.
int AvFlightRecordEqual(const AvFlightRecord *a, const AvFlightRecord *b);
int AvGroundRecordEqual(const AvGroundRecord *a, const AvGroundRecord *b);

#endif
