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

int AvPrepareLandingDemo(AvSimulation &sim, AvAirplane &airplane, double minimumRunwayLength, double bankLimit);
int AvPrepareCarrierLandingDemo(AvSimulation &sim, AvAirplane &airplane);
// The landing autopilot the set-up installed on the airplane; null when it
// carries another or none.
AvLandingAutopilot *AvGetLandingAutopilot(const AvAirplane &airplane);

#endif
