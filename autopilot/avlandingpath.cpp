/*
 * Holds the geometry and arithmetic of a landing; it computes and stores numbers but moves no
 * control of the airplane. SetUpForCategory turns airplane data into speeds, leg times and turn
 * radii, and SetUpPattern then places the pattern around an ILS. The methods that work relative to
 * the runway go through ToIls and its companions, so they need SetUpPattern first. The later
 * methods serve the flight in order: entry, aim and final turn, descent, flare and the search for
 * a turn-off, sharing results through params, pattern, descent and taxi.
 */
#include "autopilot/avlandingpath.h"

#include <math.h>

#include "core/kwclamp.h"
#include "core/kwconstants.h"
#include "core/kwlog.h"
#include "geometry/kwtrig.h"
#include "world/airplane/avairplaneproperty.h"
#include "world/data/avunits.h"

namespace {

// Half-angles of the cones that IsInStraightInEnvelope tests for the airplane's position and
// direction of flight.
const double kTan30 = tan(30.0 * KW_RADIAN_PER_DEGREE);
const double kTan60 = tan(60.0 * KW_RADIAN_PER_DEGREE);
// The steepest descent (tangent of 10 degrees) from the pattern height to
// the touch-down point along the downwind's end, the base and the final
// that an airplane is asked to fly: a light airplane at idle sinks at about
// that angle before it gathers speed it cannot shed.
const double kSteepestPatternDescent = tan(10.0 * KW_RADIAN_PER_DEGREE);

// Relies on the order of the category constants: whatever value lies between these two counts as
// small.
int IsSmallCategory(int category)
{
    return category >= AVCATEGORY_UTILITY && category <= AVCATEGORY_ATTACKER;
}

KwVec3 Horizontal(const KwVec3 &v)
{
    return KwVec3(v.x(), 0.0, v.z());
}

}  // namespace

double AvHorizontalDistance(const KwVec3 &a, const KwVec3 &b)
{
    return Horizontal(a - b).Length();
}

// Rebuilds params from its arguments. Only landingSpeedFactor is carried over from before, which
// is how Retry makes later attempts faster.
void AvLandingPath::SetUpForCategory(int category, double totalWeight, double refLandingSpeed, double gear,
                                     double bankLimit)
{
    double bank;
    if (IsSmallCategory(category)) {
        bank = 45.0 * KW_RADIAN_PER_DEGREE;
        // Legs are kept as seconds of flight and become lengths when multiplied by the landing
        // speed.
        params.baseLegTime = params.downwindStartTime = params.finalLegTime = 15.0;
        glideSlope = 0.0698;
        params.requiredRunwayLength = 1800.0;
        params.patternHeight = 304.8;
    } else {
        bank = 0.4712;
        params.baseLegTime = 20.0;
        params.downwindStartTime = 20.0;
        params.finalLegTime = 40.0;
        glideSlope = 3.0 * KW_RADIAN_PER_DEGREE;
        params.requiredRunwayLength = 2200.0;
        params.patternHeight = totalWeight >= 50000.0 ? 914.4 : 304.8;
    }
    params.category = category;
    params.weight = totalWeight;
    params.gearHeight = gear;
    params.referenceLandingSpeed = refLandingSpeed;
    params.landingSpeed = landingSpeedFactor * refLandingSpeed;
    params.bankAngle = bank < bankLimit ? bank : bankLimit;
    // The sideways acceleration of a level turn at this bank, g tan(bank), from which radius is
    // speed squared over it and turn rate is it over speed. At 70 m/s, 45 degrees and a gravity of
    // 9.8 the radius is 500 m and the rate 0.14 rad/s.
    double lift = AVLANDING_GRAVITY * tan(params.bankAngle);
    params.landingTurnRadius = params.landingSpeed * params.landingSpeed / lift;
    params.landingTurnRate = lift / params.landingSpeed;
    params.patternSpeed = 1.2 * params.landingSpeed;
    // The pattern is flown 1.2 times as fast, so its radius is 1.44 times the landing one: 720 m
    // for 500 m.
    params.patternTurnRadius = params.patternSpeed * params.patternSpeed / lift;
    // Needs the speed and radius from above. The leg times were set afresh in this call, so
    // repeated set-ups do not stretch them twice.
    StretchLegsForDescent();
    isSetUp = 1;
}

