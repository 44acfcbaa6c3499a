// The camera of a frame: the view targets, the viewed airplane, the spot
// point of the outside views, whether the head-up display shows, and the
// free camera of the ghost view.

#include "simulation/camera/avsimcamera.h"

#include <math.h>

#include "core/kwconstants.h"
#include "simulation/camera/avsimcameralocal.h"
#include "simulation/shared/avsimclock.h"
#include "simulation/objects/avsimconditions.h"
#include "simulation/shared/avsimcontrols.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/objects/avsimqueries.h"
#include "world/input/avcontrolnames.h"

using namespace avcamera;

// Keeps references to everything it is given, so all of these objects must outlive the camera.
AvSimCamera::AvSimCamera(AvSimObjects &o, const AvSimQueries &q, const AvSimConditions &c, const AvSimControls &k,
                         AvSimMessages &m, const AvSimClock &t, const AvWeaponStores &s)
    : objects(o), queries(q), conditions(c), controls(k), messages(m), clock(t), stores(s)
{
}

// Null clears the target by storing AVEXISTENCE_NO_KEY, which GetViewTarget answers with null
// without a search.
void AvSimCamera::SetViewTarget(AvAirplane *target)
{
    viewTargetKey = target != nullptr ? target->GetSearchKey() : AVEXISTENCE_NO_KEY;
}

void AvSimCamera::SetSecondViewAirplane(AvAirplane *second)
{
    secondViewKey = second != nullptr ? second->GetSearchKey() : AVEXISTENCE_NO_KEY;
}

void AvSimCamera::SetViewGround(AvGround *ground)
{
    viewGroundKey = ground != nullptr ? ground->GetSearchKey() : AVEXISTENCE_NO_KEY;
}

// The key is looked up again at each call, so the result can turn null between calls without
// anyone clearing the target.
AvAirplane *AvSimCamera::GetViewTarget() const
{
    return viewTargetKey != AVEXISTENCE_NO_KEY ? objects.FindAirplaneBySearchKey(viewTargetKey) : nullptr;
}

AvAirplane *AvSimCamera::GetSecondViewAirplane() const
{
    return secondViewKey != AVEXISTENCE_NO_KEY ? objects.FindAirplaneBySearchKey(secondViewKey) : nullptr;
}

AvGround *AvSimCamera::GetViewGround() const
{
    return viewGroundKey != AVEXISTENCE_NO_KEY ? objects.FindGroundBySearchKey(viewGroundKey) : nullptr;
}

// The option stops counting once all airplanes play a record, so a full replay can be watched from
// any airplane.
int AvSimCamera::IsThirdAirplaneViewDisabled() const
{
    const AvFlightConfig &config = conditions.GetFlightConfig();
    return config.noExternalAirplaneView == 1 && objects.AllAirplanesPlayingRecord() != 1 ? 1 : 0;
}

// Judges by the mode and state left in the last shot, so the camera must have been computed for
// the frame first. Without a living player the answer is 0 in every mode.
int AvSimCamera::IsHudVisible() const
{
    AvAirplane *player = objects.GetPlayerAirplane();
    const AvFlightConfig &config = conditions.GetFlightConfig();
    const AvFlightControl &flightControl = controls.flight;
    if (player == nullptr || !player->IsAlive()) {
        return 0;
    }
    // The limit is about 0.1745 rad. In the cockpit both look offsets must stay below it: 9
    // degrees to the side still shows the display, 10 degrees hides it.
    const double limit = 10.0 * KW_PI / 180.0;
    if (shot.mode == AVVIEW_COCKPIT) {
        return fabs(flightControl.viewHeading) < limit && fabs(flightControl.viewPitch) < limit ? 1 : 0;
    }
    static const int outside[] = {1, 2, 3, 4, 9, 13, 14};
    for (int m : outside) {
        if (config.hudAlways == 1 && shot.mode == m) {
            return 1;
        }
    }
    return 0;
}

// The player's airplane is taken whether or not it is alive. Without a player the first airplane
// stands in, unless views of other airplanes are disabled; null means there is nothing to view.
const AvAirplane *AvSimCamera::ViewedAirplane() const
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    AvAirplane *player = objects.GetPlayerAirplane();
    if (player != nullptr) {
        return player;
    }
    if (IsThirdAirplaneViewDisabled() == 1 || airplanes.GetN() == 0) {
        return nullptr;
    }
    return airplanes[0];
}

void AvSimCamera::UpdateSpotPoint(double distance, int force)
{
    AvAirplane *player = objects.GetPlayerAirplane();
    if (player == nullptr) {
        return;
    }
    const KwVec3 &p = player->GetPosition();
    // The point stays put while the player is within the distance, so an outside view sees the
    // airplane fly past instead of moving along with it.
    if (force != 1 && (p - spotPoint).Length() < distance) {
        return;
    }
    // The offset is turned by the player's attitude and its third part grows with the distance: a
    // distance of 400 gives 100. A diving attitude can push the point down, hence the floor of 5
    // on its height.
    spotPoint = p + Local(player->GetAttitude(), 20.0, 5.0, distance / 4.0);
    if (spotPoint.y() < 5.0) {
        spotPoint.SetY(5.0);
    }
}

