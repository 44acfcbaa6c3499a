// flight: the engine's flight program, for developers and the tests (not
// shipped). It opens the engine window, lets the user choose a flight in
// the new-flight dialog (airplane and its load, field, start position,
// wingmen, day or night) unless the command line names it, and flies it in
// the interactive run loop with the in-flight keys, menus, panel and
// overlay until ESC is pressed twice or the flight ends; then it shows the
// result and score pages. With --scene it runs a
// demonstration scene of the scene menu instead, to its end or for S
// seconds of simulated time (600 at most by default). It plays over the
// network too (tools/win32/flightnetwork.h): --server hosts a network game
// with the server mode, --client joins one at a host; without a flight, a
// scene or a network game on its command line it starts with a menu of the
// three.
//
//   flight [--data FOLDER] [--field NAME --start NAME --airplane NAME]
//          [--load KIND COUNT]... [--traffic N] [--keyboard] [--size W H]
//          [--script FILE --shots FOLDER] [--scene N [--seconds S] [--shots FOLDER]]
//          [--server [--name NAME] [--field NAME] [--seconds S]]
//          [--client HOST[:PORT] [--name NAME] [--airplane NAME --start NAME] [--seconds S]]
//
// --load adds weapons (GUN rounds, AIM9, AIM120, AGM65, B500, B250, RKT),
// --traffic adds N airplanes of the player's type holding over the field,
// --keyboard flies with the arrow keys instead of the mouse or joystick.
// A script (tools/flightscript.h) flies the flight in fixed steps of 0.05 s
// of simulated time: its keys, pictures and picture checks, which print one
// line each. The exit code is 0 when every check passed, 1 when one failed
// or the window, device, world or flight could not be made, 2 for a wrong
// command line.

#include <windows.h>

#include <d3dx9.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "autopilot/avautopilots.h"
#include "autopilot/avdemoscenes.h"
#include "core/kwlog.h"
#include "simulation/usercontrol/avautopilotorders.h"
#include "simulation/chooser/avchooser.h"
#include "simulation/world/avnewflightdialog.h"
#include "simulation/usercontrol/avsimreadyscreen.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tools/flightscript.h"
#include "tools/matrixtool.h"
#include "tools/win32/flightchecks.h"
#include "tools/win32/flightnetwork.h"
#include "tools/win32/toolpicture.h"
#include "world/airplane/avairplane.h"
#include "world/input/avinput.h"
#include "world/seams/avnewflightstate.h"
#include "world/seams/avwindow.h"
#include "world/weapons/avweapontype.h"

namespace {

const double kScriptStep = 0.05;  // s of simulated time a scripted frame
const double kSceneShotInterval = 4.0;
const int kMaxScenePictures = 12;

struct Options
{
    std::string data = "aerodriftscsv", field, start, airplane, script, shots, client, name;
    std::vector<std::pair<int, int>> loads;
    int traffic = 0, keyboard = 0, scene = -1, width = 800, height = 600, server = 0;
    double seconds = 600.0;  // a scene's end at the latest
    int secondsGiven = 0;    // a network game's end: none unless given

    int NamesFlight() const
    {
        return !field.empty() && !start.empty() && !airplane.empty();
    }
};

// The platform's keys with the script's presses and held keys added.
class AvScriptedKeys final : public AvInputSystem
{
public:
    std::deque<int> queue;
    std::set<int> held;

