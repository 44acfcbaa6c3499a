#ifndef AVNEWFLIGHTDIALOG_H
#define AVNEWFLIGHTDIALOG_H

// The sequence that sets up a flight a person flies: the airplane chooser
// of the world, then the new-flight dialog (world/seams/avdialogs.h) for
// the field, the start positions, the wingmen and day or night, until the
// start positions agree or the user cancels.

class AvNewFlightDialogState;
class AvWorld;

// The answers of the last run, kept for the next: the dialog offers them
// again, except what a run takes anew from the flight options.
AvNewFlightDialogState &AvGetNewFlightDialogState();

// 1 with the state copied into the caller's record, 0 when the user
// cancels the chooser or the dialog. The state starts from
// "config/flight.cfg" (default airplane, field, start position and day or
// night); the chooser may run again from the dialog. A wingman who takes
// part must start apart from the player and every other wingman: the first
// conflict is shown in a box and the dialog comes back.
int AvRunNewFlightDialog(AvNewFlightDialogState &state, AvWorld &world, int wingmenAllowed, int environmentAllowed);

#endif
