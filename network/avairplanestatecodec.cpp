/*
 * Packs an airplane's state into an AVNETCMD_AIRSTATE payload and unpacks it again. Both
 * directions start with time, airplane id and form number; the form then selects the long layout
 * or the smaller short one, which stores several values more coarsely. The fields carry no tags,
 * so each read function must take them in the order and width in which its write function puts
 * them. Encoding returns the length, or 0 when the state does not fit the short form. Decoding
 * works on a copy and changes the caller's state only on success.
 */
#include "network/avairplanestatecodec.h"

#include <math.h>

#include "core/kwclamp.h"
#include "core/kwconstants.h"
#include "network/avnetvalue.h"
#include "network/avpayloadio.h"
#include "world/airplane/avairplanenetwork.h"

namespace {

// Forms 0 to 3 are long forms, 4 and 5 short ones.
int IsKnownForm(int form)
{
    return form >= 0 && form <= AVAIRPLANESTATE_SHORT_CLOSED_FORM;
}

// The readers divide by the same 255.0, so a sent 255 comes back as exactly 1.0.
int Byte255(double v)
{
    return AvScaleToRange(v, 255.0, 0, 255);
}
// Half a byte, for values sent two to a byte; the steps are 1/15 instead of 1/255.
int Nibble(double v)
{
    return AvScaleToRange(v, 15.0, 0, 15);
}
int Control(double v)
{
    return AvScaleToRange(v, 99.0, -99, 99);
}

// Velocity travels in tenths: 12.5 is sent as 125 and ReadPose divides by 10.0. ReadPose also
// takes the three turn rates, which both callers write straight after this.
void WritePose(AvPayloadWriter &w, const AvAirplaneNetState &s)
{
    for (double v : s.position) {
        w.F32(v);
    }
    w.S16(AvAngleToWrappedShort(s.heading));
    w.S16(AvAngleToWrappedShort(s.pitch));
    w.S16(AvAngleToWrappedShort(s.bank));
    for (double v : s.velocity) {
        w.S16(AvScaleToShort(v, 10.0));
    }
}

void WriteControls(AvPayloadWriter &w, const AvAirplaneNetState &s)
{
    w.U8(AvScaleToRange(s.throttle, 99.0, 0, 99));
    w.S8(Control(s.elevator));
    w.S8(Control(s.aileron));
    w.S8(Control(s.rudder));
    w.S8(Control(s.elevatorTrim));
}

void WriteLong(AvPayloadWriter &w, const AvAirplaneNetState &s)
{
    // Fills the 16 bits that ReadLong skips as reserved.
    w.S16(0);
    WritePose(w, s);
    w.S16(AvAngleToShort(s.pitchRate));
    w.S16(AvAngleToShort(s.yawRate));
    w.S16(AvAngleToShort(s.rollRate));
    w.S16(AvScaleToShort(s.loadFactor, 100.0));
    w.S16(s.gunRounds);
    w.S16(s.aam);
    w.S16(s.agm);
    w.S16(s.bombs);
    w.S16(AvScaleToShort(s.smokeOil, 1.0));
    w.F32(s.fuel);
    w.F32(s.payload);
    w.S16(s.strength);
    w.U8(s.state);
    w.U8(Byte255(s.wingSweep));
    w.U8(Byte255(s.spoiler));
    w.U8(Byte255(s.gear));
    w.U8(Byte255(s.flap));
    // The brake is sent as on or off only: 0.5 and above arrives as 1.0, anything less as 0.0.
    w.U8(s.brake >= 0.5 ? 255 : 0);
    w.S16(s.flags);
    WriteControls(w, s);
    w.S16(s.rockets);
    // The rates were already sent as 16-bit angles above; these floats follow for forms from 1 up,
    // and ReadLong lets them replace the first values.
    w.F32(s.pitchRate);
    w.F32(s.yawRate);
    w.F32(s.rollRate);
    w.U8(Byte255(s.nozzle));
    w.U8(Byte255(s.thrustReverser));
    w.U8(Byte255(s.bombBayDoor));
}

// Tests whether the state can go into the narrower fields of the short form. The counts and the
// strength get one byte each, and the load factor is sent in tenths in a signed byte: 12.5 becomes
// 125 and passes, 13.0 becomes 130 and does not.
int ShortFits(const AvAirplaneNetState &s)
{
    const double unit = KW_FILE_ANGLE_UNITS_PER_RADIAN;
    return s.aam < 256 && s.agm < 256 && s.bombs < 256 && s.rockets < 256 &&
           fabs(s.pitchRate * unit) <= 32767.0 && fabs(s.yawRate * unit) <= 32767.0 &&
           fabs(s.loadFactor * 10.0) <= 127.0 && s.strength < 256;
}

void WriteShort(AvPayloadWriter &w, const AvAirplaneNetState &s, int form)
{
    WritePose(w, s);
    w.S16(AvAngleToShort(s.pitchRate));
    w.S16(AvAngleToShort(s.yawRate));
    w.S16(AvAngleToShort(s.rollRate));
    w.S16(AvScaleToShort(s.smokeOil, 1.0));
    w.S16(AvScaleToRange(s.fuel, 1.0, 0, 32767));
    w.S16(AvScaleToShort(s.payload, 1.0));
    w.U8(s.state);
    w.U8(Byte255(s.wingSweep));
    // The first value takes the high four bits, the second the low four. Spoiler 1.0 with gear 0.0
    // gives 15 << 4 | 0 = 240, which ReadShort splits into 15 and 0 again.
    w.U8(Nibble(s.spoiler) << 4 | Nibble(s.gear));
    w.U8(Nibble(s.flap) << 4 | (s.brake >= 0.5 ? 15 : 0));
    w.S16(s.flags);
    // ShortFits does not test the gun rounds, so a large count is clamped instead of refusing the
    // form: 40000 goes out as 32767.
    w.S16(KwClamp(s.gunRounds, -32768, 32767));
    w.S16(KwClamp(s.rockets, -32768, 32767));
    // ShortFits tests only the upper limit of these counts; the clamp turns a negative one into 0.
    w.U8(KwClamp(s.aam, 0, 255));
    w.U8(KwClamp(s.agm, 0, 255));
    w.U8(KwClamp(s.bombs, 0, 255));
    w.U8(KwClamp(s.strength, 0, 255));
    w.S8(AvScaleToRange(s.loadFactor, 10.0, -127, 127));
    WriteControls(w, s);
    // The closed form leaves these two bytes out, and ReadShort sets the three values to 0.0 in
    // their place.
    if (form == AVAIRPLANESTATE_SHORT_FORM) {
        w.U8(Nibble(s.nozzle) << 4 | Nibble(s.thrustReverser));
        w.U8(Nibble(s.bombBayDoor) << 4);
    }
}

void ReadPose(AvPayloadReader &r, AvAirplaneNetState &s)
{
    for (double &v : s.position) {
        v = r.F32();
    }
    s.heading = AvShortToAngle(r.S16());
    s.pitch = AvShortToAngle(r.S16());
    s.bank = AvShortToAngle(r.S16());
    for (double &v : s.velocity) {
        v = r.S16() / 10.0;
    }
    s.pitchRate = AvShortToAngle(r.S16());
    s.yawRate = AvShortToAngle(r.S16());
    s.rollRate = AvShortToAngle(r.S16());
}

void ReadControls(AvPayloadReader &r, AvAirplaneNetState &s)
{
    // The scale of 99.0 matches WriteControls, so 99 is full throttle and -99 to 99 the full
    // travel of the other controls.
    s.throttle = r.U8() / 99.0;
    s.elevator = r.S8() / 99.0;
    s.aileron = r.S8() / 99.0;
    s.rudder = r.S8() / 99.0;
    s.elevatorTrim = r.S8() / 99.0;
}

void ReadLong(AvPayloadReader &r, AvAirplaneNetState &s, int form)
{
    r.S16();  // reserved
    ReadPose(r, s);
    s.loadFactor = r.S16() / 100.0;
    s.gunRounds = r.S16();
    s.aam = r.S16();
    s.agm = r.S16();
    s.bombs = r.S16();
    s.smokeOil = r.S16();
    s.fuel = r.F32();
    s.payload = r.F32();
    s.strength = r.S16();
    s.state = (int)r.U8();
    s.wingSweep = r.U8() / 255.0;
    s.spoiler = r.U8() / 255.0;
    s.gear = r.U8() / 255.0;
    s.flap = r.U8() / 255.0;
    s.brake = r.U8() / 255.0;
    s.flags = r.S16();
    ReadControls(r, s);
    s.rockets = r.S16();
    // Forms 0 and 1 do not carry these. The state began as a copy of the caller's, so without this
    // the previous values would remain.
    s.nozzle = s.thrustReverser = s.bombBayDoor = 0.0;
    // Each higher form only appends fields: form 0 ends before this, form 1 adds the float rates,
    // and forms 2 and 3 add the three bytes after them as well.
    if (form >= 1) {
        s.pitchRate = r.F32();
        s.yawRate = r.F32();
        s.rollRate = r.F32();
    }
    if (form >= 2) {
        s.nozzle = r.U8() / 255.0;
        s.thrustReverser = r.U8() / 255.0;
        s.bombBayDoor = r.U8() / 255.0;
    }
}

void ReadShort(AvPayloadReader &r, AvAirplaneNetState &s, int form)
{
    ReadPose(r, s);
    s.smokeOil = r.S16();
    s.fuel = r.S16();
    s.payload = r.S16();
    s.state = (int)r.U8();
    s.wingSweep = r.U8() / 255.0;
    int spoilerGear = (int)r.U8();
    s.spoiler = (spoilerGear >> 4) / 15.0;
    s.gear = (spoilerGear & 15) / 15.0;
    int flapBrake = (int)r.U8();
    s.flap = (flapBrake >> 4) / 15.0;
    s.brake = (flapBrake & 15) / 15.0;
    s.flags = r.S16();
    s.gunRounds = r.S16();
    s.rockets = r.S16();
    s.aam = (int)r.U8();
    s.agm = (int)r.U8();
    s.bombs = (int)r.U8();
    s.strength = (int)r.U8();
    s.loadFactor = r.S8() / 10.0;
    ReadControls(r, s);
    s.nozzle = s.thrustReverser = s.bombBayDoor = 0.0;
    if (form == AVAIRPLANESTATE_SHORT_FORM) {
        int nozzleReverser = (int)r.U8();
        s.nozzle = (nozzleReverser >> 4) / 15.0;
        s.thrustReverser = (nozzleReverser & 15) / 15.0;
        s.bombBayDoor = (r.U8() >> 4) / 15.0;
    }
}

}  // namespace

