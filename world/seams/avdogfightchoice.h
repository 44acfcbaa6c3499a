#ifndef AVDOGFIGHTCHOICE_H
#define AVDOGFIGHTCHOICE_H

// The dogfight set-up's eight slots: slot 0 the player, 1 to 7 the other
// airplanes, each with an airplane, a start position and (but the player)
// a level; what the dialog offers by default, and the checks a choice must
// pass before the flight is set up (autopilot/avdogfightsetup.h).

#include "core/kwstring.h"

enum { AVDOGFIGHT_SLOTS = 8, AVDOGFIGHT_LEVELS = 5 };

// The set-up as the user chose it. An airplane "NONE" or empty leaves its
// slot empty.
struct AvDogfightChoice
{
    KwString airplane[AVDOGFIGHT_SLOTS];
    KwString startPosition[AVDOGFIGHT_SLOTS];
    KwString level[AVDOGFIGHT_SLOTS];  // slot 0 has none
    int noMissiles = 0;                // 1: air-to-air missiles forbidden
};

// What the dialog's OK does.
class AvDogfightSetup
{
public:
    // 1 when the flight is set up and the dialog may close; 0 keeps it open,
    // after the set-up has told the user why.
    virtual int SetUp(const AvDogfightChoice &choice) = 0;

protected:
    ~AvDogfightSetup() = default;
};

// A slot's fixed values: its side, what it offers first and the altitude a
// computer airplane that does not dogfight climbs to (metres). The airplane
// offered is the data folder's airplane of that number in its list (the
// last one when the folder has fewer), or none (-1); slot 0 offers the
// flight options' default airplane, or the folder's first. A start position
// the field lacks offers the field's first; a null level, none.
struct AvDogfightSlot
{
    int side;
    int defaultAirplane;
    const char *defaultStartPosition, *defaultLevel;
    double climbAltitude;
};

const AvDogfightSlot &AvGetDogfightSlot(int slot);  // clamped to 0 to 7
// Level names in the combo's order ("NOVICE" to "LETHAL") and their skills.
const char *AvGetDogfightLevelName(int index);  // null outside
int AvGetDogfightLevelSkill(const char *name);  // 0 for an unknown name

// 1 when the slot holds an airplane.
int AvIsDogfightSlotUsed(const AvDogfightChoice &choice, int slot);
// The first problem of the choice, in the order the user is told of them:
// no player airplane, no player start position, a used slot without a start
// position, two used slots on one start position. 1 with the message, or 0.
int AvFindDogfightProblem(const AvDogfightChoice &choice, KwString &message);

#endif
