#ifndef AVCLIENTLIMITS_H
#define AVCLIENTLIMITS_H

// AvClientLimits: how fast one client may have the server pass things on to
// everyone, so that no client floods the others. Each kind of frame the
// server relays has a budget, a rate a second and a burst (a token bucket
// that the server's clock refills), counted in frames or in bytes:
//
//   texts    chat lines and airplane command lines        4 frames a second, 16 at once
//   events   launches, damage, targets and weapon loads   2,400 bytes a second, 4,800 at once
//   joins    join requests and test airplanes             1 in 5 seconds, 4 at once
//
// An honest client stays well within them: a person types a few lines a
// minute; a gun fires 13 rounds a second, 52 bytes each, and each hit is a
// damage frame of 28 bytes; a join follows a flight's end. At these rates
// the frames 31 clients can have relayed to one client come to 2.7 KB a
// frame of 25 ms (texts of at most 268 bytes), and with the states of 32
// airplanes (0.6 KB a frame) to 3.3 KB of the 4 KB the project's client
// reads a frame (docs/network.md).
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
    // One frame of the command, of that payload length.
    Verdict Take(int command, int length);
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
