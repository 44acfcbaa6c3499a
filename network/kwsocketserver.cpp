/*
 * Runs a polled server whose connections live in a fixed array of slots, the slot index being the
 * client's identity in every call and handler. Start opens the listener, AcceptConnection passes a
 * new socket through HandleNewConnection to AdoptConnection, and Receive and the sends then work
 * on occupied slots. Handlers are virtual and run in the middle of these loops, so slot and
 * started state is read again after they return. A broken connection is reported through
 * HandleClientClosed, but one closed by DisconnectClient or Terminate is not.
 */
#include "network/kwsocketserver.h"

#include <string.h>

#include "core/kwlog.h"

KwSocketServer::KwSocketServer(int port, int maxClients, AvSocketSystem &system)
    : system(system), started(0), port(port), maxClients(maxClients > 0 ? maxClients : 0),
      listener(AVSOCKET_NONE), bindAddress(AvEveryAddress()), slotSockets(new int[maxClients > 0 ? maxClients : 1])
{
    for (int i = 0; i < this->maxClients; ++i) {
        slotSockets[i] = AVSOCKET_NONE;
    }
}

KwSocketServer::~KwSocketServer()
{
    if (started == 1) {
        Terminate();
    }
    // Freed last, because Terminate walks the slots.
    delete[] slotSockets;
}

int KwSocketServer::Start()
{
    if (started == 1) {
        return 0;
    }
    if (system.Start() != 1) {
        KwLog(KWLOG_INFO, "Error occured in WSAStartup\n");
        return 0;
    }
    listener = system.Listen(port, bindAddress);
    if (listener == AVSOCKET_NONE) {
        // Undoes the system start when listening fails, so started stays 0 and Start can be tried
        // again.
        system.Stop();
        return 0;
    }
    for (int i = 0; i < maxClients; ++i) {
        slotSockets[i] = AVSOCKET_NONE;
    }
    started = 1;
    return 1;
}

int KwSocketServer::MayAccept()
{
    for (int slot = 0; slot < maxClients; ++slot) {
        if (slotSockets[slot] == AVSOCKET_NONE) {
            return 1;
        }
    }
    return 0;
}

int KwSocketServer::AcceptConnection()
{
    // MayAccept is asked before the system's Accept, since accepting would already take the
    // connection out of the backlog.
    if (started != 1 || MayAccept() != 1) {
        return 0;
    }
    int socket = system.Accept(listener);
    if (socket == AVSOCKET_NONE) {
        return 0;
    }
    HandleNewConnection(socket);
    return 1;
}

void KwSocketServer::HandleNewConnection(int socket)
{
    // A socket that found no slot has no other owner here, so it is closed at once.
    if (AdoptConnection(socket) < 0) {
        system.Close(socket);
    }
}

int KwSocketServer::AdoptConnection(int socket)
{
    int slot = 0;
    while (slot < maxClients && slotSockets[slot] != AVSOCKET_NONE) {
        ++slot;
    }
    if (slot == maxClients || socket == AVSOCKET_NONE) {
        return -1;
    }
    // The slot is filled before HandleAccepted runs, so that handler can already send to the
    // client or disconnect it.
    slotSockets[slot] = socket;
    HandleAccepted(slot);
    return slot;
}

int KwSocketServer::Receive()
{
    if (started == 1) {
        ReceiveWaiting();
    }
    // started is tested for each slot because a handler may call Terminate, which ends the pass.
    for (int slot = 0; started == 1 && slot < maxClients; ++slot) {
        ReceiveSlot(slot);
    }
    return 1;
}

int KwSocketServer::ReadBudget(int, int spent)
{
    // Zero or less stops the reading of this slot until the next Receive.
    return KWSOCKET_SLOT_BUDGET - spent;
}

// The handler may close the slot (and nothing may reuse it meanwhile:
// connections are adopted before the slots are read), so the socket is
// looked up again before every read, and the budget asked again, as the
// handler may have changed it.
void KwSocketServer::ReceiveSlot(int slot)
{
    for (int spent = 0; slotSockets[slot] != AVSOCKET_NONE;) {
        const int budget = ReadBudget(slot, spent);
        if (budget <= 0) {
            return;
        }
        // The base budget is 16 * 4096 = 65536 bytes. With 65000 spent, 536 remain, so the read
        // asks for 536 rather than a full buffer.
        const int size = budget < KWSOCKET_RECEIVE_SIZE ? budget : KWSOCKET_RECEIVE_SIZE;
        int n = system.Receive(slotSockets[slot], receiveBuffer, size);
        if (n == 0) {
            return;
        }
        if (n < 0) {
            CloseBroken(slot);
            return;
        }
        spent += n;
        HandleReceived(slot, n, receiveBuffer);
    }
}

