// The server mode's life: start, the frame, the reset and the end.

#include "network/avservermode.h"

#include <stdio.h>
#include <string.h>

#include "core/avstdsink.h"
#include "core/kwprintf.h"
#include "network/avnetidle.h"
#include "network/avnetworkconfig.h"
#include "simulation/shared/avsimstepinput.h"
#include "simulation/avnetworksimulation.h"
#include "simulation/world/avworld.h"
#include "world/data/avflightconfig.h"
#include "world/ground/avground.h"
#include "world/seams/avconsole.h"
#include "world/seams/avwindow.h"

namespace {

// A null or empty name, or the literal USERNAME, becomes "nameless".
const char *ServerName(const char *name)
{
    return name == nullptr || name[0] == 0 || strcmp(name, "USERNAME") == 0 ? "nameless" : name;
}

}  // namespace

// Members are built in the order the class declares them: flight before server, which takes its
// address, and both before missions, which uses them. The server is only handed back to flight in
// the body, once it exists. Changing the order of the declarations changes this order too.
AvServerModeState::AvServerModeState(AvNetworkSimulation &sim, const char *userName, AvNetworkConfig &config,
                                     AvSocketSystem &sockets)
    : sim(sim), config(config), flight(sim, config), server(config, ServerName(userName), &flight, sockets),
      chat(*this), menu(*sim.GetWorld(), AVNETWINDOW_SERVER), users(AVNETMENU_ROWS),
      missions(sim, server, flight.GetSender(), config.useMissile)
{
    missions.LoadSettings("config/netinterceptmission.cfg");
    flight.Attach(&server);
    sim.SetChat(&chat);
    fields.iff = config.serverIff;
    fields.port = config.port;
    fields.disableChat = config.disableChat;
}

AvServerModeState::~AvServerModeState()
{
    // The flight and the simulation let go of the server and the chat line first, because both are
    // members that end with this object while the simulation lives on. After Finish these calls
    // are repeats, and IsStarted decides whether the server still has to be stopped.
    flight.Attach(nullptr);
    sim.SetChat(nullptr);
    AvCloseServerStatusWindow();
    if (server.IsStarted() == 1) {
        server.Terminate();
    }
}

int AvServerModeState::LoadField(const char *fieldName)
{
    AvWorld &world = *sim.GetWorld();
    // The name given wins over the configured default, and the first template serves only when
    // both are empty. If that field cannot be loaded the user gets one choice, and a second
    // failure ends the start.
    const char *name = fieldName != nullptr && fieldName[0] != 0 ? fieldName : config.defaultField;
    if (name[0] == 0 && world.CountFieldTemplates() > 0) {
        name = world.GetFieldTemplateName(0);  // none named: the folder's first
    }
    if (world.AddField(name, KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, 0xffffffffu) != nullptr) {
        return 1;
    }
    avStderr.Printf("Cannot load field. Choose the field again.\n");
    char chosen[256] = "";
    if (world.ChooseField(chosen, sizeof(chosen)) == 1 &&
        world.AddField(chosen, KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, 0xffffffffu) != nullptr) {
        return 1;
    }
    avStderr.Printf("Cannot load field. Re-install WINGMERE2000.\n");
    return 0;
}

int AvServerModeState::StartSocketServer()
{
    for (int count = 4; count >= 0; --count) {
        if (server.Start() == 1) {
            return 1;
        }
        KwPrintf("Failed to start server.\n");
        KwPrintf("Retry (Count=%d)\n", count);
        // The wait is 18 sleeps of 5000 ms, 90 s in all, with a line printed before each. It
        // blocks the caller, so no frame runs meanwhile.
        for (int left = 90; left > 0; left -= 5) {
            KwPrintf("%d seconds to retry.\n", left);
            AvSleep(5000);
        }
    }
    return 0;
}

void AvServerModeState::ApplyConfiguration()
{
    // Each of these three settings has three cases: 1 turns the rule on, 2 turns it off, and any
    // other value leaves the simulation as it was. So a sendBlackOut of 0 makes no call at all.
    if (config.sendBlackOut == 1 || config.sendBlackOut == 2) {
        sim.SetBlackOut(config.sendBlackOut == 1 ? 1 : 0);
    }
    if (config.sendLandAnywhere == 1 || config.sendLandAnywhere == 2) {
        sim.SetCanLandAnywhere(config.sendLandAnywhere == 1 ? 1 : 0);
    }
    if (config.sendMidAir == 1 || config.sendMidAir == 2) {
        sim.SetMidAirCollision(config.sendMidAir == 1 ? 1 : 0);
    }
    sim.SetShowUserName(config.showUserName);
    sim.SetNoExternalAirplaneView(config.noExternalAirplaneView);
}

