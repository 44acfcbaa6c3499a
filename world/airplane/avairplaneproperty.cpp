// The airplane property's construction, identity, data by reference and
// kinematics: reads of its records and forwards to the kinematics slice.

#include "world/airplane/avairplaneproperty.h"

#include "world/airplane/avairplanepropertylocal.h"
#include "world/airplane/avairplanereadouts.h"

// Keeps one airplane's pose and motion consistent and gives the rest of the engine read access to
// its records. Most methods read a single field of data or status; a few pass the data record to a
// helper that works out the answer. The pose setters share one path: they store the new position
// or attitude in status, then rebuild the matrix and its inverse from it, so readers of either
// matrix see the current pose. Velocity takes no part in the matrices and is stored with its
// length. The problem flags start at 0, so no flight step problem counts as reported yet.
AvAirplaneProperty::AvAirplaneProperty() : stepProblemsReported(0)
{
}

// Converts by cutting the fraction and holding the result at the int limits, because casting a
// double outside the int range is undefined in C++. 3.9 gives 3, -3.9 gives -3, 1e10 gives
// 2147483647 and NaN gives 0.
int AvTruncateToInt(double value)
{
    // The negated comparison is also true for NaN, which fails every ordered comparison; written
    // as value <= -2147483648.0 it would let NaN through to the cast.
    if (!(value > -2147483648.0)) {
        // Only NaN differs from itself. The lowest int is written as a subtraction because
        // 2147483648 does not fit an int, so its negation would have a wider type.
        return value != value ? 0 : -2147483647 - 1;
    }
    if (value >= 2147483647.0) {
        return 2147483647;
    }
    return (int)value;
}

// ---- identity ----

const char *AvAirplaneProperty::GetIdentifier() const
{
    // No copy is made; a caller that needs the text beyond the property's life should use the
    // buffer form below.
    return data.identifier;
}

void AvAirplaneProperty::GetIdentifier(char *buf, int size) const
{
    AvCopyIdentifier(data, buf, size);
}

int AvAirplaneProperty::IsJet() const
{
    return data.isJet;
}

int AvAirplaneProperty::GetAirplaneCategory() const
{
    return data.category;
}

int AvAirplaneProperty::IsHelicopter() const
{
    return data.isHelicopter;
}

int AvAirplaneProperty::HasHud() const
{
    return data.hasHud;
}

const char *AvAirplaneProperty::GetInstrumentPanelFile() const
{
    return AvInstrumentPanelFileOf(data);
}

int AvAirplaneProperty::HasThrustVectoring() const
{
    return AvHasThrustVectoring(data);
}

int AvAirplaneProperty::HasThrustReverser() const
{
    return AvHasThrustReverser(data);
}

// ---- data by reference ----

