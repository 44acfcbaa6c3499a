#ifndef AVAIRSHOWFIGURES_H
#define AVAIRSHOWFIGURES_H

// The figures an air show takes from the airplane rather than from its
// show's row: what the airplane brings to a display (its envelope, at the
// weight and in the air of the show), the shows' common entry speed, and
// whether the airplane flies displays at all.
//
// The rows were drawn for display airplanes: every jet enters at 140 m/s,
// every propeller airplane at 70 m/s. An airplane that cannot fly that
// speed enters at the nearest it can: no faster than 0.9 times its top
// speed, nor than the speed at which its wing, a third of the way to its
// negative stall, still carries its weight (a heavy, cambered wing flies
// level nose down there, and the figures' pushes stall it); no slower than
// 1.4 times its stall speed, where it can still pull about 1.6 G at the
// figures' 0.8 of its critical angle of attack.

class AvAirplaneProperty;

struct AvShowEnvelope
{
    int jet = 0;
    double stallSpeed = 0.0;  // m/s: 1 G, clean, at the show's height and weight
    double topSpeed = 0.0;    // m/s: MAXSPEED; 0 when the data give none
    // m/s: above it the wing at a third of its negative stall angle still
    // lifts the weight; 0 when the wing lifts nothing there (no limit).
    double pushSpeed = 0.0;
    double thrustRatio = 0.0;  // full thrust at 1.3 times the stall speed over the weight
};

// Below these the airplane lies outside a display class and the shows
// decline it.
const double AVSHOW_MIN_THRUST_RATIO = 0.25;
const double AVSHOW_MAX_STALL_SPEED = 80.0;  // m/s

// The envelope of the airplane as it is loaded now, in still air at the
// height (m).
AvShowEnvelope AvGetShowEnvelope(const AvAirplaneProperty &p, double height);

// The envelope of an airplane of the data (a template's property) loaded as
// the shows load it: 20 % fuel and 100 kg of smoke oil.
AvShowEnvelope AvGetLoadedShowEnvelope(const AvAirplaneProperty &data, double height);

// The fastest speed the airplane flies a display at: 0.9 times its top
// speed and no more than its push speed (each only where it has one); a
// huge value without either.
double AvShowTopDisplaySpeed(const AvShowEnvelope &e);

// The shows' common speed: 140 m/s for a jet, 70 for a propeller airplane,
// clamped to 1.4 times the stall speed at least and to the top display
// speed at most (the top wins where the two cross).
double AvShowEntrySpeed(const AvShowEnvelope &e);

// The speed over the top of a loop entered at the speed (m/s) and pulled
// at a steady load factor n, thrust taken to balance drag: along the path
// d(ln v)/d(angle) = -sin(angle) / (n - cos(angle)), so v (n - cos(angle))
// holds, and the top comes at v (n - 1) / (n + 1). 0 for n of 1 or less,
// which never comes over.
double AvShowLoopTopSpeed(double entrySpeed, double n);

// 1 where that loop comes over the top no slower than the stall speed, and
// so may be flown as drawn (the estimate leaves out the thrust to spare,
// which brings the airplane over a little faster: the generated heavy jets,
// reckoned just above their stall speed, loop cleanly). An airplane that would come over
// slower hangs nose high on its back, on its thrust, for seconds: its
// figures fly the climb and dive instead (avairshowloop.cpp).
int AvShowLoopComesOver(const AvShowEnvelope &e, double entrySpeed, double n);

// 1 with a one-line reason (no more than size - 1 characters) when the
// airplane lies outside a display class: thrust for less than a quarter of
// its weight, a stall speed above 80 m/s, or no speed between 1.4 times
// its stall speed and its top display speed; 0, why empty, when it flies.
int AvShowDeclines(const AvShowEnvelope &e, char *why, int size);

#endif
