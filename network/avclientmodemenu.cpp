// The client mode's states: the menu and its keys, the join, flying,
// viewing the server's airplane, watching and the lost connection.

#include <stdio.h>
#include <string.h>

#include "core/kwconstants.h"
#include "core/kwprintf.h"
#include "network/avclientmode.h"
#include "network/avnetcommand.h"
#include "network/avnetpayload.h"
#include "network/avnetworkconfig.h"
#include "simulation/avnetworksimulation.h"
#include "simulation/shared/avsimclock.h"
#include "simulation/shared/avsimcontrols.h"
#include "simulation/shared/avviewmode.h"
#include "simulation/world/avworld.h"
#include "world/airplane/avairplane.h"
#include "world/input/avcontrolnames.h"
#include "world/seams/avconsole.h"
#include "world/seams/avmessagepump.h"
#include "world/seams/avwindow.h"

// Called once a frame by Step. A handler leaves its mode by setting state, so the new handler
// first runs in the next frame; the default case takes AVCLIENTMODE_LOST.
void AvClientModeState::RunState()
{
    switch (state) {
    case AVCLIENTMODE_MENU: ClientMainMenu(); break;
    case AVCLIENTMODE_FLYING: ClientFlying(); break;
    case AVCLIENTMODE_SERVERVIEW: ClientServerView(); break;
    case AVCLIENTMODE_WATCHING: {
        unsigned airplane;
        double heading, pitch;
        // Takes a late answer to F1 to F4 and drops it; left in the client, it would open the
        // server view once the menu is back.
        client.TakeServerView(airplane, heading, pitch);
        if (sim.GetControls().terminateRequest == 1) {
            state = AVCLIENTMODE_MENU;
            sim.SetPlayerAirplane(nullptr);
        }
        break;
    }
    default: Lost(); break;
    }
}

void AvClientModeState::ReceiveField()
{
    // The body runs once, when the simulation first has a field. Until then fieldReceived is 0 and
    // MenuKey ignores J and V.
    if (fieldReceived != 1 && sim.GetNumField() > 0) {
        char name[256] = "";
        sim.GetLoadedField(name, sizeof(name), nullptr, nullptr, 0);
        menu.StartPositions().SetStartPositionList(*sim.GetWorld(), name);
        fieldReceived = 1;
        for (int i = 0; i < 24; ++i) {
            KwPrintf("\n");
        }
        KwPrintf("Received Field\n");
        menu.StartPositions().SelectByName(config.clientStartPosition);
        PrintClientMenu();
    } else if (flight.IsFieldNotAvailable() == 1) {
        KwPrintf("ERROR: Field Not Available.\n");
        KwPrintf("Disconnecting.\n");
        terminate = 1;
    }
}

// One frame of the menu: the field, window messages, one key, the chat line, the join answer, the
// server view and the log, in that order. The log comes after the join answer so that its messages
// show in the same frame.
void AvClientModeState::ClientMainMenu()
{
    for (int i = 0; i < AVWINDOW_CHILDREN; ++i) {
        if (AvChildWindowIsOpen(i) == 1) {
            AvCloseChildWindow(i);
        }
    }
    AvSelectMainWindow();
    ReceiveField();
    AvProcessMessages();
    // A change made in the status window becomes a reprint, which Step carries out after RunState
    // if the menu is still the state.
    if (fields.changed == 1) {
        fields.changed = 0;
        reprint = 1;
    }
    terminate = fields.stop == 1 ? 1 : terminate;
    const int key = menu.TakeKey();
    // Taken before the menu handles the key, so that the tests below see the change it made: going
    // into a chooser closes the status window, coming back opens it again. Starting to type a chat
    // line leaves the window open.
    const int sub = menu.GetSubState();
    menu.ProcessNetworkMenuKey(key, fieldReceived);
    if (sub == AVNETMENU_MAIN && menu.GetSubState() != AVNETMENU_MAIN && menu.GetSubState() != AVNETMENU_TYPING) {
        AvCloseClientStatusWindow();
    } else if (sub != AVNETMENU_MAIN && sub != AVNETMENU_TYPING && menu.GetSubState() == AVNETMENU_MAIN) {
        KwPrintf("\n");
        AvOpenClientStatusWindow(&fields);
        PrintClientMenu();
    }
    // Both have to be the main menu, so a key that opens or closes a chooser or ends a chat line
    // is not read as a command as well.
    if (sub == AVNETMENU_MAIN && menu.GetSubState() == AVNETMENU_MAIN) {
        MenuKey(key);
    }
    if (const char *text = menu.TakeChatLine(key)) {
        KwString line("(");
        line.Append(userName.GetArray());
        line.Append(")");
        line.Append(text);
        client.SendTextMessage(line.GetArray());
    }
    TakeJoinAnswer();
    unsigned airplane;
    double heading, pitch;
    if (client.TakeServerView(airplane, heading, pitch) == 1) {
        // ClientServerView ends on either of these, so values left from an earlier flight would
        // close the view at once.
        sim.GetControls().terminateRequest = 0;
        sim.GetClock().end = 0.0;
        state = AVCLIENTMODE_SERVERVIEW;
    }
    if (menu.GetEscapeCount() >= 2) {
        terminate = 1;
    }
    PrintLog();
    clocks.redraw -= clocks.frame;
    if (menu.GetSubState() == AVNETMENU_MAIN && clocks.redraw < 0.0) {
        avConsole.Get().Draw();
        clocks.redraw = 0.5;
    }
    AvSleep(25);
}

