// The server session's sending: the queues with their room rules, the
// backlogs, the flushes, the priority path and the messages built on them.
// Nothing here waits for a connection: each send takes what it takes now.

#include <stdio.h>

#include "core/kwlog.h"
#include "network/avnetcommand.h"
#include "network/avsocketserver.h"

int AvSocketServer::QueueIfRoom(int slot, int length, const unsigned char *payload)
{
    return records[slot].queue.Append(payload, length);
}

namespace {

// The waiting frames of the queue move behind the backlog, where they keep
// their place in the stream: 1, or 0 (nothing moved) when it has no room.
int Spill(AvServerClientRecord &r)
{
    AvSendQueue &q = r.queue;
    if (q.Waiting() == 0 || r.backlog.Append(q.Bytes() + q.Started(), q.Waiting()) != 1) {
        return 0;
    }
    q.DropWaiting();
    return 1;
}

// Sends bytes from the front of what waits for the slot: the bytes taken,
// -1 when the connection broke.
int SendFront(KwSocketServer &server, int slot, AvServerClientRecord &r, const unsigned char *bytes, int length)
{
    int n = server.SendSome(slot, bytes, length, 0);
    r.taken += n > 0 ? n : 0;
    return n;
}

// The rest of a started frame, then the backlog: 1 when nothing stands any
// more before the queue's waiting frames.
int SendAhead(KwSocketServer &server, int slot, AvServerClientRecord &r)
{
    AvSendQueue &q = r.queue;
    if (q.Started() > 0) {
        int n = SendFront(server, slot, r, q.Bytes(), q.Started());
        if (n < 0) {
            return 0;
        }
        q.Consume(n);
        if (q.Started() > 0) {
            return 0;
        }
    }
    while (r.backlog.IsEmpty() != 1) {
        int n = SendFront(server, slot, r, r.backlog.Bytes(), r.backlog.Size());
        if (n <= 0) {
            return 0;
        }
        r.backlog.Consume(n);
    }
    return 1;
}

}  // namespace

// A full queue is flushed first; what still does not fit moves to the
// backlog; with the backlog full too, the queue's droppable frames go, then
// a new droppable frame is dropped, and a client with no room for one that
// must not be dropped is dropped itself (the peers would disagree from then
// on).
int AvSocketServer::MakeRoom(int slot, int length, int command)
{
    AvServerClientRecord &r = records[slot];
    if (r.queue.HasRoomFor(length) == 1) {
        return 1;
    }
    FlushClient(slot, 0);
    if (IsLoggedOn(slot) != 1) {
        return 0;
    }
    if (r.queue.HasRoomFor(length) == 1 || Spill(r) == 1) {
        return 1;
    }
    switch (r.queue.RoomAfterFlush(length, command, "X1\n")) {
    case AvSendQueue::ROOM: return 1;
    case AvSendQueue::DROP_FRAME: KwLog(KWLOG_INFO, "X3\n"); return 0;
    case AvSendQueue::STUCK: break;
    }
    KwLog(KWLOG_INFO, "X2\n");
    serverLog.AddF("User %s has been disconnected: the send queue is full.", r.userName);
    DropClient(slot, nullptr);
    return 0;
}

int AvSocketServer::SendToClient(int slot, int length, const unsigned char *payload)
{
    if (IsLoggedOn(slot) != 1) {
        KwLog(KWLOG_INFO, "Tried to send a packet to unlogged-on user.\n");
        serverLog.Add("Tried to send a packet to unlogged-on user.");
        return 0;
    }
    if (length < AVNET_PAYLOAD_MIN || length > AVNET_PAYLOAD_MAX) {
        serverLog.Add("Tried to send huge packet. (larger than queue)");
        return 0;
    }
    int command = AvPayloadCommand(payload);
    records[slot].queue.RemoveStatesLike(payload, length);
    if (MakeRoom(slot, length, command) != 1) {
        return 0;
    }
    return QueueIfRoom(slot, length, payload);
}

int AvSocketServer::SendToAllExcept(int slot, int length, const unsigned char *payload)
{
    for (int i = 0; i < AVSERVER_SLOTS; ++i) {
        if (i != slot && IsLoggedOn(i) == 1) {
            SendToClient(i, length, payload);
        }
    }
    return 1;
}

int AvSocketServer::FlushClient(int slot, int timeoutMs)
{
    if (IsLoggedOn(slot) != 1 || GetUnsent(slot) == 0) {
        return 0;
    }
    AvServerClientRecord &r = records[slot];
    if (SendAhead(*this, slot, r) != 1 || IsLoggedOn(slot) != 1) {
        return 0;
    }
    AvSendQueue &q = r.queue;
    if (q.Length() > 0) {
        int n = SendSome(slot, q.Bytes(), q.Length(), timeoutMs);
        if (n < 0) {
            return 0;  // the connection broke and was closed
        }
        r.taken += n;
        q.Consume(n);
    }
    return GetUnsent(slot) == 0 ? 1 : 0;
}

int AvSocketServer::FlushAll(int timeoutMs)
{
    for (int slot = 0; slot < AVSERVER_SLOTS; ++slot) {
        FlushClient(slot, timeoutMs);
    }
    return 1;
}

