// The server mode's states: the menu and its keys, flying, removing a user,
// watching; the console's menu and player list.

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "core/kwprintf.h"
#include "core/kwreadtext.h"
#include "network/avnetworkconfig.h"
#include "network/avservermode.h"
#include "simulation/avnetworksimulation.h"
#include "simulation/shared/avsimclock.h"
#include "simulation/shared/avsimcontrols.h"
#include "simulation/shared/avviewmode.h"
#include "simulation/world/avworld.h"
#include "world/airplane/avairplane.h"
#include "world/input/avcontrolnames.h"
#include "world/seams/avconsole.h"
#include "world/seams/avdrawframe.h"
#include "world/seams/avmessagepump.h"
#include "world/seams/avwindow.h"

// Runs the one state of this frame. A handler changes state itself, and the new one first runs on
// the next frame; Step sees the change and sees to the status window.
void AvServerModeState::RunState(double dt)
{
    switch (state) {
    case AVSERVERMODE_MENU: ServerMainMenu(dt); break;
    case AVSERVERMODE_FLYING: ServerFlying(); break;
    case AVSERVERMODE_DISPEL: ServerDispelUser(); break;
    case AVSERVERMODE_WATCHING:
        // MenuKey clears this request when watching begins, so only one made since then ends it.
        if (sim.GetControls().terminateRequest == 1) {
            state = AVSERVERMODE_MENU;
            sim.SetPlayerAirplane(nullptr);
        }
        break;
    default:
        KwPrintf("Invalid Server State.\n");
        // An unknown state cannot be left by any key, so it ends the mode.
        terminate = 1;
        break;
    }
}

// What the status window changed, and the stop it asked for.
void AvServerModeState::SyncFields()
{
    if (fields.changed == 1) {
        // The flag is cleared as the change is taken, so each one is applied once. The window's
        // fields are the master copy of both locks; the server and the flight only receive them.
        // The IFF needs no copying, as StartFlying reads it from the fields.
        fields.changed = 0;
        server.SetLocked(fields.locked);
        flight.SetJoinLocked(fields.joinLocked);
        config.disableChat = fields.disableChat;
        reprint = 1;
    }
    if (fields.stop == 1) {
        terminate = 1;
    }
}

void AvServerModeState::ServerMainMenu(double dt)
{
    for (int i = 0; i < AVWINDOW_CHILDREN; ++i) {
        if (AvChildWindowIsOpen(i) == 1) {
            AvCloseChildWindow(i);
        }
    }
    AvSelectMainWindow();
    AvProcessMessages();
    SyncFields();
    // One key is taken per frame and offered in turn to the submenus, the main menu and the chat
    // line. The submenu before that is kept in sub, to tell below whether the key opened or closed
    // one.
    const int key = menu.TakeKey();
    const int sub = menu.GetSubState();
    menu.ProcessNetworkMenuKey(key, sim.GetNumField() > 0 ? 1 : 0);
    // The status window is shown beside the main menu and while a message is typed, and is closed
    // for the other submenus. Going between the main menu and typing therefore leaves it alone.
    if (sub == AVNETMENU_MAIN && menu.GetSubState() != AVNETMENU_MAIN && menu.GetSubState() != AVNETMENU_TYPING) {
        AvCloseServerStatusWindow();
    } else if (sub != AVNETMENU_MAIN && sub != AVNETMENU_TYPING && menu.GetSubState() == AVNETMENU_MAIN) {
        KwPrintf("\n");
        AvOpenServerStatusWindow(&fields);
        PrintServerMenu();
    }
    // Both must be the main menu: a key that has just opened or closed a submenu is not taken as a
    // command as well.
    if (sub == AVNETMENU_MAIN && menu.GetSubState() == AVNETMENU_MAIN) {
        MenuKey(key);
    }
    if (const char *text = menu.TakeChatLine(key)) {
        char line[300];
        snprintf(line, sizeof(line), "(%s)%s", server.GetUserName(), text);
        // The broadcast is for the clients, so the line is printed here for the person at the
        // server.
        KwPrintf("%s\n", line);
        server.BroadcastTextMessage(line);
    }
    if (menu.GetEscapeCount() >= 2) {
        terminate = 1;
    }
    PrintLog();
    // The clock counts down and draws once it is below zero, about twice a second. It runs on in
    // the submenus, so the console is drawn at once on the return from a longer stay.
    redrawClock -= dt;
    if (menu.GetSubState() == AVNETMENU_MAIN && redrawClock < 0.0) {
        avConsole.Get().Draw();
        redrawClock = 0.5;
    }
    // The sleep of 25 ms holds the menu to at most some 40 frames a second, and the clients are
    // served once in each.
    AvSleep(25);
}

