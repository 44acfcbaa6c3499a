/*
 * Turns a ground object's network state into a command payload and back, in a layout of floats or
 * a compact one of 16-bit steps. Both encoders end in one writer; the form that takes an object
 * first fetches its state as a plain record. For decoding, one function parses and checks a
 * payload into a record, the payload test runs it with throwaway outputs, and the form that takes
 * an object compares clocks before applying the record. Writer and reader must visit the fields in
 * the same order, since nothing in the payload names them.
 */
#include "network/avgroundstatecodec.h"

#include <math.h>

#include "network/avnetvalue.h"
#include "network/avpayloadio.h"
#include "world/ground/avgroundproperty.h"

namespace {

const double kVelocityScale = 10.0;  // compact velocity steps of 0.1 m/s

enum { kFull = 0, kCompact = 1 };

// Decides whether the motion part is written, and so the payload's length, which is how the
// decoder learns of it. Turning on the spot counts as moving, in either direction.
int IsMoving(const AvGroundNetState &s)
{
    return s.velocity.Length() >= KwTolerance || fabs(s.turnRate) > KwTolerance;
}

// Values that travel in 16-bit steps arrive in single precision, as the
// full layout's floats do.
double Single(double v)
{
    return (double)(float)v;
}

// An angle or a turn rate, and a velocity component, in the layout's form.
void WriteAngle(AvPayloadWriter &w, double v, int compact)
{
    compact ? w.S16(AvAngleToShort(v)) : w.F32(v);
}
void WriteSpeed(AvPayloadWriter &w, double v, int compact)
{
    compact ? w.S16(AvScaleToShort(v, kVelocityScale)) : w.F32(v);
}
double ReadAngle(AvPayloadReader &r, int compact)
{
    return compact ? Single(AvShortToAngle(r.S16())) : r.F32();
}
double ReadSpeed(AvPayloadReader &r, int compact)
{
    // A received 123 becomes 12.3 m/s.
    return compact ? Single(r.S16() / kVelocityScale) : r.F32();
}

// Attitude, flags and, when moving, the motion part.
void WriteAfterPosition(AvPayloadWriter &w, const AvGroundNetState &s, int compact)
{
    for (int i = 0; i < 3; ++i) {
        WriteAngle(w, s.attitude[i], compact);
    }
    w.U16((s.gunFire != 0 ? 1u : 0u) | (s.cannonFire != 0 ? 2u : 0u));
    if (IsMoving(s)) {
        for (int i = 0; i < 3; ++i) {
            WriteSpeed(w, s.velocity[i], compact);
        }
        WriteAngle(w, s.turnRate, compact);
    }
}

void ReadAfterPosition(AvPayloadReader &r, AvGroundNetState &s, int compact, int moving)
{
    // Read into locals because C++ does not fix the order in which arguments are evaluated; reads
    // inside the constructor call could swap the angles.
    double h = ReadAngle(r, compact);
    double p = ReadAngle(r, compact);
    double b = ReadAngle(r, compact);
    s.attitude = KwAttitude(h, p, b);
    unsigned flags = r.U16();
    s.gunFire = (flags & 1) != 0 ? 1 : 0;
    s.cannonFire = (flags & 2) != 0 ? 1 : 0;
    if (moving) {
        double vx = ReadSpeed(r, compact);
        double vy = ReadSpeed(r, compact);
        double vz = ReadSpeed(r, compact);
        s.velocity.Set(vx, vy, vz);
        s.turnRate = ReadAngle(r, compact);
    }
}

}  // namespace

int AvEncodeGroundState(unsigned char *buf, const AvGroundNetState &s, int groundId, double time, int compact)
{
    AvPayloadWriter w(buf, AVGROUNDSTATE_FULL_MOVING, AVNETCMD_GNDSTATE);
    w.F32(time);
    w.S32(groundId);
    w.S16(s.strength);
    w.S16(compact != 0 ? kCompact : kFull);
    for (int i = 0; i < 3; ++i) {
        w.F32(s.position[i]);
    }
    WriteAfterPosition(w, s, compact != 0);
    return w.Length();
}

int AvEncodeGroundState(unsigned char *buf, const AvGroundProperty &g, int groundId, double time, int compact)
{
    AvGroundNetState s;
    g.GetNetworkState(s);
    return AvEncodeGroundState(buf, s, groundId, time, compact);
}

int AvDecodeGroundState(AvGroundNetState &out, double &time, const unsigned char *buf, int length)
{
    AvPayloadReader r(buf, length, AVNETCMD_GNDSTATE);
    AvGroundNetState s;
    double t = r.F32();
    r.S32();  // the id: the caller's, from the frame
    s.strength = r.S16();
    int layout = r.S16();
    r.Require(layout == kCompact || layout == kFull);
    int still = layout == kCompact ? AVGROUNDSTATE_COMPACT : AVGROUNDSTATE_FULL;
    int moving = layout == kCompact ? AVGROUNDSTATE_COMPACT_MOVING : AVGROUNDSTATE_FULL_MOVING;
    // Only the exact lengths pass, so a 44-byte payload marked full is refused although 44 is a
    // valid compact length.
    r.Require(length == still || length == moving);
    double x = r.F32();
    double y = r.F32();
    double z = r.F32();
    s.position.Set(x, y, z);
    ReadAfterPosition(r, s, layout == kCompact, length == moving);
    if (!r.Ok()) {
        return 0;
    }
    out = s;
    time = t;
    return 1;
}

int AvIsGroundStatePayload(const unsigned char *buf, int length)
{
    AvGroundNetState s;
    double t;
    return AvDecodeGroundState(s, t, buf, length);
}

int AvDecodeGroundState(AvGroundProperty &g, int length, const unsigned char *buf, double &lastSenderTime,
                        double &lastLocalTime, double localTime)
{
    AvGroundNetState s;
    double t;
    if (AvDecodeGroundState(s, t, buf, length) != 1) {
        return 0;
    }
    // A negative time means nothing was accepted yet, so the first payload skips the clock check.
    if (lastSenderTime >= 0.0) {
        double sent = t - lastSenderTime;
        if (!(sent > KwTolerance)) {
            return 0;
        }
        // Local time passed per second of sender time. States sent 0.10 s apart and taken 0.11 s
        // apart give 1.1 and pass; 0.13 s apart gives 1.3 and is refused. A refusal leaves both
        // stored times alone, so the next payload is measured from the last accepted one.
        double pace = (localTime - lastLocalTime) / sent;
        if (!(pace > 0.8 && pace < 1.2)) {
            return 0;
        }
    }
    g.ApplyNetworkState(s);
    lastSenderTime = t;
    lastLocalTime = localTime;
    return 1;
}