void AvServerModeState::FillChoosers(const char *fieldName)
{
    AvWorld &world = *sim.GetWorld();
    AvChooser &airplanes = menu.Airplanes();
    // The lists are filled before a name is selected in them, and the weapon count is updated
    // after the permissions are set. One flag, useMissile, governs both guided permissions, and
    // useUnguidedWeapon both unguided ones.
    airplanes.SetAirplaneList(world);
    airplanes.SelectByName(sim.GetFlightConfig().defaultAirplane);
    int guided = config.useMissile == 1, unguided = config.useUnguidedWeapon == 1;
    airplanes.SetPermissions(guided, guided, unguided, unguided);
    airplanes.UpdateWeaponCount();
    AvChooser &starts = menu.StartPositions();
    starts.SetStartPositionList(world, fieldName);
    starts.SelectByName(config.serverStartPosition);
}

int AvServerModeState::Start(const char *fieldName)
{
    if (LoadField(fieldName) != 1) {
        return 0;
    }
    AvWorld &world = *sim.GetWorld();
    world.StopAircraftCarriers();
    // Step and Finish go by this result: while it is not 1, Step does nothing and Finish has no
    // server to stop. The configuration is applied to the simulation even when the server did not
    // start.
    started = StartSocketServer();
    ApplyConfiguration();
    if (started != 1) {
        return 0;
    }
    char loaded[256] = "";
    sim.GetLoadedField(loaded, sizeof(loaded), nullptr, nullptr, 0);
    FillChoosers(loaded);
    // With ground fire off, only ground objects that carry missiles or gun rounds are changed;
    // unarmed ones keep their strength.
    if (config.groundFire != 1) {
        for (AvGround *g = sim.FindNextGround(nullptr); g != nullptr; g = sim.FindNextGround(g)) {
            AvGroundProperty &p = g->GetProperty();
            if (p.arms.missileCount > 0 || p.arms.gunRounds > 0) {
                p.status.strength = 0;
                p.SetState(1);
            }
        }
    }
    PrintServerMenu();
    sim.PrepareSimulation();
    for (int i = 0; i < 24; ++i) {
        KwPrintf("\n");
    }
    KwPrintf("********************\n");
    KwPrintf("Starting Server Mode\n");
    KwPrintf("********************\n");
    AvOpenServerStatusWindow(&fields);
    state = AVSERVERMODE_MENU;
    avConsole.Get().SetAutoDraw(1);
    PrintServerMenu();
    // The value is dropped: Run takes the dt of its first frame from the next call.
    sim.GetFrameTime();
    return 1;
}

void AvServerModeState::SendPeriodic(double dt)
{
    stateClock += dt;
    // The clock restarts from 0 and drops what ran over, so the interval is a whole number of
    // frames. At 0.04 s a frame it reads 0.04, 0.08, 0.12 and the states go out on every third
    // frame.
    if (stateClock > 0.1) {
        flight.GetSender().SendAirplaneStates();
        if (config.useMissile != 1) {
            flight.GetSender().StripMissiles();
        }
        stateClock = 0.0;
    }
    groundClock += dt;
    if (groundClock > 0.6) {
        flight.GetSender().SendGroundStates();
        groundClock = 0.0;
    }
}

void AvServerModeState::Serve(double dt)
{
    // The order matters: the table's latest states are reset before anything is received, and
    // those that came in are applied at the end, after the replies and changes of this frame were
    // flushed.
    flight.GetTable().ResetLatestStates();
    // Accepting stops at the first call that yields no connection; the limit keeps a burst of them
    // from holding up the frame.
    for (int i = 0; i < AVSERVER_ACCEPTS_PER_FRAME && server.AcceptConnection() == 1; ++i) {
    }
    server.Receive();
    server.AdvanceClock(dt);
    flight.GetSender().DetectStateChanges();
    server.FlushAll(0);
    flight.GetTable().ApplyReceivedStates(sim);
}

