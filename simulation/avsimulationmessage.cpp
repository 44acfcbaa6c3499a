// The mission text line of the overlay. Texts are copied, never used as a
// format.

#include <string.h>

#include "simulation/avsimulation.h"

void AvSimulation::SetMissionText(const char *text)
{
    strncpy(missionText, text != nullptr ? text : "", sizeof(missionText) - 1);
    missionText[sizeof(missionText) - 1] = 0;
}