void KwSocketServer::CloseBroken(int slot)
{
    system.Close(slotSockets[slot]);
    // The slot is freed before the handler is told, so IsClientConnected gives 0 inside
    // HandleClientClosed.
    slotSockets[slot] = AVSOCKET_NONE;
    HandleClientClosed(slot);
}

int KwSocketServer::SendSome(int slot, const void *data, int length, int timeoutMs)
{
    if (IsClientConnected(slot) != 1) {
        return -1;
    }
    if (length <= 0 || system.Wait(slotSockets[slot], AVSOCKET_WRITABLE, timeoutMs) != 1) {
        return 0;
    }
    int n = system.Send(slotSockets[slot], data, length);
    if (n < 0) {
        CloseBroken(slot);
    }
    return n;
}

int KwSocketServer::Send(int slot, int length, const void *data, int timeoutMs)
{
    if (slot >= 0) {
        return SendWhole(slot, length, data, timeoutMs);
    }
    for (int i = 0; i < maxClients; ++i) {
        // Free slots are skipped and do not count as failures. When one slot fails, those before
        // it have already received the buffer and those after it get nothing.
        if (slotSockets[i] != AVSOCKET_NONE && SendWhole(i, length, data, timeoutMs) != 1) {
            return 0;
        }
    }
    return 1;
}

// Waits again while the slot keeps taking bytes; a slot that stops taking
// them with part of the buffer sent would read the next bytes from the
// middle of this buffer, so it is closed.
int KwSocketServer::SendWhole(int slot, int length, const void *data, int timeoutMs)
{
    int sent = 0;
    while (sent < length) {
        int n = SendSome(slot, (const unsigned char *)data + sent, length - sent, timeoutMs);
        if (n <= 0) {
            // Only a timeout after partial progress closes here: a negative n means SendSome found
            // the slot unconnected or closed it itself. A timeout with nothing sent leaves the
            // stream intact, so the slot stays open.
            if (n == 0 && sent > 0) {
                CloseBroken(slot);
            }
            return 0;
        }
        sent += n;
    }
    return IsClientConnected(slot);
}

int KwSocketServer::DisconnectClient(int slot)
{
    if (IsClientConnected(slot) != 1) {
        return 0;
    }
    system.Close(slotSockets[slot]);
    slotSockets[slot] = AVSOCKET_NONE;
    return 1;
}

int KwSocketServer::IsClientConnected(int slot) const
{
    // The range is tested first, which lets callers pass an index that has not been checked.
    return (0 <= slot && slot < maxClients && slotSockets[slot] != AVSOCKET_NONE) ? 1 : 0;
}

int KwSocketServer::Terminate()
{
    if (started != 1) {
        return 0;
    }
    for (int i = 0; i < maxClients; ++i) {
        // Free slots simply return 0. Clients and listener are closed before the system stops.
        DisconnectClient(i);
    }
    system.Close(listener);
    listener = AVSOCKET_NONE;
    system.Stop();
    started = 0;
    return 1;
}

// The data is printed with its length: a piece need not end in a zero.
int KwSocketServer::HandleReceived(int slot, int length, const unsigned char *data)
{
    KwLog(KWLOG_INFO, "SVR : Received a message from Client[%d]\n", slot);
    KwLog(KWLOG_INFO, "  \"%.*s\"\n", length, (const char *)data);
    return 1;
}

int KwSocketServer::HandleTerminating(int slot, int timeoutMs)
{
    static const char farewell[] = "  Connection Terminating.\n";
    // sizeof counts the terminating zero, so it is sent too. A negative slot sends the text to
    // every connected client.
    Send(slot, (int)sizeof(farewell), farewell, timeoutMs);
    return 1;
}

int KwSocketServer::HandleAccepted(int slot)
{
    KwLog(KWLOG_INFO, "SVR : Connection from Client[%d] is accepted\n", slot);
    return 1;
}

int KwSocketServer::HandleClientClosed(int slot)
{
    KwLog(KWLOG_INFO, "SVR : Connection closed from Client[%d]\n", slot);
    return 1;
}
