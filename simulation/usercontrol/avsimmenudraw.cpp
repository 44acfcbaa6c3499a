// The open in-flight menu's texts, and their drawing one under the other.
// Names of wingmen and stations come from data files and peers: they are
// copied into the lines as text, never used as a format.

#include <stdio.h>
#include <string.h>

#include "simulation/shared/avsimclock.h"
#include "simulation/objects/avsimconditions.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/usercontrol/avsimusercontrol.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"
#include "world/seams/avdraw2d.h"
#include "world/seams/avwindow.h"

namespace {

const KwRgbColor kWhite(1.0, 1.0, 1.0), kYellow(1.0, 1.0, 0.0);

void Add(KwArray<AvMenuLine> &lines, const char *text, const KwRgbColor &color = kWhite)
{
    AvMenuLine line;
    // The size of line.text bounds the copy: a longer text is cut and still ends in a zero.
    snprintf(line.text, sizeof(line.text), "%s", text);
    line.color = color;
    lines.Append(line);
}

void AddAll(KwArray<AvMenuLine> &lines, std::initializer_list<const char *> texts)
{
    for (const char *t : texts) {
        Add(lines, t);
    }
}

// A value outside 0 to 3 gives null, which AddState takes as "no state" and so prints the head
// alone.
const char *Quality(int v)
{
    static const char *const words[] = {"AUTO", "DETAILED", "FAST", "VERY FAST"};
    return 0 <= v && v < 4 ? words[v] : nullptr;
}

// A line with its state in brackets, or without it for a value out of range.
void AddState(KwArray<AvMenuLine> &lines, const char *head, const char *state, const char *now = "Now:")
{
    char text[96];
    if (state != nullptr) {
        // The blank after the colon is the caller's choice: the default gives "(Now:AUTO)", while
        // the smoke line passes "Now: " and gives "(Now: DOT)".
        snprintf(text, sizeof(text), "%s (%s%s)", head, now, state);
    } else {
        snprintf(text, sizeof(text), "%s", head);
    }
    Add(lines, text);
}

// A flag that is neither 0 nor 1 adds no line at all, where AddState would still show its head.
// For coarseWeapons, 1 picks the second text (FAST) and 0 the first (NORMAL).
void AddToggle(KwArray<AvMenuLine> &lines, int flag, const char *off, const char *on)
{
    if (flag == 0 || flag == 1) {
        Add(lines, flag == 1 ? on : off);
    }
}

}  // namespace

// Builds the open menu's page afresh from menuState. The list is emptied first, so a state without
// a case here leaves no lines and DrawMenus then draws nothing. The digits printed are plain text:
// what a key does is decided by the tables in the key methods, and a new entry has to be added in
// both places.
void AvSimUserControl::ListMenuLines(KwArray<AvMenuLine> &lines) const
{
    lines.Set(0, nullptr);
    switch (menuState) {
    case AVMENU_AUTOPILOT:
        AddAll(lines, {"Choose AutoPilot", "1:Circle  2:Straigh&Level  3:Landing  4:Take-off", "0:Exit Autopilot"});
        break;
    // Both hovering states share one page, as they share the hovering table in AutopilotMenuKey.
    case AVMENU_AUTOPILOT_VECTORED:
    case AVMENU_AUTOPILOT_HELICOPTER:
        AddAll(lines, {"Choose AutoPilot", "1.Hover  2:Vertical Landing", "0:Exit Autopilot"});
        break;
    case AVMENU_RADIO: ListRadioLines(lines); break;
    case AVMENU_RADIO_COMMAND:
        AddAll(lines, {"Choose Command to Wingman", "1:Break and attack  2:Attack ground target", "3:Cover me",
                       "4:Form on my wing   5:Return to base", "6:Stay in holding pattern",
                       "Enter:(Don't send a command.)"});
        break;
    case AVMENU_SUBWINDOW:
        AddAll(lines, {"Sub-Window", "1:Left Sub-Window  2:Right Sub-Window", "Enter: Back"});
        break;
    case AVMENU_SUBWINDOW_LEFT:
    case AVMENU_SUBWINDOW_RIGHT:
    case AVMENU_SUBWINDOW_LEFT_COCKPIT:
    case AVMENU_SUBWINDOW_RIGHT_COCKPIT: ListSubWindowLines(lines); break;
    case AVMENU_VOR: ListVorLines(lines); break;
    case AVMENU_OPTIONS: ListOptionLines(lines); break;
    case AVMENU_MESSAGE: {
        Add(lines, "SEND MESSAGE [ENTER:SEND  ESC:CANCEL]");
        char text[96];
        // Blinks the cursor by the flight's clock: tenths modulo 8 give four tenths on and four
        // off. At 0.3 the remainder is 3 and the underscore shows, at 0.5 it is 5 and the cursor
        // is hidden.
        const int cursor = ((int)(clock.now * 10.0)) % 8 < 4;
        snprintf(text, sizeof(text), ">%s%s", messageLine.GetArray(), cursor ? "_" : "");
        Add(lines, text, kYellow);
        break;
    }
    case AVMENU_GUNNER: AddAll(lines, {"1: Fire at will", "2: Ceasefire", "ESC: Say nothing"}); break;
    default: break;
    }
}

