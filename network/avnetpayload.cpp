// The fixed layouts of the network payloads.

#include "network/avnetpayload.h"

#include "network/avnetcommand.h"
#include "network/avpayloadio.h"
#include "world/weapons/avweapontype.h"

namespace {

// The argument is unsigned so that signed fields can be cast into it: a peer's -1 becomes
// 0xffffffff and is refused along with 2 and above.
bool IsFlag(unsigned v)
{
    return v == 0 || v == 1;
}

// Three consecutive F32 values, 12 bytes on the wire, in index order. ReadVec must keep the same
// order, as nothing in the payload marks the components.
void WriteVec(AvPayloadWriter &w, const float v[3])
{
    for (int i = 0; i < 3; ++i) {
        w.F32(v[i]);
    }
}

void ReadVec(AvPayloadReader &r, float v[3])
{
    for (int i = 0; i < 3; ++i) {
        v[i] = r.F32();
    }
}

}  // namespace

// The command takes the first 4 bytes and the value the next 4, hence the 8. The layout is shared
// by several commands, so the caller names the one to write.
int AvEncodeWordPayload(unsigned char *buf, int command, unsigned value)
{
    AvPayloadWriter w(buf, 8, command);
    w.U32(value);
    return w.Length();
}

// The value is assigned before the result is known. A caller may use it only after a return of 1,
// which also confirms that the payload carried the expected command.
int AvDecodeWordPayload(unsigned &value, int command, const unsigned char *payload, int length)
{
    AvPayloadReader r(payload, length, command);
    value = r.U32();
    return r.Ok();
}

// The writer puts the command down when it is constructed, so a temporary is enough and its length
// is already the whole payload.
int AvEncodeBarePayload(unsigned char *buf, int command)
{
    return AvPayloadWriter(buf, 4, command).Length();
}

// 4 bytes of command, 16 of name and 4 of version make the 24. The name has a fixed width, so the
// version sits at byte 20 however short the name is.
int AvEncodeLogOn(unsigned char *buf, const AvNetLogOn &r)
{
    AvPayloadWriter w(buf, 24, AVNETCMD_LOGON);
    w.Field(r.userName, AVNET_USERNAME_SIZE);
    w.U32(r.version);
    return w.Length();
}

int AvDecodeLogOn(AvNetLogOn &out, const unsigned char *payload, int length)
{
    AvPayloadReader r(payload, length, AVNETCMD_LOGON);
    r.Field(out.userName, AVNET_USERNAME_SIZE);
    out.version = r.U32();
    return r.Ok();
}

// The closing zero word pads the 2-byte flag to a multiple of 4: 4 + 4 + 2 + 2 = 12 bytes.
int AvEncodeObjectEvent(unsigned char *buf, int command, const AvNetObjectEvent &r)
{
    AvPayloadWriter w(buf, 12, command);
    w.U32(r.id);
    w.U16((unsigned)r.flag);
    w.U16(0);
    return w.Length();
}

int AvDecodeObjectEvent(AvNetObjectEvent &out, int command, const unsigned char *payload, int length)
{
    AvPayloadReader r(payload, length, command);
    out.id = r.U32();
    out.flag = (int)r.U16();
    // The reserved word is read although its value is dropped, so a payload that stops after the
    // flag, at 10 bytes, counts as too short.
    r.U16();
    return r.Ok();
}

// 4 + 32 + 4 + 12 + 12 = 64 bytes: command, field name, flags, position, attitude. The decoder has
// to read in exactly this order.
int AvEncodeLoadField(unsigned char *buf, const AvNetLoadField &r)
{
    AvPayloadWriter w(buf, 64, AVNETCMD_LOADFIELD);
    w.Field(r.field, AVNET_NAME_SIZE);
    w.U32(r.flags);
    WriteVec(w, r.position);
    WriteVec(w, r.attitude);
    return w.Length();
}

int AvDecodeLoadField(AvNetLoadField &out, const unsigned char *payload, int length)
{
    AvPayloadReader r(payload, length, AVNETCMD_LOADFIELD);
    r.Field(out.field, AVNET_NAME_SIZE);
    out.flags = r.U32();
    ReadVec(r, out.position);
    ReadVec(r, out.attitude);
    return r.Ok();
}

