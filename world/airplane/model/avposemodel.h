#ifndef AVPOSEMODEL_H
#define AVPOSEMODEL_H

// An airplane's articulated model posed from its status before a draw
// (world/airplane/avmodelpose.h): the gear and its doors by the gear
// position, the surfaces by their positions and the stick, the afterburner
// flame, the nozzle, the propeller and the named turret parts. Classes:
// 0 gear, 1 wing sweep, 2 afterburner, 3 propeller, 4 spoiler, 5 flap,
// 6 elevator, 7 aileron, 8 rudder, 9 bomb bay, 10 thrust vector, 11
// reverser, 12 and 13 nozzle, 14 and 15 gear doors, 16 brake, 18 and 20 the
// throttle's flags. It writes nothing of the airplane.

#include "core/kwarray.h"
#include "world/airplane/avairplanecontrols.h"
#include "world/airplane/avairplanedata.h"
#include "world/airplane/avairplaneparts.h"
#include "world/airplane/avairplanestatus.h"

class AvModelPose;

class AvPoseModel
{
public:
    explicit AvPoseModel(const AvAirplaneData &data) : data(data)
    {
    }

    void Pose(AvModelPose &v, const AvAirplaneStatus &s, const AvAirplaneControls &c,
              const KwArray<AvTurretState> &turrets) const;

private:
    void PoseTurrets(AvModelPose &v, const KwArray<AvTurretState> &turrets) const;

    const AvAirplaneData &data;
};

#endif
