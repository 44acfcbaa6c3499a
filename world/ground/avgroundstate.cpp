// The ground state of network command 21, in a compact layout (attitudes
// and motion in 16-bit steps) or a full one (floats), each with an optional
// motion part that a standing object leaves out.

#include <math.h>

#include "core/avpack.h"
#include "world/ground/avgroundproperty.h"
#include "world/objects/avnetvalue.h"

namespace {

const double kVelocityScale = 10.0;  // compact velocity steps of 0.1 m/s

// What a payload says, read whole before anything is applied.
struct GroundState {
    float time;
    short strength;
    float pose[6];  // x, y, z, heading, pitch, bank
    unsigned short flags;
    int moving;
    float motion[4];  // vx, vy, vz in own axes, turn rate
};

int ReadCompact(GroundState &s, const unsigned char **p, const unsigned char *end)
{
    for (int i = 0; i < 3; ++i) {
        if (AvUnpackFloat(s.pose[i], p, end) != KWOK) {
            return 0;
        }
    }
    for (int i = 3; i < 6; ++i) {
        short a;
        if (AvUnpackShort(a, p, end) != KWOK) {
            return 0;
        }
        s.pose[i] = (float)AvShortToAngle(a);
    }
    if (AvUnpackUnsignedShort(s.flags, p, end) != KWOK) {
        return 0;
    }
    if (!s.moving) {
        return 1;
    }
    short m[4];
    for (short &v : m) {
        if (AvUnpackShort(v, p, end) != KWOK) {
            return 0;
        }
    }
    for (int i = 0; i < 3; ++i) {
        s.motion[i] = (float)(m[i] / kVelocityScale);
    }
    s.motion[3] = (float)AvShortToAngle(m[3]);
    return 1;
}

int ReadFull(GroundState &s, const unsigned char **p, const unsigned char *end)
{
    for (float &v : s.pose) {
        if (AvUnpackFloat(v, p, end) != KWOK) {
            return 0;
        }
    }
    if (AvUnpackUnsignedShort(s.flags, p, end) != KWOK) {
        return 0;
    }
    for (int i = 0; s.moving && i < 4; ++i) {
        if (AvUnpackFloat(s.motion[i], p, end) != KWOK) {
            return 0;
        }
    }
    return 1;
}

// The payload's values when its length is exactly one of its layout's two.
int ReadGroundState(GroundState &s, int length, const unsigned char *buf)
{
    if (buf == nullptr || length < AVGROUNDSTATE_COMPACT) {
        return 0;
    }
    const unsigned char *p = buf, *end = buf + length;
    int command, id;
    short layout;
    AvUnpackInt(command, &p, end);
    AvUnpackFloat(s.time, &p, end);
    AvUnpackInt(id, &p, end);
    AvUnpackShort(s.strength, &p, end);
    AvUnpackShort(layout, &p, end);
    if (command != AVGROUNDSTATE_COMMAND || (layout != 0 && layout != 1)) {
        return 0;
    }
    const int still = layout == 1 ? AVGROUNDSTATE_COMPACT : AVGROUNDSTATE_FULL;
    const int moving = layout == 1 ? AVGROUNDSTATE_COMPACT_MOVING : AVGROUNDSTATE_FULL_MOVING;
    if (length != still && length != moving) {
        return 0;
    }
    s.moving = length == moving;
    for (float &m : s.motion) {
        m = 0.0f;
    }
    int ok = layout == 1 ? ReadCompact(s, &p, end) : ReadFull(s, &p, end);
    return ok == 1 && isfinite(s.time) && AvAllFinite(s.pose, 6) && AvAllFinite(s.motion, 4);
}

}  // namespace

int AvIsGroundStatePayload(const unsigned char *buf, int length)
{
    GroundState s;
    return ReadGroundState(s, length, buf);
}

int AvGroundProperty::EncodeGroundState(unsigned char *buf, int groundId, double time,
                                        int compact) const
{
    unsigned char *p = buf;
    int moving = status.velocity.Length() >= KwTolerance || fabs(status.turnRate) > KwTolerance;
    unsigned flagWord = (arms.gunFire != 0 ? 1u : 0u) | (arms.cannonFire != 0 ? 2u : 0u);
    AvPackInt(&p, AVGROUNDSTATE_COMMAND);
    AvPackFloat(&p, (float)time);
    AvPackInt(&p, groundId);
    AvPackShort(&p, status.strength);
    AvPackShort(&p, compact != 0 ? 1 : 0);
    for (int i = 0; i < 3; ++i) {
        AvPackFloat(&p, (float)status.position[i]);
    }
    for (int i = 0; i < 3; ++i) {
        if (compact != 0) {
            AvPackShort(&p, AvAngleToShort(status.attitude[i]));
        } else {
            AvPackFloat(&p, (float)status.attitude[i]);
        }
    }
    AvPackUnsignedShort(&p, flagWord);
    if (moving) {
        for (int i = 0; i < 3; ++i) {
            if (compact != 0) {
                AvPackShort(&p, AvScaleToShort(status.velocity[i], kVelocityScale));
            } else {
                AvPackFloat(&p, (float)status.velocity[i]);
            }
        }
        if (compact != 0) {
            AvPackShort(&p, AvAngleToShort(status.turnRate));
        } else {
            AvPackFloat(&p, (float)status.turnRate);
        }
    }
    return (int)(p - buf);
}

int AvGroundProperty::DecodeGroundState(int length, const unsigned char *buf,
                                        double &lastSenderTime, double &lastLocalTime,
                                        double localTime)
{
    GroundState s;
    if (ReadGroundState(s, length, buf) != 1) {
        return 0;
    }
    if (lastSenderTime >= 0.0) {
        double sent = s.time - lastSenderTime;
        if (!(sent > KwTolerance)) {
            return 0;
        }
        double pace = (localTime - lastLocalTime) / sent;
        if (!(pace > 0.8 && pace < 1.2)) {
            return 0;
        }
    }
    status.strength = s.strength;
    SetPosition(KwVec3(s.pose[0], s.pose[1], s.pose[2]));
    SetAttitude(KwAttitude(s.pose[3], s.pose[4], s.pose[5]));
    arms.gunFire = (s.flags & 1) != 0 ? 1 : 0;
    arms.cannonFire = (s.flags & 2) != 0 ? 1 : 0;
    status.velocity.Set(s.motion[0], s.motion[1], s.motion[2]);
    status.turnRate = s.motion[3];
    lastSenderTime = s.time;
    lastLocalTime = localTime;
    return 1;
}
