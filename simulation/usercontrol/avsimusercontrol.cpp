// The user control step: weapon targets, the key queue and the joystick
// buttons turned into button functions, the held controls read, then the
// camera, the ghost camera or the player's airplane steered with them, and
// the VOR course turned.

#include <math.h>

#include "core/kwclamp.h"
#include "core/kwconstants.h"
#include "simulation/camera/avsimcamera.h"
#include "simulation/shared/avsimclock.h"
#include "simulation/objects/avsimconditions.h"
#include "simulation/shared/avsimcontrols.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/recorder/avsimrecorder.h"
#include "simulation/usercontrol/avsimusercontrol.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avautopilot.h"
#include "world/input/avinput.h"
#include "world/seams/avmessagepump.h"

namespace {

const double kReplayLookBack = 30.0;  // s of weapons replayed before a jump
const double kVorTurnRate = KW_PI / 9.0;  // rad/s

int IsDigitKey(int key)
{
    return AVKEY_0 <= key && key <= AVKEY_9;
}

// The keys a menu choice is made with, which must be let go before the
// closed menu lets the digits act again.
int AnyChoiceKeyHeld()
{
    for (int key = AVKEY_0; key <= AVKEY_9; ++key) {
        if (AvIsKeyDown(key) == 1) {
            return 1;
        }
    }
    return AvIsKeyDown(AVMENUKEY_BS) == 1 || AvIsKeyDown(AVMENUKEY_ENTER) == 1;
}

}  // namespace

AvSimUserControl::AvSimUserControl(AvAutopilotSimulation &s, AvSimObjects &o, AvSimCamera &c, AvSimConditions &n,
                                   AvSimControls &k, AvSimMessages &m, AvSimRecorder &r, AvSimClock &t)
    : pilots(s), objects(o), camera(c), conditions(n), controls(k), messages(m), recorder(r), clock(t)
{
    for (AvJoystickState &state : previous) {
        AvResetJoystickState(state);
    }
}

AvAirplane *AvSimUserControl::Player() const
{
    return objects.GetPlayerAirplane();
}

int AvSimUserControl::PlayerCanOrder() const
{
    const AvAirplane *p = Player();
    return p != nullptr && p->playback != 1;
}

void AvSimUserControl::ProcessUserControl(double dt, int mode)
{
    AvAirplane *player = Player();
    if (player != nullptr) {
        player->LockOn(objects);
    }
    if (mode == 1) {
        return;
    }
    controls.assignment.numberKeys = menuState == AVMENU_NONE ? 1 : 0;
    AvProcessMessages();
    AvJoystickState current[AVJOYSTICK_IDS];
    for (int d = 0; d < AVJOYSTICK_IDS; ++d) {
        AvReadJoystick(current[d], d);
    }
    if (menuState == AVMENU_CLOSED && AnyChoiceKeyHeld() == 0) {
        menuState = AVMENU_NONE;
    }
    ProcessKeyQueue(mode);
    ProcessJoystickButtons(current, mode);
    const int typing = menuState == AVMENU_OPTIONS || menuState == AVMENU_MESSAGE;
    controls.assignment.keyboard = typing ? 0 : 1;
    controls.flight.ReadControls(controls.assignment, previous, current);
    controls.flight.CenterAileron(controls.assignment, dt);
    controls.flight.CenterKeyboardStick(controls.assignment, current, dt);
    controls.assignment.keyboard = 1;
    if (AdjustOutsideCamera(dt, current) != 1) {
        if (camera.GetRequestedViewMode() == AVVIEW_GHOST) {
            camera.MoveGhostCamera(dt);
        } else {
            ApplyToPlayer(mode);
        }
    }
    TurnVor(dt, current);
    for (int d = 0; d < AVJOYSTICK_IDS; ++d) {
        previous[d] = current[d];
    }
}

void AvSimUserControl::ProcessKeyQueue(int mode)
{
    for (int key = AvPopKeyCode(); key != 0; key = AvPopKeyCode()) {
        TakeKey(key, mode);
    }
}

void AvSimUserControl::TakeKey(int key, int mode)
{
    ReplayKey(key);
    if (key == AVKEY_ESC) {
        if (menuState >= AVMENU_AUTOPILOT) {
            menuState = AVMENU_NONE;
            controls.escapeCount = 0;
        } else if (++controls.escapeCount >= 2) {
            controls.terminateRequest = 1;
        }
    } else {
        controls.escapeCount = 0;
    }
    // A key the open menu took (its state changed) does not act again as a
    // button function: with the default keys ENTER, which backs out of a
    // menu, would otherwise open the radio menu at once.
    const int before = menuState;
    ProcessMenuKey(key);
    if (menuState == before && menuState != AVMENU_OPTIONS && menuState != AVMENU_MESSAGE &&
        (menuState == AVMENU_NONE || IsDigitKey(key) == 0)) {
        ProcessButtonFunction(controls.assignment.GetButtonFunctionOfKey(key), mode);
    }
}