// The descent is flown along (base + 2 final) legs and a half circle of the
// landing turn radius (ControlDownwind); a slow airplane whose legs of the
// category's times give too short a way for the pattern height flies the
// base and the final legs longer by one factor, so the way is long enough.
void AvLandingPath::StretchLegsForDescent()
{
    const double legs = (params.baseLegTime + 2.0 * params.finalLegTime) * params.landingSpeed;
    // A small airplane at 30 m/s with a radius of 92 m has legs of 1350 m but needs 1729 - 289 =
    // 1440 m for a height of 304.8 m. The factor is 1.067 and 15 s become 16 s.
    const double needed = params.patternHeight / kSteepestPatternDescent - KW_PI * params.landingTurnRadius;
    if (legs > KwTolerance && needed > legs) {
        const double factor = needed / legs;
        params.baseLegTime *= factor;
        params.finalLegTime *= factor;
    }
}

void AvLandingPath::SetUpForAirplane(const AvAirplaneProperty &prop, double bankLimit)
{
    SetUpForCategory(prop.GetAirplaneCategory(), prop.GetTotalWeight(), prop.GetLandingSpeed(),
                     prop.GetLandingGearHeight(), bankLimit);
}

void AvLandingPath::Retry()
{
    ++retryCount;
    // The first retry keeps the speed; each one after it adds 0.05 until the cap is reached.
    if (retryCount >= 2) {
        landingSpeedFactor += 0.05;
        if (landingSpeedFactor > AVLANDING_MAX_SPEED_FACTOR) {
            landingSpeedFactor = AVLANDING_MAX_SPEED_FACTOR;
        }
    }
    // Works from the stored inputs, so a set-up must have been made before. The bank is its own
    // limit and therefore does not change.
    SetUpForCategory(params.category, params.weight, params.referenceLandingSpeed, params.gearHeight, params.bankAngle);
}

int AvLandingPath::DecideAfterFinalTurn(double y, int runwayClear)
{
    // The marks of an earlier approach are cleared. flareStarted stays set once it is set, so
    // without this a second final would begin already flaring.
    descent.glideSlopeCaptured = 0;
    descent.flareStarted = 0;
    descent.holdAltitude = y;
    // A blocked runway sends the airplane round again, holding the height y stored above.
    if (checkRunwayClear == 1 && runwayClear != 1) {
        phase = AVLANDING_STABILISE;
    } else {
        phase = repeatApproach == 1 ? AVLANDING_STABILISE : AVLANDING_FINAL;
    }
    return phase;
}

void AvLandingPath::SetUpPattern(const KwVec3 &ilsPosition, const KwAttitude &ilsAttitude, const KwVec3 &airplane)
{
    pattern.touchDownPoint = ilsPosition;
    pattern.runwayAttitude = ilsAttitude;
    // A level frame makes local y a true height and local x and z horizontal distances, whatever
    // the slope of the ILS beam.
    pattern.runwayAttitude.SetP(0.0);
    pattern.patternAltitude = pattern.touchDownPoint.y() + params.patternHeight;
    KwLog(KWLOG_VERBOSE, "TDP: %s\n", pattern.touchDownPoint.Text("%10.6lf %10.6lf %10.6lf"));
    KwLog(KWLOG_VERBOSE, "TPA: %.2lfm MSL (%.2lfm AGL)\n", pattern.patternAltitude, params.patternHeight);
    // Moves the point sideways only. It needs runwayAttitude, and the downwind side below is
    // measured from the moved point.
    pattern.touchDownPoint += FromIlsDirection(KwVec3(touchDownLateralOffset, 0.0, 0.0));
    // Each of the two quarter turns takes one radius across the runway, and the base leg lies
    // between them. At 70 m/s, 15 s and 500 m this is 2050 m.
    pattern.downwindOffset = params.baseLegTime * params.landingSpeed + 2.0 * params.landingTurnRadius;
    ChooseDownwindSide(airplane);
}

