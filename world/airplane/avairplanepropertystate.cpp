// State and damage, mass, geometry, carrier and display members of the
// airplane property.

#include <math.h>
#include <stdio.h>

#include "core/avrandom.h"
#include "core/kwassert.h"
#include "core/kwlog.h"
#include "geometry/mesh/kwshell.h"
#include "world/airplane/avairplanepropertylocal.h"

// ---- state ----

int AvAirplaneProperty::GetAirplaneState() const
{
    return status.airplaneState;
}

void AvAirplaneProperty::SetAirplaneState(int state, int cause)
{
    status.SetAirplaneState(state, cause);
}

int AvAirplaneProperty::IsAlive() const
{
    return status.airplaneState != AVSTATE_DEAD ? 1 : 0;
}

int AvAirplaneProperty::IsActive() const
{
    return AvIsFinalState(status.airplaneState) ? 0 : 1;
}

int AvIsGroundState(int state)
{
    return (state == AVSTATE_ONGROUND || state == AVSTATE_STOPPED || state == AVSTATE_OVERRUN) ? 1 : 0;
}

int AvAirplaneProperty::IsOnGround() const
{
    return AvIsGroundState(status.airplaneState);
}

int AvAirplaneProperty::GetStateCause() const { return status.stateCause; }
int AvAirplaneProperty::GetOverrunFlag() const { return status.overrunFlag; }
void AvAirplaneProperty::SetOverrunFlag(int flag) { status.overrunFlag = flag; }
int AvAirplaneProperty::GetTouchdownFlag() const { return status.touchdownFlag; }
void AvAirplaneProperty::ClearTouchdownFlag() { status.touchdownFlag = 0; }

void AvAirplaneProperty::SavePreviousState()
{
    status.previousState.state = status.airplaneState;
    status.previousState.position = status.position;
    status.previousState.velocity = status.velocity;
    status.previousState.attitude = status.attitude;
}

int AvAirplaneProperty::IsJustTouchedDown() const
{
    return (AvIsGroundState(status.previousState.state) == 0 && AvIsGroundState(status.airplaneState) == 1)
               ? 1
               : 0;
}

// ---- damage ----

int AvAirplaneProperty::GetStrength() const
{
    return status.strength;
}

void AvAirplaneProperty::SetStrength(int strength)
{
    status.strength = strength;
}

void AvAirplaneProperty::Crash(int cause)
{
    status.strength = 0;
    status.SetAirplaneState(AVSTATE_DEAD, cause);
}

void AvAirplaneProperty::Overrun()
{
    status.SetAirplaneState(AVSTATE_OVERRUN, 6);
}

// A kill ends as a plain wreck one time in seven, else in a spin (three in
// seven) or a flat spin (three in seven). The kind comes from the engine's
// generator, which a demonstration seeds when it sets up: the C library's
// sequence runs on from one flight to the next, so two identical set-ups
// would end in different wrecks.
int AvAirplaneProperty::Damage(int &killed, int amount, int cause)
{
    killed = 0;
    if (AvIsFinalState(status.airplaneState)) {
        return 0;
    }
    status.strength -= amount;
    if (status.strength > 0) {
        return 1;
    }
    int r = AvRand() % 700 / 100;
    int state = r == 0 ? AVSTATE_DEAD : (r >= 4 ? AVSTATE_DEADFLATSPIN : AVSTATE_DEADSPIN);
    status.strength = r == 0 ? 0 : 1;
    status.SetAirplaneState(state, cause);
    killed = 1;
    return 1;
}

// ---- mass ----

double AvAirplaneProperty::GetFuelLeft() const
{
    return status.fuel;
}

void AvAirplaneProperty::FillFuel()
{
    status.fuel = data.weightFuel;
}

double AvAirplaneProperty::GetFuelPlusEmptyWeight() const
{
    return status.fuel + data.weightClean;
}

// Gun rounds and flares weigh nothing.
double AvAirplaneProperty::GetPayloadWeight() const
{
    const AvAirplaneStatus &s = status;
    return weapons.numAIM9 * 90.0 + weapons.numAIM120 * 150.0 + weapons.numAGM65 * 300.0 + weapons.numB500 * 250.0 +
           weapons.numB250 * 120.0 + weapons.numRocket * 10.0 + s.payload + weapons.smokeOil;
}

