// The airplane's live status toward the outside: packed into a flight-record
// sample while recording, unpacked from one while replaying, and posed onto
// the articulated model before each draw.

#include <math.h>

#include "world/airplane/avairplanepropertylocal.h"
#include "world/airplane/avmodelpose.h"
#include "world/records/avrecordsample.h"

namespace {

unsigned char By255(double value)
{
    return (unsigned char)AvScaleRecordByte(value, 255, 0, 255);
}

unsigned char By99(double value)
{
    return (unsigned char)AvScaleRecordByte(value, 99, 0, 99);
}

signed char By99Signed(double value)
{
    return (signed char)AvScaleRecordByte(value, 99, -99, 99);
}

// States 0 and 1 of the class blended by t; a negative value blends states
// 0 and 2 by its size (a surface deflected the other way).
void SetDeflection(AvModelPose &v, int classId, double value)
{
    if (value >= 0.0) {
        v.SetState(classId, 0, 1, value);
    } else {
        v.SetState(classId, 0, 2, -value);
    }
}

int FindUpperCasePart(const AvModelPose &v, const AvTurretNode &node)
{
    if (node.name.Strlen() == 0) {
        return -1;
    }
    KwString upper(node.name);
    upper.ToUpperCase();
    return v.FindPart(upper.GetArray());
}

}  // namespace

// ---- record samples ----

void AvAirplaneProperty::MakeRecordSample(AvFlightRecord &r) const
{
    const AvAirplaneStatus &s = status;
    r.x = (float)s.position.x();
    r.y = (float)s.position.y();
    r.z = (float)s.position.z();
    r.heading = (float)s.attitude.h();
    r.pitch = (float)s.attitude.p();
    r.bank = (float)s.attitude.b();
    r.g = (float)GetG();
    r.state = (unsigned char)s.airplaneState;
    r.variableGeometryWing = By255(s.variableGeometryWing);
    r.spoiler = By255(s.spoiler);
    r.landingGear = By255(s.landingGear);
    r.flap = By255(s.flap);
    r.wheelBrake = By255(s.brake);
    r.strength = (signed char)(s.strength & 0xff);
    r.flags = (unsigned short)((s.afterburnerOn == 1 ? AVFLIGHTRECORD_AFTERBURNER : 0) |
                               (s.monitorIls == 1 ? AVFLIGHTRECORD_ILSMONITOR : 0) |
                               (s.showVelocityIndicator == 1 ? AVFLIGHTRECORD_VELOCITYINDICATOR : 0) |
                               (s.overrunFlag == 1 ? AVFLIGHTRECORD_OVERRUN : 0));
    r.throttle = By99(s.throttle);
    r.elevator = By99Signed(controls.elevator);
    r.aileron = By99Signed(controls.aileron);
    r.rudder = By99Signed(GetEffectiveRudder());
    r.elevatorTrim = By99Signed(controls.elevatorTrim);
    r.thrustVector = By99(controls.thrustVectorControl);
    r.bombBayDoor = By99(s.bombBayDoor);
    r.thrustReverser = By99(s.thrustReverser);
    r.smoke = (unsigned char)IsSmokeOn();
    r.highG = (unsigned char)IsGOutOfRange();
    int n = weapons.turretStates.GetN();
    if (n > 0 && r.turrets.Alloc(n) == 1) {
        for (int i = 0; i < n; ++i) {
            r.turrets[i].heading = (float)weapons.turretStates[i].heading;
            r.turrets[i].pitch = (float)weapons.turretStates[i].pitch;
            r.turrets[i].stateWord = weapons.turretStates[i].stateWord;
        }
    }
}

