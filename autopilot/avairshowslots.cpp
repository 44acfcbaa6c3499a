// The formation slot tables of the display teams and the table of
// manoeuvre names.

#include "autopilot/avairshowcontrol.h"

#include <string.h>

#include "core/kwlog.h"

namespace {

// Turns a slot number and a spacing into an offset from the lead airplane, and maps manoeuvre ids
// to names and back. Each formation is a constant array of rows in units of the spacing; the
// public slot functions differ only in the array they hand to one shared helper, which checks the
// range and scales. Names live in one array indexed by id - 1, read directly by AvGetManoeuvreName
// and copied as pointers into the searchable table when that is constructed.
struct Row
{
    double x, y, z;
};

// Slots count from 1, so slot n reads row n - 1. With kSixDelta, slot 5 and spacing 20 the row
// (-2, -0.4, -2) gives (-40, -8, -40).
int Slot(KwVec3 &out, const Row *rows, int n, int slot, double spacing)
{
    // A slot outside the table yields the same zero offset as slot 1, so only the result 0 tells a
    // missing slot from the leader's place.
    if (slot < 1 || slot > n) {
        out.Set(0.0, 0.0, 0.0);
        return 0;
    }
    const Row &r = rows[slot - 1];
    out.Set(r.x * spacing, r.y * spacing, r.z * spacing);
    return 1;
}

const Row kSixDelta[] = {{0, 0, 0}, {-1, -0.2, -1}, {1, -0.2, -1}, {0, -0.4, -2}, {-2, -0.4, -2}, {2, -0.4, -2}};
// The first six rows equal kSixDelta. Every spacing back in z lowers the airplane by 0.2 spacings,
// so the last one, 4 back, sits 0.8 down.
const Row kNineDiamond[] = {{0, 0, 0},       {-1, -0.2, -1},  {1, -0.2, -1},   {0, -0.4, -2},  {-2, -0.4, -2},
                            {2, -0.4, -2},   {-1, -0.6, -3},  {1, -0.6, -3},   {0, -0.8, -4}};
// Slot 4 flies nearer the leader than slots 2 and 3 (1.8 against 2.8 back): row order is slot
// order, not distance.
const Row kFourArrow[] = {{0, 0, 0}, {-1, -0.6, -2.8}, {1, -0.6, -2.8}, {0, -0.4, -1.8}};
const Row kNineWideWing[] = {{0, 0, 0},       {-1, -0.2, -1},  {1, -0.2, -1},   {-2.8, -0.2, -1}, {2.8, -0.2, -1},
                             {0, -0.4, -2},   {0, -0.6, -4},   {-1, -0.8, -5},  {1, -0.8, -5}};
const Row kNineTwinColumn[] = {{0, 0, 0},     {-1, -0.2, -1}, {1, -0.2, -1}, {-2, -0.4, -2}, {2, -0.4, -2},
                               {-1, -0.6, -4}, {1, -0.6, -4}, {-1, -0.8, -6}, {1, -0.8, -6}};
const Row kNineSpread[] = {{0, 0, 0},         {-1, -1, -4.8},  {1, -1, -4.8},   {0, -0.4, -2},  {-3, -1.4, -6.4},
                           {3, -1.4, -6.4},   {-2, -1.2, -5.6}, {2, -1.2, -5.6}, {0, -0.8, -4}};
const Row kNineDeep[] = {{0, 0, 0},     {-1, -0.2, -1},  {1, -0.2, -1},  {0, -0.4, -2},  {-2, -0.8, -4},
                         {2, -0.8, -4}, {-1, -0.6, -3},  {1, -0.6, -3},  {0, -0.8, -4}};

// Takes the array by reference so that the length comes from its type; a row added to a formation
// raises its slot limit without further edits.
template <int N>
int Count(const Row (&)[N])
{
    return N;
}

// By id 1 to 40.
const char *const kNames[AVAIRSHOW_NUM_MANOEUVRE] = {
    "CorkScrew", "SlowRoll", "DeltaLoop", "DeltaRoll", "TightTurn", "360andLoop", "BombBurstUpward-4Ship",
    "ChangeOverTurn", "TrailToDiamondRoll", "CubanEight", "DeltaLoopAndBonton", "BontonRoll",
    "BombBurstDownward-4Ship", "BombBurstDownward-6Sihp", "RollingCombatPitch", "DiamondTakeoff",
    "ContinuousRoll", "RollOnTakeOffAndHalfCuban", "TackCrossAndVerticalClimbRoll", "BigHeart", "LevelBreak",
    "RollBackToArrowhead", "PitchUpBreak", "RainFall", "RockWingPass-Clean", "RockWingPass-Dirty", "LetterEight",
    "StarCross", "BombBurstUpward-6Ship", "LevelOpener", "FormationBreak", "LineAbreastLoop", "LineAbreastRoll",
    "DoubleFarvel", "Diamond9ToSwanBend", "SwanToApolloRoll", "BomberTo5-4Split", "ChampaignSplit",
    "VixenBreak", "BigBattleToShortDiamondLoop"};

// Holds each id from 1 to 40 exactly once. A dropped entry would leave a trailing 0, and the
// constructor would then read kNames[-1].
const int kTableOrder[AVAIRSHOW_NUM_MANOEUVRE] = {1,  20, 18, 2,  3,  4,  5,  6,  10, 25, 26, 7,  29, 8,
                                                   9,  11, 12, 13, 14, 15, 16, 17, 19, 21, 22, 23, 24, 27,
                                                   28, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};

}  // namespace

