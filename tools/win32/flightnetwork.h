#ifndef FLIGHTNETWORK_H
#define FLIGHTNETWORK_H

// Network play in the flight program (tools/win32/flight.cpp): its start
// menu, which offers a flight, a network game hosted here or one joined,
// and the server and client modes it runs, with the network configuration
// "config/network.cfg" of the data folder (the defaults when there is
// none).
//
//   --server [--name NAME] [--field NAME]
//       the server mode with its status window beside the engine window;
//       without a name the start dialog asks for the name and the field.
//   --client HOST[:PORT] [--name NAME] [--airplane NAME --start NAME]
//       logs on to the server at HOST (at PORT, else PORTNUMBER) as NAME
//       (else DEFAULTUSR) and, with an airplane and a start position, joins
//       the flight with them once the field has come; the client mode's
//       menu and status window offer the rest (A, S, J, ...).
//
// The menu's entries "HOST A NETWORK GAME" and "JOIN A NETWORK GAME" ask
// with the start dialogs (the user name and the field; the host, from the
// server history, and the user name). Each mode runs until the person ends
// it (ESC twice, or the status window's stop), or for --seconds; the
// session's log shows on the engine window's console.

#include <stdlib.h>
#include <string.h>

#include <deque>
#include <string>

#include "core/kwstring.h"
#include "network/avclientmode.h"
#include "network/avnetworkconfig.h"
#include "network/avnetworkplay.h"
#include "network/avservermode.h"
#include "simulation/chooser/avchooser.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "world/input/avcontrolnames.h"
#include "world/seams/avdrawframe.h"
#include "world/seams/avmessagepump.h"
#include "world/seams/avwindow.h"

namespace flightnet {

enum Start { START_NONE = -1, START_FLIGHT = 0, START_SERVER = 1, START_CLIENT = 2 };

const char *const kConfigFile = "config/network.cfg";

// The network configuration of the data folder: 0 when the file is there
// but refused (its message was printed).
inline int LoadConfig(AvNetworkConfig &config)
{
    FILE *fp = fopen(kConfigFile, "r");
    if (fp == nullptr) {
        return 1;
    }
    fclose(fp);
    return config.Load(kConfigFile);
}

// The start menu in the engine window: a flight, a network game hosted or
// joined; START_NONE on ESC.
inline Start ChooseStart()
{
    AvChooser menu(8);
    menu.AddName("FLY A FLIGHT");
    menu.AddName("HOST A NETWORK GAME");
    menu.AddName("JOIN A NETWORK GAME");
    menu.SelectByName("FLY A FLIGHT");
    AvChooserInput input;
    menu.SetInput(&input);
    for (;;) {
        AvProcessMessages();
        AvBeginFrame(KwColorGreyLevel(0.25));
        menu.Draw(32, 32);
        AvShowFrame();
        const int key = input.PopKeyCode();
        int left, middle, right, x, y;
        input.GetMouseState(left, middle, right, x, y);
        const int used = menu.ProcessMouse(32, 32, left, middle, right, x, y) + menu.ProcessKey(key);
        if (used == 0 && (key == AVKEY_ENTER || key == AVKEY_SPACE || menu.IsOkClicked() == 1) &&
            menu.IsChosen() == 1) {
            return (Start)menu.GetChosenIndex();
        }
        if (used == 0 && key == AVKEY_ESC) {
            return START_NONE;
        }
        AvSleep(25);
    }
}

// A mode's frames on the simulation's clock until it ends or seconds (0:
// no end) have passed; each calls also step(mode) after its frame.
template <class Mode, class Step>
void RunFrames(AvSimulation &sim, Mode &mode, double seconds, Step step)
{
    sim.GetFrameTime();
    double elapsed = 0.0;
    while (seconds <= 0.0 || elapsed < seconds) {
        const double dt = sim.GetFrameTime();
        elapsed += dt;
        if (mode.Step(dt) != 1) {
            break;
        }
        step(mode);
    }
}

// The server mode as the person at the server named it (or as the start
// dialog asks): 0 when it could not serve or the dialog was cancelled.
inline int RunServer(AvWorld &world, const std::string &name, const std::string &field, double seconds,
                     AvNetworkConfig &config)
{
    KwString user(name.c_str()), fieldName(field.c_str());
    if (name.empty() && AvAskUserAndFieldName(world, user, fieldName, config.defaultUser, config.defaultField) != 1) {
        return 0;
    }
    world.PrepareSimulation();
    AvSimulation &sim = *world.GetSimulation();
    AvServerModeState mode(sim, user.GetArray(), config);
    const int started = mode.Start(fieldName.Strlen() > 0 ? fieldName.GetArray() : nullptr);
    if (started == 1) {
        RunFrames(sim, mode, seconds, [](AvServerModeState &) {});
    }
    mode.Finish();
    return started;
}

// "HOST" or "HOST:PORT" into the host and the port of the configuration.
inline std::string TakeHost(const std::string &hostPort, AvNetworkConfig &config)
{
    const size_t colon = hostPort.rfind(':');
    if (colon == std::string::npos) {
        return hostPort;
    }
    config.port = atoi(hostPort.c_str() + colon + 1);
    return hostPort.substr(0, colon);
}

// The client mode at the host; with an airplane and a start position it
// joins with them (the key J, into keys) once the field has come and both
// are chosen. 0 when it could not log on.
inline int RunClient(AvWorld &world, const std::string &hostPort, const std::string &name, const std::string &airplane,
                     const std::string &start, double seconds, AvNetworkConfig &config, std::deque<int> &keys)
{
    const std::string host = TakeHost(hostPort, config);
    world.PrepareSimulation();
    AvSimulation &sim = *world.GetSimulation();
    AvClientModeState mode(sim, name.empty() ? config.defaultUser : name.c_str(), config);
    const int started = mode.Start(host.c_str());
    int join = started == 1 && !airplane.empty() && !start.empty() ? 1 : 0;
    if (join == 1) {
        mode.GetMenu().Airplanes().SelectByName(airplane.c_str());
    }
    if (started == 1) {
        RunFrames(sim, mode, seconds, [&](AvClientModeState &m) {
            if (join == 1 && m.GetState() == AVCLIENTMODE_MENU && m.GetMenu().Airplanes().IsChosen() == 1 &&
                m.GetMenu().StartPositions().SelectByName(start.c_str()) == 1) {
                keys.push_back(AvLetterKey('J'));
                join = 0;
            }
        });
    }
    mode.Finish();
    return started;
}

}  // namespace flightnet

#endif
