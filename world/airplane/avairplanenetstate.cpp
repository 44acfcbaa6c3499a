/*
 * Turns airplane and turret states into network payloads and back. An airplane payload is a fixed
 * head followed by fields whose layout the form number selects: a long form with wide fields, or
 * one of two short forms with narrow ones. Encoders and decoders share no field table, so the
 * order and width of the pack calls must match the order and width of the reads. The decoders
 * check the length before any field is read, and the airplane decoder hands out its result only
 * when the whole payload was accepted.
 */
#include "world/airplane/avairplanenetstate.h"

#include <math.h>
#include <string.h>

#include "core/avpack.h"
#include "core/kwclamp.h"
#include "core/kwconstants.h"
#include "world/objects/avnetvalue.h"

namespace {

// 4 + 4 + 4 + 2 bytes.
const int kHead = 14;  // command, time, airplane, form
// Field bytes after the head of the long forms 0 to 3 and the short forms.
const int kLongFields[] = {69, 81, 84, 84};
// Pose 24, rates 6, smoke oil, fuel and payload 6, state and positions 4, flags 2, rounds and
// rockets 4, four count bytes 4, load factor 1, controls 5: 56. The other short form adds two
// bytes.
const int kShortClosedFields = 56;
const int kShortFields = 58;

// The result is -1 for an unknown form, which the decoder uses to reject the payload.
int FieldBytes(int form)
{
    if (form >= 0 && form <= AVAIRPLANESTATE_LONG_FORM) {
        return kLongFields[form];
    }
    if (form == AVAIRPLANESTATE_SHORT_FORM) {
        return kShortFields;
    }
    if (form == AVAIRPLANESTATE_SHORT_CLOSED_FORM) {
        return kShortClosedFields;
    }
    return -1;
}

// The scale must equal the divisor in the decoders; one step is 1/255 of the travel.
int Byte255(double v)
{
    return AvScaleToRange(v, 255.0, 0, 255);
}
// The result must stay within 0..15, because two of them share a byte and a larger one would spill
// into its neighbour.
int Nibble(double v)
{
    return AvScaleToRange(v, 15.0, 0, 15);
}
// A range symmetric about zero that fits a signed byte; the decoder divides by 99.
int Control(double v)
{
    return AvScaleToRange(v, 99.0, -99, 99);
}

// Writes 24 bytes. ReadPose reads these and also the three rates, so both encoders must write the
// rates directly after this call.
void PackPose(unsigned char **p, const AvAirplaneNetState &s)
{
    for (double v : s.position) {
        AvPackFloat(p, (float)v);
    }
    AvPackShort(p, AvAngleToWrappedShort(s.heading));
    AvPackShort(p, AvAngleToWrappedShort(s.pitch));
    AvPackShort(p, AvAngleToWrappedShort(s.bank));
    // Velocity travels in tenths: 123.4 m/s becomes 1234, and a short reaches about 3276 m/s.
    for (double v : s.velocity) {
        AvPackShort(p, AvScaleToShort(v, 10.0));
    }
}

void PackControls(unsigned char **p, const AvAirplaneNetState &s)
{
    AvPackUnsignedChar(p, AvScaleToRange(s.throttle, 99.0, 0, 99));
    AvPackChar(p, Control(s.elevator));
    AvPackChar(p, Control(s.aileron));
    AvPackChar(p, Control(s.rudder));
    AvPackChar(p, Control(s.elevatorTrim));
}

int EncodeLong(unsigned char *p, const AvAirplaneNetState &s)
{
    // A reserved short that DecodeLong reads and drops.
    AvPackShort(&p, 0);
    PackPose(&p, s);
    // The rates go twice: as shorts here, where the oldest long layout has them, and as floats
    // further down, which replace these in the decoder from form 1 on.
    AvPackShort(&p, AvAngleToShort(s.pitchRate));
    AvPackShort(&p, AvAngleToShort(s.yawRate));
    AvPackShort(&p, AvAngleToShort(s.rollRate));
    AvPackShort(&p, AvScaleToShort(s.loadFactor, 100.0));
    AvPackShort(&p, s.gunRounds);
    AvPackShort(&p, s.aam);
    AvPackShort(&p, s.agm);
    AvPackShort(&p, s.bombs);
    AvPackShort(&p, AvScaleToShort(s.smokeOil, 1.0));
    AvPackFloat(&p, (float)s.fuel);
    AvPackFloat(&p, (float)s.payload);
    AvPackShort(&p, s.strength);
    AvPackUnsignedChar(&p, s.state);
    AvPackUnsignedChar(&p, Byte255(s.wingSweep));
    AvPackUnsignedChar(&p, Byte255(s.spoiler));
    AvPackUnsignedChar(&p, Byte255(s.gear));
    AvPackUnsignedChar(&p, Byte255(s.flap));
    // The brake travels as fully on or off, split at 0.5, though the decoder would accept values
    // between.
    AvPackUnsignedChar(&p, s.brake >= 0.5 ? 255 : 0);
    AvPackShort(&p, s.flags);
    PackControls(&p, s);
    AvPackShort(&p, s.rockets);
    AvPackFloat(&p, (float)s.pitchRate);
    AvPackFloat(&p, (float)s.yawRate);
    AvPackFloat(&p, (float)s.rollRate);
    AvPackUnsignedChar(&p, Byte255(s.nozzle));
    AvPackUnsignedChar(&p, Byte255(s.thrustReverser));
    AvPackUnsignedChar(&p, Byte255(s.bombBayDoor));
    return kHead + kLongFields[AVAIRPLANESTATE_LONG_FORM];
}

// Tells whether the values fit the narrow fields of the short forms. A load factor of 12 gives 120
// and fits a signed byte; 13 gives 130 and does not.
int ShortFits(const AvAirplaneNetState &s)
{
    const double unit = KW_FILE_ANGLE_UNITS_PER_RADIAN;
    return s.aam < 256 && s.agm < 256 && s.bombs < 256 && s.rockets < 256 &&
           fabs(s.pitchRate * unit) <= 32767.0 && fabs(s.yawRate * unit) <= 32767.0 &&
           fabs(s.loadFactor * 10.0) <= 127.0 && s.strength < 256;
}

void EncodeShort(unsigned char *p, const AvAirplaneNetState &s, int form)
{
    PackPose(&p, s);
    AvPackShort(&p, AvAngleToShort(s.pitchRate));
    AvPackShort(&p, AvAngleToShort(s.yawRate));
    AvPackShort(&p, AvAngleToShort(s.rollRate));
    AvPackShort(&p, AvScaleToShort(s.smokeOil, 1.0));
    // Whole kilograms within 0..32767, where the long form carries a float.
    AvPackShort(&p, AvScaleToRange(s.fuel, 1.0, 0, 32767));
    AvPackShort(&p, AvScaleToShort(s.payload, 1.0));
    AvPackUnsignedChar(&p, s.state);
    AvPackUnsignedChar(&p, Byte255(s.wingSweep));
    // Two positions in one byte, the first in the high half: spoiler 1.0 and gear 0.2 give 15 * 16
    // + 3 = 243, which DecodeShort splits back into 15 / 15 and 3 / 15.
    AvPackUnsignedChar(&p, Nibble(s.spoiler) << 4 | Nibble(s.gear));
    AvPackUnsignedChar(&p, Nibble(s.flap) << 4 | (s.brake >= 0.5 ? 15 : 0));
    AvPackShort(&p, s.flags);
    AvPackShort(&p, KwClamp(s.gunRounds, -32768, 32767));
    AvPackShort(&p, KwClamp(s.rockets, -32768, 32767));
    // ShortFits limits these four only from above; the clamp turns a negative count into 0.
    AvPackUnsignedChar(&p, KwClamp(s.aam, 0, 255));
    AvPackUnsignedChar(&p, KwClamp(s.agm, 0, 255));
    AvPackUnsignedChar(&p, KwClamp(s.bombs, 0, 255));
    AvPackUnsignedChar(&p, KwClamp(s.strength, 0, 255));
    AvPackChar(&p, AvScaleToRange(s.loadFactor, 10.0, -127, 127));
    PackControls(&p, s);
    // The closed form ends before these two bytes, and its receiver takes all three positions as
    // 0.
    if (form == AVAIRPLANESTATE_SHORT_FORM) {
        AvPackUnsignedChar(&p, Nibble(s.nozzle) << 4 | Nibble(s.thrustReverser));
        AvPackUnsignedChar(&p, Nibble(s.bombBayDoor) << 4);
    }
}

// A cursor over a payload whose length was checked: every read fits.
class Reader
{
public:
    explicit Reader(const unsigned char *at) : p(at)
    {
    }
    // The limit passed to each unpack call is just the end of that one value, not of the payload,
    // so the caller must have checked the length beforehand.
    double Float()
    {
        float v = 0.0f;
        AvUnpackFloat(v, &p, p + 4);
        return v;
    }
    int Short()
    {
        short v = 0;
        AvUnpackShort(v, &p, p + 2);
        return v;
    }
    int Byte()
    {
        unsigned char v = 0;
        AvUnpackUnsignedChar(v, &p, p + 1);
        return v;
    }
    int SignedByte()
    {
        signed char v = 0;
        AvUnpackChar(v, &p, p + 1);
        return v;
    }
    int Int()
    {
        int v = 0;
        AvUnpackInt(v, &p, p + 4);
        return v;
    }

private:
    // Points into the caller's buffer, which must outlive the reader; each read moves it on.
    const unsigned char *p;
};

void ReadPose(Reader &r, AvAirplaneNetState &s)
{
    for (double &v : s.position) {
        v = r.Float();
    }
    s.heading = AvShortToAngle(r.Short());
    s.pitch = AvShortToAngle(r.Short());
    s.bank = AvShortToAngle(r.Short());
    for (double &v : s.velocity) {
        v = r.Short() / 10.0;
    }
    s.pitchRate = AvShortToAngle(r.Short());
    s.yawRate = AvShortToAngle(r.Short());
    s.rollRate = AvShortToAngle(r.Short());
}

void ReadControls(Reader &r, AvAirplaneNetState &s)
{
    s.throttle = r.Byte() / 99.0;
    s.elevator = r.SignedByte() / 99.0;
    s.aileron = r.SignedByte() / 99.0;
    s.rudder = r.SignedByte() / 99.0;
    s.elevatorTrim = r.SignedByte() / 99.0;
}

// One routine serves all long forms because each layout only appends to the one before: 69 bytes,
// then 12 for the float rates (81), then 3 for the positions (84).
void DecodeLong(Reader &r, AvAirplaneNetState &s, int form)
{
    r.Short();  // reserved
    ReadPose(r, s);
    s.loadFactor = r.Short() / 100.0;
    s.gunRounds = r.Short();
    s.aam = r.Short();
    s.agm = r.Short();
    s.bombs = r.Short();
    s.smokeOil = r.Short();
    s.fuel = r.Float();
    s.payload = r.Float();
    s.strength = r.Short();
    s.state = r.Byte();
    s.wingSweep = r.Byte() / 255.0;
    s.spoiler = r.Byte() / 255.0;
    s.gear = r.Byte() / 255.0;
    s.flap = r.Byte() / 255.0;
    s.brake = r.Byte() / 255.0;
    s.flags = r.Short();
    ReadControls(r, s);
    s.rockets = r.Short();
    // The record starts as a copy of the caller's old one, so positions absent from this form must
    // be cleared or old values would show through.
    s.nozzle = s.thrustReverser = s.bombBayDoor = 0.0;
    if (form >= 1) {
        s.pitchRate = r.Float();
        s.yawRate = r.Float();
        s.rollRate = r.Float();
    }
    if (form >= 2) {
        s.nozzle = r.Byte() / 255.0;
        s.thrustReverser = r.Byte() / 255.0;
        s.bombBayDoor = r.Byte() / 255.0;
    }
}

void DecodeShort(Reader &r, AvAirplaneNetState &s, int form)
{
    ReadPose(r, s);
    s.smokeOil = r.Short();
    s.fuel = r.Short();
    s.payload = r.Short();
    s.state = r.Byte();
    s.wingSweep = r.Byte() / 255.0;
    int spoilerGear = r.Byte();
    s.spoiler = (spoilerGear >> 4) / 15.0;
    s.gear = (spoilerGear & 15) / 15.0;
    int flapBrake = r.Byte();
    s.flap = (flapBrake >> 4) / 15.0;
    s.brake = (flapBrake & 15) / 15.0;
    s.flags = r.Short();
    s.gunRounds = r.Short();
    s.rockets = r.Short();
    s.aam = r.Byte();
    s.agm = r.Byte();
    s.bombs = r.Byte();
    s.strength = r.Byte();
    s.loadFactor = r.SignedByte() / 10.0;
    ReadControls(r, s);
    s.nozzle = s.thrustReverser = s.bombBayDoor = 0.0;
    if (form == AVAIRPLANESTATE_SHORT_FORM) {
        int nozzleReverser = r.Byte();
        s.nozzle = (nozzleReverser >> 4) / 15.0;
        s.thrustReverser = (nozzleReverser & 15) / 15.0;
        s.bombBayDoor = (r.Byte() >> 4) / 15.0;
    }
}

// Covers the values that can arrive as floats. The others are built from integers and are finite
// by construction.
int Finite(const AvAirplaneNetState &s)
{
    const double values[] = {s.remoteTime, s.position[0], s.position[1], s.position[2],
                             s.pitchRate, s.yawRate, s.rollRate, s.fuel, s.payload};
    for (double v : values) {
        if (!isfinite(v)) {
            return 0;
        }
    }
    return 1;
}

}  // namespace

