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

#include "core/kwarray.h"
#include "core/kwconstants.h"
#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"

class AvAirplane;
class AvGround;
class AvLandingAutopilot;
class AvAutopilotSimulation;
class AvWorld;

// Bank limit of a leader landing with wingmen (rad): 30 degrees.
constexpr double AVLANDING_FORMATION_BANK = KW_PI / 6.0;

// Friend IFF, 1 kg of smoke oil and the smoke selected: every airplane of
// a landing demonstration can trail smoke.
void AvPrepareDemoAirplane(AvAirplane &airplane);

// The candidates of the two set-ups, in the simulation's order: the runway
// ILSes (flagged, else those with the minimum length of runway ahead) and the
// carriers (flagged, else those identified "AIRCRAFTCARRIER").
void AvCollectRunwayIls(KwArray<AvGround *> &candidates, const AvAutopilotSimulation &sim, double minimumRunwayLength);
void AvCollectCarrierIls(KwArray<AvGround *> &candidates, const AvAutopilotSimulation &sim);

int AvPrepareLandingDemo(AvAutopilotSimulation &sim, AvAirplane &airplane, double minimumRunwayLength,
                         double bankLimit);
int AvPrepareCarrierLandingDemo(AvAutopilotSimulation &sim, AvAirplane &airplane);
// Two wingmen of the leader's type in the slots beside and behind it (from
// its collision shell), flying in formation on it down to the landing, with
// the landing drop-back off, the triggers copied and no pull-up floor (they
// follow the leader to the ground). Each starts as the leader flies, with
// its weapon load. Call after the leader's set-up. 1 when both were added;
// 0 when the leader has no collision shell or a wingman could not be added
// (a wingman that cannot be added is skipped; those added stay).
int AvAddLandingWingmen(AvWorld &world, AvAirplane &leader);

// Two extra airplanes of the leader's type, each at its offset (m) along
// the leader's forward axis (ahead positive), flying as the leader does with
// its weapon load, under a landing autopilot on the leader's ILS with the
// given bank limit and the leader's autopilot's speed factor, glide slope
// and flare height. They never land: at the end of every final approach
// they go around. Call after the leader's set-up; returns how many were
// added (0 when the leader has no landing autopilot with an ILS).
int AvAddLandingExtras(AvWorld &world, const AvAirplane &leader, const double offsets[2], double bankLimit);

// The name of the carrier's escort airplane among the templates.
extern const char *const avCarrierEscortName;  // "CARRIER_ESCORT"
// The carrier's escort: 1000 m ahead of the carrier the
// leader lands on and 180 m above the leader, it starts 300 m short of that
// point at 100 m/s and circles it there. Null when the leader has no
// carrier or the data has no such airplane.
AvAirplane *AvAddCarrierEscort(AvWorld &world, const AvAirplane &leader);

// A random runway ILS (ground flags bit 0), or null when there is none.
AvGround *AvPickRandomIlsGround(const AvAutopilotSimulation &sim);

// Approach types of AvMakeRandomIlsApproach.
enum { AVAPPROACH_CROSSWIND = 3, AVAPPROACH_ANGLED = 4, AVAPPROACH_STRAIGHT_IN = 5 };

// The start of an approach to a random runway ILS for the airplane: at
// 1000 ft above the touch-down point where a 3-degree glide path is that
// high, and for the crosswind (90 degrees) and angled (30 degrees) types 30 s
// of flight back along a course turned to a random side (side 1 when turned
// right of the runway's course, 0 left); the speed is 1.4 times the
// airplane's reference landing speed. An ILS whose runway is long enough for
// the airplane is twice as likely. 1, or 0 for another type or when there is
// no runway ILS.
int AvMakeRandomIlsApproach(int &side, KwVec3 &position, KwAttitude &attitude, KwVec3 &ilsPosition,
                            KwAttitude &ilsAttitude, double &speed, const AvAutopilotSimulation &sim,
                            const AvAirplane &airplane, int approachType);

// The landing autopilot the set-up installed on the airplane; null when it
// carries another or none.
AvLandingAutopilot *AvGetLandingAutopilot(const AvAirplane &airplane);

#endif