void AvSimUserControl::ListRadioLines(KwArray<AvMenuLine> &lines) const
{
    Add(lines, "Radio Communication To:");
    KwArray<AvAirplane *> list;
    // The wingmen were fixed when the menu was opened; GetWingmen looks their keys up again at
    // each drawing, so the list holds airplanes that still exist.
    GetWingmen(list);
    char text[96];
    for (int i = 0; i < list.GetN(); ++i) {
        snprintf(text, sizeof(text), "%d...Wingman #%d[%s]", i + 1, i + 1, list[i]->GetProperty().GetIdentifier());
        Add(lines, text);
    }
    // The menu also opens for a player with a gunner and no wingmen, and then this entry is left
    // out.
    if (list.GetN() > 0) {
        Add(lines, "0...All Wingmen");
    }
    const AvAirplane *player = objects.GetPlayerAirplane();
    if (player != nullptr && player->GetProperty().HasGunnerControlledTurret() == 1) {
        Add(lines, "9...Gunner");
    }
}

void AvSimUserControl::ListSubWindowLines(KwArray<AvMenuLine> &lines) const
{
    // True for both left-hand states, the view page and its cockpit page, so the two headings
    // below share it.
    const int left = menuState == AVMENU_SUBWINDOW_LEFT || menuState == AVMENU_SUBWINDOW_LEFT_COCKPIT;
    if (menuState == AVMENU_SUBWINDOW_LEFT || menuState == AVMENU_SUBWINDOW_RIGHT) {
        Add(lines, left ? "Left Sub-Window" : "Right Sub-Window");
        // The dashes keep the entry's place while there is no open window to close, so the numbers
        // after it don't shift.
        Add(lines, AvChildWindowIsOpen(left ? 0 : 1) == 1 ? "1. Close" : "1. ------------");
        AddAll(lines, {"2. Cockpit View", "3. Player Weapon View (Oldest)", "4. Player Weapon View (Newest)",
                       "5. Locked Target View", "Enter: Back"});
        return;
    }
    const AvAirplane *player = objects.GetPlayerAirplane();
    // The sub-window menus are served without a player's airplane too, so a null player is
    // possible here and counts as having no bombs.
    const int bombs = player != nullptr && player->GetProperty().HasBomb() == 1;
    Add(lines, left ? "Cockpit View in Left Sub-Window" : "Cockpit View in Right Sub-Window");
    AddAll(lines, {"1. Rear Camera", "2. 45 Degree Left", "3. 45 Degree Right", "4. 90 Degree Left",
                   "5. 90 Degree Right"});
    // SubWindowCockpitKey tests the same condition, so the dashed entry is also one whose key does
    // nothing.
    Add(lines, bombs ? "6. Bombing View" : "6. ------------");
    AddAll(lines, {"7. Forward View", "Enter: Back"});
}

