// The airplane property's state and damage, mass, airframe geometry and
// displays: reads of its records and forwards to the flight-state, mass,
// airframe and display models (world/airplane/model/).

#include "world/airplane/avairplanepropertylocal.h"
#include "world/airplane/model/avairframegeometry.h"
#include "world/airplane/model/avairplanemodels.h"
#include "world/airplane/model/avdisplaymodel.h"
#include "world/airplane/model/avflightstatemodel.h"

// ---- state ----

int AvAirplaneProperty::GetAirplaneState() const { return status.airplaneState; }
// Goes through the status record's own method so that state and cause are handed over together.
void AvAirplaneProperty::SetAirplaneState(int state, int cause) { status.SetAirplaneState(state, cause); }
// The three questions here sort the same airplaneState value by different groupings, so they
// change together as soon as the state does.
int AvAirplaneProperty::IsAlive() const { return AvIsLiveState(status.airplaneState); }
int AvAirplaneProperty::IsActive() const { return AvIsActiveState(status.airplaneState); }
int AvAirplaneProperty::IsOnGround() const { return AvIsGroundState(status.airplaneState); }
int AvAirplaneProperty::GetStateCause() const { return status.stateCause; }
int AvAirplaneProperty::GetOverrunFlag() const { return status.overrunFlag; }
void AvAirplaneProperty::SetOverrunFlag(int flag) { status.overrunFlag = flag; }
int AvAirplaneProperty::GetTouchdownFlag() const { return status.touchdownFlag; }
// Reading the touchdown flag does not reset it, so whoever acts on it has to clear it here.
void AvAirplaneProperty::ClearTouchdownFlag() { status.touchdownFlag = 0; }
// Status fills two roles in this call, so the saved state is kept in the same record it is taken
// from.
void AvAirplaneProperty::SavePreviousState() { AvFlightStateModel::SavePreviousState(status, status); }
int AvAirplaneProperty::IsJustTouchedDown() const { return AvFlightStateModel::IsJustTouchedDown(status); }

// ---- damage ----

int AvAirplaneProperty::GetStrength() const { return status.strength; }
// Stores the number and nothing more. Setting 0 leaves the airplane state as it was, whereas
// Damage hands the whole status record to its model.
void AvAirplaneProperty::SetStrength(int strength) { status.strength = strength; }
void AvAirplaneProperty::Crash(int cause) { AvFlightStateModel::Crash(status, cause); }
void AvAirplaneProperty::Overrun() { AvFlightStateModel::Overrun(status); }

int AvAirplaneProperty::Damage(int &killed, int amount, int cause)
{
    // The killed argument is a second result, handed back through the reference beside the return
    // value.
    return AvFlightStateModel::Damage(status, killed, amount, cause);
}

// ---- mass ----

double AvAirplaneProperty::GetFuelLeft() const { return status.fuel; }
void AvAirplaneProperty::FillFuel() { AvMassOf(*this).FillFuel(status); }
double AvAirplaneProperty::GetFuelPlusEmptyWeight() const { return AvMassOf(*this).GetFuelPlusEmptyWeight(status); }
double AvAirplaneProperty::GetPayloadWeight() const { return AvMassOf(*this).GetPayloadWeight(status); }
// Shares its source with GetG and GetAOAForG, so the three agree on the weight.
double AvAirplaneProperty::GetTotalWeight() const { return AvTotalWeightOf(*this); }

double AvAirplaneProperty::GetRadarCrossSection() const
{
    // Bay door and gear add up, and each counts by how far it is out. With a base of 4, a bay
    // figure of 2, the door at 1 and the gear at 0.5, the result is 4 + 1.5 * 2 = 7.
    return data.radarCrossSection + (status.bombBayDoor + status.landingGear) * data.bombBayRadarCrossSection;
}

// ---- geometry ----