void AvLandingPath::ChooseDownwindSide(const KwVec3 &airplane)
{
    KwVec3 z = GetRunwayAxis();
    KwVec3 n(z.z(), 0.0, -z.x());
    double e = params.downwindStartTime * params.landingSpeed;
    // The two candidates lie on either side of the runway and beyond the touch-down point, on the
    // side away from the approach. At equal distance a is kept.
    KwVec3 a = pattern.touchDownPoint - pattern.downwindOffset * n - e * z;
    KwVec3 b = pattern.touchDownPoint + pattern.downwindOffset * n - e * z;
    pattern.downwindStart = AvHorizontalDistance(b, airplane) < AvHorizontalDistance(a, airplane) ? b : a;
    // Both circles touch the downwind line at its start, one on each side. The one nearer the
    // airplane is joined.
    KwVec3 c1 = pattern.downwindStart + params.patternTurnRadius * n;
    KwVec3 c2 = pattern.downwindStart - params.patternTurnRadius * n;
    pattern.joinCircleCentre = AvHorizontalDistance(c1, airplane) < AvHorizontalDistance(c2, airplane) ? c1 : c2;
}

// Coordinates from the touch-down point: z grows out along the approach, x is across the runway
// and y is the height above the point.
KwVec3 AvLandingPath::ToIls(const KwVec3 &world) const
{
    return ToIlsDirection(world - pattern.touchDownPoint);
}

// Rotates without shifting the origin, so it suits velocities, winds and differences of positions.
KwVec3 AvLandingPath::ToIlsDirection(const KwVec3 &world) const
{
    KwVec3 local;
    pattern.runwayAttitude.WorldToLocal(local, world);
    return local;
}

KwVec3 AvLandingPath::FromIlsDirection(const KwVec3 &local) const
{
    KwVec3 world;
    pattern.runwayAttitude.LocalToWorld(world, local);
    return world;
}

// A level unit vector from the touch-down point out toward the approach. The landing direction is
// its negative.
KwVec3 AvLandingPath::GetRunwayAxis() const
{
    return FromIlsDirection(KwVec3(0.0, 0.0, 1.0));
}

// Gives a world height, not one above the runway. A negative d, past the touch-down point, gives a
// height below it.
double AvLandingPath::GetGlidePathHeight(double d) const
{
    return pattern.touchDownPoint.y() + tan(glideSlope) * d;
}

