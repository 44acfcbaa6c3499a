#ifndef AVNETSERVERMISSIONS_H
#define AVNETSERVERMISSIONS_H

// AvNetServerMissions: the missions a server runs for everyone in its
// flight, started and ended by the person at the server (keys E, B, P and T
// of the server menu): an endurance fight against waves of fighters, an
// intercept of attackers, and close air support against enemy tanks. One
// runs at a time, for 900 s. Every frame the running one calls the
// simulation's generator; what it adds is the server's, so its states go
// to the clients, which ask for each new object once they hear of it.
//
// The starts and ends go into the server log (and so onto the console),
// the flight's timed messages and to every client.

#include "simulation/mission/avinterceptmissionsetting.h"

class AvNetServerSender;
class AvNetworkSimulation;
class AvSocketServer;

enum {
    AVNETMISSION_NONE = 0,
    AVNETMISSION_ENDURANCE = 1,
    AVNETMISSION_INTERCEPT = 2,
    AVNETMISSION_CLOSE_AIR_SUPPORT = 3
};

class AvNetServerMissions
{
public:
    AvNetServerMissions(AvNetworkSimulation &sim, AvSocketServer &server, AvNetServerSender &sender, int useMissile);

    // The intercept mission's options from their file (silently the
    // defaults when there is none).
    void LoadSettings(const char *fileName);
    // 1 when the mission started; 0 while one runs.
    int Start(int kind);
    // Ends whichever runs, and says so even when none does; the airplanes
    // a mission added fly on.
    void EndAll();
    // After the frame's step: the generator of the running mission, its clock.
    void Step(double dt);
    int GetRunning() const;
    double GetTimeLeft() const
    {
        return timeLeft;
    }
    const AvInterceptMissionSetting &GetSettings() const
    {
        return settings;
    }

private:
    AvNetworkSimulation &sim;
    AvSocketServer &server;
    AvNetServerSender &sender;
    AvInterceptMissionSetting settings;
    int useMissile;
    int kind = AVNETMISSION_NONE;
    double timeLeft = 0.0;
    double spawnGLimit = 4.0;  // the endurance waves' G limit
    int waveSize = 0;          // the endurance waves' size

    void Generate();
};

#endif
