#ifndef SDGENAIRPLANE_H
#define SDGENAIRPLANE_H

// One generated airplane: a class (tools/sampledata/sdgenclasses.h), a seed
// and an index choose it, and the same three give the same airplane on
// every machine.
//
// The draws are physical (masses, wing loading, aspect ratio, power or
// thrust, the wing's largest lift and its critical angle, drag at zero
// lift, cruise altitude and throttle); the data file's reference figures
// follow from them by the engine's own lift and drag model, so that the
// engine's AUTOCALC derives the same wing back:
//   cruise         at the cruise speed drawn (at least where the lift at zero
//                  angle is half the wing's largest), the throttle that holds
//                  the drag at zero lift there, within 0.3 to 0.9 (the drag
//                  then follows the throttle);
//   lift           at zero angle the cruise lift; the slope reaches the
//                  largest lift at the critical angle;
//   landing speed  the speed the landing angle with full flaps carries the
//                  weight at, at sea level (held to the class's landing
//                  speeds by the wing area);
//   landing thrust the drag there with flaps and gear (flap drag lowered
//                  where the engine could not give it at 0.85 throttle);
//   drag factor    the induced drag of the aspect ratio (span efficiency
//                  0.8) over the lift the landing angle adds;
//   top speed      the top speed drawn, but no faster than where full thrust
//                  (with afterburner) meets the drag at zero lift at the
//                  cruise altitude, and 5 per cent above the cruise at least.
// Masses, cruise speed and altitude are whole numbers (the engine writes
// them so); the other figures are rounded as the file gives them.
//
// The shape is the sample airplane's of the class's kind, scaled to the
// span the aspect ratio gives across and to the wing area's square root
// along and up (so the tail-strike angle stays the sample's), but never
// so small that the collision shell comes within 0.85 m of the ground.

#include <math.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/kwconstants.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/sdgenclasses.h"
#include "tools/sampledata/sdrandom.h"
#include "world/airplane/avatmosphere.h"

const double sdGravity = 9.807;

// A text that lives as long as the program: the generated names the
// records below point at.
inline const char *SdKeep(const std::string &text)
{
    static std::set<std::string> kept;
    return kept.insert(text).first->c_str();
}

inline double SdDraw(SdRandom &r, const SdSpan &s)
{
    return r.Range(s.lo, s.hi);
}

inline double SdHold(double v, const SdSpan &s)
{
    return std::min(std::max(v, s.lo), s.hi);
}

inline double SdRound(double v, double step)
{
    return std::floor(v / step + 0.5) * step;
}

// What an airplane is made of, before its data file.
struct SdGenDraw
{
    double emptyMass, fuelMass, loadMass;  // kg, whole
    double wingArea, aspectRatio;
    double thrust, afterburnerThrust;      // N, jets
    double power, efficiency, minSpeed;    // W, -, m/s: propellers
    double liftMax, critAoa, landingAoa;   // -, rad, rad
    double flapLift, flapDrag, gearDrag, dragAtZeroLift;
    double cruiseAltitude, cruiseSpeed, topSpeed, topShare;  // m, m/s, m/s, -
};

// The reference figures of its data file, and what they come to.
struct SdGenFigures
{
    double cruiseSpeed, cruiseThrottle;  // m/s whole, throttle
    double landingSpeed, landingThrottle;
    double topSpeed, flapDrag;
    double stallSpeed;     // clean, full fuel, sea level
    double liftAtZero, liftSlope, dragFactor, dragAtZeroLift;
};

