// The client session's commands: the screening of every payload from the
// server, the version check, permissions, errors, texts, player lines and
// the server's answers; the commands about the flight go to the host.

#include <stdio.h>

#include "core/kwlog.h"
#include "network/avnetcommand.h"
#include "network/avnetpayload.h"
#include "network/avsocketclient.h"

// Turns the server's byte stream into payloads and acts on each one. HandleReceived feeds the
// frame assembler, which calls Dispatch for a payload; Dispatch classifies it first, then updates
// the session's own state or passes it to the host. The Receive methods rely on that screening and
// do not check the decoders' results. Answers such as a join approval are kept as flags until the
// Take methods collect them.
int AvSocketClient::HandleReceived(int length, const unsigned char *data)
{
    unsigned declared = 0;
    // Dispatch can return 1 although the connection has ended, for instance when a host's reply
    // finds the send queue stuck and SendToServer disconnects. IsConnected is therefore asked as
    // well before going on to the next frame.
    int fed = received.Feed(data, length, declared, [this](const unsigned char *p, int n) {
        return Dispatch(p, n) == 1 && IsConnected() == 1;
    });
    if (fed < 0) {
        host.Print("Fatal data loss or corruption.");
        host.Print("Cannot sustain the connection.");
        clientLog.AddF("Frame length %u received.", declared);
        Disconnect();
    }
    // Buffers are cleared here, after Feed has returned, and not in Refuse, which runs inside
    // Feed's callback while the assembler is still working. The result 0 covers a refusal, a bad
    // frame length and a disconnect made by a handler.
    if (IsConnected() != 1) {
        received.Reset();
        queue.Clear();
        return 0;
    }
    return 1;
}

// Only logs and disconnects; the caller must still return 0 so that Dispatch reports the end of
// the connection.
void AvSocketClient::Refuse(const char *reason)
{
    clientLog.Add(reason);
    clientLog.Add("Connection closed.");
    Disconnect();
}

// 0 when the payload ended the connection.
int AvSocketClient::Dispatch(const unsigned char *payload, int length)
{
    int command = AvPayloadCommand(payload);
    // Must come before the switch below: the handlers decode without checking for failure. An
    // ignored payload returns 1, so it is skipped and the connection goes on.
    switch (AvClassifyFromServer(payload, length)) {
    case AVPAYLOAD_UNKNOWN:
        KwLog(KWLOG_INFO, "Unknown command %d\n", command);
        Refuse("Unknown or Unimplemented command is received.");
        return 0;
    case AVPAYLOAD_MALFORMED:
        clientLog.AddF("Command %d with a malformed payload (%d bytes) is received.", command, length);
        Refuse("The server's data cannot be read.");
        return 0;
    case AVPAYLOAD_IGNORED: return 1;
    case AVPAYLOAD_WELL_FORMED: break;
    }
    switch (command) {
    case AVNETCMD_ERROR: ReceiveError(payload, length); break;
    case AVNETCMD_VERSION: CheckVersion(payload, length); break;
    case AVNETCMD_ALLOWAAMAGM:
    case AVNETCMD_ALLOWUNGUIDED: ReceivePermission(payload, length); break;
    case AVNETCMD_TEXTMESSAGE: ReceiveText(payload, length); break;
    case AVNETCMD_LISTPLAYERS: ReceivePlayer(payload, length); break;
    case AVNETCMD_SHOWUSERNAME: ReceiveShowUserName(payload, length); break;
    case AVNETCMD_CONFIGLINE: ReceiveConfigLine(payload, length); break;
    case AVNETCMD_AIRPLANELIST: ReceiveAirplaneList(payload, length); break;
    case AVNETCMD_SERVERVIEW: ReceiveServerView(payload, length); break;
    case AVNETCMD_JOINAPPROVED: joinApproved = 1; break;
    case AVNETCMD_JOINREJECTED: joinRejected = 1; break;
    // Commands the session does not handle itself but which were classified as well formed belong
    // to the flight. The host gets the session too, so it can answer through it.
    default: host.ReceiveFlightCommand(*this, payload, length); break;
    }
    return 1;
}

void AvSocketClient::ReceiveError(const unsigned char *payload, int length)
{
    // An error from the server is only logged here; the connection is not closed by this method.
    // An unlisted code is shown as its number.
    unsigned code = 0;
    AvDecodeWordPayload(code, AVNETCMD_ERROR, payload, length);
    switch (code) {
    case AVNETERR_VERSION_CONFLICT:
        clientLog.Add("ERROR : Version Conflict.");
        clientLog.Add("Client and Server must use the same version.");
        break;
    case AVNETERR_CANNOT_ADD_OBJECT: clientLog.Add("ERROR : Cannot add object."); break;
    case AVNETERR_REQUEST_REJECTED: clientLog.Add("ERROR : Request is rejected."); break;
    case AVNETERR_FATAL: clientLog.Add("ERROR : Cannot sustain connection."); break;
    default: clientLog.AddF("ERROR : Eror code %u", code); break;
    }
}