const KwVec3 &AvAirplaneProperty::GetCockpitPosition() const { return data.cockpitPosition; }
// Returns a reference into the data record, so it is valid only while the property exists and
// follows later changes to the data.
const KwVec3 &AvAirplaneProperty::GetSmokeGeneratorPosition() const { return data.smokeGenerator; }
int AvAirplaneProperty::IsGroundAnglesComputed() const { return data.groundAnglesComputed; }
double AvAirplaneProperty::GetLandingGearHeight() const { return AvAirframeGeometry(data).GetLandingGearHeight(); }
double AvAirplaneProperty::GetGroundStaticAngle() const { return AvAirframeGeometry(data).GetGroundStaticAngle(); }

double AvAirplaneProperty::GetTailStrikeAngle(double factor) const
{
    return AvAirframeGeometry(data).GetTailStrikeAngle(factor);
}

void AvAirplaneProperty::GetRearGearPosition(KwVec3 &world) const
{
    // The current matrix carries the gear point into the world, so the answer is only as fresh as
    // status.matrix. The front gear and arrester work the same way.
    AvAirframeGeometry(data).GetRearGearPosition(status.matrix, world);
}

void AvAirplaneProperty::GetFrontGearPosition(KwVec3 &world) const
{
    AvAirframeGeometry(data).GetFrontGearPosition(status.matrix, world);
}

void AvAirplaneProperty::GetArresterPosition(KwVec3 &world) const
{
    AvAirframeGeometry(data).GetArresterPosition(status.matrix, world);
}

void AvAirplaneProperty::GetVaporPosition(KwVec3 &position) const
{
    // Receives the wing position but no matrix, so unlike the gear points this one is not in world
    // coordinates. A caller has to transform it.
    AvAirframeGeometry(data).GetVaporPosition(status.variableGeometryWing, position);
}

int AvAirplaneProperty::CheckCollisionShell(const KwShell &shell)
{
    // The shell is checked against the data record, and the airplane's position plays no part.
    return AvAirframeGeometry::CheckCollisionShell(data, shell);
}

int AvAirplaneProperty::CheckCollisionVertices(int n, const KwVec3 *vertices)
{
    return AvAirframeGeometry::CheckCollisionVertices(data, n, vertices);
}

// ---- displays ----

void AvAirplaneProperty::SetMonitorIls(int on) { status.monitorIls = on; }
int AvAirplaneProperty::GetMonitorIls() const { return status.monitorIls; }
void AvAirplaneProperty::SetShowVelocityIndicator(int on) { status.showVelocityIndicator = on; }
int AvAirplaneProperty::GetShowVelocityIndicator() const { return status.showVelocityIndicator; }
double AvAirplaneProperty::GetVorObs() const { return status.vorObs; }
void AvAirplaneProperty::SetVorObs(double obs) { status.vorObs = obs; }
AvGround *AvAirplaneProperty::GetVor() const { return status.vorStation; }
void AvAirplaneProperty::SetVor(AvGround *station) { status.vorStation = station; }
// Hands out the field itself, so a caller can store any range without passing through the up and
// down steps.
double &AvAirplaneProperty::GetRadarRange() { return status.radarRange; }
void AvAirplaneProperty::RadarRangeUp() { AvDisplayModel::RadarRangeUp(status); }
void AvAirplaneProperty::RadarRangeDown() { AvDisplayModel::RadarRangeDown(status); }
void AvAirplaneProperty::RadarRangeFive() { status.radarRange = 5.0; }
// A range of zero is what stands for off. There is no separate switch, so the earlier range is
// lost.
void AvAirplaneProperty::RadarOff() { status.radarRange = 0.0; }
// Feeds the y component of velocity, the vertical speed, into the history kept in status.
// GetOldestVerticalSpeed reads from that history, so it depends on this being called as time
// passes.
void AvAirplaneProperty::UpdateHistory(double dt) { AvDisplayModel::UpdateHistory(status, status.velocity.y(), dt); }
double AvAirplaneProperty::GetOldestVerticalSpeed() const { return AvDisplayModel::GetOldestVerticalSpeed(status); }
