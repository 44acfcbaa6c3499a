// The server session's commands: the screening of every payload, the
// log-on, errors, chat, the player list and the refused server stop; the
// commands about the flight go to the host.

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "core/kwlog.h"
#include "network/avnetcommand.h"
#include "network/avsocketserver.h"
#include "world/data/avflightconfig.h"

namespace {

// Names that differ only in letter case look alike in the chat and the
// player list.
bool SameUserName(const char *a, const char *b)
{
    for (; *a != 0 && *b != 0; ++a, ++b) {
        if (tolower((unsigned char)*a) != tolower((unsigned char)*b)) {
            return false;
        }
    }
    return *a == *b;
}

}  // namespace

// 1 when the payload may be handled. A connection that has not logged on
// may only log on; an unknown command or a payload not well formed drops
// the client.
int AvSocketServer::Screen(int slot, const unsigned char *payload, int length)
{
    int command = AvPayloadCommand(payload);
    if (records[slot].loggedOn != 1 && command != AVNETCMD_LOGON) {
        serverLog.AddF("Connection #%d sent command %d before logging on; closed.", slot, command);
        DisconnectUser(slot);
        return 0;
    }
    switch (AvClassifyFromClient(payload, length)) {
    case AVPAYLOAD_UNKNOWN:
        serverLog.AddF("Unknown or Unimplemented command [%d] is received", command);
        DropClient(slot, nullptr);
        return 0;
    case AVPAYLOAD_MALFORMED:
        serverLog.AddF("User %s has been disconnected: command %d with a malformed payload (%d bytes)",
                       records[slot].userName, command, length);
        DropClient(slot, nullptr);
        return 0;
    case AVPAYLOAD_IGNORED:
        return 0;
    case AVPAYLOAD_WELL_FORMED:
        break;
    }
    return 1;
}

// A frame over its client's limits is not passed on (a join over them is
// answered as refused); the client is told at the first and dropped when
// it goes on.
void AvSocketServer::Dispatch(int slot, const unsigned char *payload, int length)
{
    if (Screen(slot, payload, length) != 1) {
        return;
    }
    const int command = AvPayloadCommand(payload);
    records[slot].idleSeconds = 0.0;
    switch (records[slot].limits.Take(command, length)) {
    case AvClientLimits::PASS: break;
    case AvClientLimits::REFUSE: RefuseClient(slot, AvClientLimits::Reason(command)); return;
    case AvClientLimits::WARN:
        serverLog.AddF("User %s sends too fast; told: %s", records[slot].userName, AvClientLimits::Warning(command));
        SendTextToClient(slot, AvClientLimits::Warning(command));
        // fall through
    case AvClientLimits::OVER:
        if (command == AVNETCMD_JOINREQUEST) {
            SendBare(slot, AVNETCMD_JOINREJECTED);
        }
        return;
    }
    switch (command) {
    case AVNETCMD_LOGON: {
        AvNetLogOn logOn;
        AvDecodeLogOn(logOn, payload, length);
        ReceiveLogOn(slot, logOn.version, logOn.userName);
        break;
    }
    case AVNETCMD_ERROR: ReceiveError(slot, payload, length); break;
    case AVNETCMD_TEXTMESSAGE: ReceiveChat(slot, payload, length); break;
    case AVNETCMD_LISTPLAYERS: ReceiveListPlayers(slot); break;
    case AVNETCMD_KILLSERVER: ReceiveKillServer(slot); break;
    case AVNETCMD_TESTPACKET:
        serverLog.Add("Received Test Packet.");
        KwLog(KWLOG_INFO, "Packet Size=%d\n", length);
        break;
    default: host.ReceiveFlightCommand(*this, slot, payload, length); break;
    }
}

bool AvSocketServer::IsUserNameTaken(const char *name) const
{
    if (SameUserName(name, userName)) {
        return true;
    }
    for (const AvServerClientRecord &r : records) {
        if (r.loggedOn == 1 && SameUserName(name, r.userName)) {
            return true;
        }
    }
    return false;
}

// A second log-on on a logged-on connection would leave the client's
// airplane without an owner: it is an error, as is a refused version. A
// name already used by someone here (the server's operator too) is
// refused, so that nobody chats or shows in the player list as another;
// "nameless" names nobody and may come more than once.
int AvSocketServer::ReceiveLogOn(int slot, unsigned version, const char *name)
{
    char shown[AVNET_USERNAME_SIZE];
    bool nameless = name == nullptr || name[0] == 0 || strcmp(name, "USERNAME") == 0;
    snprintf(shown, sizeof(shown), "%s", nameless ? "nameless" : name);
    if (IsLoggedOn(slot) == 1) {
        serverLog.AddF("User %s logged on again; disconnected.", records[slot].userName);
        DropClient(slot, nullptr);
        return 0;
    }
    if (locked == 1) {
        serverLog.AddF("User %s is rejected because the server is locked.", shown);
        DisconnectUser(slot);
        return 0;
    }
    if (strcmp(shown, "nameless") != 0 && IsUserNameTaken(shown)) {
        serverLog.AddF("User %s is rejected because the name is taken.", shown);
        DisconnectUser(slot);
        return 0;
    }
    AvServerClientRecord &r = records[slot];
    r.loggedOn = 1;
    r.netVersion = version;
    memcpy(r.userName, shown, sizeof(shown));
    r.airplaneKey = AVEXISTENCE_NO_KEY;
    if (AvIsAcceptedClientVersion(version, config.sameVersionOnly) != 1) {
        return RefuseVersion(slot, version);
    }
    FlushClient(slot, 0);
    if (SendLogOnMessages(slot) != 1 || IsLoggedOn(slot) != 1) {
        return 0;
    }
    serverLog.AddF("User %s logged on.", shown);
    if (host.SendWorld(*this, slot) != 1) {
        DisconnectUser(slot);
        return 0;
    }
    return SendBare(slot, AVNETCMD_SCENERYDONE);
}

