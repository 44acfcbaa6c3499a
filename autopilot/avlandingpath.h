#ifndef AVLANDINGPATH_H
#define AVLANDINGPATH_H

// AvLandingPath: the settings, the geometry and the plan of an ILS landing
// with its traffic pattern: the parameters taken from the airplane's
// category, the touch-down point and the pattern derived from the ILS, the
// straight-in test, the wind correction, the approach path of a set-up and
// the small decisions of the phases (entry point, final turn, aim, descent,
// flare, retry, turn-off search). It holds no pointer to any object and
// calls no simulation: the landing autopilot feeds it positions and answers,
// so every rule here can be tried on plain numbers.
//
// The ILS frame: the ILS attitude with its pitch set to 0, origin at the
// touch-down point. z runs along the runway axis, positive out along the
// approach (the airplane lands toward -z), x is lateral, y up. Heights in
// this frame are heights above the touch-down point, whatever the field's
// elevation.
//
// Units: metres, seconds, radians, m/s.

#include "core/kwarray.h"
#include "core/kwconstants.h"
#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"

class AvAirplaneProperty;

// The one question the turn-off search asks of the fields: is this point on
// a runway, taxiway or apron.
class AvPavedQuery
{
public:
    virtual int IsOnPavedGround(const KwVec3 &point) const = 0;

protected:
    ~AvPavedQuery() = default;
};

enum AvLandingPhase {
    AVLANDING_STALL_RECOVERY = -2,
    AVLANDING_NO_ILS = -1,
    AVLANDING_TO_ENTRY = 0,
    AVLANDING_STABILISE = 1,
    AVLANDING_STRAIGHT_ON = 2,
    AVLANDING_JOIN_TURN = 3,
    AVLANDING_DOWNWIND = 4,
    AVLANDING_DOWNWIND_DESCENT = 5,
    AVLANDING_BASE_TURN = 6,
    AVLANDING_BASE_LEG = 7,
    AVLANDING_FINAL_TURN = 8,
    AVLANDING_FINAL = 9,
    AVLANDING_CLEARING = 10
};

// The largest landing speed factor that repeated retries may reach: each
// retry adds 0.05, and without a cap the approach speed grows until the
// landing overruns.
constexpr double AVLANDING_MAX_SPEED_FACTOR = 1.4;
// The standard gravity the turn radii use (m/s^2).
constexpr double AVLANDING_GRAVITY = 9.807;
// The crosswind correction never exceeds this angle (rad): a wind faster
// than the airplane has no correcting heading.
constexpr double AVLANDING_MAX_WIND_CORRECTION = KW_PI / 4.0;
// Over a hill the pattern keeps its wheels this far (m) above the terrain:
// twice the height under which the rules near the runway begin (a wingman's
// wheels above the leader's), so that a formation turning over the hill,
// its inner wingman lower in the bank, stays well above them.
constexpr double AVLANDING_TERRAIN_CLEARANCE = 60.0;

typedef KwArray<KwVec3, 16> AvLandingPoints;

// The parameters of a landing, taken from the airplane's category, weight,
// reference landing speed and gear height.
struct AvLandingParameters
{
    int category = 0;
    double weight = 0.0;        // kg
    double landingSpeed = 0.0;  // Vldg
    double referenceLandingSpeed = 0.0;
    double patternSpeed = 0.0;       // Vp
    double patternTurnRadius = 0.0;  // Rp
    double requiredRunwayLength = 0.0;
    double gearHeight = 0.0;
    double bankAngle = 0.0;
    double landingTurnRadius = 0.0;  // R
    double landingTurnRate = 0.0;
    double patternHeight = 0.0;
    double baseLegTime = 0.0, downwindStartTime = 0.0, finalLegTime = 0.0;
};

// The pattern flown around the ILS: touch-down point, runway attitude and the
// points of the downwind leg and the turns.
struct AvLandingPattern
{
    KwVec3 touchDownPoint;
    KwAttitude runwayAttitude;
    double patternAltitude = 0.0;  // TPA, above sea level
    KwVec3 downwindStart;          // P1
    KwVec3 joinCircleCentre;       // P2
    KwVec3 entryPoint;
    double downwindOffset = 0.0;  // W
    KwVec3 downwindEndPosition, baseTurnEndPosition;
    double baseTurnTime = 0.0;  // s in the base turn so far
    double finalTurnRadius = 0.0;
};