// Returns the payload length, or 0 with buf untouched when the short form was asked for and
// ShortFits refuses. buf must have room for AVAIRPLANESTATE_MAX_LENGTH bytes.
int AvEncodeAirplaneState(unsigned char *buf, const AvAirplaneNetState &s, int shortForm)
{
    int form = AVAIRPLANESTATE_LONG_FORM;
    if (shortForm != 0) {
        if (!ShortFits(s)) {
            return 0;
        }
        // The test uses the four-bit values that would be sent, not the raw ones, so the closed
        // form drops nothing the other short form would have carried.
        int closed = Nibble(s.nozzle) == 0 && Nibble(s.thrustReverser) == 0 && Nibble(s.bombBayDoor) == 0;
        form = closed ? AVAIRPLANESTATE_SHORT_CLOSED_FORM : AVAIRPLANESTATE_SHORT_FORM;
    }
    AvPayloadWriter w(buf, AVAIRPLANESTATE_MAX_LENGTH, AVNETCMD_AIRSTATE);
    w.F32(s.remoteTime);
    w.S32(s.airplaneId);
    w.S16(form);
    if (form == AVAIRPLANESTATE_LONG_FORM) {
        WriteLong(w, s);
    } else {
        WriteShort(w, s, form);
    }
    // One byte beyond the fields, 0 (the writer cleared the buffer).
    w.Skip(1);
    return w.Length();
}

