// The camera of each view mode: one function a mode (or a family of modes
// that differ in a value), looked up by the mode. A view whose airplane no
// longer flies or whose object is gone falls back to another mode.

#include <math.h>

#include "core/kwconstants.h"
#include "simulation/camera/avsimcamera.h"
#include "simulation/camera/avsimcameralocal.h"
#include "simulation/shared/avsimclock.h"
#include "simulation/objects/avsimconditions.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/objects/avsimqueries.h"
#include "simulation/shared/avweaponstores.h"
#include "world/airplane/avairplanestate.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/weapons/avweaponholder.h"
#include "world/weapons/avweapontype.h"

using namespace avcamera;

namespace {

// The attitude of the airplane 0.8 s ago from its record, when the record
// reaches back that far; else its attitude now.
KwAttitude DelayedAttitude(const AvAirplane &v, double now)
{
    AvRecord<AvFlightRecord> *r = v.GetRecord();
    int i;
    double tb, ta;
    const double t = now - 0.8;
    if (r == nullptr || r->GetIndexFromTime(i, t) != 1) {
        return v.GetAttitude();
    }
    const AvFlightRecord *b = r->GetElement(tb, i);
    const AvFlightRecord *a = r->GetElement(ta, i + 1);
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
    return g.GetPosition() + g.GetAttitude() * ((lo + hi) * 0.5);
}

}  // namespace

void AvSimCamera::CameraOfMode(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt)
{
    using ModeCamera = void (AvSimCamera::*)(KwVec3 &, KwAttitude &, int, const AvAirplane &, double);
    static const struct
    {
        int mode;
        ModeCamera camera;
    } cameras[] = {
        {AVVIEW_COCKPIT, &AvSimCamera::CockpitView},
        {AVVIEW_BOMBING, &AvSimCamera::CockpitView},
        {AVVIEW_REAR, &AvSimCamera::LookAroundView},
        {AVVIEW_RIGHT45, &AvSimCamera::LookAroundView},
        {AVVIEW_LEFT45, &AvSimCamera::LookAroundView},
        {AVVIEW_RIGHT90, &AvSimCamera::LookAroundView},
        {AVVIEW_LEFT90, &AvSimCamera::LookAroundView},
        {AVVIEW_OUTSIDE1, &AvSimCamera::Outside1View},
        {AVVIEW_OUTSIDE2, &AvSimCamera::Outside2View},
        {AVVIEW_OUTSIDE3, &AvSimCamera::Outside3View},
        {AVVIEW_OUTSIDE4, &AvSimCamera::Outside4View},
        {AVVIEW_COMPUTERAIRPLANE, &AvSimCamera::ComputerAirplaneView},
        {AVVIEW_WEAPON, &AvSimCamera::WeaponView},
        {AVVIEW_PLAYERWEAPON_OLDEST, &AvSimCamera::WeaponView},
        {AVVIEW_PLAYERWEAPON_NEWEST, &AvSimCamera::WeaponView},
        {AVVIEW_AIRTOAIR, &AvSimCamera::AirToAirView},
        {AVVIEW_AIRTOAIR_REVERSE, &AvSimCamera::AirToAirView},
        {AVVIEW_SIDE, &AvSimCamera::SideView},
        {AVVIEW_CARRIER, &AvSimCamera::CarrierView},
        {AVVIEW_OUTSIDEFIXED, &AvSimCamera::OutsideFixedView},
        {AVVIEW_OUTSIDECHASE, &AvSimCamera::ChaseView},
        {AVVIEW_TOWER, &AvSimCamera::TowerView},
        {AVVIEW_TOWER_NOZOOM, &AvSimCamera::TowerView},
        {AVVIEW_TOWERBEHIND, &AvSimCamera::TowerView},
        {AVVIEW_TOWERBEHIND_CLOSE, &AvSimCamera::TowerView},
        {AVVIEW_GROUNDTOTARGET, &AvSimCamera::GroundTargetView},
        {AVVIEW_TARGETTOGROUND, &AvSimCamera::GroundTargetView},
        {AVVIEW_SPOTPLANE, &AvSimCamera::SpotPlaneView},
        {AVVIEW_LOCKEDTARGET, &AvSimCamera::LockedTargetView},
        {AVVIEW_TURNPITCH, &AvSimCamera::TurningView},
        {AVVIEW_TURNTURN, &AvSimCamera::TurningView},
        {AVVIEW_TURNHEADING, &AvSimCamera::TurningView},
        {AVVIEW_EXTRACAMERA, &AvSimCamera::ExtraCameraView},
    };
    for (const auto &c : cameras) {
        if (c.mode == mode) {
            (this->*c.camera)(eye, att, mode, v, dt);
            return;
        }
    }
    // Modes without a camera of their own leave it as it was.
}

