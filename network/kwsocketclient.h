#ifndef KWSOCKETCLIENT_H
#define KWSOCKETCLIENT_H

// KwSocketClient: one outgoing TCP connection over the socket seam
// (avsocketsystem.h), polled by its owner once per frame. Bytes that arrive
// are handed, unframed, to HandleReceived, at most KWSOCKET_RECEIVE_SIZE per
// Receive; the rest waits in the system for the next call.
//
// Sends follow the server's rules (kwsocketserver.h): SendSome reports the
// bytes taken so the caller keeps the rest, Send closes a connection that
// took only part of its buffer, and nothing is sent without a connection.

#include "network/kwsocketserver.h"

class KwSocketClient
{
public:
    explicit KwSocketClient(int port, AvSocketSystem &system = avSocketSystem.Get());
    virtual ~KwSocketClient();  // Terminate when started
    KwSocketClient(const KwSocketClient &) = delete;
    KwSocketClient &operator=(const KwSocketClient &) = delete;

    int Start();  // 1; 0 when already started or the system refused
    // Connects to a dotted address or a host name (avsocketsystem.h,
    // AvParseDottedAddress): 1 when connected; 0 when already connected, not
    // started, the address is invalid ("Invalid Address"), the name unknown
    // or the connection refused.
    int Connect(const char *host);
    // Waits up to timeoutMs for the connection to take bytes, then gives it
    // what it takes at once: the bytes taken, -1 when not connected or the
    // connection broke (it is then closed, HandleServerClosed called).
    int SendSome(const void *data, int length, int timeoutMs);
    int Send(int length, const void *data, int timeoutMs);  // 1 when every byte went
    int Receive();  // one read when data waits; 1
    int Disconnect();  // 1 when it was connected
    int IsConnected() const
    {
        return socket != AVSOCKET_NONE ? 1 : 0;
    }
    int IsStarted() const
    {
        return started;
    }
    int Terminate();  // 1; 0 when not started
    AvSocketSystem &GetSocketSystem() const
    {
        return system;
    }

protected:
    virtual int HandleReceived(int length, const unsigned char *data);  // prints the data; 1
    virtual int HandleServerClosed();  // prints that the server closed; 1

private:
    AvSocketSystem &system;
    unsigned char receiveBuffer[KWSOCKET_RECEIVE_SIZE];
    int started;
    int port;
    int socket;

    int ResolveHost(AvNetAddress &address, const char *host);
    void CloseBroken();
};

#endif