void AvServerModeState::MenuKey(int key)
{
    if (key >= AVKEY_0 + 1 && key <= AVKEY_0 + 4) {
        // The IFF is kept from 0 and shown from 1: key 3 stores 2, and PrintServerMenu adds the 1
        // back.
        fields.iff = key - (AVKEY_0 + 1);
        AvFillServerStatusWindow();
        PrintServerMenu();
    } else if (key == AvLetterKey('C') || key == AvLetterKey('K')) {
        (key == AvLetterKey('C') ? fields.locked : fields.joinLocked) ^= 1;
        // Both locks are passed on whichever was flipped; the other is just set to the value it
        // had. The window is filled again because the change came from a key and not from the
        // window.
        server.SetLocked(fields.locked);
        flight.SetJoinLocked(fields.joinLocked);
        AvFillServerStatusWindow();
        PrintServerMenu();
    } else if (key == AvLetterKey('D')) {
        // The list is made once, here, since the state that shows it only draws and removes
        // entries.
        FillUserChooser();
        state = AVSERVERMODE_DISPEL;
    } else if (key == AvLetterKey('J')) {
        StartFlying();
    } else if (key == AvLetterKey('L')) {
        PrintPlayerList();
    } else if (key == AvLetterKey('R')) {
        // The objects are revived in this simulation first, then the clients are told to do the
        // same.
        sim.ReviveGround();
        flight.GetSender().BroadcastReviveGround();
    } else if (key == AvLetterKey('E') || key == AvLetterKey('B') || key == AvLetterKey('P')) {
        missions.Start(key == AvLetterKey('E')   ? AVNETMISSION_ENDURANCE
                       : key == AvLetterKey('B') ? AVNETMISSION_INTERCEPT
                                                 : AVNETMISSION_CLOSE_AIR_SUPPORT);
    } else if (key == AvLetterKey('T')) {
        missions.EndAll();
    } else if (key == AvLetterKey('V')) {
        state = AVSERVERMODE_WATCHING;
        // Requests left over from an earlier flight are cleared; a terminateRequest still at 1
        // would make RunState return to the menu on the next frame.
        sim.GetControls().escapeCount = 0;
        sim.GetControls().terminateRequest = 0;
        sim.SetPlayerAirplane(nullptr);
        sim.SetRequestedViewMode(AVVIEW_GHOST);
    }
}

void AvServerModeState::StartFlying()
{
    AvChooser &airplanes = menu.Airplanes();
    AvChooser &starts = menu.StartPositions();
    // Without both an airplane and a start position the key does nothing.
    if (airplanes.IsChosen() != 1 || starts.IsChosen() != 1) {
        return;
    }
    AvNetJoinChoice choice;
    choice.airplane = airplanes.GetChosenName();
    choice.startPosition = starts.GetChosenName();
    choice.iff = fields.iff;
    choice.loading = airplanes.GetWeaponLoading();
    choice.smoke = airplanes.GetSmokeLoaded();
    choice.fuelPercent = airplanes.GetFuelPercent();
    // A refused join leaves the state as it was, so the menu simply goes on.
    if (flight.JoinServerAirplane(choice) != nullptr) {
        state = AVSERVERMODE_FLYING;
        // An end of 0 means none is set, which ServerFlying tests for; an old end time would
        // finish the new flight at once.
        sim.GetClock().end = 0.0;
        sim.GetControls().terminateRequest = 0;
    }
}

void AvServerModeState::ServerFlying()
{
    const AvSimClock &clock = sim.GetClock();
    // The flight is over once now has passed an end that was set: with end at 120.0, a now of
    // 120.1 ends it, while an end of 0 leaves only the terminate request.
    bool over = clock.end > 0.0 && clock.now > clock.end;
    if (!over && sim.GetControls().terminateRequest != 1) {
        return;
    }
    flight.LeaveServerAirplane();
    state = AVSERVERMODE_MENU;
}

void AvServerModeState::FillUserChooser()
{
    users.Clear();
    for (int slot = 0; slot < AVSERVER_SLOTS; ++slot) {
        if (server.IsLoggedOn(slot) == 1) {
            char line[64];
            // The slot comes first because ServerDispelUser reads it back from the text: slot 7
            // gives "007 " and the name. A name too long for the line is cut at its end, so the
            // number stays whole.
            snprintf(line, sizeof(line), "%03d %s", slot, server.GetClientName(slot));
            users.AddName(line);
        }
    }
    users.SetInput(&menu.Input());
}

