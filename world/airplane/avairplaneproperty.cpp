// Construction, identity, data accessors and kinematics of the airplane
// property.

#include "world/airplane/avairplaneproperty.h"

#include <string.h>

#include "world/airplane/avairplanepropertylocal.h"

namespace {
const KwVec3 kOrigin(0.0, 0.0, 0.0);
}  // namespace

AvAirplaneProperty::AvAirplaneProperty()
    : category(AVCATEGORY_UNKNOWN),
      isHelicopter(0),
      isJet(1),
      hasAfterburner(1),
      thrustAfterburner(0.0),
      thrustMilitary(0.0),
      propellerEfficiency(0.7),
      propellerMinSpeed(30.0),
      propellerLowSpeedSlope(0.0),
      weightClean(0.0),
      weightFuel(0.0),
      weightLoad(0.0),
      fuelAfterburner(0.0),
      fuelMilitary(0.0),
      thrustReverserFactor(0.0),
      limitByHardpoints(0),
      maxNumGun(0),
      maxNumAAM(0),
      maxNumAGM(0),
      maxNumRocket(0),
      maxNumBomb(0),
      maxNumAIM120(0),
      maxNumB250(0),
      gunInterval(0.075),
      hitRadius(10.0),
      leftGear(-3.0, -1.0, -3.0),
      rightGear(3.0, -1.0, -3.0),
      wheelGear(0.0, -1.0, 2.0),
      arrester(0.0, -3.0, -1.0),
      numGun(1),
      hasGunSight(1),
      smokeGenerator(kOrigin),
      vaporPoint0(5.0, 0.0, 0.0),
      vaporPoint1(5.0, 0.0, 0.0),
      liftCoefficientAtZero(0.0),
      liftSlope(0.0),
      criticalAOAPositive(0.0),
      criticalAOANegative(0.0),
      dragCoefficientMin(0.0),
      dragCoefficientAtMaxSpeed(0.0),
      criticalSpeed(0.0),
      maxSpeed(0.0),
      dragFactor(0.0),
      brakingForce(0.0),
      hasSpoiler(1),
      hasRetractableGear(1),
      hasVariableGeometryWing(0),
      clVariableGeometry(0.0),
      cdVariableGeometry(0.0),
      clByFlap(0.0),
      cdByFlap(0.0),
      cdByGear(0.0),
      cdSpoiler(0.0),
      variableGeometryNose(0),
      thrustVectoring(1),
      thrustDirection0(0.0, 0.0, 1.0),
      thrustDirection1(0.0, 0.0, 1.0),
      postStallPitch(0.0),
      postStallRoll(0.0),
      postStallYaw(0.0),
      wingArea(0.0),
      maxInputAOA(0.0),
      maxInputSideslip(0.0),
      maxInputRoll(0.0),
      maneuverSpeed1(0.0),
      maneuverSpeed2(0.0),
      maneuverSpeed3(100.0),
      pitchManeuver(0.0),
      pitchStability(0.0),
      yawManeuver(0.0),
      yawStability(0.0),
      rollManeuver(0.0),
      hasAntiAirTurret(0),
      hasAntiGroundTurret(0),
      hasPilotControlledTurret(0),
      hasGunnerControlledTurret(0),
      aamVisible(1),
      agmVisible(1),
      rocketVisible(1),
      bombVisible(1),
      flarePosition(kOrigin),
      groundAnglesComputed(0),
      tailStrikeAngle(avPi / 2.0),
      groundStaticAngle(0.0),
      gunPower(1),
      bulletSpeed(1700.0),
      bulletRange(3000.0),
      radarCrossSection(1.0),
      agmRange(5000.0),
      rocketRange(10000.0),
      bombInBay(0),
      bombBayRadarCrossSection(0.0),
      cockpitPosition(0.0, 2.0, 5.0),
      hasHud(1),
      refCruiseSpeed(0.0),
      refCruiseAltitude(0.0),
      refCruiseThrottle(1.0),
      refLandingSpeed(0.0),
      refLandingAOA(0.0),
      refLandingRunway(0.0),
      refLandingThrottle(0.0),
      landingGearControl(0.0),
      brakeControl(0.0),
      spoilerControl(0.0),
      afterburnerControl(0),
      throttleControl(0.0),
      flapControl(0.0),
      variableGeometryWingControl(0.0),
      thrustVectorControl(0.0),
      thrustReverserControl(0.0),
      autoVariableGeometryWing(1),
      vgwSpeed1(102.0),
      vgwSpeed2(272.0),
      bombBayDoorControl(0.0),
      elevator(0.0),
      elevatorTrim(0.0),
      aileron(0.0),
      rudder(0.0),
      autoRudder(0.0),
      speedControllerOn(0),
      speedControllerTarget(0.0),
      speedControllerIntegral(0.0),
      bankControllerOn(0),
      bankControllerUpVector(0.0, 1.0, 0.0),
      bankControllerRollRateLimit(1.0e32),
      pitchControllerOn(0),
      pitchControllerTarget(0.0),
      gControllerOn(0),
      gControllerTarget(1.0),
      gControllerMinAOA(-avPi / 2.0),
      gControllerMaxAOA(avPi / 2.0),
      aoaControllerOn(0),
      aoaControllerTarget(0.0),
      aoaControllerGain(9.0),
      carrier(nullptr),
      catapultEngaged(0),
      arrestingWireCaught(0),
      stepProblemsReported(0),
      roughGroundRandom(1u)
{
    identifier[0] = 0;
    for (int i = 0; i < AVAIRPLANE_MAX_GUNS; ++i) {
        gunPosition[i].Set(1.0, 0.0, 5.0);
        gunDirection[i].Set(0.0, 0.0, 1.0);
    }
}

