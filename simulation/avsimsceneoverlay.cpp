// What is drawn over the scene: the own airplane and cockpit around the
// eye, the VOR box and ILS monitor, the warnings, the pause and quit texts,
// the mission text, the timed messages and the clock. Texts that may come
// from outside (tags, user names, chat) are drawn as they are, never used
// as a format.

#include <stdio.h>

#include "simulation/avsimcamera.h"
#include "simulation/avsimclock.h"
#include "simulation/avsimconditions.h"
#include "simulation/avsimcontrols.h"
#include "simulation/avsimmessages.h"
#include "simulation/avsimmission.h"
#include "simulation/avsimobjects.h"
#include "simulation/avsimqueries.h"
#include "simulation/avsimrecorder.h"
#include "simulation/avsimscene.h"
#include "simulation/avweaponstores.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/airplane/avairplanestate.h"
#include "world/seams/avdraw2d.h"
#include "world/seams/avwindow.h"
#include "world/ground/avils.h"
#include "world/objects/avvisual.h"
#include "world/cockpit/avvorindicator.h"

// Draws in two stages: first the cockpit in three dimensions, then the flat texts and instruments,
// each in window coordinates measured from the width and height fetched in between. The view mode,
// eye and HUD visibility come from the camera, so its shot must be up to date before the call. The
// airplane comes from the object table and may be null or dead, in which case the cockpit is left
// out. Secondary windows get the instruments and warnings but not the status texts.
void AvSimScene::DrawOverlay(int demonstration, int showClock)
{
    const int &usedViewMode = camera.GetShot().mode;
    AvAirplane *player = objects.GetPlayerAirplane();
    // Scene drawing still pending has to go out before the cockpit pass or the 2D mode changes the
    // projection it was made for.
    AvFlushDrawing();
    const int cockpit = usedViewMode == AVVIEW_COCKPIT || usedViewMode == AVVIEW_BOMBING ||
                        usedViewMode == AVVIEW_EXTRACAMERA;
    if (player != nullptr && player->IsAlive() && (cockpit || camera.IsHudVisible() == 1)) {
        DrawCockpit();
    }
    AvSet2DMode();
    DrawHeadUpDisplay();
    int w, h;
    AvGetDrawingAreaSize(w, h);
    if (camera.IsHudVisible() == 1) {
        DrawVorIndicator(w);
        DrawIlsMonitor(w, h);
    }
    DrawWarnings(demonstration, w, h);
    if (AvIsMainWindowCurrent() == 1) {
        DrawOverlayTexts(demonstration, showClock, w);
    }
}

// The own airplane and its cockpit drawn around the eye, in coordinates
// centred on the airplane, so they stand still with the camera; then the
// scene's projection comes back with a clear depth buffer.
void AvSimScene::DrawCockpit()
{
    const KwVec3 &eyePosition = camera.GetShot().eye;
    const KwAttitude &eyeAttitude = camera.GetShot().attitude;
    const int &usedViewMode = camera.GetShot().mode;
    const int extraCameraIndex = camera.GetExtraCameraIndex();
    AvAirplane *player = objects.GetPlayerAirplane();
    const AvFlightConfig &config = conditions.GetFlightConfig();
    const AvAirplaneProperty &p = player->GetProperty();
    // The index is checked against the airplane's own camera list, so one outside 0 to N-1 falls
    // back to the cockpit position.
    const int extra = usedViewMode == AVVIEW_EXTRACAMERA && extraCameraIndex >= 0 &&
                      extraCameraIndex < p.data.extraCameras.GetN();
    // Only the rotated offset from the airplane's centre, without its world position: the pass
    // works with small numbers near the origin.
    const KwVec3 q = player->GetAttitude() * (extra ? p.data.extraCameras[extraCameraIndex].position
                                                    : p.GetCockpitPosition());
    // Undoes the eye's attitude with negated angles in the order bank, pitch, heading, and takes
    // the eye's offset away, so that the eye becomes the origin of the view.
    KwMatrix4x4 view;
    view.SetIdentity();
    view.RotateByBank(-eyeAttitude.b());
    view.RotateByPitch(-eyeAttitude.p());
    view.RotateByHeading(-eyeAttitude.h());
    view.Translate(q * -1.0);
    AvSet3DMode(q, eyeAttitude, 0);
    // In the bombing view, or an outside view with the HUD on, nothing is drawn here; just the
    // projection calls around this block run.
    if (usedViewMode == AVVIEW_COCKPIT || usedViewMode == AVVIEW_EXTRACAMERA) {
        AvProjection projection;
        GetProjection(projection);
        // Cancels the world position: an airplane at (1000, 200, 500) gets the offset (-1000,
        // -200, -500) and so lands on the origin that q is measured from.
        const KwVec3 centre = player->GetPosition() * -1.0;
        const int later = config.transparency == 1 && config.transparencyLater == 1;
        // The flags are bits. With later transparency the airplane is drawn twice, with 1 and then
        // 2; otherwise once with 3, both bits together, and the 0 is skipped.
        for (int flags : {later ? 1 : 3, later ? 2 : 0}) {
            if (flags != 0) {
                player->DrawWithOffset(0, view, currentNear, currentFar, projection.tangent, centre, flags);
            }
        }
        if (player->GetCockpitVisual() != nullptr) {
            player->GetCockpitVisual()->DrawSimple(KwVec3(0, 0, 0), player->GetAttitude());
        }
    }
    AvFlushDrawing();
    AvSet3DMode(eyePosition, eyeAttitude, 1);
}

