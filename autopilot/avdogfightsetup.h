#ifndef AVDOGFIGHTSETUP_H
#define AVDOGFIGHTSETUP_H

// The dogfight a person sets up in the dogfight dialog
// (world/seams/avdialogs.h): the player and up to seven other airplanes on
// the start positions of one field, the computer's airplanes of side 0
// with the player and those of side 1 against, each with an autopilot by
// its kind (world/seams/avdogfightchoice.h has the slots' fixed values).

class AvWorld;
struct AvDogfightChoice;

// Checks the choice and sets the flight up in a fresh simulation of the
// world: the field at the origin with its ground objects, the player's
// airplane, the others, and whether air-to-air missiles are allowed. 1, or
// 0 after a box captioned "Error" telling the user why (no simulation left
// then).
int AvSetUpDogfightChoice(AvWorld &world, const char *field, const AvDogfightChoice &choice);

// The dialog for the field, set up on its OK as above (a refused choice
// keeps the dialog open): 1 when the user confirmed and the flight was set
// up, 0 when the user cancelled.
int AvRunDogfightSetup(AvWorld &world, const char *field);

#endif
