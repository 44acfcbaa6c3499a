// The server session's slots: connections accepted into the lobby, given a
// slot at their log-on, closed, dropped, timed out, stalled or idle, and
// the framing of what they send.

#include "network/avsocketserver.h"

#include <stdio.h>

#include "network/avnetcommand.h"
#include "network/avnetpayload.h"

// Manages the server's client slots from first connection to release. A new socket waits in the
// lobby until a whole log-on arrives; Welcome then moves it into a slot and dispatches that
// log-on, and later data comes through HandleReceived. AdvanceClock watches logged-on clients for
// stalls and idleness. Removals decided here go through DropClient and DisconnectUser, which clear
// the slot's record before announcing that its airplane is dead.
AvSocketServer::AvSocketServer(const AvNetworkConfig &config, const char *name, AvServerHost *host,
                               AvSocketSystem &system)
    : KwSocketServer(config.port, AVSERVER_SLOTS, system), config(config), host(AvHostOrNone(host)),
      lobby(system, serverLog)
{
    BindTo(config.bindAddress);
    snprintf(userName, sizeof(userName), "%s", name != nullptr ? name : "");
    for (int i = 0; i < AVSERVER_SLOTS; ++i) {
        ResetRecord(i);
    }
}

// Gives null for a slot outside 0 to AVSERVER_SLOTS - 1, which lets the getters answer a bad slot
// with an empty name, 0 or no key instead of reading past the array.
AvServerClientRecord *AvSocketServer::Record(int slot)
{
    return (0 <= slot && slot < AVSERVER_SLOTS) ? &records[slot] : nullptr;
}

const AvServerClientRecord *AvSocketServer::Record(int slot) const
{
    return (0 <= slot && slot < AVSERVER_SLOTS) ? &records[slot] : nullptr;
}

// Returns a record to its unused state, including partly received frames and unsent data, so
// nothing of one client reaches the next in the same slot. It does not check the slot itself.
// Anything still needed, such as the name or airplane key, must be read first.
void AvSocketServer::ResetRecord(int slot)
{
    AvServerClientRecord &r = records[slot];
    r.loggedOn = 0;
    r.userName[0] = 0;
    r.airplaneKey = AVEXISTENCE_NO_KEY;
    r.netVersion = 0;
    r.serial = 0;
    r.idleSeconds = 0.0;
    r.stalledSeconds = 0.0;
    r.taken = r.takenBefore = 0;
    r.limits = AvClientLimits();
    r.received.Reset();
    r.queue.Clear();
    r.backlog.Clear();
}

