/*
 * Turns the airplane's state into a picture of the whole panel and hands it to the drawing layer.
 * Draw reads the size of the drawing area, AvPanelStateOf copies the airplane's values, the Layout
 * members place each enabled instrument, and Show sends the finished picture on. Instrument places
 * are kept in units of half the area's height, from its centre with y up, and become pixels only
 * in ToScreen and ToScreenLength. The pixel size is shared state: Draw and PlaceInArea refresh it,
 * while DrawIls and DrawVor use what the last of those calls left, so Draw has to come first in a
 * frame.
 */
#include "world/cockpit/avinstrumentpanel.h"

#include "core/kwconstants.h"
#include "world/airplane/avairplaneproperty.h"
#include "world/cockpit/avinstrumentdials.h"
#include "world/cockpit/avinstrumentgauges.h"
#include "world/ground/avground.h"
#include "world/seams/avdraw2d.h"
#include "world/seams/avsceneeffects.h"
#include "world/weapons/avweapontype.h"

namespace {

// The default layout, in the order of AvPanelGaugeId and AvPanelBoxId.
const AvPanelGauge kDefaultGauges[AVPANEL_GAUGES] = {
    {1, -0.64, -0.52, 0.15}, {1, -0.32, -0.52, 0.15}, {1, 0.0, -0.52, 0.15}, {1, -0.64, -0.84, 0.15},
    {1, -0.32, -0.84, 0.15}, {1, 0.0, -0.84, 0.15},   {1, 0.32, -0.84, 0.15}, {1, 0.64, -0.84, 0.15},
    {0, 0.0, 0.0, 0.1},      {0, 0.0, 0.0, 0.05},     {0, 0.0, 0.0, 0.15}};
// Each row is the enabled flag and two opposite corners, in half heights of the drawing area with
// y up.
const AvPanelBox kDefaultBoxes[AVPANEL_BOXES] = {
    {1, 0.2, -0.67, 0.32, -0.37},  {1, 0.65, -0.67, 0.77, -0.37}, {1, 0.35, -0.67, 0.47, -0.53},
    {1, 0.8, -0.99, 0.92, -0.69},  {1, 0.5, -0.67, 0.62, -0.37},  {1, 0.35, -0.51, 0.47, -0.37}};

// The same value as the default of AvDialSpeeds::arc; keep the two equal.
const double kDefaultArc = 5.654866776461628;  // 324 degrees

// Pixels within the range an int holds with room to spare, whatever the
// panel file asked for.
int Pixels(double v)
{
    // Converting a double that an int can't hold is undefined, so the value is limited first. A
    // million also leaves room for the centre that ToScreen adds.
    const double limit = 1.0e6;
    return (int)(v > limit ? limit : (v < -limit ? -limit : v));
}

void Show(const AvInstrumentPicture &picture)
{
    AvDrawList list;
    picture.AppendTo(list);
    avSceneEffects.Get().DrawHeadUpDisplay(list);
}

}  // namespace

// Takes the airspeed from the caller; everything else is read from the airplane. The layout code
// then needs only the plain values in s.
void AvPanelStateOf(const AvAirplaneProperty &p, double airspeed, AvPanelState &s)
{
    const KwAttitude &a = p.GetAttitude();
    KwVec3 velocity, rotation;
    p.GetVelocity(velocity);
    p.GetRotationSpeed(rotation);
    s.airspeed = airspeed;
    s.mach = p.GetMachNumber();
    s.landingSpeed = p.GetLandingSpeed();
    s.cruiseSpeed = p.GetCruiseSpeed();
    s.altitude = p.GetPosition().y();
    s.verticalSpeed = velocity.y();
    s.heading = a.h();
    s.pitch = a.p();
    s.bank = a.b();
    s.gunRounds = p.GetNumWeapon(AVWEAPON_GUN);
    s.gunMaximum = p.GetMaxNumWeapon(AVWEAPON_GUN);
    s.selected = p.GetWeaponOfChoice();
    // Uses s.selected, so it has to follow the line above.
    s.selectedCount = p.GetNumWeapon(s.selected);
    s.throttle = p.GetThrottle();
    s.afterburner = p.IsAfterburnerOn();
    s.sideslip = p.GetSideslip();
    // The sign is turned so that a positive rate lowers the right wing of the turn coordinator.
    s.turnRate = -rotation.x();
    s.g = p.GetG();
    // An airplane without fuel capacity reads empty instead of dividing by zero.
    s.fuelFraction = p.GetMaxFuelWeight() > KwTolerance ? p.GetFuelLeft() / p.GetMaxFuelWeight() : 0.0;
    s.gear = p.GetLandingGear();
    s.flap = p.GetFlap();
    s.spoiler = p.GetSpoiler();
    s.brake = p.IsBrakeOn();
}

