#include "world/airplane/model/avactuatormodel.h"

#include <stdint.h>
#include <string.h>

#include "world/airplane/model/avmodelshared.h"
#include "world/data/avunits.h"

namespace {

// a where the flag is 1, else b, chosen by masking the bits: a fleet mixes
// airplanes with and without a part, so a branch on the part mispredicts.
double SelectByFlag(int flag, double a, double b)
{
    uint64_t x, y;
    memcpy(&x, &a, sizeof x);
    memcpy(&y, &b, sizeof y);
    const uint64_t keepA = -static_cast<uint64_t>(flag == 1);
    x = (x & keepA) | (y & ~keepA);
    memcpy(&a, &x, sizeof a);
    return a;
}

}  // namespace

double AvActuatorModel::Approach(double target, double current, double rate, double dt)
{
    // The step is found only where the position moves: most are at rest.
    if (current > target) {
        const double lowered = current - rate * dt;
        return lowered > target ? lowered : target;
    }
    if (current < target) {
        const double raised = current + rate * dt;
        return raised < target ? raised : target;
    }
    return current;
}

void AvActuatorModel::RampSurfaces(AvAirplaneSurfaces &s, double dt) const
{
    const AvAirplaneControls &c = in.settings;
    s.landingGear = data.hasRetractableGear == 1 ? Approach(c.landingGearControl, s.landingGear, 0.5, dt) : 1.0;
    s.brake = Approach(c.brakeControl, s.brake, 2.0, dt);
    // Missing spoilers are ramped too, toward where they end up, so that the
    // ramp's own branches go the same way as for spoilers at rest.
    const double spoiler = SelectByFlag(data.hasSpoiler, c.spoilerControl, 0.0);
    s.spoiler = SelectByFlag(data.hasSpoiler, Approach(spoiler, s.spoiler, 0.5, dt), 0.0);
    s.throttle = Approach(c.throttleControl, s.throttle, 2.0, dt);
    s.flap = Approach(c.flapControl, s.flap, 0.5, dt);
    s.variableGeometryWing = Approach(c.variableGeometryWingControl, s.variableGeometryWing, 0.2, dt);
    s.nozzle = Approach(c.thrustVectorControl, s.nozzle, 1.0, dt);
    s.thrustReverser = Approach(c.thrustReverserControl, s.thrustReverser, 1.0, dt);
    s.bombBayDoor = Approach(c.bombBayDoorControl, s.bombBayDoor, 1.0 / 3.0, dt);
}

void AvActuatorModel::Ramp(AvAirplaneSurfaces &s, KwArray<AvTurretState> &turrets, double dt) const
{
    RampSurfaces(s, dt);
    for (int i = 0; i < turrets.GetN() && i < data.turrets.GetN(); ++i) {
        AvTurretState &t = turrets[i];
        t.heading = Approach(t.targetHeading, t.heading, data.turrets[i].headingRate, dt);
        t.pitch = Approach(t.targetPitch, t.pitch, data.turrets[i].pitchRate, dt);
    }
    if (AvIsFinalState(in.airplaneState)) {
        s.throttle = 0.0;
    }
    s.propellerAngle += (s.throttle + 0.1) * 2.0 * avPi * dt + kPropellerStepTurn;
}

void AvActuatorModel::EngageAfterburner(AvAirplaneSurfaces &s) const
{
    EngageAfterburner(in.settings.afterburnerControl, s);
}

void AvActuatorModel::CutStoppedEngine(AvAirplaneSurfaces &s) const
{
    CutStoppedEngine(in.engineStopped, s);
}

void AvActuatorModel::EngageAfterburner(int afterburnerSetting, AvAirplaneSurfaces &s)
{
    s.afterburnerOn = afterburnerSetting;
}

void AvActuatorModel::CutStoppedEngine(int engineStopped, AvAirplaneSurfaces &s)
{
    if (engineStopped == 1) {
        s.afterburnerOn = 0;
        s.throttle = 0.0;
    }
}
