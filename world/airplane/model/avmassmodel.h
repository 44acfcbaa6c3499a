#ifndef AVMASSMODEL_H
#define AVMASSMODEL_H

// What an airplane weighs: the empty weight (WEIGHCLN), the fuel, the
// payload, the smoke oil and the weapons on board at fixed masses (AIM-9
// 90 kg, AIM-120 150 kg, AGM-65 300 kg, 500 lb bomb 250 kg, 250 lb bomb
// 120 kg, rocket 10 kg; gun rounds and flares nothing), and the weight force
// of the step. Writes the mass slice: fuel, mass and gravity force.

#include "world/airplane/avairplanedata.h"
#include "world/airplane/model/avairplaneslices.h"
#include "world/airplane/model/avmodelinputs.h"

// The loads on board that weigh.
struct AvMassInputs
{
    int numAIM9 = 0, numAIM120 = 0, numAGM65 = 0, numB500 = 0, numB250 = 0, numRocket = 0;
    double smokeOil = 0.0;  // kg
};

class AvMassModel
{
public:
    AvMassModel(const AvAirplaneData &data, const AvMassInputs &in) : data(data), in(in)
    {
    }
    template <class Make, class = AvMakesInputs<Make, AvMassInputs>>
    AvMassModel(const AvAirplaneData &data, Make make) : data(data), in(make())
    {
    }

    double GetPayloadWeight(const AvAirplaneMassState &s) const;  // kg: weapons, payload and smoke oil
    double GetTotalWeight(const AvAirplaneMassState &s) const;    // kg: payload, fuel and empty weight
    double GetFuelPlusEmptyWeight(const AvAirplaneMassState &s) const;

    void FillFuel(AvAirplaneMassState &s) const;
    // The tank loses rate (kg/s) x dt; below KwTolerance it is empty.
    void BurnFuel(AvAirplaneMassState &s, double rate, double dt) const;
    // mass := the total weight; gravity := (0, -9.807 mass, 0).
    void UpdateMassAndGravity(AvAirplaneMassState &s) const;

private:
    const AvAirplaneData &data;
    AvMassInputs in;
};

#endif
