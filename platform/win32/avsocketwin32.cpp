// The socket seam (world/seams/avsocketsystem.h) on Windows Sockets; installed
// before main. Handles index a table of the system's sockets (a SOCKET does
// not fit an int on 64-bit Windows). Connected and listening sockets are
// non-blocking; every wait is a select on one socket.

#include <winsock2.h>

#include <string.h>

#include <vector>

#include "core/kwlog.h"
#include "world/seams/avsocketsystem.h"

namespace {

// Tells a call that only has to be tried again from one that failed. The error code belongs to the
// thread and later socket calls overwrite it, so ask straight after the failing call, as Send and
// Receive do.
bool WouldBlock()
{
    int e = WSAGetLastError();
    return e == WSAEWOULDBLOCK || e == WSAEINTR || e == WSAEINPROGRESS;
}

// The four bytes already stand in network order, so 127, 0, 0, 1 is copied as it is; only the port
// is swapped by htons. The mask keeps the port's low 16 bits: 65616 becomes 80.
sockaddr_in MakeAddress(const unsigned char byte[4], int port)
{
    sockaddr_in a;
    memset(&a, 0, sizeof(a));
    a.sin_family = AF_INET;
    a.sin_port = htons((u_short)(port & 0xffff));
    memcpy(&a.sin_addr.s_addr, byte, 4);
    return a;
}

bool MakeNonBlocking(SOCKET s)
{
    u_long on = 1;
    return ioctlsocket(s, FIONBIO, &on) == 0;
}

// Sockets enter the table through Add, from Listen directly and from Accept and Connect by way of
// Ready, and are looked up again with Get. A bad or closed handle reads as INVALID_SOCKET, which
// each method turns into its own failure result instead of passing it to the system.
class Win32Sockets final : public AvSocketSystem
{
public:
    int Start() override
    {
        // Each successful WSAStartup is counted by the system and needs its own WSACleanup, so
        // calls of Start and Stop have to pair up.
        WSADATA data;
        return WSAStartup(MAKEWORD(1, 1), &data) == 0 ? 1 : 0;
    }
    void Stop() override
    {
        WSACleanup();
    }

    int Listen(int port, const AvNetAddress &address) override
    {
        SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
        if (s == INVALID_SOCKET) {
            KwLog(KWLOG_INFO, "Error occuerd in socket(PF_INET,SOCK_STREAM,0);\n");
            return AVSOCKET_NONE;
        }
        sockaddr_in a = MakeAddress(address.byte, port);
        if (bind(s, (sockaddr *)&a, sizeof(a)) != 0) {
            closesocket(s);
            KwLog(KWLOG_INFO, "Error occured in bind()\n");
            return AVSOCKET_NONE;
        }
        // The listener must not block, since Accept calls accept without waiting first. A failure
        // of either step closes the socket here, before it has a handle.
        if (listen(s, AVSOCKET_BACKLOG) != 0 || !MakeNonBlocking(s)) {
            closesocket(s);
            KwLog(KWLOG_INFO, "Error occured in listen()\n");
            return AVSOCKET_NONE;
        }
        return Add(s);
    }

    int Accept(int listener) override
    {
        SOCKET l = Get(listener);
        SOCKET s = l != INVALID_SOCKET ? accept(l, nullptr, nullptr) : INVALID_SOCKET;
        // No caller waiting and a real failure give the same AVSOCKET_NONE. An accepted socket
        // gets its handle only after Ready has made it non-blocking.
        return s == INVALID_SOCKET ? AVSOCKET_NONE : Ready(s);
    }

    int PeerAddress(int socket, AvNetAddress &address) override
    {
        SOCKET s = Get(socket);
        sockaddr_in a;
        int size = sizeof(a);
        if (s == INVALID_SOCKET || getpeername(s, (sockaddr *)&a, &size) != 0 || a.sin_family != AF_INET) {
            return 0;
        }
        memcpy(address.byte, &a.sin_addr.s_addr, 4);
        return 1;
    }

    int Connect(const AvNetAddress &address, int port) override
    {
        SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
        if (s == INVALID_SOCKET) {
            return AVSOCKET_NONE;
        }
        sockaddr_in a = MakeAddress(address.byte, port);
        // The socket is still blocking here, so connect returns with the final outcome. Made
        // non-blocking earlier, it would report WSAEWOULDBLOCK and be closed as failed; Ready
        // therefore changes the mode afterwards.
        if (connect(s, (sockaddr *)&a, sizeof(a)) != 0) {
            closesocket(s);
            return AVSOCKET_NONE;
        }
        return Ready(s);
    }

