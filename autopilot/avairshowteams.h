#ifndef AVAIRSHOWTEAMS_H
#define AVAIRSHOWTEAMS_H

// The table of the 40 shows: what the set-up (avairshowsetup.cpp) builds
// for each. Positions are team positions 1 to 9; a position outside the
// team's mask has no airplane. Values of -1 (timers, G, bank) keep the
// control's default. What the table cannot say plainly, a show's own
// adjustment in the set-up does.

enum AvShowSlots {
    AVSHOWSLOT_NONE,     // members without a slot of their own (adjusted)
    AVSHOWSLOT_DELTA,    // the six-ship delta D(k)
    AVSHOWSLOT_DELTA3,   // 3 D(k)
    AVSHOWSLOT_OPENER,   // (3 x, -y, 1.5 z) of D(k)
    AVSHOWSLOT_DIAMOND,  // the nine-ship diamond N(k)
    AVSHOWSLOT_WIDE,     // W(k)
    AVSHOWSLOT_TWIN,     // T(k)
    AVSHOWSLOT_SPREAD,   // S(k)
    AVSHOWSLOT_STEP,     // (0, -3.5 (k - 1), -1.6 s (k - 1))
    AVSHOWSLOT_LINE,     // (2 s (k - 1), 0, 0)
    AVSHOWSLOT_V         // the V of nine
};

enum AvShowSettingSlots {
    AVSHOWSETTING_POSITIONS,  // slot k := the airplane at position k
    AVSHOWSETTING_NEGATIVE,   // slot -k := the airplane at position k
    AVSHOWSETTING_SOLO        // slots 1 to 4, and -1 the fifth airplane
};

struct AvShowRow
{
    int manoeuvre;
    unsigned positions;  // bit k - 1 for position k
    double height;       // m; 0 for the runway shows
    double lead;         // s of flight back along the track; -1 none
    int control;         // 1: the members fly air-show controls, 0: plain formations
    int slots;           // AvShowSlots
    int sync;            // the members' trigger copying
    int memberMirror;    // 1: the members mirror with the team
    int memberTeam;      // the members' team entries 0..n; -1 none
    double timer, loopG, turnBankDeg, loopThrottle;  // the lead's; -1 default
    int mirror;          // 1: the lead mirrors with the team
    int team;            // the lead's team entries 0..n; -1 none
    int settingSlots;    // AvShowSettingSlots
};

// Row of show 1 to 40; null outside.
const AvShowRow *AvGetShowRow(int show);

#endif
