// The full-window pages after a flight: the mission result and the score.
// Both wait for the input to be let go first, draw a frame at a time and
// end on SPACE, ESC, a mouse button or an assigned joystick button.

#include <stdio.h>

#include "core/avrandom.h"
#include "simulation/avchooser.h"
#include "simulation/avsimulation.h"
#include "world/airplane/avairplanestate.h"
#include "world/input/avcontrolnames.h"
#include "world/seams/avdraw2d.h"
#include "world/input/avinput.h"
#include "world/weapons/avkillscore.h"
#include "world/seams/avmessagepump.h"
#include "world/weapons/avweaponholder.h"

namespace {

const unsigned kReleasePoll = 10;  // ms between looks while something is held
const unsigned kResultFrame = 100;  // ms
const unsigned kScoreFrame = 40;    // ms
const int kLineHeight = 16;         // pixels
const KwRgbColor green(0.0, 1.0, 0.0);

// The middle button is read but does not count. The result is exactly 0 or 1, which the callers
// compare against.
int MouseButtonDown(AvChooserInput &input)
{
    int left, middle, right, x, y;
    input.GetMouseState(left, middle, right, x, y);
    return left != 0 || right != 0;
}

// A stall counts as flying, and each state without a case of its own reads as dead.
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

// The format must take exactly one int. The y is advanced for the caller, so successive calls
// stack their lines.
void DrawLine(int x, int &y, const char *fmt, int value)
{
    char text[64];
    snprintf(text, sizeof(text), fmt, value);
    AvDrawString(x, y, text, green);
    y += kLineHeight;
}

// The kills of one kind (airplanes or ground targets) as the score page
// sums them: the credits that scored, their points, the positive ones.
struct Tally
{
    // The first three are formats for one int, the last is drawn as it is. They come before the
    // counters so that a braced list of four strings fills them and leaves the counters at 0.
    const char *penalty, *score, *kills, *none;
    int scored = 0, sum = 0, killed = 0;

    // Negative points count as scored but not as a kill: credits of 5 and -3 give scored 2, sum 2
    // and killed 1.
    void Add(int points)
    {
        ++scored;
        sum += points;
        killed += points > 0 ? 1 : 0;
    }
    // The sum (a negative one as a penalty) and the kills, or the line
    // saying there were none.
    void Draw(int &y) const
    {
        // The number of credits is tested, not the sum, because credits of 5 and -5 add up to 0
        // and still have to be shown.
        if (scored == 0) {
            AvDrawString(8, y, none, green);
            y += kLineHeight;
            return;
        }
        DrawLine(8, y, sum < 0 ? penalty : score, sum < 0 ? -sum : sum);
        DrawLine(8, y, kills, killed);
    }
};

// Name, final state and own facilities of the player airplane; the y of
// the last line.
int DrawPlayerLines(const AvSimulation &sim)
{
    // The returned y is where the tallies continue: DrawScorePage adds one line, so they start at
    // 100 with a player and at 52 without.
    const AvAirplane *player = sim.GetPlayerAirplane();
    if (player == nullptr) {
        AvDrawString(8, 36, "NO PLAYER PLANE", green);
        return 36;
    }
    char text[320];
    snprintf(text, sizeof(text), "PLAYER FLEW :%s", player->GetProperty().GetIdentifier());
    AvDrawString(8, 36, text, green);
    snprintf(text, sizeof(text), "FINAL STATE :%s", StateText(player->GetLastRecordedState()));
    AvDrawString(8, 52, text, green);
    AvDrawString(8, 68, "FACILITIES", green);
    int alive = 0, destroyed = 0;
    for (int i = 0; i < sim.GetNumGround(); ++i) {
        const AvGround *g = sim.GetGroundById(i);
        // Only primary targets of the player's own side count. A last recorded state of 0 means
        // alive, any other destroyed.
        if (g->primaryTarget == 1 && g->iff == player->iff) {
            alive += g->GetLastRecordedState() == 0 ? 1 : 0;
            destroyed += g->GetLastRecordedState() != 0 ? 1 : 0;
        }
    }
    snprintf(text, sizeof(text), "ALIVE:%d  DESTROYED:%d", alive, destroyed);
    AvDrawString(8, 84, text, green);
    return 84;
}

// Every kill credit that scores for the player, numbered, into its tally;
// drawn from that position of the credit list on.
void DrawKillLines(const AvSimulation &sim, int firstLine, Tally &air, Tally &ground)
{
    const AvWeaponHolder *weapons = sim.GetWeaponHolder();
    const int n = weapons != nullptr ? weapons->GetKillCredits().GetN() : 0;
    int number = 0, y = 112;
    for (int i = 0; i < n; ++i) {
        const AvKillCredit &c = weapons->GetKillCredits()[i];
        char text[256];
        // The ground score is asked only when the air score is 0. Both write into the same buffer,
        // so the text left there belongs to the one that scored.
        const int airPoints = AvScoreAirKill(c, text, sizeof(text), sim, sim.GetPlayerAirplane());
        const int points =
            airPoints != 0 ? airPoints : AvScoreGroundKill(c, text, sizeof(text), sim, sim.GetPlayerAirplane());
        if (points == 0) {
            continue;
        }
        (airPoints != 0 ? air : ground).Add(points);
        ++number;
        // Credits above the scroll position are still numbered and tallied, so scrolling changes
        // neither numbers nor totals. With scoring credits at 0, 2 and 3 and firstLine 2, the
        // lines [2] and [3] are drawn.
        if (i >= firstLine) {
            char line[300];
            snprintf(line, sizeof(line), "[%3d] %s", number, text);
            AvDrawString(200, y, line, green);
            y += kLineHeight;
        }
    }
}

}  // namespace

