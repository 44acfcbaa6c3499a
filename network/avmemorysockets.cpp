// The in-memory socket system: each handle is an end; a connection is two
// ends that name each other, each holding what was sent towards it.

#include "network/avmemorysockets.h"

#include <string.h>

#include <algorithm>
#include <deque>

// One end of a connection, or a listener, told apart by the port. The peer is kept as a handle and
// looked up at each use, so an end that has been closed is found as null.
struct AvMemorySockets::End
{
    int port = -1;       // a listener's port; -1 for a connection's end
    int peer = AVSOCKET_NONE;
    AvNetAddress peerAddress = {{127, 0, 0, 1}};
    // Set on both ends by Break. Unlike a closed peer, it also stops the reading of bytes that
    // already arrived.
    bool broken = false;
    std::deque<unsigned char> inbound;  // sent towards this end, unread
    std::vector<int> backlog;           // a listener's waiting server ends
};

// At least one byte of capacity, so an empty buffer can always take something and a sender can
// make progress.
AvMemorySockets::AvMemorySockets(int capacity) : capacity(capacity > 0 ? capacity : 1)
{
}

AvMemorySockets::~AvMemorySockets()
{
    for (End *e : ends) {
        delete e;
    }
}

int AvMemorySockets::Start()
{
    ++starts;
    return 1;
}

void AvMemorySockets::Stop()
{
    --starts;
}

AvMemorySockets::End *AvMemorySockets::Get(int socket) const
{
    return (socket >= 0 && socket < (int)ends.size()) ? ends[socket] : nullptr;
}

AvMemorySockets::End *AvMemorySockets::Peer(const End &end) const
{
    return Get(end.peer);
}

int AvMemorySockets::Add(End *end)  // the new handle
{
    // The handle is the index. The table only grows and closed slots stay null, which keeps old
    // handles from naming a newer end.
    ends.push_back(end);
    return (int)ends.size() - 1;
}

// One host in memory: every address is this one, so the address is not kept.
int AvMemorySockets::Listen(int port, const AvNetAddress &)
{
    // Ports wrap to 16 bits here and in ConnectFrom alike: 65616 becomes 80. The result is never
    // negative, so it cannot match the -1 of a connection's end.
    port &= 0xffff;
    for (int i = 0; i < (int)ends.size(); ++i) {
        if (ends[i] != nullptr && ends[i]->port == port) {
            return AVSOCKET_NONE;  // the port is taken
        }
    }
    End *listener = new End;
    listener->port = port;
    return Add(listener);
}

int AvMemorySockets::Accept(int listener)
{
    End *l = Get(listener);
    if (l == nullptr || l->port < 0 || l->backlog.empty()) {
        return AVSOCKET_NONE;
    }
    // Oldest first. The end has been linked to its client since ConnectFrom, so bytes may already
    // wait in it.
    int accepted = l->backlog.front();
    l->backlog.erase(l->backlog.begin());
    return accepted;
}

int AvMemorySockets::PeerAddress(int socket, AvNetAddress &address)
{
    End *e = Get(socket);
    if (e == nullptr || e->port >= 0) {
        return 0;
    }
    address = e->peerAddress;
    return 1;
}

int AvMemorySockets::Connect(const AvNetAddress &address, int port)
{
    const AvNetAddress loopback = {{127, 0, 0, 1}};
    return ConnectFrom(loopback, address, port);
}

int AvMemorySockets::ConnectFrom(const AvNetAddress &from, const AvNetAddress &address, int port)
{
    port &= 0xffff;
    int listener = AVSOCKET_NONE;
    for (int i = 0; i < (int)ends.size(); ++i) {
        if (ends[i] != nullptr && ends[i]->port == port) {
            listener = i;
        }
    }
    // Checked before any end is made, so a failed connection uses up no handles.
    if (listener == AVSOCKET_NONE || ends[listener]->backlog.size() >= AVSOCKET_BACKLOG) {
        return AVSOCKET_NONE;
    }
    // With a listener at handle 0 and nothing else, the client becomes 1 and the server's end 2,
    // each naming the other. The client can send at once, before Accept.
    int client = Add(new End);
    int server = Add(new End);
    ends[client]->peer = server;
    ends[client]->peerAddress = address;
    ends[server]->peer = client;
    ends[server]->peerAddress = from;
    ends[listener]->backlog.push_back(server);
    return client;
}