int AvLandingPath::IsInStraightInEnvelope(const KwVec3 &position, const KwVec3 &velocity) const
{
    KwVec3 p = ToIls(position);
    KwVec3 v = ToIlsDirection(velocity);
    double speed = velocity.Length();
    double vldg = params.landingSpeed;
    double glidePath = tan(glideSlope) * p.z();
    KwLog(KWLOG_VERBOSE, "GS: %lf\n", glideSlope * KW_DEGREE_PER_RADIAN);
    KwLog(KWLOG_VERBOSE, "v0: %lf  y0: %lf  yGS: %lf  z0: %lf\n", speed, p.y(), glidePath, p.z());
    // At least 30 s out at landing speed and within 30 degrees of the axis. At 70 m/s that is
    // beyond 2100 m, where up to 1212 m to the side is allowed.
    if (!(p.z() > 30.0 * vldg && fabs(p.x()) < kTan30 * p.z())) {
        return 0;
    }
    KwLog(KWLOG_VERBOSE, "In envelope\n");
    // The airplane must be below the glide path, because StartApproach lets it hold its height
    // until the path comes down to it.
    if (!(glidePath > p.y())) {
        return 0;
    }
    KwLog(KWLOG_VERBOSE, "Below Glide Path\n");
    // A negative z velocity closes on the runway. Up to 30 degrees off the axis is accepted at
    // once, up to 60 degrees only with 120 s of distance to straighten out.
    if (v.z() < 0.0 && -kTan30 * v.z() >= fabs(v.x())) {
        KwLog(KWLOG_VERBOSE, "Heading to the runway.\n");
    } else if (v.z() < 0.0 && -kTan60 * v.z() >= fabs(v.x()) && p.z() >= 120.0 * vldg) {
        KwLog(KWLOG_VERBOSE, "Not heading to the runway, but have sufficient spacing.\n");
    } else {
        return 0;
    }
    KwLog(KWLOG_VERBOSE, "v %lf Vldg %lf v/Vldg %lf p0z %lf\n", speed, vldg, speed / vldg, p.z());
    if (speed < 1.2 * vldg) {
        KwLog(KWLOG_VERBOSE, "Close to the landing speed.\n");
        return 1;
    }
    // The distance needed to slow down, 90 s at 1.5 times the landing speed and more above it. At
    // 140 m/s for a landing speed of 70 it is (0.5 * 120 + 90) * 70 = 10500 m.
    double spacing = ((speed / vldg - 1.5) * 60.0 * 2.0 + 90.0) * vldg;
    KwLog(KWLOG_VERBOSE, "vRate %lf  spacing %lf\n", speed / vldg, spacing);
    if (spacing < p.z()) {
        KwLog(KWLOG_VERBOSE, "Fast, but have sufficient spacing.\n");
        return 1;
    }
    return 0;
}

double AvLandingPath::GetWindCorrectionAngle(const KwVec3 &wind, double speed, double heading)
{
    // Without wind there is nothing to correct, and without speed the division below has no
    // meaning.
    if (wind.Length() < KwTolerance || !(speed > KwTolerance)) {
        return 0.0;
    }
    double crosswind = cos(-heading) * wind.x() - sin(-heading) * wind.z();
    double limit = sin(AVLANDING_MAX_WIND_CORRECTION);
    // The clamp limits the crab angle and also keeps asin within its range when the crosswind is
    // stronger than the airspeed. A crosswind of 7 m/s at 70 m/s gives 5.7 degrees.
    return asin(KwClamp(crosswind / speed, -limit, limit));
}

KwVec3 AvLandingPath::GetGroundDrift(const KwVec3 &wind, double speed, double maneuverSpeed2)
{
    double k = maneuverSpeed2 > 0.0 ? speed / maneuverSpeed2 : 1.0;
    k = k < 1.0 ? k : 1.0;
    // The fifth power makes the drift fade quickly as the roll slows: at half the maneuver speed
    // only 1/32 of the wind is left, 0.31 m/s out of 10. From that speed upward the wind counts in
    // full.
    return wind * (k * k * k * k * k);
}

double AvLandingPath::GetTerrainFloor(double altitude, double terrain, double runwayY, double gearHeight)
{
    // The margin grows with the terrain's height above the runway up to the clearance, so the
    // floor does not jump near the field. Terrain at or below the runway leaves the altitude
    // alone, and higher terrain can only raise it.
    const double rise = KwClamp(terrain - runwayY, 0.0, AVLANDING_TERRAIN_CLEARANCE);
    return rise > 0.0 ? fmax(altitude, terrain + gearHeight + rise) : altitude;
}