int AvSlotSixDelta(KwVec3 &out, int slot, double spacing)
{
    return Slot(out, kSixDelta, Count(kSixDelta), slot, spacing);
}

int AvSlotNineDiamond(KwVec3 &out, int slot, double spacing)
{
    return Slot(out, kNineDiamond, Count(kNineDiamond), slot, spacing);
}

int AvSlotFourArrow(KwVec3 &out, int slot, double spacing)
{
    return Slot(out, kFourArrow, Count(kFourArrow), slot, spacing);
}

int AvSlotNineWideWing(KwVec3 &out, int slot, double spacing)
{
    return Slot(out, kNineWideWing, Count(kNineWideWing), slot, spacing);
}

int AvSlotNineTwinColumn(KwVec3 &out, int slot, double spacing)
{
    return Slot(out, kNineTwinColumn, Count(kNineTwinColumn), slot, spacing);
}

int AvSlotNineSpread(KwVec3 &out, int slot, double spacing)
{
    return Slot(out, kNineSpread, Count(kNineSpread), slot, spacing);
}

int AvSlotNineDeep(KwVec3 &out, int slot, double spacing)
{
    return Slot(out, kNineDeep, Count(kNineDeep), slot, spacing);
}

// Reads the fixed array, so entries appended to an AvAcroTypeNameTable have no effect here.
const char *AvGetManoeuvreName(int id)
{
    return id >= 1 && id <= AVAIRSHOW_NUM_MANOEUVRE ? kNames[id - 1] : nullptr;
}

AvAcroTypeNameTable::AvAcroTypeNameTable()
{
    for (int id : kTableOrder) {
        Append(id, kNames[id - 1]);
    }
}

int AvAcroTypeNameTable::Append(const AvAcroTypeName &entry)
{
    return entries.Append(entry);
}

// Keeps the pointer rather than a copy of the text, so the name must outlive the table, as the
// string literals do.
int AvAcroTypeNameTable::Append(int id, const char *name)
{
    AvAcroTypeName entry;
    entry.id = id;
    entry.name = name;
    return Append(entry);
}

// Exact, case-sensitive match; the first entry wins if a name was appended twice. A null name
// skips the loop and gives -1, as an unknown name does.
int AvAcroTypeNameTable::GetIdFromName(const char *name) const
{
    for (int i = 0; name != nullptr && i < entries.GetN(); ++i) {
        if (entries[i].name != nullptr && strcmp(entries[i].name, name) == 0) {
            return entries[i].id;
        }
    }
    return -1;
}

const char *AvAcroTypeNameTable::GetNameFromId(int id) const
{
    for (int i = 0; i < entries.GetN(); ++i) {
        if (entries[i].id == id) {
            return entries[i].name;
        }
    }
    return nullptr;
}

// Walks the ids rather than the entries, so an entry with an id outside 1 to 40 goes unnoticed,
// while one with a null name counts as missing. It carries on after a gap, so one run logs them
// all.
int AvAcroTypeNameTable::Verify() const
{
    int complete = 1;
    KwLog(KWLOG_INFO, "Verifying AvAcroTypeNameTable\n");
    for (int id = 1; id <= AVAIRSHOW_NUM_MANOEUVRE; ++id) {
        const char *name = GetNameFromId(id);
        if (name != nullptr) {
            KwLog(KWLOG_INFO, "%03d %s\n", id, name);
        } else {
            KwLog(KWLOG_ERROR, "%03d Acro Type %d is not included in the table.\n", id, id);
            complete = 0;
        }
    }
    KwLog(KWLOG_INFO, "Done.\n");
    return complete;
}