inline SdGenDraw SdGenDrawAirplane(const SdGenClass &c, SdRandom &r)
{
    SdGenDraw d;
    d.emptyMass = SdRound(SdDraw(r, c.emptyMass), 1.0);
    d.fuelMass = SdRound(d.emptyMass * SdDraw(r, c.fuelShare), 1.0);
    d.loadMass = SdRound(d.emptyMass * SdDraw(r, c.loadShare), 1.0);
    const double mass = d.emptyMass + d.fuelMass;
    d.wingArea = SdRound(mass / SdDraw(r, c.wingLoading), 0.1);
    d.aspectRatio = SdDraw(r, c.aspectRatio);
    const double power = SdDraw(r, c.power);
    d.thrust = c.propeller ? 0.0 : SdRound(power * mass * sdGravity, 10.0);
    d.afterburnerThrust = SdRound(d.thrust * SdDraw(r, c.afterburnerGain), 10.0);
    d.power = c.propeller ? SdRound(power * mass, 100.0) : 0.0;
    d.efficiency = SdRound(r.Range(0.75, 0.83), 0.01);
    d.minSpeed = SdRound(r.Range(15.0, 22.0), 0.5);
    d.liftMax = SdDraw(r, c.liftMax);
    d.critAoa = SdRound(SdDraw(r, c.critAoaDeg), 0.1) * KW_RADIAN_PER_DEGREE;
    d.landingAoa = SdRound(d.critAoa * KW_DEGREE_PER_RADIAN * SdDraw(r, c.landingAoaShare), 0.1) * KW_RADIAN_PER_DEGREE;
    d.flapLift = SdRound(SdDraw(r, c.flapLift), 0.01);
    d.flapDrag = SdRound(SdDraw(r, c.flapDrag), 0.01);
    d.gearDrag = SdRound(SdDraw(r, c.gearDrag), 0.01);
    d.dragAtZeroLift = SdDraw(r, c.dragAtZeroLift);
    d.cruiseAltitude = SdRound(SdDraw(r, c.cruiseAltitude), 100.0);
    d.cruiseSpeed = SdDraw(r, c.cruiseSpeed);
    d.topSpeed = SdDraw(r, c.topSpeed);
    d.topShare = r.Range(0.96, 1.0);
    return d;
}

inline double SdDynamicPressure(double altitude, double speed)
{
    return 0.5 * AvGetAirDensity(altitude) * speed * speed;
}

// Full thrust at a speed and altitude, as the engine computes it (dry for
// a jet unless asked for the afterburner).
inline double SdFullThrust(const SdGenDraw &d, double altitude, double speed, bool afterburner)
{
    if (d.power > 0.0) {
        const double density = AvGetAirDensity(altitude) / AvGetSeaLevelAirDensity();
        const double atMin = d.efficiency * d.power / d.minSpeed;
        return (speed > d.minSpeed ? d.efficiency * d.power / speed : atMin * (2.0 - speed / d.minSpeed)) * density;
    }
    return (afterburner ? d.afterburnerThrust : d.thrust) * AvGetAltitudeThrustFactor(altitude);
}

// The speed at which a throttle's thrust meets the drag at zero lift.
inline double SdBalanceSpeed(const SdGenDraw &d, double altitude, double throttle, bool afterburner)
{
    const double density = AvGetAirDensity(altitude);
    if (d.power > 0.0) {
        const double rated = d.efficiency * d.power * throttle * density / AvGetSeaLevelAirDensity();
        return std::cbrt(2.0 * rated / (density * d.wingArea * d.dragAtZeroLift));
    }
    const double thrust = SdFullThrust(d, altitude, 0.0, afterburner) * throttle;
    return std::sqrt(2.0 * thrust / (density * d.wingArea * d.dragAtZeroLift));
}

// Cruise speed (whole) and throttle; the drag at zero lift as they give it.
inline void SdGenCruise(SdGenFigures &f, const SdGenDraw &d)
{
    const double weight = (d.emptyMass + d.fuelMass) * sdGravity;
    // The cruise flies at zero angle: its lift stays well under the wing's largest.
    const double slowest = std::sqrt(weight / (0.5 * d.liftMax * AvGetAirDensity(d.cruiseAltitude) * d.wingArea));
    f.cruiseSpeed = std::ceil(std::max(d.cruiseSpeed, slowest));
    const double q = SdDynamicPressure(d.cruiseAltitude, f.cruiseSpeed);
    const double available = SdFullThrust(d, d.cruiseAltitude, f.cruiseSpeed, false);
    f.cruiseThrottle = SdRound(std::min(std::max(d.dragAtZeroLift * q * d.wingArea / available, 0.3), 0.9), 0.001);
    f.dragAtZeroLift = f.cruiseThrottle * available / (q * d.wingArea);
    f.liftAtZero = weight / (q * d.wingArea);
}

// Lift slope, landing speed and stall speed.
inline void SdGenLift(SdGenFigures &f, const SdGenDraw &d)
{
    const double weight = (d.emptyMass + d.fuelMass) * sdGravity;
    const double seaLevel = AvGetAirDensity(0.0);
    f.liftSlope = (d.liftMax - f.liftAtZero) / d.critAoa;
    const double landingLift = (f.liftAtZero + f.liftSlope * d.landingAoa) * (1.0 + d.flapLift);
    f.landingSpeed = SdRound(std::sqrt(2.0 * weight / (seaLevel * d.wingArea * landingLift)), 0.1);
    f.stallSpeed = std::sqrt(2.0 * weight / (seaLevel * d.wingArea * d.liftMax));
}

