/*
 * Derives simple answers from the records passed in, without changing them or keeping state
 * between calls.
 */
#include "world/airplane/avairplanereadouts.h"

#include <string.h>

#include "geometry/kwvec.h"
#include "world/airplane/avairplanedata.h"
#include "world/airplane/avairplanestatus.h"

void AvCopyIdentifier(const AvAirplaneData &data, char *buf, int size)
{
    if (size <= 0) {
        return;
    }
    // strncpy writes no terminator when the identifier fills the space, so the last byte is set by
    // hand: a size of 8 keeps 7 characters.
    strncpy(buf, data.identifier, (size_t)size - 1);
    buf[size - 1] = 0;
}

const char *AvInstrumentPanelFileOf(const AvAirplaneData &data)
{
    // An empty array has no string to point to. Otherwise the pointer belongs to data and is valid
    // only while that array is unchanged.
    return data.instrumentPanelFile.GetN() > 0 ? data.instrumentPanelFile.GetArray() : "";
}

int AvHasThrustVectoring(const AvAirplaneData &data)
{
    return (data.thrustVectoring == 1 && data.thrustDirection0 != data.thrustDirection1) ? 1 : 0;
}

int AvHasThrustReverser(const AvAirplaneData &data)
{
    return data.thrustReverserFactor > KwTolerance ? 1 : 0;
}

int AvIsAfterburnerOn(const AvAirplaneData &data, const AvAirplaneStatus &status)
{
    return (data.hasAfterburner == 1 && status.afterburnerOn == 1) ? 1 : 0;
}

int AvIsBrakeOn(const AvAirplaneStatus &status)
{
    return status.brake >= 0.5 ? 1 : 0;
}

int AvIsGearDown(const AvAirplaneStatus &status)
{
    return status.landingGear >= 1.0 - KwTolerance ? 1 : 0;
}

int AvIsOnCarrier(const AvAirplaneContact &contact)
{
    return contact.carrier != nullptr ? 1 : 0;
}
