// The button functions that open the in-flight menus or act on the flight
// as a whole, and the keys that choose the open menu's entries. A choice
// closes the menu into the closed state, which holds the digits back until
// they are let go.

#include <math.h>

#include "simulation/usercontrol/avautopilotorders.h"
#include "simulation/camera/avsimcamera.h"
#include "simulation/objects/avsimconditions.h"
#include "simulation/shared/avsimcontrols.h"
#include "simulation/shared/avsimmessages.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/usercontrol/avsimusercontrol.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avautopilot.h"
#include "world/input/avinput.h"
#include "world/seams/avwindow.h"

namespace {

// Past this phase a landing wingman is committed to its runway.
const int kLastOrderableLandingPhase = 8;

int Digit(int key)  // 0 to 9, or -1 for another key
{
    // The subtraction needs the key codes AVKEY_0 to AVKEY_9 to be consecutive and ascending.
    return (AVKEY_0 <= key && key <= AVKEY_9) ? key - AVKEY_0 : -1;
}

// A wingman who can take orders is another active airplane of the player's side, no helicopter,
// and flown by this simulation rather than from outside or from a record. An airplane without an
// autopilot qualifies. One that is landing qualifies up to and including phase 8; from phase 9 it
// is left to land.
int IsOrderable(const AvAirplane &a, const AvAirplane &player)
{
    const AvAirplaneProperty &p = a.GetProperty();
    const AvAutopilot *pilot = a.GetAutopilot();
    return &a != &player && a.iff == player.iff && p.IsActive() == 1 && p.IsHelicopter() != 1 &&
           a.externallyControlled != 1 && a.playback != 1 &&
           (pilot == nullptr || pilot->GetType() != AVAUTOPILOT_LANDING ||
            pilot->GetLandingPhase() <= kLastOrderableLandingPhase);
}

}  // namespace

// The first group of functions needs PlayerCanOrder, because the autopilot and radio openers use
// Player() without a null test. The second group works for a spectator as well. Whatever was
// handled here, the function is then also passed to the flight controls and to the camera, which
// pick out their own.
void AvSimUserControl::ProcessButtonFunction(int function, int mode)
{
    if (PlayerCanOrder() == 1) {
        switch (function) {
        case AVBUTTON_OPENAUTOPILOTMENU: OpenAutopilotMenu(); break;
        case AVBUTTON_OPENRADIOCOMMMENU: OpenRadioMenu(); break;
        case AVBUTTON_OPENVORMENU: menuState = AVMENU_VOR; break;
        case AVBUTTON_INFLTMESSAGE:
            // Without a chat there is nobody to send to, so the line does not open. It is emptied
            // at each opening, which drops a text cancelled earlier.
            if (chat != nullptr) {
                menuState = AVMENU_MESSAGE;
                messageLine.Set("");
            }
            break;
        default: break;
        }
    }
    switch (function) {
    case AVBUTTON_OPENSUBWINDOWMENU: menuState = AVMENU_SUBWINDOW; break;
    case AVBUTTON_CHANGEHUDCOLOR: ToggleHudColor(); break;
    case AVBUTTON_PAUSESIMULATION: TogglePause(mode); break;
    case AVBUTTON_INFLIGHTCFG: menuState = AVMENU_OPTIONS; break;
    default: break;
    }
    AvAirplane *player = Player();
    controls.flight.ApplyButtonFunction(player != nullptr ? &player->GetProperty() : nullptr, function);
    camera.ProcessViewButton(function, mode, AvIsKeyDown(AVMENUKEY_SHIFT));
}