void AvLandingPath::ApproachPattern(AvLandingPoints &path, double sideSign) const
{
    double v = params.landingSpeed, r = params.landingTurnRadius, rp = params.patternTurnRadius;
    double w = params.baseLegTime * v + 2.0 * r;
    double c = params.downwindStartTime * v;
    double s = params.finalLegTime * v;
    // Built on the +x side, then mirrored.
    KwVec3 u(-1.0, 0.0, 1.0);
    u.Normalize();
    double c45 = cos(KW_PI / 4.0), s45 = sin(KW_PI / 4.0);
    // The start lies on a join at 45 degrees: 5 s of straight flight along u, then an eighth of a
    // circle of pattern radius that ends in line with the downwind.
    KwVec3 start = KwVec3(w, 0.0, -c) + KwVec3(rp * (1.0 - c45), 0.0, -rp * s45) - 5.0 * v * u;
    start.SetX(sideSign * start.x());
    const KwVec3 points[7] = {start,
                              KwVec3(sideSign * w, 0.0, -c),
                              KwVec3(sideSign * w, 0.0, 0.0),
                              KwVec3(sideSign * w, 0.0, s),
                              KwVec3(sideSign * (w - r), 0.0, s + r),
                              KwVec3(sideSign * r, 0.0, r),
                              KwVec3(0.0, 0.0, s)};
    // Whatever the caller's array held before is dropped.
    path.Resize(0);
    path.Shrink();
    path.Append(7, points);
}

void AvLandingPath::GetApproachPath(double &startSpeed, KwVec3 startPositions[2], KwAttitude startAttitudes[2],
                                    AvLandingPoints paths[2], const KwVec3 &ilsPosition,
                                    const KwAttitude &ilsAttitude) const
{
    KwAttitude frame = ilsAttitude;
    frame.SetP(0.0);
    KwLog(KWLOG_VERBOSE, "TDP: %s\n", ilsPosition.Text("%10.6lf %10.6lf %10.6lf"));
    // The pattern altitude of the ILS asked about: the set-up places the
    // airplane before the autopilot has taken the ILS.
    double altitude = ilsPosition.y() + params.patternHeight;
    for (int k = 0; k < 2; ++k) {
        // Index 0 is the side of positive local x, index 1 its mirror image.
        double side = k == 0 ? 1.0 : -1.0;
        ApproachPattern(paths[k], side);
        for (int i = 0; i < paths[k].GetN(); ++i) {
            KwVec3 world;
            frame.LocalToWorld(world, paths[k][i]);
            paths[k][i] = world + ilsPosition;
        }
        startPositions[k] = paths[k][0];
        // Only the start position is lifted to the pattern altitude; the path points stay at the
        // height of the ILS.
        startPositions[k].SetY(altitude);
        KwVec3 u(-side, 0.0, 1.0), forward;
        frame.LocalToWorld(forward, u);
        startAttitudes[k].AlignToForwardAndUp(forward, KwVec3(0.0, 1.0, 0.0));
    }
    startSpeed = params.patternSpeed;
}

int AvLandingPath::PlanEntryPoint(const KwVec3 &ground, double windSpeed)
{
    KwVec3 centre = Horizontal(pattern.joinCircleCentre);
    KwVec3 toCentre = centre - Horizontal(ground);
    double d = toCentre.Length();
    double rp = params.patternTurnRadius;
    double drift = params.patternSpeed > KwTolerance ? fabs(windSpeed) / params.patternSpeed : 0.0;
    // No tangent can be drawn from inside the circle. The margin of 1 % plus wind over speed also
    // keeps the asin below in range: a wind of 10 at a speed of 100 refuses anything nearer than
    // 1.11 radii. The entry point is then left as it was.
    if (d < (1.01 + drift) * rp) {
        return 0;
    }
    // Right triangle of airplane, tangent point and centre. A radius of 600 m seen from 1000 m
    // gives an angle of 36.9 degrees and a tangent 800 m long.
    double a = asin(rp / d);
    double l = sqrt(d * d - rp * rp);
    KwVec3 q = toCentre * (l / d);
    KwVec3 q1 = q, q2 = q;
    q1.RotateInXZPlane(a);
    q2.RotateInXZPlane(-a);
    KwVec3 t1 = Horizontal(ground) + q1, t2 = Horizontal(ground) + q2;
    KwVec3 sense, turn;
    // Of the two tangents, the one is taken that goes round the centre in the same sense as the
    // downwind leaves the circle. The other would have the airplane reach the downwind start
    // flying backward.
    KwCrossProduct(sense, GetRunwayAxis(), Horizontal(pattern.downwindStart) - centre);
    KwCrossProduct(turn, q1, t1 - centre);
    pattern.entryPoint = KwDot3(sense, turn) >= 0.0 ? t1 : t2;
    return 1;
}

