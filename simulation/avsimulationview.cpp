// The camera of each view mode, the spot point of the outside views, and
// the view buttons. A view whose object is gone falls back to the cockpit
// view; the view targets are held by search key, so a deleted object is
// simply no target.

#include <math.h>

#include "simulation/avsimulation.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/airplane/avairplanestate.h"
#include "world/input/avcontrolnames.h"
#include "world/weapons/avweaponholder.h"
#include "world/weapons/avweapontype.h"

namespace {

const double pi = 3.14159265358979323846;

// A vector of almost no length gives the forward axis instead of a division by zero, as when the
// camera point falls on the airplane.
KwVec3 Unit(const KwVec3 &v)
{
    const double len = v.Length();
    return len > KwTolerance ? v * (1.0 / len) : KwVec3(0, 0, 1);
}

// Starts from a zero attitude, so the result depends on the direction alone and not on an earlier
// view.
KwAttitude LookingAlong(const KwVec3 &forward)
{
    KwAttitude a(0, 0, 0);
    a.AlignToForward(forward);
    return a;
}

KwVec3 Forward(const KwAttitude &a)
{
    KwVec3 f;
    a.ComputeForward(f);
    return f;
}

// Turns an offset in the object's axes into world axes; the caller adds the position. In the
// cameras below y is up and a negative z lies behind.
KwVec3 Local(const KwAttitude &a, double x, double y, double z)
{
    return a * KwVec3(x, y, z);
}

double Radius(const AvExistence &e)
{
    return e.GetApproximatedCollideRadius();
}

}  // namespace

// The pointer itself is not kept, so the target may be deleted at any time. Null clears the
// choice.
void AvSimulation::SetViewTarget(AvAirplane *target)
{
    viewTargetKey = target != nullptr ? target->GetSearchKey() : AVEXISTENCE_NO_KEY;
}

void AvSimulation::SetSecondViewAirplane(AvAirplane *second)
{
    secondViewKey = second != nullptr ? second->GetSearchKey() : AVEXISTENCE_NO_KEY;
}

void AvSimulation::SetViewGround(AvGround *ground)
{
    viewGroundKey = ground != nullptr ? ground->GetSearchKey() : AVEXISTENCE_NO_KEY;
}

// Searches on every call and gives null both when nothing was chosen and when the chosen airplane
// is gone.
AvAirplane *AvSimulation::GetViewTarget() const
{
    return viewTargetKey != AVEXISTENCE_NO_KEY ? FindAirplaneBySearchKey(viewTargetKey) : nullptr;
}

AvAirplane *AvSimulation::GetSecondViewAirplane() const
{
    return secondViewKey != AVEXISTENCE_NO_KEY ? FindAirplaneBySearchKey(secondViewKey) : nullptr;
}

AvGround *AvSimulation::GetViewGround() const
{
    return viewGroundKey != AVEXISTENCE_NO_KEY ? FindGroundBySearchKey(viewGroundKey) : nullptr;
}

// The rule counts only while some airplane is not playing a record; in a pure replay the other
// airplanes may be viewed.
int AvSimulation::IsThirdAirplaneViewDisabled() const
{
    const AvFlightConfig &config = conditions.GetFlightConfig();
    return config.noExternalAirplaneView == 1 && AllAirplanesPlayingRecord() != 1 ? 1 : 0;
}

// Goes by the mode that was shown, not the one requested, so it reflects the last ComputeViewpoint
// including its fallbacks. In the cockpit the HUD disappears once the look offset reaches 10
// degrees either way.
int AvSimulation::IsHudVisible() const
{
    AvAirplane *player = objects.GetPlayerAirplane();
    const AvFlightConfig &config = conditions.GetFlightConfig();
    const AvFlightControl &flightControl = controls.flight;
    if (player == nullptr || !player->IsAlive()) {
        return 0;
    }
    const double limit = 10.0 * pi / 180.0;
    if (usedViewMode == AVVIEW_COCKPIT) {
        return fabs(flightControl.viewHeading) < limit && fabs(flightControl.viewPitch) < limit ? 1 : 0;
    }
    static const int outside[] = {1, 2, 3, 4, 9, 13, 14};
    for (int m : outside) {
        if (config.hudAlways == 1 && usedViewMode == m) {
            return 1;
        }
    }
    return 0;
}

