// The socket seam (world/seams/avsocketsystem.h) on POSIX sockets, for native
// runs and benchmarks; installed before main. Handles are the descriptors.
// Connected and listening sockets are non-blocking; sends never raise
// SIGPIPE on a closed peer.

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/kwlog.h"
#include "world/seams/avsocketsystem.h"

namespace {

// Maps the socket seam onto IPv4 stream sockets. Listen, Accept and Connect each hand out a
// descriptor that has been made non-blocking, or AVSOCKET_NONE. Send and Receive then use
// WouldBlock to tell a socket with nothing to do yet (0) from a connection that is over (-1), and
// Wait is where a caller can pause between tries. The object holds no state of its own, so the
// caller owns each handle until Close.
bool MakeNonBlocking(int fd)
{
    // F_SETFL replaces the whole set of status flags, so the present ones are read first and kept.
    int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Takes over the descriptor: if it cannot be made non-blocking it is closed here, and the caller
// has nothing left to release.
int Ready(int fd)
{
    if (!MakeNonBlocking(fd)) {
        close(fd);
        return AVSOCKET_NONE;
    }
    return fd;
}

// Reads errno, so it must be called straight after the failed call. An interrupted call counts as
// one to try again.
bool WouldBlock()
{
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

// The four bytes are copied as they stand, first byte first, which is already network order; only
// the port is swapped. The port keeps its low 16 bits: 70000 becomes 4464.
sockaddr_in MakeAddress(const unsigned char byte[4], int port)
{
    sockaddr_in a;
    memset(&a, 0, sizeof(a));
    a.sin_family = AF_INET;
    a.sin_port = htons((unsigned short)(port & 0xffff));
    memcpy(&a.sin_addr.s_addr, byte, 4);
    return a;
}

class PosixSockets final : public AvSocketSystem
{
public:
    // POSIX sockets need no process-wide start, so this just reports success and Stop has nothing
    // to undo.
    int Start() override
    {
        return 1;
    }
    void Stop() override
    {
    }

    int Listen(int port, const AvNetAddress &address) override
    {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) {
            KwLog(KWLOG_INFO, "Error occuerd in socket(PF_INET,SOCK_STREAM,0);\n");
            return AVSOCKET_NONE;
        }
        int on = 1;
        // Lets a restarted program bind its port while old connections still linger in TIME_WAIT.
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        sockaddr_in a = MakeAddress(address.byte, port);
        if (bind(fd, (sockaddr *)&a, sizeof(a)) != 0) {
            close(fd);
            KwLog(KWLOG_INFO, "Error occured in bind()\n");
            return AVSOCKET_NONE;
        }
        if (listen(fd, AVSOCKET_BACKLOG) != 0 || !MakeNonBlocking(fd)) {
            close(fd);
            KwLog(KWLOG_INFO, "Error occured in listen()\n");
            return AVSOCKET_NONE;
        }
        return fd;
    }

    // No waiting connection and a failed accept both give AVSOCKET_NONE.
    int Accept(int listener) override
    {
        int fd = accept(listener, nullptr, nullptr);
        return fd < 0 ? AVSOCKET_NONE : Ready(fd);
    }

    int PeerAddress(int socket, AvNetAddress &address) override
    {
        sockaddr_in a;
        socklen_t size = sizeof(a);
        if (getpeername(socket, (sockaddr *)&a, &size) != 0 || a.sin_family != AF_INET) {
            return 0;
        }
        memcpy(address.byte, &a.sin_addr.s_addr, 4);
        return 1;
    }

    int Connect(const AvNetAddress &address, int port) override
    {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) {
            return AVSOCKET_NONE;
        }
        sockaddr_in a = MakeAddress(address.byte, port);
        // The socket is still blocking here, so the call returns once the connection stands or has
        // failed; Ready switches the mode afterwards.
        if (connect(fd, (sockaddr *)&a, sizeof(a)) != 0) {
            close(fd);
            return AVSOCKET_NONE;
        }
        return Ready(fd);
    }

    int Wait(int socket, int ways, int timeoutMs) override
    {
        pollfd p;
        p.fd = socket;
        p.events = (short)(((ways & AVSOCKET_READABLE) != 0 ? POLLIN : 0) | ((ways & AVSOCKET_WRITABLE) != 0 ? POLLOUT : 0));
        p.revents = 0;
        // A negative timeout would make poll wait without end, so anything below 1 becomes an
        // immediate check.
        int n = poll(&p, 1, timeoutMs > 0 ? timeoutMs : 0);
        // poll also reports errors and hang-ups nobody asked for; these give 1 too, and the next
        // Send or Receive shows them. A timeout and a failed poll both give 0.
        return n > 0 ? 1 : 0;
    }

    int Send(int socket, const void *data, int length) override
    {
        ssize_t n = send(socket, data, (size_t)length, MSG_NOSIGNAL);
        if (n < 0) {
            return WouldBlock() ? 0 : -1;
        }
        // May be less than length when the send buffer fills; the caller has to send the rest.
        return (int)n;
    }

    int Receive(int socket, void *buffer, int size) override
    {
        ssize_t n = recv(socket, buffer, (size_t)size, 0);
        if (n > 0) {
            return (int)n;
        }
        // recv gives 0 when the peer has closed, which becomes -1 here, so that 0 can mean nothing
        // has arrived yet.
        return n < 0 && WouldBlock() ? 0 : -1;
    }

    void Close(int socket) override
    {
        if (socket != AVSOCKET_NONE) {
            close(socket);
        }
    }

    int LookUpHost(const char *name, AvNetAddress *addresses, int max) override
    {
        addrinfo hints;
        memset(&hints, 0, sizeof(hints));
        hints.ai_family = AF_INET;
        // Without a socket type the resolver may list the same address once for each type.
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *found = nullptr;
        if (name == nullptr || getaddrinfo(name, nullptr, &hints, &found) != 0) {
            return 0;
        }
        int n = 0;
        for (addrinfo *a = found; a != nullptr && n < max; a = a->ai_next) {
            memcpy(addresses[n++].byte, &((sockaddr_in *)a->ai_addr)->sin_addr.s_addr, 4);
        }
        freeaddrinfo(found);
        return n;
    }

    int GetHostName(char *name, int size) override
    {
        if (name == nullptr || size <= 0 || gethostname(name, (size_t)size) != 0) {
            return 0;
        }
        // A name cut to fit may come back without its terminator.
        name[size - 1] = 0;
        return 1;
    }
};

PosixSockets posixSockets;

// The comma expression makes the registration run as part of static initialization; posixSockets
// is defined above it, so it is set up first.
const bool installed = (avSocketSystem.Set(&posixSockets), true);

}  // namespace