    AvScriptedKeys() : platform(avInputSystem.Set(this))
    {
    }
    ~AvScriptedKeys()
    {
        avInputSystem.Set(platform);
    }
    int IsKeyDown(int code) override
    {
        return held.count(code) > 0 ? 1 : Platform().IsKeyDown(code);
    }
    void GetMouseState(int &l, int &m, int &r, int &x, int &y) override
    {
        Platform().GetMouseState(l, m, r, x, y);
    }
    int KeyToChar(int code, int shift) override
    {
        return Platform().KeyToChar(code, shift);
    }
    int PopKeyCode() override
    {
        if (!queue.empty()) {
            const int k = queue.front();
            queue.pop_front();
            return k;
        }
        return Platform().PopKeyCode();
    }
    int JoystickHasCapability(int id, int capability) override
    {
        return Platform().JoystickHasCapability(id, capability);
    }
    int ReadJoystick(AvJoystickState &state, int id) override
    {
        return Platform().ReadJoystick(state, id);
    }

private:
    AvInputSystem *platform;
    AvInputSystem &Platform()
    {
        return platform != nullptr ? *platform : *this;
    }
};

// The pages' keys of a scripted flight: nothing while the page waits for
// the keys to be let go, then SPACE once it shows.
class PageKeys final : public AvChooserInput
{
public:
    int PopKeyCode() override
    {
        return ++calls % 3 == 0 ? AVKEY_SPACE : 0;
    }
    void GetMouseState(int &l, int &m, int &r, int &x, int &y) override
    {
        l = m = r = x = y = 0;
    }
    int IsKeyDown(int) override
    {
        return 0;
    }

private:
    int calls = 0;
};

// Warnings and errors to the standard error; the tests never see a box.
class ConsoleSink final : public KwLogSink
{
public:
    void Write(const KwLogMessage &message) override
    {
        if (message.level >= KWLOG_WARNING) {
            char text[KWLOG_TEXT_SIZE];
            KwLogFormatMessage(text, sizeof(text), message);
            fputs(text, stderr);
        }
    }
};

int ParseLoad(Options &o, const char *kind, const char *count)
{
    const int k = strcmp(kind, "GUN") == 0 ? AVWEAPON_GUN : AvWeaponTypeFromString(kind);
    const int n = atoi(count);
    if (k == AVWEAPON_NULL || n <= 0 || n > 10000) {
        return 0;
    }
    o.loads.push_back(std::make_pair(k, n));
    return 1;
}

int ParseOptions(Options &o, int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const int more = argc - i - 1;
        std::string *text = a == "--data" ? &o.data : a == "--field" ? &o.field : a == "--start" ? &o.start
                          : a == "--airplane" ? &o.airplane : a == "--script" ? &o.script
                          : a == "--shots" ? &o.shots : a == "--client" ? &o.client : a == "--name" ? &o.name
                          : nullptr;
        if (text != nullptr && more >= 1) {
            *text = argv[++i];
        } else if (a == "--load" && more >= 2 && ParseLoad(o, argv[i + 1], argv[i + 2]) == 1) {
            i += 2;
        } else if (a == "--traffic" && more >= 1) {
            o.traffic = atoi(argv[++i]);
        } else if (a == "--scene" && more >= 1) {
            o.scene = atoi(argv[++i]);
        } else if (a == "--seconds" && more >= 1) {
            o.seconds = atof(argv[++i]);
            o.secondsGiven = 1;
        } else if (a == "--server") {
            o.server = 1;
        } else if (a == "--size" && more >= 2) {
            o.width = atoi(argv[i + 1]);
            o.height = atoi(argv[i + 2]);
            i += 2;
        } else if (a == "--keyboard") {
            o.keyboard = 1;
        } else {
            return 0;
        }
    }
    return o.traffic >= 0 && o.traffic <= 8 && o.seconds > 0.0 && o.seconds <= 3600.0 && o.width >= 320 &&
           o.height >= 240 && o.width <= 4096 && o.height <= 4096 && (o.server == 0 || o.client.empty());
}

// The frame drawn again without being shown, read back, then shown.
int Redraw(AvSimulation &sim, Picture &p, int demonstration)
{
    const double dt = kScriptStep;
    sim.GetScene().DrawFrameScene(&dt, demonstration, 0, sim.GetCamera().GetRequestedViewMode());
    const int ok = Grab(p);
    AvShowFrame();
    return ok;
}

int Save(const Picture &p, const std::string &folder, const std::string &name)
{
    const std::string path = folder + "\\" + name + ".png";
    const int ok = p.surface != nullptr &&
                   SUCCEEDED(D3DXSaveSurfaceToFileA(path.c_str(), D3DXIFF_PNG, p.surface, nullptr, nullptr));
    printf("picture %s: %s\n", name.c_str(), ok ? "saved" : "not saved");
    return ok;
}

// ---- the flight ----

// The flight of the command line, or of the new-flight dialog (the
// airplane chooser, then field, start positions, wingmen, day or night).
int ChooseFlight(AvWorld &world, Options &o, AvNewFlightDialogState &state)
{
    state.Clear();
    if (o.NamesFlight()) {
        return 1;
    }
    if (AvRunNewFlightDialog(state, world, 1, 1) != 1) {
        return 0;
    }
    o.field = state.fieldName.GetArray();
    o.start = state.startPosition.GetArray();
    o.airplane = state.airplaneName.GetArray();
    return 1;
}

