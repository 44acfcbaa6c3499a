// The client mode's life: start, the frame and the end.

#include "network/avclientmode.h"

#include <stdio.h>

#include "core/avstdsink.h"
#include "core/kwprintf.h"
#include "network/avnetcommand.h"
#include "network/avnetidle.h"
#include "network/avnetworkconfig.h"
#include "simulation/shared/avsimstepinput.h"
#include "simulation/avnetworksimulation.h"
#include "simulation/world/avworld.h"
#include "world/data/avflightconfig.h"
#include "world/seams/avconsole.h"

// flight is declared before client because the client is built with its address; Attach then gives
// the flight its way back to the client. The simulation holds on to chat until SetChat is called
// with null.
AvClientModeState::AvClientModeState(AvNetworkSimulation &sim, const char *name, AvNetworkConfig &config,
                                     AvSocketSystem &sockets)
    : sim(sim), config(config), flight(sim), client(config.port, &flight, sockets),
      chat(*this), menu(*sim.GetWorld(), AVNETWINDOW_CLIENT), historyFile(AVSERVERHISTORY_FILE)
{
    flight.Attach(&client);
    sim.SetChat(&chat);
    userName.Set(name != nullptr ? name : "");
    fields.iff = config.clientIff;
}

// Undoes both links while client and chat still exist, since the simulation outlives this object.
// It also covers a caller of Start and Step that never reached Finish.
AvClientModeState::~AvClientModeState()
{
    flight.Attach(nullptr);
    sim.SetChat(nullptr);
    AvCloseClientStatusWindow();
    if (client.IsStarted() == 1) {
        client.Terminate();
    }
}

int AvClientModeState::Start(const char *host)
{
    if (client.Start() != 1) {
        avStderr.Printf("Cannot start network");
        return 0;
    }
    if (client.Connect(host) != 1) {
        avStderr.Printf("Cannot connect to the host");
        return 0;
    }
    if (client.SendLogOn(userName.GetArray(), AVNET_VERSION) != 1 || client.FlushQueue(200) != 1) {
        avStderr.Printf("Cannot logon to the host");
        return 0;
    }
    // Reached only when the log-on calls succeeded, so a host that failed does not enter the
    // history.
    AvAddServerHistory(host, historyFile.GetArray());
    sim.PrepareSimulation();
    for (int i = 0; i < 24; ++i) {
        KwPrintf("\n");
    }
    KwPrintf("********************\n");
    KwPrintf("Starting Client Mode\n");
    KwPrintf("********************\n");
    menu.Airplanes().SetAirplaneList(*sim.GetWorld());
    menu.Airplanes().SelectByName(sim.GetFlightConfig().defaultAirplane);
    menu.Airplanes().UpdateWeaponCount();
    PrintClientMenu();
    // Run takes each dt from this clock; reading it here keeps the time spent connecting out of
    // the first frame.
    sim.GetFrameTime();
    AvOpenClientStatusWindow(&fields);
    started = 1;
    return 1;
}

// The server's weapon rules and airplane offer, into the airplane chooser.
void AvClientModeState::UpdateChoosers()
{
    AvChooser &airplanes = menu.Airplanes();
    int guided = client.AllowsGuidedMissiles(), unguided = client.AllowsUnguidedWeapons();
    airplanes.SetPermissions(guided, guided, unguided, unguided);
    KwArray<KwString> &offered = client.GetOfferedAirplanes();
    if (offered.GetN() > 0) {
        airplanes.SetNameFilter(offered.GetN(), offered.GetArray());
        airplanes.SetNameFilterOn(1);
        airplanes.SetAirplaneList(*sim.GetWorld());
        airplanes.SelectByName(sim.GetFlightConfig().defaultAirplane);
        // Emptied so that one offer is applied once; otherwise SelectByName would put the user's
        // choice back to the default every frame.
        offered.Set(0, nullptr);
    }
    airplanes.UpdateWeaponCount();
}

int AvClientModeState::Step(double dt)
{
    if (started != 1 || terminate == 1) {
        return 0;
    }
    clocks.frame = dt;
    clocks.state += dt;
    // With frames of 0.04 s the clock reaches 0.12 on the third and the states go out; the 0.02
    // over is dropped, not carried on.
    if (clocks.state > 0.1) {
        flight.SendAirplaneStates();
        clocks.state = 0.0;
    }
    clocks.connected += dt;
    UpdateChoosers();
    // Kept because RunState may change the state: entering the menu opens the status window,
    // leaving it closes the window.
    const int before = state;
    RunState();
    if (before != AVCLIENTMODE_MENU && state == AVCLIENTMODE_MENU) {
        AvOpenClientStatusWindow(&fields);
        PrintClientMenu();
    } else if (before == AVCLIENTMODE_MENU && state != AVCLIENTMODE_MENU) {
        AvCloseClientStatusWindow();
    }
    if (reprint == 1 && state == AVCLIENTMODE_MENU) {
        reprint = 0;
        PrintClientMenu();
    }
    AvStepInput in;
    in.record = 1;
    in.noDraw = state == AVCLIENTMODE_MENU || state == AVCLIENTMODE_LOST ? 1 : 0;
    in.controlMode = state == AVCLIENTMODE_SERVERVIEW ? 1 : state == AVCLIENTMODE_WATCHING ? 2 : 0;
    sim.SimulateOneStep(dt < 0.1 ? dt : 0.1, in);
    if (dt > 1.0) {
        flight.SendQueryAirState();
    }
    if (config.recordClient != 1) {
        sim.EraseAllRecord();
        if (config.freeClient == 1 && sim.GetNumAirplane() > 0) {
            AvNetworkIdleCleanUp(sim, clocks.idle, dt, nullptr);
        }
    }
    // The log and the prompt are printed only in the frame that finds the loss; later frames run
    // Lost, which waits for the key. Returning here skips the exchange below.
    if (client.IsConnected() != 1) {
        if (state != AVCLIENTMODE_LOST) {
            PrintLog();
            KwPrintf("Press Key to terminate.\n");
        }
        state = AVCLIENTMODE_LOST;
        return terminate == 1 ? 0 : 1;
    }
    // The reset has to come before Receive, or it would clear the states just received before they
    // are applied. A connection that drops in Receive is noticed in the next Step.
    flight.GetTable().ResetLatestStates();
    client.Receive();
    flight.DetectStateChanges();
    client.FlushQueue(50);
    flight.GetTable().ApplyReceivedStates(sim);
    return terminate == 1 ? 0 : 1;
}

void AvClientModeState::Finish()
{
    AvCloseClientStatusWindow();
    client.Disconnect();
    if (client.IsStarted() == 1) {
        client.Terminate();
    }
    flight.Attach(nullptr);
    sim.SetChat(nullptr);
    // Start sets started only after PrepareSimulation, so a failed start has no flight to end and
    // a second Finish does not end it twice.
    if (started == 1) {
        sim.TerminateSimulation();
        started = 0;
    }
}

void AvClientModeState::Run(const char *host)
{
    if (Start(host) == 1) {
        while (Step(sim.GetFrameTime()) == 1) {
        }
    }
    // Also runs after a failed Start, which may leave the client started.
    Finish();
}

void AvRunClientMode(AvNetworkSimulation &sim, const char *userName, const char *host, AvNetworkConfig &config)
{
    AvClientModeState state(sim, userName, config);
    state.Run(host);
}
