/*
 * Keeps a single outgoing connection, with Start before Connect and Terminate to undo both. The
 * socket field alone tells whether there is a connection, so each path that closes it also sets it
 * to AVSOCKET_NONE. A failed read or write goes through CloseBroken, which notifies the virtual
 * handler, whereas a Disconnect by the owner notifies nobody.
 */
#include "network/kwsocketclient.h"

#include "core/kwlog.h"

KwSocketClient::KwSocketClient(int port, AvSocketSystem &system)
    : system(system), started(0), port(port), socket(AVSOCKET_NONE)
{
}

KwSocketClient::~KwSocketClient()
{
    if (started == 1) {
        Terminate();
    }
}

int KwSocketClient::Start()
{
    if (started == 1) {
        return 0;
    }
    if (system.Start() != 1) {
        KwLog(KWLOG_INFO, "Error occured in WSAStartup\n");
        return 0;
    }
    started = 1;
    socket = AVSOCKET_NONE;
    return 1;
}

int KwSocketClient::ResolveHost(AvNetAddress &address, const char *host)
{
    int dotted = AvParseDottedAddress(address, host);
    if (dotted == 0) {
        KwLog(KWLOG_INFO, "Invalid Address\n");
        return 0;
    }
    // A result of 1 means the text already gave the address; anything else but 0 is looked up as a
    // host name.
    return dotted == 1 || system.LookUpHost(host, &address, 1) == 1 ? 1 : 0;
}

int KwSocketClient::Connect(const char *host)
{
    AvNetAddress address;
    // The tests run left to right, so no name is looked up unless a connection can be attempted.
    if (started != 1 || IsConnected() == 1 || ResolveHost(address, host != nullptr ? host : "") != 1) {
        return 0;
    }
    const unsigned char *b = address.byte;
    KwLog(KWLOG_INFO, "Trying to : %d.%d.%d.%d\n", b[0], b[1], b[2], b[3]);
    socket = system.Connect(address, port);
    if (socket == AVSOCKET_NONE) {
        KwLog(KWLOG_INFO, "Error occured in connect()\n");
        return 0;
    }
    KwLog(KWLOG_INFO, "Connected.\n");
    return 1;
}

void KwSocketClient::CloseBroken()
{
    system.Close(socket);
    // Cleared before the handler runs, so the handler sees a closed client and cannot close the
    // same socket twice.
    socket = AVSOCKET_NONE;
    HandleServerClosed();
}

int KwSocketClient::SendSome(const void *data, int length, int timeoutMs)
{
    if (IsConnected() != 1) {
        return -1;
    }
    if (length <= 0 || system.Wait(socket, AVSOCKET_WRITABLE, timeoutMs) != 1) {
        return 0;
    }
    int n = system.Send(socket, data, length);
    if (n < 0) {
        CloseBroken();
    }
    return n;
}

int KwSocketClient::Send(int length, const void *data, int timeoutMs)
{
    int sent = 0;
    while (sent < length) {
        int n = SendSome((const unsigned char *)data + sent, length - sent, timeoutMs);
        if (n <= 0) {
            // With 60 of 100 bytes gone and no more taken, the stream would be left mid-message,
            // so it is closed. A timeout before the first byte leaves it open, and a negative n
            // was already closed by SendSome. The timeout applies to each wait, not to the whole
            // buffer.
            if (n == 0 && sent > 0) {
                CloseBroken();
            }
            return 0;
        }
        sent += n;
    }
    // Reached directly for a length of 0, which then just reports whether there is a connection.
    return IsConnected();
}

int KwSocketClient::Receive()
{
    if (IsConnected() != 1) {
        return 1;
    }
    int n = system.Receive(socket, receiveBuffer, KWSOCKET_RECEIVE_SIZE);
    if (n < 0) {
        CloseBroken();
    } else if (n > 0) {
        HandleReceived(n, receiveBuffer);
    }
    return 1;
}

int KwSocketClient::Disconnect()
{
    if (IsConnected() != 1) {
        return 0;
    }
    system.Close(socket);
    socket = AVSOCKET_NONE;
    return 1;
}

int KwSocketClient::Terminate()
{
    if (started != 1) {
        return 0;
    }
    // The socket has to be closed while the socket system is still running.
    Disconnect();
    system.Stop();
    started = 0;
    return 1;
}

int KwSocketClient::HandleReceived(int length, const unsigned char *data)
{
    KwLog(KWLOG_INFO, "Received Message From Server:\n");
    KwLog(KWLOG_INFO, "  %.*s\n", length, (const char *)data);
    return 1;
}

int KwSocketClient::HandleServerClosed()
{
    KwLog(KWLOG_INFO, "Connection closed by server.\n");
    return 1;
}