void AvSimCamera::ComputeViewpoint(KwVec3 &eye, KwAttitude &attitude, int mode, const double *frameTime)
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    AvAirplane *player = objects.GetPlayerAirplane();
    const AvFlightControl &flightControl = controls.flight;
    // These are reset for each shot before the mode's own function runs, so a zoom or mode set by
    // an earlier view does not carry over.
    shot.zoom = 1.0;
    shot.lookHeading = flightControl.viewHeading;
    shot.lookPitch = flightControl.viewPitch;
    shot.mode = mode;
    // The ghost view leaves eye and attitude as they are, because MoveGhostCamera advances them in
    // the shot from step to step.
    if (mode == AVVIEW_GHOST) {
        return;
    }
    const AvAirplane *v = ViewedAirplane();
    if (v == nullptr) {
        eye = KwVec3(0, 10, 0);
        attitude = KwAttitude(0, 0, 0);
        return;
    }
    // Indexing airplanes[0] is valid here: with no player, v can be non-null only if the list has
    // an entry.
    if (GetViewTarget() == nullptr) {
        SetViewTarget(player != nullptr ? player : airplanes[0]);
    }
    // Overwrites the stored target, so one chosen earlier is lost while other airplanes may not be
    // viewed.
    if (IsThirdAirplaneViewDisabled() == 1) {
        viewTargetKey = v->GetSearchKey();
    }
    CameraOfMode(eye, attitude, mode, *v, frameTime != nullptr ? *frameTime : 0.0);
}

AvCameraState AvSimCamera::SaveState() const
{
    // The values are matched to AvCameraState by position, so their order must follow its
    // declaration, and RestoreState must copy the same set.
    return AvCameraState{requestedViewMode, viewTargetKey, secondViewKey, viewGroundKey,
                         spotPoint,         cameraOffset,  cameraDistance, shot};
}

void AvSimCamera::RestoreState(const AvCameraState &s)
{
    requestedViewMode = s.requestedViewMode;
    viewTargetKey = s.viewTargetKey;
    secondViewKey = s.secondViewKey;
    viewGroundKey = s.viewGroundKey;
    spotPoint = s.spotPoint;
    cameraOffset = s.cameraOffset;
    cameraDistance = s.cameraDistance;
    shot = s.shot;
}

// Runs the real camera with a time step of zero, copies the shot and then puts the saved state
// back. Members outside AvCameraState are not put back, so a mode function that changes another
// one needs it added there.
AvCameraShot AvSimCamera::PreviewShot(int mode)
{
    const AvCameraState saved = SaveState();
    const double still = 0.0;
    AimEye(mode, &still);
    const AvCameraShot preview = shot;
    RestoreState(saved);
    return preview;
}

void AvSimCamera::MoveGhostCamera(double dt)
{
    const AvFlightControl &flightControl = controls.flight;
    KwVec3 &eyePosition = shot.eye;
    KwAttitude &eyeAttitude = shot.attitude;
    const double limit = 1.2566370614359172;
    // Full elevator turns the pitch by a quarter circle per second, so a step of 0.1 s adds 9
    // degrees before the clamp. The bank is halved at each call, whatever dt is.
    double pitch = eyeAttitude.p() + flightControl.stick.elevator * KW_PI / 2.0 * dt;
    pitch = pitch > limit ? limit : (pitch < -limit ? -limit : pitch);
    eyeAttitude = KwAttitude(eyeAttitude.h() + flightControl.stick.aileron * KW_PI * dt, pitch, eyeAttitude.b() * 0.5);
    // FIREWEAPON wins when both controls are held; with neither, the speed runs back to zero.
    const double target = flightControl.trigger[AVTRIGGER_FIREWEAPON] != 0 ? 280.0
                          : flightControl.selectWeapon != 0               ? -280.0
                                                                          : 0.0;
    const double change = 120.0 * dt;
    // The speed closes on its target by at most 120 per second and lands on it exactly instead of
    // swinging around it. With dt 0.1 each step adds 12, so going from 0 to 280 takes 23 steps to
    // 276 and one last step of 4.
    ghostSpeed = fabs(target - ghostSpeed) <= change ? target : ghostSpeed + (target > ghostSpeed ? change : -change);
    eyePosition = eyePosition + Forward(eyeAttitude) * (ghostSpeed * dt);
    double ground;
    KwVec3 normal;
    // The height is asked for at the position after the move, so the 10 m clearance holds for the
    // place the camera has just reached.
    queries.GetElevationAndNormal(ground, normal, eyePosition.x(), eyePosition.z());
    if (eyePosition.y() < ground + 10.0) {
        eyePosition.SetY(ground + 10.0);
    }
}
