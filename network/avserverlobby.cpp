/*
 * Keeps accepted connections in a fixed set of places until their first frame is in. Hold finds a
 * place or refuses the socket, ReadFirstFrame gathers the frame over as many calls as it takes,
 * and AdvanceClock closes what waited too long. A place is free exactly when its socket is
 * AVSOCKET_NONE; its other fields are stale from then until Hold fills it again.
 */
#include "network/avserverlobby.h"

#include <stdio.h>
#include <string.h>

#include "core/avpack.h"
#include "network/avnetcommand.h"

namespace {

bool SameAddress(const AvNetAddress &a, const AvNetAddress &b)
{
    return memcmp(a.byte, b.byte, 4) == 0;
}

}  // namespace

void AvFormatAddress(char *text, const AvNetAddress &a)
{
    snprintf(text, 16, "%d.%d.%d.%d", a.byte[0], a.byte[1], a.byte[2], a.byte[3]);
}

AvServerLobby::AvServerLobby(AvSocketSystem &system, AvNetLog &log) : system(system), log(log), places(AVLOBBY_PLACES)
{
}

AvServerLobby::~AvServerLobby()
{
    CloseAll();
}

int AvServerLobby::Count() const
{
    int n = 0;
    for (const Place &p : places) {
        n += p.socket != AVSOCKET_NONE ? 1 : 0;
    }
    return n;
}

int AvServerLobby::CountFrom(const AvNetAddress &address) const
{
    int n = 0;
    for (const Place &p : places) {
        n += p.socket != AVSOCKET_NONE && SameAddress(p.from, address) ? 1 : 0;
    }
    return n;
}

AvServerLobby::Place *AvServerLobby::FreePlace()
{
    for (Place &p : places) {
        if (p.socket == AVSOCKET_NONE) {
            return &p;
        }
    }
    return nullptr;
}

// Null unless taking a place from the address that holds most evens the
// places out.
AvServerLobby::Place *AvServerLobby::OldestOfBusiestAddress(const AvNetAddress &newcomer)
{
    // Hold asks only when no place is free, so each p.from is the address of a waiting connection
    // and not a stale one. A greater count starts over with that place; at an equal count the
    // lower order wins.
    Place *oldest = nullptr;
    int most = 0;
    for (Place &p : places) {
        const int n = CountFrom(p.from);
        if (n > most || (n == most && oldest != nullptr && p.order < oldest->order)) {
            most = n;
            oldest = &p;
        }
    }
    // With 1 place for the newcomer and 3 for the busiest address, 3 > 2 holds and the exchange
    // leaves 2 and 2. With 1 and 2 it would only swap the counts, so nothing is taken.
    return oldest != nullptr && most > CountFrom(newcomer) + 1 ? oldest : nullptr;
}

void AvServerLobby::Close(Place &p, const char *why)
{
    char from[16];
    AvFormatAddress(from, p.from);
    log.AddF("Connection from %s %s; closed.", from, why);
    system.Close(p.socket);
    p.socket = AVSOCKET_NONE;
}

void AvServerLobby::CloseAll()
{
    for (Place &p : places) {
        if (p.socket != AVSOCKET_NONE) {
            system.Close(p.socket);
            p.socket = AVSOCKET_NONE;
        }
    }
}

AvServerLobby::Place *AvServerLobby::Hold(int socket, const AvNetAddress &from)
{
    char text[16];
    AvFormatAddress(text, from);
    // The limit per address comes before the search, so an address at its limit gets no free place
    // and cannot push out another's connection either.
    Place *place = CountFrom(from) < AVLOBBY_PER_ADDRESS ? FreePlace() : nullptr;
    if (place == nullptr && CountFrom(from) < AVLOBBY_PER_ADDRESS) {
        place = OldestOfBusiestAddress(from);
        if (place != nullptr) {
            Close(*place, "waited while every place was taken; its place went to another address");
        }
    }
    if (place == nullptr) {
        if (CountFrom(from) >= AVLOBBY_PER_ADDRESS) {
            log.AddF("Connection from %s refused: %d of its connections wait for their log-on already.", text,
                     CountFrom(from));
        } else {
            log.AddF("Connection from %s refused: all %d places for connections before their log-on are taken.",
                     text, (int)AVLOBBY_PLACES);
        }
        system.Close(socket);
        return nullptr;
    }
    place->socket = socket;
    place->from = from;
    place->seconds = 0.0;
    place->order = ++admitted;
    place->count = 0;
    log.AddF("Connection Request By %s", text);
    log.Add("Waiting for login signal");
    return place;
}

void AvServerLobby::AdvanceClock(double dt)
{
    for (Place &p : places) {
        if (p.socket == AVSOCKET_NONE) {
            continue;
        }
        p.seconds += dt;
        if (p.seconds >= AVLOBBY_SECONDS) {
            char why[64];
            snprintf(why, sizeof(why), "did not log on within %d seconds", (int)AVLOBBY_SECONDS);
            Close(p, why);
        }
    }
}

// The length word once it is in, then the command: 1 while they may begin
// a log-on the place can hold, else the place is closed (0).
int AvServerLobby::CheckHead(Place &p)
{
    unsigned length = 0;
    AvDecodeUnsignedInt(length, p.bytes, p.bytes + 4);
    // After 4 bytes the command is not in yet, so it is presumed to be a log-on and the length
    // alone is judged; the call at 8 bytes judges both.
    int command = AVNETCMD_LOGON;
    if (p.count >= 8) {
        AvDecodeInt(command, p.bytes + 4, p.bytes + 8);
    }
    char why[96];
    // The upper limit also keeps the frame inside p.bytes, which has room for the 4 length bytes
    // and AVLOBBY_FRAME_MAX more.
    if (length < AVNET_PAYLOAD_MIN || length > AVLOBBY_FRAME_MAX) {
        snprintf(why, sizeof(why), "sent a frame of length %u before logging on", length);
    } else if (command != AVNETCMD_LOGON) {
        snprintf(why, sizeof(why), "sent command %d before logging on", command);
    } else {
        return 1;
    }
    Close(p, why);
    return 0;
}

// The head is read in two steps, the length word and then the command, so
// that each is checked as soon as it is in.
int AvServerLobby::ReadFirstFrame(Place &p)
{
    for (;;) {
        unsigned length = 0;
        if (p.count >= 8) {
            AvDecodeUnsignedInt(length, p.bytes, p.bytes + 4);
        }
        // The total count to reach next: for a payload of 100 bytes it is 4, then 8, then 104.
        // Below 8 bytes it is always more than p.count, so the test that follows is met only by a
        // whole frame. No byte beyond the first frame is asked for.
        const int want = p.count < 4 ? 4 : p.count < 8 ? 8 : 4 + (int)length;
        if (p.count == want) {
            return 1;
        }
        const int n = system.Receive(p.socket, p.bytes + p.count, want - p.count);
        if (n < 0) {
            Close(p, "went away before logging on");
            return -1;
        }
        // Nothing more for now: p.count keeps the progress and the next call goes on from there.
        if (n == 0) {
            return 0;
        }
        p.count += n;
        if ((p.count == 4 || p.count == 8) && CheckHead(p) != 1) {
            return -1;
        }
    }
}
