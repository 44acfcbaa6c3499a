// The server session's slots: connections accepted, closed, dropped and
// timed out, and the framing of what they send.

#include "network/avsocketserver.h"

#include <stdio.h>

#include "network/avnetcommand.h"

AvSocketServer::AvSocketServer(const AvNetworkConfig &config, const char *name, AvServerHost *host,
                               AvSocketSystem &system)
    : KwSocketServer(config.port, AVSERVER_SLOTS, system), config(config), host(AvHostOrNone(host))
{
    BindTo(config.bindAddress);
    snprintf(userName, sizeof(userName), "%s", name != nullptr ? name : "");
    for (int i = 0; i < AVSERVER_SLOTS; ++i) {
        ResetRecord(i);
    }
}

AvServerClientRecord *AvSocketServer::Record(int slot)
{
    return (0 <= slot && slot < AVSERVER_SLOTS) ? &records[slot] : nullptr;
}

const AvServerClientRecord *AvSocketServer::Record(int slot) const
{
    return (0 <= slot && slot < AVSERVER_SLOTS) ? &records[slot] : nullptr;
}

void AvSocketServer::ResetRecord(int slot)
{
    AvServerClientRecord &r = records[slot];
    r.loggedOn = 0;
    r.userName[0] = 0;
    r.airplaneKey = AVEXISTENCE_NO_KEY;
    r.netVersion = 0;
    r.connectedTime = 0.0;
    r.serial = 0;
    r.received.Reset();
    r.queue.Clear();
}

int AvSocketServer::IsLoggedOn(int slot) const
{
    const AvServerClientRecord *r = Record(slot);
    return r != nullptr && r->loggedOn == 1 && IsClientConnected(slot) == 1 ? 1 : 0;
}

const char *AvSocketServer::GetClientName(int slot) const
{
    const AvServerClientRecord *r = Record(slot);
    return r != nullptr ? r->userName : "";
}

unsigned AvSocketServer::GetClientVersion(int slot) const
{
    const AvServerClientRecord *r = Record(slot);
    return r != nullptr ? r->netVersion : 0;
}

unsigned AvSocketServer::GetClientAirplane(int slot) const
{
    const AvServerClientRecord *r = Record(slot);
    return r != nullptr ? r->airplaneKey : AVEXISTENCE_NO_KEY;
}

unsigned AvSocketServer::GetClientSerial(int slot) const
{
    const AvServerClientRecord *r = Record(slot);
    return r != nullptr ? r->serial : 0;
}

int AvSocketServer::SetClientAirplane(int slot, unsigned key)
{
    if (IsLoggedOn(slot) != 1) {
        return 0;
    }
    records[slot].airplaneKey = key;
    return 1;
}

const AvSendQueue *AvSocketServer::GetQueue(int slot) const
{
    const AvServerClientRecord *r = Record(slot);
    return r != nullptr ? &r->queue : nullptr;
}

int AvSocketServer::TakeLargestQueue()
{
    int largest = 0;
    for (AvServerClientRecord &r : records) {
        int n = r.queue.TakeLargest();
        largest = n > largest ? n : largest;
    }
    return largest;
}

void AvSocketServer::AdvanceClock(double dt)
{
    for (int slot = 0; slot < AVSERVER_SLOTS; ++slot) {
        AvServerClientRecord &r = records[slot];
        if (IsClientConnected(slot) != 1 || r.loggedOn == 1) {
            continue;
        }
        r.connectedTime += dt;
        if (r.connectedTime >= AVSERVER_LOGON_SECONDS) {
            serverLog.AddF("Connection #%d did not log on within %d seconds; closed.", slot,
                           (int)AVSERVER_LOGON_SECONDS);
            DisconnectUser(slot);
        }
    }
}

int AvSocketServer::HandleAccepted(int slot)
{
    serverLog.AddF("Connection Request By #%d", slot);
    serverLog.Add("Waiting for login signal");
    ResetRecord(slot);
    records[slot].serial = ++connections;
    return 1;
}

int AvSocketServer::HandleClientClosed(int slot)
{
    serverLog.AddF("Connection Closed By #%d", slot);
    unsigned airplane = records[slot].airplaneKey;
    ResetRecord(slot);
    if (airplane != AVEXISTENCE_NO_KEY) {
        BroadcastAirplaneDead(airplane, 1);
    }
    return 1;
}

int AvSocketServer::HandleTerminating(int, int)
{
    return 1;
}

// The slot is freed before its airplane is announced, so the announcement
// neither goes to the leaving client nor can come back to it.
int AvSocketServer::DisconnectUser(int slot)
{
    AvServerClientRecord *r = Record(slot);
    if (r == nullptr) {
        return 0;
    }
    unsigned airplane = r->loggedOn == 1 ? r->airplaneKey : AVEXISTENCE_NO_KEY;
    DisconnectClient(slot);
    ResetRecord(slot);
    if (airplane != AVEXISTENCE_NO_KEY) {
        BroadcastAirplaneDead(airplane, 1);
    }
    return 1;
}

void AvSocketServer::RefuseClient(int slot, const char *reason)
{
    serverLog.AddF("User %s has been disconnected: %s", GetClientName(slot), reason);
    DropClient(slot, nullptr);
}

// The caller logged the reason. A farewell text and error 4 go out only as
// far as the queue has room and the connection takes them now.
void AvSocketServer::DropClient(int slot, const char *farewell)
{
    if (IsLoggedOn(slot) == 1) {
        unsigned char payload[AVNET_PAYLOAD_BUFFER];
        if (farewell != nullptr) {
            QueueIfRoom(slot, AvEncodeText(payload, farewell), payload);
        }
        QueueIfRoom(slot, AvEncodeWordPayload(payload, AVNETCMD_ERROR, AVNETERR_FATAL), payload);
        FlushClient(slot, 200);
    }
    DisconnectUser(slot);
}

// The handlers may drop this client, after which nothing of its record is
// touched.
int AvSocketServer::HandleReceived(int slot, int length, const unsigned char *data)
{
    unsigned declared = 0;
    int fed = records[slot].received.Feed(data, length, declared, [this, slot](const unsigned char *p, int n) {
        Dispatch(slot, p, n);
        return IsClientConnected(slot) == 1;
    });
    if (fed < 0) {
        serverLog.AddF("User %s has been disconnected due to fatal data loss or corruption (frame length %u)",
                       records[slot].userName, declared);
        DropClient(slot, "Fatal data loss or corruption.\n");
    }
    return 1;
}