// Without a player the first airplane stands in, unless the rule bars outside views of others.
// Null makes ComputeViewpoint use its fixed camera.
AvAirplane *AvSimulation::ViewedAirplane() const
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

// The point stays put until the player is the given distance away, or force is 1, so the airplane
// flies towards and past it.
void AvSimulation::UpdateSpotPoint(double distance, int force)
{
    AvAirplane *player = objects.GetPlayerAirplane();
    if (player == nullptr) {
        return;
    }
    const KwVec3 &p = player->GetPosition();
    if (force != 1 && (p - spotPoint).Length() < distance) {
        return;
    }
    // A quarter of the distance lies ahead of the airplane: 500 for the outside views' 2000, 125
    // when the view button forces it with 500.
    spotPoint = p + Local(player->GetAttitude(), 20.0, 5.0, distance / 4.0);
    if (spotPoint.y() < 5.0) {
        spotPoint.SetY(5.0);
    }
}

// CameraOfMode may call back here with another mode. The zoom and the used values are therefore
// reset on each entry, and usedViewMode ends as the mode that really gave the camera. The chain
// ends because the outside views behind the cockpit fallback do not fall back themselves.
void AvSimulation::ComputeViewpoint(KwVec3 &eye, KwAttitude &attitude, int mode, const double *frameTime)
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    AvAirplane *player = objects.GetPlayerAirplane();
    AvFlightControl &flightControl = controls.flight;
    viewZoom = 1.0;
    usedLookHeading = flightControl.viewHeading;
    usedLookPitch = flightControl.viewPitch;
    usedViewMode = mode;
    // The ghost camera is moved by MoveGhostCamera, so the eye passed in stays as it is.
    if (mode == AVVIEW_GHOST) {
        return;
    }
    const AvAirplane *v = ViewedAirplane();
    if (v == nullptr) {
        eye = KwVec3(0, 10, 0);
        attitude = KwAttitude(0, 0, 0);
        return;
    }
    // With no player, a non-null v means the airplane list is not empty, so its first entry
    // exists.
    if (GetViewTarget() == nullptr) {
        SetViewTarget(player != nullptr ? player : airplanes[0]);
    }
    // Under the rule the target is forced to the viewed airplane, so the tower and spot views
    // cannot follow another one.
    if (IsThirdAirplaneViewDisabled() == 1) {
        viewTargetKey = v->GetSearchKey();
    }
    // Without a frame time dt is 0, which makes the slowly turning views stand still.
    CameraOfMode(eye, attitude, mode, v, frameTime != nullptr ? *frameTime : 0.0);
}

// The cockpit camera of V turned by the look offsets; 0 when V is alive but
// no longer flies (the caller falls back).
int AvSimulation::CockpitCamera(KwVec3 &eye, KwAttitude &att, const AvAirplane &v, double lookHeading,
                                double lookPitch)
{
    if (v.IsAlive() && !v.GetProperty().IsActive()) {
        return 0;
    }
    // The cockpit position is in the airplane's own axes, so it is turned by the attitude before
    // it is added.
    eye = v.GetPosition() + v.GetAttitude() * v.GetProperty().GetCockpitPosition();
    att = v.GetAttitude();
    att.TurnLeft(lookHeading);
    att.PitchUp(lookPitch);
    return 1;
}

