#ifndef AVSIMUSERCONTROL_H
#define AVSIMUSERCONTROL_H

// AvSimUserControl: the player's hands on the running flight. Once per
// step it reads the key queue, the mouse and the joysticks: keys and
// joystick buttons become button functions through the control assignment
// and go to the in-flight menus, the flight control, the views and the
// replay; held controls steer the airplane (or, while an outside view's
// button is held, the camera; in the ghost view the ghost camera).
//
// The in-flight menus, by state (GetMenuState):
//   0 none               1 closed, until the digits, BS and ENTER are let go
//   2, 3, 4 autopilot (airplane, vectored thrust, helicopter)
//   5 radio: to whom     6 radio: which command      16 gunner orders
//   7 sub-window: which  8, 9 its view (left, right)  10, 11 its cockpit view
//   12 VOR station       14 in-flight options         15 network message line
// While a menu is open the digit keys choose its entries and act as no
// flight key; in states 14 and 15 no key reaches the controls at all. The
// menus' texts (ListMenuLines) are drawn by the overlay.
//
// Wingmen and ordered airplanes are held by search key, so a wingman that
// is deleted while the radio menu is open is merely left out. Typed
// characters of the message line come from the platform's keyboard layout
// (AvKeyToChar with SHIFT as held); peer and user texts are passed on as
// data, never as a format.

#include "core/kwarray.h"
#include "core/kwstring.h"
#include "geometry/kwcolor.h"
#include "geometry/kwvec.h"
#include "world/input/avinputdevices.h"

class AvAirplane;
class AvGround;
class AvReadyScreen;
class AvSimCamera;
class AvSimConditions;
class AvSimMessages;
class AvSimObjects;
class AvSimRecorder;
class AvAutopilotSimulation;
struct AvSimClock;
struct AvSimControls;

enum {
    AVMENU_NONE = 0,
    AVMENU_CLOSED = 1,
    AVMENU_AUTOPILOT = 2,
    AVMENU_AUTOPILOT_VECTORED = 3,
    AVMENU_AUTOPILOT_HELICOPTER = 4,
    AVMENU_RADIO = 5,
    AVMENU_RADIO_COMMAND = 6,
    AVMENU_SUBWINDOW = 7,
    AVMENU_SUBWINDOW_LEFT = 8,
    AVMENU_SUBWINDOW_RIGHT = 9,
    AVMENU_SUBWINDOW_LEFT_COCKPIT = 10,
    AVMENU_SUBWINDOW_RIGHT_COCKPIT = 11,
    AVMENU_VOR = 12,
    AVMENU_OPTIONS = 14,
    AVMENU_MESSAGE = 15,
    AVMENU_GUNNER = 16
};

enum { AVMESSAGE_LINE_LENGTH = 80, AVMENU_MAX_VOR = 9 };

// The keys the menus and the replay read beside the letters and digits of
// world/input/avcontrolnames.h.
enum { AVMENUKEY_BS = 55, AVMENUKEY_ENTER = 57, AVMENUKEY_SHIFT = 58, AVMENUKEY_HOME = 63, AVMENUKEY_END = 64 };

// Network play as the message line sees it; the network loops install one
// (AvSimUserControl::SetChat) for the time they run.
class AvInFlightChat
{
public:
    virtual ~AvInFlightChat() = default;
    // The login name of this side, or null to use the player airplane's.
    virtual const char *GetUserName() = 0;
    // Sends the finished line ("(name)text"): the server shows it and
    // passes it to every client, a client passes it to the server.
    virtual void Send(const char *line) = 0;
};

// One line of an open menu.
struct AvMenuLine
{
    char text[96];
    KwRgbColor color;
};

class AvSimUserControl
{
public:
    AvSimUserControl(AvAutopilotSimulation &pilots, AvSimObjects &objects, AvSimCamera &camera,
                     AvSimConditions &conditions, AvSimControls &controls, AvSimMessages &messages,
                     AvSimRecorder &recorder, AvSimClock &clock);
    AvSimUserControl(const AvSimUserControl &) = delete;
    AvSimUserControl &operator=(const AvSimUserControl &) = delete;

