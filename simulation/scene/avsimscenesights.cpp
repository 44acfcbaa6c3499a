// The head-up display's markers and sights in the 3-D scene (labels and
// lock circles of the other airplanes, ground target crosses, the gun's
// lead circle, the bomb's impact circle), the radar scope, and the player
// airplane's instrument panel, read from its panel file when the player
// changes.

#include <math.h>
#include <stdio.h>
#include <string.h>

#include "simulation/camera/avsimcamera.h"
#include "simulation/shared/avsimclock.h"
#include "simulation/objects/avsimconditions.h"
#include "simulation/shared/avsimcontrols.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/objects/avsimqueries.h"
#include "simulation/scene/avsimscene.h"
#include "simulation/shared/avweaponstores.h"
#include "world/cockpit/avheadupdisplay.h"
#include "world/cockpit/avhudsymbols.h"
#include "world/cockpit/avinstrumentpanel.h"
#include "world/cockpit/avradarscope.h"
#include "world/ground/avground.h"
#include "world/seams/avdraw2d.h"
#include "world/weapons/avweaponholder.h"
#include "world/weapons/avweapontype.h"

namespace {

const KwRgbColor kSightWhite(1, 1, 1), kSightYellow(1, 1, 0), kSightRed(1, 0, 0);
// In radians, as are the view angles it is compared with.
const double kTenDegrees = 0.1745329251994329;

// Both bomb kinds share the impact circle and the scope's bomb mode, so a further kind added here
// gains the two together.
int IsBomb(int kind)
{
    return kind == AVWEAPON_B500 || kind == AVWEAPON_B250;
}

// Red on the odd half seconds, else the display's colour.
KwRgbColor Blinking(double now, const KwRgbColor &hud)
{
    // Twice the time, cut to a whole number, counts half seconds: 3.2 s gives 6, even, the
    // display's colour; 3.7 s gives 7, odd, red.
    return ((int)(2.0 * now)) % 2 == 1 ? kSightRed : hud;
}

}  // namespace

// After the cockpit: the markers and sights in the scene's own
// projection, unless a spectator scene keeps them off.
void AvSimScene::DrawSights()
{
    const AvFlightConfig &config = conditions.GetFlightConfig();
    // This switch comes first and overrides the visible display, the bombing view and the player
    // names alike.
    if (config.suppressMarkers == 1) {
        return;
    }
    // The bombing view keeps its markers and sights even while the head-up display is hidden.
    if (camera.IsHudVisible() == 1 || camera.GetShot().mode == AVVIEW_BOMBING) {
        DrawHudTargetMarkers();
        DrawGunSight();
        DrawBombSight();
    } else if (config.drawPlayerNames == 1) {
        // With the display hidden, the names switch brings back the markers but neither the gun's
        // nor the bomb's sight.
        DrawHudTargetMarkers();
    }
    AvFlushDrawing();
}

void AvSimScene::DrawHudTargetMarkers() const
{
    AvHudSymbols symbols;
    ListHudTargetMarkers(symbols);
    symbols.Draw();
}

