// The client session's sending and the answers it keeps.

#include "network/avsocketclient.h"

#include <stdio.h>
#include <string.h>

#include "core/kwlog.h"
#include "network/avairplanestatecodec.h"
#include "network/avnetcommand.h"
#include "network/avnetpayload.h"

// Queues the client's outgoing payloads and hands over the server's answers once each. The Send
// methods encode into a local buffer and pass it to SendToServer, which checks it, makes room and
// appends it to the queue; FlushQueue moves the queued bytes to the connection. The Take methods
// read and clear flags that the dispatch code sets.
AvSocketClient::AvSocketClient(int port, AvClientHost *host, AvSocketSystem &system)
    : KwSocketClient(port, system), host(AvHostOrNone(host))
{
}

int AvSocketClient::MakeRoom(int length, int command)
{
    if (queue.HasRoomFor(length) == 1) {
        return 1;
    }
    // Waits up to 200 ms for the connection to take bytes. A failed send empties the queue, which
    // also looks like room, so the ROOM case still asks IsConnected before the caller may append.
    FlushQueue(200);
    switch (queue.RoomAfterFlush(length, command, "Y1\n")) {
    case AvSendQueue::ROOM: return IsConnected();
    case AvSendQueue::DROP_FRAME: KwLog(KWLOG_INFO, "X3\n"); return 0;
    case AvSendQueue::STUCK: break;
    }
    KwLog(KWLOG_INFO, "X2\n");
    clientLog.Add("The send queue is full.");
    clientLog.Add("Cannot sustain the connection.");
    Disconnect();
    queue.Clear();
    return 0;
}

int AvSocketClient::SendToServer(int length, const unsigned char *payload)
{
    if (length < AVNET_PAYLOAD_MIN || length > AVNET_PAYLOAD_MAX) {
        clientLog.Add("Tried to send huge packet. (larger than queue)");
        return 0;
    }
    if (IsConnected() != 1) {
        return 0;
    }
    int command = AvPayloadCommand(payload);
    // Runs before room is measured, so whatever it removes counts as free space for the new
    // payload.
    queue.RemoveStatesLike(payload, length);
    if (MakeRoom(length, command) != 1) {
        return 0;
    }
    return queue.Append(payload, length);
}

int AvSocketClient::FlushQueue(int timeoutMs)
{
    if (queue.Length() == 0) {
        return 1;
    }
    int n = SendSome(queue.Bytes(), queue.Length(), timeoutMs);
    if (n < 0) {
        queue.Clear();
        return 0;
    }
    // A partial send is normal: with 100 bytes queued and 60 taken, 40 stay for the next flush and
    // the result is 0.
    queue.Consume(n);
    return queue.Length() == 0 ? 1 : 0;
}

int AvSocketClient::SendLogOn(const char *userName, unsigned version)
{
    AvNetLogOn logOn;
    snprintf(logOn.userName, sizeof(logOn.userName), "%s", userName != nullptr ? userName : "");
    logOn.version = version;
    unsigned char payload[AVNET_PAYLOAD_BUFFER];
    return SendToServer(AvEncodeLogOn(payload, logOn), payload);
}

int AvSocketClient::SendTextMessage(const char *text)
{
    unsigned char payload[AVNET_PAYLOAD_BUFFER];
    return SendToServer(AvEncodeText(payload, text), payload);
}

int AvSocketClient::SendRequest(int command)
{
    unsigned char payload[4];
    return SendToServer(AvEncodeBarePayload(payload, command), payload);
}

int AvSocketClient::SendJoinRequest(int iff, const char *airplane, const char *startPosition, int fuelPercent,
                                    int smoke)
{
    AvNetJoinRequest r;
    // Clears the fields that are not assigned below. Unlike the log-on name, both strings must be
    // non-null, since they go straight to snprintf.
    memset(&r, 0, sizeof(r));
    r.iff = iff;
    snprintf(r.airplane, sizeof(r.airplane), "%s", airplane);
    snprintf(r.startPosition, sizeof(r.startPosition), "%s", startPosition);
    r.hasLoad = 1;
    r.fuelPercent = fuelPercent;
    r.smoke = smoke;
    unsigned char payload[AVNET_PAYLOAD_BUFFER];
    return SendToServer(AvEncodeJoinRequest(payload, r), payload);
}

int AvSocketClient::SendLeaveAirplane(unsigned airplane, int flag)
{
    AvNetObjectEvent leave = {airplane, flag};
    unsigned char payload[12];
    return SendToServer(AvEncodeObjectEvent(payload, AVNETCMD_LEAVEAIRPLANE, leave), payload);
}

int AvSocketClient::UsesShortStates() const
{
    return AvNetVersionHas(serverVersion, AVNETFEATURE_SHORTSTATES);
}

int AvSocketClient::SendAirplaneState(const AvAirplaneNetState &state)
{
    unsigned char payload[AVAIRPLANESTATE_MAX_LENGTH];
    int length = UsesShortStates() == 1 ? AvEncodeAirplaneState(payload, state, 1) : 0;
    // Length 0 covers both a server without short states and a state the short form cannot hold;
    // either way the long form is sent.
    if (length == 0) {
        length = AvEncodeAirplaneState(payload, state, 0);
    }
    return SendToServer(length, payload);
}

int AvSocketClient::TakeJoinApproved()
{
    int was = joinApproved;
    joinApproved = 0;
    return was;
}

int AvSocketClient::TakeJoinRejected()
{
    int was = joinRejected;
    joinRejected = 0;
    return was;
}

int AvSocketClient::TakeServerView(unsigned &airplane, double &heading, double &pitch)
{
    int was = serverView;
    serverView = 0;
    // The outputs are written even when the result is 0 and then hold the previous answer or the
    // initial zeros, so callers must test the result first.
    airplane = serverAirplane;
    heading = viewHeading;
    pitch = viewPitch;
    return was;
}

// What the log held goes to the console first, so the last lines before
// the close are not lost.
int AvSocketClient::HandleServerClosed()
{
    for (int i = 0; i < clientLog.Count(); ++i) {
        host.Print(clientLog.Line(i));
    }
    // The printed lines are removed so that they are not shown twice; only the closing message
    // remains in the log.
    clientLog.Clear();
    clientLog.Add("Connection Closed by the Server.");
    queue.Clear();
    return 1;
}