void AvSimCamera::FallBack(KwVec3 &eye, KwAttitude &att, int mode, double dt)
{
    ComputeViewpoint(eye, att, mode, &dt);
}

// The cockpit camera of V turned by the look offsets; 0 when V is alive but
// no longer flies (the caller falls back).
int AvSimCamera::CockpitCamera(KwVec3 &eye, KwAttitude &att, const AvAirplane &v, double lookHeading,
                               double lookPitch)
{
    if (v.IsAlive() && !v.GetProperty().IsActive()) {
        return 0;
    }
    eye = v.GetPosition() + v.GetAttitude() * v.GetProperty().GetCockpitPosition();
    att = v.GetAttitude();
    att.TurnLeft(lookHeading);
    att.PitchUp(lookPitch);
    return 1;
}

// The bombing view looks ahead and 60 degrees down, whatever the offsets.
void AvSimCamera::CockpitView(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt)
{
    const int bombing = mode == AVVIEW_BOMBING;
    if (CockpitCamera(eye, att, v, bombing ? 0.0 : shot.lookHeading, bombing ? 0.0 : shot.lookPitch) != 1) {
        FallBack(eye, att, v.GetProperty().GetAirplaneState() == AVSTATE_OVERRUN ? AVVIEW_OUTSIDE4 : AVVIEW_OUTSIDE2,
                 dt);
    } else if (bombing) {
        att.PitchUp(-KW_PI / 3.0);
    }
}

// The cockpit camera turned back, or 45 or 90 degrees to a side; it counts
// as the cockpit view.
void AvSimCamera::LookAroundView(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt)
{
    static const double headings[] = {KW_PI, -KW_PI / 4.0, KW_PI / 4.0, -KW_PI / 2.0, KW_PI / 2.0};
    shot.lookHeading = headings[mode - AVVIEW_REAR];
    shot.lookPitch = 0.0;
    shot.mode = AVVIEW_COCKPIT;
    if (CockpitCamera(eye, att, v, shot.lookHeading, 0.0) != 1) {
        FallBack(eye, att, AVVIEW_COCKPIT, dt);
    }
}

// Two collision radii from the airplane toward the spot point.
void AvSimCamera::Outside1View(KwVec3 &eye, KwAttitude &att, int, const AvAirplane &v, double)
{
    const KwVec3 &vp = v.GetPosition();
    UpdateSpotPoint(2000.0, 0);
    eye = vp + Unit(spotPoint - vp) * (2.0 * Radius(v));
    att = LookingAlong(vp - eye);
}

// Five sixths of the way from the spot point to the airplane.
void AvSimCamera::Outside2View(KwVec3 &eye, KwAttitude &att, int, const AvAirplane &v, double)
{
    const KwVec3 &vp = v.GetPosition();
    UpdateSpotPoint(2000.0, 0);
    eye = spotPoint + (vp - spotPoint) * (5.0 / 6.0);
    att = LookingAlong(vp - spotPoint);
}

// At the spot point, which follows within 300 m.
void AvSimCamera::Outside3View(KwVec3 &eye, KwAttitude &att, int, const AvAirplane &v, double)
{
    const KwVec3 &vp = v.GetPosition();
    if ((vp - spotPoint).Length() >= 300.0) {
        spotPoint = vp + Unit(spotPoint - vp) * 300.0;
    }
    eye = spotPoint;
    att = LookingAlong(vp - eye);
}

void AvSimCamera::Outside4View(KwVec3 &eye, KwAttitude &att, int, const AvAirplane &v, double)
{
    eye = v.GetPosition() + KwVec3(0, 30, -10);
    att = KwAttitude(0.0, -1.2566370614359172, 0.0);
}

// Behind and above the next living airplane other than the viewed one,
// looking at the viewed one.
void AvSimCamera::ComputerAirplaneView(KwVec3 &eye, KwAttitude &att, int, const AvAirplane &v, double dt)
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    AvAirplane *found = nullptr;
    AvAirplane *c = GetViewTarget();
    for (int i = 0; IsThirdAirplaneViewDisabled() != 1 && i < airplanes.GetN(); ++i) {
        if (c != nullptr && c != &v && c->IsAlive()) {
            found = c;
            break;
        }
        c = objects.FindNextAirplane(c);
        c = c != nullptr ? c : airplanes[0];
    }
    if (found == nullptr) {
        FallBack(eye, att, AVVIEW_COCKPIT, dt);
        return;
    }
    SetViewTarget(found);
    const double r = Radius(*found);
    att = LookingAlong(v.GetPosition() - found->GetPosition());
    att.SetB(found->GetAttitude().b());
    eye = found->GetPosition() + Local(att, r, 0.6 * r, -3.0 * r);
}

