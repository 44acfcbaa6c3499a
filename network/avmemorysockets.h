#ifndef AVMEMORYSOCKETS_H
#define AVMEMORYSOCKETS_H

// AvMemorySockets: the socket seam (avsocketsystem.h) inside one process,
// for tests and fuzz targets: servers listen on port numbers of this object,
// clients connect to them (at any address), and bytes pass through buffers
// that hold at most the capacity per direction, so a peer that does not read
// makes its sender's Send take less and then nothing, as a real socket does.
// Nothing waits: Wait answers at once whether the socket is ready.
//
// A connection a client makes waits in its listener's backlog (at most
// AVSOCKET_BACKLOG) until accepted; connecting to a port nobody listens on, or with a full
// backlog, fails. Closing one end lets the other read what was sent before
// and then -1; sending towards a closed end gives -1. Handles are never
// reused, so a closed handle stays invalid.

#include <vector>

#include "world/seams/avsocketsystem.h"

class AvMemorySockets final : public AvSocketSystem
{
public:
    explicit AvMemorySockets(int capacity = 65536);
    ~AvMemorySockets();
    AvMemorySockets(const AvMemorySockets &) = delete;
    AvMemorySockets &operator=(const AvMemorySockets &) = delete;

    int Start() override;
    void Stop() override;
    int Listen(int port, const AvNetAddress &address) override;
    int Accept(int listener) override;
    int PeerAddress(int socket, AvNetAddress &address) override;
    int Connect(const AvNetAddress &address, int port) override;  // from 127.0.0.1
    // A connection made from the local address given, which the server's
    // end sees as its peer's (tests of peers at several addresses).
    int ConnectFrom(const AvNetAddress &from, const AvNetAddress &address, int port);
    int Wait(int socket, int ways, int timeoutMs) override;
    int Send(int socket, const void *data, int length) override;
    int Receive(int socket, void *buffer, int size) override;
    void Close(int socket) override;
    // "localhost" is 127.0.0.1; no other name is known.
    int LookUpHost(const char *name, AvNetAddress *addresses, int max) override;
    int GetHostName(char *name, int size) override;  // "localhost"

    // Bytes sent towards the socket and not yet received (tests).
    int Pending(int socket) const;
    // Bytes the socket sent that its peer has not received yet (tests).
    int Unread(int socket) const;
    // Breaks the connection of the socket in both directions, as a network
    // failure would: both ends then answer -1 (tests).
    void Break(int socket);
    int Starts() const  // Start calls not yet paired with a Stop
    {
        return starts;
    }

private:
    struct End;
    std::vector<End *> ends;  // by handle; null once closed
    int capacity;
    int starts = 0;

    End *Get(int socket) const;
    End *Peer(const End &end) const;
    int Add(End *end);
};

#endif