void AvLandingPath::ComputeAim(const KwVec3 &ground, const KwAttitude &headingFrame, const KwVec3 &wind,
                               double speed)
{
    KwVec3 q = ToIls(KwVec3(ground.x(), pattern.touchDownPoint.y(), ground.z()));
    // 6 s of flight ahead, but no farther than 70 % of the way to the
    // touch-down point (and 2 s at least): on a short final, as to a deck, an
    // airplane that came out of its final turn beside the axis is back on it
    // by the time it gets there.
    const double ahead = fmin(6.0 * params.landingSpeed, fmax(0.7 * q.z(), 2.0 * params.landingSpeed));
    // Adding the sideways distance to the look-ahead keeps the cut back to the axis below 45
    // degrees. At 70 m/s, 5000 m out and 300 m to the side, the aim lies at 4280 m, an angle of
    // 22.6 degrees.
    KwVec3 along = FromIlsDirection(KwVec3(0.0, 0.0, q.z() - ahead - fabs(q.x())));
    descent.aimPoint = pattern.touchDownPoint + along;
    KwVec3 toAim = Horizontal(descent.aimPoint - ground);
    toAim.RotateInXZPlane(GetWindCorrectionAngle(wind, speed, KwAtan2(-toAim.x(), toAim.z())));
    headingFrame.WorldToLocal(descent.aimVector, toAim);
}

// The base leg crosses the wind that blows along the runway, so the airplane
// flies it crabbed by c; the final turn then turns 90 degrees plus c (with
// the wind behind on final) and takes R sin c more room across the axis.
double AvLandingPath::GetFinalTurnRadius(const KwVec3 &wind) const
{
    const double groundAlong = ToIls(pattern.downwindEndPosition).z() - ToIls(pattern.baseTurnEndPosition).z();
    // Takes the wind's share out of the ground covered along the runway, which leaves the turn's
    // radius through the air. With 450 m covered in 11 s against a wind z of -5 the radius is 505
    // m.
    const double airAlong = fabs(groundAlong + wind.z() * pattern.baseTurnTime);
    // The sine of the crab angle, held to one half. A head wind on final makes it negative and the
    // radius smaller.
    const double tail = params.landingSpeed > KwTolerance ? KwClamp(-wind.z() / params.landingSpeed, -0.5, 0.5) : 0.0;
    return airAlong + params.landingTurnRadius * tail;
}

int AvLandingPath::IsFinalTurnComplete(const KwVec3 &ground, const KwAttitude &headingFrame) const
{
    // Uses the aim vector that ComputeAim stored, so that must have run for the present position.
    if (KwAtan2(fabs(descent.aimVector.x()), descent.aimVector.z()) < KW_RADIAN_PER_DEGREE) {
        return 1;
    }
    KwVec3 landing;
    headingFrame.WorldToLocal(landing, -GetRunwayAxis());
    if (KwAtan2(fabs(landing.x()), landing.z()) < KW_RADIAN_PER_DEGREE) {
        return 1;
    }
    KwVec3 forward;
    headingFrame.ComputeForward(forward);
    KwVec3 q = ToIls(KwVec3(ground.x(), pattern.touchDownPoint.y(), ground.z()));
    // Equal signs mean that the nose points away from the axis on the side where the airplane
    // already is. The turn has gone through the line, and waiting longer would only widen the
    // miss.
    return ToIlsDirection(forward).x() * q.x() > 0.0 ? 1 : 0;
}

double AvLandingPath::GetFinalDescentRate(double h, const KwVec3 &positionLocal, const KwVec3 &vLocal)
{
    // At or past the touch-down point the wheels go down within this time.
    const double descendNowTime = 2.0;
    if (positionLocal.z() <= 0.0) {
        descent.descentTime = descendNowTime;
    } else {
        // An airplane that is not closing gets a tiny speed instead of zero, so the time becomes
        // very long and the rate almost nothing.
        double closing = -vLocal.z() > KwTolerance ? -vLocal.z() : KwTolerance;
        descent.descentTime = positionLocal.z() / closing;
    }
    double rate = -h / descent.descentTime;
    // At 50 m up, 1000 m out and closing at 50 m/s the rate is -2.5 m/s. Below the target height
    // it is 0: this never asks for a climb.
    return rate < 0.0 ? rate : 0.0;
}