const double &AvAirplaneProperty::GetCriticalAOAPositive() const { return data.criticalAOAPositive; }
// Like its neighbours, this returns a reference into the data record: it shows later changes to
// the record and must not outlive the property.
const double &AvAirplaneProperty::GetCriticalAOANegative() const { return data.criticalAOANegative; }
const double &AvAirplaneProperty::GetMaxInputRoll() const { return data.maxInputRoll; }
const double &AvAirplaneProperty::GetMaxInputAOA() const { return data.maxInputAOA; }
const double &AvAirplaneProperty::GetMaxSpeed() const { return data.maxSpeed; }
const double &AvAirplaneProperty::GetCruiseSpeed() const { return data.refCruiseSpeed; }
const double &AvAirplaneProperty::GetLandingSpeed() const { return data.refLandingSpeed; }
const double &AvAirplaneProperty::GetReferenceLandingRunwayLength() const { return data.refLandingRunway; }
const double &AvAirplaneProperty::GetManeuverSpeed1() const { return data.maneuverSpeed1; }
const double &AvAirplaneProperty::GetManeuverSpeed2() const { return data.maneuverSpeed2; }
const double &AvAirplaneProperty::GetHitRadius() const { return data.hitRadius; }
// The capacity that AutoCalc counts as full fuel, not what is left in the tank; GetFuelLeft
// answers that.
const double &AvAirplaneProperty::GetMaxFuelWeight() const { return data.weightFuel; }
const double &AvAirplaneProperty::GetMilitaryFuelFlow() const { return data.fuelMilitary; }
const double &AvAirplaneProperty::GetBulletSpeed() const { return data.bulletSpeed; }
const double &AvAirplaneProperty::GetGunInterval() const { return data.gunInterval; }
const int &AvAirplaneProperty::GetGunPower() const { return data.gunPower; }
const int &AvAirplaneProperty::GetBombInBay() const { return data.bombInBay; }
const double &AvAirplaneProperty::GetBombBayRadarCrossSection() const { return data.bombBayRadarCrossSection; }
const double &AvAirplaneProperty::GetAGMRange() const { return data.agmRange; }
const double &AvAirplaneProperty::GetRocketRange() const { return data.rocketRange; }
const int &AvAirplaneProperty::HasVariableGeometryNose() const { return data.variableGeometryNose; }
const int &AvAirplaneProperty::HasGunSight() const { return data.hasGunSight; }
const int &AvAirplaneProperty::HasAfterburner() const { return data.hasAfterburner; }
const int &AvAirplaneProperty::HasAntiAirTurret() const { return data.hasAntiAirTurret; }
const int &AvAirplaneProperty::HasAntiGroundTurret() const { return data.hasAntiGroundTurret; }
const int &AvAirplaneProperty::HasPilotControlledTurret() const { return data.hasPilotControlledTurret; }
const int &AvAirplaneProperty::HasGunnerControlledTurret() const { return data.hasGunnerControlledTurret; }

// ---- kinematics ----

const KwVec3 &AvAirplaneProperty::GetPosition() const { return status.position; }
const KwAttitude &AvAirplaneProperty::GetAttitude() const { return status.attitude; }
const KwAttitudeSinCos &AvAirplaneProperty::GetAttitudeSines() const { return status.AttitudeSines(); }
const KwMatrix4x4 &AvAirplaneProperty::GetMatrix() const { return status.matrix; }
const KwMatrix4x4 &AvAirplaneProperty::GetInverseMatrix() const { return status.inverseMatrix; }
void AvAirplaneProperty::GetVelocity(KwVec3 &velocity) const { velocity = status.velocity; }
// Measured from the vector on each call instead of read from status.speed, so it holds even after
// code has written the velocity directly.
double AvAirplaneProperty::GetSpeed() const { return status.velocity.Length(); }
double AvAirplaneProperty::GetAOA() const { return status.angleOfAttack; }
double AvAirplaneProperty::GetSideslip() const { return status.sideslip; }

void AvAirplaneProperty::SetVelocity(const KwVec3 &velocity)
{
    status.velocity = velocity;
    // Code that writes status.velocity without this setter must refresh the stored speed itself. A
    // velocity of (3, 0, 4) stores 5.
    status.speed = velocity.Length();
}

void AvAirplaneProperty::GetRotationSpeed(KwVec3 &rates) const
{
    rates.Set(status.yawRate, status.pitchRate, status.rollRate);
}

void AvAirplaneProperty::SetPosition(const KwVec3 &position)
{
    status.position = position;
    // Without the rebuild, GetMatrix and GetInverseMatrix would still describe the old place.
    status.UpdateMatrix();
}

void AvAirplaneProperty::SetAttitude(const KwAttitude &attitude)
{
    status.attitude = attitude;
    status.UpdateMatrix();
}

// Both fields are stored before the single rebuild, so the matrices never mix the new position
// with the old attitude, as they would between two separate setter calls.
void AvAirplaneProperty::SetPositionAndAttitude(const KwVec3 &position, const KwAttitude &attitude)
{
    status.position = position;
    status.attitude = attitude;
    status.UpdateMatrix();
}

// For callers that change the position or attitude in status directly, such as after
// MoveRungeKutta, which leaves the rebuild to its caller.
int AvAirplaneProperty::UpdateMatrix()
{
    return status.UpdateMatrix();
}
