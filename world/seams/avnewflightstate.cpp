/*
 * Keeps the answers of the new-flight dialog and deals out a field's start positions. The
 * positions come from the catalog by index until a read returns something other than 1; places
 * left over are emptied. The conflict check then compares the player and the wingmen taking part.
 */
#include "world/seams/avnewflightstate.h"

#include <stdio.h>
#include <string.h>

#include "world/seams/avtemplatecatalog.h"

// Smoke, fuel and environment keep their values.
void AvNewFlightDialogState::Clear()
{
    fieldName.Set("");
    airplaneName.Set("");
    weaponLoading.Alloc(0, 0);
    startPosition.Set("");
    for (int i = 0; i < AVNEWFLIGHT_WINGMEN; i++) {
        wingmanUsed[i] = 0;
        wingmanStartPosition[i].Set("");
    }
}

// A field with fewer start positions leaves the later wingmen none, rather
// than the names of the field chosen before. The names are read until the
// list ends, whose read gives the result.
int AvNewFlightDialogState::SetStartPositions(const AvTemplateCatalog &world, const char *field)
{
    // The index is the position's number in the field: 0 for the player, n for wingman n.
    KwString *const targets[1 + AVNEWFLIGHT_WINGMEN] = {
        &startPosition,           &wingmanStartPosition[0], &wingmanStartPosition[1],
        &wingmanStartPosition[2], &wingmanStartPosition[3], &wingmanStartPosition[4],
        &wingmanStartPosition[5], &wingmanStartPosition[6], &wingmanStartPosition[7]};
    int found = 1;
    for (int n = 0; n < 1 + AVNEWFLIGHT_WINGMEN; n++) {
        KwString name;
        // After a failed read no other is tried. With three positions the player and wingmen 1 and
        // 2 get names, and the rest become empty.
        found = found == 1 ? world.GetStartPositionName(name, field, n) : 0;
        targets[n]->Set(found == 1 ? name.GetArray() : "");
    }
    KwString more;
    // Reads on past the ninth name only to reach the result that ends the list.
    for (int n = 1 + AVNEWFLIGHT_WINGMEN; found == 1; n++) {
        found = world.GetStartPositionName(more, field, n);
    }
    return found;
}

void AvNewFlightDialogState::SetOtherStartPositions(const AvTemplateCatalog &world, const char *field,
                                                    const char *exclude)
{
    int slot = 0;
    KwString name;
    // The slot advances only for a name that is kept: from A, B, C without B, wingman 1 gets A and
    // wingman 2 gets C. A null exclude keeps all names.
    for (int n = 0; slot < AVNEWFLIGHT_WINGMEN && world.GetStartPositionName(name, field, n) == 1; n++) {
        if (exclude == nullptr || strcmp(name.GetArray(), exclude) != 0) {
            wingmanStartPosition[slot++].Set(name.GetArray());
        }
    }
    for (; slot < AVNEWFLIGHT_WINGMEN; slot++) {
        wingmanStartPosition[slot].Set("");
    }
}

int AvNewFlightDialogState::FindStartPositionConflict(KwString &message) const
{
    char text[128];
    for (int i = 0; i < AVNEWFLIGHT_WINGMEN; i++) {
        if (wingmanUsed[i] != 1) {
            continue;
        }
        const char *mine = wingmanStartPosition[i].GetArray();
        // Two empty positions compare equal as well, so a wingman without one conflicts with a
        // player without one.
        if (strcmp(mine, startPosition.GetArray()) == 0) {
            snprintf(text, sizeof(text), "Wingman#%d must choose a different start position from player's.", i + 1);
            message.Set(text);
            return 1;
        }
        for (int j = i + 1; j < AVNEWFLIGHT_WINGMEN; j++) {
            if (wingmanUsed[j] == 1 && strcmp(mine, wingmanStartPosition[j].GetArray()) == 0) {
                snprintf(text, sizeof(text), "Wingman#%d must choose a different start position from Wingman#%d's.",
                         j + 1, i + 1);
                message.Set(text);
                return 1;
            }
        }
    }
    message.Set("");
    return 0;
}