void AvSimUserControl::OpenAutopilotMenu()
{
    const AvAirplaneProperty &p = Player()->GetProperty();
    if (p.IsHelicopter() == 1) {
        menuState = AVMENU_AUTOPILOT_HELICOPTER;
        return;
    }
    // Tested before the thrust direction is read, so the button closes whichever of the two pages
    // is open, even if the thrust has been turned since.
    if (menuState == AVMENU_AUTOPILOT || menuState == AVMENU_AUTOPILOT_VECTORED) {
        Close();
        return;
    }
    KwVec3 d;
    p.GetThrustDirection(d);
    const double length = d.Length();
    // The thrust counts as straight when its x and y parts are each under a tenth of its length.
    // (0, 0.05, 1) gives about 0.05 and the ordinary page; (0, 1, 1) gives 0.71 and the hovering
    // page. The length is tested first so that a zero vector is never divided by, and such a
    // vector gets the ordinary page.
    const int alongAxis = length > KwTolerance && fabs(d.x() / length) < 0.1 && fabs(d.y() / length) < 0.1;
    menuState = (alongAxis || length <= KwTolerance) ? AVMENU_AUTOPILOT : AVMENU_AUTOPILOT_VECTORED;
}

// Gathers the wingmen once, at opening, and keeps their search keys instead of pointers: an
// airplane may be gone by the time an order is given, and a key can then simply fail to be found.
// With neither a wingman nor a gunner to talk to, menuState stays as it was.
void AvSimUserControl::OpenRadioMenu()
{
    if (menuState == AVMENU_RADIO) {
        Close();
        return;
    }
    const AvAirplane &player = *Player();
    wingmen.Set(0, nullptr);
    const KwArray<AvAirplane *> &all = objects.Airplanes();
    for (int i = 0; i < all.GetN(); ++i) {
        if (IsOrderable(*all[i], player) == 1) {
            wingmen.Append(all[i]->GetSearchKey());
        }
    }
    if (wingmen.GetN() > 0 || player.GetProperty().HasGunnerControlledTurret() == 1) {
        menuState = AVMENU_RADIO;
    }
}

// Green, blue, white, orange, then green again; any other colour green.
void AvSimUserControl::ToggleHudColor()
{
    static const KwRgbColor cycle[] = {KwRgbColor(0.0, 1.0, 0.0), KwRgbColor(0.0, 0.0, 1.0),
                                       KwRgbColor(1.0, 1.0, 1.0), KwRgbColor(1.0, 127.0 / 255.0, 0.0)};
    const int n = (int)(sizeof(cycle) / sizeof(cycle[0]));
    KwRgbColor &c = controls.hudColor;
    for (int i = 0; i < n; ++i) {
        // Exact comparison of the components works because the colour set here is copied from this
        // same table. After orange, (3 + 1) % 4 leads back to green.
        if (c.Red() == cycle[i].Red() && c.Green() == cycle[i].Green() && c.Blue() == cycle[i].Blue()) {
            c = cycle[(i + 1) % n];
            return;
        }
    }
    c = cycle[0];
}

// Only a flight without a chat can be paused, and there mode 1 leaves the pause as it is. With a
// chat the request is refused with a message, or passed over silently when all the airplanes are
// playing a record.
void AvSimUserControl::TogglePause(int mode)
{
    if (chat == nullptr) {
        if (mode != 1) {
            controls.paused = controls.paused == 1 ? 0 : 1;
        }
    } else if (objects.AllAirplanesPlayingRecord() != 1) {
        messages.Add("You cannot pause in the network mode.");
    }
}

int AvSimUserControl::GetWingmen(KwArray<AvAirplane *> &out) const
{
    out.Set(0, nullptr);
    for (int i = 0; i < wingmen.GetN(); ++i) {
        // A key whose airplane is no longer found is left out. The others keep their order, and
        // the stored keys are not changed.
        AvAirplane *a = objects.FindAirplaneBySearchKey(wingmen[i]);
        if (a != nullptr) {
            out.Append(a);
        }
    }
    return out.GetN();
}

