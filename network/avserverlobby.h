#ifndef AVSERVERLOBBY_H
#define AVSERVERLOBBY_H

// AvServerLobby: the connections a server holds apart from its players'
// slots until they log on, so that strangers never keep players out.
//
// - A connection is read only as far as its first frame, and that frame
//   must be a log-on (AVNETCMD_LOGON, at most AVLOBBY_FRAME_MAX bytes):
//   anything else closes it with the reason in the log. A whole log-on
//   leaves the lobby for the session, which gives it a slot or refuses it.
// - At most AVLOBBY_PER_ADDRESS connections of one remote address and
//   AVLOBBY_PLACES in all wait; each closes after AVLOBBY_SECONDS.
// - A connection beyond these is refused at once (closed, not left
//   waiting), so every peer gets an answer. When every place is taken, a
//   newcomer from an address that holds fewer places than the address
//   holding most takes the oldest place of that address: however many
//   connections one address opens, a newcomer from another gets a place.
//
// Every refusal and close names the address and the reason in the log.
// The places are allocated once; nothing here allocates afterwards.

#include <vector>

#include "network/avnetframe.h"
#include "network/avnetlog.h"
#include "world/seams/avsocketsystem.h"

enum {
    AVLOBBY_PER_ADDRESS = 4,
    AVLOBBY_PLACES = 64,
    AVLOBBY_SECONDS = 30,
    AVLOBBY_FRAME_MAX = 256  // of a log-on's payload
};

// "a.b.c.d" into text (at least 16 bytes).
void AvFormatAddress(char *text, const AvNetAddress &address);

class AvServerLobby
{
public:
    AvServerLobby(AvSocketSystem &system, AvNetLog &log);
    ~AvServerLobby();  // closes what still waits
    AvServerLobby(const AvServerLobby &) = delete;
    AvServerLobby &operator=(const AvServerLobby &) = delete;

    // Holds a connection just accepted from the address and reads what it
    // sent already, so that a log-on that came with the connection leaves
    // at once (to take, as by Receive) and several clients of one address
    // may connect together: 1 when it was held, 0 when it was refused (and
    // closed).
    template <class Take>
    int Admit(int socket, const AvNetAddress &from, Take take);
    // Reads what waits on each connection, up to the end of its first
    // frame. Each whole log-on goes to take(socket, from, payload, length),
    // which owns the socket from then on.
    template <class Take>
    void Receive(Take take);
    // Counts dt seconds of every waiting connection and closes those that
    // waited AVLOBBY_SECONDS.
    void AdvanceClock(double dt);
    void CloseAll();
    int Count() const;
    int CountFrom(const AvNetAddress &address) const;

private:
    struct Place {
        int socket = AVSOCKET_NONE;  // AVSOCKET_NONE: free
        AvNetAddress from;
        double seconds = 0.0;
        unsigned order = 0;  // of admission: the oldest has the least
        int count = 0;       // bytes of the first frame read
        unsigned char bytes[4 + AVLOBBY_FRAME_MAX];
    };

    AvSocketSystem &system;
    AvNetLog &log;
    std::vector<Place> places;
    unsigned admitted = 0;

    Place *Hold(int socket, const AvNetAddress &from);
    template <class Take>
    void Hand(Place &p, Take take);
    Place *FreePlace();
    Place *OldestOfBusiestAddress(const AvNetAddress &newcomer);
    void Close(Place &p, const char *why);
    // 1 with the first frame whole, 0 while it is not, -1 once the place
    // was closed.
    int ReadFirstFrame(Place &p);
    int CheckHead(Place &p);
};

// The place is free before take runs: take may admit no connection, but
// it may read the lobby's counts.
template <class Take>
void AvServerLobby::Hand(Place &p, Take take)
{
    if (ReadFirstFrame(p) != 1) {
        return;
    }
    const int socket = p.socket;
    p.socket = AVSOCKET_NONE;
    take(socket, p.from, p.bytes + 4, p.count - 4);
}

template <class Take>
int AvServerLobby::Admit(int socket, const AvNetAddress &from, Take take)
{
    Place *p = Hold(socket, from);
    if (p != nullptr) {
        Hand(*p, take);
    }
    return p != nullptr ? 1 : 0;
}

template <class Take>
void AvServerLobby::Receive(Take take)
{
    for (Place &p : places) {
        if (p.socket != AVSOCKET_NONE) {
            Hand(p, take);
        }
    }
}

#endif