AvAirplaneNetState::AvAirplaneNetState()
{
    memset((void *)this, 0, sizeof(*this));
    remoteTime = -1.0;
}

// Returns the payload's length, or 0 when a short form was asked for and the values do not fit;
// the caller can then send the long form. The buffer must hold AVAIRPLANESTATE_MAX_LENGTH bytes
// whatever the form, since all of it is cleared. A closed short payload is 14 + 56 + 1 = 71 bytes.
int AvEncodeAirplaneState(unsigned char *buf, const AvAirplaneNetState &s, int shortForm)
{
    int form = AVAIRPLANESTATE_LONG_FORM;
    if (shortForm != 0) {
        if (!ShortFits(s)) {
            return 0;
        }
        // Judged after rounding to nibbles, so a nozzle at 0.01 (0.15 of a step) counts as closed
        // and saves two bytes.
        int closed = Nibble(s.nozzle) == 0 && Nibble(s.thrustReverser) == 0 && Nibble(s.bombBayDoor) == 0;
        form = closed ? AVAIRPLANESTATE_SHORT_CLOSED_FORM : AVAIRPLANESTATE_SHORT_FORM;
    }
    memset(buf, 0, AVAIRPLANESTATE_MAX_LENGTH);
    unsigned char *p = buf;
    AvPackInt(&p, AVNETCMD_AIRSTATE);
    AvPackFloat(&p, (float)s.remoteTime);
    AvPackInt(&p, s.airplaneId);
    AvPackShort(&p, form);
    if (form == AVAIRPLANESTATE_LONG_FORM) {
        EncodeLong(p, s);
    } else {
        EncodeShort(p, s, form);
    }
    // One byte beyond the fields, 0 (the buffer was cleared).
    return kHead + FieldBytes(form) + 1;
}