// Drag factor and the landing throttle, the flap drag lowered where the
// engine could not hold the approach at 0.85.
inline void SdGenLandingDrag(SdGenFigures &f, const SdGenDraw &d)
{
    const double induced = 1.0 / (KW_PI * 0.8 * d.aspectRatio);
    const double clean = f.liftAtZero + f.liftSlope * d.landingAoa;
    f.dragFactor = induced * (clean * clean - f.liftAtZero * f.liftAtZero) / (d.landingAoa * d.landingAoa);
    const double cleanDrag = (f.dragAtZeroLift + f.dragFactor * d.landingAoa * d.landingAoa) *
                             SdDynamicPressure(0.0, f.landingSpeed) * d.wingArea * (1.0 + d.gearDrag);
    const double available = SdFullThrust(d, 0.0, f.landingSpeed, false);
    f.flapDrag = d.flapDrag;
    if (cleanDrag * (1.0 + f.flapDrag) > 0.85 * available) {
        f.flapDrag = SdRound(std::max(0.85 * available / cleanDrag - 1.0, 0.05), 0.01);
    }
    f.landingThrottle = SdRound(std::max(cleanDrag * (1.0 + f.flapDrag) / available, 0.05), 0.001);
}

inline void SdGenTopSpeed(SdGenFigures &f, const SdGenDraw &d, const SdGenClass &c)
{
    SdGenDraw asFlown = d;
    asFlown.dragAtZeroLift = f.dragAtZeroLift;
    const double top = SdBalanceSpeed(asFlown, d.cruiseAltitude, 1.0, c.afterburner) * d.topShare;
    f.topSpeed = std::floor(std::max(std::min(top, d.topSpeed), f.cruiseSpeed * 1.05));
}

inline SdGenFigures SdGenDerive(const SdGenDraw &d, const SdGenClass &c)
{
    SdGenFigures f;
    SdGenCruise(f, d);
    SdGenLift(f, d);
    SdGenLandingDrag(f, d);
    SdGenTopSpeed(f, d, c);
    return f;
}

// The figures, the wing area changed (a few times at most) until the
// landing speed lies in the class's range.
inline SdGenFigures SdGenHoldLanding(SdGenDraw &d, const SdGenClass &c)
{
    SdGenFigures f = SdGenDerive(d, c);
    for (int i = 0; i < 6 && f.landingSpeed != SdHold(f.landingSpeed, c.landingSpeed); ++i) {
        const double wanted = SdHold(f.landingSpeed, c.landingSpeed);
        const double ratio = f.landingSpeed / wanted;
        d.wingArea = SdRound(d.wingArea * ratio * ratio, 0.1);
        f = SdGenDerive(d, c);
    }
    return f;
}

// The pitch (deg) on a runway's glide path (4 degrees for the agile
// categories, else 3) at the landing autopilot's speed, 1.2 times the
// landing speed, with the weight it lands with (15 per cent of its fuel):
// the angle of attack that lift needs, less the glide path's.
inline double SdGenApproachPitch(const SdGenFigures &f, const SdGenDraw &d, const SdGenClass &c)
{
    const double weight = (d.emptyMass + 0.15 * d.fuelMass + 1.0) * sdGravity;
    const double lift = weight / (SdDynamicPressure(0.0, 1.2 * f.landingSpeed) * d.wingArea) / (1.0 + d.flapLift);
    const double aoa = (lift - f.liftAtZero) / f.liftSlope;
    bool agile = false;
    for (const char *category : c.categories) {
        const std::string k = category;
        agile = agile || k == "UTILITY" || k == "AEROBATIC" || k == "FIGHTER" || k == "ATTACKER";
    }
    return aoa * KW_DEGREE_PER_RADIAN - (agile ? 4.0 : 3.0);
}

// The figures, with the landing speed held to the class's range (by the
// wing area) and the approach no more than 1 degree nose down: without a
// flare the wheels meet the runway in the approach's attitude, and nose
// first at 5 degrees down the airplane breaks. A landing angle nearer the
// critical one (up to 0.8 of it), then a lower cruise, then a faster one
// (both lower the lift at zero angle) raise the approach's nose.
inline SdGenFigures SdGenFigure(SdGenDraw &d, const SdGenClass &c)
{
    SdGenFigures f = SdGenHoldLanding(d, c);
    for (int i = 0; i < 24 && SdGenApproachPitch(f, d, c) < -1.0; ++i) {
        if (d.landingAoa < 0.75 * d.critAoa) {
            d.landingAoa = SdRound((d.landingAoa + 0.05 * d.critAoa) * KW_DEGREE_PER_RADIAN, 0.1) * KW_RADIAN_PER_DEGREE;
        } else if (d.cruiseAltitude > 2000.0) {
            d.cruiseAltitude = SdRound(d.cruiseAltitude * 0.9, 100.0);
        } else {
            d.cruiseSpeed *= 1.05;
        }
        f = SdGenHoldLanding(d, c);
    }
    return f;
}

