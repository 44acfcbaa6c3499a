// One frame of the running simulation: the camera, sky and ground with the
// fields' maps and the shadows, then the objects in depth slices from far to
// near (each slice clears the depth buffer, neighbours overlap by 1 m), the
// overlay, and the frame shown. Every call goes to the drawing layer
// (avdrawframe.h and the models' and sceneries' own drawing).
//
// The culling parameters handed to the models and sceneries are the current
// slice's near and far distances and the view tangent of the projection.

#include <math.h>

#include "core/kwconstants.h"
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
#include "simulation/shared/avweaponstores.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/cockpit/avcontrolindicator.h"
#include "world/seams/avdraw2d.h"
#include "world/seams/avsceneeffects.h"
#include "world/sky/avclouddraw.h"
#include "world/sky/avsky.h"
#include "world/seams/avvisualdraw.h"
#include "world/seams/avwindow.h"

namespace {

// Distances from the eye in metres. A 0 in either is replaced by DrawFrameScene before the slice
// reaches the projection.
struct Slice
{
    double nearZ, farZ;
};

// ZBUFFQUAL picks the slices, farthest first; 0 stands for the default near
// or far distance.
int Slices(Slice out[5], int quality)
{
    // Each slice's far distance is the near distance of the slice before it plus 1, so nothing
    // falls into a gap between them. Farthest first is required: the depth buffer is cleared
    // between slices, so a later slice simply paints over the earlier ones. Quality 2 in an
    // outside view gives 400 to 20000, 100 to 401 and 1 to 101.
    static const Slice one[] = {{0, 0}};
    static const Slice two[] = {{200, 0}, {0, 201}};
    static const Slice three[] = {{400, 0}, {100, 401}, {0, 101}};
    static const Slice five[] = {{1000, 0}, {500, 1001}, {300, 501}, {100, 301}, {0, 101}};
    const Slice *table = quality <= 0 ? one : quality == 1 ? two : quality == 2 ? three : five;
    const int n = quality <= 0 ? 1 : quality == 1 ? 2 : quality == 2 ? 3 : 5;
    for (int i = 0; i < n; ++i) {
        out[i] = table[i];
    }
    return n;
}

KwRgbColor Dimmed(const KwRgbColor &c)
{
    double r, g, b;
    c.GetFractions(r, g, b);
    return KwRgbColor(r * 0.1, g * 0.1, b * 0.1);
}

// Left squared to spare the root; callers compare it with a squared radius.
double SquareDistance(const KwVec3 &a, const KwVec3 &b)
{
    return (a - b).GetSquareLength();
}

}  // namespace

void AvSimScene::GetProjection(AvProjection &projection) const
{
    const int &usedViewMode = camera.GetShot().mode;
    const double &viewZoom = camera.GetShot().zoom;
    const double userZoom = camera.GetUserZoom();
    AvAirplane *player = objects.GetPlayerAirplane();
    const AvFlightConfig &config = conditions.GetFlightConfig();
    int w, h;
    AvGetDrawingAreaSize(w, h);
    // With a head-up display in use the projection centre moves from half to two thirds of the
    // window height. The player is tested for null first because the later terms use its property.
    const int withHud = player != nullptr && (usedViewMode == AVVIEW_COCKPIT || config.hudAlways == 1) &&
                        (player->GetProperty().HasHud() || config.noInstrumentPanel == 1);
    projection.cx = w / 2;
    projection.cy = withHud ? 2 * h / 3 : h / 2;
    // Pixels covered by 1 m seen from 1 m away, so size * magnification / distance is a size in
    // pixels; the culling of ground objects relies on this. A window 1200 wide with both zooms at
    // 1 gives about 471.
    projection.magnification = (w / 1.41421356) * viewZoom * userZoom / 1.8;
    // The centre may be off the middle, so the larger of its two offsets is taken; the tangent
    // then reaches far enough both across and down the window. It divides by the magnification,
    // which needs a nonzero width and nonzero zooms.
    const int larger = projection.cx > projection.cy ? projection.cx : projection.cy;
    projection.tangent = larger / projection.magnification;
    projection.nearZ = 0.1;
    projection.farZ = 20000.0;
}