namespace {

// The attitude of the airplane 0.8 s ago from its record, when the record
// reaches back that far; else its attitude now.
KwAttitude DelayedAttitude(const AvAirplane &v, double now)
{
    AvRecord<AvFlightRecord> *r = v.GetRecord();
    int i;
    double tb, ta;
    const double t = now - 0.8;
    // The index can be used only when the lookup returns 1.
    if (r == nullptr || r->GetIndexFromTime(i, t) != 1) {
        return v.GetAttitude();
    }
    const AvFlightRecord *b = r->GetElement(tb, i);
    const AvFlightRecord *a = r->GetElement(ta, i + 1);
    // Without a later sample, or with no time between the two, there is nothing to interpolate and
    // the earlier sample is used alone. With samples at 9.15 and 9.25 and now at 10, t is 9.2,
    // halfway between them.
    if (a == nullptr || ta <= tb) {
        return KwAttitude(b->heading, b->pitch, b->bank);
    }
    KwVec3 p;
    KwAttitude att;
    double speed;
    AvInterpolatePose(p, att, speed, *b, tb, *a, ta, t);
    return att;
}

// The centre of the ground object's collision shell where it stands, or its
// position without a shell.
KwVec3 ShellCentre(const AvGround &g)
{
    KwVec3 lo, hi;
    const KwShellVisual *shell = g.GetCollisionShell();
    if (shell == nullptr || shell->OwnFrameBoundingBox(lo, hi) != KWOK) {
        return g.GetPosition();
    }
    // The middle of the box is found in the object's own axes, then turned and moved: corners
    // (-10, 0, -20) and (10, 30, 20) give (0, 15, 0), halfway up and not at the foot.
    return g.GetPosition() + g.GetAttitude() * ((lo + hi) * 0.5);
}

// Behind and above the weapon the mode follows, level with it: any guided
// weapon with a target or bomb still flying (the one with most range left),
// or V's oldest or newest of them. 0 when there is none.
int WeaponCamera(KwVec3 &eye, KwAttitude &att, const AvWeaponHolder *holder, int mode, const AvAirplane *v)
{
    KwVec3 p;
    KwAttitude a;
    int found = 0;
    if (holder != nullptr) {
        found = mode == AVVIEW_WEAPON                 ? holder->FindWeaponForView(p, a)
                : mode == AVVIEW_PLAYERWEAPON_OLDEST ? holder->FindOldestWeaponOf(p, a, v)
                                                      : holder->FindNewestWeaponOf(p, a, v);
    }
    if (found != 1) {
        return 0;
    }
    // The bank is removed so that the horizon stays level while the weapon rolls. The outputs are
    // written only from here on, so a failed search leaves them alone for the fallback.
    a.SetB(0.0);
    att = a;
    eye = p + Local(a, 0.0, 2.0, -10.0);
    return 1;
}

}  // namespace

