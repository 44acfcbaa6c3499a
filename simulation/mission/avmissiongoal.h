#ifndef AVMISSIONGOAL_H
#define AVMISSIONGOAL_H

// AvMissionGoal: what a flight must achieve (survive, land at a region or on
// a carrier, defend or destroy named or primary objects, destroy every
// enemy airplane, last long enough), with the briefing texts and start
// picture. It travels in the flight file as MSSNGOAL lines and is judged
// after the flight from the objects' records, so the flight counts as it
// was recorded. A goal that needs the player airplane fails without one.

#include <stdio.h>

#include "core/kwarray.h"
#include "core/kwstring.h"
#include "geometry/kwcolor.h"

class AvSimObjects;

enum : unsigned {
    AVGOAL_SURVIVE = 0x1,
    AVGOAL_LAND = 0x2,
    AVGOAL_DEFEND_PRIMARY_GROUND = 0x4,
    AVGOAL_DEFEND_GROUND = 0x8,
    AVGOAL_DEFEND_AIRPLANE = 0x10,
    AVGOAL_DESTROY_PRIMARY_GROUND = 0x20,
    AVGOAL_DESTROY_GROUND = 0x40,
    AVGOAL_DESTROY_AIRPLANE = 0x80,
    AVGOAL_DESTROY_ALL_AIRPLANE = 0x100
};

// One line of the mission-result page.
struct AvResultLine
{
    KwString text;
    KwRgbColor color;
};

class AvMissionGoal
{
public:
    AvMissionGoal();
    // Everything but the landing region and carrier back to empty.
    void Clear();

    // The MSSNGOAL lines; 0 when a write failed. Texts are written quoted,
    // with what could end a quoted word or a line replaced by "_".
    int Save(FILE *fp) const;
    // One MSSNGOAL line: 1 when understood. Keywords in any case; values keep
    // theirs. The folder (up to its last separator) makes a relative start
    // picture name absolute.
    int ReadLine(const char *line, const char *fileFolder);
    int ReadWords(int count, char *const words[], const char *fileFolder);

    int Evaluate(const AvSimObjects &objects) const;
    int TestLanding(const AvSimObjects &objects) const;
    int TestDefendPrimaryGround(const AvSimObjects &objects, int *count = nullptr) const;
    int TestDefendGround(const AvSimObjects &objects) const;
    int TestDefendAirplane(const AvSimObjects &objects) const;
    int TestDestroyPrimaryGround(const AvSimObjects &objects, int *count = nullptr) const;
    int TestDestroyGround(const AvSimObjects &objects) const;
    int TestDestroyAirplane(const AvSimObjects &objects) const;
    int TestDestroyAllAirplane(const AvSimObjects &objects) const;

    KwArray<KwString> texts;
    KwString startPicture;
    unsigned flags;
    double duration;  // s; 0 for no minimum
    KwString landingRegion, landingCarrier;
    int defendPrimaryCount, destroyPrimaryCount;
    KwString defendGround, defendAirplane, destroyGround, destroyAirplane;
};

#endif
