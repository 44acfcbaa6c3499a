// The deck model alone on a carrier lying still: a deck 30 m wide from
// z = -150 to 150 at height 20 m, the wire zone over z = -150..-50, the
// catapult over z = 0..90. The wire takes the airplane's own speed off each
// second, the catapult adds 0.28 of it along the deck.

#include <gtest/gtest.h>

#include "core/kwconstants.h"

#include "tests/support/testfolder.h"
#include "tests/world/airplane/model/modelfixtures.h"
#include "tests/world/ground/carrierfixture.h"
#include "world/airplane/model/avdeckmodel.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/ground/avgroundproperty.h"

namespace {

class StillCarrier
{
public:
    StillCarrier() : folder("deckmodel")
    {
        folder.Write("deck.srf", aerotest::DeckRectangle(-15, 15, -150, 150, 20.0));
        folder.Write("wire.srf", aerotest::DeckRectangle(-15, 15, -150, -50, 20.0));
        folder.Write("catapult.srf", aerotest::DeckRectangle(-15, 15, 0, 90, 20.0));
        folder.Write("carrier.acp", folder.File("deck.srf") + "\n" + folder.File("wire.srf") + "\n" +
                                        folder.File("catapult.srf") + "\ncarrier.dnm\n");
        ground.data.hitRadius = 200.0;
        loaded = ground.LoadAircraftCarrier(folder.File("carrier.acp").c_str());
    }