    int Wait(int socket, int ways, int timeoutMs) override
    {
        SOCKET s = Get(socket);
        if (s == INVALID_SOCKET) {
            return 0;
        }
        fd_set read, write, broken;
        FD_ZERO(&read);
        FD_ZERO(&write);
        FD_ZERO(&broken);
        // The socket is watched for errors whatever ways asks for. This also gives select one
        // filled set when ways is 0, as Winsock refuses a call with none.
        FD_SET(s, &broken);
        if ((ways & AVSOCKET_READABLE) != 0) {
            FD_SET(s, &read);
        }
        if ((ways & AVSOCKET_WRITABLE) != 0) {
            FD_SET(s, &write);
        }
        timeval t;
        // Splits the milliseconds into seconds and microseconds: 1500 gives 1 and 500000. Zero or
        // a negative timeout polls and returns at once.
        t.tv_sec = timeoutMs > 0 ? timeoutMs / 1000 : 0;
        t.tv_usec = timeoutMs > 0 ? (timeoutMs % 1000) * 1000 : 0;
        // Winsock ignores the first argument. The 1 may also come from the error set, so it
        // doesn't promise that data can be moved; a timeout and a failed select both give 0.
        return select(0, &read, &write, &broken, &t) > 0 ? 1 : 0;
    }

    int Send(int socket, const void *data, int length) override
    {
        SOCKET s = Get(socket);
        int n = s != INVALID_SOCKET ? send(s, (const char *)data, length, 0) : SOCKET_ERROR;
        if (n == SOCKET_ERROR) {
            // 0 means try again later and -1 means the connection or handle is of no use. A count
            // below length is possible on a non-blocking socket, and the caller has to send the
            // rest.
            return s != INVALID_SOCKET && WouldBlock() ? 0 : -1;
        }
        return n;
    }

    int Receive(int socket, void *buffer, int size) override
    {
        SOCKET s = Get(socket);
        int n = s != INVALID_SOCKET ? recv(s, (char *)buffer, size, 0) : SOCKET_ERROR;
        if (n > 0) {
            return n;
        }
        // A recv of 0 is the peer's orderly close and becomes -1, so that 0 can mean nothing has
        // arrived yet. A size of 0 would also end here as -1.
        return n == SOCKET_ERROR && s != INVALID_SOCKET && WouldBlock() ? 0 : -1;
    }

    void Close(int socket) override
    {
        SOCKET s = Get(socket);
        if (s != INVALID_SOCKET) {
            closesocket(s);
            // Frees the slot for Add. The number may soon name another socket, so a handle must
            // not be used after its close; closing twice before that does nothing.
            sockets[(size_t)socket] = INVALID_SOCKET;
        }
    }

    int LookUpHost(const char *name, AvNetAddress *addresses, int max) override
    {
        hostent *h = name != nullptr ? gethostbyname(name) : nullptr;
        // The copies below take 4 bytes per address, so an answer of another family or length is
        // refused.
        if (h == nullptr || h->h_addrtype != AF_INET || h->h_length != 4) {
            return 0;
        }
        int n = 0;
        // The system's list ends with a null pointer; max stops the copy earlier when the caller's
        // array is shorter.
        for (; n < max && h->h_addr_list[n] != nullptr; ++n) {
            memcpy(addresses[n].byte, h->h_addr_list[n], 4);
        }
        return n;
    }

    int GetHostName(char *name, int size) override
    {
        if (name == nullptr || size <= 0 || gethostname(name, size) != 0) {
            return 0;
        }
        name[size - 1] = 0;
        return 1;
    }

private:
    std::vector<SOCKET> sockets;  // by handle; INVALID_SOCKET once closed

    int Add(SOCKET s)
    {
        // The lowest free slot is taken first: with handles 0, 1 and 2 in use, closing 1 makes the
        // next socket 1 again. The table grows only when no slot is free.
        for (size_t i = 0; i < sockets.size(); ++i) {
            if (sockets[i] == INVALID_SOCKET) {
                sockets[i] = s;
                return (int)i;
            }
        }
        sockets.push_back(s);
        return (int)sockets.size() - 1;
    }
    SOCKET Get(int socket) const
    {
        return (socket >= 0 && (size_t)socket < sockets.size()) ? sockets[(size_t)socket] : INVALID_SOCKET;
    }
    int Ready(SOCKET s)
    {
        // On failure the socket is closed here, so callers give up ownership of it either way.
        if (!MakeNonBlocking(s)) {
            closesocket(s);
            return AVSOCKET_NONE;
        }
        return Add(s);
    }
};

Win32Sockets win32Sockets;

// The constant exists for its initialiser, which runs Set before main. It stands below
// win32Sockets because objects in one file are initialised in the order of their definition.
const bool installed = (avSocketSystem.Set(&win32Sockets), true);

}  // namespace
