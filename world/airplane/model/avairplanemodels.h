#ifndef AVAIRPLANEMODELS_H
#define AVAIRPLANEMODELS_H

// The models of an airplane bound to its property: the one place where each
// model's inputs are filled from the property's records. A model is bound
// right before it runs (the flight step, avflightstep.h, binds a stage anew
// where a stage before it wrote what the model reads, so that it reads what
// they wrote) and when the property answers a question between steps. The model reads only its
// inputs and the data; the caller hands it the slices it writes.

#include "world/airplane/model/avactuatormodel.h"
#include "world/airplane/model/avaeromodel.h"
#include "world/airplane/model/avairdatamodel.h"
#include "world/airplane/model/avcontrollermodel.h"
#include "world/airplane/model/avcontrolsettingmodel.h"
#include "world/airplane/model/avdeckmodel.h"
#include "world/airplane/model/avenvelopemodel.h"
#include "world/airplane/model/avforcemodel.h"
#include "world/airplane/model/avgroundcontactmodel.h"
#include "world/airplane/model/avmassmodel.h"
#include "world/airplane/model/avmotionmodel.h"
#include "world/airplane/model/avplayercontrolmodel.h"
#include "world/airplane/model/avpropulsionmodel.h"
#include "world/airplane/model/avrotationmodel.h"
#include "world/airplane/model/avsamplemodel.h"

class AvAirplaneProperty;

AvActuatorModel AvActuatorsOf(const AvAirplaneProperty &p);
// The afterburner and the stopped engine, each bound to the one input it
// reads: the whole record copies every setting.
void AvEngageAfterburnerOf(AvAirplaneProperty &p);
void AvCutStoppedEngineOf(AvAirplaneProperty &p);
AvControlSettingModel AvControlSettingsOf(const AvAirplaneProperty &p);
AvPlayerControlModel AvPlayerControlOf(const AvAirplaneProperty &p);
// The slices the player's controls write.
AvPlayerControlTargets AvPlayerControlTargetsOf(AvAirplaneProperty &p);
AvControllerModel AvControllersOf(const AvAirplaneProperty &p);
// AvControllersOf(p).Run(p.controllers, p.controls, dt), the controllers'
// whole inputs made only where one of them is on (the automatic wing alone
// reads the speed).
void AvRunControllersOf(AvAirplaneProperty &p, double dt);
// The automatic rudder AvControllersOf(p).ComputeAutoRudder(c) sets.
void AvComputeAutoRudderOf(const AvAirplaneProperty &p, AvAirplaneControls &c);
AvAirDataModel AvAirDataOf(const AvAirplaneProperty &p);
AvPropulsionModel AvPropulsionOf(const AvAirplaneProperty &p);
AvMassModel AvMassOf(const AvAirplaneProperty &p);
AvAeroModel AvAeroOf(const AvAirplaneProperty &p);
AvAeroModel AvAeroOf(const AvAirplaneProperty &p, double airDensity);  // in other air
AvForceModel AvForcesOf(const AvAirplaneProperty &p);
AvRotationModel AvRotationOf(const AvAirplaneProperty &p);
AvMotionModel AvMotionOf(const AvAirplaneProperty &p);
AvDeckModel AvDeckOf(const AvAirplaneProperty &p);
AvGroundContactModel AvGroundContactOf(const AvAirplaneProperty &p);
AvEnvelopeModel AvEnvelopeOf(const AvAirplaneProperty &p);
// The two with the total weight (kg) already known: the flight step's mass
// stage has just added the loads up, and no later stage of the step changes
// a load.
AvMotionModel AvMotionOf(const AvAirplaneProperty &p, double totalMass);
// For the turn of the rates and the drift with the wind only, which read
// neither the forces, the mass nor the brake.
AvMotionModel AvTurningOf(const AvAirplaneProperty &p);
AvEnvelopeModel AvEnvelopeOf(const AvAirplaneProperty &p, double totalMass);
AvSampleModel AvSampleOf(const AvAirplaneProperty &p);

// The total weight (kg) of the property now.
double AvTotalWeightOf(const AvAirplaneProperty &p);

#endif
