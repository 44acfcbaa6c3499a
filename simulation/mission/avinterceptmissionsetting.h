#ifndef AVINTERCEPTMISSIONSETTING_H
#define AVINTERCEPTMISSIONSETTING_H

// AvInterceptMissionSetting: the options of the intercept mission, which
// kinds of attackers may come, how many at a time, and how many friendly
// wingmen join. The network server keeps them in a keyword file in its data
// folder; the simulation's intercept mission reads them every frame.
//
//   AIRCOVER TRUE
//   STEALTH TRUE
//   BOMB TRUE
//   HEAVYBOMBER FALSE
//   NUMWINGMAN 1
//   NUMATTACKER 3
//
// A line is two words: one of the keywords (exact, upper case) and its
// value. The switches take TRUE or FALSE in any letter case, the counts a
// whole number; a count of attackers that is not positive becomes 1. Empty
// lines are skipped; an option the file does not name keeps its value. Any
// other line (an unknown keyword, a keyword without its value or with more
// than one, a switch that is neither TRUE nor FALSE, a count that is not a
// whole number within its bounds) refuses the file: one message names the
// file and line, the read fails and the setting stays as it was.

enum {
    AVINTERCEPT_MAX_WINGMAN = 8,     // the start positions a field offers them
    AVINTERCEPT_MAX_ATTACKER = 100
};

class AvInterceptMissionSetting
{
public:
    int airCover = 1;     // AIRCOVER: enemy fighters may come
    int stealth = 1;      // STEALTH: attackers of a radar cross section below 0.95 may come
    int bomb = 1;         // BOMB: attackers may carry bombs; heavy bombers need it too
    int heavyBomber = 0;  // HEAVYBOMBER: heavy bombers may come
    int numWingman = 1;   // NUMWINGMAN: friendly wingmen kept flying, 0..AVINTERCEPT_MAX_WINGMAN
    int numAttacker = 3;  // NUMATTACKER: attackers at a time at most, 1..AVINTERCEPT_MAX_ATTACKER

    // 1 when the whole file was read; 0 when it cannot be opened (silently:
    // the defaults serve) or refuses a line (reported), the setting unchanged.
    int Load(const char *fileName);
    // The six lines in the order above; 0 when the file cannot be written.
    int Save(const char *fileName) const;
    // Every option equal.
    bool operator==(const AvInterceptMissionSetting &other) const;
};

#endif