int AvSocketServer::SendPriority(int slot, int length, const unsigned char *payload)
{
    if (IsClientConnected(slot) != 1 || length < AVNET_PAYLOAD_MIN || length > AVNET_PAYLOAD_MAX) {
        return 0;
    }
    unsigned char frame[AVNET_FRAME_MAX];
    AvWriteFrame(frame, payload, length);
    AvServerClientRecord &r = records[slot];
    int sent = 0;
    if (SendAhead(*this, slot, r) == 1 && IsClientConnected(slot) == 1) {
        sent = SendFront(*this, slot, r, frame, length + 4);
    }
    if (IsClientConnected(slot) != 1) {
        return 0;
    }
    if (sent == length + 4 || r.backlog.Append(frame + sent, length + 4 - sent) == 1) {
        return 1;
    }
    // A client that misses a frame it relies on (a log-on answer, a field,
    // an object) is out of step with the server from then on: it is let go,
    // to log on again afresh.
    serverLog.Add("Could not send a priority packet.");
    serverLog.AddF("User %s has been disconnected: the send queue is full.", r.userName);
    DropClient(slot, nullptr);
    return 0;
}

int AvSocketServer::SendBare(int slot, int command)
{
    unsigned char payload[4];
    return SendToClient(slot, AvEncodeBarePayload(payload, command), payload);
}

int AvSocketServer::SendError(int slot, int code)
{
    unsigned char payload[8];
    return SendToClient(slot, AvEncodeWordPayload(payload, AVNETCMD_ERROR, (unsigned)code), payload);
}

namespace {

// A log-on message of one word, by the priority path, when the client knows
// it; 1 also when it does not.
int SendWordIf(AvSocketServer &server, int slot, AvNetFeature feature, int command, unsigned value)
{
    if (AvNetVersionHas(server.GetClientVersion(slot), feature) != 1) {
        return 1;
    }
    unsigned char payload[8];
    return server.SendPriority(slot, AvEncodeWordPayload(payload, command, value), payload);
}

}  // namespace

int AvSocketServer::SendVersion(int slot)
{
    return SendWordIf(*this, slot, AVNETFEATURE_VERSION, AVNETCMD_VERSION, AVNET_VERSION);
}

int AvSocketServer::SendAllowAAMAGM(int slot, int allowed)
{
    return SendWordIf(*this, slot, AVNETFEATURE_AIRPLANECOMMAND, AVNETCMD_ALLOWAAMAGM, allowed != 0 ? 1 : 0);
}

int AvSocketServer::SendAllowUnguided(int slot, int allowed)
{
    unsigned v = GetClientVersion(slot);
    if (allowed == 0 && AvNetVersionHas(v, AVNETFEATURE_UNGUIDEDTEXT) == 1) {
        return SendTextToClient(slot, "Unguided weapons are not allowed on this server.");
    }
    return SendWordIf(*this, slot, AVNETFEATURE_ALLOWUNGUIDED, AVNETCMD_ALLOWUNGUIDED, allowed != 0 ? 1 : 0);
}

int AvSocketServer::SendShowUserName(int slot, int distance)
{
    if (IsLoggedOn(slot) != 1) {
        return 0;
    }
    return SendWordIf(*this, slot, AVNETFEATURE_SHOWUSERNAME, AVNETCMD_SHOWUSERNAME, (unsigned)distance);
}

int AvSocketServer::SendConfigLine(int slot, const char *line)
{
    if (IsLoggedOn(slot) != 1 || AvNetVersionHas(GetClientVersion(slot), AVNETFEATURE_CONFIGLINE) != 1) {
        return 0;
    }
    unsigned char payload[AVNET_PAYLOAD_BUFFER];
    return SendPriority(slot, AvEncodeConfigLine(payload, line), payload);
}

int AvSocketServer::SendTextToClient(int slot, const char *text)
{
    unsigned char payload[AVNET_PAYLOAD_BUFFER];
    char doubled[AVNET_CHAT_MAX + 1];
    if (AvNetVersionHas(GetClientVersion(slot), AVNETFEATURE_PLAINTEXT) != 1) {
        AvDoublePercent(doubled, text);
        text = doubled;
    }
    return SendToClient(slot, AvEncodeText(payload, text), payload);
}

// Each form is encoded once; clients too old for chat get neither.
int AvSocketServer::BroadcastTextMessage(const char *text)
{
    unsigned char plain[AVNET_PAYLOAD_BUFFER], old[AVNET_PAYLOAD_BUFFER];
    char doubled[AVNET_CHAT_MAX + 1];
    AvDoublePercent(doubled, text);
    int plainLength = AvEncodeText(plain, text);
    int oldLength = AvEncodeText(old, doubled);
    for (int slot = 0; slot < AVSERVER_SLOTS; ++slot) {
        unsigned v = GetClientVersion(slot);
        if (IsLoggedOn(slot) != 1 || AvNetVersionHas(v, AVNETFEATURE_TEXTBROADCAST) != 1) {
            continue;
        }
        if (AvNetVersionHas(v, AVNETFEATURE_PLAINTEXT) == 1) {
            SendToClient(slot, plainLength, plain);
        } else {
            SendToClient(slot, oldLength, old);
        }
    }
    return 1;
}

int AvSocketServer::SendAirplaneState(int slot, const unsigned char *longForm, int longLength,
                                      const unsigned char *shortForm, int shortLength)
{
    if (shortLength > 0 && AvNetVersionHas(GetClientVersion(slot), AVNETFEATURE_SHORTSTATES) == 1) {
        return SendToClient(slot, shortLength, shortForm);
    }
    return SendToClient(slot, longLength, longForm);
}

int AvSocketServer::BroadcastAirplaneDead(unsigned key, int flag)
{
    host.KillAirplane(key);
    unsigned char payload[12];
    AvNetObjectEvent dead = {key, flag};
    int length = AvEncodeObjectEvent(payload, AVNETCMD_AIRPLANEDEAD, dead);
    for (int slot = 0; slot < AVSERVER_SLOTS; ++slot) {
        if (IsLoggedOn(slot) == 1) {
            SendToClient(slot, length, payload);
        }
    }
    return 1;
}