    aerotest::ScratchFolder folder;
    AvGroundProperty ground;
    int loaded;
};

// What the carrier asks of the airplane on its deck.
class DeckOccupant : public AvDeckOccupant
{
public:
    explicit DeckOccupant(AvAirplaneKinematics &k) : k(k)
    {
    }
    KwVec3 GetDeckVelocity() const override
    {
        return k.velocity;
    }
    void SetDeckVelocity(const KwVec3 &v) override
    {
        k.velocity = v;
    }
    void GetDeckPose(KwVec3 &position, KwAttitude &attitude) const override
    {
        position = k.position;
        attitude = k.attitude;
    }
    void SetDeckPose(const KwVec3 &position, const KwAttitude &attitude) override
    {
        k.position = position;
        k.attitude = attitude;
    }
    int IsReplaying() const override
    {
        return 0;
    }

private:
    AvAirplaneKinematics &k;
};

// The gear on the deck at (0, 21, z).
AvDeckInputs DeckInputsAt(double z, double brake, double throttle)
{
    AvDeckInputs in;
    in.position.Set(0.0, 21.0, z);
    in.previousPosition = in.position;
    in.brake = brake;
    in.throttle = throttle;
    return in;
}

TEST(DeckModel, WireAndCatapult)
{
    StillCarrier carrier;
    ASSERT_EQ(1, carrier.loaded);
    const AvAirplaneData d = aerotest::GearOneMetreDown();
    struct Row {
        const char *what;
        double z, brake, throttle, speed;
        int wire, catapult;
        double speedAfter;
    } rows[] = {
        {"hook down in the wire zone: 40 - 40 x 0.1", -100.0, 1.0, 0.0, 40.0, 1, 0, 36.0},
        {"hook up in the wire zone", -100.0, 0.4, 0.0, 40.0, 0, 0, 40.0},
        {"hook down beyond the wire", 50.0, 1.0, 0.0, 40.0, 0, 0, 40.0},
        {"full throttle on the catapult: 10 + 10 x 0.1 x 0.28", 45.0, 0.0, 1.0, 10.0, 0, 1, 10.28},
        {"throttle 0.95 engages", 45.0, 0.0, 0.95, 10.0, 0, 1, 10.28},
        {"throttle 0.9 does not", 45.0, 0.0, 0.9, 10.0, 0, 0, 10.0},
        {"the catapult does nothing at rest", 45.0, 0.0, 1.0, 0.0, 0, 1, 0.0},
    };
    for (const Row &r : rows) {
        AvAirplaneContact contact;
        contact.carrier = &carrier.ground;
        AvAirplaneKinematics k;
        k.velocity.Set(0.0, 0.0, r.speed);
        AvAirplaneAirData air;
        air.speed = r.speed;
        DeckOccupant self(k);
        AvDeckModel(d, DeckInputsAt(r.z, r.brake, r.throttle)).Update(contact, k, air, &self, 0.1, nullptr, 0);
        EXPECT_EQ(r.wire, contact.arrestingWireCaught) << r.what;
        EXPECT_EQ(r.catapult, contact.catapultEngaged) << r.what;
        EXPECT_NEAR(r.speedAfter, k.velocity.Length(), 1e-12) << r.what;
        EXPECT_NEAR(r.catapult == 1 ? r.speedAfter : r.speed, air.speed, 1e-12) << r.what;
        EXPECT_EQ(&carrier.ground, contact.carrier) << r.what;
    }
}

// Settling onto the deck from above takes the airplane among the occupants;
// off the deck's edge, or higher than the gear height + 1 m above it, the
// airplane leaves.
TEST(DeckModel, LandingAndLeaving)
{
    StillCarrier carrier;
    ASSERT_EQ(1, carrier.loaded);
    const AvAirplaneData d = aerotest::GearOneMetreDown();
    AvGroundProperty *carriers[] = {nullptr, &carrier.ground};

    AvAirplaneKinematics k;
    k.position.Set(0.0, 20.5, 0.0);
    k.UpdateMatrix();
    AvDeckInputs in = DeckInputsAt(0.0, 0.0, 0.0);
    in.position = k.position;
    in.previousPosition.Set(0.0, 22.0, -5.0);
    in.matrix = k.matrix;
    AvAirplaneContact contact;
    AvAirplaneAirData air;
    DeckOccupant self(k);
    AvDeckModel(d, in).Update(contact, k, air, &self, 0.1, carriers, 2);
    EXPECT_EQ(&carrier.ground, contact.carrier);
    EXPECT_EQ(1, carrier.ground.GetAircraftCarrierProperty()->IsOccupant(&self));

    struct Row {
        const char *what;
        KwVec3 position;
        int stays;
    } rows[] = {
        {"on the deck", KwVec3(0, 21, 0), 1},
        {"gear height + 1 m above the deck", KwVec3(0, 22, 0), 1},
        {"higher", KwVec3(0, 22.5, 0), 0},
        {"beyond the edge", KwVec3(20, 21, 0), 0},
    };
    for (const Row &r : rows) {
        AvAirplaneContact on;
        on.carrier = &carrier.ground;
        on.arrestingWireCaught = 1;
        AvDeckInputs at = DeckInputsAt(0.0, 1.0, 0.0);
        at.position = r.position;
        AvDeckModel(d, at).Update(on, k, air, &self, 0.1, carriers, 2);
        EXPECT_EQ(r.stays == 1 ? &carrier.ground : nullptr, on.carrier) << r.what;
        if (r.stays == 0) {
            EXPECT_EQ(0, on.arrestingWireCaught) << r.what;
        }
    }
    EXPECT_EQ(0, carrier.ground.GetAircraftCarrierProperty()->IsOccupant(&self));
}

// Coming down over the deck, the airplane lands once a gear point reaches
// the deck, whatever its attitude: rolled onto its side with main wheels 5 m
// out (wide), a wheel 4.9 m under the origin touches from 24.9 m, not from
// 25.1 m; level it touches from 21, not from 21.1 m; the nose wheel 3 m
// ahead pointed straight down (3.16 m) touches from 23.1, not from 23.2 m.
TEST(DeckModel, LandsOnceAGearPointTouches)
{
    StillCarrier carrier;
    ASSERT_EQ(1, carrier.loaded);
    const double noseDown = -71.56505117707799;  // degrees, 90 - atan(1/3)
    AvGroundProperty *carriers[] = {&carrier.ground};
    struct Row {
        double y, bank, pitch;
        int wide, lands;
    } rows[] = {{24.9, 90.0, 0.0, 1, 1}, {25.1, 90.0, 0.0, 1, 0},     {21.0, 0.0, 0.0, 1, 1},
                {21.1, 0.0, 0.0, 1, 0},  {60.0, 0.0, 0.0, 1, 0},      {23.1, 0.0, noseDown, 0, 1},
                {23.2, 0.0, noseDown, 0, 0}};
    for (const Row &r : rows) {
        AvAirplaneData data = aerotest::GearOneMetreDown();
        if (r.wide == 1) {
            data.leftGear.Set(-5.0, -1.0, -1.0);
            data.rightGear.Set(5.0, -1.0, -1.0);
        }
        AvAirplaneKinematics k;
        k.position.Set(0.0, r.y, 0.0);
        k.attitude = KwAttitude(0.0, r.pitch * KW_PI / 180.0, r.bank * KW_PI / 180.0);
        k.UpdateMatrix();
        AvDeckInputs in = DeckInputsAt(0.0, 0.0, 0.0);
        in.position = k.position;
        in.previousPosition.Set(0.0, r.y + 1.0, -5.0);
        in.matrix = k.matrix;
        AvAirplaneContact contact;
        AvAirplaneAirData air;
        DeckOccupant self(k);
        AvDeckModel(data, in).Update(contact, k, air, &self, 0.1, carriers, 1);
        EXPECT_EQ(r.lands == 1 ? &carrier.ground : nullptr, contact.carrier) << r.y << " " << r.bank << " " << r.pitch;
        carrier.ground.GetAircraftCarrierProperty()->RemoveOccupant(&self);
    }
}

}  // namespace
