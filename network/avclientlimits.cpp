/*
 * Meters a client's frames with one token bucket for each limited kind. Take maps the command to
 * its kind, then spends tokens or counts a strike, while Refill adds tokens with time, up to the
 * burst. Warning and Reason look up the texts for a frame over its budget by the same mapping.
 * Commands without a budget pass Take untouched.
 */
#include "network/avclientlimits.h"

#include "network/avnetcommand.h"

namespace {

struct Budget {
    double rate;   // a second
    double burst;  // at once
    int bytes;     // 1: a frame costs its bytes, 0: one
    const char *warning;
    const char *reason;
};

// Indexed by AvLimitKind, so the rows keep the order of its values; AVLIMIT_FREE is -1 and has to
// be sorted out before a lookup.
const Budget kBudgets[AVLIMIT_KINDS] = {
    {4.0, 16.0, 0, "** Too many messages: the server passes on 4 a second. **",
     "it went on sending messages faster than 4 a second"},
    {2400.0, 4800.0, 1, "** Too many launches and hits: the server passes on 2400 bytes of them a second. **",
     "it went on sending launches and hits faster than 2400 bytes a second"},
    {0.2, 4.0, 0, "** Too many joins: wait a moment. **", "it went on asking to join faster than once in 5 seconds"},
};

}  // namespace

AvLimitKind AvLimitKindOf(int command)
{
    switch (command) {
    case AVNETCMD_TEXTMESSAGE:
    case AVNETCMD_AIRPLANECOMMAND: return AVLIMIT_TEXT;
    case AVNETCMD_WEAPONLAUNCH:
    case AVNETCMD_DAMAGE:
    case AVNETCMD_TARGET:
    case AVNETCMD_WEAPONLOAD: return AVLIMIT_EVENT;
    case AVNETCMD_JOINREQUEST:
    case AVNETCMD_TESTAIRPLANE: return AVLIMIT_JOIN;
    default: return AVLIMIT_FREE;
    }
}

AvClientLimits::AvClientLimits()
{
    for (int k = 0; k < AVLIMIT_KINDS; ++k) {
        tokens[k] = kBudgets[k].burst;
        strikes[k] = 0;
    }
}

// A frame costs the 4 bytes of its length word too.
AvClientLimits::Verdict AvClientLimits::Take(int command, int length)
{
    const AvLimitKind kind = AvLimitKindOf(command);
    if (kind == AVLIMIT_FREE) {
        return PASS;
    }
    // An event payload of 52 bytes costs 56, so a full budget of 4800 passes 85 of them at once.
    const double cost = kBudgets[kind].bytes == 1 ? 4.0 + length : 1.0;
    if (tokens[kind] >= cost) {
        tokens[kind] -= cost;
        strikes[kind] = 0;
        return PASS;
    }
    // A frame over its budget costs no tokens. Strike 1 gives WARN, 2 to 15 OVER, 16 and later
    // REFUSE; a frame that passes starts the count again.
    const int n = ++strikes[kind];
    return n == 1 ? WARN : n >= AVLIMIT_STRIKES ? REFUSE : OVER;
}

void AvClientLimits::Refill(double seconds)
{
    for (int k = 0; k < AVLIMIT_KINDS && seconds > 0.0; ++k) {
        const double t = tokens[k] + seconds * kBudgets[k].rate;
        tokens[k] = t < kBudgets[k].burst ? t : kBudgets[k].burst;
    }
}

const char *AvClientLimits::Warning(int command)
{
    const AvLimitKind kind = AvLimitKindOf(command);
    return kind != AVLIMIT_FREE ? kBudgets[kind].warning : "";
}

const char *AvClientLimits::Reason(int command)
{
    const AvLimitKind kind = AvLimitKindOf(command);
    return kind != AVLIMIT_FREE ? kBudgets[kind].reason : "";
}
