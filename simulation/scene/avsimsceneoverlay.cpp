// What is drawn over the scene: the own airplane and cockpit around the
// eye with the head-up symbols of the 3-D scene, then in 2-D the head-up
// texts or the instrument panel, the radar, the VOR and ILS indicators,
// the warnings, and in the main window the pause and quit texts, the open
// menu, the mission text, the timed messages and the clock. Texts that may
// come from outside (tags, user names, chat) are drawn as they are, never
// used as a format.

#include <math.h>
#include <stdio.h>

#include "simulation/camera/avsimcamera.h"
#include "simulation/shared/avsimclock.h"
#include "simulation/objects/avsimconditions.h"
#include "simulation/shared/avsimcontrols.h"
#include "simulation/shared/avsimmessages.h"
#include "simulation/mission/avsimmission.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/objects/avsimqueries.h"
#include "simulation/recorder/avsimrecorder.h"
#include "simulation/scene/avsimscene.h"
#include "simulation/usercontrol/avsimusercontrol.h"
#include "simulation/shared/avweaponstores.h"
#include "world/airplane/avairplanestate.h"
#include "world/cockpit/avheadupdisplay.h"
#include "world/cockpit/avhudsymbols.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/ground/avils.h"
#include "world/airplane/avautopilot.h"
#include "world/objects/avvisual.h"
#include "world/cockpit/avvorindicator.h"
#include "geometry/models/kwshellvisual.h"
#include "world/seams/avdraw2d.h"
#include "world/seams/avwindow.h"
#include "world/weapons/avweaponholder.h"

void AvSimScene::DrawOverlay(int demonstration, int showClock)
{
    const int &usedViewMode = camera.GetShot().mode;
    AvAirplane *player = objects.GetPlayerAirplane();
    AvFlushDrawing();
    const int cockpit = usedViewMode == AVVIEW_COCKPIT || usedViewMode == AVVIEW_BOMBING ||
                        usedViewMode == AVVIEW_EXTRACAMERA;
    if (player != nullptr && player->IsAlive() && (cockpit || camera.IsHudVisible() == 1)) {
        DrawCockpit();
        DrawSights();
    }
    AvSet2DMode();
    int w, h;
    AvGetDrawingAreaSize(w, h);
    if (camera.IsHudVisible() == 1) {
        DrawInstruments();
        DrawRadar();
        DrawVorIndicator(w);
        DrawIlsMonitor(w, h);
    }
    DrawWarnings(demonstration, w, h);
    if (AvIsMainWindowCurrent() == 1) {
        DrawOverlayTexts(demonstration, showClock, w);
    }
}

// The cockpit of the airplanes that have none of their own: the data
// folder's "aircraft/cockpit1.srf", read once for the whole program; null
// when it cannot be read.
KwShellVisual *AvSimScene::DefaultCockpit()
{
    static KwShellVisual shell;
    static int state = 0;  // 1 read, -1 unreadable
    if (state == 0) {
        state = shell.ReadSrfFile("aircraft/cockpit1.srf") == KWOK ? 1 : -1;
    }
    return state == 1 ? &shell : nullptr;
}

// 1 when the player's airplane shows the head-up display's texts and
// symbols (with a display of its own, or with the panel switched off).
int AvSimScene::ShowsHud() const
{
    const AvAirplane *player = objects.GetPlayerAirplane();
    return player != nullptr &&
           (player->GetProperty().HasHud() == 1 || conditions.GetFlightConfig().noInstrumentPanel == 1);
}