double AvAirplaneProperty::GetTotalWeight() const
{
    return GetPayloadWeight() + status.fuel + data.weightClean;
}

double AvAirplaneProperty::GetRadarCrossSection() const
{
    return data.radarCrossSection + (status.bombBayDoor + status.landingGear) * data.bombBayRadarCrossSection;
}

// ---- geometry ----

const KwVec3 &AvAirplaneProperty::GetCockpitPosition() const
{
    return data.cockpitPosition;
}

double AvAirplaneProperty::GetLandingGearHeight() const
{
    double h = -data.leftGear.y();
    h = -data.rightGear.y() > h ? -data.rightGear.y() : h;
    return -data.wheelGear.y() > h ? -data.wheelGear.y() : h;
}

void AvAirplaneProperty::GetRearGearPosition(KwVec3 &world) const
{
    KwVec3 rear;
    if (data.rightGear.z() > data.leftGear.z() && data.leftGear.z() < data.wheelGear.z()) {
        rear = data.leftGear;
    } else if (data.rightGear.z() < data.wheelGear.z()) {
        rear = data.rightGear;
    } else {
        rear = data.wheelGear;
    }
    rear.SetX(0.0);
    status.matrix.Transform(world, rear, 1.0);
}

void AvAirplaneProperty::GetFrontGearPosition(KwVec3 &world) const
{
    KwVec3 front;
    if (data.rightGear.z() < data.leftGear.z() && data.leftGear.z() > data.wheelGear.z()) {
        front = data.leftGear;
    } else if (data.rightGear.z() > data.wheelGear.z()) {
        front = data.rightGear;
    } else {
        front = data.wheelGear;
    }
    status.matrix.Transform(world, front, 1.0);
}

void AvAirplaneProperty::GetArresterPosition(KwVec3 &world) const
{
    status.matrix.Transform(world, data.arrester, 1.0);
}

const KwVec3 &AvAirplaneProperty::GetSmokeGeneratorPosition() const
{
    return data.smokeGenerator;
}

void AvAirplaneProperty::GetVaporPosition(KwVec3 &position) const
{
    if (data.hasVariableGeometryWing != 1) {
        position = data.vaporPoint0;
        return;
    }
    double w = status.variableGeometryWing;
    position = data.vaporPoint0 * (1.0 - w) + data.vaporPoint1 * w;
}

double AvAirplaneProperty::GetTailStrikeAngle(double factor) const
{
    if (data.groundAnglesComputed != 1) {
        KwLog(KWLOG_WARNING, "TailStrikeAngle is not computed for %s\n", data.identifier);
    }
    return data.tailStrikeAngle * factor;
}

double AvAirplaneProperty::GetGroundStaticAngle() const
{
    if (data.groundAnglesComputed != 1) {
        KwLog(KWLOG_WARNING, "GroundStaticAngle is not computed for %s\n", data.identifier);
    }
    return data.groundStaticAngle;
}

int AvAirplaneProperty::IsGroundAnglesComputed() const
{
    return data.groundAnglesComputed;
}

namespace {

// The ground angles of the gear: R is the rearmost gear point, F the
// foremost (as (z, y) pairs, sorted by z). Every collision-shell vertex
// behind R limits the pitch at which the tail touches the ground; one that
// is not above R would touch the ground while the airplane stands.
class GroundAngles
{
public:
    GroundAngles(const AvAirplaneProperty &p) : owner(p), tail(avPi / 2.0)
    {
        KwVec3 gear[3] = {p.data.leftGear, p.data.rightGear, p.data.wheelGear};
        int r = 0, f = 0;
        for (int i = 1; i < 3; ++i) {
            r = gear[i].z() < gear[r].z() ? i : r;
            f = gear[i].z() >= gear[f].z() ? i : f;
        }
        rear = gear[r];
        standing = -atan2(gear[f].y() - rear.y(), gear[f].z() - rear.z());
    }
    void Take(const KwVec3 &v)
    {
        if (v.z() >= rear.z()) {
            return;
        }
        double h = v.y() - rear.y();
        if (!(h > 0.0)) {
            KwLog(KWLOG_WARNING, "Warning : Wrong Collision Shell.\n   [%s]\n", owner.GetIdentifier());
        }
        double a = atan2(h, rear.z() - v.z());
        tail = a < tail ? a : tail;
    }
    void Store(AvAirplaneProperty &p) const
    {
        p.data.tailStrikeAngle = tail > standing ? tail : standing;
        p.data.groundStaticAngle = standing;
        p.data.groundAnglesComputed = 1;
    }

private:
    const AvAirplaneProperty &owner;
    KwVec3 rear;
    double standing;
    double tail;
};

}  // namespace

