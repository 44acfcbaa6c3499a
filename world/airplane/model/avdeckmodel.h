#ifndef AVDECKMODEL_H
#define AVDECKMODEL_H

// An airplane on a carrier's deck. Without a carrier, the first carrier of
// the list whose deck the gear touches between the step's start and now
// takes the airplane among its occupants (which makes its velocity relative
// to the deck). With one, the airplane leaves it when it is no longer over
// the deck or more than the gear height + 1 m above it; a carrier whose
// carrier part is gone is dropped. On the deck the arresting wire holds
// while the brake (the hook) is down in the wire zone and slows the airplane
// by its own speed each second (half on a moving deck); the catapult, with
// the throttle at 0.95 or more in its zone, adds 0.28 (0.12 on a moving
// deck) of the speed each second along the deck. Writes the contact record,
// the velocity and the speed.

#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"
#include "world/airplane/avairplanedata.h"
#include "world/airplane/avairplanestatus.h"
#include "world/airplane/model/avmodelinputs.h"

class AvDeckOccupant;
class AvGroundProperty;

struct AvDeckInputs
{
    KwVec3 position;          // m, world
    KwVec3 previousPosition;  // at the step's start
    KwMatrix4x4 matrix;       // airplane to world
    double brake = 0.0, throttle = 0.0;  // positions, 0..1
};

class AvDeckModel
{
public:
    AvDeckModel(const AvAirplaneData &data, const AvDeckInputs &in) : data(data), in(in)
    {
    }
    template <class Make, class = AvMakesInputs<Make, AvDeckInputs>>
    AvDeckModel(const AvAirplaneData &data, Make make) : data(data), in(make())
    {
    }

    // The deck stage of one step: finds, keeps or drops the carrier and
    // applies its wire and catapult. self: the airplane, as the carrier
    // lists it.
    void Update(AvAirplaneContact &contact, AvAirplaneKinematics &motion, AvAirplaneAirData &air,
                AvDeckOccupant *self, double dt, AvGroundProperty *const *carriers, int numCarriers) const;

    // 1 when Update has anything to do: the airplane is on a deck, or one
    // of the grounds is a carrier it may land on.
    static int HasWork(const AvAirplaneContact &contact, AvGroundProperty *const *carriers, int numCarriers);
    // Drops the carrier and takes the airplane off its occupant list.
    static void Leave(AvAirplaneContact &contact, AvDeckOccupant *self);
    // Drops the carrier and both holds, the list left alone.
    static void Release(AvAirplaneContact &contact);

private:
    void KeepOrLeave(AvAirplaneContact &contact, AvDeckOccupant *self) const;
    void Land(AvAirplaneContact &contact, AvDeckOccupant *self, AvGroundProperty *const *carriers,
              int numCarriers) const;
    void ApplyHolds(AvAirplaneContact &contact, AvAirplaneKinematics &motion, AvAirplaneAirData &air,
                    double dt) const;

    const AvAirplaneData &data;
    AvDeckInputs in;
};

#endif
