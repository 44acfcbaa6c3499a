#ifndef AVGROUNDCONTACTMODEL_H
#define AVGROUNDCONTACTMODEL_H

// Where an airplane meets the ground: the plane y = 0, or the deck it stands
// on. The three gear points are tested against it: a touching airplane
// faster than MANESPD2 is only lifted onto it; slower it is levelled onto
// its gear, between MANESPD1 and MANESPD2 after a lift in proportion to its
// speed. Ground contact from the air keeps the step start as the touchdown
// snapshot and enters the ground state (a spinning wreck becomes a plain
// wreck); a falling airplane stops, or above 1.25 REFVLAND bounces at 0.6
// of its sink. On the ground the sideways slide goes, a slow airplane
// settles onto its gear, and off the runways it is shaken; more than 1 m up
// a live airplane flies, and on the ground it stops below 0.083 m/s. The
// touchdown is judged on the snapshot: gear at least 0.9 down, bank within
// 20 degrees, pitch within -5..18 degrees. Writes the pose and the velocity
// as the gear's constraint, the flight state, the touchdown snapshot and
// the rough-ground generator.

#include "world/airplane/avairplanedata.h"
#include "world/airplane/avairplanestatus.h"
#include "world/airplane/model/avmodelinputs.h"

struct AvGroundContactInputs
{
    double groundHeight = 0.0;  // m: the deck's height, or 0
    double speed = 0.0;         // m/s, of the air data
    double landingGear = 1.0;   // position, 0..1
};

class AvGroundContactModel
{
public:
    AvGroundContactModel(const AvAirplaneData &data, const AvGroundContactInputs &in) : data(data), in(in)
    {
    }
    template <class Make, class = AvMakesInputs<Make, AvGroundContactInputs>>
    AvGroundContactModel(const AvAirplaneData &data, Make make) : data(data), in(make())
    {
    }

    // The ground stage of one step of dt seconds.
    void Update(AvAirplaneKinematics &motion, AvAirplaneFlightState &flight, AvAirplaneGroundState &ground,
                AvAirplaneContact &contact, double dt) const;
    // 1 when a gear point touches the ground at that height (lifting and
    // levelling the airplane), 0 with the height of the lowest gear point
    // when all are above.
    int CheckGearContact(AvAirplaneKinematics &motion, double &height, double ground) const;
    // 1 for a good landing; 0 with the cause (2 gear up, 3 bank, 4 pitch).
    int CheckTouchdown(int &cause, const AvAirplaneGroundState &ground) const;

private:
    void Settle(AvAirplaneKinematics &motion, const AvAirplaneFlightState &flight, double dt) const;
    void KickOnRoughGround(AvAirplaneKinematics &motion, const AvAirplaneFlightState &flight,
                           AvAirplaneContact &contact, double dt) const;
    void TouchDown(AvAirplaneKinematics &motion, AvAirplaneFlightState &flight, AvAirplaneGroundState &ground) const;
    void RollAlongTheNose(AvAirplaneKinematics &motion) const;
    void UpdateGroundStates(AvAirplaneFlightState &flight, double height) const;
    void LevelOnGear(AvAirplaneKinematics &motion, double ground) const;

    const AvAirplaneData &data;
    AvGroundContactInputs in;
};

#endif