// The five further values come from the replay's interpolation: speed,
// rotation rates (heading, pitch, bank), force (world) and the direction
// of travel (unit or zero). The result carries no meaning.
int AvAirplaneProperty::ApplyRecordSample(const AvFlightRecord &r, double dt, double speed,
                                          const KwVec3 &rotation, const KwVec3 &force,
                                          const KwVec3 &direction)
{
    AvAirplaneStatus &s = status;
    SavePreviousState();
    s.position.Set(r.x, r.y, r.z);
    s.attitude = KwAttitude(r.heading, r.pitch, r.bank);
    UpdateMatrix();
    s.SetAirplaneState(r.state, 0);
    s.variableGeometryWing = AvUnscaleRecordByte(r.variableGeometryWing, 255);
    s.spoiler = AvUnscaleRecordByte(r.spoiler, 255);
    s.landingGear = AvUnscaleRecordByte(r.landingGear, 255);
    s.flap = AvUnscaleRecordByte(r.flap, 255);
    s.brake = AvUnscaleRecordByte(r.wheelBrake, 255);
    s.strength = (unsigned char)r.strength;
    s.afterburnerOn = (r.flags & AVFLIGHTRECORD_AFTERBURNER) != 0 ? 1 : 0;
    s.monitorIls = (r.flags & AVFLIGHTRECORD_ILSMONITOR) != 0 ? 1 : 0;
    s.showVelocityIndicator = (r.flags & AVFLIGHTRECORD_VELOCITYINDICATOR) != 0 ? 1 : 0;
    s.overrunFlag = ((r.flags & AVFLIGHTRECORD_OVERRUN) != 0 || r.state == AVSTATE_OVERRUN) ? 1 : 0;
    if (direction.GetSquareLength() >= KwTolerance * KwTolerance) {
        s.velocity = direction * speed;
    } else {
        s.attitude.LocalToWorld(s.velocity, KwVec3(0.0, 0.0, speed));
    }
    s.speed = s.velocity.Length();
    s.aeroForce = force;
    s.propellerAngle += (s.throttle + 0.1) * 2.0 * avPi * dt + kPropellerStepTurn;
    s.pitchRate = rotation.y();
    s.yawRate = rotation.x();
    s.rollRate = rotation.z();
    controls.throttleControl = AvUnscaleRecordByte(r.throttle, 99);
    s.throttle = controls.throttleControl;
    controls.elevator = AvUnscaleRecordByte(r.elevator, 99);
    controls.aileron = AvUnscaleRecordByte(r.aileron, 99);
    controls.rudder = AvUnscaleRecordByte(r.rudder, 99);
    controls.elevatorTrim = AvUnscaleRecordByte(r.elevatorTrim, 99);
    controls.autoRudder = 0.0;
    controls.thrustVectorControl = AvUnscaleRecordByte(r.thrustVector, 99);
    s.nozzle = controls.thrustVectorControl;
    s.bombBayDoor = AvUnscaleRecordByte(r.bombBayDoor, 99);
    s.thrustReverser = AvUnscaleRecordByte(r.thrustReverser, 99);
    if (weapons.turretStates.GetN() > 0 && weapons.turretStates.GetN() == r.turrets.GetN()) {
        for (int i = 0; i < r.turrets.GetN(); ++i) {
            AvTurretState &t = weapons.turretStates[i];
            t.heading = t.targetHeading = r.turrets[i].heading;
            t.pitch = t.targetPitch = r.turrets[i].pitch;
            t.stateWord = r.turrets[i].stateWord;
        }
    }
    return 1;
}

// ---- model pose ----

void AvAirplaneProperty::PoseVisual(AvModelPose &v) const
{
    const AvAirplaneStatus &s = status;
    double g = s.landingGear;
    if (g < 0.2) {
        v.SetSingleState(0, 0);
        v.SetState(14, 0, 1, g / 0.2);
    } else if (g < 0.8) {
        v.SetState(0, 0, 1, (g - 0.2) / 0.6);
        v.SetSingleState(14, 1);
    } else {
        v.SetSingleState(0, 1);
        v.SetState(14, 0, 1, (1.0 - g) / 0.2);  // the doors close again
    }
    if (g < 0.6) {
        v.SetState(15, 0, 1, g / 0.6);
    } else {
        v.SetSingleState(15, 1);
    }
    v.SetState(1, 0, 1, s.variableGeometryWing);
    v.SetState(4, 0, 1, s.spoiler);
    v.SetState(5, 0, 1, s.flap);
    v.SetState(11, 0, 1, s.thrustReverser);
    v.SetState(9, 0, 1, s.bombBayDoor);
    SetDeflection(v, 6, AvClamp(controls.elevator + controls.elevatorTrim, -1.0, 1.0));
    SetDeflection(v, 7, controls.aileron);
    SetDeflection(v, 8, GetEffectiveRudder());
    v.SetSingleState(2, (data.hasAfterburner == 1 && s.afterburnerOn == 1) ? 1 : 0);
    if (data.thrustVectoring == 1) {
        v.SetState(10, 0, 1, s.nozzle);
    }
    v.SetClassFlag(20, s.throttle > 0.3 ? 1 : 0);
    v.SetClassFlag(18, s.throttle <= 0.6 ? 1 : 0);
    v.SetState(12, 0, 1, s.nozzle);
    v.SetState(13, 0, 1, AvClamp(2.5 * s.nozzle, 0.0, 1.0));
    v.SetState(16, 0, 1, s.brake);
    v.SetClassAngle1(3, s.propellerAngle);

    for (int i = 0; i < data.turrets.GetN() && i < weapons.turretStates.GetN(); ++i) {
        const AvTurret &t = data.turrets[i];
        double heading = weapons.turretStates[i].heading, pitch = weapons.turretStates[i].pitch;
        v.SetPartAngles(FindUpperCasePart(v, t.turretNode), heading, pitch);
        v.SetPartAngles(FindUpperCasePart(v, t.headingNode), heading, 0.0);
        v.SetPartAngles(FindUpperCasePart(v, t.pitchNode), 0.0, pitch);
    }
}