// Appends to the caller's list and draws nothing itself. An airplane is labelled by its distance
// from the camera, while the lock circles and ground crosses that follow measure from the player
// airplane.
void AvSimScene::ListHudTargetMarkers(AvHudSymbols &symbols) const
{
    const AvAirplane *player = objects.GetPlayerAirplane();
    const AvFlightConfig &config = conditions.GetFlightConfig();
    // One setting with several meanings: 2 turns off the whole list, lock circles and ground
    // crosses included, and a value above 3 is itself the greatest distance from the camera at
    // which an airplane is labelled.
    const int names = config.showUserName;
    if (player == nullptr || names == 2) {
        return;
    }
    const KwVec3 &eye = camera.GetShot().eye;
    const KwAttitude &eyeAttitude = camera.GetShot().attitude;
    const AvHeadUpDisplay hud = PlacedHud();
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    for (int i = 0; i < airplanes.GetN(); ++i) {
        const AvAirplane *a = airplanes[i];
        if (a == player || !a->IsAlive()) {
            continue;
        }
        const double distance = (a->GetPosition() - eye).Length();
        // The height under which an airplane is left out once it is 1000 or more away. A cross
        // section of 1 gives radarAltitude itself, a smaller one raises it: with radarAltitude 150
        // and a section of 0.2 it is 150 + 0.8 * 1000 = 950. Nearer than 1000 the height does not
        // matter.
        const double hidden = config.radarAltitude + (1.0 - a->GetProperty().GetRadarCrossSection()) * 1000.0;
        if ((distance >= 1000.0 && a->GetPosition().y() < hidden) || (names > 3 && distance > names)) {
            continue;
        }
        char label[64];
        // The speed difference from m/s to knots, positive when the other airplane is the faster:
        // 10 m/s more gives 36000 / 1852 = 19.4, shown as +19kt.
        const double knots = (a->GetProperty().GetSpeed() - player->GetProperty().GetSpeed()) * 3600.0 / 1852.0;
        if (a->placement.tag.Strlen() > 0) {
            snprintf(label, sizeof(label), "[%s]%+.0lfkt", a->placement.tag.GetArray(), knots);
        } else {
            snprintf(label, sizeof(label), "%+.0lfkt", knots);
        }
        // White marks the player's own side; the rest take the display's colour.
        const KwRgbColor &c = a->iff == player->iff ? kSightWhite : hud.color;
        hud.DrawCircleContainer(symbols, eye, eyeAttitude, a->GetPosition(), a->GetPosition(), c, label, 0, 0.0,
                                30.0);
    }
    DrawLockCircles(symbols, hud);
}

// The missile's target, and the air-to-ground missile's: yellow beyond
// the lock range, blinking within it.
void AvSimScene::DrawLockCircles(AvHudSymbols &symbols, const AvHeadUpDisplay &hud) const
{
    // The player is used without a test, so a caller must have ruled out null first, as
    // ListHudTargetMarkers does.
    const AvAirplane *player = objects.GetPlayerAirplane();
    const AvAirplaneProperty &p = player->GetProperty();
    const KwVec3 &eye = camera.GetShot().eye;
    const KwAttitude &eyeAttitude = camera.GetShot().attitude;
    const int selected = p.GetWeaponOfChoice();
    const AvExistence *air = p.GetAAMTarget(), *ground = p.GetAGMTarget();
    // A target gets its circle only while a missile of the matching sort is selected, and loses it
    // when it is no longer alive.
    if ((selected == AVWEAPON_AIM9 || selected == AVWEAPON_AIM120) && air != nullptr && air->IsAlive()) {
        const double range = AvAirplaneProperty::GetAAMRange(selected);
        const double d = (air->GetPosition() - player->GetPosition()).Length();
        // The change comes at half the missile's range: with a range of 8000 the circle is yellow
        // from 4000 outward and blinks nearer than that.
        const KwRgbColor c = d >= range / 2.0 ? kSightYellow : Blinking(clock.now, hud.color);
        hud.DrawCircleContainer(symbols, eye, eyeAttitude, air->GetPosition(), air->GetPosition(), c, nullptr, 0,
                                90.0, 90.0);
    }
    if (selected == AVWEAPON_AGM65 && ground != nullptr && ground->IsAlive()) {
        const double d = (ground->GetPosition() - player->GetPosition()).Length();
        // Here the full range decides, not half of it, and the same test adds the SHOOT label
        // within it.
        const int far = d >= p.GetAGMRange();
        hud.DrawCircleContainer(symbols, eye, eyeAttitude, ground->GetPosition(), ground->GetPosition(),
                                far ? kSightYellow : Blinking(clock.now, hud.color), far ? nullptr : "SHOOT", 0,
                                45.0, 90.0);
    }
    const KwArray<AvGround *> &grounds = objects.Grounds();
    for (int i = 0; i < grounds.GetN(); ++i) {
        const AvGround *g = grounds[i];
        // The crosses do not depend on the selected weapon: every living game object of another
        // side closer than 5000 to the player airplane gets one.
        if (g->IsAlive() && g->iff != player->iff && g->GetProperty().IsNotGameObject() != 1 &&
            (g->GetPosition() - player->GetPosition()).Length() < 5000.0) {
            hud.DrawCrossDesignator(symbols, eye, eyeAttitude, g->GetPosition(), hud.color);
        }
    }
}

