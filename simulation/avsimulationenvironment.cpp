#include "simulation/avsimulation.h"

// Day lights the fills and lines fully and dims the points and approach
// lights; night dims the fills and lines and lights the points fully. Any
// other environment leaves the sceneries as they are.
void AvSimulation::ApplyEnvironmentToFields()
{
    if (environment != 0 && environment != 1) {
        return;
    }
    const double surface = environment == 0 ? 1.0 : 0.1;
    const double lights = environment == 0 ? 0.7 : 1.0;
    for (int i = 0; i < fields.GetN(); ++i) {
        fields[i]->SetDrawingBrightness(surface, surface, lights);
    }
}