KwRgbColor AvSimScene::FogColor() const
{
    // The same greys as the horizon in DrawGroundLayer, so fogged objects fade into a matching
    // background.
    const int environment = conditions.GetEnvironment();
    const double grey = environment == 1 ? 0.1 : 0.7;
    return KwRgbColor(grey, grey, grey);
}

AvSimScene::AvSimScene(const AvSimObjects &o, const AvSimQueries &q, AvSimConditions &c, AvSimCamera &v,
                       const AvSimClock &t, const AvSimControls &k, const AvSimMessages &m, const AvWeaponStores &s,
                       const AvSimRecorder &r, const AvSimMission &n)
    : objects(o), queries(q), conditions(c), camera(v), clock(t), controls(k), messages(m), stores(s), recorder(r),
      mission(n)
{
}

void AvSimScene::DrawFrame(const double *frameTime, int demonstration, int showClock, int mode)
{
    DrawFrameScene(frameTime, demonstration, showClock, mode);
    AvSet2DMode();
    AvShowFrame();
}

// Each open sub-window shows the frame in its own view mode; the main
// window's camera (requested mode and eye) is put back afterwards.
void AvSimScene::DrawWindows(double frameTime, int demonstration)
{
    DrawFrame(&frameTime, demonstration, 0, camera.GetRequestedViewMode());
    for (int i = 0; i < AVWINDOW_CHILDREN; ++i) {
        if (AvChildWindowIsOpen(i) == 1 && AvSelectChildWindow(i) == KWOK) {
            // This has to be a copy: the DrawFrame below aims the camera anew for the sub-window,
            // and RestoreShot needs the values from before that.
            const AvCameraShot shot = camera.GetShot();
            DrawFrame(&frameTime, demonstration, 0, controls.subWindowView[i]);
            camera.RestoreShot(shot);
            AvSelectMainWindow();
        }
    }
}

void AvSimScene::ShowFrame()
{
    AvShowFrame();
}

void AvSimScene::DrawFrameScene(const double *frameTime, int demonstration, int showClock, int mode)
{
    // These are bound before AimEye but read after it, so they must stay references; copies made
    // here would hold the eye of the previous frame.
    const KwVec3 &eyePosition = camera.GetShot().eye;
    const KwAttitude &eyeAttitude = camera.GetShot().attitude;
    const int &usedViewMode = camera.GetShot().mode;
    const AvFlightConfig &config = conditions.GetFlightConfig();
    const AvWeather &weather = conditions.GetWeather();
    AvSolidClouds &solidClouds = conditions.GetSolidClouds();
    camera.AimEye(mode, frameTime);
    // The view matrix is the inverse of the eye's placement: bank, pitch and heading are undone
    // with negated angles, then the eye is moved to the origin. The order matters, since rotations
    // do not commute.
    viewMatrix.SetIdentity();
    viewMatrix.RotateByBank(-eyeAttitude.b());
    viewMatrix.RotateByPitch(-eyeAttitude.p());
    viewMatrix.RotateByHeading(-eyeAttitude.h());
    viewMatrix.Translate(eyePosition * -1.0);
    // Inside a solid cloud the fog closes in to 100 m whatever the weather's visibility.
    // DrawObjects uses the same distance again in every slice.
    fogDistance = solidClouds.IsInside(eyePosition) == 1 ? 100.0 : weather.GetVisibility();
    PrepareFrame();
    if (weather.GetFog()) {
        AvFogOn(FogColor(), fogDistance);
    }
    // The ground layer reaches beyond the 20000 m of the objects, so it gets its own projection
    // and is drawn before the slices, which then paint over it.
    SetFarProjection();
    DrawGroundLayer();
    if (weather.GetFog()) {
        AvFogOff();
    }
    AvProjection projection;
    GetProjection(projection);
    // Outside the cockpit nothing needs to be drawn closer than 1 m, and a larger near distance
    // leaves more depth precision for the rest of the nearest slice.
    const double nearest = usedViewMode == AVVIEW_COCKPIT ? projection.nearZ : 1.0;
    Slice slices[5];
    const int n = Slices(slices, config.zBufferQuality);
    for (int i = 0; i < n; ++i) {
        SetSliceProjection(slices[i].nearZ > 0.0 ? slices[i].nearZ : nearest,
                           slices[i].farZ > 0.0 ? slices[i].farZ : projection.farZ);
        // The whole object list is gone through once per slice; the current near and far distances
        // decide what of it shows.
        DrawObjects();
    }
    // The last slice may end at only 101 m, so the default range is put back before the stick and
    // the overlay are drawn.
    SetDefaultProjection();
    if (config.drawVirtualJoystick == 1) {
        DrawCockpitStick();
    }
    DrawOverlay(demonstration, showClock);
    DrawBlackOut();
    rate.Count(frameTime != nullptr ? *frameTime : 0.0, clock.now);
}