void AvClientModeState::MenuKey(int key)
{
    AvChooser &airplanes = menu.Airplanes();
    AvChooser &starts = menu.StartPositions();
    if (key == AvLetterKey('J') && fieldReceived == 1 && joinPending != 1 && airplanes.IsChosen() == 1 &&
        starts.IsChosen() == 1) {
        // TakeJoinAnswer acts only while joinPending is 1, and J and V do nothing until the answer
        // clears it.
        joinPending = client.SendJoinRequest(fields.iff, airplanes.GetChosenName(), starts.GetChosenName(),
                                             airplanes.GetFuelPercent(), airplanes.GetSmokeLoaded());
    } else if (key == AvLetterKey('V') && fieldReceived == 1 && joinPending != 1) {
        state = AVCLIENTMODE_WATCHING;
        sim.GetControls().escapeCount = 0;
        sim.GetControls().terminateRequest = 0;
        sim.SetPlayerAirplane(nullptr);
        sim.SetRequestedViewMode(AVVIEW_GHOST);
    } else if (key >= AVKEY_0 + 1 && key <= AVKEY_0 + 4) {
        // iff counts from 0: key 3 stores 2, and the menu prints it as 3.
        fields.iff = key - (AVKEY_0 + 1);
        AvFillClientStatusWindow();
        PrintClientMenu();
    } else if (key == AvLetterKey('L') && clocks.connected >= 2.0) {
        client.SendRequest(AVNETCMD_LISTPLAYERS);
    } else if (key >= AVKEY_F1 && key <= AVKEY_F4) {
        // Radians in the order F1 to F4: ahead, left as a positive quarter turn, right as a
        // negative one, and a half turn to the rear.
        static const double headings[] = {0.0, KW_PI / 2.0, -KW_PI / 2.0, -KW_PI};
        AvNetServerView view = {0, (float)headings[key - AVKEY_F1], 0.0f};
        unsigned char payload[AVNET_PAYLOAD_BUFFER];
        client.SendToServer(AvEncodeServerView(payload, AVNETCMD_SERVERVIEWREQUEST, view), payload);
    }
}

// The airplane the server gave is flown once it is known; an answer that
// came before it asks for the end of the join again.
void AvClientModeState::TakeJoinAnswer()
{
    if (joinPending != 1) {
        return;
    }
    if (client.TakeJoinApproved() == 1) {
        // The user may have opened the airplane chooser while the answer was on its way.
        if (menu.GetSubState() == AVNETMENU_AIRPLANE) {
            menu.LeaveChooser();
        }
        AvAirplane *a = sim.GetPlayerAirplane();
        // joinPending stays 1 on this path, so a later frame can take the answer to the repeated
        // request.
        if (a == nullptr || a->GetProperty().IsActive() != 1) {
            client.GetLog().Add("Packet Delay Problem.  Re-sending Join Request to the Server.");
            client.SendRequest(AVNETCMD_RESENDJOIN);
            return;
        }
        a->GetProperty().ReadBackControl(sim.GetControls().flight);
        const KwArray<int> &loading = menu.Airplanes().GetWeaponLoading();
        AvNetWeaponLoad load;
        memset(&load, 0, sizeof(load));
        load.id = a->GetSearchKey();
        // Clearing the lowest bit makes the count even: a list of 7 values within the limit sends
        // 6.
        load.count = (loading.GetN() < AVNET_WEAPONLOAD_MAX ? loading.GetN() : AVNET_WEAPONLOAD_MAX) & ~1;
        for (int i = 0; i < load.count; ++i) {
            load.values[i] = (short)loading[i];
        }
        unsigned char payload[AVNET_PAYLOAD_BUFFER];
        client.SendToServer(AvEncodeWeaponLoad(payload, load), payload);
        a->GetProperty().ApplyWeaponConfig(loading.GetN(), loading.GetArray());
        // The unloading follows ApplyWeaponConfig, which would otherwise load again what the
        // server's rules forbid.
        if (client.AllowsGuidedMissiles() != 1) {
            a->GetProperty().UnloadAAM();
            a->GetProperty().UnloadAGM();
        }
        if (client.AllowsUnguidedWeapons() != 1) {
            a->GetProperty().UnloadUnguidedWeapon();
        }
        state = AVCLIENTMODE_FLYING;
        // Cleared before the first ClientFlying, which would take an old end time or request as
        // the end of this flight.
        sim.GetClock().end = 0.0;
        sim.GetControls().terminateRequest = 0;
        joinPending = 0;
    } else if (client.TakeJoinRejected() == 1) {
        client.GetLog().Add("Request Rejected by the Server.");
        joinPending = 0;
    }
}