// The negative speeds and arc mean "not set": LayoutGauges then derives them from the airplane's
// own speeds or takes the default arc.
AvInstrumentPanel::AvInstrumentPanel()
    : range{-0.95, -1.0, 0.95, -0.37}, vfe(-1.0), vno(-1.0), vne(-1.0), speedRange(-1.0), showMach(0),
      speedArc(-1.0)
{
    for (int i = 0; i < AVPANEL_GAUGES; i++) {
        gauge[i] = kDefaultGauges[i];
    }
    for (int i = 0; i < AVPANEL_BOXES; i++) {
        box[i] = kDefaultBoxes[i];
    }
}

void AvInstrumentPanel::ToScreen(int &x, int &y, double px, double py) const
{
    // Both axes are scaled by half the height, so distances keep their proportions at any aspect
    // ratio and x = 1 is not the edge of a wide area. In 800 x 600 the point (0.5, -0.25) lands at
    // x = 400 + 150 = 550 and y = 300 + 75 = 375.
    x = width / 2 + Pixels(height / 2 * px);
    y = height / 2 - Pixels(height / 2 * py);
}

void AvInstrumentPanel::ToScreenLength(int &pixels, double length) const
{
    pixels = Pixels(height / 2 * length);
}

void AvInstrumentPanel::Centre(int &cx, int &cy, int &r, const AvPanelGauge &g) const
{
    ToScreen(cx, cy, g.x, g.y);
    ToScreenLength(r, g.radius);
}

void AvInstrumentPanel::Corners(int &x0, int &y0, int &x1, int &y1, const AvPanelBox &b) const
{
    int ax, ay, bx, by;
    ToScreen(ax, ay, b.x0, b.y0);
    ToScreen(bx, by, b.x1, b.y1);
    // The corners may be given in any order, and the change from y up to y down swaps top and
    // bottom anyway. The drawing members rely on x0 <= x1 and y0 <= y1.
    x0 = ax < bx ? ax : bx;
    x1 = ax < bx ? bx : ax;
    y0 = ay < by ? ay : by;
    y1 = ay < by ? by : ay;
}

int AvInstrumentPanel::GaugeFace(int id, int &cx, int &cy, int &r, AvInstrumentPicture &out) const
{
    // For a disabled gauge cx, cy and r stay untouched, so callers may use them only after a
    // return of 1.
    if (!gauge[id].enabled) {
        return 0;
    }
    Centre(cx, cy, r, gauge[id]);
    DrawDial(out, cx, cy, r);
    return 1;
}

void AvInstrumentPanel::Layout(const AvPanelState &s, AvInstrumentPicture &out) const
{
    LayoutGauges(s, out);
    LayoutBoxes(s, out);
}