// Frames divided by the sum of their times: 10 frames of 0.05 s give 20. DrawWindows counts each
// window with the same frame time, which adds to both sums and leaves the rate unchanged. The
// value is renewed at most every 0.5 s of the flight's clock, so while that clock stands still it
// holds.
void AvSimScene::FrameRate::Count(double frameTime, double now)
{
    ++count;
    timeSum += frameTime;
    if (now > nextUpdate) {
        perSecond = timeSum > 0.0 ? count / timeSum : 0.0;
        count = 0;
        timeSum = 0.0;
        nextUpdate = now + 0.5;
    }
}

void AvSimScene::PrepareFrame()
{
    const KwVec3 &eyePosition = camera.GetShot().eye;
    const KwAttitude &eyeAttitude = camera.GetShot().attitude;
    const AvFlightConfig &config = conditions.GetFlightConfig();
    const int environment = conditions.GetEnvironment();
    AvProjection p;
    GetProjection(p);
    // These three must match what AvSetPerspective is given, here and in SetSliceProjection,
    // because models, sceneries and shadows are culled by them.
    currentNear = p.nearZ;
    currentFar = p.farZ;
    currentMagnification = p.magnification;
    AvBeginFrame(KwRgbColor(0, 0, 0));
    AvSetPerspective(p.magnification, p.nearZ, p.farZ, p.cx, p.cy);
    AvSet3DMode(eyePosition, eyeAttitude, 1);
    AvSetLight(eyePosition, config.lightDirection, environment);
}

// The ground layer's projection: the default one out to 40000 m.
void AvSimScene::SetFarProjection()
{
    AvProjection p;
    GetProjection(p);
    SetSliceProjection(p.nearZ, 40000.0);
}

// After the slices, the default projection again.
void AvSimScene::SetDefaultProjection()
{
    AvProjection p;
    GetProjection(p);
    SetSliceProjection(p.nearZ, p.farZ);
}

void AvSimScene::SetSliceProjection(double nearZ, double farZ)
{
    const KwVec3 &eyePosition = camera.GetShot().eye;
    const KwAttitude &eyeAttitude = camera.GetShot().attitude;
    AvProjection p;
    GetProjection(p);
    // Drawing still pending belongs to the old projection, so it is flushed before the new one is
    // set.
    AvFlushDrawing();
    AvSetPerspective(p.magnification, nearZ, farZ, p.cx, p.cy);
    // The final 1 asks for the depth clear that keeps the slices apart. Magnification and centre
    // are the same for every slice, so their pictures line up in the window.
    AvSet3DMode(eyePosition, eyeAttitude, 1);
    currentNear = nearZ;
    currentFar = farZ;
    currentMagnification = p.magnification;
}