// The sample airplane of a shape: the first of the samples with it.
inline const SdJet &SdSampleOfShape(SdShape shape)
{
    for (const SdJet &j : SdJets()) {
        if (j.shape == shape) {
            return j;
        }
    }
    return SdJets().front();
}

// How far the sample's collision shell stays above its wheels (m).
inline double SdShellClearance(const SdJet &j)
{
    const double contact = std::min(j.mainGear.y(), j.noseGear.y());
    double lowest = 1e30;
    for (const KwVec3 &v : SdJetCollision(j, j.body).vertices) {
        lowest = std::min(lowest, v.y() - contact);
    }
    return lowest;
}

inline KwVec3 SdScaled(const KwVec3 &v, double across, double alongAndUp)
{
    return KwVec3(v.x() * across, v.y() * alongAndUp, v.z() * alongAndUp);
}

// The sample airplane's geometry scaled: `across` on x (the span),
// `along` on y and z; the fuselage's width with the length.
inline void SdScaleShape(SdJet &j, const SdJet &sample, double across, double along)
{
    const double track = std::sqrt(across * along);
    j.mainGear = SdScaled(sample.mainGear, track, along);
    j.noseGear = SdScaled(sample.noseGear, track, along);
    j.arrester = SdScaled(sample.arrester, 1.0, along);
    j.cockpit = SdScaled(sample.cockpit, 1.0, along);
    j.htRadius = SdRound(sample.htRadius * std::max(across, along), 0.1);
    j.length = SdRound(sample.length * along, 0.01);
    j.span = SdRound(sample.span * across, 0.01);
    j.bodyHalfWidth = sample.bodyHalfWidth * along;
    j.bodyTop = sample.bodyTop * along;
    j.bodyBottom = sample.bodyBottom * along;
    j.wingY = sample.wingY * along;
    j.wingRootChord = sample.wingRootChord * along;
    j.wingTipChord = sample.wingTipChord * along;
    j.wingZ = sample.wingZ * along;
    j.tailBottom = sample.tailBottom * along;
    j.tailHalfWidth = sample.tailHalfWidth * along;
}

// Span from the aspect ratio, length and height from the wing area; the
// proportions kept within 0.7 to 1.4 of the sample's, and never so small
// that the shell comes within 0.85 m of the ground.
inline void SdGenShape(SdJet &j, const SdGenDraw &d, const SdJet &sample, SdRandom &r)
{
    double along = std::sqrt(d.wingArea / sample.wingArea) * r.Range(0.92, 1.08);
    along = std::max(along, (sdShellClearance + 0.05) / SdShellClearance(sample));
    double across = std::sqrt(d.aspectRatio * d.wingArea) / sample.span;
    across = std::min(std::max(across, 0.7 * along), 1.4 * along);
    SdScaleShape(j, sample, across, along);
}

inline SdRgb SdGenColour(SdRandom &r)
{
    static const SdRgb palette[] = {{235, 235, 240}, {40, 70, 170}, {200, 40, 40},  {245, 200, 40},
                                    {120, 128, 136}, {30, 30, 35},  {60, 140, 80},  {230, 120, 30},
                                    {176, 158, 120}, {90, 60, 140}, {160, 166, 172}, {20, 90, 120}};
    return palette[r.Pick((int)(sizeof(palette) / sizeof(palette[0])))];
}

// Engine, weights and references of the data file.
inline void SdGenPerformance(SdJet &j, const SdGenDraw &d, const SdGenFigures &f, const SdGenClass &c)
{
    j.afterburner = c.afterburner;
    j.thrMilit = d.thrust;
    j.thrAftbn = c.afterburner ? d.afterburnerThrust : d.thrust;
    j.propPower = d.power;
    j.propEfficiency = c.propeller ? d.efficiency : 0.0;
    j.propMinSpeed = c.propeller ? d.minSpeed : 0.0;
    j.weighCln = d.emptyMass;
    j.weigFuel = d.fuelMass;
    j.weigLoad = d.loadMass;
    j.wingArea = d.wingArea;
    j.critAoaP = SdRound(d.critAoa * KW_DEGREE_PER_RADIAN, 0.1);
    j.maxSpeed = f.topSpeed;
    j.refVCrus = f.cruiseSpeed;
    j.refACrus = d.cruiseAltitude;
    j.refTCrus = f.cruiseThrottle;
    j.refVLand = f.landingSpeed;
    j.refAoaLd = SdRound(d.landingAoa * KW_DEGREE_PER_RADIAN, 0.1);
    j.refThrLd = f.landingThrottle;
    j.clByFlap = d.flapLift;
    j.cdByFlap = f.flapDrag;
    j.cdByGear = d.gearDrag;
}