int AvMemorySockets::Wait(int socket, int ways, int)
{
    End *e = Get(socket);
    if (e == nullptr) {
        return 0;
    }
    if (e->port >= 0) {
        return (ways & AVSOCKET_READABLE) != 0 && !e->backlog.empty() ? 1 : 0;
    }
    End *peer = Peer(*e);
    // A lost connection counts as ready whichever way was asked for, so the caller goes on to Send
    // or Receive and gets the -1 there.
    if (e->broken || peer == nullptr) {
        return 1;
    }
    bool readable = !e->inbound.empty();
    bool writable = (int)peer->inbound.size() < capacity;
    return ((ways & AVSOCKET_READABLE) != 0 && readable) || ((ways & AVSOCKET_WRITABLE) != 0 && writable) ? 1 : 0;
}

int AvMemorySockets::Send(int socket, const void *data, int length)
{
    End *e = Get(socket);
    End *peer = e != nullptr ? Peer(*e) : nullptr;
    if (e == nullptr || e->broken || peer == nullptr || length < 0) {
        return -1;
    }
    // With a capacity of 8 and 6 bytes unread, a Send of 5 takes 2 and returns 2; the caller must
    // send the rest later. A full buffer gives 0, not -1.
    int room = capacity - (int)peer->inbound.size();
    int n = length < room ? length : room;
    const unsigned char *bytes = (const unsigned char *)data;
    peer->inbound.insert(peer->inbound.end(), bytes, bytes + n);
    return n;
}

int AvMemorySockets::Receive(int socket, void *buffer, int size)
{
    End *e = Get(socket);
    if (e == nullptr || e->broken || size <= 0) {
        return -1;
    }
    if (e->inbound.empty()) {
        // Reached only when the queue is drained: -1 if the other end is closed, 0 if more may
        // still come.
        return Peer(*e) == nullptr ? -1 : 0;
    }
    int n = (int)e->inbound.size() < size ? (int)e->inbound.size() : size;
    std::copy(e->inbound.begin(), e->inbound.begin() + n, (unsigned char *)buffer);
    e->inbound.erase(e->inbound.begin(), e->inbound.begin() + n);
    return n;
}

void AvMemorySockets::Close(int socket)
{
    End *e = Get(socket);
    if (e == nullptr) {
        return;
    }
    // Closing a listener also closes the ends nobody accepted, so their clients see a closed peer.
    // Accepted ends have left the backlog and stay open.
    for (int waiting : e->backlog) {
        Close(waiting);
    }
    End *peer = Peer(*e);
    if (peer != nullptr) {
        // Only the link is cut; the other end keeps its unread bytes.
        peer->peer = AVSOCKET_NONE;
    }
    delete e;
    ends[socket] = nullptr;
}

void AvMemorySockets::Break(int socket)
{
    End *e = Get(socket);
    if (e == nullptr) {
        return;
    }
    e->broken = true;
    End *peer = Peer(*e);
    if (peer != nullptr) {
        peer->broken = true;
    }
}

int AvMemorySockets::Pending(int socket) const
{
    End *e = Get(socket);
    return e != nullptr ? (int)e->inbound.size() : 0;
}

int AvMemorySockets::Unread(int socket) const
{
    End *e = Get(socket);
    End *peer = e != nullptr ? Peer(*e) : nullptr;
    return peer != nullptr ? (int)peer->inbound.size() : 0;
}

int AvMemorySockets::LookUpHost(const char *name, AvNetAddress *addresses, int max)
{
    if (name == nullptr || strcmp(name, "localhost") != 0 || max < 1) {
        return 0;
    }
    const AvNetAddress loopback = {{127, 0, 0, 1}};
    addresses[0] = loopback;
    return 1;
}

int AvMemorySockets::GetHostName(char *name, int size)
{
    // Nine letters and the terminating zero need 10 bytes.
    if (name == nullptr || size < 10) {
        return 0;
    }
    strcpy(name, "localhost");
    return 1;
}
