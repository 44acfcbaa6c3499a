#ifndef AVHEADUPDISPLAY_H
#define AVHEADUPDISPLAY_H

// The head-up display over the cockpit view: boresight cross, heading,
// speed, altitude, climb and bank scales, throttle and control-surface
// indicators, and the text lines for load factor, Mach number, fuel,
// weapons, gear, brake, flaps, spoilers and autopilot. It is laid out in
// pixels (x right, y down) inside its rectangle from an explicit state,
// filled once per frame from the airplane, so that the layout is tested
// without a device; texts use the stroke font, drawn on the line their
// y names (the bottom of their box).
//
// Units: radians, metres, metres per second; speeds shown in knots
// (x 3600 / 1852), altitudes and climb in feet (metres / 0.3048).

#include "geometry/kwattitude.h"
#include "geometry/kwcolor.h"
#include "geometry/kwvec.h"
#include "world/cockpit/avinstrumentpicture.h"
#include "world/weapons/avweapontype.h"

enum { AVHUD_WEAPON_KINDS = AVWEAPON_SMOKE + 1 };

struct AvHudState
{
    double heading = 0.0;    // the airplane's heading, radians
    double bank = 0.0;       // radians
    double airspeed = 0.0;   // m/s
    double altitude = 0.0;   // m
    double climb = 0.0;      // vertical speed about 2.4 s ago, m/s
    double throttle = 0.0;   // 0..1
    int afterburner = 0;
    double fuel = 0.0, fullFuel = 0.0;  // kg; 0 full fuel shows 0 per cent
    double g = 1.0;
    double mach = 0.0;
    double elevator = 0.0, aileron = 0.0, trim = 0.0;  // -1..1
    double gear = 0.0, flaps = 0.0, spoilers = 0.0;    // 0..1
    int brake = 0;
    int autopilot = 0;
    int weapons[AVHUD_WEAPON_KINDS] = {};  // rounds (the gun's with pilot-aimed turrets') and stores by kind
    int smokeOil = 0;                     // 1 while there is smoke oil
    int selected = AVWEAPON_NULL;         // the selected weapon
};

class AvAirplaneProperty;
struct AvHudSymbols;

// The state of the airplane's display: autopilot is the autopilot-on flag,
// airspeed the speed shown (m/s).
void AvHudStateOf(const AvAirplaneProperty &airplane, int autopilot, double airspeed, AvHudState &s);

class AvHeadUpDisplay
{
public:
    enum { GLYPH_WIDTH = 8, GLYPH_HEIGHT = 12 };

    int x0 = 0, y0 = 0, width = 0, height = 0;
    KwRgbColor color;

    AvHeadUpDisplay();
    void SetRect(int x, int y, int w, int h);
    void SetArea(int cx, int cy, int w, int h);  // x0 = cx - w / 2, y0 = cy - h / 2
    // The whole display for the state.
    void Layout(const AvHudState &s, AvInstrumentPicture &out) const;
    // The display of the airplane (autopilot the autopilot-on flag,
    // airspeed the speed shown in m/s), laid out and handed to the drawing
    // layer as AvDrawHeadUpDisplay does.
    void Draw(const AvAirplaneProperty &airplane, int autopilot, double airspeed) const;
    // The load-factor readout alone, where the display has it (drawn again
    // over the black-out veil).
    void LayoutLoadFactor(double g, AvInstrumentPicture &out) const;

    // ---- the symbols in the 3-D scene (avhudsymbols.cpp), in the colour
    // of the display unless one is given ----
    // The pitch ladder for the airplane's attitude as the eye sees it.
    void DrawFlightData(AvHudSymbols &out, const KwAttitude &airplane, const KwVec3 &eye,
                        const KwAttitude &eyeAttitude) const;
    void DrawVelocityIndicator(AvHudSymbols &out, const KwVec3 &eye, const KwAttitude &eyeAttitude,
                               const KwVec3 &velocity) const;
    // A circle around the target (world/cockpit/avhudscene.h) with its label
    // (none for null or empty); 0 and nothing for a target behind the eye.
    int DrawCircleContainer(AvHudSymbols &out, const KwVec3 &eye, const KwAttitude &eyeAttitude,
                            const KwVec3 &target, const KwVec3 &own, const KwRgbColor &c, const char *label,
                            int point, double startDeg, double stepDeg) const;
    // A ground target's cross, and the turret gun's aim point.
    void DrawCrossDesignator(AvHudSymbols &out, const KwVec3 &eye, const KwAttitude &eyeAttitude,
                             const KwVec3 &target, const KwRgbColor &c) const;
    void DrawCrossDesignator2(AvHudSymbols &out, const KwVec3 &eye, const KwAttitude &eyeAttitude,
                              const KwVec3 &point, const KwRgbColor &c) const;

private:
    void Boresight(AvInstrumentPicture &out) const;
    void HeadingScale(const AvHudState &s, AvInstrumentPicture &out) const;
    void Throttle(const AvHudState &s, AvInstrumentPicture &out) const;
    void TextLines(const AvHudState &s, AvInstrumentPicture &out) const;
    void Weapons(const AvHudState &s, AvInstrumentPicture &out) const;
    void Surfaces(const AvHudState &s, AvInstrumentPicture &out) const;
    void SpeedScale(const AvHudState &s, AvInstrumentPicture &out) const;
    void AltitudeScale(const AvHudState &s, AvInstrumentPicture &out) const;
    void Switches(const AvHudState &s, AvInstrumentPicture &out) const;
    void ClimbScale(const AvHudState &s, AvInstrumentPicture &out) const;
    void BankScale(const AvHudState &s, AvInstrumentPicture &out) const;
    void Text(AvInstrumentPicture &out, int x, int y, const char *text, const AvRgba &c) const;
};

// The display laid out for the state and handed to the drawing layer's
// scene effects (world/seams/avsceneeffects.h) as one 2-D list.
void AvDrawHeadUpDisplay(const AvHeadUpDisplay &hud, const AvHudState &state);

#endif