// Sends the key to the open menu's method. The options, message and sub-window menus answer at any
// time; the rest need PlayerCanOrder, since their methods use Player() without a null test.
void AvSimUserControl::ProcessMenuKey(int key)
{
    // The range test relies on the sub-window states being declared side by side, from
    // AVMENU_SUBWINDOW to AVMENU_SUBWINDOW_RIGHT_COCKPIT. A state put between them would become
    // free as well.
    const int free = menuState == AVMENU_OPTIONS || menuState == AVMENU_MESSAGE ||
                     (AVMENU_SUBWINDOW <= menuState && menuState <= AVMENU_SUBWINDOW_RIGHT_COCKPIT);
    if (free == 0 && PlayerCanOrder() != 1) {
        return;
    }
    switch (menuState) {
    case AVMENU_AUTOPILOT:
    case AVMENU_AUTOPILOT_VECTORED:
    case AVMENU_AUTOPILOT_HELICOPTER: AutopilotMenuKey(key); break;
    case AVMENU_RADIO: RadioMenuKey(key); break;
    case AVMENU_RADIO_COMMAND: CommandMenuKey(key); break;
    case AVMENU_SUBWINDOW: SubWindowMenuKey(key); break;
    case AVMENU_SUBWINDOW_LEFT:
    case AVMENU_SUBWINDOW_RIGHT: SubWindowViewKey(key); break;
    case AVMENU_SUBWINDOW_LEFT_COCKPIT:
    case AVMENU_SUBWINDOW_RIGHT_COCKPIT: SubWindowCockpitKey(key); break;
    case AVMENU_VOR: VorMenuKey(key); break;
    case AVMENU_OPTIONS: OptionsMenuKey(key); break;
    case AVMENU_MESSAGE: MessageLineKey(key); break;
    case AVMENU_GUNNER: GunnerMenuKey(key); break;
    default: break;
    }
}

// Gives the airplane back to the player's hands. The controls are read back from the airplane so
// that the player takes over from its present settings, and the rudder is centred last because
// reading back could overwrite it.
void AvSimUserControl::AutopilotOff()
{
    AvAirplane *player = Player();
    player->SetAutopilot(nullptr);
    player->GetProperty().ReadBackControl(controls.flight);
    controls.flight.stick.rudder = 0.0;
}

void AvSimUserControl::OrderPlayer(int order)
{
    // No order in the player's own tables is about another airplane, hence the null. The answer is
    // not looked at: the menu closes even if the order was refused.
    avAutopilotOrders.Get().GiveOrder(pilots, *Player(), order, nullptr);
}

void AvSimUserControl::AutopilotMenuKey(int key)
{
    static const int airplane[] = {-1, AVORDER_CIRCLE, AVORDER_STRAIGHT, AVORDER_LANDING, AVORDER_TAKEOFF};
    static const int hovering[] = {-1, AVORDER_HOVER, AVORDER_VERTICAL_LANDING};
    const int d = Digit(key);
    // Entry 0 of each table is a filler, as digit 0 is handled by itself, and n is the length of
    // the table in use. Key 4 means take-off on the airplane page; on the hovering page n is 3, so
    // 4 does nothing and the menu stays open.
    const int *orders = menuState == AVMENU_AUTOPILOT ? airplane : hovering;
    const int n = menuState == AVMENU_AUTOPILOT ? 5 : 3;
    if (d == 0) {
        AutopilotOff();
        Close();
    } else if (0 < d && d < n) {
        OrderPlayer(orders[d]);
        Close();
    }
}

void AvSimUserControl::RadioMenuKey(int key)
{
    const int d = Digit(key);
    // The gunner is tested before the wingmen, so with such a turret 9 means the gunner whatever
    // the number of wingmen.
    if (d == 9 && Player()->GetProperty().HasGunnerControlledTurret() == 1) {
        menuState = AVMENU_GUNNER;
    } else if (d == 0) {
        // The keys are copied into chosen, which the command menu works on; the wingmen list
        // itself stays as gathered.
        chosen = wingmen;
        menuState = AVMENU_RADIO_COMMAND;
    } else if (0 < d && d <= wingmen.GetN()) {
        chosen.Set(0, nullptr);
        chosen.Append(wingmen[d - 1]);
        menuState = AVMENU_RADIO_COMMAND;
    }
}