int AvSocketServer::RefuseVersion(int slot, unsigned version)
{
    SendVersion(slot);
    SendError(slot, AVNETERR_VERSION_CONFLICT);
    serverLog.Add("Connection is rejected because of versoin conflict.");
    serverLog.AddF("  SERVER NET-VERSION : %u", AVNET_VERSION);
    serverLog.AddF("  CLIENT NET-VERSION : %u", version);
    FlushClient(slot, 0);
    DisconnectUser(slot);
    return 0;
}

int AvSocketServer::SendLogOnMessages(int slot)
{
    int ok = SendVersion(slot) == 1 && SendAllowAAMAGM(slot, config.useMissile) == 1 &&
             SendAllowUnguided(slot, config.useUnguidedWeapon) == 1 &&
             SendShowUserName(slot, config.showUserName) == 1;
    if (ok && AvNetVersionHas(records[slot].netVersion, AVNETFEATURE_CONFIGLINE) == 1) {
        // Lines of the clients' flight-option language, in its own form.
        AvFlightOptions sent{};
        sent.radarAltitude = host.GetRadarAltitude();
        sent.noExternalAirplaneView = 1;
        char radar[64], noView[64];
        ok = AvFlightOptionLine(radar, sizeof(radar), sent, &AvFlightOptions::radarAltitude) == 1 &&
             AvFlightOptionLine(noView, sizeof(noView), sent, &AvFlightOptions::noExternalAirplaneView) == 1 &&
             (config.sendRadarAltitude == 0 || SendConfigLine(slot, radar) == 1) &&
             (config.noExternalAirplaneView == 0 || SendConfigLine(slot, noView) == 1);
    }
    return ok ? 1 : 0;
}

void AvSocketServer::ReceiveError(int slot, const unsigned char *payload, int length)
{
    static const char *const texts[] = {nullptr, "ERROR : Version Conflict.", "ERROR : Cannot add object.",
                                        "ERROR : Request is rejected."};
    unsigned code = 0;
    AvDecodeWordPayload(code, AVNETCMD_ERROR, payload, length);
    if (code >= 1 && code <= 3) {
        serverLog.Add(texts[code]);
    } else if (code == AVNETERR_FATAL) {
        serverLog.AddF("ERROR : Fatal error in the client %d.", slot);
    } else {
        serverLog.AddF("ERROR : Eror code %u", code);
    }
}

namespace {

// The text after a sender's name in parentheses at its start, if any.
const char *WithoutSender(const char *text)
{
    const char *close = text[0] == '(' ? strchr(text, ')') : nullptr;
    return close != nullptr ? close + 1 : text;
}

}  // namespace

// The sender is named by the server, from the log-on: whoever writes a name
// in front of the text cannot speak as someone else.
void AvSocketServer::ReceiveChat(int slot, const unsigned char *payload, int length)
{
    if (config.disableChat == 1) {
        SendTextToClient(slot, "** This Server Disables Chat. **");
        SendTextToClient(slot, "** Cannot Send the Message. **");
        return;
    }
    AvNetText received;
    AvDecodeText(received, payload, length);
    KwString line("(");
    line.Append(records[slot].userName);
    line.Append(")");
    line.Append(WithoutSender(received.text));
    if (line.Strlen() > AVNET_CHAT_MAX) {
        line.Set(AVNET_CHAT_MAX, line.GetArray());
    }
    serverLog.Add(line.GetArray());
    host.ShowMessage(line.GetArray());
    BroadcastTextMessage(line.GetArray());
}

void AvSocketServer::ReceiveListPlayers(int slot)
{
    unsigned char payload[AVNET_PAYLOAD_BUFFER];
    AvNetPlayer player;
    int iff;
    unsigned key;
    int flying = host.GetServerAirplane(key, iff);
    player.flags = AVNETPLAYER_SERVER | (flying == 1 ? AVNETPLAYER_FLYING | (unsigned)(iff & 255) << 16 : 0);
    player.id = flying == 1 ? key : 0;
    snprintf(player.name, sizeof(player.name), "%s", userName);
    SendToClient(slot, AvEncodePlayer(payload, player), payload);
    for (int other = 0; other < AVSERVER_SLOTS && IsLoggedOn(slot) == 1; ++other) {
        if (IsLoggedOn(other) != 1) {
            continue;
        }
        key = records[other].airplaneKey;
        flying = key != AVEXISTENCE_NO_KEY ? host.GetLiveAirplane(key, iff) : 0;
        player.flags = flying == 1 ? AVNETPLAYER_FLYING | (unsigned)(iff & 255) << 16 : 0;
        player.id = flying == 1 ? key : 0;
        snprintf(player.name, sizeof(player.name), "%s", records[other].userName);
        SendToClient(slot, AvEncodePlayer(payload, player), payload);
    }
}

// Only the person at the server ends the server session.
void AvSocketServer::ReceiveKillServer(int slot)
{
    serverLog.AddF("User %s asked to stop the server; refused.", records[slot].userName);
    SendError(slot, AVNETERR_REQUEST_REJECTED);
}
