// The full-window pages after a flight: the mission result and the score.
// Both wait for the input to be let go first, draw a frame at a time and
// end on SPACE, ESC, a mouse button or an assigned joystick button.

#include <stdio.h>

#include "core/avrandom.h"
#include "simulation/avchooser.h"
#include "simulation/avsimulation.h"
#include "world/avairplanestate.h"
#include "world/avcontrolnames.h"
#include "world/avdraw2d.h"
#include "world/avinput.h"
#include "world/avkillscore.h"
#include "world/avmessagepump.h"
#include "world/avweaponholder.h"

namespace {

enum { KEY_ESC = 38 };

const unsigned kReleasePoll = 10;  // ms between looks while something is held
const unsigned kResultFrame = 100;  // ms
const unsigned kScoreFrame = 40;    // ms
const int kLineHeight = 16;         // pixels
const KwRgbColor green(0.0, 1.0, 0.0);

int MouseButtonDown(AvChooserInput &input)
{
    int left, middle, right, x, y;
    input.GetMouseState(left, middle, right, x, y);
    return left != 0 || right != 0;
}

const char *StateText(int state)
{
    switch (state) {
    case AVSTATE_FLYING: case AVSTATE_STALL: return "STILL FLYING, NOT LANDED";
    case AVSTATE_ONGROUND: return "LANDED";
    case AVSTATE_STOPPED: return "LANDED AND SAFELY STOPPED";
    case AVSTATE_OVERRUN: return "OVERRUN";
    default: return "DEAD";
    }
}

void DrawLine(int x, int &y, const char *fmt, int value)
{
    char text[64];
    snprintf(text, sizeof(text), fmt, value);
    AvDrawString(x, y, text, green);
    y += kLineHeight;
}

struct Tally
{
    const char *penalty, *score, *kills, *none;
};

// The sum of one kind of kill (a negative one as a penalty) and the number
// of kills, or the line saying there were none.
void DrawTally(int &y, const Tally &t, int scored, int sum, int kills)
{
    if (scored == 0) {
        AvDrawString(8, y, t.none, green);
        y += kLineHeight;
        return;
    }
    DrawLine(8, y, sum < 0 ? t.penalty : t.score, sum < 0 ? -sum : sum);
    DrawLine(8, y, t.kills, kills);
}

}  // namespace

KwRgbColor AvSimulation::RandomPromptColor()
{
    const int r = AvRand() % 256, g = AvRand() % 256, b = AvRand() % 256;
    KwRgbColor color;
    color.SetClampedBytes(r, g, b);
    return color;
}

int AvSimulation::IsAssignedJoystickButtonDown() const
{
    for (int d = 0; d < AVJOYSTICK_IDS; ++d) {
        AvJoystickState state;
        if (AvReadJoystick(state, d) != 1) {
            continue;
        }
        for (int b = 0; b < AVJOYSTICK_BUTTONS; ++b) {
            if (state.button[b] != 0 && controlAssignment.GetButtonFunction(d, b) != AVBUTTON_NULL) {
                return 1;
            }
        }
    }
    return 0;
}

void AvSimulation::WaitForInputRelease(AvChooserInput &input)
{
    for (;;) {
        AvProcessMessages();
        int pending = 0;
        while (input.PopKeyCode() != 0) {
            pending = 1;
        }
        if (pending == 0 && MouseButtonDown(input) == 0) {
            break;
        }
        hooks->Sleep(kReleasePoll);
    }
    while (IsAssignedJoystickButtonDown() == 1) {
        AvProcessMessages();
        hooks->Sleep(kReleasePoll);
    }
}

void AvSimulation::ShowMissionResult()
{
    if (missionGoal.flags == 0) {
        return;
    }
    AvChooserInput platform;
    AvChooserInput &input = pageInput != nullptr ? *pageInput : platform;
    WaitForInputRelease(input);
    KwArray<AvResultLine> lines;
    int accomplished = 0;
    GetMissionResultLines(lines, accomplished);
    for (;;) {
        AvProcessMessages();
        const int key = input.PopKeyCode();
        if (key == KEY_ESC || MouseButtonDown(input) == 1) {
            break;
        }
        DrawMissionResultPage(lines, accomplished);
        AvShowFrame();
        hooks->Sleep(kResultFrame);
        if (key == AVKEY_SPACE || IsAssignedJoystickButtonDown() == 1) {
            break;
        }
    }
}