// The own airplane and its cockpit drawn around the eye, in coordinates
// centred on the airplane, so they stand still with the camera; then the
// head-up flight symbols, and the scene's projection back with a clear
// depth buffer.
void AvSimScene::DrawCockpit()
{
    const KwVec3 &eyePosition = camera.GetShot().eye;
    const KwAttitude &eyeAttitude = camera.GetShot().attitude;
    const int &usedViewMode = camera.GetShot().mode;
    const int extraCameraIndex = camera.GetExtraCameraIndex();
    AvAirplane *player = objects.GetPlayerAirplane();
    const AvFlightConfig &config = conditions.GetFlightConfig();
    const AvAirplaneProperty &p = player->GetProperty();
    const int extra = usedViewMode == AVVIEW_EXTRACAMERA && extraCameraIndex >= 0 &&
                      extraCameraIndex < p.data.extraCameras.GetN();
    const KwVec3 q = player->GetAttitude() * (extra ? p.data.extraCameras[extraCameraIndex].position
                                                    : p.GetCockpitPosition());
    KwMatrix4x4 view;
    view.SetIdentity();
    view.RotateByBank(-eyeAttitude.b());
    view.RotateByPitch(-eyeAttitude.p());
    view.RotateByHeading(-eyeAttitude.h());
    view.Translate(q * -1.0);
    AvSet3DMode(q, eyeAttitude, 0);
    if (usedViewMode == AVVIEW_COCKPIT || usedViewMode == AVVIEW_EXTRACAMERA) {
        AvProjection projection;
        GetProjection(projection);
        const KwVec3 centre = player->GetPosition() * -1.0;
        const int later = config.transparency == 1 && config.transparencyLater == 1;
        for (int flags : {later ? 1 : 3, later ? 2 : 0}) {
            if (flags != 0) {
                player->DrawWithOffset(0, view, currentNear, currentFar, projection.tangent, centre, flags);
            }
        }
        if (player->GetCockpitVisual() != nullptr) {
            player->GetCockpitVisual()->DrawSimple(KwVec3(0, 0, 0), player->GetAttitude());
        } else if (DefaultCockpit() != nullptr) {
            DefaultCockpit()->DrawPolygonByPolygon(KwVec3(0, 0, 0), player->GetAttitude());
        }
    }
    if (camera.IsHudVisible() == 1 && ShowsHud() == 1) {
        const AvHeadUpDisplay hud = PlacedHud();
        AvHudSymbols symbols;
        if (p.GetShowVelocityIndicator() == 1) {
            KwVec3 velocity;
            p.GetVelocity(velocity);
            hud.DrawVelocityIndicator(symbols, q, eyeAttitude, velocity);
        }
        hud.DrawFlightData(symbols, player->GetAttitude(), q, eyeAttitude);
        symbols.Draw();
    }
    AvFlushDrawing();
    AvSet3DMode(eyePosition, eyeAttitude, 1);
}

// The airspeed as the instruments show it: the ground track of the last
// step against the wind; 0 in the step after a pause.
double AvSimScene::PlayerAirspeed() const
{
    const AvAirplane *player = objects.GetPlayerAirplane();
    if (player == nullptr || player->previousStep <= 1e-05) {
        return 0.0;
    }
    const KwVec3 track = (player->GetPosition() - player->previousPosition) * (1.0 / player->previousStep);
    return (track - conditions.GetWeather().GetWind()).Length();
}

// The head-up texts, or the instrument panel of an airplane without a
// head-up display. The autopilot's line blinks, twice a second.
void AvSimScene::DrawInstruments()
{
    AvAirplane *player = objects.GetPlayerAirplane();
    if (player == nullptr) {
        return;
    }
    const double airspeed = PlayerAirspeed();
    if (ShowsHud() == 1) {
        const int shown = ((int)(2.0 * clock.now)) % 2 == 0 && player->GetAutopilot() != nullptr;
        PlacedHud().Draw(player->GetProperty(), shown ? 1 : 0, airspeed);
        return;
    }
    AvInstrumentPanel *panel = PlayerPanel();
    if (panel != nullptr) {
        panel->Draw(player->GetProperty(), &airspeed);
    }
}

// The selected VOR: on the panel's gauge, or in its box across the top.
void AvSimScene::DrawVorIndicator(int w)
{
    AvAirplane *player = objects.GetPlayerAirplane();
    if (player == nullptr) {
        return;
    }
    const AvAirplaneProperty &p = player->GetProperty();
    const AvGround *vor = p.GetVor();
    if (vor == nullptr) {
        return;
    }
    AvInstrumentPanel *panel = ShowsHud() == 1 ? nullptr : PlayerPanel();
    if (panel != nullptr) {
        panel->DrawVor(p.GetVorObs(), vor, player->GetPosition());
        return;
    }
    AvDrawVorDmeIndicator(36 * w / 60, 10, w / 6, 8 * (w / 6) / 10, p.GetVorObs(), &vor->GetProperty(),
                          vor->placement.tag.GetArray(), player->GetPosition());
}

// The ILS that the player's autopilot flies, while the rear wheels are
// within its range (ahead of its touch-down point and nearer than its
// range): a pilot on that approach reads its needles all the way, also
// where they stand at full deflection, on the downwind and base legs.
const AvILS *AvSimScene::FlownIls(const KwVec3 &rear) const
{
    AvAirplane *player = objects.GetPlayerAirplane();
    const AvAutopilot *pilot = player->GetAutopilot();
    const AvGround *g = pilot != nullptr ? objects.FindGroundBySearchKey(pilot->GetIlsGroundKey()) : nullptr;
    AvAircraftCarrierProperty *deck = g != nullptr ? g->GetProperty().GetAircraftCarrierProperty() : nullptr;
    double lateral, vertical;
    if (deck == nullptr || !g->IsAlive() || deck->GetILS().GetDeviation(lateral, vertical, rear) != 1) {
        return nullptr;
    }
    return &deck->GetILS();
}