// The descent plan of the present leg, the aim on the runway axis and the
// state of the glide path and the flare.
struct AvLandingDescent
{
    double descentPathLength = 0.0, descentTime = 0.0, descentHeight = 0.0;
    double holdAltitude = 0.0;
    KwVec3 aimPoint, aimVector;
    int glideSlopeCaptured = 0;
    int suppressStallCheck = 0;
    int flareStarted = 0;
    double flarePitch = 0.0;  // the pitch as the flare began (rad)
};

// Leaving the runway: the turn-off search and the clearing path.
struct AvLandingTaxi
{
    double taxiTimer = 0.0;
    KwVec3 taxiDirection;
    KwVec3 turnOffPoint;
    int followDirection = 0;
    int clearRwyPathIdx = 0;
    AvLandingPoints clearRwyPath;
};

class AvLandingPath
{
public:
    // ---- settings a caller may change after construction ----
    int retryCount = 0;
    double touchDownLateralOffset = 0.0;  // along the ILS x axis
    int checkRunwayClear = 1;
    int useClearingPath = 1;
    int repeatApproach = 0;
    double flareHeight = 15.0;  // wheels above the touch-down point
    int steerOnCentreline = 1;
    double landingSpeedFactor = 1.2;
    double glideSlope = 0.0;  // set from the category; a caller may change it

    // ---- state ----
    int phase = AVLANDING_TO_ENTRY;
    int isSetUp = 0;
    AvLandingParameters params;
    AvLandingPattern pattern;
    AvLandingDescent descent;
    AvLandingTaxi taxi;

    // ---- parameters ----
    // Category (AvAirplaneCategory), total weight (kg), reference landing
    // speed (m/s) and gear height (m); the bank is the category's, capped by
    // the limit.
    void SetUpForCategory(int category, double totalWeight, double refLandingSpeed, double gear,
                          double bankLimit);
    void SetUpForAirplane(const AvAirplaneProperty &prop, double bankLimit);
    // A retry after the airplane was found too low: from the second on the
    // landing speed factor rises by 0.05 up to AVLANDING_MAX_SPEED_FACTOR
    // and the parameters are taken again with the present bank (the caller
    // then sets the pattern up again).
    void Retry();
    void StretchLegsForDescent();

    // ---- ILS frame ----
    // Touch-down point, runway attitude and pattern altitude from the ILS
    // pose, then the pattern (downwind start, joining circle) on the side
    // nearer to the airplane's position.
    void SetUpPattern(const KwVec3 &ilsPosition, const KwAttitude &ilsAttitude, const KwVec3 &airplane);
    KwVec3 ToIls(const KwVec3 &world) const;         // a point, ILS-local
    KwVec3 ToIlsDirection(const KwVec3 &world) const;  // a vector, ILS axes
    KwVec3 FromIlsDirection(const KwVec3 &local) const;
    KwVec3 GetRunwayAxis() const;  // Z in world axes
    // Touch-down point y + tan(glide slope) d.
    double GetGlidePathHeight(double d) const;

    // 1 when an airplane at this position with this velocity may start
    // straight in (phase 8). Heights are ILS-local, so an elevated runway
    // gives the same answer as one at sea level.
    int IsInStraightInEnvelope(const KwVec3 &position, const KwVec3 &velocity) const;

    // The heading correction (rad) against the crosswind part of the wind
    // for a heading; 0 in calm air or at rest, never more than
    // AVLANDING_MAX_WIND_CORRECTION either way.
    static double GetWindCorrectionAngle(const KwVec3 &wind, double speed, double heading);
    // How far the wind carries an airplane rolling on the ground at the
    // speed: all of it at or above the second maneuvering speed, fading with
    // the fifth power of the speed below it (the flight model's drift).
    static KwVec3 GetGroundDrift(const KwVec3 &wind, double speed, double maneuverSpeed2);
    // The lowest altitude (world y) the pattern's descent may aim for over
    // terrain at the elevation given, for a runway (its touch-down point) at
    // runwayY: the wheels (gearHeight under the origin) stay above the
    // terrain by as much as it rises above the runway, at most
    // AVLANDING_TERRAIN_CLEARANCE; the altitude asked for when higher. Level
    // with the runway or below it nothing changes.
    static double GetTerrainFloor(double altitude, double terrain, double runwayY, double gearHeight);