void AvSimScene::DrawGroundLayer()
{
    const KwVec3 &eyePosition = camera.GetShot().eye;
    const KwAttitude &eyeAttitude = camera.GetShot().attitude;
    const KwArray<AvField *> &fields = objects.Fields();
    const AvFlightConfig &config = conditions.GetFlightConfig();
    const AvWeather &weather = conditions.GetWeather();
    const int environment = conditions.GetEnvironment();
    KwRgbColor sky(0.0, 128.0 / 255.0, 192.0 / 255.0), ground(0.0, 0.0, 160.0 / 255.0);
    KwRgbColor fieldSky, fieldGround;
    // Only the first field's colours count; when it gives none, or there is no field, the defaults
    // above stay.
    if (fields.GetN() > 0 && fields[0]->GetSkyAndGroundColor(fieldSky, fieldGround) == 1) {
        sky = fieldSky;
        ground = fieldGround;
    }
    KwRgbColor horizon(0.7, 0.7, 0.7);
    if (environment == 1) {
        sky = Dimmed(sky);
        ground = Dimmed(ground);
        // Set directly instead of by Dimmed, which would give 0.07, so that it equals FogColor's
        // 0.1.
        horizon = KwRgbColor(0.1, 0.1, 0.1);
    }
    // Fog takes precedence over the gradation option. The far distance passed is the 40000 m that
    // SetFarProjection has just set.
    if (weather.GetFog()) {
        conditions.GetSky().DrawWithFog(eyePosition, eyeAttitude, ground, sky, currentFar);
    } else if (config.horizonGradation == 1) {
        conditions.GetSky().DrawGradation(eyePosition, eyeAttitude.h(), ground, sky, horizon);
    } else {
        AvDrawPlainBackground(eyePosition, ground, sky);
    }
    const int lights = config.drawLightsByDay == 1 || environment == 1 ? 1 : 0;
    AvProjection p;
    GetProjection(p);
    for (int i = 0; i < fields.GetN(); ++i) {
        const KwScenery *s = fields[i]->GetScenery();
        if (s != nullptr) {
            // Takes the field's own coordinates to the world and from there to the eye, so the map
            // is drawn with an identity model matrix.
            const KwMatrix4x4 view = viewMatrix * AvPlacementMatrix(fields[i]->GetPosition(), fields[i]->GetAttitude());
            AvBeginFieldMap(config.groundTexture, config.runwayLightTexture);
            s->DrawMap(view, *KwIdentityMatrix4x4(), lights, &clock.now, &currentNear, &currentFar, &p.tangent);
            AvEndFieldMap();
        }
    }
    // Last, so that the shadows lie on top of the field maps instead of under them.
    DrawShadows(p.tangent);
}

// Near objects cast their model's shadow, far ones their collision shell's;
// ground objects only with DRWSHADOW, and only when they cover a pixel.
void AvSimScene::DrawShadows(double slope)
{
    const KwVec3 &eyePosition = camera.GetShot().eye;
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    const KwArray<AvGround *> &grounds = objects.Grounds();
    const AvFlightConfig &config = conditions.GetFlightConfig();
    // With this set, objects that are no longer alive cast shadows too, but only those of their
    // collision shells, since the model shadow below requires a living object.
    const int all = config.shadowSwitch == 1;
    // Gives 1 when the model's shadow was drawn, so the caller knows whether the collision shell's
    // is still needed.
    const auto shadow = [&](AvExistence &e, int modelShadow) {
        const KwVec3 &p = e.GetPosition();
        // The squared distance from the eye to the point at height 0 below the object, where the
        // shadow falls, not to the object itself. With the eye 80 m up, an airplane 50 m away
        // across the ground gives 8900 and is within the 100 m limit; one 70 m away gives 11300
        // and gets the shell's shadow.
        const double d2 = (p.x() - eyePosition.x()) * (p.x() - eyePosition.x()) + eyePosition.y() * eyePosition.y() +
                          (p.z() - eyePosition.z()) * (p.z() - eyePosition.z());
        if (modelShadow && e.IsAlive() && d2 < 10000.0) {
            e.DrawShadow(viewMatrix, 0.0, currentNear, currentFar, slope);
            return 1;
        }
        return 0;
    };
    for (int i = 0; i < airplanes.GetN(); ++i) {
        AvAirplane &a = *airplanes[i];
        // With the model shadows switched off the helper gives 0, so airplanes still cast their
        // shell's shadow.
        if ((all || a.IsAlive()) && shadow(a, config.drawShadow == 1) == 0) {
            a.DrawCollisionShadow(viewMatrix, 0.0, currentNear, currentFar, slope);
        }
    }
    for (int i = 0; config.drawShadow == 1 && i < grounds.GetN(); ++i) {
        AvGround &g = *grounds[i];
        // The call to shadow draws, so it must stay last, behind the tests that rule a shadow out
        // altogether.
        if ((!all && !g.IsAlive()) || g.GetProperty().HasNoShadow() || shadow(g, 1) == 1) {
            continue;
        }
        const double d = (g.GetPosition() - eyePosition).Length();
        // At a magnification of 471, a radius of 10 m is kept out to about 4710 m. The test of d
        // prevents a division by zero.
        if (d > 0.0 && g.GetProperty().GetHitRadius() * currentMagnification / d >= 1.0) {
            g.DrawCollisionShadow(viewMatrix, 0.0, currentNear, currentFar, slope);
        }
    }
}