// The gun's lead: a red circle where the target will be when the bullets
// get there, joined to the target.
void AvSimScene::DrawGunSight() const
{
    const AvAirplane *player = objects.GetPlayerAirplane();
    if (player == nullptr) {
        return;
    }
    const AvAirplaneProperty &p = player->GetProperty();
    AvAirplane *target;
    KwVec3 aim;
    // The order matters: target and aim have no value until GetGunTargetPoint returns 1, and it is
    // asked only when the gun is selected and the airplane has a gun sight.
    if (p.GetWeaponOfChoice() != AVWEAPON_GUN || p.HasGunSight() != 1 || queries.GetGunTargetPoint(target, aim) != 1) {
        return;
    }
    AvHudSymbols symbols;
    PlacedHud().DrawCircleContainer(symbols, camera.GetShot().eye, camera.GetShot().attitude, aim,
                                    target->GetPosition(), kSightRed, nullptr, 1, 0.0, 30.0);
    symbols.Draw();
}

// Where a bomb released now would strike, while the pilot looks ahead or
// through the bomb sight.
void AvSimScene::DrawBombSight() const
{
    const AvAirplane *player = objects.GetPlayerAirplane();
    if (player == nullptr) {
        return;
    }
    const AvAirplaneProperty &p = player->GetProperty();
    const AvFlightControl &look = controls.flight;
    // The pilot's view must be within ten degrees of straight ahead both sideways and up or down;
    // the bombing view does without this.
    const int ahead = fabs(look.viewHeading) < kTenDegrees && fabs(look.viewPitch) < kTenDegrees;
    KwVec3 impact;
    // The impact point is computed last, so its work is spared when no bomb is selected or the
    // view is turned away. The point is used only after a result of 1.
    if (IsBomb(p.GetWeaponOfChoice()) == 0 || (!ahead && camera.GetShot().mode != AVVIEW_BOMBING) ||
        p.ComputeBombImpactPoint(impact, conditions.GetWeather().GetWind()) != 1) {
        return;
    }
    const KwVec3 &eye = camera.GetShot().eye;
    // A point 10 ahead of the eye along the airplane's own axis, not the camera's, so the impact
    // circle is tied to where the nose points even when the view is turned.
    const KwVec3 nose = eye + player->GetAttitude() * KwVec3(0.0, 0.0, 10.0);
    const AvHeadUpDisplay hud = PlacedHud();
    AvHudSymbols symbols;
    hud.DrawCircleContainer(symbols, eye, camera.GetShot().attitude, impact, nose, hud.color, "BOMB", 1, 0.0, 30.0);
    symbols.Draw();
}

// The scope in the top right corner, a fifth of the width across.
void AvSimScene::DrawRadar()
{
    AvAirplane *player = objects.GetPlayerAirplane();
    // A radar range of exactly 0 means no scope at all.
    if (player == nullptr || player->GetProperty().GetRadarRange() == 0.0) {
        return;
    }
    int w, h;
    AvGetDrawingAreaSize(w, h);
    AvRadarScope s;
    // A square 10 pixels in from the top and right edges: a width of 1000 gives x from 790 to 990
    // and y from 10 to 210.
    FillRadarScope(s, w - w / 5 - 10, 10, w - 10, w / 5 + 10);
    AvDrawRadarScope(s);
}