// A differing version produces a warning, not a disconnect. The number is stored in either case,
// because UsesShortStates chooses the form of outgoing airplane states by it.
void AvSocketClient::CheckVersion(const unsigned char *payload, int length)
{
    static const char *const newer[] = {"**** VERSION CONFLICT ****", "Connection MAY BE REJECTED by the server",
                                        "or may experience incompatibilities during", "the game.",
                                        "I strongly recommend to download", "the latest version of WINGMERE2000.",
                                        ""};
    static const char *const older[] = {"**** VERSION CONFLICT ****", "The server is running an older version of",
                                        "WINGMERE2000.  Please ask him to download",
                                        "the latest version of WINGMERE2000.",
                                        "You or he may experience glitches during",
                                        "the game, or the connection MAY BE REJECTED.", ""};
    unsigned version = 0;
    AvDecodeWordPayload(version, AVNETCMD_VERSION, payload, length);
    clientLog.Add("Version check");
    clientLog.AddF("  SERVER NET-VERSION : %u", version);
    clientLog.AddF("  CLIENT NET-VERSION : %u", AVNET_VERSION);
    // A server one version ahead selects the first text and one version behind the second. Equal
    // versions also select the second, but the loop condition then fails at once and nothing is
    // added. Both arrays must keep seven entries to match the loop's bound.
    const char *const *lines = version > AVNET_VERSION ? newer : older;
    for (int i = 0; version != AVNET_VERSION && i < 7; ++i) {
        clientLog.Add(lines[i]);
    }
    serverVersion = version;
}

void AvSocketClient::ReceivePermission(const unsigned char *payload, int length)
{
    int command = AvPayloadCommand(payload);
    unsigned allowed = 0;
    AvDecodeWordPayload(allowed, command, payload, length);
    // One method serves both commands, and this chooses which flag is written.
    // AVNETCMD_ALLOWUNGUIDED with the value 0 clears allowUnguided, leaves allowGuided alone and
    // logs that the server doesn't allow unguided weapons; any non-zero value is stored as 1.
    bool guided = command == AVNETCMD_ALLOWAAMAGM;
    (guided ? allowGuided : allowUnguided) = allowed != 0 ? 1 : 0;
    char text[64];
    snprintf(text, sizeof(text), "The server %s %s.", allowed != 0 ? "allows" : "doesn't allow",
             guided ? "AAM/AGM" : "unguided weapons");
    clientLog.Add(text);
}

void AvSocketClient::ReceiveText(const unsigned char *payload, int length)
{
    AvNetText text;
    AvDecodeText(text, payload, length);
    // Uses Add and not AddF, so a percent sign in the server's text is not taken as a format.
    clientLog.Add(text.text);
    host.ShowMessage(text.text);
}

void AvSocketClient::ReceivePlayer(const unsigned char *payload, int length)
{
    AvNetPlayer player;
    AvDecodePlayer(player, payload, length);
    char line[AVNET_PLAYERNAME_MAX + 64];
    const char *server = (player.flags & AVNETPLAYER_SERVER) != 0 ? "(SERVER)" : "";
    // The id and IFF are printed only for a flying player; others get asterisks. The IFF sits in
    // bits 16 to 23 of the flags: 0x00020000 shifted right by 16 and masked with 255 gives 2.
    if ((player.flags & AVNETPLAYER_FLYING) != 0) {
        snprintf(line, sizeof(line), "[%04u] %s (IFF=%u) %s", player.id, player.name, (player.flags >> 16) & 255,
                 server);
    } else {
        snprintf(line, sizeof(line), "[****] %s (IFF=*) %s", player.name, server);
    }
    host.Print(line);
}

void AvSocketClient::ReceiveShowUserName(const unsigned char *payload, int length)
{
    unsigned distance = 0;
    AvDecodeWordPayload(distance, AVNETCMD_SHOWUSERNAME, payload, length);
    host.SetShowUserName((int)distance);
    KwLog(KWLOG_INFO, "CLI: Received Control Show User Name (%d)\n", (int)distance);
}

void AvSocketClient::ReceiveConfigLine(const unsigned char *payload, int length)
{
    AvNetConfigLine line;
    AvDecodeConfigLine(line, payload, length);
    host.ApplyConfigLine(line.line);
}

void AvSocketClient::ReceiveAirplaneList(const unsigned char *payload, int length)
{
    // Decodes straight into the array that GetOfferedAirplanes returns by reference, so a caller
    // holding that reference sees the change.
    AvDecodeAirplaneList(offered, payload, length);
}

void AvSocketClient::ReceiveServerView(const unsigned char *payload, int length)
{
    AvNetServerView view;
    AvDecodeServerView(view, AVNETCMD_SERVERVIEW, payload, length);
    // Copied into members for TakeServerView. A second answer that arrives before the first is
    // taken replaces it, since there is one set of values and one flag.
    serverAirplane = view.id;
    viewHeading = view.heading;
    viewPitch = view.pitch;
    serverView = 1;
}
