/*
 * Turns an airplane's status and control settings into the states, flags and angles of its visual
 * model. Moving parts such as gear, flaps and spoiler follow the positions in the status, while
 * elevator, aileron and rudder follow the control settings directly. Pose sets the numbered
 * classes and then calls PoseTurrets, which finds its parts by name. Only the model pose is
 * written.
 */
#include "world/airplane/model/avposemodel.h"

#include "world/airplane/avmodelpose.h"
#include "world/airplane/model/avcontrolsettingmodel.h"
#include "world/airplane/model/avmodelshared.h"

namespace {

// States 0 and 1 of the class blended by t; a negative value blends states
// 0 and 2 by its size (a surface deflected the other way).
void SetDeflection(AvModelPose &v, int classId, double value)
{
    if (value >= 0.0) {
        // A value of 0.4 blends 0.4 of the way to state 1, and -0.4 the same way to state 2.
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
    // The name is raised to upper case in a copy, so the airplane's data stays as it is.
    KwString upper(node.name);
    upper.ToUpperCase();
    return v.FindPart(upper.GetArray());
}

// The gear goes down over 0.2..0.8 of its travel; its doors open over the
// first 0.2, close again over the last and the second pair over 0..0.6.
void PoseGear(AvModelPose &v, double g)
{
    if (g < 0.2) {
        v.SetSingleState(0, 0);
        v.SetState(14, 0, 1, g / 0.2);
    } else if (g < 0.8) {
        // Halfway down, g = 0.5 gives (0.5 - 0.2) / 0.6 = 0.5, with the doors of class 14 held
        // fully open.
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
}

}  // namespace

void AvPoseModel::Pose(AvModelPose &v, const AvAirplaneStatus &s, const AvAirplaneControls &c,
                       const KwArray<AvTurretState> &turrets) const
{
    PoseGear(v, s.landingGear);
    v.SetState(1, 0, 1, s.variableGeometryWing);
    v.SetState(4, 0, 1, s.spoiler);
    v.SetState(5, 0, 1, s.flap);
    v.SetState(11, 0, 1, s.thrustReverser);
    v.SetState(9, 0, 1, s.bombBayDoor);
    // Elevator and trim add up and may pass the end of the range: 0.8 with a trim of 0.5 is held
    // at 1.
    SetDeflection(v, 6, KwClampNanToLow(c.elevator + c.elevatorTrim, -1.0, 1.0));
    SetDeflection(v, 7, c.aileron);
    SetDeflection(v, 8, AvControlSettingModel::GetEffectiveRudder(c));
    v.SetSingleState(2, (data.hasAfterburner == 1 && s.afterburnerOn == 1) ? 1 : 0);
    if (data.thrustVectoring == 1) {
        v.SetState(10, 0, 1, s.nozzle);
    }
    // The two flags overlap: above 0.3 and up to 0.6 both are on.
    v.SetClassFlag(20, s.throttle > 0.3 ? 1 : 0);
    v.SetClassFlag(18, s.throttle <= 0.6 ? 1 : 0);
    v.SetState(12, 0, 1, s.nozzle);
    // This class runs ahead of class 12 and is fully moved once the nozzle reaches 0.4.
    v.SetState(13, 0, 1, KwClampNanToLow(2.5 * s.nozzle, 0.0, 1.0));
    v.SetState(16, 0, 1, s.brake);
    v.SetClassAngle1(3, s.propellerAngle);
    PoseTurrets(v, turrets);
}

void AvPoseModel::PoseTurrets(AvModelPose &v, const KwArray<AvTurretState> &turrets) const
{
    for (int i = 0; i < data.turrets.GetN() && i < turrets.GetN(); ++i) {
        const AvTurret &t = data.turrets[i];
        double heading = turrets[i].heading, pitch = turrets[i].pitch;
        // One node takes both angles, the other two take heading and pitch separately. An empty
        // node name gives part -1.
        v.SetPartAngles(FindUpperCasePart(v, t.turretNode), heading, pitch);
        v.SetPartAngles(FindUpperCasePart(v, t.headingNode), heading, 0.0);
        v.SetPartAngles(FindUpperCasePart(v, t.pitchNode), 0.0, pitch);
    }
}