// Looks each chosen wingman up again, as he may have gone since he was picked, and skips those not
// found. A negative order stands for forming on the wing, which is a separate call. Any other
// order is given with the player as the airplane it is about, which is how cover knows whom to
// defend.
void AvSimUserControl::OrderChosen(int order)
{
    AvAirplane *player = Player();
    for (int i = 0; i < chosen.GetN(); ++i) {
        AvAirplane *w = objects.FindAirplaneBySearchKey(chosen[i]);
        if (w == nullptr) {
            continue;
        }
        if (order < 0) {
            FormOnWing(*w, *player, 1);
        } else {
            avAutopilotOrders.Get().GiveOrder(pilots, *w, order, player);
        }
    }
}

void AvSimUserControl::CommandMenuKey(int key)
{
    // -1: form on the player's wing.
    static const int orders[] = {0, AVORDER_DOGFIGHT, AVORDER_GROUND_ATTACK, AVORDER_COVER, -1,
                                 AVORDER_RETURN_TO_BASE, AVORDER_HOLDING};
    const int d = Digit(key);
    // The test keeps -1 (not a digit) and the filler at 0 away from the table. Keys without a
    // meaning here leave the menu open.
    if (1 <= d && d <= 6) {
        OrderChosen(orders[d]);
        Close();
    } else if (key == AVMENUKEY_ENTER) {
        Close();
    }
}

void AvSimUserControl::SubWindowMenuKey(int key)
{
    const int d = Digit(key);
    if (d == 1 || d == 2) {
        menuState = d == 1 ? AVMENU_SUBWINDOW_LEFT : AVMENU_SUBWINDOW_RIGHT;
    } else if (key == AVMENUKEY_ENTER) {
        Close();
    }
}

// The view is stored before the window is opened, so a new window has its view from the start. If
// the window is open already, only its view changes.
void AvSimUserControl::ShowInSubWindow(int index, int viewMode)
{
    controls.subWindowView[index] = viewMode;
    if (AvChildWindowIsOpen(index) != 1) {
        AvOpenChildWindow(index);
    }
    Close();
}

void AvSimUserControl::SubWindowViewKey(int key)
{
    // The first three entries are fillers: digits 1 and 2 have branches of their own and 0 is not
    // used.
    static const int views[] = {0, 0, 0, AVVIEW_PLAYERWEAPON_OLDEST, AVVIEW_PLAYERWEAPON_NEWEST,
                                AVVIEW_LOCKEDTARGET};
    const int index = menuState == AVMENU_SUBWINDOW_LEFT ? 0 : 1;
    const int d = Digit(key);
    if (d == 1) {
        // Key 1 closes the menu in either case, but touches the windows only if this one is open.
        if (AvChildWindowIsOpen(index) == 1) {
            AvCloseChildWindow(index);
            AvSelectMainWindow();
        }
        Close();
    } else if (d == 2) {
        menuState = index == 0 ? AVMENU_SUBWINDOW_LEFT_COCKPIT : AVMENU_SUBWINDOW_RIGHT_COCKPIT;
    } else if (3 <= d && d <= 5) {
        ShowInSubWindow(index, views[d]);
    } else if (key == AVMENUKEY_ENTER) {
        // Enter goes back one page here, and from the cockpit page to this one; only the top
        // page's Enter closes the menu.
        menuState = AVMENU_SUBWINDOW;
    }
}