// Needs a non-null v, which ComputeViewpoint makes sure of. Besides the eye and attitude it can
// change the zoom, the used view values, the spot point, the camera offset and the view target, so
// some modes carry state from frame to frame.
void AvSimulation::CameraOfMode(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane *v, double dt)
{
    AvSimClock &clock = stepper.GetClock();
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    const AvFlightConfig &config = conditions.GetFlightConfig();
    const KwVec3 &vp = v->GetPosition();
    const double rv = Radius(*v);
    const int ruleOn = IsThirdAirplaneViewDisabled();
    AvAirplane *o = GetViewTarget();
    const AvGround *g = GetViewGround();
    // Starts over through ComputeViewpoint with the same frame time, which also resets a zoom
    // already set.
    const auto fallBack = [&](int other) { ComputeViewpoint(eye, att, other, &dt); };
    switch (mode) {
    case AVVIEW_COCKPIT:
    case AVVIEW_BOMBING:
        if (CockpitCamera(eye, att, *v, mode == AVVIEW_BOMBING ? 0.0 : usedLookHeading,
                          mode == AVVIEW_BOMBING ? 0.0 : usedLookPitch) != 1) {
            // Reached when the airplane is alive but no longer active. An overrun is seen from
            // above, other cases from the spot point.
            fallBack(v->GetProperty().GetAirplaneState() == AVSTATE_OVERRUN ? AVVIEW_OUTSIDE4 : AVVIEW_OUTSIDE2);
        } else if (mode == AVVIEW_BOMBING) {
            // Looks 60 degrees down from the airplane's nose; the pilot's look offsets were passed
            // as 0 above.
            att.PitchUp(-1.0471975511965976);
        }
        return;
    case AVVIEW_REAR: case AVVIEW_RIGHT45: case AVVIEW_LEFT45: case AVVIEW_RIGHT90: case AVVIEW_LEFT90: {
        // The order must match the run of view constants that starts at AVVIEW_REAR, because the
        // mode is turned into an index. Positive headings turn left.
        static const double headings[] = {pi, -pi / 4.0, pi / 4.0, -pi / 2.0, pi / 2.0};
        usedLookHeading = headings[mode - AVVIEW_REAR];
        usedLookPitch = 0.0;
        usedViewMode = AVVIEW_COCKPIT;
        if (CockpitCamera(eye, att, *v, usedLookHeading, 0.0) != 1) {
            fallBack(AVVIEW_COCKPIT);
        }
        return;
    }
    case AVVIEW_OUTSIDE1:
        UpdateSpotPoint(2000.0, 0);
        // Two collision radii away on the side of the spot point, so the airplane keeps its size
        // in the picture.
        eye = vp + Unit(spotPoint - vp) * (2.0 * rv);
        att = LookingAlong(vp - eye);
        return;
    case AVVIEW_OUTSIDE2:
        UpdateSpotPoint(2000.0, 0);
        // The eye covers five sixths of the way to the airplane: from a spot point 600 away it
        // stands 100 short of it.
        eye = spotPoint + (vp - spotPoint) * (5.0 / 6.0);
        att = LookingAlong(vp - spotPoint);
        return;
    case AVVIEW_OUTSIDE3:
        // The spot point is towed along: once it is 300 or more away it is pulled in on the line
        // to the airplane, so from 400 it moves to 300.
        if ((vp - spotPoint).Length() >= 300.0) {
            spotPoint = vp + Unit(spotPoint - vp) * 300.0;
        }
        eye = spotPoint;
        att = LookingAlong(vp - eye);
        return;
    case AVVIEW_OUTSIDE4:
        // The offset is in world axes and the pitch is 72 degrees down, about the angle of 30 up
        // and 10 back, so the airplane stays near the centre whatever its attitude.
        eye = vp + KwVec3(0, 30, -10);
        att = KwAttitude(0.0, -1.2566370614359172, 0.0);
        return;
    case AVVIEW_COMPUTERAIRPLANE: {
        AvAirplane *found = nullptr;
        AvAirplane *c = o;
        // Starts at the current target and goes round the list at most once, passing over the
        // viewed airplane and dead ones. Under the rule the loop does not run and the cockpit is
        // shown.
        for (int i = 0; ruleOn != 1 && i < airplanes.GetN(); ++i) {
            if (c != nullptr && c != v && c->IsAlive()) {
                found = c;
                break;
            }
            c = FindNextAirplane(c);
            c = c != nullptr ? c : airplanes[0];
        }
        if (found == nullptr) {
            fallBack(AVVIEW_COCKPIT);
            return;
        }
        // Kept as the target, so the next frame starts from the same airplane and the view does
        // not hop.
        SetViewTarget(found);
        const double r = Radius(*found);
        // The eye sits three radii behind the found airplane and looks towards the viewed one,
        // banked like the found one, so both are in the picture.
        att = LookingAlong(vp - found->GetPosition());
        att.SetB(found->GetAttitude().b());
        eye = found->GetPosition() + Local(att, r, 0.6 * r, -3.0 * r);
        return;
    }
    case AVVIEW_WEAPON: case AVVIEW_PLAYERWEAPON_OLDEST: case AVVIEW_PLAYERWEAPON_NEWEST:
        if (WeaponCamera(eye, att, GetWeaponHolder(), mode, v) != 1) {
            fallBack(AVVIEW_COCKPIT);
        }
        return;
    case AVVIEW_AIRTOAIR: case AVVIEW_AIRTOAIR_REVERSE: {
        if (ruleOn == 1) {
            fallBack(AVVIEW_COCKPIT);
            return;
        }
        const AvAirplane *a = o, *b = GetSecondViewAirplane();
        // With either airplane missing the camera stays where the caller had it.
        if (a == nullptr || b == nullptr) {
            return;
        }
        KwVec3 up;
        (a->GetProperty().IsActive() ? a : b)->GetAttitude().ComputeUp(up);
        const KwVec3 ab = b->GetPosition() - a->GetPosition();
        // The reverse view looks from the side of the second airplane back at the first. The eye
        // is placed behind the first along the view direction in both cases.
        att.AlignToForwardAndUp(mode == AVVIEW_AIRTOAIR ? ab : ab * -1.0, up);
        const double r = Radius(*a);
        eye = a->GetPosition() + Local(att, r, 0.6 * r, -3.0 * r);
        eye.SetY(eye.y() < 1.0 ? 1.0 : eye.y());
        return;
    }
    case AVVIEW_SIDE: {
        // Only the heading of the airplane is used, so the side view stays level while it pitches
        // and rolls. The eye is 1.5 hit radii away.
        att = KwAttitude(v->GetAttitude().h() + pi / 2.0, 0.0, 0.0);
        KwVec3 side(0.0, 0.0, -1.5 * v->GetProperty().GetHitRadius());
        side.RotateInXZPlane(att.h());
        eye = vp + side;
        return;
    }
    case AVVIEW_CARRIER: {
        if (g == nullptr || !g->IsAlive()) {
            fallBack(AVVIEW_COCKPIT);
            return;
        }
        const AvAircraftCarrierProperty *deck = g->GetProperty().GetAircraftCarrierProperty();
        // A ground object without carrier data gets a fixed bridge position.
        const KwVec3 bridge = deck != nullptr ? deck->GetBridgePosition() : KwVec3(25, 52, -28);
        eye = g->GetPosition() + g->GetAttitude() * bridge;
        viewZoom = 2.0;
        att = LookingAlong(vp - eye);
        return;
    }
    case AVVIEW_OUTSIDEFIXED:
        // The offset is taken in world axes, so the camera does not turn with the airplane. A
        // radius of 10 and a cameraDistance of 3 put the eye 30 back.
        att = cameraOffset;
        eye = vp - Local(cameraOffset, 0.0, 0.0, rv * cameraDistance);
        return;
    case AVVIEW_OUTSIDECHASE: {
        // With the delay on, the camera follows the attitude of 0.8 s ago, so the airplane is seen
        // to turn before the view does.
        const KwAttitude base = config.cameraDelay == 1 ? DelayedAttitude(*v, clock.now) : v->GetAttitude();
        KwVec3 forward, up;
        cameraOffset.ComputeForward(forward);
        cameraOffset.ComputeUp(up);
        // The offset is applied within the airplane's axes by turning its forward and up vectors
        // and rebuilding an attitude from them.
        att.AlignToForwardAndUp(base * forward, base * up);
        eye = vp - Local(att, 0.0, 0.0, rv * cameraDistance);
        return;
    }
    case AVVIEW_TOWER: case AVVIEW_TOWER_NOZOOM: case AVVIEW_TOWERBEHIND: case AVVIEW_TOWERBEHIND_CLOSE: {
        if (o == nullptr) {
            fallBack(AVVIEW_COCKPIT);
            return;
        }
        const KwVec3 &op = o->GetPosition();
        if (mode == AVVIEW_TOWER || mode == AVVIEW_TOWER_NOZOOM) {
            eye = towerPosition;
            viewZoom = mode == AVVIEW_TOWER ? 8.0 : 1.0;
        } else {
            const double k = mode == AVVIEW_TOWERBEHIND ? 3.0 : 1.5;
            // The eye lies on the far side of the airplane from the tower and looks back towards
            // it, three or one and a half shell radii away. It is then raised to the tower's
            // height if lower.
            eye = op - Unit(towerPosition - op) * (k * o->GetCollisionShellRadius());
            eye.SetY(eye.y() < towerPosition.y() ? towerPosition.y() : eye.y());
        }
        att = LookingAlong(op - eye);
        att.SetB(0.0);
        return;
    }
    case AVVIEW_GROUNDTOTARGET: case AVVIEW_TARGETTOGROUND: {
        if (g == nullptr) {
            fallBack(AVVIEW_COCKPIT);
            return;
        }
        const KwVec3 t = ShellCentre(*g);
        const double h = v->GetProperty().GetHitRadius();
        const KwVec3 u = Unit(mode == AVVIEW_GROUNDTOTARGET ? t - vp : vp - t);
        // The view direction is tilted down by one hit radius and never up, so the eye is not
        // below the airplane. With h 10 and a target at the same height the eye is 20 back and 10
        // up; with u.y at 0.5 down is 0 and it is level.
        const double down = 2.0 * h * u.y() - h;
        const KwVec3 w(2.0 * h * u.x(), down < 0.0 ? down : 0.0, 2.0 * h * u.z());
        att = LookingAlong(w);
        att.SetB(0.0);
        eye = vp - w;
        return;
    }
    case AVVIEW_SPOTPLANE: {
        if (o == nullptr) {
            fallBack(AVVIEW_COCKPIT);
            return;
        }
        const KwVec3 w = Local(cameraOffset, 0.0, 0.0, Radius(*o) * cameraDistance);
        KwVec3 cf, of;
        cameraOffset.ComputeForward(cf);
        o->GetAttitude().ComputeForward(of);
        // Half the airplane's bank, scaled by how far camera and airplane face the same way: a
        // bank of 60 degrees gives 30 from behind, -30 from the front and 0 from the side.
        cameraOffset.SetB(0.5 * o->GetAttitude().b() * KwDot3(cf, of));
        eye = o->GetPosition() - w;
        att = cameraOffset;
        return;
    }
    case AVVIEW_LOCKEDTARGET: {
        AvAirplane *target = nullptr;
        KwVec3 aim;
        KwVec3 up;
        v->GetAttitude().ComputeUp(up);
        viewZoom = 40.0;
        // Only with the gun chosen and a target point found does the view turn to that point;
        // otherwise it looks along the nose. Either way the eye starts one radius out, clear of
        // the airplane's middle.
        if (v->GetProperty().GetWeaponOfChoice() == AVWEAPON_GUN && GetGunTargetPoint(target, aim) == 1) {
            const KwVec3 u = Unit(aim - vp);
            eye = vp + u * rv;
            att.AlignToForwardAndUp(u, up);
            return;
        }
        KwVec3 forward;
        v->GetAttitude().ComputeForward(forward);
        eye = vp + forward * rv;
        att = v->GetAttitude();
        return;
    }
    case AVVIEW_TURNPITCH: case AVVIEW_TURNTURN: case AVVIEW_TURNHEADING:
        // The camera is taken first and the offset turned afterwards, so the change shows in the
        // next frame. The rate is 15 degrees per second, a full turn in 24 s.
        CameraOfMode(eye, att, AVVIEW_OUTSIDEFIXED, v, dt);
        if (mode == AVVIEW_TURNPITCH) {
            cameraOffset.PitchUp(-pi * dt / 12.0);
            att.SetB(0.0);
        } else if (mode == AVVIEW_TURNTURN) {
            cameraOffset.TurnLeft(pi * dt / 12.0);
        } else {
            cameraOffset.SetH(cameraOffset.h() + pi * dt / 12.0);
        }
        return;
    case AVVIEW_EXTRACAMERA: {
        const AvAirplaneProperty &p = v->GetProperty();
        // The index was chosen for the player of that moment; the viewed airplane may have changed
        // since and have fewer cameras.
        if (extraCameraIndex < 0 || extraCameraIndex >= p.extraCameras.GetN()) {
            fallBack(AVVIEW_COCKPIT);
            return;
        }
        const AvExtraCamera &c = p.extraCameras[extraCameraIndex];
        // A camera outside the airplane is reported as an outside view, not as an extra camera.
        usedViewMode = c.inside == 1 ? AVVIEW_EXTRACAMERA : AVVIEW_OUTSIDEFIXED;
        eye = vp + v->GetAttitude() * c.position;
        KwVec3 forward, up;
        c.attitude.ComputeForward(forward);
        c.attitude.ComputeUp(up);
        att.AlignToForwardAndUp(v->GetAttitude() * forward, v->GetAttitude() * up);
        att.TurnLeft(usedLookHeading);
        att.PitchUp(usedLookPitch);
        return;
    }
    default:  // modes without a camera of their own leave it as it was
        return;
    }
}

