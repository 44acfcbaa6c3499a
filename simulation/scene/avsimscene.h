#ifndef AVSIMSCENE_H
#define AVSIMSCENE_H

// AvSimScene: the drawing of the running flight, and the only part of the
// simulation that calls the platform's drawing (world/seams). One frame is
// the camera's eye, sky and ground with the fields' maps and the shadows,
// then the objects in depth slices from far to near (each slice clears the
// depth buffer, neighbours overlap by 1 m), the effects (trails, weapons,
// explosions, clouds, wires), the overlay (cockpit, head-up display,
// indicators, warnings, texts) and the frame shown. It also draws the
// full-window pages after a flight (mission result, score).
//
// It reads the object table, the field queries, the conditions, the
// camera, the clock, the player's controls, the timed messages, the
// weapon and explosion stores, the replay caption and the mission line.

#include "core/kwarray.h"
#include "geometry/kwcolor.h"
#include "geometry/kwmatrix.h"
#include "core/kwstring.h"
#include "simulation/mission/avmissiongoal.h"
#include "world/cockpit/avheadupdisplay.h"
#include "world/cockpit/avinstrumentpanel.h"
#include "world/seams/avdrawframe.h"

class AvAirplane;
class AvExistence;
class AvGround;
class AvILS;
class AvSimCamera;
class AvSimConditions;
class AvSimMessages;
class AvSimMission;
class AvSimObjects;
class AvSimQueries;
class AvSimRecorder;
class AvSimUserControl;
class KwShellVisual;
struct AvHudSymbols;
struct AvRadarScope;
struct AvSimClock;
struct AvSimControls;
struct AvWeaponStores;

class AvSimScene
{
public:
    AvSimScene(const AvSimObjects &objects, const AvSimQueries &queries, AvSimConditions &conditions,
               AvSimCamera &camera, const AvSimClock &clock, const AvSimControls &controls,
               const AvSimMessages &messages, const AvWeaponStores &stores, const AvSimRecorder &recorder,
               const AvSimMission &mission);
    AvSimScene(const AvSimScene &) = delete;
    AvSimScene &operator=(const AvSimScene &) = delete;

    // ---- the frame (avsimscene.cpp) ----
    // One frame in the view mode: the demonstration switch leaves out the
    // pilot's warnings, the clock switch shows the simulated time.
    void DrawFrame(const double *frameTime, int demonstration, int showClock, int mode);
    // The frame into the main window in the requested view mode, then into
    // each open child window in its own (the camera put back afterwards).
    void DrawWindows(double frameTime, int demonstration);
    // The frame drawn but not shown, so it can still be read back.
    void DrawFrameScene(const double *frameTime, int demonstration, int showClock, int mode);
    void ShowFrame();
    void GetProjection(AvProjection &projection) const;
    const KwMatrix4x4 &GetViewMatrix() const
    {
        return viewMatrix;
    }
    double GetFramesPerSecond() const
    {
        return rate.perSecond;
    }

    // ---- the overlay (avsimsceneoverlay.cpp, avsimscenesights.cpp) ----
    void DrawOverlay(int demonstration, int showClock);
    // The open in-flight menu is drawn by the user control (null: none).
    void SetMenus(const AvSimUserControl *m)
    {
        cockpit.menus = m;
    }
    // The head-up pieces, each on its own (the overlay calls them): the
    // labels and lock circles of the other airplanes and the ground
    // targets' crosses; the gun's lead circle; the bomb's impact circle;
    // the radar scope.
    void DrawHudTargetMarkers() const;
    void DrawGunSight() const;
    void DrawBombSight() const;
    void DrawRadar();
    // The scope's record for a frame of that place (the player must exist).
    void FillRadarScope(AvRadarScope &s, int x0, int y0, int x1, int y1) const;
    // The player airplane's panel (null with a head-up display), read from
    // its panel file when the player changes.
    AvInstrumentPanel *PlayerPanel();

    // ---- the pages (avsimscenepages.cpp) ----
    // One frame of the mission-result page, not shown.
    void DrawMissionResultPage(const KwArray<AvResultLine> &lines, int accomplished) const;
    // One frame of the score page with the kill lines from that position of
    // the kill-credit list on, not shown.
    void DrawScorePage(int firstLine) const;

private:
    // The frame rate over half a second of simulated time at a time.
    struct FrameRate
    {
        int count = 0;
        double timeSum = 0.0, perSecond = 0.0, nextUpdate = 0.0;
        void Count(double frameTime, double now);
    };

    const AvSimObjects &objects;
    const AvSimQueries &queries;
    AvSimConditions &conditions;
    AvSimCamera &camera;
    const AvSimClock &clock;
    const AvSimControls &controls;
    const AvSimMessages &messages;
    const AvWeaponStores &stores;
    const AvSimRecorder &recorder;
    const AvSimMission &mission;
    KwMatrix4x4 viewMatrix;
    double fogDistance = 20000.0;
    // The current depth slice: near, far and the magnification handed to
    // the models' culling.
    double currentNear = 0.1, currentFar = 20000.0, currentMagnification = 1.0;
    // The airplanes standing on a carrier's deck, drawn over the rest of a
    // slice, each with its carrier.
    KwArray<AvAirplane *, 32> deckAirplanes;
    KwArray<AvGround *, 32> deckCarriers;
    FrameRate rate;
    // The menus the overlay draws, and the player airplane's panel with the
    // file it was read from.
    struct Cockpit
    {
        const AvSimUserControl *menus = nullptr;
        AvInstrumentPanel panel;
        KwString file;
        int ready = 0;
    } cockpit;

    KwRgbColor FogColor() const;
    void PrepareFrame();
    void SetFarProjection();
    void SetSliceProjection(double nearZ, double farZ);
    void SetDefaultProjection();
    void DrawGroundLayer();
    void DrawShadows(double slope);
    void DrawObjects();
    AvGround *DeckUnder(const AvAirplane &a) const;
    void DrawAirplanes(int flags);
    void DrawMountedWeapons(const AvAirplane &a, int coarse);
    void DrawGrounds(int flags);
    void DrawByDetail(AvExistence &e, int option, int near, int flags, double slope);
    void DrawFieldsAndClouds();
    void DrawDeckAirplanes();
    void DrawCockpitStick();

    // ---- the effects (avsimsceneeffects.cpp) ----
    void DrawTrails();
    void DrawWeapons(int flags);
    void DrawExplosions();
    void DrawSolidClouds();
    void DrawArrestingWires();
    AvHeadUpDisplay PlacedHud() const;
    void DrawBlackOut();

    // ---- the overlay ----
    static KwShellVisual *DefaultCockpit();
    int ShowsHud() const;
    double PlayerAirspeed() const;
    void DrawCockpit();
    void DrawSights();
    void ListHudTargetMarkers(AvHudSymbols &symbols) const;
    void DrawLockCircles(AvHudSymbols &symbols, const AvHeadUpDisplay &hud) const;
    void DrawInstruments();
    void DrawVorIndicator(int width);
    void DrawIlsMonitor(int width, int height);
    const AvILS *FlownIls(const KwVec3 &rear) const;
    void DrawWarnings(int demonstration, int width, int height);
    void DrawOverlayTexts(int demonstration, int showClock, int width);
};

#endif
