#ifndef AVCARRIERDECK_H
#define AVCARRIERDECK_H

// What the flight step needs of an aircraft carrier: the deck under the
// gear, its arresting-wire and catapult zones, and the list of airplanes it
// carries along. The carrier's ground object implements it; the flight step
// holds a pointer to it while the airplane stands on the deck.

#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"

class AvAirplaneProperty;
class AvGround;

class AvCarrierDeck
{
public:
    virtual AvGround *GetGround() const = 0;  // the carrier object, or null
    // 0 once the object no longer has its carrier property.
    virtual int IsCarrier() const = 0;
    // 1 when the world point lies over the deck polygon.
    virtual int IsOnDeck(const KwVec3 &position) const = 0;
    virtual double GetDeckHeight() const = 0;  // world y of the deck
    // The landing test: 1 when an airplane that moved from previous to
    // present, with its three gear points in world axes, is now on the deck.
    virtual int CheckTouchDeck(const KwVec3 &previous, const KwVec3 &present, const KwVec3 gear[3]) const = 0;
    virtual void AddOccupant(AvAirplaneProperty &airplane) = 0;
    virtual void RemoveOccupant(AvAirplaneProperty &airplane) = 0;
    virtual int IsInArrestingWireZone(const KwVec3 &position) const = 0;
    virtual int IsInCatapultZone(const KwVec3 &position) const = 0;
    virtual double GetSpeed() const = 0;  // the carrier's own speed, m/s
    virtual const KwAttitude &GetAttitude() const = 0;

protected:
    ~AvCarrierDeck() = default;
};

#endif