namespace {

// The next living airplane after the given one in list order, around the
// list at most once; null when none lives.
AvAirplane *NextLiving(const AvSimulation &sim, AvAirplane *from)
{
    // The starting airplane comes last in the round, so it is returned when it is the only one
    // alive. A null start begins at the head of the list.
    AvAirplane *a = from;
    for (int i = 0; i < sim.GetNumAirplane(); ++i) {
        a = sim.FindNextAirplane(a);
        a = a != nullptr ? a : sim.FindNextAirplane(nullptr);
        if (a != nullptr && a->IsAlive()) {
            return a;
        }
    }
    return nullptr;
}

}  // namespace

// Changes only the requested mode and its choices. A fallback in CameraOfMode does not alter the
// request, so the view comes back once its object is there again.
void AvSimulation::ProcessViewButton(int function, int controlMode, int shiftHeld)
{
    AvAirplane *player = objects.GetPlayerAirplane();
    int &mode = requestedViewMode;
    switch (function) {
    case AVBUTTON_COCKPITVIEW:
        if (player == nullptr) {
            return;
        }
        // Successive presses go from the cockpit through each extra camera, then to the bombing
        // view if a bomb is loaded, then back to the cockpit. From an unrelated view the first
        // press gives the cockpit.
        if (mode == AVVIEW_COCKPIT && player->GetProperty().extraCameras.GetN() > 0) {
            mode = AVVIEW_EXTRACAMERA;
            extraCameraIndex = 0;
        } else if (mode == AVVIEW_EXTRACAMERA && extraCameraIndex + 1 < player->GetProperty().extraCameras.GetN()) {
            ++extraCameraIndex;
        } else if (mode == AVVIEW_COCKPIT || mode == AVVIEW_EXTRACAMERA) {
            const AvAirplaneProperty &p = player->GetProperty();
            mode = p.GetNumWeapon(AVWEAPON_B500) + p.GetNumWeapon(AVWEAPON_B250) > 0 ? AVVIEW_BOMBING : AVVIEW_COCKPIT;
        } else {
            mode = AVVIEW_COCKPIT;
        }
        return;
    case AVBUTTON_OUTSIDEPLAYERVIEW:
        if (player == nullptr) {
            return;
        }
        if (mode == AVVIEW_OUTSIDE1 || mode == AVVIEW_OUTSIDE2 || mode == AVVIEW_OUTSIDE3) {
            // Relies on the four outside views being consecutive constants. The cycle runs 1, 2,
            // 3, 4, side and back to 1.
            ++mode;
            UpdateSpotPoint(500.0, 1);
        } else {
            mode = mode == AVVIEW_OUTSIDE4 ? AVVIEW_SIDE : AVVIEW_OUTSIDE1;
        }
        return;
    case AVBUTTON_COMPUTERAIRPLANEVIEW: {
        // Moves on only when this view is already requested; the first press, or one at the end of
        // the list, takes the first airplane. CameraOfMode then skips the viewed one and the dead.
        AvAirplane *next = mode == AVVIEW_COMPUTERAIRPLANE ? FindNextAirplane(GetViewTarget()) : nullptr;
        SetViewTarget(next != nullptr ? next : FindNextAirplane(nullptr));
        mode = AVVIEW_COMPUTERAIRPLANE;
        return;
    }
    case AVBUTTON_WEAPONVIEW:
        mode = AVVIEW_WEAPON;
        return;
    case AVBUTTON_ILSVIEW:
        ChooseCarrierView();
        return;
    case AVBUTTON_OUTSIDEPLAYERVIEW2:
        mode = AVVIEW_OUTSIDEFIXED;
        return;
    case AVBUTTON_OUTSIDEPLAYERVIEW3:
        mode = AVVIEW_OUTSIDECHASE;
        return;
    case AVBUTTON_CONTROLTOWERVIEW:
        ChooseTowerView(shiftHeld);
        return;
    case AVBUTTON_CHANGEAIRPLANE:
        // Changing airplanes is open when all of them play records, or in control mode 2.
        if (AllAirplanesPlayingRecord() != 1 && controlMode != 2) {
            return;
        }
        if (IsThirdAirplaneViewDisabled() == 1) {
            AddTimedMessage("The server does not allow third airplane view.");
            return;
        }
        if (AvAirplane *next = NextLiving(*this, player)) {
            objects.SetPlayerAirplane(next);
        }
        return;
    case AVBUTTON_GHOSTVIEW:
        // The speed is cleared only on entry, so pressing the button again does not stop a moving
        // ghost.
        if (mode != AVVIEW_GHOST) {
            mode = AVVIEW_GHOST;
            ghostSpeed = 0.0;
        }
        return;
    case AVBUTTON_VIEWZOOM:
        // The limit is tested before the step, so the last step may go beyond it: from 1.0 the
        // zoom ends at about 13.1 after 27 presses.
        userZoom = userZoom < 12.0 ? userZoom * 1.1 : userZoom;
        return;
    case AVBUTTON_VIEWMOOZ:
        userZoom = userZoom > 1.0 ? userZoom / 1.1 : userZoom;
        return;
    }
}