// Behind and above the weapon the mode follows, level with it: any guided
// weapon with a target or bomb still flying (the one with most range left),
// or the viewed airplane's oldest or newest of them.
void AvSimCamera::WeaponView(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt)
{
    const AvWeaponHolder *holder = stores.weapons;
    KwVec3 p;
    KwAttitude a;
    int found = 0;
    if (holder != nullptr) {
        found = mode == AVVIEW_WEAPON                 ? holder->FindWeaponForView(p, a)
                : mode == AVVIEW_PLAYERWEAPON_OLDEST ? holder->FindOldestWeaponOf(p, a, &v)
                                                      : holder->FindNewestWeaponOf(p, a, &v);
    }
    if (found != 1) {
        FallBack(eye, att, AVVIEW_COCKPIT, dt);
        return;
    }
    a.SetB(0.0);
    att = a;
    eye = p + Local(a, 0.0, 2.0, -10.0);
}

// Behind the view target, looking at the second airplane (or away from it).
void AvSimCamera::AirToAirView(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &, double dt)
{
    if (IsThirdAirplaneViewDisabled() == 1) {
        FallBack(eye, att, AVVIEW_COCKPIT, dt);
        return;
    }
    const AvAirplane *a = GetViewTarget(), *b = GetSecondViewAirplane();
    if (a == nullptr || b == nullptr) {
        return;
    }
    KwVec3 up;
    (a->GetProperty().IsActive() ? a : b)->GetAttitude().ComputeUp(up);
    const KwVec3 ab = b->GetPosition() - a->GetPosition();
    att.AlignToForwardAndUp(mode == AVVIEW_AIRTOAIR ? ab : ab * -1.0, up);
    const double r = Radius(*a);
    eye = a->GetPosition() + Local(att, r, 0.6 * r, -3.0 * r);
    eye.SetY(eye.y() < 1.0 ? 1.0 : eye.y());
}

void AvSimCamera::SideView(KwVec3 &eye, KwAttitude &att, int, const AvAirplane &v, double)
{
    att = KwAttitude(v.GetAttitude().h() + KW_PI / 2.0, 0.0, 0.0);
    KwVec3 side(0.0, 0.0, -1.5 * v.GetProperty().GetHitRadius());
    side.RotateInXZPlane(att.h());
    eye = v.GetPosition() + side;
}

// From the bridge of the view's carrier, magnified twice.
void AvSimCamera::CarrierView(KwVec3 &eye, KwAttitude &att, int, const AvAirplane &v, double dt)
{
    const AvGround *g = GetViewGround();
    if (g == nullptr || !g->IsAlive()) {
        FallBack(eye, att, AVVIEW_COCKPIT, dt);
        return;
    }
    const AvAircraftCarrierProperty *deck = g->GetProperty().GetAircraftCarrierProperty();
    const KwVec3 bridge = deck != nullptr ? deck->GetBridgePosition() : KwVec3(25, 52, -28);
    eye = g->GetPosition() + g->GetAttitude() * bridge;
    shot.zoom = 2.0;
    att = LookingAlong(v.GetPosition() - eye);
}

// The camera offset keeps its world direction.
void AvSimCamera::OutsideFixedView(KwVec3 &eye, KwAttitude &att, int, const AvAirplane &v, double)
{
    att = cameraOffset;
    eye = v.GetPosition() - Local(cameraOffset, 0.0, 0.0, Radius(v) * cameraDistance);
}

// The camera offset turns with the airplane (as it was 0.8 s ago with the
// camera delay on).
void AvSimCamera::ChaseView(KwVec3 &eye, KwAttitude &att, int, const AvAirplane &v, double)
{
    const AvFlightConfig &config = conditions.GetFlightConfig();
    const KwAttitude base = config.cameraDelay == 1 ? DelayedAttitude(v, clock.now) : v.GetAttitude();
    KwVec3 forward, up;
    cameraOffset.ComputeForward(forward);
    cameraOffset.ComputeUp(up);
    att.AlignToForwardAndUp(base * forward, base * up);
    eye = v.GetPosition() - Local(att, 0.0, 0.0, Radius(v) * cameraDistance);
}

// At the tower (magnified eight times, or not), or behind the view target
// as seen from the tower, never below the tower.
void AvSimCamera::TowerView(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &, double dt)
{
    const AvAirplane *o = GetViewTarget();
    if (o == nullptr) {
        FallBack(eye, att, AVVIEW_COCKPIT, dt);
        return;
    }
    const KwVec3 &op = o->GetPosition();
    if (mode == AVVIEW_TOWER || mode == AVVIEW_TOWER_NOZOOM) {
        eye = towerPosition;
        shot.zoom = mode == AVVIEW_TOWER ? 8.0 : 1.0;
    } else {
        const double k = mode == AVVIEW_TOWERBEHIND ? 3.0 : 1.5;
        eye = op - Unit(towerPosition - op) * (k * o->GetCollisionShellRadius());
        eye.SetY(eye.y() < towerPosition.y() ? towerPosition.y() : eye.y());
    }
    att = LookingAlong(op - eye);
    att.SetB(0.0);
}

