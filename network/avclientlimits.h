#ifndef AVCLIENTLIMITS_H
#define AVCLIENTLIMITS_H

// AvClientLimits: how fast one client may have the server pass things on to
// everyone, so that no client floods the others. Each kind of frame the
// server relays has a budget, a rate a second and a burst (a token bucket
// that the server's clock refills):
//
//   texts    chat lines and airplane command lines      4 a second, 16 at once
//   events   launches, damage, targets and weapon loads 40 a second, 80 at once
//   joins    join requests and test airplanes           1 in 5 seconds, 4 at once
//
// An honest client stays well within them: a person types a few lines a
// minute, a gun fires 13 rounds a second and each hit is one damage frame,
// a join follows a flight's end. At these rates the frames 31 clients can
// have relayed to one client in a frame of 25 ms come to about 3.3 KB of
// the 4 KB the project's client reads a frame, with the states of 32
// airplanes on top (docs/network.md).
//
// A frame over its budget is not passed on. The first of a run of them is
// answered with a warning for the client; a client that goes on, sending
// AVLIMIT_STRIKES frames over a budget with none within it between, is
// disconnected with the reason in the log.

enum {
    AVLIMIT_STRIKES = 16
};

enum AvLimitKind {
    AVLIMIT_FREE = -1,  // not relayed: not limited here
    AVLIMIT_TEXT = 0,
    AVLIMIT_EVENT = 1,
    AVLIMIT_JOIN = 2,
    AVLIMIT_KINDS = 3
};

// The budget a client's frame of that command draws on.
AvLimitKind AvLimitKindOf(int command);

class AvClientLimits
{
public:
    AvClientLimits();  // every budget full

    enum Verdict {
        PASS,    // within its budget
        OVER,    // over it: not passed on
        WARN,    // the first over it: not passed on, the client told
        REFUSE   // it went on: the client is to be disconnected
    };
    Verdict Take(int command);
    void Refill(double seconds);
    // The warning for the client and the reason for the log of a frame of
    // the command over its budget (texts, never formats).
    static const char *Warning(int command);
    static const char *Reason(int command);

private:
    double tokens[AVLIMIT_KINDS];
    int strikes[AVLIMIT_KINDS];  // frames over the budget since the last within it
};

#endif