int AvServerModeState::Step(double dt)
{
    if (started != 1 || terminate == 1 || resetReached == 1) {
        return 0;
    }
    SendPeriodic(dt);
    // The state before and after RunState is compared, so the status window is opened or closed
    // once per change, whichever state made it.
    const int before = state;
    RunState(dt);
    if (before != AVSERVERMODE_MENU && state == AVSERVERMODE_MENU) {
        AvOpenServerStatusWindow(&fields);
        PrintServerMenu();
    } else if (before == AVSERVERMODE_MENU && state != AVSERVERMODE_MENU) {
        AvCloseServerStatusWindow();
    }
    // SyncFields sets reprint; a request made as the menu is left stays set until the menu is
    // back.
    if (reprint == 1 && state == AVSERVERMODE_MENU) {
        reprint = 0;
        PrintServerMenu();
    }
    AvStepInput in;
    in.record = 1;
    in.noDraw = state == AVSERVERMODE_FLYING || state == AVSERVERMODE_WATCHING ? 0 : 1;
    in.controlMode = state == AVSERVERMODE_WATCHING ? 2 : 0;
    // A frame of 0.25 s moves the flight and the missions by 0.1 s only, while Serve and
    // CountReset get the whole 0.25 s, so time limits of connections and the reset follow real
    // time.
    sim.SimulateOneStep(dt < 0.1 ? dt : 0.1, in);
    if (config.recordServer != 1) {
        sim.EraseAllRecord();
    }
    Serve(dt);
    if (config.recordServer != 1 && config.freeServer == 1 && sim.GetNumAirplane() > 0) {
        AvNetworkIdleCleanUp(sim, idleTime, dt, &server);
    }
    missions.Step(dt < 0.1 ? dt : 0.1);
    CountReset(dt);
    // A stop asked for during this frame takes effect here, after the clients were served once
    // more.
    return terminate == 1 || resetReached == 1 ? 0 : 1;
}

int AvServerModeState::Finish()
{
    // Clearing started makes a second call skip this part and makes a later Step return 0. After a
    // failed Start only the detaching below is done.
    if (started == 1) {
        server.Terminate();
        AvCloseServerStatusWindow();
        avConsole.Get().SetAutoDraw(1);
        sim.TerminateSimulation();
        started = 0;
    }
    flight.Attach(nullptr);
    sim.SetChat(nullptr);
    return resetReached;
}

int AvServerModeState::Run(const char *fieldName)
{
    if (Start(fieldName) == 1) {
        while (Step(sim.GetFrameTime()) == 1) {
        }
    }
    return Finish();
}

namespace {

// The announcement due when the seconds left fall from before to now.
const char *ResetAnnouncement(int now, int before)
{
    static const struct {
        int seconds;
        const char *text;
    } marks[] = {{10, "10 seconds"}, {30, "30 seconds"}, {60, "60 seconds"}, {300, "5 minutes"},
                 {600, "10 minutes"}, {900, "15 minutes"}, {1200, "20 minutes"}, {1800, "30 minutes"}};
    // A mark counts when it was crossed, not just hit: from 62 to 59 seconds left gives "60
    // seconds". The marks rise, so a long frame that crosses several, such as 70 to 25, announces
    // only the lowest, "30 seconds".
    for (const auto &m : marks) {
        if (now <= m.seconds && before >= m.seconds + 1) {
            return m.text;
        }
    }
    return nullptr;
}

}  // namespace

void AvServerModeState::CountReset(double dt)
{
    if (config.serverResetMinutes <= 0) {
        return;
    }
    const int total = config.serverResetMinutes * 60;
    reset.elapsed += dt;
    const int second = (int)reset.elapsed;
    if (second >= total) {
        resetReached = 1;
        return;
    }
    // Several frames fall within one second; only the first of them goes on, so nothing is
    // announced twice.
    if (second == reset.lastSecond) {
        return;
    }
    // With 10 minutes set, total is 600. At second 300, after 299, now is 300 and before is 301,
    // which announces "5 minutes". The first second goes from 600 to 599 and announces nothing,
    // since the 600 mark needs a before of 601.
    const int now = total - second, before = total - reset.lastSecond;
    reset.lastSecond = second;
    // In the last three seconds this notice goes out once for each whole second reached, in place
    // of any mark.
    if (now <= 3) {
        flight.GetSender().BroadcastNotice("**** Resetting Server ****");
        return;
    }
    if (const char *when = ResetAnnouncement(now, before)) {
        char text[128];
        snprintf(text, sizeof(text), "**** Server will be reset in %s ****", when);
        server.GetLog().Add(text);
        sim.AddTimedMessage(text);
        // The clients get a longer text than the log and the server's own screen, since only they
        // are logged out.
        snprintf(text, sizeof(text), "**** Server will be reset in %s (You'll be logged out) ****", when);
        server.BroadcastTextMessage(text);
    }
}

const char *AvServerModeState::Chat::GetUserName()
{
    return mode.server.GetUserName();
}

void AvServerModeState::Chat::Send(const char *line)
{
    // The line goes to three places: the log, the message display of this simulation, and every
    // client by broadcast.
    mode.server.GetLog().Add(line);
    mode.sim.AddTimedMessage(line);
    mode.server.BroadcastTextMessage(line);
}

int AvRunServerMode(AvNetworkSimulation &sim, const char *userName, const char *fieldName, AvNetworkConfig &config)
{
    AvServerModeState state(sim, userName, config);
    return state.Run(fieldName);
}
