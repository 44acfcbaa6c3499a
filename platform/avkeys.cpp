/*
 * Translates between engine key codes and virtual keys by lookup in two arrays, one for each
 * direction. Both hold zeros until AvBuildKeyTables runs, so it must come before any lookup, and
 * before single mappings, which it would wipe.
 */
#include "platform/avkeys.h"

#include <string.h>

#include "core/kwlog.h"
#include "core/kwresult.h"

namespace {

int forward[AVKEY_MAX + 1];
int reverse[AVKEY_VK_MAX + 1];

// Runs of consecutive codes on consecutive virtual keys.
struct Run
{
    int firstCode, firstKey, count;
};

const Run runs[] = {
    {1, 0x20, 1},   {2, 0x30, 10},  {12, 0x41, 26}, {38, 0x1B, 1},  {39, 0x70, 12}, {52, 0x14, 1},
    {53, 0x91, 1},  {54, 0x13, 1},  {55, 0x08, 1},  {56, 0x09, 1},  {57, 0x0D, 1},  {58, 0x10, 1},
    {59, 0x11, 1},  {61, 0x2D, 1},  {62, 0x2E, 1},  {63, 0x24, 1},  {64, 0x23, 1},  {65, 0x21, 1},
    {66, 0x22, 1},  {67, 0x26, 1},  {68, 0x28, 1},  {69, 0x25, 1},  {70, 0x27, 1},  {71, 0x90, 1},
    {72, 0xC0, 1},  {73, 0xBD, 1},  {74, 0xBB, 1},  {75, 0xDB, 1},  {76, 0xDD, 1},  {77, 0xDC, 1},
    {78, 0xBA, 1},  {79, 0xDE, 1},  {80, 0xBC, 1},  {81, 0xBE, 1},  {82, 0xBF, 1},  {83, 0x60, 10},
    {93, 0x6E, 1},  {94, 0x6F, 1},  {95, 0x6A, 1},  {96, 0x6D, 1},  {97, 0x6B, 1},
};

}  // namespace

void AvBuildKeyTables()
{
    memset(forward, 0, sizeof forward);
    memset(reverse, 0, sizeof reverse);
    for (const Run &r : runs) {
        // The run {2, 0x30, 10} ties codes 2 to 11 to keys 0x30 to 0x39; at i = 3, code 5 meets
        // key 0x33.
        for (int i = 0; i < r.count; i++) {
            forward[r.firstCode + i] = r.firstKey + i;
            reverse[r.firstKey + i] = r.firstCode + i;
        }
    }
}

int AvSetKeyMapping(int code, int virtualKey)
{
    if (code < 0 || code > AVKEY_MAX) {
        KwLog(KWLOG_ERROR, "AVKEY is out of range\n");
        return KWERR;
    }
    if (virtualKey < 0 || virtualKey > AVKEY_VK_MAX) {
        KwLog(KWLOG_ERROR, "VK is out of range\n");
        return KWERR;
    }
    // Only these two entries change. After code 12 is set to key 0x42, key 0x41 still gives 12
    // from the built table, so two keys can share a code.
    reverse[virtualKey] = code;
    forward[code] = virtualKey;
    return KWOK;
}

int AvKeyToVirtualKey(int code)
{
    return code >= 0 && code <= AVKEY_MAX ? forward[code] : 0;
}

int AvVirtualKeyToKey(int virtualKey)
{
    return virtualKey >= 0 && virtualKey <= AVKEY_VK_MAX ? reverse[virtualKey] : 0;
}
