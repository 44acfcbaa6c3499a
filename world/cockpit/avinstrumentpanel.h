#ifndef AVINSTRUMENTPANEL_H
#define AVINSTRUMENTPANEL_H

// AvInstrumentPanel: the 2-D instrument panel of an airplane without a
// head-up display: round gauges (airspeed, altimeter, attitude, heading,
// vertical speed, throttle, ILS, VOR, ammunition, cross hair, turn
// coordinator) and boxes (load factor, fuel, gear, flaps, spoilers, brake).
//
// Panel coordinates are units of half the drawing area's height from its
// centre, y up: a point (x, y) lies at the pixel (w/2 + (int)(h/2 x),
// h/2 - (int)(h/2 y)) of a w x h area, a length l is (int)(h/2 l) pixels.
// The panel is laid out from an explicit state (AvPanelState), so that the
// layout is tested without a device; Draw fills the state from an airplane
// and hands the picture to the drawing layer as one 2-D list.
//
// A panel definition file switches every instrument off and then on again
// at the places it gives, one keyword line each (words split at blanks,
// tabs and commas):
//   REM the trainer's panel
//   AIRSPEED -0.64 -0.52 0.15
//   FUEL____ 0.65 -0.67 0.77 -0.37
//   SPEEDVNE 350KT
//   SPEEDMCH TRUE
//   SPEEDARC 300DEG
// Gauges take centre and radius, boxes two corners, PNLRANGE four numbers.
// A line that is not understood is reported with its file and line and
// passed over; reading goes on. Places and sizes beyond 10 panel units and
// speeds outside 0..3000 m/s are refused the same way, so that no file can
// make the layout's loops or pixel arithmetic run away.

#include "geometry/kwvec.h"
#include "world/cockpit/avinstrumentpicture.h"

class AvAirplaneProperty;
class AvGround;
struct AvDialSpeeds;

enum AvPanelGaugeId
{
    AVPANEL_AIRSPEED,
    AVPANEL_ALTITUDE,
    AVPANEL_ATTITUDE,
    AVPANEL_HEADING,
    AVPANEL_VERTICAL,
    AVPANEL_THROTTLE,
    AVPANEL_ILS,
    AVPANEL_VOR,
    AVPANEL_AMMO,
    AVPANEL_CROSSHAIR,
    AVPANEL_TURN,
    AVPANEL_GAUGES
};

enum AvPanelBoxId
{
    AVPANEL_GLOAD,
    AVPANEL_FUEL,
    AVPANEL_GEAR,
    AVPANEL_FLAP,
    AVPANEL_SPOILER,
    AVPANEL_BRAKE,
    AVPANEL_BOXES
};

struct AvPanelGauge
{
    int enabled;
    double x, y, radius;
};

struct AvPanelBox
{
    int enabled;
    double x0, y0, x1, y1;
};

// What the instruments show, in the engine's units (m, m/s, rad, kg).
struct AvPanelState
{
    double airspeed = 0.0, mach = 0.0;
    double landingSpeed = 0.0, cruiseSpeed = 0.0;  // REFVLAND, REFVCRUS: the airspeed dial's defaults
    double altitude = 0.0, verticalSpeed = 0.0;
    double heading = 0.0, pitch = 0.0, bank = 0.0;
    int gunRounds = 0, gunMaximum = 0;
    int selected = 0, selectedCount = 0;  // the selected weapon kind and its count
    double throttle = 0.0;
    int afterburner = 0;
    double sideslip = 0.0, turnRate = 0.0;  // rad, rad/s
    double g = 1.0;
    double fuelFraction = 0.0;
    double gear = 0.0, flap = 0.0, spoiler = 0.0;
    int brake = 0;
};

void AvPanelStateOf(const AvAirplaneProperty &p, double airspeed, AvPanelState &s);

// A VOR station as its gauge shows it.
struct AvPanelVor
{
    const char *name;  // only the first 10 characters are shown
    double course;     // rad
    KwVec3 station, airplane;
    int dme;
};

class AvInstrumentPanel
{
public:
    AvPanelGauge gauge[AVPANEL_GAUGES];
    AvPanelBox box[AVPANEL_BOXES];
    double range[4];  // PNLRANGE, kept only
    double vfe, vno, vne, speedRange;  // m/s; -1: not given
    int showMach;
    double speedArc;  // rad; -1: not given

    AvInstrumentPanel();  // the default layout

    // 0 when the file cannot be opened (the panel unchanged), else 1, also
    // when lines were refused.
    int LoadPanelFile(const char *fileName);

    void SetDrawingArea(int w, int h)
    {
        width = w;
        height = h;
    }
    void ToScreen(int &x, int &y, double px, double py) const;
    void ToScreenLength(int &pixels, double length) const;

    // Every enabled instrument for the state; the ILS needles at full
    // deflection and the VOR gauge empty until the live values come.
    void Layout(const AvPanelState &s, AvInstrumentPicture &out) const;
    // The ILS gauge again with live values (rad), when it is enabled.
    void LayoutIls(double lateral, double vertical, double runwayHeading, AvInstrumentPicture &out) const;
    // The VOR gauge again with a station, when it is enabled.
    void LayoutVor(const AvPanelVor &vor, AvInstrumentPicture &out) const;

    // The same drawn through the drawing layer, in the current drawing
    // area; airspeed in m/s.
    void Draw(const AvAirplaneProperty &p, const double *airspeed);
    void DrawIls(double lateral, double vertical, double runwayHeading);
    // Nothing without a living station.
    void DrawVor(double course, const AvGround *vor, const KwVec3 &airplane);

