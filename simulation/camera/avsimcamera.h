#ifndef AVSIMCAMERA_H
#define AVSIMCAMERA_H

// AvSimCamera: the views of the running flight. The view buttons, the
// demonstrations and the network rules write only the requested view mode
// (AVVIEWMODE) and the view targets; once per drawn frame the camera turns
// them into an eye position and attitude (ComputeViewpoint). Each mode has
// a small function of its own (avsimcameramodes.cpp); a view whose object
// is gone falls back to another mode, in the end the cockpit view.
//
// The view targets are held by search key, so a deleted object is simply
// no target. It reads the object table, the field queries, the flight
// options, the player's look offsets, the clock and the weapon store.

#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"
#include "simulation/shared/avviewmode.h"
#include "world/objects/avexistence.h"

class AvAirplane;
class AvGround;
class AvSimConditions;
class AvSimMessages;
class AvSimObjects;
class AvSimQueries;
struct AvSimClock;
struct AvSimControls;
struct AvWeaponStores;

// What the camera made of the requested view in the last frame.
struct AvCameraShot
{
    int mode = AVVIEW_COCKPIT;  // the mode used, fallbacks included
    double lookHeading = 0.0;   // the look-around offsets used, rad
    double lookPitch = 0.0;
    double zoom = 1.0;          // the mode's own magnification
    KwVec3 eye{0, 10, 0};
    KwAttitude attitude{0, 0, 0};
};

// The part of the camera that choosing a view changes: the request, the
// view targets, the spot point, the offset attitude and distance of the
// outside views, and the last shot.
struct AvCameraState
{
    int requestedViewMode;
    unsigned viewTargetKey, secondViewKey, viewGroundKey;
    KwVec3 spotPoint;
    KwAttitude cameraOffset;
    double cameraDistance;
    AvCameraShot shot;
};

class AvSimCamera
{
public:
    AvSimCamera(AvSimObjects &objects, const AvSimQueries &queries, const AvSimConditions &conditions,
                const AvSimControls &controls, AvSimMessages &messages, const AvSimClock &clock,
                const AvWeaponStores &stores);
    AvSimCamera(const AvSimCamera &) = delete;
    AvSimCamera &operator=(const AvSimCamera &) = delete;

    // ---- the camera of a frame (avsimcamera.cpp) ----
    // The camera of the mode for this frame into eye and attitude; the used
    // mode, look offsets and view zoom follow it (fallbacks included).
    void ComputeViewpoint(KwVec3 &eye, KwAttitude &attitude, int mode, const double *frameTime);
    // ComputeViewpoint into the camera's own eye, which the frame draws from.
    void AimEye(int mode, const double *frameTime)
    {
        ComputeViewpoint(shot.eye, shot.attitude, mode, frameTime);
    }
    // A sub-window's frame aims the eye elsewhere; the main window's shot
    // (the ghost camera's place among it) is put back after it.
    void RestoreShot(const AvCameraShot &s)
    {
        shot = s;
    }
    const AvCameraShot &GetShot() const
    {
        return shot;
    }
    // The shot the mode would give now, with the view targets as they are,
    // the camera's own state left as it was: for weighing views up.
    AvCameraShot PreviewShot(int mode);
    AvCameraState SaveState() const;
    void RestoreState(const AvCameraState &state);
    // The spot point of the outside views moves ahead of the player when the
    // player is farther than the distance from it (or always with force 1).
    void UpdateSpotPoint(double distance, int force);
    // The free camera of the ghost view, one step of dt seconds: the elevator
    // pitches it (within 72 degrees), the aileron turns it, FIREWEAPON and
    // SELECTWEAPON speed it forward and back; it stays 10 m above the fields.
    void MoveGhostCamera(double dt);
    int IsThirdAirplaneViewDisabled() const;
    int IsHudVisible() const;

    // ---- the request (avsimcamerabuttons.cpp) ----
    // A view button of the player (AVBUTTON_); the control mode is the user
    // control's (2: network observer).
    void ProcessViewButton(int function, int controlMode, int shiftHeld);
    void SetRequestedViewMode(int mode)
    {
        requestedViewMode = mode;
    }
    int GetRequestedViewMode() const
    {
        return requestedViewMode;
    }
    int GetExtraCameraIndex() const
    {
        return extraCameraIndex;
    }
    void SetViewTarget(AvAirplane *target);
    void SetSecondViewAirplane(AvAirplane *second);
    void SetViewGround(AvGround *ground);
    AvAirplane *GetViewTarget() const;
    AvAirplane *GetSecondViewAirplane() const;
    AvGround *GetViewGround() const;
    void SetTowerPosition(const KwVec3 &p)
    {
        towerPosition = p;
    }
    const KwVec3 &GetTowerPosition() const
    {
        return towerPosition;
    }
    void SetSpotPoint(const KwVec3 &p)
    {
        spotPoint = p;
    }
    const KwVec3 &GetSpotPoint() const
    {
        return spotPoint;
    }
    KwAttitude &GetCameraOffset()
    {
        return cameraOffset;
    }
    void SetCameraDistance(double factor)
    {
        cameraDistance = factor;
    }
    double GetCameraDistance() const
    {
        return cameraDistance;
    }
    double GetGhostSpeed() const
    {
        return ghostSpeed;
    }
    double GetUserZoom() const
    {
        return userZoom;
    }

private:
    AvSimObjects &objects;  // written only by the change-airplane button (the player)
    const AvSimQueries &queries;
    const AvSimConditions &conditions;
    const AvSimControls &controls;
    AvSimMessages &messages;
    const AvSimClock &clock;
    const AvWeaponStores &stores;
    int requestedViewMode = AVVIEW_COCKPIT;
    int extraCameraIndex = 0;
    unsigned viewTargetKey = AVEXISTENCE_NO_KEY;
    unsigned secondViewKey = AVEXISTENCE_NO_KEY;
    unsigned viewGroundKey = AVEXISTENCE_NO_KEY;
    int towerIndex = 0;
    KwVec3 towerPosition{0, 0, 0};
    KwVec3 spotPoint{0, 0, 0};
    double ghostSpeed = 0.0;
    double userZoom = 1.0;
    KwAttitude cameraOffset{0.0, -0.3490658503988659, 0.0};
    double cameraDistance = 2.0;  // of the collision radius, for the outside and spot-plane views
    AvCameraShot shot;

    const AvAirplane *ViewedAirplane() const;
    void NextCockpitView(const AvAirplane &player);
    void ChangeAirplane(int controlMode);
    void ChooseCarrierView();
    void ChooseTowerView(int shiftHeld);

    // ---- each mode's camera (avsimcameramodes.cpp) ----
    void CameraOfMode(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt);
    void FallBack(KwVec3 &eye, KwAttitude &att, int mode, double dt);
    int CockpitCamera(KwVec3 &eye, KwAttitude &att, const AvAirplane &v, double lookHeading, double lookPitch);
    void CockpitView(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt);
    void LookAroundView(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt);
    void Outside1View(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt);
    void Outside2View(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt);
    void Outside3View(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt);
    void Outside4View(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt);
    void ComputerAirplaneView(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt);
    void WeaponView(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt);
    void AirToAirView(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt);
    void SideView(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt);
    void CarrierView(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt);
    void OutsideFixedView(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt);
    void ChaseView(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt);
    void TowerView(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt);
    void GroundTargetView(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt);
    void SpotPlaneView(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt);
    void LockedTargetView(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt);
    void TurningView(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt);
    void ExtraCameraView(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt);
};

#endif
