// The airplane property's record samples and model pose: forwards to the
// sample and pose models (world/airplane/model/).

#include "world/airplane/avairplanepropertylocal.h"
#include "world/airplane/model/avairplanemodels.h"
#include "world/airplane/model/avposemodel.h"

// Turns the airplane's live records into a flight-record sample or a model pose, and puts a sample
// back into them. Making and applying a sample cover the same three records: status, controls and
// turret states.
void AvAirplaneProperty::MakeRecordSample(AvFlightRecord &sample) const
{
    AvSampleOf(*this).Make(sample, status, controls, weapons.turretStates);
}

int AvAirplaneProperty::ApplyRecordSample(const AvFlightRecord &sample, double dt, double speed,
                                          const KwVec3 &rotation, const KwVec3 &force, const KwVec3 &direction)
{
    return AvSampleModel::Apply(status, controls, weapons.turretStates, sample, dt, speed, rotation, force,
                                direction);
}

void AvAirplaneProperty::PoseVisual(AvModelPose &visual) const
{
    // Reads the property and writes visual alone.
    AvPoseModel(data).Pose(visual, status, controls, weapons.turretStates);
}
