// The drawing of the full-window pages after a flight: one frame of the
// mission result or of the score, with the prompt in a colour drawn at
// random each frame. The pages' loops show the frames (avsimpages.cpp).

#include <stdio.h>

#include "core/avrandom.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/scene/avsimscene.h"
#include "simulation/shared/avweaponstores.h"
#include "world/airplane/avairplanestate.h"
#include "world/seams/avdraw2d.h"
#include "world/weapons/avkillscore.h"
#include "world/weapons/avweaponholder.h"

namespace {

const int kLineHeight = 16;  // pixels
const KwRgbColor pageRed(1.0, 0.0, 0.0), pageGreen(0.0, 1.0, 0.0);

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
    AvDrawString(x, y, text, pageGreen);
    y += kLineHeight;
}

// The kills of one kind (airplanes or ground targets) as the score page
// sums them: the credits that scored, their points, the positive ones.
struct Tally
{
    const char *penalty, *score, *kills, *none;
    int scored = 0, sum = 0, killed = 0;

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
        if (scored == 0) {
            AvDrawString(8, y, none, pageGreen);
            y += kLineHeight;
            return;
        }
        DrawLine(8, y, sum < 0 ? penalty : score, sum < 0 ? -sum : sum);
        DrawLine(8, y, kills, killed);
    }
};

// Name, final state and own facilities of the player airplane; the y of
// the last line.
int DrawPlayerLines(const AvSimObjects &objects)
{
    const AvAirplane *player = objects.GetPlayerAirplane();
    if (player == nullptr) {
        AvDrawString(8, 36, "NO PLAYER PLANE", pageGreen);
        return 36;
    }
    char text[320];
    snprintf(text, sizeof(text), "PLAYER FLEW :%s", player->GetProperty().GetIdentifier());
    AvDrawString(8, 36, text, pageGreen);
    snprintf(text, sizeof(text), "FINAL STATE :%s", StateText(player->GetLastRecordedState()));
    AvDrawString(8, 52, text, pageGreen);
    AvDrawString(8, 68, "FACILITIES", pageGreen);
    int alive = 0, destroyed = 0;
    for (int i = 0; i < objects.Grounds().GetN(); ++i) {
        const AvGround *g = objects.GetGroundById(i);
        if (g->primaryTarget == 1 && g->iff == player->iff) {
            alive += g->GetLastRecordedState() == 0 ? 1 : 0;
            destroyed += g->GetLastRecordedState() != 0 ? 1 : 0;
        }
    }
    snprintf(text, sizeof(text), "ALIVE:%d  DESTROYED:%d", alive, destroyed);
    AvDrawString(8, 84, text, pageGreen);
    return 84;
}

// Every kill credit that scores for the player, numbered, into its tally;
// drawn from that position of the credit list on.
void DrawKillLines(const AvSimObjects &objects, const AvWeaponHolder *weapons, int firstLine, Tally &air,
                   Tally &ground)
{
    const int n = weapons != nullptr ? weapons->GetKillCredits().GetN() : 0;
    int number = 0, y = 112;
    for (int i = 0; i < n; ++i) {
        const AvKillCredit &c = weapons->GetKillCredits()[i];
        char text[256];
        const int airPoints = AvScoreAirKill(c, text, sizeof(text), objects, objects.GetPlayerAirplane());
        const int points =
            airPoints != 0 ? airPoints : AvScoreGroundKill(c, text, sizeof(text), objects, objects.GetPlayerAirplane());
        if (points == 0) {
            continue;
        }
        (airPoints != 0 ? air : ground).Add(points);
        ++number;
        if (i >= firstLine) {
            char line[300];
            snprintf(line, sizeof(line), "[%3d] %s", number, text);
            AvDrawString(200, y, line, pageGreen);
            y += kLineHeight;
        }
    }
}

KwRgbColor RandomPromptColor()
{
    const int r = AvRand() % 256, g = AvRand() % 256, b = AvRand() % 256;
    KwRgbColor color;
    color.SetClampedBytes(r, g, b);
    return color;
}

}  // namespace

void AvSimScene::DrawScorePage(int firstLine) const
{
    AvBeginFrame(KwRgbColor(0, 0, 0));
    AvSet2DMode();
    AvDrawString(8, 20, "RESULT", pageGreen);
    int y = DrawPlayerLines(objects) + kLineHeight;
    AvDrawString(200, 96, "-- SCORE DETAILS -- (Up/Down key to scroll)", pageGreen);
    Tally air{"PENALTY(AIR) : %d", "SCORE(AIR) : %d", "KILLED %d AIRPLANES", "NO AIR COMBAT"};
    Tally ground{"PENALTY(GND) : %d", "SCORE(GND) : %d", "KILLED %d GROUND TARGETS", "NO AIR STRIKE"};
    DrawKillLines(objects, stores.weapons, firstLine, air, ground);
    air.Draw(y);
    ground.Draw(y);
    DrawLine(8, y, "TOTAL SCORE : %d", air.sum + ground.sum > 0 ? air.sum + ground.sum : 0);
    AvDrawString(8, y + kLineHeight, "SPACE KEY TO EXIT", RandomPromptColor());
}

// Two yellow frames, the verdict and the lines, and the prompt.
void AvSimScene::DrawMissionResultPage(const KwArray<AvResultLine> &lines, int accomplished) const
{
    int w, h;
    AvGetDrawingAreaSize(w, h);
    AvBeginFrame(KwRgbColor(0, 0, 0));
    AvSet2DMode();
    const KwRgbColor yellow(1, 1, 0);
    AvDrawRect2D(32, 32, w - 31, h - 31, yellow, 0);
    AvDrawRect2D(24, 24, w - 23, h - 23, yellow, 0);
    AvDrawString(48, 64, "<< MISSION RESULT >>", pageGreen);
    AvDrawString(48, 80, accomplished == 1 ? "** MISSION ACCOMPLISHED! **" : "MISSION FAILED",
                 accomplished == 1 ? pageGreen : pageRed);
    int y = 96;
    for (int i = 0; i < lines.GetN(); ++i, y += 16) {
        AvDrawString(48, y, lines[i].text.GetArray(), lines[i].color);
    }
    AvDrawString(48, y, "SPACE KEY TO GO", RandomPromptColor());
}
