/*
 * Packs an airplane's live state into a flight-record sample and restores it for replay. Make
 * scales positions and settings into bytes and copies the pose as floats. Apply reverses this in
 * stages: pose and surfaces first, then motion, which needs the new attitude, then settings and
 * turrets. Velocity and rotation rates are not taken from the sample but passed in by the caller.
 */
#include "world/airplane/model/avsamplemodel.h"

#include "world/airplane/model/avcontrolsettingmodel.h"
#include "world/airplane/model/avflightstatemodel.h"
#include "world/airplane/model/avmodelshared.h"
#include "world/data/avunits.h"
#include "world/records/avrecordsample.h"

namespace {

unsigned char By255(double value)
{
    // The fraction is lost: 0.5 becomes 127 and reads back as about 0.498, while 0 and 1 survive
    // exactly.
    return (unsigned char)AvScaleRecordByte(value, 255, 0, 255);
}

unsigned char By99(double value)
{
    return (unsigned char)AvScaleRecordByte(value, 99, 0, 99);
}

signed char By99Signed(double value)
{
    // Cutting toward zero keeps both directions symmetric: 0.5 gives 49 and -0.5 gives -49, so a
    // centered control stays centered.
    return (signed char)AvScaleRecordByte(value, 99, -99, 99);
}

unsigned short Flags(const AvAirplaneStatus &s)
{
    // Each status field must be exactly 1 to set its bit; other nonzero values are recorded as
    // off.
    return (unsigned short)((s.afterburnerOn == 1 ? AVFLIGHTRECORD_AFTERBURNER : 0) |
                            (s.monitorIls == 1 ? AVFLIGHTRECORD_ILSMONITOR : 0) |
                            (s.showVelocityIndicator == 1 ? AVFLIGHTRECORD_VELOCITYINDICATOR : 0) |
                            (s.overrunFlag == 1 ? AVFLIGHTRECORD_OVERRUN : 0));
}

void MakeTurrets(AvFlightRecord &r, const KwArray<AvTurretState> &turrets)
{
    int n = turrets.GetN();
    // Angles are written only after the array has been allocated at the live count, which replay
    // later compares with its own turrets.
    if (n > 0 && r.turrets.Alloc(n) == 1) {
        for (int i = 0; i < n; ++i) {
            r.turrets[i].heading = (float)turrets[i].heading;
            r.turrets[i].pitch = (float)turrets[i].pitch;
            r.turrets[i].stateWord = turrets[i].stateWord;
        }
    }
}

void ApplyPoseAndSurfaces(AvAirplaneStatus &s, const AvFlightRecord &r)
{
    // Must come before the pose is overwritten, or the previous state would equal the new one.
    AvFlightStateModel::SavePreviousState(s, s);
    s.position.Set(r.x, r.y, r.z);
    s.attitude = KwAttitude(r.heading, r.pitch, r.bank);
    // Position and attitude must both be set by now, since the matrix is rebuilt from them.
    s.UpdateMatrix();
    s.SetAirplaneState(r.state, 0);
    s.variableGeometryWing = AvUnscaleRecordByte(r.variableGeometryWing, 255);
    s.spoiler = AvUnscaleRecordByte(r.spoiler, 255);
    s.landingGear = AvUnscaleRecordByte(r.landingGear, 255);
    s.flap = AvUnscaleRecordByte(r.flap, 255);
    s.brake = AvUnscaleRecordByte(r.wheelBrake, 255);
    // The record holds strength in a signed byte; the cast undoes the sign, so 200, stored as -56,
    // comes back as 200.
    s.strength = (unsigned char)r.strength;
    s.afterburnerOn = (r.flags & AVFLIGHTRECORD_AFTERBURNER) != 0 ? 1 : 0;
    s.monitorIls = (r.flags & AVFLIGHTRECORD_ILSMONITOR) != 0 ? 1 : 0;
    s.showVelocityIndicator = (r.flags & AVFLIGHTRECORD_VELOCITYINDICATOR) != 0 ? 1 : 0;
    // The overrun state sets the flag even when the sample's bit is clear.
    s.overrunFlag = ((r.flags & AVFLIGHTRECORD_OVERRUN) != 0 || r.state == AVSTATE_OVERRUN) ? 1 : 0;
}

void ApplyMotion(AvAirplaneStatus &s, double dt, double speed, const KwVec3 &rotation, const KwVec3 &force,
                 const KwVec3 &direction)
{
    // A direction too short to be a unit vector means none was given, so the airplane moves along
    // its nose. This relies on the attitude already taken from the sample.
    if (direction.GetSquareLength() >= KwTolerance * KwTolerance) {
        s.velocity = direction * speed;
    } else {
        s.attitude.LocalToWorld(s.velocity, KwVec3(0.0, 0.0, speed));
    }
    s.speed = s.velocity.Length();
    s.aeroForce = force;
    // The throttle is still the one from before this sample, because settings are applied
    // afterwards. At 0.9 and dt 0.02 the turn is 0.126 rad plus the fixed step; the added 0.1
    // keeps the propeller turning at idle.
    s.propellerAngle += (s.throttle + 0.1) * 2.0 * avPi * dt + kPropellerStepTurn;
    // The rotation vector is ordered heading, pitch, bank, so x is the yaw rate and y the pitch
    // rate.
    s.pitchRate = rotation.y();
    s.yawRate = rotation.x();
    s.rollRate = rotation.z();
}

void ApplySettings(AvAirplaneStatus &s, AvAirplaneControls &c, const AvFlightRecord &r)
{
    c.throttleControl = AvUnscaleRecordByte(r.throttle, 99);
    // Control and actual position are set together, leaving no lag for the throttle to make up;
    // the nozzle below is treated likewise.
    s.throttle = c.throttleControl;
    c.elevator = AvUnscaleRecordByte(r.elevator, 99);
    c.aileron = AvUnscaleRecordByte(r.aileron, 99);
    c.rudder = AvUnscaleRecordByte(r.rudder, 99);
    c.elevatorTrim = AvUnscaleRecordByte(r.elevatorTrim, 99);
    // The recorded rudder is the effective one, automatic term included, so a nonzero value here
    // would count that term twice.
    c.autoRudder = 0.0;
    c.thrustVectorControl = AvUnscaleRecordByte(r.thrustVector, 99);
    s.nozzle = c.thrustVectorControl;
    s.bombBayDoor = AvUnscaleRecordByte(r.bombBayDoor, 99);
    s.thrustReverser = AvUnscaleRecordByte(r.thrustReverser, 99);
}

void ApplyTurrets(KwArray<AvTurretState> &turrets, const AvFlightRecord &r)
{
    // Equal counts keep the index valid in both arrays; otherwise the turrets keep their present
    // angles.
    if (turrets.GetN() > 0 && turrets.GetN() == r.turrets.GetN()) {
        for (int i = 0; i < r.turrets.GetN(); ++i) {
            AvTurretState &t = turrets[i];
            // The target is set to the same angle, so no turn remains pending toward an older
            // target.
            t.heading = t.targetHeading = r.turrets[i].heading;
            t.pitch = t.targetPitch = r.turrets[i].pitch;
            t.stateWord = r.turrets[i].stateWord;
        }
    }
}

}  // namespace