// Returns 1 and fills the record, or returns 0 and leaves it untouched.
int AvDecodeAirplaneState(AvAirplaneNetState &out, const unsigned char *buf, int length)
{
    if (buf == nullptr || length < kHead) {
        return 0;
    }
    // Working on a copy keeps a rejected payload from changing the caller's record, and carries
    // over localTime, which is not in the payload.
    AvAirplaneNetState s = out;
    Reader head(buf);
    int command = head.Int();
    s.remoteTime = head.Float();
    s.airplaneId = head.Int();
    s.form = head.Short();
    int fields = FieldBytes(s.form);
    // The extra byte after the fields is optional: a closed short form may be 70 or 71 bytes long.
    if (command != AVNETCMD_AIRSTATE || fields < 0 ||
        (length != kHead + fields && length != kHead + fields + 1)) {
        return 0;
    }
    Reader r(buf + kHead);
    // Unknown and negative forms are already rejected, so whatever is above the long form here is
    // one of the two short ones.
    if (s.form <= AVAIRPLANESTATE_LONG_FORM) {
        DecodeLong(r, s, s.form);
    } else {
        DecodeShort(r, s, s.form);
    }
    if (!Finite(s)) {
        return 0;
    }
    out = s;
    return 1;
}

// Returns the bytes written: 12 for the head and 8 for each turret, so three turrets take 36. With
// no turrets nothing is written and the result is 0; turrets beyond the maximum are left out.
int AvEncodeTurretState(unsigned char *buf, int airplaneId, const AvTurretNetEntry *turrets, int n)
{
    if (n <= 0) {
        return 0;
    }
    if (n > AVTURRETSTATE_MAX_TURRETS) {
        n = AVTURRETSTATE_MAX_TURRETS;
    }
    unsigned char *p = buf;
    AvPackInt(&p, AVNETCMD_TURRETSTATE);
    AvPackInt(&p, airplaneId);
    AvPackShort(&p, 0);
    AvPackShort(&p, 0);
    for (int i = 0; i < n; ++i) {
        AvPackUnsignedInt(&p, turrets[i].stateWord);
        AvPackShort(&p, AvAngleToWrappedShort(turrets[i].heading));
        AvPackShort(&p, AvAngleToWrappedShort(turrets[i].pitch));
    }
    return (int)(p - buf);
}

// Returns -1 when the payload is not a well-formed turret state, otherwise the number of entries
// filled, at most n. The airplane's id is set as soon as the command matches, even when the result
// is 0.
int AvDecodeTurretState(AvTurretNetEntry *turrets, int n, int &airplaneId,
                        const unsigned char *buf, int length)
{
    if (buf == nullptr || length < AVTURRETSTATE_HEAD ||
        (length - AVTURRETSTATE_HEAD) % AVTURRETSTATE_ENTRY != 0) {
        return -1;
    }
    Reader r(buf);
    if (r.Int() != AVNETCMD_TURRETSTATE) {
        return -1;
    }
    airplaneId = r.Int();
    int reserved = r.Short();
    r.Short();
    // A nonzero first short is accepted as a payload but yields no entries.
    if (reserved != 0) {
        return 0;
    }
    int carried = (length - AVTURRETSTATE_HEAD) / AVTURRETSTATE_ENTRY;
    int count = carried < n ? carried : n;
    for (int i = 0; i < count; ++i) {
        turrets[i].stateWord = (unsigned)r.Int();
        turrets[i].heading = AvShortToAngle(r.Short());
        turrets[i].pitch = AvShortToAngle(r.Short());
    }
    return count;
}
