#ifndef TESTS_COMBAT_COMBATFIELD_H
#define TESTS_COMBAT_COMBATFIELD_H

// Air combat and ground attack flown headless over the sample field: the
// sample folder's templates, its field with its ground objects, calm air,
// the engine's generator seeded (and put back after), a fixed frame of
// 0.025 s without drawing.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "simulation/avsimulation.h"
#include "tests/support/samplefield.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"

namespace aerotest {

const double kCombatFrame = kSampleFrame;

class CombatField : public SampleFieldFlight
{
protected:
    // Flying level at the heading and speed (gear up); the side is its IFF.
    AvAirplane *AddFlying(const char *name, int iff, const KwVec3 &position, double heading, double speed)
    {
        AvAirplane *a = world.AddAirplane(name, sim->GetNumAirplane() == 0 ? 1 : 0, 0);
        EXPECT_NE(nullptr, a) << name;
        if (a == nullptr) {
            return nullptr;
        }
        a->iff = iff;
        a->SendCommand("CTLLDGEA FALSE");
        const KwAttitude attitude(heading, 0.0, 0.0);
        KwVec3 forward;
        attitude.ComputeForward(forward);
        a->GetProperty().SetPositionAndAttitude(position, attitude);
        a->GetProperty().SetVelocity(forward * speed);
        return a;
    }
    AvGround *AddGround(const char *name, int iff, const KwVec3 &position)
    {
        AvGround *g = world.AddGround(name, 0);
        EXPECT_NE(nullptr, g) << name;
        if (g != nullptr) {
            g->iff = iff;
            world.SetGroundPosition(*g, position);
        }
        return g;
    }
    double Now() const
    {
        return *sim->GetCurrentTime();
    }
};

}  // namespace aerotest

#endif