// The replay speed keys, and the jumps to the records' ends while every
// airplane replays its record.
void AvSimUserControl::ReplayKey(int key)
{
    static const struct {
        int key, mode;
    } speeds[] = {{AVKEY_A + 'C' - 'A', AVREPLAY_PLAY},
                  {AVKEY_A + 'V' - 'A', AVREPLAY_FAST_FORWARD},
                  {AVKEY_A + 'B' - 'A', AVREPLAY_VERY_FAST_FORWARD},
                  {AVKEY_A + 'X' - 'A', AVREPLAY_FAST_REWIND},
                  {AVKEY_A + 'Z' - 'A', AVREPLAY_VERY_FAST_REWIND},
                  {AVKEY_A + 'D' - 'A', AVREPLAY_PAUSE}};
    for (const auto &s : speeds) {
        if (s.key == key) {
            recorder.SetReplayMode(s.mode);
        }
    }
    if ((key == AVMENUKEY_HOME || key == AVMENUKEY_END) && objects.AllAirplanesPlayingRecord() == 1) {
        MoveReplayTo(key == AVMENUKEY_HOME ? recorder.GetFirstRecordTime() : recorder.GetLastRecordedTime());
    }
}

// Both ends are held at 0 or later: before the first sample the objects
// are not there, so a short record would show nothing.
void AvSimUserControl::MoveReplayTo(double t)
{
    const double start = t - kReplayLookBack;
    clock.now = start > 0.0 ? start : 0.0;
    recorder.ReplayWeaponsTo(clock.now);
    recorder.RestoreWeaponLoadAt(clock.now);
    recorder.SetReplayMode(AVREPLAY_PLAY);
}

void AvSimUserControl::ProcessJoystickButtons(const AvJoystickState *current, int mode)
{
    for (int d = 0; d < AVJOYSTICK_IDS; ++d) {
        for (int b = 0; b < AVJOYSTICK_BUTTONS; ++b) {
            if (current[d].button[b] != 0 && previous[d].button[b] == 0) {
                ProcessButtonFunction(controls.assignment.GetButtonFunction(d, b), mode);
            }
        }
    }
}

// While an outside view's button is held the stick moves that view's
// camera instead of the airplane: 1 then.
int AvSimUserControl::AdjustOutsideCamera(double dt, const AvJoystickState *current)
{
    const AvPlatformInputDevices keys;
    const AvControlAssignment &a = controls.assignment;
    auto held = [&](int f) { return a.IsButtonFunctionActive(f, current, keys) == 1; };
    if (!held(AVBUTTON_OUTSIDEPLAYERVIEW2) && !held(AVBUTTON_OUTSIDEPLAYERVIEW3)) {
        return 0;
    }
    const double e = controls.flight.stick.elevator, ail = controls.flight.stick.aileron;
    KwAttitude &c = camera.GetCameraOffset();
    const int fire = held(AVBUTTON_FIREWEAPON), select = held(AVBUTTON_SELECTWEAPON);
    if (fire && select) {
        c = KwAttitude(0.0, -0.3490658503988659, 0.0);
        camera.SetCameraDistance(2.0);
    } else if (fire) {
        camera.SetCameraDistance(KwClamp(camera.GetCameraDistance() + e * dt, 0.5, 10.0));
    } else if (select) {
        c.SetB(c.b() + ail * KW_PI / 2.0 * dt);
    } else {
        c.PitchUp(e * KW_PI / 2.0 * dt);
        c.TurnLeft(ail * KW_PI / 2.0 * dt);
    }
    if (held(AVBUTTON_RADAR)) {
        c.SetB(0.0);
    }
    return 1;
}

// The player's airplane takes the controls, or, while a record or another
// mode flies it, the controls follow the airplane so the displays show its
// stick.
void AvSimUserControl::ApplyToPlayer(int mode)
{
    AvAirplane *player = Player();
    if (player == nullptr) {
        return;
    }
    AvAirplaneProperty &p = player->GetProperty();
    AvFlightControl &flight = controls.flight;
    if (player->playback == 1 || mode != 0) {
        AvFlightControl held = flight;
        p.ReadBackControl(held);
        flight.stick.elevator = held.stick.elevator;
        flight.stick.aileron = held.stick.aileron;
        return;
    }
    const AvAutopilot *autopilot = player->GetAutopilot();
    if (autopilot == nullptr) {
        p.ApplyFlightControl(flight, AVCONTROLMASK_ALL);
        if (conditions.GetFlightConfig().autoRudder != 1) {
            p.ClearAutoRudder();
        }
        return;
    }
    p.ApplyFlightControl(flight, autopilot->GetPlayerControlMask());
    p.ReadBackControl(flight);
}

// 20 degrees a second, kept within 0 .. 2 pi.
void AvSimUserControl::TurnVor(double dt, const AvJoystickState *current)
{
    AvAirplane *player = Player();
    if (player == nullptr) {
        return;
    }
    const AvPlatformInputDevices keys;
    const AvControlAssignment &a = controls.assignment;
    AvAirplaneProperty &p = player->GetProperty();
    double obs = p.GetVorObs();
    if (a.IsButtonFunctionActive(AVBUTTON_ROTATEVORRIGHT, current, keys) == 1) {
        obs -= kVorTurnRate * dt;
    } else if (a.IsButtonFunctionActive(AVBUTTON_ROTATEVORLEFT, current, keys) == 1) {
        obs += kVorTurnRate * dt;
    } else {
        return;
    }
    obs = fmod(obs, 2.0 * KW_PI);
    p.SetVorObs(obs < 0.0 ? obs + 2.0 * KW_PI : obs);
}

int AvSimUserControl::LoadControlAssignment()
{
    AvControlAssignment &a = controls.assignment;
    a.Load("config/ctlassign.cfg");
    AvPlatformInputDevices devices;
    return controls.flight.VerifyAssignment(a, devices);
}

int AvSimUserControl::LoadControlAssignmentAndWait(AvReadyScreen &screen)
{
    LoadControlAssignment();
    return controls.flight.WaitUntilReady(controls.assignment, screen);
}