void AvSimScene::DrawObjects()
{
    const AvFlightConfig &config = conditions.GetFlightConfig();
    const AvWeather &weather = conditions.GetWeather();
    const int fog = weather.GetFog();
    if (fog) {
        AvFogOn(FogColor(), fogDistance);
    }
    const int later = config.transparency == 1 && config.transparencyLater == 1;
    // The deck airplanes are gathered anew in every slice, by the solid pass
    // only, so each is drawn once per slice.
    deckAirplanes.Resize(0);
    deckCarriers.Resize(0);
    // The flags are bits: 1 the solid parts, 2 the see-through parts, 3 both in one pass. With
    // later set, the see-through parts wait until the fields and clouds of this slice are drawn,
    // so that those show through them.
    DrawAirplanes(later ? 1 : 3);
    DrawGrounds(later ? 1 : 3);
    DrawWeapons(later ? 1 : 3);
    DrawFieldsAndClouds();
    DrawSolidClouds();
    if (later) {
        DrawAirplanes(2);
        DrawGrounds(2);
        DrawWeapons(2);
    }
    DrawExplosions();
    DrawTrails();
    // After everything else in the slice, because it clears the depth buffer; objects drawn later
    // would no longer be hidden by nearer ones.
    DrawDeckAirplanes();
    if (fog) {
        AvFogOff();
    }
}

// The first living carrier whose deck lies below both the eye and the
// airplane and under the airplane; null when none.
AvGround *AvSimScene::DeckUnder(const AvAirplane &a) const
{
    const KwVec3 &eyePosition = camera.GetShot().eye;
    const KwArray<AvGround *> &ilsList = objects.GetIlsList();
    for (int i = 0; i < ilsList.GetN(); ++i) {
        AvGround *g = ilsList[i];
        const AvAircraftCarrierProperty *deck = g->GetProperty().GetAircraftCarrierProperty();
        // Airplanes found here are later painted over the carrier, which is only right from above
        // the deck. With the eye below it the airplane stays in the ordinary pass, where the hull
        // can hide it.
        if (deck != nullptr && g->IsAlive() && deck->GetDeckHeight() <= eyePosition.y() &&
            deck->GetDeckHeight() <= a.GetPosition().y() && deck->IsOnDeck(a.GetPosition()) == 1) {
            return g;
        }
    }
    return nullptr;
}

