/*
 * Translates one weapon launch to and from its payload, whose tail depends on the weapon kind.
 * Both directions walk the same fields in the same order, sharing the float table and the test for
 * guided kinds, so a change to the layout has to be made in the encoder, the decoder and the
 * length function together. The decoder fills a local launch and copies it out only after every
 * check has passed.
 */
#include "network/avweaponlaunchcodec.h"

#include "network/avpayloadio.h"

int AvIsGuidedLaunchKind(int kind)
{
    return kind == AVWEAPON_AIM9 || kind == AVWEAPON_AGM65 || kind == AVWEAPON_ROCKET ||
           kind == AVWEAPON_AIM120;
}

int AvWeaponLaunchLength(int kind)
{
    if (AvIsGuidedLaunchKind(kind)) {
        return AVWEAPONLAUNCH_GUIDED;
    }
    return kind == AVWEAPON_FLARE ? AVWEAPONLAUNCH_FLARE : AVWEAPONLAUNCH_BASE;
}

namespace {

float *Floats(AvWeaponLaunch &w, int i)
{
    // The table order is the byte order of the payload, for encoder and decoder alike; i must be 0
    // to 7.
    float *const all[] = {&w.x, &w.y, &w.z, &w.heading, &w.pitch, &w.bank, &w.speed, &w.range};
    return all[i];
}

void WriteKey(AvPayloadWriter &w, const AvObjectKey &k)
{
    w.S32(k.isGround != 0 ? 1 : 0);
    w.S32(k.key);
}

// Only 0 and 1 are flags; a key below -1 names nothing.
AvObjectKey ReadKey(AvPayloadReader &r)
{
    AvObjectKey k;
    k.isGround = r.S32();
    k.key = r.S32();
    r.Require((k.isGround == 0 || k.isGround == 1) && k.key >= -1);
    return k;
}

}  // namespace

int AvEncodeWeaponLaunch(unsigned char *buf, const AvWeaponLaunch &launch)
{
    // Floats needs a launch it may modify, so the const argument is copied.
    AvWeaponLaunch l = launch;
    AvPayloadWriter w(buf, AVWEAPONLAUNCH_MAX_LENGTH, AVNETCMD_WEAPONLAUNCH);
    w.S16(l.kind);
    for (int i = 0; i < 8; ++i) {
        w.F32(*Floats(l, i));
    }
    w.S16(l.power);
    WriteKey(w, l.owner);
    if (AvIsGuidedLaunchKind(l.kind)) {
        w.F32(l.maxSpeed);
        w.F32(l.turnRate);
        w.F32(l.seekerCone);
        WriteKey(w, l.target);
    } else if (l.kind == AVWEAPON_FLARE) {
        w.F32(l.maxSpeed);
    }
    return w.Length();
}

int AvDecodeWeaponLaunch(AvWeaponLaunch &launch, const unsigned char *buf, int length)
{
    AvPayloadReader r(buf, length, AVNETCMD_WEAPONLAUNCH);
    AvWeaponLaunch l;
    l.kind = r.S16();
    // The exact length is tied to the kind: a flare of 48 bytes fails, as it needs 4 more for its
    // max speed.
    r.Require(l.kind >= AVWEAPON_GUN && l.kind <= AVWEAPON_B250 && length == AvWeaponLaunchLength(l.kind));
    for (int i = 0; i < 8; ++i) {
        *Floats(l, i) = r.F32();
    }
    l.power = r.S16();
    l.owner = ReadKey(r);
    if (AvIsGuidedLaunchKind(l.kind)) {
        l.maxSpeed = r.F32();
        l.turnRate = r.F32();
        l.seekerCone = r.F32();
        l.target = ReadKey(r);
    } else if (l.kind == AVWEAPON_FLARE) {
        l.maxSpeed = r.F32();
    }
    // One test covers the kind, length and key requirements as well as the reads themselves.
    if (!r.Ok()) {
        return 0;
    }
    launch = l;
    return 1;
}