    // ---- the step (avsimusercontrol.cpp) ----
    // Control mode 0 is normal play; 1 only chooses the weapon targets; 2
    // (a network observer) steers no airplane but may change airplanes.
    void ProcessUserControl(double dt, int mode);
    // "config/ctlassign.cfg" of the data folder into the assignment (kept
    // when it cannot be read), adapted to the joysticks present; 1.
    int LoadControlAssignment();
    // The same, then the ready screen until the player starts (1) or
    // gives up with ESC (0).
    int LoadControlAssignmentAndWait(AvReadyScreen &screen);

    // ---- functions and menu keys (avsimmenukeys.cpp) ----
    // One pressed button function: the menus it opens, the head-up colour,
    // the pause, then the flight control and the views.
    void ProcessButtonFunction(int function, int mode);
    // A key's effect on the open menu.
    void ProcessMenuKey(int key);
    int GetMenuState() const
    {
        return menuState;
    }
    // The wingmen the radio menu offers (the list of its last opening).
    int GetWingmen(KwArray<AvAirplane *> &wingmen) const;
    const char *GetMessageLine() const
    {
        return messageLine.GetArray();
    }
    // Null outside network play.
    void SetChat(AvInFlightChat *c)
    {
        chat = c;
    }

    // ---- wingmen and stations (avsimwingmen.cpp) ----
    // The VOR stations whose range reaches the point, nearest first, with
    // their horizontal distances (m); 1.
    int GetVorsInRange(KwArray<AvGround *> &stations, KwArray<double> &distances, const KwVec3 &position) const;
    // A formation autopilot on the leader for the wingman (the autopilot
    // library's choice of slot); 1 when given.
    int FormOnWing(AvAirplane &wingman, AvAirplane &leader, int flag);

    // ---- the menus' texts (avsimmenudraw.cpp) ----
    // The open menu's lines, white unless said otherwise; none when closed.
    void ListMenuLines(KwArray<AvMenuLine> &lines) const;
    // Draws them from (x, y) one 18 pixels below the other, and leaves y
    // under the last.
    void DrawMenus(int &x, int &y) const;

private:
    AvAutopilotSimulation &pilots;  // the orders the menus give go through it
    AvSimObjects &objects;
    AvSimCamera &camera;
    AvSimConditions &conditions;
    AvSimControls &controls;
    AvSimMessages &messages;
    AvSimRecorder &recorder;
    AvSimClock &clock;
    AvInFlightChat *chat = nullptr;
    int menuState = AVMENU_NONE;
    KwArray<unsigned> wingmen, chosen;  // search keys
    KwString messageLine;
    AvJoystickState previous[AVJOYSTICK_IDS];

    AvAirplane *Player() const;
    int PlayerCanOrder() const;  // a player that does not replay a record
    void ProcessKeyQueue(int mode);
    void TakeKey(int key, int mode);
    void ReplayKey(int key);
    void MoveReplayTo(double t);
    void ProcessJoystickButtons(const AvJoystickState *current, int mode);
    int AdjustOutsideCamera(double dt, const AvJoystickState *current);
    void ApplyToPlayer(int mode);
    void TurnVor(double dt, const AvJoystickState *current);
    void Close()
    {
        menuState = AVMENU_CLOSED;
    }
    void OpenAutopilotMenu();
    void OpenRadioMenu();
    void ToggleHudColor();
    void TogglePause(int mode);
    void AutopilotMenuKey(int key);
    void RadioMenuKey(int key);
    void CommandMenuKey(int key);
    void SubWindowMenuKey(int key);
    void SubWindowViewKey(int key);
    void SubWindowCockpitKey(int key);
    void ShowInSubWindow(int index, int viewMode);
    void VorMenuKey(int key);
    void OptionsMenuKey(int key);
    void MessageLineKey(int key);
    void SendMessageLine();
    void GunnerMenuKey(int key);
    void AutopilotOff();
    void OrderPlayer(int order);
    void OrderChosen(int order);
    void ListOptionLines(KwArray<AvMenuLine> &lines) const;
    void ListRadioLines(KwArray<AvMenuLine> &lines) const;
    void ListSubWindowLines(KwArray<AvMenuLine> &lines) const;
    void ListVorLines(KwArray<AvMenuLine> &lines) const;
};

#endif