void AvClientModeState::ClientFlying()
{
    unsigned airplane;
    double heading, pitch;
    client.TakeServerView(airplane, heading, pitch);
    const AvSimClock &clock = sim.GetClock();
    // An end of 0 means that none is set; with an end of 120 the flight is over once now passes
    // 120.
    bool over = clock.end > 0.0 && clock.now > clock.end;
    if (!over && sim.GetControls().terminateRequest != 1) {
        return;
    }
    if (AvAirplane *a = sim.GetPlayerAirplane()) {
        flight.LeaveAirplane(*a);
    }
    state = AVCLIENTMODE_MENU;
}

void AvClientModeState::ClientServerView()
{
    AvProcessMessages();
    if (menu.Input().PopKeyCode() == AVKEY_ESC) {
        ++sim.GetControls().escapeCount;
    }
    unsigned key;
    double heading, pitch;
    client.TakeServerView(key, heading, pitch);
    sim.SetRequestedViewMode(AVVIEW_COCKPIT);
    // Looked up by key each frame, so an airplane no longer found ends the view, as do its loss,
    // ESC twice, a passed end time and a terminate request.
    AvAirplane *server = AvNetFindAirplane(sim, key);
    const AvSimClock &clock = sim.GetClock();
    bool over = clock.end > 0.0 && clock.now > clock.end;
    if (server != nullptr && server->IsAlive() == 1 && sim.GetControls().escapeCount < 2 && !over &&
        sim.GetControls().terminateRequest != 1) {
        sim.SetPlayerAirplane(server);
        return;
    }
    state = AVCLIENTMODE_MENU;
}

void AvClientModeState::Lost()
{
    AvProcessMessages();
    if (menu.Input().PopKeyCode() != 0) {
        // Step returns 0 in this same frame, as its branch for a lost connection looks at
        // terminate.
        terminate = 1;
    }
    avConsole.Get().Draw();
    AvSleep(100);
}

void AvClientModeState::PrintLog()
{
    AvNetLog &log = client.GetLog();
    for (int i = 0; i < log.Count(); ++i) {
        KwPrintf("%s\n", log.Line(i));
    }
    // Cleared so that each line prints once. Lines logged while flying or viewing stay in the log
    // until the menu or the loss of the connection prints them.
    log.Clear();
}

void AvClientModeState::PrintClientMenu()
{
    KwPrintf("------\n");
    KwPrintf("IFF : %d\n", fields.iff + 1);
    KwPrintf("Airplane : %s\n", menu.Airplanes().GetChosenName());
    KwPrintf("Starting Position : %s\n", menu.StartPositions().GetChosenName());
    KwPrintf("[A]...Choose Airplane     [S].....Choose Start Position\n");
    KwPrintf("[J]...Join Flight         [ESC]...Terminate Client\n");
    KwPrintf("[L]...List Flying Players [V].....Observer Mode\n");
    KwPrintf("[1][2][3][4]...Choose IFF\n");
    KwPrintf("[F1]...Server airplane's cockpit\n");
    KwPrintf("[F2]...Server airplane's left view\n");
    KwPrintf("[F3]...Server airplane's right view\n");
    KwPrintf("[F4]...Server airplane's rear view\n");
    KwPrintf("[F12]...Send Message\n");
}