// Collects the scope's contents for the given rectangle without drawing. The player must exist;
// DrawRadar checks that before the call.
void AvSimScene::FillRadarScope(AvRadarScope &s, int x0, int y0, int x1, int y1) const
{
    AvAirplane *player = objects.GetPlayerAirplane();
    AvAirplaneProperty &p = player->GetProperty();
    const int selected = p.GetWeaponOfChoice();
    s.x0 = x0, s.y0 = y0, s.x1 = x1, s.y1 = y1;
    s.rangeMiles = p.GetRadarRange();
    s.own = player->GetPosition();
    s.ownHeading = player->GetAttitude().h();
    s.ownIff = player->iff;
    // Whatever is neither the AGM65 nor a bomb, the gun included, gives the air mode.
    s.mode = selected == AVWEAPON_AGM65 ? AVRADAR_AGM : (IsBomb(selected) ? AVRADAR_BOMB : AVRADAR_AIR);
    s.baseAltitude = conditions.GetFlightConfig().radarAltitude;
    // Asked whatever weapon is selected; the impact point counts only when hasImpact is set.
    s.hasImpact = p.ComputeBombImpactPoint(s.impact, conditions.GetWeather().GetWind()) == 1;
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    for (int i = 0; i < airplanes.GetN(); ++i) {
        const AvAirplane *a = airplanes[i];
        // Unlike the labels, no airplane is dropped here for flying low or far off; its cross
        // section goes along in the contact and radarAltitude in baseAltitude.
        if (a != player && a->IsAlive()) {
            KwVec3 v;
            a->GetProperty().GetVelocity(v);
            s.air.push_back(AvRadarContact{a->GetPosition(), v, a->iff, a->GetProperty().IsActive(),
                                           a->GetProperty().GetRadarCrossSection()});
        }
    }
    const KwArray<AvGround *> &grounds = objects.Grounds();
    for (int i = 0; i < grounds.GetN(); ++i) {
        const AvGround *g = grounds[i];
        if (g->IsAlive() && g->GetProperty().IsNotGameObject() != 1) {
            s.ground.push_back(AvRadarGroundContact{g->GetPosition(), g->iff});
        }
    }
    if (stores.weapons != nullptr) {
        // A null argument starts the walk, and each weapon found is the place to go on from.
        for (const AvWeapon *w = stores.weapons->FindNextActiveWeapon(nullptr); w != nullptr;
             w = stores.weapons->FindNextActiveWeapon(w)) {
            // A weapon whose range or linger time is used up is left off the scope even if the
            // holder still lists it as active.
            if (w->range > KwTolerance && w->linger > KwTolerance) {
                s.weapons.push_back(AvRadarWeapon{w->position, w->kind});
            }
        }
    }
}

// The panel of the player's airplane: the default layout, or its panel
// file's when it names one; null for an airplane with a head-up display.
AvInstrumentPanel *AvSimScene::PlayerPanel()
{
    // The returned panel belongs to the scene's cockpit, and its contents are replaced when a
    // later call finds another file name.
    const AvAirplane *player = objects.GetPlayerAirplane();
    if (player == nullptr || player->GetProperty().HasHud() == 1) {
        return nullptr;
    }
    const char *file = player->GetProperty().GetInstrumentPanelFile();
    Cockpit &c = cockpit;
    // The file name is the key, so two airplanes naming the same file share the loaded panel, and
    // the file is not read again each frame.
    if (c.ready != 1 || strcmp(c.file.GetArray(), file) != 0) {
        // Starting from a fresh default keeps anything of the previous panel out of the new one;
        // an empty name stops at that default.
        c.panel = AvInstrumentPanel();
        if (file[0] != 0) {
            c.panel.LoadPanelFile(file);
        }
        c.file.Set(file);
        c.ready = 1;
    }
    return &c.panel;
}