void AvInstrumentPanel::LayoutGauges(const AvPanelState &s, AvInstrumentPicture &out) const
{
    int cx, cy, r;
    if (GaugeFace(AVPANEL_AIRSPEED, cx, cy, r, out)) {
        AvDialSpeeds d;
        d.airspeed = s.airspeed;
        // Below -0.5 means "not set", while 0 is a real setting that turns a band off. A landing
        // speed of 70 m/s gives a vfe of 126; a cruise speed of 200 gives vno 280, vne 300 and a
        // range of 340.
        d.vfe = vfe < -0.5 ? 1.8 * s.landingSpeed : vfe;
        d.vno = vno < -0.5 ? 1.4 * s.cruiseSpeed : vno;
        d.vne = vne < -0.5 ? 1.5 * s.cruiseSpeed : vne;
        d.range = speedRange < -0.5 ? 1.7 * s.cruiseSpeed : speedRange;
        // The test sits close to zero so that an arc set to 0 is kept and not replaced by the
        // default.
        d.arc = speedArc < -1e-05 ? kDefaultArc : speedArc;
        d.mach = s.mach;
        d.showMach = showMach;
        DrawAirspeed(out, cx, cy, r, d);
    }
    if (GaugeFace(AVPANEL_ALTITUDE, cx, cy, r, out)) {
        DrawAltitude(out, cx, cy, r, s.altitude);
    }
    if (GaugeFace(AVPANEL_ATTITUDE, cx, cy, r, out)) {
        DrawAttitude(out, cx, cy, r, s.pitch, s.bank);
    }
    if (GaugeFace(AVPANEL_HEADING, cx, cy, r, out)) {
        DrawHeading(out, cx, cy, r, s.heading);
    }
    if (GaugeFace(AVPANEL_VERTICAL, cx, cy, r, out)) {
        DrawVerticalSpeed(out, cx, cy, r, s.verticalSpeed);
    }
    if (GaugeFace(AVPANEL_AMMO, cx, cy, r, out)) {
        DrawAmmo(out, cx, cy, r, s.gunRounds, s.gunMaximum, s.selected, s.selectedCount);
    }
    if (GaugeFace(AVPANEL_THROTTLE, cx, cy, r, out)) {
        DrawThrottle(out, cx, cy, r, s.throttle, s.afterburner);
    }
    // The cross hair gets no black face, so it is placed directly instead of through GaugeFace.
    if (gauge[AVPANEL_CROSSHAIR].enabled) {
        Centre(cx, cy, r, gauge[AVPANEL_CROSSHAIR]);
        DrawCrossHair(out, cx, cy, r);
    }
    // Until the overlay draws the live values over them.
    LayoutIls(KW_PI, KW_PI, 0.0, out);
    // A station abeam on course 0: the needle stands at its limit with FR and an empty distance
    // box. The ILS call above likewise passes angles far past the limits, so its needles rest at
    // full deflection.
    AvPanelVor none = {"**", 0.0, KwVec3(0.0, 0.0, 0.0), KwVec3(1.0, 0.0, 0.0), 0};
    LayoutVor(none, out);
    if (GaugeFace(AVPANEL_TURN, cx, cy, r, out)) {
        DrawTurnCoordinator(out, cx, cy, r, s.turnRate, s.sideslip);
    }
}

void AvInstrumentPanel::LayoutBoxes(const AvPanelState &s, AvInstrumentPicture &out) const
{
    // The five drawing members share one signature, which lets a table drive them. DrawBrake takes
    // an int and is handled after the loop.
    typedef void (*Value)(AvInstrumentPicture &, int, int, int, int, double);
    const struct {
        int id;
        Value layout;
        double value;
    } rows[] = {{AVPANEL_GLOAD, DrawGLoad, s.g},
                {AVPANEL_FUEL, DrawFuel, s.fuelFraction},
                {AVPANEL_GEAR, DrawGear, s.gear},
                {AVPANEL_FLAP, DrawFlap, s.flap},
                {AVPANEL_SPOILER, DrawSpoiler, s.spoiler}};
    int x0, y0, x1, y1;
    for (const auto &row : rows) {
        // The place is looked up by the row's id, so the rows need not follow the order of the
        // boxes.
        if (box[row.id].enabled) {
            Corners(x0, y0, x1, y1, box[row.id]);
            DrawBox(out, x0, y0, x1, y1);
            row.layout(out, x0, y0, x1, y1, row.value);
        }
    }
    if (box[AVPANEL_BRAKE].enabled) {
        Corners(x0, y0, x1, y1, box[AVPANEL_BRAKE]);
        DrawBox(out, x0, y0, x1, y1);
        DrawBrake(out, x0, y0, x1, y1, s.brake);
    }
}