// The tag goes with an airplane that has a name and with a ground object
// that has a tag, flags or the primary-target mark; the ground words follow
// a ground object's tag place whether or not the tag went.
int AvEncodeAddObject(unsigned char *buf, const AvNetAddObject &r)
{
    // 148 is the longest form, not the length returned. The part up to the scenery id takes 92
    // bytes, the tag adds 48 and the ground words 8, so an untagged ground object gives 92 + 8 =
    // 100.
    AvPayloadWriter w(buf, 148, AVNETCMD_ADDOBJECT);
    w.U16((unsigned)r.kind);
    w.U16((unsigned)r.remote);
    w.U32(r.id);
    w.U16((unsigned)r.iff);
    w.U16(0);
    WriteVec(w, r.position);
    WriteVec(w, r.attitude);
    w.Field(r.userName, AVNET_USERNAME_SIZE);
    w.Field(r.templateName, AVNET_NAME_SIZE);
    w.U32(r.sceneryId);
    if (r.hasTag != 0) {
        w.Field(r.tag, AVNET_TAG_SIZE);
    }
    if (r.kind == AVNETOBJECT_GROUND) {
        w.U32(r.groundFlags);
        w.U32(r.primaryTarget != 0 ? 1u : 0u);
    }
    return w.Length();
}

// No field says which optional parts were sent, so the length decides. At 88 bytes the fixed part
// ends, and each later part is read only when the length covers it; absent ones become 0 or an
// empty text rather than making the payload fail.
int AvDecodeAddObject(AvNetAddObject &out, const unsigned char *payload, int length)
{
    AvPayloadReader r(payload, length, AVNETCMD_ADDOBJECT);
    out.kind = (int)r.U16();
    out.remote = (int)r.U16();
    out.id = r.U32();
    out.iff = (int)r.U16();
    r.U16();
    ReadVec(r, out.position);
    ReadVec(r, out.attitude);
    r.Field(out.userName, AVNET_USERNAME_SIZE);
    r.Field(out.templateName, AVNET_NAME_SIZE);
    r.Require(IsFlag((unsigned)out.kind) && IsFlag((unsigned)out.remote));
    out.sceneryId = length >= 92 ? r.U32() : 0;
    out.hasTag = length >= 140 ? 1 : 0;
    // Terminates the tag for payloads without one, so that out.tag can be read as a text whatever
    // hasTag says.
    out.tag[0] = 0;
    if (out.hasTag != 0) {
        r.Field(out.tag, AVNET_TAG_SIZE);
    }
    // Both conditions are needed: an airplane of 148 bytes has no ground words, and a ground
    // object of 100 bytes has no tag before them. The latter gets zeros here, which agrees with
    // the encoder's rule that a ground object with flags or the primary mark is sent with its tag.
    bool groundWords = out.kind == AVNETOBJECT_GROUND && length >= 148;
    out.groundFlags = groundWords ? r.U32() : 0;
    // Only bit 0 is the mark, so the result is 0 or 1 even when a peer sets other bits of the
    // word.
    out.primaryTarget = groundWords ? (int)(r.U32() & 1) : 0;
    return r.Ok();
}

// The load is always announced: the word at byte 72 is written as 1 and r.hasLoad is not
// consulted. With fuel and smoke after it the length is 72 + 6 = 78.
int AvEncodeJoinRequest(unsigned char *buf, const AvNetJoinRequest &r)
{
    AvPayloadWriter w(buf, 78, AVNETCMD_JOINREQUEST);
    w.U16((unsigned)r.iff);
    w.U16(0);
    w.Field(r.airplane, AVNET_NAME_SIZE);
    w.Field(r.startPosition, AVNET_NAME_SIZE);
    w.U16(1);
    w.U16((unsigned)r.fuelPercent);
    w.U16((unsigned)r.smoke);
    return w.Length();
}

// The load words come after byte 72 only when the word there is 1; a
// payload that announces them must hold them.
int AvDecodeJoinRequest(AvNetJoinRequest &out, const unsigned char *payload, int length)
{
    AvPayloadReader r(payload, length, AVNETCMD_JOINREQUEST);
    out.iff = (int)r.U16();
    r.U16();
    r.Field(out.airplane, AVNET_NAME_SIZE);
    r.Field(out.startPosition, AVNET_NAME_SIZE);
    // Remaining is tested first, so a 72-byte payload never reaches the read and stays well formed
    // with hasLoad 0. With 74 bytes and a 1 there, the fuel and smoke reads run past the end and
    // the payload is refused.
    out.hasLoad = r.Remaining() >= 2 && r.U16() == 1 ? 1 : 0;
    out.fuelPercent = out.hasLoad != 0 ? (int)r.U16() : 0;
    out.smoke = out.hasLoad != 0 ? (int)r.U16() : 0;
    return r.Ok();
}

