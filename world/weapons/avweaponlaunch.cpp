/*
 * Turns one weapon launch into a byte message and back. Both directions walk the same field order:
 * command, kind, eight floats, power, owner, then whatever the kind adds. The shared kind test and
 * length function keep the two in step, so a new field needs the encoder, decoder and lengths
 * changed together. Decoding fills a local launch and hands it over only once every check has
 * passed.
 */
#include "world/weapons/avweaponlaunch.h"

#include <math.h>

#include "core/avpack.h"

AvWeaponLaunch::AvWeaponLaunch()
    : kind(AVWEAPON_NULL), x(0.0f), y(0.0f), z(0.0f), heading(0.0f), pitch(0.0f), bank(0.0f),
      speed(0.0f), range(0.0f), power(0), owner{-1, 0}, target{-1, 0}, maxSpeed(0.0f),
      turnRate(0.0f), seekerCone(0.0f)
{
}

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
    float *const all[] = {&w.x, &w.y, &w.z, &w.heading, &w.pitch, &w.bank, &w.speed, &w.range};
    return all[i];
}

}  // namespace

// No buffer size is passed in, so buf must have room for AvWeaponLaunchLength(kind) bytes; the
// number written is returned.
int AvEncodeWeaponLaunch(unsigned char *buf, const AvWeaponLaunch &launch)
{
    // Floats hands out writable pointers, which the decoder needs, so the constant launch is
    // copied first.
    AvWeaponLaunch w = launch;
    unsigned char *p = buf;
    AvPackInt(&p, AVNETCMD_WEAPONLAUNCH);
    AvPackShort(&p, w.kind);
    for (int i = 0; i < 8; ++i) {
        AvPackFloat(&p, *Floats(w, i));
    }
    AvPackShort(&p, w.power);
    // Any nonzero flag goes out as 1, because ReadKey refuses a flag other than 0 or 1.
    AvPackInt(&p, w.owner.isGround != 0 ? 1 : 0);
    AvPackInt(&p, w.owner.key);
    if (AvIsGuidedLaunchKind(w.kind)) {
        AvPackFloat(&p, w.maxSpeed);
        AvPackFloat(&p, w.turnRate);
        AvPackFloat(&p, w.seekerCone);
        AvPackInt(&p, w.target.isGround != 0 ? 1 : 0);
        AvPackInt(&p, w.target.key);
    } else if (w.kind == AVWEAPON_FLARE) {
        AvPackFloat(&p, w.maxSpeed);
    }
    return (int)(p - buf);
}

namespace {

int ReadKey(AvObjectKey &k, const unsigned char **p, const unsigned char *end)
{
    int flag = 0;
    if (AvUnpackInt(flag, p, end) != KWOK || AvUnpackInt(k.key, p, end) != KWOK) {
        return 0;
    }
    // Only 0 and 1 are flags; a key below -1 names nothing.
    k.isGround = flag;
    return (flag == 0 || flag == 1) && k.key >= -1;
}

int ReadFloat(float &v, const unsigned char **p, const unsigned char *end)
{
    return AvUnpackFloat(v, p, end) == KWOK && isfinite(v);
}

}  // namespace

int AvDecodeWeaponLaunch(AvWeaponLaunch &launch, const unsigned char *buf, int length)
{
    if (buf == nullptr || length < AVWEAPONLAUNCH_BASE) {
        return 0;
    }
    const unsigned char *p = buf, *end = buf + length;
    int command;
    short kind, power;
    AvUnpackInt(command, &p, end);
    AvUnpackShort(kind, &p, end);
    // The length must match the kind exactly: a flare message cut to the base length is refused,
    // and so is one with extra bytes.
    if (command != AVNETCMD_WEAPONLAUNCH || kind < AVWEAPON_GUN || kind > AVWEAPON_B250 ||
        length != AvWeaponLaunchLength(kind)) {
        return 0;
    }
    AvWeaponLaunch w;
    w.kind = kind;
    for (int i = 0; i < 8; ++i) {
        if (!ReadFloat(*Floats(w, i), &p, end)) {
            return 0;
        }
    }
    AvUnpackShort(power, &p, end);
    w.power = power;
    if (!ReadKey(w.owner, &p, end)) {
        return 0;
    }
    if (AvIsGuidedLaunchKind(kind)) {
        if (!ReadFloat(w.maxSpeed, &p, end) || !ReadFloat(w.turnRate, &p, end) ||
            !ReadFloat(w.seekerCone, &p, end) || !ReadKey(w.target, &p, end)) {
            return 0;
        }
    } else if (kind == AVWEAPON_FLARE && !ReadFloat(w.maxSpeed, &p, end)) {
        return 0;
    }
    // Reached only on success, so a refused message leaves the caller's launch unchanged. Unguided
    // kinds keep the constructor's target key of -1.
    launch = w;
    return 1;
}
