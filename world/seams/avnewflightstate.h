#ifndef AVNEWFLIGHTSTATE_H
#define AVNEWFLIGHTSTATE_H

// AvNewFlightDialogState: what the new-flight dialog asks before a flight
// (the field, the airplane with its loading, day or night, where the player
// and up to eight wingmen start). The dialog keeps one record for the whole
// run, so the next flight offers the last answers.

#include "core/kwarray.h"
#include "core/kwstring.h"

class AvTemplateCatalog;

enum { AVNEWFLIGHT_WINGMEN = 8 };

class AvNewFlightDialogState
{
public:
    KwString fieldName;
    KwString airplaneName;
    KwArray<int> weaponLoading;  // pairs of weapon kind and count
    int smoke = 0;               // 1: smoke oil loaded
    int fuel = 75;               // percent
    int environment = 0;         // 0 day, 1 night
    KwString startPosition;
    int wingmanUsed[AVNEWFLIGHT_WINGMEN] = {};
    KwString wingmanStartPosition[AVNEWFLIGHT_WINGMEN];

    // Empties the names, the loading and the start positions; no wingman
    // takes part.
    void Clear();
    // The player starts at the field's first start position and wingman n
    // (1 to 8) at its start position n + 1, as far as the field has them
    // (the rest become empty). 0: the result of the read that ended the
    // field's list.
    int SetStartPositions(const AvTemplateCatalog &world, const char *field);
    // Wingmen 1 to 8, in order, get the field's start positions other than
    // the one excluded (the rest become empty).
    void SetOtherStartPositions(const AvTemplateCatalog &world, const char *field, const char *exclude);
    // The first start position taken twice among the player and the wingmen
    // who take part: 1 with the message the user reads, else 0.
    int FindStartPositionConflict(KwString &message) const;
};

#endif