// With the ILS monitor on: the needles of the ILS flown, else of the one
// most nearly ahead of the rear wheels (on the head-up display or the
// panel's gauge), or on the head-up display a note that none is in range.
void AvSimScene::DrawIlsMonitor(int w, int h)
{
    AvAirplane *player = objects.GetPlayerAirplane();
    if (player == nullptr || player->GetProperty().GetMonitorIls() != 1) {
        return;
    }
    const AvAirplaneProperty &p = player->GetProperty();
    KwVec3 rear;
    p.GetRearGearPosition(rear);
    const AvILS *ils = FlownIls(rear);
    if (ils == nullptr) {
        ils = queries.FindIlsAhead(rear, player->GetAttitude());
    }
    const KwRgbColor &hud = controls.hudColor;
    if (ShowsHud() == 1) {
        if (ils == nullptr) {
            AvDrawString(w / 2 - 40, h / 4, "NO ILS DETECTED", hud);
        } else {
            ils->DrawIndicator(rear, hud);
        }
        return;
    }
    AvInstrumentPanel *panel = PlayerPanel();
    double lateral, vertical;
    if (ils != nullptr && panel != nullptr && ils->GetDeviation(lateral, vertical, rear) == 1) {
        panel->DrawIls(lateral * KW_PI / 180.0, vertical * KW_PI / 180.0, ils->GetRunwayHeading());
    }
}

void AvSimScene::DrawWarnings(int demonstration, int w, int h)
{
    AvAirplane *player = objects.GetPlayerAirplane();
    if (player == nullptr) {
        return;
    }
    const KwRgbColor red(1, 0, 0), yellow(1, 1, 0);
    const AvAirplaneProperty &p = player->GetProperty();
    if (p.IsActive() && p.GetOverrunFlag()) {
        AvDrawString(w / 2 - 72, h / 4 + 20, "!!!!UNPAVED FIELD!!!!", red);
        AvDrawString(w / 2 - 72, h / 4 + 40, "!!!!   OVERRUN   !!!!", red);
    }
    if (!p.IsActive()) {
        const int cause = p.GetStateCause();
        const char *text = cause == 9 ? "TAIL STRIKE!!" : (cause == 6 ? "OVERRUN!!" : nullptr);
        if (text != nullptr) {
            AvDrawString(w / 2 - 40, h / 4 + 20, text, red);
        }
        return;
    }
    if (demonstration == 1) {
        return;
    }
    if (stores.weapons != nullptr && stores.weapons->IsWeaponAimedAt(player) == 1) {
        AvDrawString(w / 2 - 40, h / 2, "!!MISSILE!!", red);
    } else if (queries.IsLockedOn(player) == 1) {
        AvDrawString(w / 2 - 80, h / 2, "!!YOU ARE LOCKED ON!!", red);
    } else if (p.GetAirplaneState() == AVSTATE_STALL) {
        AvDrawString(w / 2 - 30, h / 2, "STALL", yellow);
    }
}

void AvSimScene::DrawOverlayTexts(int demonstration, int showClock, int w)
{
    const double ghostSpeed = camera.GetGhostSpeed();
    AvAirplane *player = objects.GetPlayerAirplane();
    const KwRgbColor white(1, 1, 1), green(0, 1, 0), black(0, 0, 0);
    int x = 20, y = 20;
    if (controls.paused == 1) {
        AvDrawString(x, y, "*** PAUSE ***", white);
        y += 18;
    }
    if (controls.escapeCount >= 1) {
        AvDrawString(x, y, "Press ESC Once More to Quit", green);
        y += 18;
    } else if (demonstration != 1 && player != nullptr && player->GetProperty().GetAirplaneState() == AVSTATE_STOPPED) {
        AvDrawString(x, y, "Press ESC Twice to Terminate the Simulation", green);
        y += 18;
    }
    char buf[64];
    if (camera.GetRequestedViewMode() == AVVIEW_GHOST) {
        snprintf(buf, sizeof(buf), "%.1lf m/s", ghostSpeed);
        AvDrawString(x, y, buf, green);
        y += 18;
    }
    if (cockpit.menus != nullptr) {
        cockpit.menus->DrawMenus(x, y);
    }
    const char *caption = mission.GetMissionText()[0] != 0 ? mission.GetMissionText() : recorder.GetReplayCaption();
    if (caption[0] != 0) {
        AvDrawString(x, y, caption, green);
        y += 18;
    }
    for (int i = 0; i < AVSIMULATION_NUM_TIMED_MESSAGE; ++i) {
        const char *text;
        double timeLeft;
        if (messages.Get(i, text, timeLeft) == 1 && timeLeft > 1e-05) {
            AvDrawString(x, y, text, green);
            y += 18;
        }
    }
    if (showClock == 1) {
        AvDrawRect2D(w - 64, 0, w, 24, white, 1);
        snprintf(buf, sizeof(buf), "%.2lf", clock.now);
        AvDrawString(w - 56, 20, buf, black);
    }
}
