#ifndef AVAIRPLANESTATE_H
#define AVAIRPLANESTATE_H

// The states of an airplane. The values are stored in flight records and sent
// to network peers, so they never change.

enum AvAirplaneState {
    AVSTATE_FLYING = 0,
    AVSTATE_ONGROUND = 1,
    AVSTATE_STALL = 2,
    AVSTATE_DEAD = 3,
    AVSTATE_DEADSPIN = 4,
    AVSTATE_DEADFLATSPIN = 5,
    AVSTATE_STOPPED = 6,  // on the ground, at rest
    AVSTATE_OVERRUN = 7   // rolled off the runways
};

// Dead, spinning dead or overrun: the states that end an airplane's flight.
inline int AvIsFinalState(int state)
{
    return state == AVSTATE_DEAD || state == AVSTATE_DEADSPIN || state == AVSTATE_DEADFLATSPIN ||
           state == AVSTATE_OVERRUN;
}

// 1 for every state but dead: a spinning or overrun airplane is still alive.
inline int AvIsLiveState(int state)
{
    return state != AVSTATE_DEAD ? 1 : 0;
}

// 1 while the flight goes on: no final state.
inline int AvIsActiveState(int state)
{
    return AvIsFinalState(state) ? 0 : 1;
}

#endif
