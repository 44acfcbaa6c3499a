#ifndef AVENVELOPEMODEL_H
#define AVENVELOPEMODEL_H

// The flight envelope of an airplane: the stall (a flying airplane, not a
// helicopter, outside CRITAOAM..CRITAOAP stalls, unless slower than MANESPD1
// it hangs on an upward vectored thrust), the load factor (the force's
// component along the airplane's up axis over the weight) and the side
// force in the frame of the airflow, which the automatic rudder reads. A
// step that left a non-finite value in the state is taken back to the step
// start, since the value would spread to every later step. Writes the flight
// state (the stall) and the load history.

#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"
#include "world/airplane/avairplanecontrols.h"
#include "world/airplane/avairplanedata.h"
#include "world/airplane/avairplanestatus.h"
#include "world/airplane/model/avmodelinputs.h"

struct AvEnvelopeInputs
{
    double angleOfAttack = 0.0;  // rad
    double speed = 0.0;          // m/s, of the air data
    double nozzle = 0.0;         // position, 0..1: the direction of a vectored thrust
    double totalMass = 0.0;      // kg
    KwVec3 aeroForce, gravityForce;  // N, world
    KwMatrix4x4 inverseMatrix;   // world to airplane
    KwAttitudeSinCos attitude;   // with the status's kept sines
    KwVec3 velocity;             // m/s, world
};

class AvEnvelopeModel
{
public:
    AvEnvelopeModel(const AvAirplaneData &data, const AvEnvelopeInputs &in) : data(data), in(in)
    {
    }
    template <class Make, class = AvMakesInputs<Make, AvEnvelopeInputs>>
    AvEnvelopeModel(const AvAirplaneData &data, Make make) : data(data), in(make())
    {
    }

    void TestStall(AvAirplaneFlightState &flight) const;
    // The history moves on by one: the load factor and the side force now.
    void UpdateLoadFactorAndSideForce(AvAirplaneLoadHistory &history) const;
    double GetG() const;        // 0 for a mass that is not positive
    // The load factor of that force (N, world) on that mass (kg) in the
    // frame of the inverse matrix; 0 for a mass that is not positive.
    static double LoadFactor(const KwVec3 &aeroForce, const KwMatrix4x4 &inverseMatrix, double totalMass);
    int IsGOutOfRange() const;  // load factor below -3 or above 4
    double GetLateralForce() const;

    // 1 when a value of the state or of the stick and lever settings is not
    // finite: position, velocity and attitude go back to the step start,
    // forces, rates, angles and histories to 0, the non-finite settings to 0,
    // and the matrices are rebuilt. 0, nothing changed, otherwise.
    static int UndoNonFiniteStep(AvAirplaneStatus &s, AvAirplaneControls &c);

private:
    const AvAirplaneData &data;
    AvEnvelopeInputs in;
};

#endif
