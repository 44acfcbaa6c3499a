#ifndef AVFORCEMODEL_H
#define AVFORCEMODEL_H

// The force on an airplane, gravity excluded: lift across the airflow and
// drag against the velocity (avaeromodel.h), thrust along the thrust
// direction (avpropulsionmodel.h; turned back and scaled by the reverser,
// none while the engine is stopped), and on the ground the braking force
// against the horizontal velocity (the whole of it for a helicopter, else
// times the brake position). Writes the forces slice.

#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"
#include "world/airplane/avairplanedata.h"
#include "world/airplane/model/avaeromodel.h"
#include "world/airplane/model/avairplaneslices.h"
#include "world/airplane/model/avpropulsionmodel.h"
#include "world/airplane/model/avmodelinputs.h"

struct AvForceInputs
{
    AvAeroInputs aero;            // speed and sideslip of the air data among them
    AvPropulsionInputs engine;    // throttle, afterburner and nozzle positions
    double angleOfAttack = 0.0;   // rad
    double thrustReverser = 0.0;  // position, 0..1
    double brake = 0.0;           // position, 0..1
    double altitude = 0.0;        // m
    int onGround = 0;             // 1 in the ground states
    int engineStopped = 0;        // 1: no fuel, a final state or the arresting wire holding
    KwVec3 velocity;              // m/s, world
    KwMatrix4x4 matrix;           // airplane to world
};

class AvForceModel
{
public:
    AvForceModel(const AvAirplaneData &data, const AvForceInputs &in) : data(data), in(in)
    {
    }
    template <class Make, class = AvMakesInputs<Make, AvForceInputs>>
    AvForceModel(const AvAirplaneData &data, Make make) : data(data), in(make())
    {
    }

    void Compute(AvAirplaneForces &out) const;

private:
    KwVec3 Braking() const;
    // The thrust direction in the airplane's frame, reversed and scaled by
    // an extended reverser.
    KwVec3 ThrustDirection() const;

    const AvAirplaneData &data;
    AvForceInputs in;
};

#endif
