/*
 * Returns one fixed airplane state by value, so a test can alter its own copy; expected bytes
 * elsewhere are worked out from the fields left alone and must change with them.
 */
#ifndef AIRPLANESTATESAMPLE_H
#define AIRPLANESTATESAMPLE_H

// An airplane in cruise as its state travels: every value set, the nozzle,
// thrust reverser and bomb-bay door closed.

#include "core/kwconstants.h"
#include "world/airplane/avairplanenetstate.h"

inline AvAirplaneNetState CruisingState()
{
    AvAirplaneNetState s;
    s.remoteTime = 12.5;
    s.airplaneId = 3;
    s.position[0] = 100.5;
    s.position[1] = 2000.0;
    s.position[2] = -35000.25;
    s.heading = KW_PI / 2;
    s.pitch = -0.1;
    s.bank = 0.3;
    // Speeds travel as tenths cut toward zero: -12.34 goes as -123 and reads back as -12.3.
    s.velocity[2] = -12.34;
    s.pitchRate = 0.05;
    s.yawRate = -0.02;
    s.rollRate = 1.5;
    s.loadFactor = 1.2;
    s.gunRounds = 500;
    s.aam = 2;
    s.agm = 1;
    s.bombs = 4;
    s.rockets = 19;
    s.smokeOil = 90.7;
    s.fuel = 2500.9;
    s.payload = 300.0;
    s.strength = 10;
    s.state = 1;
    s.wingSweep = 1.0;
    s.spoiler = 0.0;
    s.gear = 1.0;
    s.flap = 0.4;
    // Travels as on or off: 0.6 is at least 0.5, so it arrives as 1.0.
    s.brake = 0.6;
    s.flags = AVNETSTATE_AFTERBURNER | AVNETSTATE_GUNFIRING;
    s.throttle = 0.8;
    s.elevator = -0.25;
    s.aileron = 0.5;
    s.rudder = -1.0;
    s.elevatorTrim = 0.1;
    return s;
}

#endif