// Fuel burnt, flying qualities and the rest of the data file.
inline void SdGenHandling(SdJet &j, const SdGenClass &c, SdRandom &r)
{
    const double dry = c.propeller ? j.propPower / 1000.0 : j.thrMilit / 1000.0;
    j.fuelMili = SdRound(dry * SdDraw(r, c.fuelBurn), 0.001);
    j.fuelAbrn = c.afterburner ? SdRound(j.thrAftbn / 1000.0 * r.Range(0.045, 0.055), 0.01) : j.fuelMili;
    j.critAoaM = -SdRound(j.critAoaP * r.Range(0.65, 0.8), 0.1);
    j.refLnRwy = SdRound(SdDraw(r, c.landingRun), 10.0);
    j.cdSpoilr = SdRound(r.Range(0.6, 1.0), 0.1);
    j.thrstRev = SdRound(SdDraw(r, c.reverser), 0.01);
    j.mxIptAoa = SdRound(j.critAoaP * r.Range(0.85, 1.0), 0.1);
    j.mxIptSsa = SdRound(r.Range(8.0, 10.0), 0.1);
    j.mxIptRol = SdRound(SdDraw(r, c.rollRateDeg), 1.0);
    j.cRollMan = SdRound(SdDraw(r, c.rollMane), 0.1);
    j.cPitMane = SdRound(SdDraw(r, c.pitchMane), 0.1);
    j.cPitStab = SdRound(SdDraw(r, c.pitchStab), 0.1);
    j.cYawMane = SdRound(SdDraw(r, c.yawMane), 0.1);
    j.cYawStab = SdRound(SdDraw(r, c.yawStab), 0.1);
    j.maneSpd1 = SdRound(0.5 * j.refVLand, 0.1);
    j.maneSpd2 = SdRound(1.05 * j.refVLand, 0.1);
    j.maneSpd3 = SdRound(1.75 * j.refVLand, 0.1);
}

// A gun (and air-to-air hardpoints) by the class's chance; its rounds, and
// a limit line on half of the armed airplanes.
inline void SdGenArms(SdJet &j, const SdGenClass &c, SdRandom &r)
{
    j.airToAir = r.Chance(c.gunChance) == 1;
    j.gunRounds = 400 + 50 * r.Pick(13);
    j.gunLimitLine = r.Chance(0.5) == 1;
    j.loads = "";
}

// A generated airplane: identifier GEN_<tag>_NN (NN the index from 1), its
// data file's figures and its shape.
struct SdGenAirplane
{
    int classId = 0;
    int index = 0;
    SdJet jet;
    SdGenDraw draw;
    SdGenFigures figures;
};

inline SdGenAirplane SdGenerateAirplane(uint64_t seed, int classId, int index)
{
    const SdGenClass &c = SdGenClassOf(classId);
    SdRandom r(seed, 1 + (uint64_t)classId, (uint64_t)index);
    SdGenAirplane a;
    a.classId = classId;
    a.index = index;
    a.draw = SdGenDrawAirplane(c, r);
    a.figures = SdGenFigure(a.draw, c);
    const SdJet &sample = SdSampleOfShape(c.shape);
    a.jet = sample;
    const std::string number = (index + 1 < 10 ? "0" : "") + std::to_string(index + 1);
    a.jet.identify = SdKeep(std::string("GEN_") + c.tag + "_" + number);
    std::string stem = std::string("gen_") + c.tag + "_" + number;
    std::transform(stem.begin(), stem.end(), stem.begin(), [](char ch) { return (char)std::tolower(ch); });
    a.jet.stem = SdKeep(stem);
    a.jet.category = c.categories[r.Pick(2)];
    SdGenPerformance(a.jet, a.draw, a.figures, c);
    SdGenHandling(a.jet, c, r);
    SdGenArms(a.jet, c, r);
    SdGenShape(a.jet, a.draw, sample, r);
    a.jet.body = SdGenColour(r);
    a.jet.trim = SdGenColour(r);
    a.jet.accent = SdGenColour(r);
    a.jet.lodModel = true;
    return a;
}

#endif
