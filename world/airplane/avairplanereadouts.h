#ifndef AVAIRPLANEREADOUTS_H
#define AVAIRPLANEREADOUTS_H

// Answers an airplane gives from its data and status records alone: the
// flags and names the property's face hands out (0 or 1 for the flags), kept
// here so that the face stays a set of forwards.

struct AvAirplaneContact;
struct AvAirplaneData;
class AvAirplaneStatus;

// The identifier, at most size - 1 characters and a terminator; nothing for
// a size of 0 or less.
void AvCopyIdentifier(const AvAirplaneData &data, char *buf, int size);
// The instrument panel file, "" when the data names none.
const char *AvInstrumentPanelFileOf(const AvAirplaneData &data);
// Vectoring only when the two thrust directions differ.
int AvHasThrustVectoring(const AvAirplaneData &data);
int AvHasThrustReverser(const AvAirplaneData &data);
int AvIsAfterburnerOn(const AvAirplaneData &data, const AvAirplaneStatus &status);
// Half-applied brakes count as on; the gear counts as down when fully out.
int AvIsBrakeOn(const AvAirplaneStatus &status);
int AvIsGearDown(const AvAirplaneStatus &status);
int AvIsOnCarrier(const AvAirplaneContact &contact);

#endif