namespace {

double FlareLaw(double ratio, double verticalSpeed)
{
    return 1.0 - 0.1 * (2.78 * ratio + verticalSpeed + 0.5);
}

}  // namespace

double AvLandingPath::GetFlareLoadFactor(double h, double verticalSpeed) const
{
    // Without a flare height the ratio is 0, as at the ground, and nothing is divided by zero.
    double ratio = flareHeight > KwTolerance ? h / flareHeight : 0.0;
    return KwClamp(FlareLaw(ratio, verticalSpeed), 0.9, 1.2);
}

int AvLandingPath::IsFlaring(double h, double verticalSpeed)
{
    const double ratio = flareHeight > KwTolerance ? h / flareHeight : 0.0;
    // The flare begins early only when the sink is already too fast for the law, else in the last
    // fifth of the flare height. Once begun it holds until DecideAfterFinalTurn clears the mark.
    if (descent.flareStarted != 1 && h <= flareHeight &&
        (FlareLaw(ratio, verticalSpeed) > 1.0 || h <= 0.2 * flareHeight)) {
        descent.flareStarted = 1;
    }
    return descent.flareStarted;
}

int AvLandingPath::IsSidePaved(const KwVec3 &base, const KwVec3 &side, const AvPavedQuery &paved) const
{
    // Probes at 20, 30, 40 and 50 m must all be paved, so a single gap rules the side out.
    for (double d = 20.0; d <= 50.0; d += 10.0) {
        if (!paved.IsOnPavedGround(base + d * side)) {
            return 0;
        }
    }
    return 1;
}

int AvLandingPath::SearchTurnOff(const KwVec3 &position, const KwVec3 &velocity, const AvPavedQuery &paved)
{
    // Probed from the runway axis abreast of where the airplane will be in
    // 4 s, not from the airplane itself: rolling beside the centre line, it
    // would otherwise take the paved shoulder on the far side for a taxiway.
    KwVec3 s = FromIlsDirection(KwVec3(1.0, 0.0, 0.0));
    KwVec3 p4 = position + 4.0 * velocity;
    // Local x counts from the touch-down point, which itself lies off the runway's centre by the
    // lateral offset. Adding the offset brings the probe onto the centre line.
    p4 -= (ToIls(p4).x() + touchDownLateralOffset) * s;
    if (!IsSidePaved(p4, s, paved)) {
        s = -s;
        if (!IsSidePaved(p4, s, paved)) {
            // Nothing in taxi has been changed yet, so the caller can simply probe again later
            // from farther on.
            return 0;
        }
    }
    KwVec3 z = GetRunwayAxis();
    KwVec3 a = p4, b = p4;
    double ta = 5.0, tb = 5.0;
    // Feels for both edges of the opening, halving the step after each miss. If the pavement ends
    // 7 m away, six tries go 5, 10, 7.5, 6.25, 7.5 and 6.875 m and end at 6.875 m. The reach is 30
    // m each way at most.
    for (int i = 0; i < 6; ++i) {
        if (IsSidePaved(a + ta * z, s, paved)) {
            a += ta * z;
        } else {
            ta *= 0.5;
        }
        if (IsSidePaved(b - tb * z, s, paved)) {
            b -= tb * z;
        } else {
            tb *= 0.5;
        }
    }
    taxi.taxiDirection = s;
    taxi.turnOffPoint = 0.5 * (a + b);
    // SteerTaxi first waits for the airplane to come up to the middle of the opening, and only
    // then sets this to 1 and turns along the direction found.
    taxi.followDirection = 0;
    return 1;
}