int AvSimulation::ShowScore()
{
    AvChooserInput platform;
    AvChooserInput &input = pageInput != nullptr ? *pageInput : platform;
    WaitForInputRelease(input);
    const int last = GetWeaponHolder() != nullptr ? GetWeaponHolder()->GetKillCredits().GetN() - 1 : -1;
    int first = 0, key = 0;
    for (;;) {
        AvProcessMessages();
        key = input.PopKeyCode();
        if (key == KEY_ESC || MouseButtonDown(input) == 1) {
            break;
        }
        if (input.IsKeyDown(AVKEY_UP) == 1 && first > 0) {
            --first;
        }
        if (input.IsKeyDown(AVKEY_DOWN) == 1 && first < last) {
            ++first;
        }
        DrawScorePage(first);
        AvShowFrame();
        hooks->Sleep(kScoreFrame);
        if (key == AVKEY_SPACE || IsAssignedJoystickButtonDown() == 1) {
            break;
        }
    }
    return key;
}

void AvSimulation::DrawScorePage(int firstLine) const
{
    AvBeginFrame(KwRgbColor(0, 0, 0));
    AvSet2DMode();
    AvDrawString(8, 20, "RESULT", green);
    int y = 36;
    if (player != nullptr) {
        char text[320];
        snprintf(text, sizeof(text), "PLAYER FLEW :%s", player->GetProperty().GetIdentifier());
        AvDrawString(8, 36, text, green);
        snprintf(text, sizeof(text), "FINAL STATE :%s", StateText(player->GetLastRecordedState()));
        AvDrawString(8, 52, text, green);
        AvDrawString(8, 68, "FACILITIES", green);
        int alive = 0, destroyed = 0;
        for (int i = 0; i < grounds.GetN(); ++i) {
            const AvGround &g = *grounds[i];
            if (g.primaryTarget == 1 && g.iff == player->iff) {
                ++(g.GetLastRecordedState() == 0 ? alive : destroyed);
            }
        }
        snprintf(text, sizeof(text), "ALIVE:%d  DESTROYED:%d", alive, destroyed);
        AvDrawString(8, 84, text, green);
        y = 84;
    } else {
        AvDrawString(8, 36, "NO PLAYER PLANE", green);
    }
    AvDrawString(200, 96, "-- SCORE DETAILS -- (Up/Down key to scroll)", green);

    int air = 0, ground = 0, airKills = 0, groundKills = 0, airScored = 0, groundScored = 0, number = 0;
    int lineY = 112;
    const AvWeaponHolder *weapons = GetWeaponHolder();
    const int n = weapons != nullptr ? weapons->GetKillCredits().GetN() : 0;
    for (int i = 0; i < n; ++i) {
        const AvKillCredit &c = weapons->GetKillCredits()[i];
        char text[256];
        int points = AvScoreAirKill(c, text, sizeof(text), *this, player);
        const int isAir = points != 0;
        if (isAir == 0) {
            points = AvScoreGroundKill(c, text, sizeof(text), *this, player);
        }
        if (points == 0) {
            continue;
        }
        ++(isAir == 1 ? airScored : groundScored);
        (isAir == 1 ? air : ground) += points;
        if (points > 0) {
            ++(isAir == 1 ? airKills : groundKills);
        }
        ++number;
        if (i >= firstLine) {
            char line[300];
            snprintf(line, sizeof(line), "[%3d] %s", number, text);
            AvDrawString(200, lineY, line, green);
            lineY += kLineHeight;
        }
    }

    y += kLineHeight;
    const Tally airTally = {"PENALTY(AIR) : %d", "SCORE(AIR) : %d", "KILLED %d AIRPLANES", "NO AIR COMBAT"};
    const Tally groundTally = {"PENALTY(GND) : %d", "SCORE(GND) : %d", "KILLED %d GROUND TARGETS", "NO AIR STRIKE"};
    DrawTally(y, airTally, airScored, air, airKills);
    DrawTally(y, groundTally, groundScored, ground, groundKills);
    DrawLine(8, y, "TOTAL SCORE : %d", air + ground > 0 ? air + ground : 0);
    AvDrawString(8, y + kLineHeight, "SPACE KEY TO EXIT", RandomPromptColor());
}
