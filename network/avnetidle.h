#ifndef AVNETIDLE_H
#define AVNETIDLE_H

// The memory clean-up of a network mode (FREESERVER, FREECLIENT): after 60
// s in which no airplane flies alive, has its death to announce or has a
// weapon in flight, every airplane is deleted and the airplane templates'
// loaded parts given back. idle counts the quiet seconds (0 after activity
// and after a clean-up); each 20 s of quiet are printed. The server's
// slots lose their airplanes too (null on a client).

class AvNetworkSimulation;
class AvSocketServer;

void AvNetworkIdleCleanUp(AvNetworkSimulation &sim, double &idle, double dt, AvSocketServer *server);

#endif