// Each component is drawn from 0 to 255. The score page asks again for every frame, so its prompt
// flickers.
KwRgbColor AvSimulation::RandomPromptColor()
{
    const int r = AvRand() % 256, g = AvRand() % 256, b = AvRand() % 256;
    KwRgbColor color;
    color.SetClampedBytes(r, g, b);
    return color;
}

// Buttons without a function are ignored and sticks that cannot be read are skipped, so neither
// can end a page.
int AvSimulation::IsAssignedJoystickButtonDown() const
{
    for (int d = 0; d < AVJOYSTICK_IDS; ++d) {
        AvJoystickState state;
        if (AvReadJoystick(state, d) != 1) {
            continue;
        }
        for (int b = 0; b < AVJOYSTICK_BUTTONS; ++b) {
            if (state.button[b] != 0 && controls.assignment.GetButtonFunction(d, b) != AVBUTTON_NULL) {
                return 1;
            }
        }
    }
    return 0;
}

// Without this wait the key or button that ended the flight would close the page at once. The
// first loop ends only after a look that found no key code and no mouse button; the second then
// waits for the joystick.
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
    // An input set in pageInput takes the place of the platform's own.
    AvChooserInput &input = pageInput != nullptr ? *pageInput : platform;
    WaitForInputRelease(input);
    KwArray<AvResultLine> lines;
    int accomplished = 0;
    // The lines are gathered once before the loop, so the result stays fixed while the page is
    // shown.
    GetMissionResultLines(lines, accomplished);
    for (;;) {
        AvProcessMessages();
        const int key = input.PopKeyCode();
        // ESC and the mouse leave before the frame is drawn, SPACE and the joystick after it.
        if (key == AVKEY_ESC || MouseButtonDown(input) == 1) {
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

// Returns the key code popped in the last pass: ESC or SPACE when a key ended the page, and
// possibly 0 when a mouse or joystick button did.
int AvSimulation::ShowScore()
{
    AvChooserInput platform;
    AvChooserInput &input = pageInput != nullptr ? *pageInput : platform;
    WaitForInputRelease(input);
    // With no holder or no credits this is -1, so the scroll position stays at 0. Three credits
    // let it run from 0 to 2.
    const int last = GetWeaponHolder() != nullptr ? GetWeaponHolder()->GetKillCredits().GetN() - 1 : -1;
    int first = 0, key = 0;
    for (;;) {
        AvProcessMessages();
        key = input.PopKeyCode();
        if (key == AVKEY_ESC || MouseButtonDown(input) == 1) {
            break;
        }
        // The held state is read instead of the key queue, so holding the key scrolls one credit
        // per frame.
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
    int y = DrawPlayerLines(*this) + kLineHeight;
    AvDrawString(200, 96, "-- SCORE DETAILS -- (Up/Down key to scroll)", green);
    Tally air{"PENALTY(AIR) : %d", "SCORE(AIR) : %d", "KILLED %d AIRPLANES", "NO AIR COMBAT"};
    Tally ground{"PENALTY(GND) : %d", "SCORE(GND) : %d", "KILLED %d GROUND TARGETS", "NO AIR STRIKE"};
    // Must come before the tallies are drawn, because it fills them.
    DrawKillLines(*this, firstLine, air, ground);
    air.Draw(y);
    ground.Draw(y);
    // A negative total is shown as 0: air 3 and ground -5 give 0, while the ground line above
    // still shows the penalty of 5.
    DrawLine(8, y, "TOTAL SCORE : %d", air.sum + ground.sum > 0 ? air.sum + ground.sum : 0);
    AvDrawString(8, y + kLineHeight, "SPACE KEY TO EXIT", RandomPromptColor());
}
