// The table of the 40 air shows.

#include "autopilot/avairshowteams.h"

#include "autopilot/avairshowsetup.h"

namespace {

// Team masks for the positions column: bit k - 1 stands for position k, so a run of n positions
// from the lead up is (1 << n) - 1. P4 is 0xf, positions 1 to 4, and P9 is 0x1ff, bits 0 to 8.
// Test a position k with 1 << (k - 1), not 1 << k.
const unsigned P1 = 0x1, P2 = 0x3, P3 = 0x7, P4 = 0xf, P5 = 0x1f, P6 = 0x3f, P7 = 0x7f, P9 = 0x1ff;
// 0x37 is P6 with bit 3 cleared (0x3f - 0x8), so the team has a gap: its highest position is 6 but
// it has five airplanes. Code that takes the number of set bits for the last position would miss
// position 6.
const unsigned NO_FOUR = 0x37;  // positions 1, 2, 3, 5 and 6
// Short forms that keep the rows narrow; the third setting, used by one row only, is written out
// there.
const int POS = AVSHOWSETTING_POSITIONS, NEG = AVSHOWSETTING_NEGATIVE;

// The place in the array is the key: show n is row n - 1, and the number behind each row is only a
// reminder, so a row inserted or moved renumbers the shows after it. The show number is not the
// manoeuvre: show 23 flies manoeuvre 14, and manoeuvre 2 serves shows 2, 4 and 33. Values are
// matched to AvShowRow by order alone, so a field added there must be added at the same place in
// each row. The team column does not follow from the mask: show 13 has four positions but team
// entries 0..5.
const AvShowRow kShows[AVAIRSHOW_NUM_SHOW] = {
    // manoeuvre, positions, H, T, control, slots, sync, memberMirror, memberTeam,
    // timer, loopG, turn bank, loopThrottle, mirror, team, setting slots
    {1, P2, 280, 25, 1, AVSHOWSLOT_NONE, 1, 0, -1, 2, -1, -1, -1, 0, -1, NEG},           // 1
    {2, P1, 150, 20, 0, AVSHOWSLOT_NONE, 1, 0, -1, -1, -1, -1, -1, 1, -1, NEG},          // 2
    {3, P6, 170, 5, 0, AVSHOWSLOT_DELTA, 1, 0, -1, 2, 4, -1, -1, 0, -1, POS},            // 3
    {2, P6, 170, 20, 0, AVSHOWSLOT_DELTA, 1, 0, -1, 2, 4, -1, -1, 1, -1, POS},           // 4
    {4, P1, 140, -1, 0, AVSHOWSLOT_NONE, 1, 0, -1, -1, -1, -1, -1, 1, -1, NEG},          // 5
    {4, P1, 140, -1, 0, AVSHOWSLOT_NONE, 1, 0, -1, -1, -1, -1, -1, 1, -1, NEG},          // 6
    {5, P5, 240, -1, 1, AVSHOWSLOT_DELTA, 0, 0, -1, -1, -1, -1, -1, 0, 4, AVSHOWSETTING_SOLO},  // 7
    {6, P6, 140, -1, 1, AVSHOWSLOT_STEP, 0, 0, -1, 3, -1, 60, -1, 1, 5, POS},            // 8
    {7, P4, 140, 5, 0, AVSHOWSLOT_STEP, 1, 0, -1, 2, -1, -1, -1, 1, -1, POS},            // 9
    {8, P1, 140, 5, 0, AVSHOWSLOT_NONE, 1, 0, -1, -1, -1, -1, -1, 1, -1, NEG},           // 10
    {9, P6, 140, -1, 1, AVSHOWSLOT_DELTA, 1, 0, -1, 2, 4, -1, -1, 0, 5, POS},            // 11
    {10, P4, 120, -1, 1, AVSHOWSLOT_DELTA3, 1, 1, -1, 4, 4, -1, -1, 1, 3, POS},          // 12
    {11, P4, 330, -1, 1, AVSHOWSLOT_DELTA, 0, 0, -1, -1, -1, -1, -1, 0, 5, POS},         // 13
    {12, P6, 330, -1, 1, AVSHOWSLOT_DELTA, 0, 0, -1, -1, -1, -1, -1, 0, 5, POS},         // 14
    {13, P4, 330, -1, 1, AVSHOWSLOT_NONE, 1, 0, 3, -1, -1, -1, -1, 0, 3, POS},           // 15
    {15, P4, 0, -1, 1, AVSHOWSLOT_DELTA, 1, 0, 3, -1, -1, -1, -1, 0, 3, POS},            // 16
    {16, P1, 140, -1, 0, AVSHOWSLOT_NONE, 1, 0, -1, 1, -1, -1, -1, 1, -1, NEG},          // 17
    {17, P2, 0, -1, 1, AVSHOWSLOT_NONE, 1, 1, -1, -1, -1, -1, -1, 1, -1, NEG},           // 18
    {18, P2, 140, -1, 1, AVSHOWSLOT_NONE, 1, 0, -1, 1, -1, -1, -1, 0, -1, NEG},          // 19
    {19, P2, 300, 10, 1, AVSHOWSLOT_NONE, 1, 0, -1, 1, -1, -1, -1, 0, -1, NEG},          // 20
    {20, P6, 200, -1, 1, AVSHOWSLOT_DELTA, 1, 0, -1, 4, 4, -1, -1, 0, 5, POS},           // 21
    {21, P4, 100, -1, 1, AVSHOWSLOT_DELTA, 0, 0, -1, 1, -1, -1, -1, 0, 4, POS},          // 22
    {14, P6, 140, -1, 1, AVSHOWSLOT_DELTA, 1, 0, 5, 2, 4, -1, -1, 0, 5, POS},            // 23
    {22, NO_FOUR, 330, -1, 1, AVSHOWSLOT_DELTA, 0, 0, -1, -1, -1, -1, -1, 0, 5, POS},    // 24
    {23, P1, 100, -1, 0, AVSHOWSLOT_NONE, 1, 0, -1, -1, -1, -1, -1, 0, -1, NEG},         // 25
    {23, P1, 100, -1, 0, AVSHOWSLOT_NONE, 1, 0, -1, -1, -1, -1, -1, 0, -1, NEG},         // 26
    {24, P4, 140, -1, 1, AVSHOWSLOT_DELTA, 1, 0, -1, -1, -1, -1, -1, 0, 5, POS},         // 27
    {25, NO_FOUR, 330, -1, 1, AVSHOWSLOT_DELTA, 0, 0, 5, -1, -1, -1, -1, 0, 5, POS},     // 28
    {26, P6, 240, -1, 1, AVSHOWSLOT_DELTA, 0, 0, 5, -1, -1, -1, -1, 0, 5, POS},          // 29
    {27, P5, 140, -1, 1, AVSHOWSLOT_DELTA, 0, 1, 5, 2, -1, -1, -1, 1, 5, POS},           // 30
    {28, P4, 330, -1, 1, AVSHOWSLOT_NONE, 1, 1, 3, -1, -1, -1, -1, 1, 3, POS},           // 31
    {29, P4, 170, -1, 1, AVSHOWSLOT_NONE, 1, 0, -1, 2, 3, -1, -1, 0, 3, POS},            // 32
    {2, P3, 170, -1, 0, AVSHOWSLOT_LINE, 1, 0, -1, 2, 4, -1, -1, 1, -1, POS},            // 33
    {30, P4, 80, -1, 1, AVSHOWSLOT_OPENER, 1, 1, -1, 1, 4, -1, -1, 1, 3, POS},           // 34
    {31, P9, 170, 5, 1, AVSHOWSLOT_DIAMOND, 0, 0, -1, 3, -1, 60, -1, 1, 8, POS},         // 35
    {32, P9, 170, 5, 1, AVSHOWSLOT_SPREAD, 0, 0, -1, 2, 4, -1, -1, 1, 8, POS},           // 36
    {33, P9, 170, 5, 1, AVSHOWSLOT_WIDE, 0, 0, -1, 2, 4, -1, -1, 0, 8, POS},             // 37
    {34, P9, 170, -1, 1, AVSHOWSLOT_TWIN, 0, 0, 8, -1, -1, -1, -1, 0, 8, POS},           // 38
    {35, P7, 170, 20, 1, AVSHOWSLOT_TWIN, 1, 0, -1, 2, 4, -1, -1, 0, 6, POS},            // 39
    {37, P9, 170, 5, 1, AVSHOWSLOT_V, 0, 0, -1, 3, -1, 60, 0.8, 1, 8, POS},              // 40
};

}  // namespace

// The row belongs to the constant table, stays valid for the whole run and must not be freed.
const AvShowRow *AvGetShowRow(int show)
{
    // The range is tested before the subscript is formed: 1 gives kShows[0], while 0 and
    // AVAIRSHOW_NUM_SHOW + 1 give null.
    return show >= 1 && show <= AVAIRSHOW_NUM_SHOW ? &kShows[show - 1] : nullptr;
}
