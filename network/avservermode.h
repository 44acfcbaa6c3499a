#ifndef AVSERVERMODE_H
#define AVSERVERMODE_H

// AvServerModeState: the server mode, the loop behind
// AvSimulation::RunServerMode. The person at the server picks an airplane
// and a start position, flies (J), watches (V), chats (F12), locks the
// server (C) or its joins (K), lists the players (L), removes a user (D)
// revives the ground objects (R) and starts a mission for everyone
// (endurance E, intercept B, close air support P; T ends it) from a
// console menu, or from the buttons of the server status window; ESC twice ends the mode. Every frame
// it serves the clients (avsocketserver.h, avnetserverflight.h), steps the
// flight and, with SVRRESETTM, announces and then makes the reset.
//
// The person at the server is the only one who can end it: a client's
// request to stop the server is refused by the session.
//
// Start, Step and Finish are the loop's parts, for a program or a test that
// runs several peers in one thread; Run is the whole loop on the
// simulation's frame clock. Frames longer than 0.1 s step the flight by
// 0.1 s; the reset clock counts the whole frame times.

#include "network/avnetmenu.h"
#include "simulation/usercontrol/avsimusercontrol.h"
#include "network/avnetserverflight.h"
#include "network/avnetservermissions.h"
#include "network/avsocketserver.h"
#include "world/seams/avnetworkwindows.h"

class AvNetworkConfig;
class AvNetworkSimulation;

enum {
    AVSERVERMODE_MENU = 0,
    AVSERVERMODE_FLYING = 1,
    AVSERVERMODE_DISPEL = 2,
    AVSERVERMODE_WATCHING = 3
};

class AvServerModeState
{
public:
    AvServerModeState(AvNetworkSimulation &sim, const char *userName, AvNetworkConfig &config,
                      AvSocketSystem &sockets = avSocketSystem.Get());
    // Ends network play in the simulation and stops the socket server.
    ~AvServerModeState();
    AvServerModeState(const AvServerModeState &) = delete;
    AvServerModeState &operator=(const AvServerModeState &) = delete;

    // Loads the field (the one named, else DEFLTFIELD; the user is asked for
    // another when it cannot be loaded), starts the socket server (five
    // tries, 90 s apart), applies the configuration, fills the choosers and
    // prepares the flight: 1 when serving.
    int Start(const char *fieldName);
    // One frame of dt seconds: 1 while the mode goes on.
    int Step(double dt);
    // After the loop: the socket server stopped, the flight ended. 1 when
    // the reset time ended the mode.
    int Finish();
    // Start, the frames, Finish.
    int Run(const char *fieldName);

    void SetInput(AvChooserInput *input)  // keys and mouse; null: the platform's
    {
        menu.SetInput(input);
    }
    AvSocketServer &GetServer()
    {
        return server;
    }
    AvNetServerFlight &GetFlight()
    {
        return flight;
    }
    AvNetModeMenu &GetMenu()
    {
        return menu;
    }
    AvNetStatusFields &GetStatusFields()
    {
        return fields;
    }
    AvNetServerMissions &GetMissions()
    {
        return missions;
    }
    int GetState() const
    {
        return state;
    }

private:
    // The in-flight message line of the person at the server: the line is
    // shown here and goes to every client.
    class Chat final : public AvInFlightChat
    {
    public:
        explicit Chat(AvServerModeState &mode) : mode(mode)
        {
        }
        const char *GetUserName() override;
        void Send(const char *line) override;

    private:
        AvServerModeState &mode;
    };

    AvNetworkSimulation &sim;
    AvNetworkConfig &config;
    AvNetServerFlight flight;
    AvSocketServer server;
    Chat chat;
    AvNetModeMenu menu;
    AvChooser users;
    AvNetStatusFields fields;
    AvNetServerMissions missions;
    int started = 0;
    int state = AVSERVERMODE_MENU;
    int terminate = 0;
    int resetReached = 0;
    int reprint = 0;
    double stateClock = 0.0, groundClock = 0.0, redrawClock = 0.0, idleTime = 0.0;
    struct ResetClock
    {
        double elapsed = 0.0;  // s since Start
        int lastSecond = 0;    // the whole seconds last announced for
    } reset;

    int LoadField(const char *fieldName);
    int StartSocketServer();
    void ApplyConfiguration();
    void FillChoosers(const char *fieldName);
    void SendPeriodic(double dt);
    void Serve(double dt);
    void RunState(double dt);
    void ServerMainMenu(double dt);
    void MenuKey(int key);
    void StartFlying();
    void ServerFlying();
    void ServerDispelUser();
    void FillUserChooser();
    void SyncFields();
    void PrintServerMenu();
    void PrintPlayerList();
    void PrintLog();
    void CountReset(double dt);
};

// The whole server mode on a simulation (AvSimulation::RunServerMode).
int AvRunServerMode(AvNetworkSimulation &sim, const char *userName, const char *fieldName, AvNetworkConfig &config);

#endif