// Beside the viewed airplane looking at the view's ground object, or the
// other way round, never looking up.
void AvSimCamera::GroundTargetView(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt)
{
    const AvGround *g = GetViewGround();
    if (g == nullptr) {
        FallBack(eye, att, AVVIEW_COCKPIT, dt);
        return;
    }
    const KwVec3 &vp = v.GetPosition();
    const KwVec3 t = ShellCentre(*g);
    const double h = v.GetProperty().GetHitRadius();
    const KwVec3 u = Unit(mode == AVVIEW_GROUNDTOTARGET ? t - vp : vp - t);
    const double down = 2.0 * h * u.y() - h;
    const KwVec3 w(2.0 * h * u.x(), down < 0.0 ? down : 0.0, 2.0 * h * u.z());
    att = LookingAlong(w);
    att.SetB(0.0);
    eye = vp - w;
}

// The camera offset from the view target, banking half as much as it does
// where it flies along the offset.
void AvSimCamera::SpotPlaneView(KwVec3 &eye, KwAttitude &att, int, const AvAirplane &, double dt)
{
    const AvAirplane *o = GetViewTarget();
    if (o == nullptr) {
        FallBack(eye, att, AVVIEW_COCKPIT, dt);
        return;
    }
    const KwVec3 w = Local(cameraOffset, 0.0, 0.0, Radius(*o) * cameraDistance);
    KwVec3 cf, of;
    cameraOffset.ComputeForward(cf);
    o->GetAttitude().ComputeForward(of);
    cameraOffset.SetB(0.5 * o->GetAttitude().b() * KwDot3(cf, of));
    eye = o->GetPosition() - w;
    att = cameraOffset;
}

// Magnified forty times along the gun's aim at its target, else ahead.
void AvSimCamera::LockedTargetView(KwVec3 &eye, KwAttitude &att, int, const AvAirplane &v, double)
{
    const KwVec3 &vp = v.GetPosition();
    const double rv = Radius(v);
    AvAirplane *target = nullptr;
    KwVec3 aim;
    KwVec3 up;
    v.GetAttitude().ComputeUp(up);
    shot.zoom = 40.0;
    if (v.GetProperty().GetWeaponOfChoice() == AVWEAPON_GUN && queries.GetGunTargetPoint(target, aim) == 1) {
        const KwVec3 u = Unit(aim - vp);
        eye = vp + u * rv;
        att.AlignToForwardAndUp(u, up);
        return;
    }
    KwVec3 forward;
    v.GetAttitude().ComputeForward(forward);
    eye = vp + forward * rv;
    att = v.GetAttitude();
}

// The fixed outside view whose offset turns by 15 degrees a second: down,
// to the left in its own axes, or in heading.
void AvSimCamera::TurningView(KwVec3 &eye, KwAttitude &att, int mode, const AvAirplane &v, double dt)
{
    OutsideFixedView(eye, att, AVVIEW_OUTSIDEFIXED, v, dt);
    if (mode == AVVIEW_TURNPITCH) {
        cameraOffset.PitchUp(-KW_PI * dt / 12.0);
        att.SetB(0.0);
    } else if (mode == AVVIEW_TURNTURN) {
        cameraOffset.TurnLeft(KW_PI * dt / 12.0);
    } else {
        cameraOffset.SetH(cameraOffset.h() + KW_PI * dt / 12.0);
    }
}

// One of the airplane's extra cameras, turned by the look offsets; an
// outside one counts as the fixed outside view.
void AvSimCamera::ExtraCameraView(KwVec3 &eye, KwAttitude &att, int, const AvAirplane &v, double dt)
{
    const AvAirplaneProperty &p = v.GetProperty();
    if (extraCameraIndex < 0 || extraCameraIndex >= p.data.extraCameras.GetN()) {
        FallBack(eye, att, AVVIEW_COCKPIT, dt);
        return;
    }
    const AvExtraCamera &c = p.data.extraCameras[extraCameraIndex];
    shot.mode = c.inside == 1 ? AVVIEW_EXTRACAMERA : AVVIEW_OUTSIDEFIXED;
    eye = v.GetPosition() + v.GetAttitude() * c.position;
    KwVec3 forward, up;
    c.attitude.ComputeForward(forward);
    c.attitude.ComputeUp(up);
    att.AlignToForwardAndUp(v.GetAttitude() * forward, v.GetAttitude() * up);
    att.TurnLeft(shot.lookHeading);
    att.PitchUp(shot.lookPitch);
}
