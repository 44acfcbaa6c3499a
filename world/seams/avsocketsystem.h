#ifndef AVSOCKETSYSTEM_H
#define AVSOCKETSYSTEM_H

// AvSocketSystem: what network play needs of the system's TCP sockets. The
// session code (kwsocketserver.h, kwsocketclient.h and above) talks only to
// this interface; the platform installs the real one before main (Windows
// Sockets in the Windows build, POSIX sockets in the native build), and an
// in-memory one (avmemorysockets.h) lets tests and fuzz targets run servers
// and clients inside one process. Until one is installed the base answers
// as a system without a network: nothing starts, listens or connects.
//
// Sockets are small integer handles, AVSOCKET_NONE for none. Connected
// sockets never block: Send takes what the system's buffer holds now and
// Receive gives what has arrived; Wait is the only call that waits, for at
// most its time-out. A connection is either usable or broken: once Send or
// Receive has answered -1, the caller closes the socket.
//
// Implementations live as long as the program and are used from one thread.

#include "core/kwinterfaceslot.h"

enum { AVSOCKET_NONE = -1 };

// Connections a listener holds before they are accepted. The server accepts
// every waiting connection each frame and refuses what it cannot hold at
// once, so a burst of connections from one peer does not leave a
// newcomer's connect unanswered by the system.
enum { AVSOCKET_BACKLOG = 128 };

enum {
    AVSOCKET_READABLE = 1,  // Wait: data or the peer's close can be read
    AVSOCKET_WRITABLE = 2   // Wait: Send would take at least one byte, or fail
};

// An IPv4 address, most significant byte first (127.0.0.1 is {127, 0, 0, 1}).
struct AvNetAddress
{
    unsigned char byte[4];
};

// 0.0.0.0: a listener on it takes connections on every local address.
inline AvNetAddress AvEveryAddress()
{
    return AvNetAddress{{0, 0, 0, 0}};
}

class AvSocketSystem
{
public:
    // 1 when the system's sockets can be used; each success is paired with
    // one Stop.
    virtual int Start();
    virtual void Stop();
    // A socket listening on the local address (0.0.0.0, AvEveryAddress: on
    // every one) at the port (its low 16 bits) with a backlog of
    // AVSOCKET_BACKLOG; never blocks in Accept. AVSOCKET_NONE, after a message naming the call that
    // failed, when none can be made (an address this machine does not have
    // fails in bind).
    virtual int Listen(int port, const AvNetAddress &address);
    // The next connection waiting on the listener, or AVSOCKET_NONE at once
    // when none waits.
    virtual int Accept(int listener);
    // The remote address of a connection: 1 with it, 0 when the system
    // gives none (address untouched).
    virtual int PeerAddress(int socket, AvNetAddress &address);
    // A connection to the address and port (low 16 bits); AVSOCKET_NONE when
    // it cannot be made. Waits as long as the system's connect does.
    virtual int Connect(const AvNetAddress &address, int port);
    // 1 when the socket is ready for one of the ways asked for (a closed or
    // broken connection counts as ready: the next call reports it), 0 when
    // it did not become ready within timeoutMs (0: only looks).
    virtual int Wait(int socket, int ways, int timeoutMs);
    // Bytes taken from data (0 when the system takes none now), or -1 when
    // the connection is broken.
    virtual int Send(int socket, const void *data, int length);
    // Bytes received (1 to size), 0 when nothing has arrived, -1 when the
    // peer closed the connection or it broke.
    virtual int Receive(int socket, void *buffer, int size);
    virtual void Close(int socket);  // AVSOCKET_NONE does nothing
    // The addresses of a host name, at most max of them, in the order the
    // system gives; the count (0 when the name is unknown).
    virtual int LookUpHost(const char *name, AvNetAddress *addresses, int max);
    // This machine's host name in name (size bytes, terminated); 0 when the
    // system gives none.
    virtual int GetHostName(char *name, int size);

protected:
    ~AvSocketSystem() = default;
};

// The sockets the sessions use unless given others (kwinterfaceslot.h).
extern KwInterfaceSlot<AvSocketSystem> avSocketSystem;

// Reads a host text as a dotted IPv4 address. A text made of decimal digits
// and at most three points is dotted: 1 with the address when it has four
// numbers of 0 to 255, 0 when it has fewer numbers, an empty one or one
// above 255. Any other text is a host name to look up: -1, address untouched.
int AvParseDottedAddress(AvNetAddress &address, const char *text);

#endif