// The wingmen of the dialog at their start positions, formed on the
// player's wing.
void AddWingmen(AvWorld &world, const Options &o, const AvNewFlightDialogState &state, AvAirplane &player)
{
    AvSimulation &sim = *world.GetSimulation();
    for (int i = 0; i < AVNEWFLIGHT_WINGMEN; ++i) {
        AvAirplane *w = state.wingmanUsed[i] == 1 ? world.AddAirplane(o.airplane.c_str(), 0, 0) : nullptr;
        if (w == nullptr) {
            continue;
        }
        w->iff = player.iff;
        if (world.SettleAirplane(*w, 0, state.wingmanStartPosition[i].GetArray()) != 1) {
            world.GetSimulation()->DeleteAirplane(w);
            continue;
        }
        sim.FormOnWing(*w, player, 1);
    }
}

// Airplanes of the player's type holding over the field, 2 km apart and
// high enough for the radar.
void AddTraffic(AvWorld &world, const Options &o)
{
    AvSimulation &sim = *world.GetSimulation();
    for (int i = 0; i < o.traffic; ++i) {
        AvAirplane *a = world.AddAirplane(o.airplane.c_str(), 0, 0);
        if (a == nullptr) {
            continue;
        }
        AvAirplaneProperty &p = a->GetProperty();
        const KwAttitude heading(KW_PI * i / 4.0, 0.0, 0.0);
        p.SetPositionAndAttitude(KwVec3(2000.0 * (i + 1), 1500.0 + 150.0 * i, 2000.0), heading);
        p.SetVelocity(heading * KwVec3(0.0, 0.0, 1.5 * p.GetLandingSpeed()));
        a->SendCommand("CTLLDGEA FALSE");
        avAutopilotOrders.Get().GiveOrder(sim, *a, AVORDER_CIRCLE, nullptr);
    }
}

int SetUpFlight(AvWorld &world, Options &o)
{
    AvNewFlightDialogState state;
    world.PrepareSimulation();
    if (ChooseFlight(world, o, state) != 1) {
        return 0;
    }
    AvSimulation &sim = *world.GetSimulation();
    AvAirplane *player = nullptr;
    if (world.AddField(o.field.c_str(), KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u) == nullptr ||
        (player = world.AddAirplane(o.airplane.c_str(), 1, 0)) == nullptr ||
        world.SettleAirplane(*player, 0, o.start.c_str()) != 1) {
        fprintf(stderr, "flight: cannot set up %s at %s of %s\n", o.airplane.c_str(), o.start.c_str(),
                o.field.c_str());
        return 0;
    }
    if (state.weaponLoading.GetN() > 0) {
        player->SetLoading(state.weaponLoading.GetN() / 2, state.weaponLoading.GetArray(), state.smoke, state.fuel);
    }
    sim.SetEnvironment(state.environment);
    AddWingmen(world, o, state, *player);
    for (const auto &l : o.loads) {
        player->GetProperty().SetMaxNumWeapon(l.first, l.second);
        player->GetProperty().LoadWeapon(l.first, l.second);
    }
    AddTraffic(world, o);
    sim.GetControls().flight.levers.hasAfterburner = player->GetProperty().HasAfterburner();
    player->GetProperty().ReadBackControl(sim.GetControls().flight);
    return 1;
}

// The traffic airplane straight ahead of the player at that distance,
// flying as the player does.
void PlaceAhead(AvSimulation &sim, int index, double distance)
{
    AvAirplane *player = sim.GetPlayerAirplane(), *a = player;
    for (int i = 0; i < index && a != nullptr; ++i) {
        do {
            a = sim.FindNextAirplane(a);
        } while (a == player);
    }
    if (player == nullptr || a == nullptr) {
        return;
    }
    KwVec3 v;
    player->GetProperty().GetVelocity(v);
    const KwAttitude &att = player->GetAttitude();
    a->GetProperty().SetPositionAndAttitude(player->GetPosition() + att * KwVec3(0.0, 0.0, distance), att);
    a->GetProperty().SetVelocity(v);
    avAutopilotOrders.Get().GiveOrder(sim, *a, AVORDER_STRAIGHT, nullptr);
}

int Check(AvSimulation &sim, int check, const Picture &p)
{
    switch (check) {
    case FLIGHTCHECK_PANEL: {
        AvInstrumentPanel *panel = sim.GetScene().PlayerPanel();
        return panel != nullptr ? flightcheck::CheckPanel(p, *panel) : (printf("panel: none\n"), 0);
    }
    case FLIGHTCHECK_RADAR: return flightcheck::CheckRadar(p, sim);
    default: return flightcheck::CheckSight(p, sim, [&sim](Picture &q) { return Redraw(sim, q, 0); });
    }
}

