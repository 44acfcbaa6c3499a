#ifndef AVLANDINGSETUP_H
#define AVLANDINGSETUP_H

// The landing demonstration set-ups: they put one airplane of a prepared
// simulation onto an approach to an ILS and give it a landing autopilot,
// for a runway or for an aircraft carrier. They pick with the engine's
// random generator (AvRand), so a seeded run repeats itself.
//
// A runway ILS is a ground object with a carrier part whose ground flags
// have bit 0 set, or, when none has, one whose runway runs the minimum
// length from its touch-down point; a carrier is one with bit 1 set, or one
// identified exactly "AIRCRAFTCARRIER". The airplane is placed 5 s before a
// 45-degree entry onto the downwind leg of the pattern over the lower
// terrain (runway), or three times the pattern height from the carrier's
// touch-down point at that height, facing it; gear up, 15 % fuel, at most
// two of each bomb, rocket and missile kind.
//
// Each returns 1 on success; 0 when there is no candidate (the airplane is
// left as it was) or no approach could be computed (the airplane keeps its
// new landing autopilot; the caller removes it).

class AvAirplane;
class AvGround;
class AvLandingAutopilot;
class AvSimulation;
class AvWorld;

// Bank limit of a leader landing with wingmen (rad): 30 degrees.
constexpr double AVLANDING_FORMATION_BANK = 0.5235987755982988;

int AvPrepareLandingDemo(AvSimulation &sim, AvAirplane &airplane, double minimumRunwayLength, double bankLimit);
int AvPrepareCarrierLandingDemo(AvSimulation &sim, AvAirplane &airplane);
// Two wingmen of the leader's type in the slots beside and behind it (from
// its collision shell), flying in formation on it down to the landing, with
// the landing drop-back off and the triggers copied. Call after the
// leader's set-up. 0 when the leader has no collision shell or a wingman
// cannot be added (those added stay; the caller removes them).
int AvAddLandingWingmen(AvWorld &world, AvAirplane &leader);

// The landing autopilot the set-up installed on the airplane; null when it
// carries another or none.
AvLandingAutopilot *AvGetLandingAutopilot(const AvAirplane &airplane);

#endif