int AvAirplaneProperty::CheckCollisionShell(const KwShell &shell)
{
    GroundAngles angles(*this);
    for (KwShellVtxHandle v = shell.GetNextVertex(nullptr); v != nullptr; v = shell.GetNextVertex(v)) {
        const KwShellVertex *vertex = shell.GetVertex(v);
        if (vertex != nullptr) {
            angles.Take(vertex->Position());
        }
    }
    angles.Store(*this);
    return 1;
}

int AvAirplaneProperty::CheckCollisionVertices(int n, const KwVec3 *vertices)
{
    GroundAngles angles(*this);
    for (int i = 0; i < n; ++i) {
        angles.Take(vertices[i]);
    }
    angles.Store(*this);
    return 1;
}

// ---- carrier ----

int AvAirplaneProperty::IsOnCarrier() const
{
    return contact.carrier != nullptr ? 1 : 0;
}

AvGroundProperty *AvAirplaneProperty::GetCarrier() const
{
    return contact.carrier;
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
double &AvAirplaneProperty::GetRadarRange() { return status.radarRange; }

namespace {
const double kRadarSteps[] = {0.0, 5.0, 10.0, 25.0, 50.0, 100.0};
const int kRadarStepCount = (int)KW_COUNT_OF(kRadarSteps);
static_assert(KW_COUNT_OF(kRadarSteps) == 6, "the radar ranges the step cycles through");

int RadarStep(double range)
{
    for (int i = 0; i < kRadarStepCount; ++i) {
        if (fabs(range - kRadarSteps[i]) < KwTolerance) {
            return i;
        }
    }
    return -1;
}
}  // namespace

// Up: 0 -> 5 -> 10 -> 25 -> 50 -> 100 -> 0; any other range -> 0.
void AvAirplaneProperty::RadarRangeUp()
{
    int i = RadarStep(status.radarRange);
    status.radarRange = (i < 0 || i == kRadarStepCount - 1) ? 0.0 : kRadarSteps[i + 1];
}

// Down: 0 -> 100, 5 -> 0, 10 -> 5, 25 -> 10, 50 -> 25; any other -> 50.
void AvAirplaneProperty::RadarRangeDown()
{
    int i = RadarStep(status.radarRange);
    if (i == 0) {
        status.radarRange = 100.0;
    } else if (i > 0 && i < kRadarStepCount - 1) {
        status.radarRange = kRadarSteps[i - 1];
    } else {
        status.radarRange = 50.0;
    }
}

void AvAirplaneProperty::RadarRangeFive()
{
    status.radarRange = 5.0;
}

void AvAirplaneProperty::RadarOff()
{
    status.radarRange = 0.0;
}

void AvAirplaneProperty::UpdateHistory(double dt)
{
    status.verticalSpeedTimer -= dt;
    if (status.verticalSpeedTimer >= 0.0) {
        return;
    }
    while (status.verticalSpeedTimer < 0.0) {
        status.verticalSpeedTimer += 0.1;
    }
    status.verticalSpeedHistory[status.verticalSpeedNext] = status.velocity.y();
    status.verticalSpeedNext = (status.verticalSpeedNext + 1) % AVVERTICALSPEED_SAMPLES;
}

double AvAirplaneProperty::GetOldestVerticalSpeed() const
{
    return status.verticalSpeedHistory[status.verticalSpeedNext];
}