// One event of the script; 0 when a picture or a check failed.
int RunEvent(AvSimulation &sim, AvScriptedKeys &keys, const FlightScriptEvent &e, const Options &o, Picture &last)
{
    switch (e.kind) {
    case FLIGHTSCRIPT_KEY:
        for (int i = 0; i < e.count; ++i) {
            keys.queue.push_back(e.key);
        }
        return 1;
    case FLIGHTSCRIPT_HOLD: keys.held.insert(e.key); return 1;
    case FLIGHTSCRIPT_RELEASE: keys.held.erase(e.key); return 1;
    case FLIGHTSCRIPT_SHOT: return Redraw(sim, last, 0) == 1 && Save(last, o.shots, e.name) == 1;
    case FLIGHTSCRIPT_CHECK: return last.surface != nullptr && Check(sim, e.check, last) == 1;
    case FLIGHTSCRIPT_PLACE: PlaceAhead(sim, e.airplane, e.distance); return 1;
    default:
        keys.queue.push_back(AVKEY_ESC);
        keys.queue.push_back(AVKEY_ESC);
        return 1;
    }
}

int FlightOver(AvSimulation &sim)
{
    const AvSimClock &clock = sim.GetStepper().GetClock();
    return sim.GetControls().terminateRequest == 1 || (clock.end > KwTolerance && clock.now > clock.end);
}

// The pages after the flight; a scripted flight saves the score page and
// closes each page with SPACE.
void ShowPages(AvSimulation &sim, const Options &o, int scripted)
{
    PageKeys pageKeys;
    if (scripted == 1) {
        sim.GetPages().SetPageInput(&pageKeys);
        sim.GetScene().DrawScorePage(0);
        Picture score;
        if (Grab(score) == 1) {
            Save(score, o.shots, "score");
        }
        AvShowFrame();
    }
    sim.ShowMissionResult();
    sim.ShowScore();
    sim.GetPages().SetPageInput(nullptr);
}

int RunFlight(AvWorld &world, Options &o, const std::vector<FlightScriptEvent> &script)
{
    AvScriptedKeys keys;
    if (SetUpFlight(world, o) != 1) {
        return 1;
    }
    AvSimulation &sim = *world.GetSimulation();
    const int scripted = !script.empty();
    AvSimReadyScreen ready;
    if (scripted == 1) {
        sim.LoadControlAssignment();
    } else if (sim.LoadControlAssignmentAndWait(ready) != 1) {
        return 0;
    }
    if (o.keyboard == 1) {
        sim.GetControls().assignment.SetDefaultKeyboard();
    }
    sim.PrepareSimulation();
    AvStepInput input;
    input.record = 1;
    size_t next = 0;
    int failed = 0;
    Picture last;
    while (FlightOver(sim) == 0) {
        while (next < script.size() && script[next].time <= *sim.GetCurrentTime()) {
            failed += RunEvent(sim, keys, script[next++], o, last) == 1 ? 0 : 1;
        }
        const double dt = scripted == 1 ? kScriptStep : sim.GetFrameTime();
        sim.SimulateOneStep(dt, input);
    }
    ShowPages(sim, o, scripted);
    if (scripted == 1) {
        printf("flight over after %.1f s: %d of %d script events failed\n", *sim.GetCurrentTime(), failed,
               (int)script.size());
    }
    return failed == 0 ? 0 : 1;
}

// ---- the scenes ----