int AvEncodeAirplaneState(unsigned char *buf, const AvAirplaneProperty &p, int airplaneId, double time,
                          int shortForm)
{
    AvAirplaneNetState s;
    AvMakeAirplaneNetState(s, p, airplaneId, time);
    return AvEncodeAirplaneState(buf, s, shortForm);
}

int AvDecodeAirplaneState(AvAirplaneNetState &out, const unsigned char *buf, int length)
{
    AvPayloadReader r(buf, length, AVNETCMD_AIRSTATE);
    // Decoding into a copy leaves out as it was when the message is refused partway.
    AvAirplaneNetState s = out;
    s.remoteTime = r.F32();
    s.airplaneId = r.S32();
    s.form = r.S16();
    // The form decides which layout is read next, so an unknown one is refused before any further
    // field is taken.
    r.Require(IsKnownForm(s.form) == 1);
    if (!r.Ok()) {
        return 0;
    }
    if (s.form <= AVAIRPLANESTATE_LONG_FORM) {
        ReadLong(r, s, s.form);
    } else {
        ReadShort(r, s, s.form);
    }
    // Nothing more than the byte beyond the fields.
    r.Require(r.Remaining() <= 1);
    // The field reads above have no checks of their own; this one stands for them and for the
    // length test, and must come before out is assigned.
    if (!r.Ok()) {
        return 0;
    }
    out = s;
    return 1;
}
