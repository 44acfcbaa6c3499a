#ifndef AVCLIENTMODE_H
#define AVCLIENTMODE_H

// AvClientModeState: the client mode, the loop behind
// AvSimulation::RunClientMode. It connects to the server, logs on, takes
// the field and the objects, and then the user picks an airplane and a
// start position, joins (J), flies, watches the whole scene (V) or the
// server's airplane (F1 to F4: its cockpit, left, right and rear views),
// lists the players (L) and chats (F12), from a console menu or the buttons
// of the client status window; ESC twice ends the mode. A lost connection
// ends it after a key.
//
// Start, Step and Finish are the loop's parts, for a program or a test that
// runs several peers in one thread; Run is the whole loop on the
// simulation's frame clock. Frames longer than 0.1 s step the flight by
// 0.1 s; after one longer than 1 s the client asks the server for its own
// airplanes' states.

#include "core/kwstring.h"
#include "network/avnetclientflight.h"
#include "network/avnetmenu.h"
#include "network/avserverhistory.h"
#include "network/avsocketclient.h"
#include "simulation/usercontrol/avsimusercontrol.h"
#include "world/seams/avnetworkwindows.h"

class AvNetworkConfig;
class AvNetworkSimulation;

enum {
    AVCLIENTMODE_LOST = -1,
    AVCLIENTMODE_MENU = 0,
    AVCLIENTMODE_FLYING = 1,
    AVCLIENTMODE_SERVERVIEW = 2,
    AVCLIENTMODE_WATCHING = 3
};

class AvClientModeState
{
public:
    AvClientModeState(AvNetworkSimulation &sim, const char *userName, AvNetworkConfig &config,
                      AvSocketSystem &sockets = avSocketSystem.Get());
    // Ends network play in the simulation and the connection.
    ~AvClientModeState();
    AvClientModeState(const AvClientModeState &) = delete;
    AvClientModeState &operator=(const AvClientModeState &) = delete;

    // Connects to the host and logs on ("Cannot start network", "Cannot
    // connect to the host", "Cannot logon to the host" on the error sink),
    // notes the host in the server history, fills the choosers and prepares
    // the flight: 1 when logged on.
    int Start(const char *host);
    int Step(double dt);  // one frame of dt seconds: 1 while the mode goes on
    void Finish();        // the connection closed, the flight ended
    void Run(const char *host);

    void SetInput(AvChooserInput *input)  // keys and mouse; null: the platform's
    {
        menu.SetInput(input);
    }
    void SetHistoryFile(const char *file)  // the server history's file
    {
        historyFile.Set(file);
    }
    AvSocketClient &GetClient()
    {
        return client;
    }
    AvNetClientFlight &GetFlight()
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
    int GetState() const
    {
        return state;
    }
    int IsJoinPending() const
    {
        return joinPending;
    }

private:
    // The in-flight message line: the line goes to the server, which names
    // the sender itself.
    class Chat final : public AvInFlightChat
    {
    public:
        explicit Chat(AvClientModeState &mode) : mode(mode)
        {
        }
        const char *GetUserName() override
        {
            return mode.userName.GetArray();
        }
        void Send(const char *line) override
        {
            mode.client.SendTextMessage(line);
        }

    private:
        AvClientModeState &mode;
    };

    AvNetworkSimulation &sim;
    AvNetworkConfig &config;
    AvNetClientFlight flight;
    AvSocketClient client;
    Chat chat;
    AvNetModeMenu menu;
    AvNetStatusFields fields;
    KwString userName;
    KwString historyFile;
    int started = 0;
    int state = AVCLIENTMODE_MENU;
    int terminate = 0;
    int joinPending = 0;
    int fieldReceived = 0;
    int reprint = 0;
    struct Clocks
    {
        double state = 0.0, redraw = 0.0, idle = 0.0, connected = 0.0;  // s
        double frame = 0.0;  // of the frame being run
    } clocks;

    void UpdateChoosers();
    void RunState();
    void ClientMainMenu();
    void MenuKey(int key);
    void ReceiveField();
    void TakeJoinAnswer();
    void ClientFlying();
    void ClientServerView();
    void Lost();
    void PrintClientMenu();
    void PrintLog();
};

// The whole client mode on a simulation (AvSimulation::RunClientMode).
void AvRunClientMode(AvNetworkSimulation &sim, const char *userName, const char *host, AvNetworkConfig &config);

#endif
