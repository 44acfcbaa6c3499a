#ifndef KWSOCKETSERVER_H
#define KWSOCKETSERVER_H

// KwSocketServer: a listening TCP server with a fixed number of client
// slots, over the socket seam (avsocketsystem.h). No threads: the owner
// polls it once per frame (AcceptConnection, Receive, sends). Bytes that
// arrive are handed, unframed, to HandleReceived; a derived class frames
// and dispatches them.
//
// Sends never lose their place in the stream: SendSome reports how many
// bytes the connection took, so the caller keeps the rest; Send, which has
// nowhere to keep a rest, closes a connection that took only part of its
// bytes. A connection found broken while sending is closed as one the peer
// closed (HandleClientClosed).
//
// Messages of this layer go to the log at the info level ("standard
// output").

#include "world/seams/avsocketsystem.h"

enum { KWSOCKET_RECEIVE_SIZE = 4096 };

class KwSocketServer
{
public:
    // Not started. The system is where sockets come from (the installed one
    // unless given).
    KwSocketServer(int port, int maxClients, AvSocketSystem &system = avSocketSystem.Get());
    virtual ~KwSocketServer();  // Terminate when started
    KwSocketServer(const KwSocketServer &) = delete;
    KwSocketServer &operator=(const KwSocketServer &) = delete;

    // The local address Start listens on (AvEveryAddress until set); a
    // server started already keeps listening where it was.
    void BindTo(const AvNetAddress &address)
    {
        bindAddress = address;
    }
    int Start();  // 1 listening; 0 when already started or the system refused
    // Accepts one waiting connection and hands it to HandleNewConnection,
    // which puts it into the first free slot: 1, else 0 (none waiting, or
    // MayAccept refused: every slot in use, it stays in the backlog).
    int AcceptConnection();
    // Puts a connection into the first free slot (HandleAccepted): the slot,
    // or -1 with every slot in use (the socket untouched).
    int AdoptConnection(int socket);
    // Reads what waits on every connected slot, in slot order, and hands each
    // piece to HandleReceived; a slot's peer that closed is freed and
    // HandleClientClosed called once. At most ReadBudget bytes per slot and
    // call, so no peer keeps the others waiting. Connections held outside
    // the slots are read first (ReceiveWaiting). 1.
    int Receive();
    // Waits up to timeoutMs for the slot to take bytes, then gives it what it
    // takes at once: the bytes taken (0 to length), -1 when the slot is not
    // connected or its connection broke (it is then closed).
    int SendSome(int slot, const void *data, int length, int timeoutMs);
    // The whole buffer to the slot (every connected slot for a negative
    // index, in order, stopping at the first that fails): 1 when every byte
    // went, 0 otherwise.
    int Send(int slot, int length, const void *data, int timeoutMs);
    int DisconnectClient(int slot);  // 1 when it was connected; 0 for a free slot or out of range
    int IsClientConnected(int slot) const;  // 0 out of range
    int GetMaxNumClient() const
    {
        return maxClients;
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

    enum { KWSOCKET_SLOT_BUDGET = 16 * KWSOCKET_RECEIVE_SIZE };

protected:
    // 1 when AcceptConnection may take a connection now; the base: while a
    // slot is free.
    virtual int MayAccept();
    // A connection just accepted; the base adopts it into a slot.
    virtual void HandleNewConnection(int socket);
    virtual void ReceiveWaiting()  // connections held outside the slots; the base holds none
    {
    }
    // The bytes the slot may still be read in this Receive, having been
    // read spent already; the base: KWSOCKET_SLOT_BUDGET in all.
    virtual int ReadBudget(int slot, int spent);
    // The base versions print what happened; each returns 1.
    virtual int HandleReceived(int slot, int length, const unsigned char *data);
    virtual int HandleTerminating(int slot, int timeoutMs);  // sends a farewell text
    virtual int HandleAccepted(int slot);
    virtual int HandleClientClosed(int slot);

private:
    AvSocketSystem &system;
    unsigned char receiveBuffer[KWSOCKET_RECEIVE_SIZE];
    int started;
    int port;
    int maxClients;
    int listener;
    AvNetAddress bindAddress;
    int *slotSockets;  // AVSOCKET_NONE for a free slot

    void ReceiveSlot(int slot);
    void CloseBroken(int slot);
    int SendWhole(int slot, int length, const void *data, int timeoutMs);
};

#endif