// A demonstration scene of the menu to its end, a picture every 4 s into
// the shots folder with the watched airplanes checked in view.
int RunScene(AvWorld &world, const Options &o)
{
    world.PrepareSimulation();
    AvSimulation &sim = *world.GetSimulation();
    AvDemoSetting setting(AVDEMO_SPECTATOR);
    if (AvAddDemoSceneFields(world) != 1 || AvPrepareDemoScene(world, setting, (unsigned)o.scene) != 1) {
        fprintf(stderr, "flight: scene %d cannot be set up on this data folder\n", o.scene);
        return 1;
    }
    sim.PrepareDemo(setting, "", &o.seconds);
    int shots = 0, seen = 0;
    double nextShot = 2.0;
    while (sim.DemoOneStep(setting, 0, 0) == 1) {
        if (!o.shots.empty() && *sim.GetCurrentTime() >= nextShot && shots < kMaxScenePictures) {
            Picture p;
            char name[32];
            snprintf(name, sizeof(name), "scene%02d_%03d", o.scene, (int)(*sim.GetCurrentTime() + 0.5));
            if (Redraw(sim, p, 1) == 1 && Save(p, o.shots, name) == 1) {
                ++shots;
                seen += AvShowsFlyingAirplane(sim, p, [&sim](Picture &q) { return Redraw(sim, q, 1); });
            }
            nextShot += kSceneShotInterval;
        }
    }
    printf("scene %d over after %.1f s (%s): %d pictures, airplanes in view in %d\n", o.scene, *sim.GetCurrentTime(),
           *sim.GetCurrentTime() < o.seconds - 0.1 ? "its end" : "the time given", shots, seen);
    return o.shots.empty() || (shots > 0 && 2 * seen >= shots) ? 0 : 1;
}

// ---- network play ----

// The server mode, the client mode, or the one the start menu's dialogs
// ask for (start): 0 when it ran, 1 when it could not.
int RunNetworkGame(AvWorld &world, const Options &o, flightnet::Start start)
{
    AvNetworkConfig config;
    if (flightnet::LoadConfig(config) != 1) {
        return 1;
    }
    AvInstallNetworkPlay();
    const double seconds = o.secondsGiven == 1 ? o.seconds : 0.0;
    if (start == flightnet::START_SERVER) {
        return flightnet::RunServer(world, o.name, o.field, seconds, config) == 1 ? 0 : 1;
    }
    std::string host = o.client, name = o.name;
    if (host.empty()) {
        KwString user, chosen;
        if (AvAskHostAndUserName(user, chosen, config.defaultUser, config.defaultHost, AVSERVERHISTORY_FILE) != 1) {
            return 0;
        }
        host = chosen.GetArray();
        name = user.GetArray();
    }
    AvScriptedKeys keys;
    return flightnet::RunClient(world, host, name, o.airplane, o.start, seconds, config, keys.queue) == 1 ? 0 : 1;
}

// What the command line names, else what the start menu chooses.
int Run(AvWorld &world, Options &o, const std::vector<FlightScriptEvent> &script)
{
    if (o.scene >= 0) {
        return RunScene(world, o);
    }
    if (o.server == 1 || !o.client.empty()) {
        return RunNetworkGame(world, o, o.server == 1 ? flightnet::START_SERVER : flightnet::START_CLIENT);
    }
    const flightnet::Start start = o.NamesFlight() || !script.empty() ? flightnet::START_FLIGHT
                                                                      : flightnet::ChooseStart();
    switch (start) {
    case flightnet::START_FLIGHT: return RunFlight(world, o, script);
    case flightnet::START_NONE: return 0;
    default: return RunNetworkGame(world, o, start);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    Options o;
    if (ParseOptions(o, argc, argv) != 1 || (!o.script.empty() && o.shots.empty())) {
        fprintf(stderr, "usage: flight [--data FOLDER] [--field NAME --start NAME --airplane NAME] "
                        "[--load KIND COUNT]... [--traffic N] [--keyboard] [--size W H] "
                        "[--script FILE --shots FOLDER] [--scene N [--seconds S] [--shots FOLDER]] "
                        "[--server [--name NAME] [--field NAME] [--seconds S]] "
                        "[--client HOST[:PORT] [--name NAME] [--airplane NAME --start NAME] [--seconds S]]\n");
        return 2;
    }
    setvbuf(stdout, nullptr, _IONBF, 0);
    ConsoleSink sink;
    KwSetLogSink(&sink);
    std::vector<FlightScriptEvent> script;
    if (!o.script.empty() && FlightScriptRead(script, o.script.c_str()) != 1) {
        return 1;
    }
    if (!o.shots.empty()) {
        CreateDirectoryA(o.shots.c_str(), nullptr);
    }
    if (AvOpenWindowCentered(o.width, o.height) != KWOK) {
        fprintf(stderr, "flight: no window or device\n");
        return 1;
    }
    AvInstallAutopilots();
    static AvWorld world;
    if (AvMatrixLoadWorld(world, o.data.c_str(), "flight") != 1) {
        return 1;
    }
    const int result = Run(world, o, script);
    world.TerminateSimulation();
    AvCloseWindow();
    KwSetLogSink(nullptr);
    return result;
}