void AvSimScene::DrawAirplanes(int flags)
{
    const KwVec3 &eyePosition = camera.GetShot().eye;
    const int &usedViewMode = camera.GetShot().mode;
    const double &viewZoom = camera.GetShot().zoom;
    const double userZoom = camera.GetUserZoom();
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    AvAirplane *player = objects.GetPlayerAirplane();
    const AvFlightConfig &config = conditions.GetFlightConfig();
    AvProjection p;
    GetProjection(p);
    for (int i = 0; i < airplanes.GetN(); ++i) {
        AvAirplane &a = *airplanes[i];
        if (!a.IsAlive()) {
            continue;
        }
        // In these two views the eye is at the player's own airplane, so its model is left out.
        if (&a == player && (usedViewMode == AVVIEW_COCKPIT || usedViewMode == AVVIEW_BOMBING)) {
            continue;
        }
        if (AvGround *carrier = DeckUnder(a)) {
            // The see-through pass still skips a deck airplane but does not append it again;
            // DrawDeckAirplanes draws both of its parts together.
            if (flags != 2) {
                deckAirplanes.Append(&a);
                deckCarriers.Append(carrier);
            }
            continue;
        }
        // The limit for the full model grows with the zoom, because a magnified airplane shows its
        // detail from farther off: a radius of 10 m gives 160 m unzoomed and 320 m at a zoom of 2.
        const double r = a.GetApproximatedCollideRadius() * 16.0 * viewZoom * userZoom;
        const int near = SquareDistance(a.GetPosition(), eyePosition) < r * r;
        DrawByDetail(a, config.airplaneLevelOfDetail, near, flags, p.tangent);
        if (flags != 2) {
            // When the option has just chosen the reduced model for a distant airplane, its loads
            // are coarse too; otherwise the configuration decides.
            DrawMountedWeapons(a, config.airplaneLevelOfDetail == 0 && !near ? 1 : config.coarseWeapons);
        }
    }
}

// With DRAWORDIN, the loads an airplane carries, as solid as its model: the
// see-through pass leaves them.
void AvSimScene::DrawMountedWeapons(const AvAirplane &a, int coarse)
{
    const AvFlightConfig &config = conditions.GetFlightConfig();
    if (config.drawOrdnance == 1) {
        a.GetProperty().DrawMountedWeapons(coarse == 1 ? 1 : 0, viewMatrix, nullptr);
    }
}

void AvSimScene::DrawGrounds(int flags)
{
    const KwVec3 &eyePosition = camera.GetShot().eye;
    const KwArray<AvGround *> &grounds = objects.Grounds();
    const AvFlightConfig &config = conditions.GetFlightConfig();
    AvProjection p;
    GetProjection(p);
    for (int i = 0; i < grounds.GetN(); ++i) {
        AvGround &g = *grounds[i];
        const double r = g.GetProperty().GetHitRadius();
        const double d = (g.GetPosition() - eyePosition).Length();
        // Objects whose radius covers less than a pixel are dropped before any drawing. One
        // exactly at the eye has d 0 and is kept.
        if (!g.IsAlive() || (d > 0.0 && r * p.magnification / d < 1.0)) {
            continue;
        }
        // Near means within 20 hit radii, compared as squares: 200 m for a radius of 10 m. Unlike
        // the limit for airplanes, this one does not grow with the zoom.
        DrawByDetail(g, config.groundLevelOfDetail, d * d < 400.0 * r * r, flags, p.tangent);
    }
}

// By the level-of-detail option: 0 the full model when near, else the
// reduced one; 1 full; 2 reduced; 3 the collision shell (reduced without
// one); other values nothing.
void AvSimScene::DrawByDetail(AvExistence &e, int option, int near, int flags, double slope)
{
    if (option == 3 && e.GetCollisionShell() != nullptr) {
        e.GetCollisionShell()->DrawAtPosition(viewMatrix, e.GetPosition(), e.GetAttitude(), currentNear, currentFar,
                                              slope, flags);
        return;
    }
    // Detail 0 is the full model and 1 the reduced one. Option 3 arrives here only without a
    // collision shell and so ends at 1; options outside 0 to 3 also get a value but are stopped by
    // the next test.
    const int detail = option == 0 ? (near ? 0 : 1) : (option == 1 ? 0 : 1);
    if (option >= 0 && option <= 3) {
        e.Draw(detail, viewMatrix, 0.0, currentNear, currentFar, slope, flags);
    }
}