    // One dial by itself at a panel point with a panel radius, drawn at
    // once in the current drawing area; the airspeed dial shows its Mach
    // readout as the panel's SPEEDMCH says, whatever the speeds ask.
    void DrawAirspeed(const KwVec2 &centre, double radius, const AvDialSpeeds &speeds);
    void DrawAltitude(const KwVec2 &centre, double radius, double altitudeM);
    void DrawHeading(const KwVec2 &centre, double radius, double headingRad);
    void DrawCrossHair(const KwVec2 &centre, double size);

    // Each instrument laid out into the picture in pixels (x right, y down)
    // around its centre and radius, or between its corners (x0 < x1,
    // y0 < y1): an angle is measured clockwise from straight up, so the
    // point at radius L is (cx + L sin a, cy - L cos a). R is a gauge's
    // radius, r = 0.9 R; texts are stroke text, white unless said otherwise.
    // Every gauge first gets its dial (a black disc with a white rim), every
    // box its frame (a black rectangle with a white outline).
    static void DrawDial(AvInstrumentPicture &out, int cx, int cy, int radius);
    static void DrawBox(AvInstrumentPicture &out, int x0, int y0, int x1, int y1);

    // The ball (radius 0.8 R) with its horizon moved by 0.8 R per 45 degrees
    // of pitch and turned with the bank, its bank marks and pointer, the fixed
    // red airplane.
    static void DrawAttitude(AvInstrumentPicture &out, int cx, int cy, int radius, double pitch, double bank);
    // Feet per minute (m/s x 60 / 0.30479) within +-1800, 500 ft/min per 45
    // degrees, 0 at nine o'clock.
    static void DrawVerticalSpeed(AvInstrumentPicture &out, int cx, int cy, int radius, double metresPerSecond);
    // Gun rounds of the maximum on a quarter turn; the selected weapon named.
    static void DrawAmmo(AvInstrumentPicture &out, int cx, int cy, int radius, int rounds, int maximum, int selected,
                         int selectedCount);
    // 0 to 100 % over 270 degrees; "AB" lit in red with the afterburner.
    static void DrawThrottle(AvInstrumentPicture &out, int cx, int cy, int radius, double throttle, int afterburner);
    // The airplane tilted by 10 x the turn rate (rad/s) within 30 degrees; the
    // ball moved by 5 x the sideslip within 20 degrees.
    static void DrawTurnCoordinator(AvInstrumentPicture &out, int cx, int cy, int radius, double turnRate,
                                    double sideslip);
    // Deviations in radians (localizer within 10 degrees, glide slope within 3),
    // the runway heading shown as 2 pi minus it in whole degrees.
    static void DrawIlsGauge(AvInstrumentPicture &out, int cx, int cy, int radius, double lateral, double vertical,
                             double runwayHeading);
    // The station's reading on the course (AvReadVor, avinstrumentgauges.h),
    // its name and, with dme 1, its distance.
    static void DrawVorGauge(AvInstrumentPicture &out, int cx, int cy, int radius, const char *name, double course,
                             const KwVec3 &station, const KwVec3 &airplane, int dme);

    // The boxes between their corners (x0 < x1, y0 < y1 in pixels).
    static void DrawGLoad(AvInstrumentPicture &out, int x0, int y0, int x1, int y1, double g);
    static void DrawFuel(AvInstrumentPicture &out, int x0, int y0, int x1, int y1, double fraction);
    static void DrawGear(AvInstrumentPicture &out, int x0, int y0, int x1, int y1, double gear);
    static void DrawFlap(AvInstrumentPicture &out, int x0, int y0, int x1, int y1, double flap);
    static void DrawSpoiler(AvInstrumentPicture &out, int x0, int y0, int x1, int y1, double spoiler);
    static void DrawBrake(AvInstrumentPicture &out, int x0, int y0, int x1, int y1, int brake);

    // The dials: the airspeed indicator with its coloured arc (the speeds of
    // avinstrumentdials.h), the altimeter with three needles, the heading
    // card with its fixed airplane, the cross hair.
    static void DrawAirspeed(AvInstrumentPicture &out, int cx, int cy, int radius, const AvDialSpeeds &s);
    // Long needle per 1000 ft, middle per 10000, short per 100000.
    static void DrawAltitude(AvInstrumentPicture &out, int cx, int cy, int radius, double altitudeM);
    static void DrawHeading(AvInstrumentPicture &out, int cx, int cy, int radius, double headingRad);
    static void DrawCrossHair(AvInstrumentPicture &out, int cx, int cy, int size);

private:
    int width = 800, height = 600;

    void Centre(int &cx, int &cy, int &r, const AvPanelGauge &g) const;
    // The current drawing area, then the pixels of a panel point and length.
    void PlaceInArea(int &cx, int &cy, int &r, const KwVec2 &centre, double radius);
    // The gauge's face when it is enabled (1), with its centre and radius.
    int GaugeFace(int id, int &cx, int &cy, int &r, AvInstrumentPicture &out) const;
    void Corners(int &x0, int &y0, int &x1, int &y1, const AvPanelBox &b) const;
    void LayoutGauges(const AvPanelState &s, AvInstrumentPicture &out) const;
    void LayoutBoxes(const AvPanelState &s, AvInstrumentPicture &out) const;
    int ApplyLine(const char *line);
};

#endif