void AvServerModeState::ServerDispelUser()
{
    AvProcessMessages();
    AvBeginFrame(KwColorGreyLevel(0.25));
    users.Draw(32, 32);
    AvShowFrame();
    AvChooserInput &input = menu.Input();
    const int key = input.PopKeyCode();
    int left, middle, right, x, y;
    input.GetMouseState(left, middle, right, x, y);
    // The single | makes both calls run each frame; with || a used mouse event would skip the key.
    int used = users.ProcessMouse(32, 32, left, middle, right, x, y) | users.ProcessKey(key);
    // Input the chooser used itself, such as moving the selection, is not also taken as OK or
    // cancel.
    if (used == 0) {
        if (key == AVKEY_ESC || users.IsCancelClicked() == 1) {
            state = AVSERVERMODE_MENU;
        } else if ((key == AVKEY_SPACE || key == AVKEY_ENTER || users.IsOkClicked() == 1) &&
                   users.IsChosen() == 1) {
            const char *line = users.GetChosenName();
            if (line[0] >= '0' && line[0] <= '9') {
                // The entry is removed along with the user and the state stays, so several can be
                // removed before ESC returns to the menu.
                server.DisconnectUser(KwReadInteger(line));
                users.RemoveEntry(users.GetChosenIndex());
            }
        }
    }
    AvSleep(25);
}

void AvServerModeState::PrintLog()
{
    AvNetLog &log = server.GetLog();
    // Printing and then clearing shows each line once. Only the menu state calls this, so lines
    // logged while flying or watching are not printed before the menu runs again.
    for (int i = 0; i < log.Count(); ++i) {
        KwPrintf("%s\n", log.Line(i));
    }
    log.Clear();
}

void AvServerModeState::PrintServerMenu()
{
    const AvChooser &airplanes = menu.Airplanes();
    const AvChooser &starts = menu.StartPositions();
    KwPrintf("------\n");
    KwPrintf("Airplane : %s          IFF : %d\n", airplanes.GetChosenName(), fields.iff + 1);
    KwPrintf("Starting Position : %s\n", starts.GetChosenName());
    KwPrintf("[A]...Choose Airplane     [S].....Choose Start Position\n");
    KwPrintf("[J]...Join Flight         [ESC]...Terminate Server\n");
    KwPrintf("[L]...List Players        [D]...Dispell User\n");
    KwPrintf("[C]...Lock Server         [K]...Join-Lock\n");
    KwPrintf("[1][2][3][4]...Choose IFF [V].....Observer mode\n");
    KwPrintf("[E]...Start Endurance Mode [B].....Start Intercept Mission\n");
    KwPrintf("[P]...Start Close Air Support Mission\n");
    KwPrintf("[T]...Terminate Endurance Mode/Intercept Mission\n");
    KwPrintf("[R]...Revive Ground Objects\n");
    KwPrintf("[F12]...Send Message\n");
    KwPrintf("The Server is %s\n", fields.locked == 1 ? "LOCKED" : "not locked");
    KwPrintf("%s\n", fields.joinLocked == 1 ? "The Server is not accepting join requests. (K-key to change)"
                                            : "The Server is accepting join requests.");
    KwPrintf("\n");
    AvSocketSystem &system = server.GetSocketSystem();
    char host[256];
    // The host is looked up anew at each print. Without a host name the menu ends here, before the
    // port line; a failed lookup prints its message, skips the address loop and still gives the
    // port.
    if (system.GetHostName(host, sizeof(host)) != 1) {
        KwPrintf("Cannot obtain host address. Error in gethostname()\n");
        return;
    }
    AvNetAddress addresses[8];
    int n = system.LookUpHost(host, addresses, 8);
    if (n <= 0) {
        KwPrintf("Cannot obtain host address. Error in gethostbyname()\n");
    }
    for (int i = 0; i < n; ++i) {
        const unsigned char *b = addresses[i].byte;
        KwPrintf("SERVER ADDRESS: %d.%d.%d.%d\n", b[0], b[1], b[2], b[3]);
    }
    if (n > 1) {
        KwPrintf("More than one IP addresses are assigned to this server.\n");
        KwPrintf("Some of them may not work.\n");
    }
    KwPrintf("PORT=%d\n", config.port);
}

void AvServerModeState::PrintPlayerList()
{
    unsigned key;
    int iff;
    // key and iff are read only after a result of 1; otherwise stars stand in for a player with no
    // airplane in flight.
    if (flight.GetServerAirplane(key, iff) == 1) {
        KwPrintf("[%04u] %s (IFF=%d) (SERVER)\n", key, server.GetUserName(), iff);
    } else {
        KwPrintf("[****] %s (SERVER)\n", server.GetUserName());
    }
    for (int slot = 0; slot < AVSERVER_SLOTS; ++slot) {
        if (server.IsLoggedOn(slot) != 1) {
            continue;
        }
        // The slot gives the airplane's key, and the flight then says whether that airplane is
        // live and what its IFF is.
        key = server.GetClientAirplane(slot);
        if (flight.GetLiveAirplane(key, iff) == 1) {
            KwPrintf("[%04u] %s (IFF=%d)\n", key, server.GetClientName(slot), iff);
        } else {
            KwPrintf("[****] %s (IFF=*)\n", server.GetClientName(slot));
        }
    }
}