// The selected VOR's box across the top.
void AvSimScene::DrawVorIndicator(int w)
{
    AvAirplane *player = objects.GetPlayerAirplane();
    const AvAirplaneProperty &p = player->GetProperty();
    const AvGround *vor = p.GetVor();
    if (vor == nullptr) {
        return;
    }
    // Integer arithmetic scales the box with the window: a width of 1200 gives x 720, width 200
    // and height 160.
    AvDrawVorDmeIndicator(36 * w / 60, 10, w / 6, 8 * (w / 6) / 10, p.GetVorObs(), &vor->GetProperty(),
                          vor->tag.GetArray(), player->GetPosition());
}

// With the ILS monitor on: the needles of the ILS most nearly ahead of the
// rear wheels, or a note that none is in range.
void AvSimScene::DrawIlsMonitor(int w, int h)
{
    AvAirplane *player = objects.GetPlayerAirplane();
    const AvFlightConfig &config = conditions.GetFlightConfig();
    const AvAirplaneProperty &p = player->GetProperty();
    // An airplane without a HUD shows the needles here only when the instrument panel is switched
    // off.
    if (p.GetMonitorIls() != 1 || (!p.HasHud() && config.noInstrumentPanel != 1)) {
        return;
    }
    KwVec3 rear;
    p.GetRearGearPosition(rear);
    const AvILS *ils = queries.FindIlsAhead(rear, player->GetAttitude());
    const KwRgbColor hud(0.0, 1.0, 0.0);
    if (ils == nullptr) {
        AvDrawString(w / 2 - 40, h / 4, "NO ILS DETECTED", hud);
    } else {
        ils->DrawIndicator(rear, hud);
    }
}

// An airplane still active can show the overrun lines and a stall together, as they sit at
// different heights; an inactive one shows just the reason it ended.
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
        // Causes other than 9 and 6 leave the text null and draw nothing.
        const char *text = cause == 9 ? "TAIL STRIKE!!" : (cause == 6 ? "OVERRUN!!" : nullptr);
        if (text != nullptr) {
            AvDrawString(w / 2 - 40, h / 4 + 20, text, red);
        }
    } else if (demonstration != 1 && p.GetAirplaneState() == AVSTATE_STALL) {
        AvDrawString(w / 2 - 30, h / 2, "STALL", yellow);
    }
}

// Stacks the lines down the left edge: y starts at 20 and moves on by 18 only when a line is
// drawn, so no gaps appear. Paused with one quit press gives lines at 20 and 38, and the next at
// 56.
void AvSimScene::DrawOverlayTexts(int demonstration, int showClock, int w)
{
    const double ghostSpeed = camera.GetGhostSpeed();
    AvAirplane *player = objects.GetPlayerAirplane();
    const KwRgbColor white(1, 1, 1), green(0, 1, 0), black(0, 0, 0);
    int y = 20;
    if (controls.paused == 1) {
        AvDrawString(20, y, "*** PAUSE ***", white);
        y += 18;
    }
    // The confirmation takes the place of the hint for a stopped airplane, so the two never show
    // together.
    if (controls.quitCount >= 1) {
        AvDrawString(20, y, "Press ESC Once More to Quit", green);
        y += 18;
    } else if (demonstration != 1 && player != nullptr && player->GetProperty().GetAirplaneState() == AVSTATE_STOPPED) {
        AvDrawString(20, y, "Press ESC Twice to Terminate the Simulation", green);
        y += 18;
    }
    char buf[64];
    // Tests the requested mode, not the mode of the current shot that DrawOverlay and DrawCockpit
    // go by.
    if (camera.GetRequestedViewMode() == AVVIEW_GHOST) {
        snprintf(buf, sizeof(buf), "%.1lf m/s", ghostSpeed);
        AvDrawString(20, y, buf, green);
        y += 18;
    }
    // The mission's text wins over the replay caption. Both must be valid strings, since their
    // first character is read; empty means no line.
    const char *caption = mission.GetMissionText()[0] != 0 ? mission.GetMissionText() : recorder.GetReplayCaption();
    if (caption[0] != 0) {
        AvDrawString(20, y, caption, green);
        y += 18;
    }
    for (int i = 0; i < AVSIMULATION_NUM_TIMED_MESSAGE; ++i) {
        const char *text;
        double timeLeft;
        // The order of the test matters: text and timeLeft start uninitialised and are read only
        // after Get has returned 1.
        if (messages.Get(i, text, timeLeft) == 1 && timeLeft > 1e-05) {
            AvDrawString(20, y, text, green);
            y += 18;
        }
    }
    if (showClock == 1) {
        // Placed from the right edge and independent of y: at a width of 800 the box runs from 736
        // to 800 and the digits start at 744.
        AvDrawRect2D(w - 64, 0, w, 24, white, 1);
        snprintf(buf, sizeof(buf), "%.2lf", clock.now);
        AvDrawString(w - 56, 20, buf, black);
    }
}