// Only carriers whose bridge may be a viewpoint count: the next after the
// current one while in the carrier view, else the nearest.
void AvSimulation::ChooseCarrierView()
{
    const KwArray<AvGround *> &ilsList = objects.GetIlsList();
    AvAirplane *player = objects.GetPlayerAirplane();
    const AvGround *current = requestedViewMode == AVVIEW_CARRIER ? GetViewGround() : nullptr;
    const AvExistence *from = player != nullptr ? static_cast<const AvExistence *>(player) : GetViewTarget();
    AvGround *chosen = nullptr;
    double best = 0.0;
    const int n = ilsList.GetN();
    int start = 0;
    // Ends one past the current carrier, or at 0 if it is not in the list. The modulo below wraps
    // it and makes the current one the last candidate, so a single carrier is chosen again.
    for (int i = 0; current != nullptr && i < n; ++i) {
        start = ilsList[i] == current ? i + 1 : start;
    }
    for (int k = 0; k < n; ++k) {
        AvGround *g = ilsList[(start + k) % n];
        const AvAircraftCarrierProperty *deck = g->GetProperty().GetAircraftCarrierProperty();
        if (deck == nullptr || deck->HasBridgeViewpoint() != 1) {
            continue;
        }
        if (current != nullptr) {
            chosen = g;
            break;
        }
        // With nothing to measure from, each distance is 0 and the strict comparison keeps the
        // first carrier.
        const double d = from != nullptr ? (g->GetPosition() - from->GetPosition()).Length() : 0.0;
        if (chosen == nullptr || d < best) {
            chosen = g;
            best = d;
        }
    }
    // When no carrier qualifies the requested view stays as it was.
    if (chosen != nullptr) {
        SetViewGround(chosen);
        requestedViewMode = AVVIEW_CARRIER;
    }
}

