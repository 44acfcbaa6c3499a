/*
 * Holds the fixed defaults of the dogfight slots, the table of levels and the checks on a finished
 * choice. The lookups bring a bad slot or name to a defined result instead of reading outside the
 * tables. The problem search takes a slot as used when its airplane is neither empty nor "NONE",
 * and hands back the first message it forms.
 */
#include "world/seams/avdogfightchoice.h"

#include <stdio.h>
#include <string.h>

namespace {

const AvDogfightSlot dogfightSlots[AVDOGFIGHT_SLOTS] = {
    {0, -1, "NORTH10000_01", nullptr, 0.0},
    {0, -1, "NORTH10000_02", "ACE", 3000.0},
    {0, -1, "NORTH10000_03", "ACE", 4000.0},
    {1, 1, "SOUTH10000_01", "VETERAN", 5000.0},
    {1, 0, "SOUTH10000_02", "VETERAN", 5000.0},
    {1, -1, "SOUTH10000_03", "VETERAN", 4000.0},
    {1, -1, "SOUTH10000_04", "VETERAN", 3000.0},
    {1, -1, "SOUTH10000_05", "VETERAN", 3000.0},
};

struct Level
{
    const char *name;
    int skill;
};
const Level levels[AVDOGFIGHT_LEVELS] = {{"NOVICE", 3}, {"VETERAN", 5}, {"ACE", 7}, {"DEADLY", 9}, {"LETHAL", 11}};

// The comparison is case-sensitive, so "none" counts as a chosen name.
int IsNone(const KwString &text)
{
    return text.GetArray()[0] == 0 || strcmp(text.GetArray(), "NONE") == 0;
}

}  // namespace

const AvDogfightSlot &AvGetDogfightSlot(int slot)
{
    // Slot -1 gives the entry of slot 0, and slot 9 that of slot 7.
    return dogfightSlots[slot < 0 ? 0 : (slot >= AVDOGFIGHT_SLOTS ? AVDOGFIGHT_SLOTS - 1 : slot)];
}

const char *AvGetDogfightLevelName(int index)
{
    return index >= 0 && index < AVDOGFIGHT_LEVELS ? levels[index].name : nullptr;
}

int AvGetDogfightLevelSkill(const char *name)
{
    // "ACE" gives 7. A null name matches no entry and ends at 0, which is no level's skill.
    for (const Level &l : levels) {
        if (name != nullptr && strcmp(name, l.name) == 0) {
            return l.skill;
        }
    }
    return 0;
}

int AvIsDogfightSlotUsed(const AvDogfightChoice &choice, int slot)
{
    return slot >= 0 && slot < AVDOGFIGHT_SLOTS && IsNone(choice.airplane[slot]) == 0;
}

// Names go through "%s": they are the data folder's, not format text.
int AvFindDogfightProblem(const AvDogfightChoice &choice, KwString &message)
{
    char text[256];
    text[0] = 0;
    if (IsNone(choice.airplane[0])) {
        snprintf(text, sizeof(text), "You have to choose your airplane.");
    } else if (IsNone(choice.startPosition[0])) {
        snprintf(text, sizeof(text), "You have to choose your initial position.");
    }
    // The break in the inner loop leaves only that loop; the test of text[0] here ends the outer
    // one, so the first message stands.
    for (int i = 0; text[0] == 0 && i < AVDOGFIGHT_SLOTS; i++) {
        if (AvIsDogfightSlotUsed(choice, i) == 0) {
            continue;
        }
        const char *name = choice.airplane[i].GetArray();
        if (IsNone(choice.startPosition[i])) {
            snprintf(text, sizeof(text), "Start position for %s is not chosen.", name);
            break;
        }
        // Starting at i + 1 compares each pair once. Position i is known to be chosen here, so a
        // later slot without one cannot match it.
        for (int j = i + 1; j < AVDOGFIGHT_SLOTS; j++) {
            if (AvIsDogfightSlotUsed(choice, j) == 1 &&
                strcmp(choice.startPosition[i].GetArray(), choice.startPosition[j].GetArray()) == 0) {
                snprintf(text, sizeof(text), "Start position for %s is\nidentical to one for %s.\nChoose different start position.",
                         name, choice.airplane[j].GetArray());
                break;
            }
        }
    }
    // Set on success too, so an old message is replaced by an empty one.
    message.Set(text);
    return text[0] != 0 ? 1 : 0;
}