void AvSampleModel::Make(AvFlightRecord &r, const AvAirplaneStatus &s, const AvAirplaneControls &c,
                         const KwArray<AvTurretState> &turrets) const
{
    r.x = (float)s.position.x();
    r.y = (float)s.position.y();
    r.z = (float)s.position.z();
    r.heading = (float)s.attitude.h();
    r.pitch = (float)s.attitude.p();
    r.bank = (float)s.attitude.b();
    r.g = (float)in.g;
    r.state = (unsigned char)s.airplaneState;
    r.variableGeometryWing = By255(s.variableGeometryWing);
    r.spoiler = By255(s.spoiler);
    r.landingGear = By255(s.landingGear);
    r.flap = By255(s.flap);
    r.wheelBrake = By255(s.brake);
    r.strength = (signed char)(s.strength & 0xff);
    r.flags = Flags(s);
    r.throttle = By99(s.throttle);
    r.elevator = By99Signed(c.elevator);
    r.aileron = By99Signed(c.aileron);
    // Records the rudder as it acts, not the bare setting, because the sample has no field for the
    // automatic part.
    r.rudder = By99Signed(AvControlSettingModel::GetEffectiveRudder(c));
    r.elevatorTrim = By99Signed(c.elevatorTrim);
    r.thrustVector = By99(c.thrustVectorControl);
    r.bombBayDoor = By99(s.bombBayDoor);
    r.thrustReverser = By99(s.thrustReverser);
    r.smoke = (unsigned char)in.smokeOn;
    r.highG = (unsigned char)in.highG;
    MakeTurrets(r, turrets);
}

int AvSampleModel::Apply(AvAirplaneStatus &s, AvAirplaneControls &c, KwArray<AvTurretState> &turrets,
                         const AvFlightRecord &r, double dt, double speed, const KwVec3 &rotation,
                         const KwVec3 &force, const KwVec3 &direction)
{
    ApplyPoseAndSurfaces(s, r);
    ApplyMotion(s, dt, speed, rotation, force, direction);
    ApplySettings(s, c, r);
    ApplyTurrets(turrets, r);
    return 1;
}
