/*
 * Ties an airplane to a carrier's deck from touchdown to departure and lets the arresting wire and
 * catapult change its velocity meanwhile. The contact record carries the state from step to step:
 * a carrier in it means the airplane is aboard and was added to that deck's occupants. Update
 * either checks whether the airplane is still aboard or looks for a deck it has just touched, and
 * then applies the holds, so they act in the very step of the landing. After a departure the
 * search for a deck waits for the next Update.
 */
#include "world/airplane/model/avdeckmodel.h"

#include "world/airplane/model/avairframegeometry.h"
#include "world/airplane/model/avmodelshared.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/ground/avgroundproperty.h"

// This clears the airplane's side only. While the deck still exists, Leave is the way out, since
// it also takes the airplane off the occupants.
void AvDeckModel::Release(AvAirplaneContact &contact)
{
    contact.carrier = nullptr;
    contact.arrestingWireCaught = 0;
    contact.catapultEngaged = 0;
}

void AvDeckModel::Leave(AvAirplaneContact &contact, AvDeckOccupant *self)
{
    // The deck is fetched before Release, which clears the carrier pointer it is reached through.
    AvAircraftCarrierProperty *deck =
        contact.carrier != nullptr ? contact.carrier->GetAircraftCarrierProperty() : nullptr;
    Release(contact);
    if (deck != nullptr) {
        deck->RemoveOccupant(self);
    }
}

// The carrier part is looked up through the ground object every step, so a
// carrier whose part was deleted is noticed instead of being read after it
// is gone.
void AvDeckModel::KeepOrLeave(AvAirplaneContact &contact, AvDeckOccupant *self) const
{
    const KwVec3 &p = in.position;
    AvAircraftCarrierProperty *deck = contact.carrier->GetAircraftCarrierProperty();
    if (deck == nullptr) {
        // With the carrier part gone there is no occupant list to leave, so clearing the contact
        // is enough.
        Release(contact);
    } else if (deck->IsOnDeck(p) == 0 ||
               p.y() > deck->GetDeckHeight() + AvAirframeGeometry(data).GetLandingGearHeight() + 1.0) {
        Leave(contact, self);
    }
}

int AvDeckModel::HasWork(const AvAirplaneContact &contact, AvGroundProperty *const *carriers, int numCarriers)
{
    // An airplane aboard needs Update even with an empty list, or it could not be let go.
    if (contact.carrier != nullptr) {
        return 1;
    }
    for (int i = 0; i < numCarriers && carriers != nullptr; ++i) {
        if (carriers[i] != nullptr && carriers[i]->GetAircraftCarrierProperty() != nullptr) {
            return 1;
        }
    }
    return 0;
}

void AvDeckModel::Land(AvAirplaneContact &contact, AvDeckOccupant *self, AvGroundProperty *const *carriers,
                       int numCarriers) const
{
    // Above the deck's height and the contact tolerance every gear point
    // stays above the deck, which it then does not touch.
    const double lowest = AvAirframeGeometry(data).GetLowestGearBound(in.matrix);
    for (int i = 0; i < numCarriers && carriers != nullptr; ++i) {
        AvAircraftCarrierProperty *deck = carriers[i] != nullptr ? carriers[i]->GetAircraftCarrierProperty() : nullptr;
        // The null test must come first, as the others read the deck. The height and descent tests
        // spare the gear points being worked out for decks out of reach.
        if (deck == nullptr || lowest > deck->GetDeckHeight() + KwTolerance ||
            deck->IsComingDownOnDeck(in.previousPosition, in.position) != 1) {
            continue;  // no gear of it can touch that deck
        }
        const KwVec3 gear[3] = {AvToWorldPoint(in.matrix, data.leftGear), AvToWorldPoint(in.matrix, data.rightGear),
                                AvToWorldPoint(in.matrix, data.wheelGear)};
        if (deck->CheckTouchDeck(in.previousPosition, in.position, gear) == 1) {
            // The first deck touched wins, and stopping there keeps the airplane among the
            // occupants of one deck only.
            contact.carrier = carriers[i];
            deck->AddOccupant(self);
            break;
        }
    }
}

void AvDeckModel::Update(AvAirplaneContact &contact, AvAirplaneKinematics &motion, AvAirplaneAirData &air,
                         AvDeckOccupant *self, double dt, AvGroundProperty *const *carriers, int numCarriers) const
{
    if (contact.carrier != nullptr) {
        KeepOrLeave(contact, self);
    } else {
        Land(contact, self, carriers, numCarriers);
    }
    // Tested again because either branch may have changed it. ApplyHolds uses the deck without a
    // null test: KeepOrLeave has released a carrier without one, and Land stores only carriers
    // that have one.
    if (contact.carrier != nullptr) {
        ApplyHolds(contact, motion, air, dt);
    }
}

// The wire and the catapult read the velocity that the carrier may just have
// made relative to its deck.
void AvDeckModel::ApplyHolds(AvAirplaneContact &contact, AvAirplaneKinematics &s, AvAirplaneAirData &air,
                             double dt) const
{
    const AvAircraftCarrierProperty &deck = *contact.carrier->GetAircraftCarrierProperty();
    // The zone matters only for catching. Once caught, the wire holds outside the zone too until
    // the brake falls below 0.5; the catapult likewise holds until the throttle is down to 0.95.
    if (in.brake >= 0.5 && deck.IsInArrestingZone(in.position) == 1) {
        contact.arrestingWireCaught = 1;
    } else if (in.brake < 0.5) {
        contact.arrestingWireCaught = 0;
    }
    if (in.throttle >= 0.95 && deck.IsInCatapultZone(in.position) == 1) {
        contact.catapultEngaged = 1;
    } else if (in.throttle <= 0.95) {
        contact.catapultEngaged = 0;
    }
    bool movingDeck = contact.carrier->GetVelocity().Length() >= KwTolerance;
    if (contact.arrestingWireCaught == 1) {
        double v = s.velocity.Length();
        // The loss is in proportion to speed: 60 m/s with dt 0.02 becomes 58.8 on a still deck and
        // 59.4 on a moving one. A long step could pass zero and reverse the motion, hence the
        // floor.
        double slowed = v - v * dt * (movingDeck ? 0.5 : 1.0);
        slowed = slowed > 0.0 ? slowed : 0.0;
        // Setting zero outright also avoids dividing by v when the airplane already stands still.
        if (slowed <= KwTolerance) {
            s.velocity.Set(0.0, 0.0, 0.0);
        } else {
            s.velocity *= slowed / v;
        }
    }
    if (contact.catapultEngaged == 1) {
        double v = s.velocity.Length();
        KwVec3 push;
        // The push goes along the carrier's own z axis, not the airplane's, and grows with speed:
        // 50 m/s and dt 0.02 on a still deck add 0.28 m/s. With the wire caught as well, v is the
        // speed it has already slowed.
        contact.carrier->GetAttitude().LocalToWorld(push, KwVec3(0.0, 0.0, dt * v * (movingDeck ? 0.12 : 0.28)));
        s.velocity += push;
        air.speed = s.velocity.Length();
    }
}