double AvClamp(double value, double lo, double hi)
{
    if (!(value >= lo)) {
        return lo;
    }
    return value > hi ? hi : value;
}

int AvTruncateToInt(double value)
{
    if (!(value > -2147483648.0)) {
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
    return identifier;
}

void AvAirplaneProperty::GetIdentifier(char *buf, int size) const
{
    if (size <= 0) {
        return;
    }
    strncpy(buf, identifier, (size_t)size - 1);
    buf[size - 1] = 0;
}

int AvAirplaneProperty::IsJet() const
{
    return isJet;
}

int AvAirplaneProperty::GetAirplaneCategory() const
{
    return category;
}

int AvAirplaneProperty::IsHelicopter() const
{
    return isHelicopter;
}

int AvAirplaneProperty::HasHud() const
{
    return hasHud;
}

const char *AvAirplaneProperty::GetInstrumentPanelFile() const
{
    return instrumentPanelFile.GetN() > 0 ? instrumentPanelFile.GetArray() : "";
}

int AvAirplaneProperty::HasThrustVectoring() const
{
    return (thrustVectoring == 1 && thrustDirection0 != thrustDirection1) ? 1 : 0;
}

int AvAirplaneProperty::HasThrustReverser() const
{
    return thrustReverserFactor > KwTolerance ? 1 : 0;
}

// ---- data by reference ----

const double &AvAirplaneProperty::GetCriticalAOAPositive() const { return criticalAOAPositive; }
const double &AvAirplaneProperty::GetMaxInputRoll() const { return maxInputRoll; }
const double &AvAirplaneProperty::GetCruiseSpeed() const { return refCruiseSpeed; }
const double &AvAirplaneProperty::GetLandingSpeed() const { return refLandingSpeed; }
const double &AvAirplaneProperty::GetReferenceLandingRunwayLength() const { return refLandingRunway; }
const double &AvAirplaneProperty::GetManeuverSpeed1() const { return maneuverSpeed1; }
const double &AvAirplaneProperty::GetManeuverSpeed2() const { return maneuverSpeed2; }
const double &AvAirplaneProperty::GetHitRadius() const { return hitRadius; }
const double &AvAirplaneProperty::GetMaxFuelWeight() const { return weightFuel; }
const double &AvAirplaneProperty::GetBulletSpeed() const { return bulletSpeed; }
const double &AvAirplaneProperty::GetGunInterval() const { return gunInterval; }
const int &AvAirplaneProperty::GetGunPower() const { return gunPower; }
const int &AvAirplaneProperty::GetBombInBay() const { return bombInBay; }
const double &AvAirplaneProperty::GetBombBayRadarCrossSection() const { return bombBayRadarCrossSection; }
const double &AvAirplaneProperty::GetAGMRange() const { return agmRange; }
const double &AvAirplaneProperty::GetRocketRange() const { return rocketRange; }
const int &AvAirplaneProperty::HasVariableGeometryNose() const { return variableGeometryNose; }
const int &AvAirplaneProperty::HasGunSight() const { return hasGunSight; }
const int &AvAirplaneProperty::HasAfterburner() const { return hasAfterburner; }
const int &AvAirplaneProperty::HasAntiAirTurret() const { return hasAntiAirTurret; }
const int &AvAirplaneProperty::HasAntiGroundTurret() const { return hasAntiGroundTurret; }
const int &AvAirplaneProperty::HasPilotControlledTurret() const { return hasPilotControlledTurret; }
const int &AvAirplaneProperty::HasGunnerControlledTurret() const { return hasGunnerControlledTurret; }

// ---- kinematics ----

const KwVec3 &AvAirplaneProperty::GetPosition() const
{
    return status.position;
}

const KwAttitude &AvAirplaneProperty::GetAttitude() const
{
    return status.attitude;
}

const KwMatrix4x4 &AvAirplaneProperty::GetMatrix() const
{
    return status.matrix;
}

const KwMatrix4x4 &AvAirplaneProperty::GetInverseMatrix() const
{
    return status.inverseMatrix;
}

void AvAirplaneProperty::GetVelocity(KwVec3 &velocity) const
{
    velocity = status.velocity;
}

void AvAirplaneProperty::SetVelocity(const KwVec3 &velocity)
{
    status.velocity = velocity;
    status.speed = velocity.Length();
}

double AvAirplaneProperty::GetSpeed() const
{
    return status.velocity.Length();
}

void AvAirplaneProperty::GetRotationSpeed(KwVec3 &rates) const
{
    rates.Set(status.yawRate, status.pitchRate, status.rollRate);
}

double AvAirplaneProperty::GetAOA() const
{
    return status.angleOfAttack;
}

double AvAirplaneProperty::GetSideslip() const
{
    return status.sideslip;
}

void AvAirplaneProperty::SetPosition(const KwVec3 &position)
{
    status.position = position;
    UpdateMatrix();
}

void AvAirplaneProperty::SetAttitude(const KwAttitude &attitude)
{
    status.attitude = attitude;
    UpdateMatrix();
}

void AvAirplaneProperty::SetPositionAndAttitude(const KwVec3 &position, const KwAttitude &attitude)
{
    status.position = position;
    status.attitude = attitude;
    UpdateMatrix();
}

int AvAirplaneProperty::UpdateMatrix()
{
    status.matrix.SetIdentity();
    status.matrix.Translate(status.position);
    status.matrix.RotateByAttitude(status.attitude);
    status.inverseMatrix = status.matrix;
    return status.inverseMatrix.Invert();
}
