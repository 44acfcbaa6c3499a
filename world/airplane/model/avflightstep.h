#ifndef AVFLIGHTSTEP_H
#define AVFLIGHTSTEP_H

// One step of an airplane's flight: its models (avairplanemodels.h) run in
// one fixed, named order, each bound to the property right before it runs:
//
//   step start     AvFlightStateModel   the state, pose and velocity kept
//   overrun hold   settings, motion     an overrun airplane stands, engine cut
//   actuators      AvActuatorModel      surfaces toward their settings
//   controller     AvControllerModel    the automatic controllers
//   afterburner    AvActuatorModel      follows its setting
//   air data       AvAirDataModel       speed, angles, density
//   fuel           AvPropulsionModel -> AvMassModel
//   mass           AvMassModel          mass and weight force
//   forces         AvActuatorModel (engine cut), AvForceModel
//   translation    AvMotionModel
//   rates          AvRotationModel, AvMotionModel
//   corrections    the pending network position corrections
//   matrix         the kinematics' matrices
//   carrier        AvDeckModel
//   wind           AvMotionModel
//   ground contact AvGroundContactModel
//   stall          AvEnvelopeModel
//   load factor    AvEnvelopeModel
//   non-finite undo AvEnvelopeModel
//
// A step of a negative or non-finite length does nothing. A total mass of 0
// or less and a non-finite result are each reported once per airplane
// (AVSTEP_ problems, avairplaneproperty.h).

class AvAirplaneProperty;
class AvGroundProperty;
class AvWeather;

class AvFlightStep
{
public:
    explicit AvFlightStep(AvAirplaneProperty &p) : p(p)
    {
    }

    void Run(double dt, AvGroundProperty *const *carriers, int numCarriers, const AvWeather &weather);
    // The translation and rotation of the step by the fourth-order
    // Runge-Kutta method (no controllers, ground or deck); the caller then
    // rebuilds the matrices.
    void RunRungeKutta(double dt);

private:
    class Derivatives;

    void HoldOverrun();
    void RampActuators(double dt);
    void ComputeForces();
    void Translate(double dt);
    void ComputeRotation();
    void UndoNonFiniteStep();

    AvAirplaneProperty &p;
};

#endif