void AvSimUserControl::SubWindowCockpitKey(int key)
{
    static const int views[] = {0, AVVIEW_REAR, AVVIEW_LEFT45, AVVIEW_RIGHT45, AVVIEW_LEFT90, AVVIEW_RIGHT90};
    const int index = menuState == AVMENU_SUBWINDOW_LEFT_COCKPIT ? 0 : 1;
    const int d = Digit(key);
    const AvAirplane *player = Player();
    if (1 <= d && d <= 5) {
        ShowInSubWindow(index, views[d]);
    } else if (d == 6 && player != nullptr && player->GetProperty().HasBomb() == 1) {
        ShowInSubWindow(index, AVVIEW_BOMBING);
    } else if (d == 7) {
        ShowInSubWindow(index, AVVIEW_COCKPIT);
    } else if (key == AVMENUKEY_ENTER) {
        menuState = index == 0 ? AVMENU_SUBWINDOW_LEFT : AVMENU_SUBWINDOW_RIGHT;
    }
}

void AvSimUserControl::VorMenuKey(int key)
{
    const int d = Digit(key);
    AvAirplane *player = Player();
    if (d == 0) {
        player->GetProperty().SetVor(nullptr);
        Close();
    } else if (d > 0) {
        KwArray<AvGround *> stations;
        KwArray<double> distances;
        GetVorsInRange(stations, distances, player->GetPosition());
        // With two stations in range, 2 picks stations[1], while 5 keeps the present station and
        // just closes the menu.
        if (d <= stations.GetN()) {
            player->GetProperty().SetVor(stations[d - 1]);
        }
        Close();
    }
}

void AvSimUserControl::GunnerMenuKey(int key)
{
    const int d = Digit(key);
    if (d == 1 || d == 2) {
        // 1 lets the gunner fire and 2 stops him; escape closes the menu and leaves the setting
        // alone.
        Player()->GetProperty().SetGunnerFireEnabled(d == 1 ? 1 : 0);
        Close();
    } else if (key == AVKEY_ESC) {
        Close();
    }
}

// The editing keys are tested before the length, so a full line can still be corrected, sent or
// cancelled; only new characters are refused.
void AvSimUserControl::MessageLineKey(int key)
{
    if (key == AVKEY_ESC) {
        Close();
    } else if (key == AVMENUKEY_BS) {
        messageLine.DeleteLastCharacter();
    } else if (key == AVKEY_UP || key == AVKEY_DOWN) {
        const int n = messageLine.Strlen();
        // The arrows step the last character through printable ASCII, a way to enter text without
        // letter keys: up turns A into B. At the ends it stops, since '~' plus one is 0x7f and is
        // refused. The unsigned cast keeps codes above 0x7f from turning negative.
        const int c = (unsigned char)messageLine.LastChar() + (key == AVKEY_UP ? 1 : -1);
        if (n > 0 && 0x20 <= c && c < 0x7f) {
            messageLine.SetCharacter(n - 1, (char)c);
        }
    } else if (key == AVMENUKEY_ENTER) {
        SendMessageLine();
        Close();
    } else if (messageLine.Strlen() < AVMESSAGE_LINE_LENGTH) {
        const int c = AvKeyToChar(key, AvIsKeyDown(AVMENUKEY_SHIFT));
        // Keys that give no printable ASCII character are ignored.
        if (0x20 <= c && c < 0x7f) {
            messageLine.Append((char)c);
        }
    }
}

// "(name)text": the name is the login of this side of the network, or the
// player airplane's.
void AvSimUserControl::SendMessageLine()
{
    AvAirplane *player = Player();
    // An empty line is not sent, though Enter still closes the menu.
    if (player == nullptr || messageLine.Strlen() == 0 || chat == nullptr) {
        return;
    }
    const char *login = chat->GetUserName();
    KwString line;
    line.Set("(");
    // A null or empty login falls back to the airplane's identifier. With login "blue1" and text
    // "hello" the line sent is "(blue1)hello".
    line.Append(login != nullptr && login[0] != 0 ? login : player->GetProperty().GetIdentifier());
    line.Append(")");
    line.Append(messageLine.GetArray());
    chat->Send(line.GetArray());
}