// An id of -1 goes out as 0xffffffff and comes back as -1 through the decoder's S32, so "no
// target" needs no field of its own.
int AvEncodeTarget(unsigned char *buf, const AvNetTarget &r)
{
    AvPayloadWriter w(buf, 20, AVNETCMD_TARGET);
    w.U32((unsigned)r.id);
    w.U32((unsigned)r.isAirplane);
    w.U32((unsigned)r.targetId);
    w.U32((unsigned)r.targetIsAirplane);
    return w.Length();
}

int AvDecodeTarget(AvNetTarget &out, const unsigned char *payload, int length)
{
    AvPayloadReader r(payload, length, AVNETCMD_TARGET);
    out.id = r.S32();
    out.isAirplane = r.S32();
    out.targetId = r.S32();
    out.targetIsAirplane = r.S32();
    r.Require(IsFlag((unsigned)out.isAirplane) && IsFlag((unsigned)out.targetIsAirplane));
    return r.Ok();
}

// Ids and airplane marks take 32 bits each, damage and kind 16 each: 4 + 16 + 4 = 24 bytes. The
// victim comes before the attacker, and within each the mark comes before the id, the reverse of
// the TARGET layout.
int AvEncodeDamage(unsigned char *buf, const AvNetDamage &r)
{
    AvPayloadWriter w(buf, 24, AVNETCMD_DAMAGE);
    w.U32((unsigned)r.victimIsAirplane);
    w.U32((unsigned)r.victimId);
    w.U32((unsigned)r.attackerIsAirplane);
    w.U32((unsigned)r.attackerId);
    w.U16((unsigned)r.damage);
    w.U16((unsigned)r.weaponKind);
    return w.Length();
}

int AvDecodeDamage(AvNetDamage &out, const unsigned char *payload, int length)
{
    AvPayloadReader r(payload, length, AVNETCMD_DAMAGE);
    out.victimIsAirplane = r.S32();
    out.victimId = r.S32();
    out.attackerIsAirplane = r.S32();
    out.attackerId = r.S32();
    out.damage = r.S16();
    out.weaponKind = r.S16();
    r.Require(IsFlag((unsigned)out.victimIsAirplane) && IsFlag((unsigned)out.attackerIsAirplane));
    // Both ends of the range are accepted. The kind is read signed, so 0xffff arrives as -1.
    r.Require(out.weaponKind >= AVWEAPON_GUN && out.weaponKind <= AVWEAPON_SMOKE);
    return r.Ok();
}

// The value has only 16 bits on the wire, so it must lie in 0..65535 to arrive unchanged.
int AvEncodeDogfight(unsigned char *buf, const AvNetDogfight &r)
{
    AvPayloadWriter w(buf, 12, AVNETCMD_DOGFIGHT);
    w.U32(r.id);
    w.U16(r.value);
    w.U16(0);
    return w.Length();
}

int AvDecodeDogfight(AvNetDogfight &out, const unsigned char *payload, int length)
{
    AvPayloadReader r(payload, length, AVNETCMD_DOGFIGHT);
    out.id = r.U32();
    out.value = r.U16();
    r.U16();
    return r.Ok();
}

// The request carries the two angles alone, the answer the airplane first.
int AvEncodeServerView(unsigned char *buf, int command, const AvNetServerView &r)
{
    AvPayloadWriter w(buf, 16, command);
    if (command == AVNETCMD_SERVERVIEW) {
        w.U32(r.id);
    }
    w.F32(r.heading);
    w.F32(r.pitch);
    return w.Length();
}

// The command fixes where the angles begin: byte 8 in the answer, byte 4 in the request, whose id
// is set to 0. Encoder and decoder must be given the same command.
int AvDecodeServerView(AvNetServerView &out, int command, const unsigned char *payload, int length)
{
    AvPayloadReader r(payload, length, command);
    out.id = command == AVNETCMD_SERVERVIEW ? r.U32() : 0;
    out.heading = r.F32();
    out.pitch = r.F32();
    return r.Ok();
}

