#ifndef AVSOCKETCLIENT_H
#define AVSOCKETCLIENT_H

// AvSocketClient: the client session of network play over KwSocketClient.
// It frames what the server sends (avnetframe.h), dispatches the commands
// (avnetcommand.h), keeps the send queue towards the server (avsendqueue.h)
// and the server's version, weapon permissions and answers; commands about
// the flight's objects go to its host (avsessionhost.h).
//
// The client chose its server, but still bounds what it sends: a frame
// length outside 4..8188 bytes, an unknown command or a payload that is not
// well formed for its command closes the connection with the reason in the
// client log; texts are cut to their fields, counts to what the payload
// holds; a flight configuration line from the server reaches the host for
// this flight only. Texts of the server are never formats.
//
// The client speaks in the form its server reads: short airplane states only
// to a server whose version knows them.

#include "core/kwarray.h"
#include "core/kwstring.h"
#include "network/avnetframe.h"
#include "network/avnetlog.h"
#include "network/avsendqueue.h"
#include "network/avsessionhost.h"
#include "network/kwsocketclient.h"

struct AvAirplaneNetState;

class AvSocketClient : public KwSocketClient
{
public:
    // The host must outlive the client (null: one without a flight).
    explicit AvSocketClient(int port, AvClientHost *host = nullptr, AvSocketSystem &system = avSocketSystem.Get());

    // ---- sending ----
    // Queues a payload of 4..8188 bytes under the server's queue rules
    // (avsocketserver.h): 1 when queued. With no room for a frame that must
    // not be dropped the connection cannot go on and is closed.
    int SendToServer(int length, const unsigned char *payload);
    // Sends what the connection takes within the time-out: 1 when the queue
    // is then empty (the rest waits, a started frame first).
    int FlushQueue(int timeoutMs);
    int SendLogOn(const char *userName, unsigned version);
    int SendTextMessage(const char *text);
    int SendRequest(int command);  // a command alone (list players, environment, ...)
    int SendJoinRequest(int iff, const char *airplane, const char *startPosition, int fuelPercent, int smoke);
    int SendLeaveAirplane(unsigned airplane, int flag);
    // The own airplane's state, short when the server reads short states
    // and the state fits, long otherwise.
    int SendAirplaneState(const AvAirplaneNetState &state);
    int UsesShortStates() const;

    // ---- what the server said ----
    unsigned GetServerVersion() const  // 0 until AVNETCMD_VERSION
    {
        return serverVersion;
    }
    int AllowsGuidedMissiles() const
    {
        return allowGuided;
    }
    int AllowsUnguidedWeapons() const
    {
        return allowUnguided;
    }
    // Each flag is cleared when read.
    int TakeJoinApproved();
    int TakeJoinRejected();
    // 1 with the server's airplane and the view angles (rad) when the server
    // answered a view request.
    int TakeServerView(unsigned &airplane, double &heading, double &pitch);
    KwArray<KwString> &GetOfferedAirplanes()  // names of AVNETCMD_AIRPLANELIST
    {
        return offered;
    }
    AvNetLog &GetLog()
    {
        return clientLog;
    }
    const AvSendQueue &GetQueue() const
    {
        return queue;
    }

protected:
    int HandleReceived(int length, const unsigned char *data) override;
    int HandleServerClosed() override;

private:
    AvClientHost &host;
    AvNetLog clientLog;
    unsigned serverVersion = 0;
    int allowGuided = 1, allowUnguided = 1;
    int joinApproved = 0, joinRejected = 0, serverView = 0;
    unsigned serverAirplane = 0;
    double viewHeading = 0.0, viewPitch = 0.0;
    KwArray<KwString> offered;
    AvFrameAssembler received;
    AvSendQueue queue;

    int MakeRoom(int length, int command);
    void Refuse(const char *reason);
    int Dispatch(const unsigned char *payload, int length);
    void ReceiveError(const unsigned char *payload, int length);
    void CheckVersion(const unsigned char *payload, int length);
    void ReceivePermission(const unsigned char *payload, int length);
    void ReceiveText(const unsigned char *payload, int length);
    void ReceivePlayer(const unsigned char *payload, int length);
    void ReceiveShowUserName(const unsigned char *payload, int length);
    void ReceiveConfigLine(const unsigned char *payload, int length);
    void ReceiveAirplaneList(const unsigned char *payload, int length);
    void ReceiveServerView(const unsigned char *payload, int length);
};

#endif