void AvInstrumentPanel::LayoutIls(double lateral, double vertical, double runwayHeading,
                                  AvInstrumentPicture &out) const
{
    int cx, cy, r;
    if (GaugeFace(AVPANEL_ILS, cx, cy, r, out)) {
        DrawIlsGauge(out, cx, cy, r, lateral, vertical, runwayHeading);
    }
}

void AvInstrumentPanel::LayoutVor(const AvPanelVor &vor, AvInstrumentPicture &out) const
{
    int cx, cy, r;
    if (GaugeFace(AVPANEL_VOR, cx, cy, r, out)) {
        DrawVorGauge(out, cx, cy, r, vor.name, vor.course, vor.station, vor.airplane, vor.dme);
    }
}

void AvInstrumentPanel::Draw(const AvAirplaneProperty &p, const double *airspeed)
{
    // Must come before Layout, as ToScreen and ToScreenLength work from width and height.
    AvGetDrawingAreaSize(width, height);
    AvPanelState s;
    // A null airspeed is shown as 0.
    AvPanelStateOf(p, airspeed != nullptr ? *airspeed : 0.0, s);
    AvInstrumentPicture picture;
    Layout(s, picture);
    Show(picture);
}

void AvInstrumentPanel::DrawIls(double lateral, double vertical, double runwayHeading)
{
    // The gauge is laid out again with its face, which covers the resting one from Draw.
    AvInstrumentPicture picture;
    LayoutIls(lateral, vertical, runwayHeading, picture);
    Show(picture);
}

void AvInstrumentPanel::DrawVor(double course, const AvGround *vor, const KwVec3 &airplane)
{
    // With no station, or one that is not alive, nothing is drawn and the resting gauge from Draw
    // stays in view.
    if (vor == nullptr || vor->IsAlive() != 1) {
        return;
    }
    const AvPanelVor v = {vor->placement.tag.GetArray(), course, vor->GetPosition(), airplane,
                          vor->GetProperty().data.dme};
    AvInstrumentPicture picture;
    LayoutVor(v, picture);
    Show(picture);
}

void AvInstrumentPanel::PlaceInArea(int &cx, int &cy, int &r, const KwVec2 &centre, double radius)
{
    // Reads the size anew, so the members that take a centre work without an earlier Draw. They
    // look at no enabled flag and add no black face.
    AvGetDrawingAreaSize(width, height);
    ToScreen(cx, cy, centre.x(), centre.y());
    ToScreenLength(r, radius);
}

void AvInstrumentPanel::DrawAirspeed(const KwVec2 &centre, double radius, const AvDialSpeeds &speeds)
{
    int cx, cy, r;
    PlaceInArea(cx, cy, r, centre, radius);
    // Works on a copy because the panel's own showMach replaces the caller's setting.
    AvDialSpeeds shown = speeds;
    shown.showMach = showMach;
    AvInstrumentPicture picture;
    DrawAirspeed(picture, cx, cy, r, shown);
    Show(picture);
}

void AvInstrumentPanel::DrawAltitude(const KwVec2 &centre, double radius, double altitudeM)
{
    int cx, cy, r;
    PlaceInArea(cx, cy, r, centre, radius);
    AvInstrumentPicture picture;
    DrawAltitude(picture, cx, cy, r, altitudeM);
    Show(picture);
}

void AvInstrumentPanel::DrawHeading(const KwVec2 &centre, double radius, double headingRad)
{
    int cx, cy, r;
    PlaceInArea(cx, cy, r, centre, radius);
    AvInstrumentPicture picture;
    DrawHeading(picture, cx, cy, r, headingRad);
    Show(picture);
}

void AvInstrumentPanel::DrawCrossHair(const KwVec2 &centre, double size)
{
    int cx, cy, r;
    // The size is the reach of each arm from the centre, in half heights of the area like a
    // gauge's radius.
    PlaceInArea(cx, cy, r, centre, size);
    AvInstrumentPicture picture;
    DrawCrossHair(picture, cx, cy, r);
    Show(picture);
}