int AvEncodeEnvironment(unsigned char *buf, const AvNetEnvironment &r)
{
    AvPayloadWriter w(buf, 28, AVNETCMD_ENVIRONMENT);
    w.U16(1);
    w.U16((unsigned)r.night);
    w.U32(r.options);
    WriteVec(w, r.wind);
    w.F32(r.visibility);
    return w.Length();
}

int AvDecodeEnvironment(AvNetEnvironment &out, const unsigned char *payload, int length)
{
    AvPayloadReader r(payload, length, AVNETCMD_ENVIRONMENT);
    // The leading word, which the encoder sets to 1, is skipped without a test; it has to be read
    // to reach the night flag.
    r.U16();
    out.night = (int)r.U16();
    out.options = r.U32();
    ReadVec(r, out.wind);
    out.visibility = r.F32();
    r.Require(IsFlag((unsigned)out.night));
    return r.Ok();
}

int AvEncodeWeaponLoad(unsigned char *buf, const AvNetWeaponLoad &r)
{
    int n = r.count < AVNET_WEAPONLOAD_MAX ? r.count : AVNET_WEAPONLOAD_MAX;
    // The sign is tested before the low bit is cleared, so a negative count gives 0. Clearing the
    // bit drops a kind without its count: 7 values go out as 6.
    n = n > 0 ? n & ~1 : 0;
    AvPayloadWriter w(buf, 10 + 2 * n, AVNETCMD_WEAPONLOAD);
    w.U32(r.id);
    w.U16((unsigned)n);
    for (int i = 0; i < n; ++i) {
        w.U16((unsigned short)r.values[i]);
    }
    return w.Length();
}

// The count word is signed; it is cut to the 120 values of the layout and
// to the pairs the payload holds.
int AvDecodeWeaponLoad(AvNetWeaponLoad &out, const unsigned char *payload, int length)
{
    AvPayloadReader r(payload, length, AVNETCMD_WEAPONLOAD);
    out.id = r.U32();
    int n = r.S16();
    int held = r.Remaining() / 2;
    // A count above what was sent is cut, not refused. With a count of 8 and 10 bytes left, held
    // is 5, n becomes 5 and the pair rule leaves 4 values.
    n = n < held ? n : held;
    n = n < AVNET_WEAPONLOAD_MAX ? n : AVNET_WEAPONLOAD_MAX;
    out.count = n > 0 ? n & ~1 : 0;
    for (int i = 0; i < out.count; ++i) {
        out.values[i] = (short)r.S16();
    }
    return r.Ok();
}

int AvEncodeIdList(unsigned char *buf, int command, const AvNetIdList &r)
{
    // 56 ids keep the list within AVNET_PAYLOAD_BUFFER: 4 + 4 + 4 + 56 * 4 = 236 bytes for
    // GROUNDALIVE, 4 fewer for the other command.
    int n = r.count < 56 ? (r.count > 0 ? r.count : 0) : 56;
    AvPayloadWriter w(buf, AVNET_PAYLOAD_BUFFER, command);
    if (command == AVNETCMD_GROUNDALIVE) {
        w.U32(r.kind);
    }
    w.U32((unsigned)n);
    for (int i = 0; i < n; ++i) {
        w.U32(r.ids[i]);
    }
    return w.Length();
}

int AvDecodeIdList(AvNetIdList &out, int command, const unsigned char *payload, int length)
{
    AvPayloadReader r(payload, length, command);
    out.kind = command == AVNETCMD_GROUNDALIVE ? r.U32() : 0;
    unsigned declared = r.U32();
    unsigned held = (unsigned)(r.Remaining() / 4);
    // Compared unsigned, so a huge declared count cannot turn negative; the smaller number wins
    // and then fits an int. The size of out.ids is not tested here: it rests on the payload being
    // no longer than the largest one, which AVNET_IDLIST_MAX is made for.
    out.count = (int)(declared < held ? declared : held);
    for (int i = 0; i < out.count; ++i) {
        out.ids[i] = r.U32();
    }
    r.Require(command != AVNETCMD_GROUNDALIVE || IsFlag(out.kind));
    return r.Ok();
}