int AvSocketServer::IsLoggedOn(int slot) const
{
    const AvServerClientRecord *r = Record(slot);
    // Both conditions matter: the record's flag can still be 1 after the connection has gone, and
    // a connected slot may not have logged on yet.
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

int AvSocketServer::GetUnsent(int slot) const
{
    const AvServerClientRecord *r = Record(slot);
    // Counts the send queue and the backlog together. The stall check, the idle clock and
    // ReadBudget all use this sum, so data in either place holds back reading.
    return r != nullptr ? r->queue.Length() + r->backlog.Size() : 0;
}

int AvSocketServer::TakeLargestQueue()
{
    int largest = 0;
    for (AvServerClientRecord &r : records) {
        // Every record is asked, whether or not a client is connected, and the largest single
        // answer is returned, not the sum.
        int n = r.queue.TakeLargest();
        largest = n > largest ? n : largest;
    }
    return largest;
}

void AvSocketServer::AdvanceClock(double dt)
{
    lobby.AdvanceClock(dt);
    for (int slot = 0; slot < AVSERVER_SLOTS; ++slot) {
        // Connections still in the lobby have no slot and are timed by the lobby's own clock
        // above.
        if (IsLoggedOn(slot) == 1) {
            CheckConnection(slot, dt);
        }
    }
}

// Ages one client by dt seconds and drops it if it has stopped reading or sending. The stall test
// comes first, and at most one of the two drops happens in a call.
void AvSocketServer::CheckConnection(int slot, double dt)
{
    AvServerClientRecord *found = Record(slot);
    if (found == nullptr) {
        return;
    }
    AvServerClientRecord &r = *found;
    r.limits.Refill(dt);
    if (GetUnsent(slot) < AVSERVER_READ_PAUSE) {
        r.idleSeconds += dt;  // while its frames wait unread, it is not idle
    }
    // Stall time grows only while data is waiting and the count of taken bytes has not moved since
    // the last call. With dt 0.5, three such calls give 1.5 seconds; one taken byte or an empty
    // queue sets it back to 0.
    r.stalledSeconds = GetUnsent(slot) > 0 && r.taken == r.takenBefore ? r.stalledSeconds + dt : 0.0;
    r.takenBefore = r.taken;
    if (r.stalledSeconds >= AVSERVER_STALL_SECONDS) {
        serverLog.AddF("User %s has been disconnected: it read nothing for %d seconds.", r.userName,
                       (int)AVSERVER_STALL_SECONDS);
        // No farewell text, since this client has not been reading.
        DropClient(slot, nullptr);
    } else if (config.idleSeconds > 0 && r.idleSeconds >= config.idleSeconds) {
        // Reached only when the configured limit is above 0, so 0 or less turns the idle time-out
        // off. The log line below has to precede the drop, which clears the user name it prints.
        char farewell[96];
        snprintf(farewell, sizeof(farewell), "** You sent nothing for %d seconds; logged out. **", config.idleSeconds);
        serverLog.AddF("User %s has been disconnected: it sent nothing for %d seconds.", r.userName,
                       config.idleSeconds);
        DropClient(slot, farewell);
    }
}

void AvSocketServer::HandleNewConnection(int socket)
{
    // Starts from a defined address because the result of PeerAddress is not checked.
    AvNetAddress from = AvEveryAddress();
    GetSocketSystem().PeerAddress(socket, from);
    lobby.Admit(socket, from, [this](int s, const AvNetAddress &a, const unsigned char *payload, int length) {
        Welcome(s, a, payload, length);
    });
}

namespace {

// What a refused connection is told, as far as it takes it now.
void SayAndClose(AvSocketSystem &system, int socket, const char *text, int error)
{
    // Room for two frames, each a payload with 4 bytes in front. A text payload of 40 bytes makes
    // the first frame 44 long, so the error frame starts at offset 44.
    unsigned char payload[AVNET_PAYLOAD_BUFFER], frames[2 * AVNET_PAYLOAD_BUFFER + 8];
    int n = AvEncodeText(payload, text);
    AvWriteFrame(frames, payload, n);
    int total = n + 4;
    n = AvEncodeWordPayload(payload, AVNETCMD_ERROR, (unsigned)error);
    AvWriteFrame(frames + total, payload, n);
    total += n + 4;
    // Both frames go out in one send, and the socket is closed whatever that send achieved.
    system.Send(socket, frames, total);
    system.Close(socket);
}

}  // namespace

void AvSocketServer::ReceiveWaiting()
{
    lobby.Receive([this](int socket, const AvNetAddress &from, const unsigned char *payload, int length) {
        Welcome(socket, from, payload, length);
    });
}

// A whole log-on from the lobby: it takes a free slot and is handled there.
void AvSocketServer::Welcome(int socket, const AvNetAddress &from, const unsigned char *payload, int length)
{
    char address[16];
    AvFormatAddress(address, from);
    // Checked before a slot is adopted, so a malformed log-on never occupies one.
    if (AvClassifyFromClient(payload, length) != AVPAYLOAD_WELL_FORMED) {
        serverLog.AddF("Connection from %s sent a malformed log-on (%d bytes); closed.", address, length);
        GetSocketSystem().Close(socket);
        return;
    }
    const int slot = AdoptConnection(socket);
    // No slot took the socket, so it must be closed here, which SayAndClose does. The log-on is
    // decoded only to name the user in the log.
    if (slot < 0) {
        AvNetLogOn logOn;
        AvDecodeLogOn(logOn, payload, length);
        serverLog.AddF("User %s from %s is rejected because every slot is taken.", logOn.userName, address);
        SayAndClose(GetSocketSystem(), socket, "** The server is full. **", AVNETERR_REQUEST_REJECTED);
        return;
    }
    Dispatch(slot, payload, length);
}

// A client whose answers wait is read no further until it has read them.
int AvSocketServer::ReadBudget(int slot, int spent)
{
    // Otherwise what remains of the budget after the bytes already spent; it reaches 0 when spent
    // equals AVSERVER_READ_BUDGET.
    return GetUnsent(slot) >= AVSERVER_READ_PAUSE ? 0 : AVSERVER_READ_BUDGET - spent;
}

int AvSocketServer::HandleAccepted(int slot)
{
    ResetRecord(slot);
    // Set after the reset, which zeroes it. The counter rises with each accepted client, so two
    // clients that use the same slot in turn can be told apart.
    records[slot].serial = ++connections;
    return 1;
}

int AvSocketServer::HandleClientClosed(int slot)
{
    serverLog.AddF("Connection Closed By #%d", slot);
    // Saved before ResetRecord replaces it with AVEXISTENCE_NO_KEY; otherwise the airplane's death
    // would not be broadcast.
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
    // Logged before the drop, because GetClientName returns the record's own buffer and dropping
    // the client empties it.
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
        // A time-out of 0 keeps one slow client from holding up the server; whatever is not taken
        // now is discarded with the record.
        FlushClient(slot, 0);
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
        // Asked after each payload because Dispatch may have dropped the client, and frames behind
        // the drop must not be handled.
        return IsClientConnected(slot) == 1;
    });
    if (fed < 0) {
        serverLog.AddF("User %s has been disconnected due to fatal data loss or corruption (frame length %u)",
                       records[slot].userName, declared);
        DropClient(slot, "Fatal data loss or corruption.\n");
    }
    return 1;
}