void AvSimScene::DrawFieldsAndClouds()
{
    const KwArray<AvField *> &fields = objects.Fields();
    const AvFlightConfig &config = conditions.GetFlightConfig();
    const AvClouds &clouds = conditions.GetClouds();
    const int environment = conditions.GetEnvironment();
    AvProjection p;
    GetProjection(p);
    const double light = -1.0;
    for (int i = 0; i < fields.GetN(); ++i) {
        const KwScenery *s = fields[i]->GetScenery();
        if (s != nullptr) {
            const KwMatrix4x4 view = viewMatrix * AvPlacementMatrix(fields[i]->GetPosition(), fields[i]->GetAttitude());
            s->DrawVisual(view, *KwIdentityMatrix4x4(), &light, &currentNear, &currentFar, &p.tangent);
        }
    }
    // The flat clouds are left out in environment 1, whatever the option says.
    if (config.drawCloud == 1 && environment != 1 && clouds.GetCount() > 0) {
        AvDrawFlatClouds(clouds);
    }
}

// Over everything drawn before in the slice: a depth clear, the shadows on
// the deck, then the airplanes, each once; then the carriers' wires.
void AvSimScene::DrawDeckAirplanes()
{
    const KwVec3 &eyePosition = camera.GetShot().eye;
    const KwAttitude &eyeAttitude = camera.GetShot().attitude;
    const AvFlightConfig &config = conditions.GetFlightConfig();
    // The wires do not depend on airplanes being on deck, so they are drawn on this path too.
    if (deckAirplanes.GetN() == 0) {
        DrawArrestingWires();
        return;
    }
    AvProjection p;
    GetProjection(p);
    // After this depth clear the deck no longer hides shadows or wheels that lie almost level with
    // it.
    AvSet3DMode(eyePosition, eyeAttitude, 1);
    for (int i = 0; i < deckAirplanes.GetN(); ++i) {
        // The two lists run in parallel, one carrier per airplane. The property needs no null
        // test, since DeckUnder returns only carriers that have one. The shadow is cast at the
        // deck's height instead of 0.
        const double deck = deckCarriers[i]->GetProperty().GetAircraftCarrierProperty()->GetDeckHeight();
        deckAirplanes[i]->DrawShadow(viewMatrix, deck, currentNear, currentFar, p.tangent);
    }
    // A second loop, so that all shadows are down before the first airplane and none is painted
    // over a neighbour.
    for (int i = 0; i < deckAirplanes.GetN(); ++i) {
        AvAirplane &a = *deckAirplanes[i];
        const double r = a.GetProperty().GetHitRadius() * 16.0;
        // Flags 3 draws solid and see-through parts at once, as neither pass of DrawAirplanes drew
        // this airplane.
        DrawByDetail(a, config.airplaneLevelOfDetail, SquareDistance(a.GetPosition(), eyePosition) < r * r, 3,
                     p.tangent);
        DrawMountedWeapons(a, config.coarseWeapons);
    }
    DrawArrestingWires();
}

// In the cockpit camera only: the stick 3 m left, 1 m down and 5 m ahead of
// the eye, tilted 15 degrees nose up, at the player's elevator and aileron.
void AvSimScene::DrawCockpitStick()
{
    const KwVec3 &eyePosition = camera.GetShot().eye;
    const KwAttitude &eyeAttitude = camera.GetShot().attitude;
    const int &usedViewMode = camera.GetShot().mode;
    if (usedViewMode != AVVIEW_COCKPIT) {
        return;
    }
    KwAttitude tilted = eyeAttitude;
    tilted.PitchUp(15.0 * KW_PI / 180.0);
    // The offset is turned by the untilted eye attitude, so the stick keeps its place in the view;
    // the 15 degrees affect only its own orientation.
    AvDrawStickIndicator(controls.flight, eyePosition + eyeAttitude * KwVec3(-3.0, -1.0, 5.0), tilted);
}