void AvSimulation::ChooseTowerView(int shiftHeld)
{
    const KwArray<KwVec3> &towerPositions = objects.GetTowerPositions();
    if (towerPositions.GetN() == 0) {
        return;
    }
    // Inside the tower view a press goes to the next tower, or with shift to the next living
    // airplane from the same tower. From any other view it starts at the tower nearest the target.
    if (requestedViewMode == AVVIEW_TOWER) {
        if (shiftHeld == 1) {
            SetViewTarget(NextLiving(*this, GetViewTarget()));
            return;
        }
        towerIndex = (towerIndex + 1) % towerPositions.GetN();
    } else {
        requestedViewMode = AVVIEW_TOWER;
        AvAirplane *o = GetViewTarget();
        if (o == nullptr || !o->IsAlive()) {
            o = NextLiving(*this, o);
            SetViewTarget(o);
        }
        towerIndex = 0;
        // Without a living target the loop is skipped and the first tower is used.
        for (int i = 1; o != nullptr && i < towerPositions.GetN(); ++i) {
            if ((towerPositions[i] - o->GetPosition()).Length() < (towerPositions[towerIndex] - o->GetPosition()).Length()) {
                towerIndex = i;
            }
        }
    }
    towerPosition = towerPositions[towerIndex];
}

void AvSimulation::MoveGhostCamera(double dt)
{
    AvFlightControl &flightControl = controls.flight;
    const double limit = 1.2566370614359172;
    // A control value of 1 pitches at 90 degrees and turns at 180 degrees per second. The pitch
    // stops at 72 degrees either way, short of the vertical.
    double pitch = eyeAttitude.p() + flightControl.elevator * pi / 2.0 * dt;
    pitch = pitch > limit ? limit : (pitch < -limit ? -limit : pitch);
    // The bank left from the previous view is halved on every call, so it fades over a few frames:
    // 0.4, 0.2, 0.1.
    eyeAttitude = KwAttitude(eyeAttitude.h() + flightControl.aileron * pi * dt, pitch, eyeAttitude.b() * 0.5);
    // The trigger flies forwards and wins over the weapon selector, which flies backwards; with
    // neither held the ghost slows to a stop.
    const double target = flightControl.trigger[AVTRIGGER_FIREWEAPON] != 0 ? 280.0
                          : flightControl.selectWeapon != 0               ? -280.0
                                                                          : 0.0;
    const double change = 120.0 * dt;
    // The speed moves by at most 120 per second and snaps to the target when closer than one
    // change, so it does not swing around it. With dt 0.05 a change is 6, and 0 to 280 takes about
    // 2.3 s.
    ghostSpeed = fabs(target - ghostSpeed) <= change ? target : ghostSpeed + (target > ghostSpeed ? change : -change);
    eyePosition = eyePosition + Forward(eyeAttitude) * (ghostSpeed * dt);
    double ground;
    KwVec3 normal;
    GetElevationAndNormal(ground, normal, eyePosition.x(), eyePosition.z());
    // Tested at the position after the move, so flying into rising ground lifts the camera to 10
    // above it.
    if (eyePosition.y() < ground + 10.0) {
        eyePosition.SetY(ground + 10.0);
    }
}
