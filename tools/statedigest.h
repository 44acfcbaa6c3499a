#ifndef TOOLS_STATEDIGEST_H
#define TOOLS_STATEDIGEST_H

// A digest of every airplane's flight state, bit by bit (position,
// velocity, attitude, the three rates, the state and whether it lives), so
// that a benchmark or a matrix tool can print it and a change meant only to
// make the simulation faster, or to reshape its code, shows that it flies
// the same to the last bit: the digest before and after must match. The
// matrix tools fold the state after every step of every row into one.

#include <inttypes.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "simulation/avsimulation.h"
#include "world/airplane/avairplane.h"

class AvStateDigest
{
public:
    void Add(double v)
    {
        uint64_t bits;
        memcpy(&bits, &v, sizeof bits);
        Add(bits);
    }
    void Add(const KwVec3 &v)
    {
        Add(v.x());
        Add(v.y());
        Add(v.z());
    }
    void Add(uint64_t bits)
    {
        for (int i = 0; i < 8; ++i) {
            hash = (hash ^ ((bits >> (8 * i)) & 0xffu)) * 0x100000001b3ull;
        }
    }
    void Add(const AvSimulation &sim)
    {
        for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
            const AvAirplaneProperty &p = a->GetProperty();
            KwVec3 velocity;
            p.GetVelocity(velocity);
            Add(p.GetPosition());
            Add(velocity);
            Add(p.GetAttitude());
            Add(p.status.pitchRate);
            Add(p.status.yawRate);
            Add(p.status.rollRate);
            Add((uint64_t)p.status.airplaneState);
            Add((uint64_t)a->IsAlive());
        }
    }
    uint64_t Get() const
    {
        return hash;
    }
    // The line a matrix tool ends with.
    void Print() const
    {
        printf("state digest %016" PRIx64 "\n", hash);
    }

private:
    uint64_t hash = 0xcbf29ce484222325ull;
};

// The matrix tools' digest of every step of every row they fly.
inline AvStateDigest avMatrixDigest;

#endif