void AvSimUserControl::ListVorLines(KwArray<AvMenuLine> &lines) const
{
    const AvAirplane *player = objects.GetPlayerAirplane();
    if (player == nullptr) {
        return;
    }
    Add(lines, "0. Close VOR Screen");
    KwArray<AvGround *> stations;
    KwArray<double> distances;
    // The stations are searched at each drawing. VorMenuKey repeats the search when a digit is
    // pressed, so the choice goes by the list at that moment.
    GetVorsInRange(stations, distances, player->GetPosition());
    char text[96];
    for (int i = 0; i < stations.GetN() && i < AVMENU_MAX_VOR; ++i) {
        // Distances are in metres and 1609 m make a mile: 16090 is shown as "10 miles", rounded to
        // a whole number.
        snprintf(text, sizeof(text), "%d. [%s] (%.0lf miles)", i + 1, stations[i]->placement.tag.GetArray(),
                 distances[i] / 1609.0);
        Add(lines, text);
    }
}

void AvSimUserControl::ListOptionLines(KwArray<AvMenuLine> &lines) const
{
    static const char *const smoke[] = {"DOT", "NOODLE", "TOWEL", "SOLID"};
    static const char *const depth[] = {"FAST", "MEDIUM", "DETAILED", "VERY DETAILED"};
    const AvFlightOptions &o = conditions.GetFlightConfig();
    AddAll(lines, {"Enter: Back", "1: Fast Mode", "2: Default Mode", "3: Detailed Mode", "----------------"});
    AddState(lines, "A: Airplane Graphics Quality", Quality(o.airplaneLevelOfDetail));
    AddState(lines, "G: Ground Object Graphics Quality", Quality(o.groundLevelOfDetail));
    AddToggle(lines, o.coarseWeapons, "W: Weapon Graphics Quality (Now:NORMAL)", "W: Weapon Graphics Quality (Now:FAST)");
    AddToggle(lines, o.drawShadow, "S: Shadow Graphics (Now:FAST)", "S: Shadow Graphics (Now:AUTO)");
    AddToggle(lines, o.shadowSwitch, "D: Shadow of Dead Airplanes (Now:Don't Draw)",
              "D: Shadow of Dead Airplanes (Now:Draw)");
    AddToggle(lines, o.drawLightsByDay, "L: Runway/City Lights in Daylight (Now: Don't Draw)",
              "L: Runway/City Lights in Daylight (Now: Draw)");
    AddToggle(lines, o.noInstrumentPanel, "H: Do not Use Instrument Panel (Now: Off)",
              "H: Do not Use Instrument Panel (Now: On)");
    AddToggle(lines, o.drawVirtualJoystick, "J: Virtual Joystick (Now: Don't Draw)", "J: Virtual Joystick (Now: Draw)");
    // Both values index a table of four, so they are checked first; one out of range becomes a
    // null state and the line stays without brackets.
    const int s = o.smokeType, z = o.zBufferQuality;
    AddState(lines, "M: Smoke Type", 0 <= s && s < 4 ? smoke[s] : nullptr, "Now: ");
    AddState(lines, "Z: Z-Buffer Quality", 0 <= z && z < 4 ? depth[z] : nullptr, "Now: ");
    AddToggle(lines, o.transparency, "T: Transparency (Now: OFF)", "T: Transparency (Now: ON)");
    AddToggle(lines, o.transparencyLater, "P: Reduce Peep Hole Effect by Transparent Polygon  (Now: OFF)",
              "P: Reduce Peep Hole Effect by Transparent Polygon (Now: ON)");
}

// Moves the caller's y down by 18 for each line, which leaves it where the next text can follow.
// Three lines from y = 100 are drawn at 100, 118 and 136, and y comes back as 154; with no menu
// open it is unchanged.
void AvSimUserControl::DrawMenus(int &x, int &y) const
{
    KwArray<AvMenuLine> lines;
    ListMenuLines(lines);
    for (int i = 0; i < lines.GetN(); ++i) {
        AvDrawString(x, y, lines[i].text, lines[i].color);
        y += 18;
    }
}
