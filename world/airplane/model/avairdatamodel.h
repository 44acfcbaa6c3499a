#ifndef AVAIRDATAMODEL_H
#define AVAIRDATAMODEL_H

// The air an airplane flies through: its speed, the angle of attack and the
// sideslip of the airflow in its own frame, and the density of the standard
// atmosphere at its altitude (world/airplane/avatmosphere.h). Rolling
// backward on the ground the airflow is seen from behind; nearly at rest
// (a body velocity with a square below 0.083) both angles are 0. Writes the
// air-data slice.

#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"
#include "world/airplane/model/avairplaneslices.h"
#include "world/airplane/model/avmodelinputs.h"

struct AvAirDataInputs
{
    KwVec3 velocity;            // m/s, world
    KwMatrix4x4 inverseMatrix;  // world to airplane
    int onGround = 0;           // 1 in the ground states
    double altitude = 0.0;      // m, world y
};

class AvAirDataModel
{
public:
    explicit AvAirDataModel(const AvAirDataInputs &in) : in(in)
    {
    }
    template <class Make, class = AvMakesInputs<Make, AvAirDataInputs>>
    explicit AvAirDataModel(Make make) : in(make())
    {
    }

    void Update(AvAirplaneAirData &out) const;
    // The speed of the slice over the speed of sound at the altitude; 0 where
    // there is no sound speed.
    double GetMachNumber(const AvAirplaneAirData &air) const;

private:
    AvAirDataInputs in;
};

#endif
