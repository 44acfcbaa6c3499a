#ifndef AVACTUATORMODEL_H
#define AVACTUATORMODEL_H

// The actuators of an airplane: each control-surface and engine position
// moves toward its setting at a fixed rate, never past it; the turrets turn
// toward their targets at their own rates; the propeller turns with the
// throttle. A wreck's or an overrun airplane's throttle stays at 0, and an
// engine without fuel, or held back by the arresting wire, is cut.
//
// Rates, per second: gear 0.5 (a fixed gear stays down), brake 2, spoiler
// 0.5 (0 without spoilers), throttle 2, flap 0.5, wing sweep 0.2, nozzle 1,
// thrust reverser 1, bomb-bay door 1/3. Writes the surfaces slice and the
// turret angles.

#include "core/kwarray.h"
#include "world/airplane/avairplanecontrols.h"
#include "world/airplane/avairplanedata.h"
#include "world/airplane/avairplaneparts.h"
#include "world/airplane/model/avairplaneslices.h"
#include "world/airplane/model/avmodelinputs.h"

struct AvActuatorInputs
{
    AvAirplaneControls settings;  // what the positions move toward
    int airplaneState = AVSTATE_FLYING;
    int engineStopped = 0;  // 1: no fuel, a final state or the arresting wire holding
};

class AvActuatorModel
{
public:
    AvActuatorModel(const AvAirplaneData &data, const AvActuatorInputs &in) : data(data), in(in)
    {
    }
    template <class Make, class = AvMakesInputs<Make, AvActuatorInputs>>
    AvActuatorModel(const AvAirplaneData &data, Make make) : data(data), in(make())
    {
    }

    // The current value moved toward the target by at most rate x dt, never
    // past it.
    static double Approach(double target, double current, double rate, double dt);

    // One step of dt seconds: the positions, the turret angles (turrets
    // beyond the data's count are left alone) and the propeller.
    void Ramp(AvAirplaneSurfaces &out, KwArray<AvTurretState> &turrets, double dt) const;
    // The afterburner follows its setting at once.
    void EngageAfterburner(AvAirplaneSurfaces &out) const;
    // Throttle and afterburner to 0 while the engine is stopped.
    void CutStoppedEngine(AvAirplaneSurfaces &out) const;
    // The same two for the one input each reads, bound without the rest
    // (the step runs them where the whole record would be a copy of every
    // setting for one flag).
    static void EngageAfterburner(int afterburnerSetting, AvAirplaneSurfaces &out);
    static void CutStoppedEngine(int engineStopped, AvAirplaneSurfaces &out);

private:
    void RampSurfaces(AvAirplaneSurfaces &out, double dt) const;

    const AvAirplaneData &data;
    AvActuatorInputs in;
};

#endif