    // The two candidate patterns of a set-up for the ILS pose: start speed,
    // start positions at pattern altitude, start attitudes and seven path
    // points each (pattern 0 on the +x side). Needs SetUpForCategory.
    void GetApproachPath(double &startSpeed, KwVec3 startPositions[2], KwAttitude startAttitudes[2],
                         AvLandingPoints paths[2], const KwVec3 &ilsPosition,
                         const KwAttitude &ilsAttitude) const;

    // ---- phase decisions ----
    // Phase 0: the tangent point on the joining circle seen from the
    // airplane's ground position (y 0); 0 when the airplane is on the circle
    // or inside it (then nothing changes). The circle counts 1 % wider, and
    // wider still by the ratio of the wind (m/s over the ground) to the
    // pattern speed: a turn at the pattern bank drifts that much outward,
    // and an airplane chasing the tangent point would otherwise circle just
    // outside for ever.
    int PlanEntryPoint(const KwVec3 &ground, double windSpeed);
    // Phases 8 and 9: the aim point on the runway axis and the aim vector in
    // the heading frame, corrected for the wind. The aim point lies 6 s of
    // flight at Vldg plus the lateral offset closer to the runway than the
    // airplane, or less near the touch-down point (see the .cpp).
    void ComputeAim(const KwVec3 &ground, const KwAttitude &headingFrame, const KwVec3 &wind, double speed);
    // Phase 6 ending: the final turn's radius, from the distance along the
    // runway's axis the base turn took through the air (the ground distance
    // less the wind's drift over the turn's time), and wider by the share of
    // the turn that a wind along the runway adds (wind in ILS axes).
    double GetFinalTurnRadius(const KwVec3 &wind) const;
    // Phase 8: 1 when the final turn is complete (see the .cpp).
    int IsFinalTurnComplete(const KwVec3 &ground, const KwAttitude &headingFrame) const;
    // Phase 8, the final turn complete at the altitude y: the next phase,
    // 9 to land, 1 to go around when the runway is asked to be clear and is
    // not, or when every approach is to be repeated.
    int DecideAfterFinalTurn(double y, int runwayClear);
    // Phase 9 on the glide path: the climb-rate offset that brings the
    // wheels from the height h down to the touch-down point at the present
    // closing speed (vLocal the airplane's velocity through the air, ILS
    // axes). Never a climb; at or past the touch-down point, or with no
    // closing speed, it descends within a few seconds.
    double GetFinalDescentRate(double h, const KwVec3 &positionLocal, const KwVec3 &vLocal);
    // The flare's load factor for the wheel height and vertical speed.
    double GetFlareLoadFactor(double h, double verticalSpeed) const;
    // Phase 9 in the air: 1 once the flare has begun. It begins below the
    // flare height as soon as its law would round the descent off (a load
    // factor above 1), and below a fifth of the flare height in any case:
    // an airplane that sinks slower on the glide path than the law asks at
    // the flare height would otherwise glide on with the engine at idle,
    // losing speed, down to where the law takes over.
    int IsFlaring(double h, double verticalSpeed);

    // ---- leaving the runway ----
    // Searches a side of the runway whose paved ground reaches 20 to 50 m
    // out from the runway axis, abreast of where the airplane will be in
    // 4 s; sets taxiDirection and turnOffPoint (on the axis) and returns 1,
    // or 0 when neither side has one.
    int SearchTurnOff(const KwVec3 &position, const KwVec3 &velocity, const AvPavedQuery &paved);

private:
    int IsSidePaved(const KwVec3 &base, const KwVec3 &side, const AvPavedQuery &paved) const;
    void ChooseDownwindSide(const KwVec3 &airplane);
    void ApproachPattern(AvLandingPoints &path, double sideSign) const;
};

// Horizontal distance of two points (x and z).
double AvHorizontalDistance(const KwVec3 &a, const KwVec3 &b);

#endif
