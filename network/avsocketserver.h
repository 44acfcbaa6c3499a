#ifndef AVSOCKETSERVER_H
#define AVSOCKETSERVER_H

// AvSocketServer: the server session of network play over KwSocketServer,
// with 32 client slots. It frames what each client sends (avnetframe.h),
// dispatches the commands (avnetcommand.h), keeps a send queue per client
// (avsendqueue.h), logs clients on with their net versions, relays chat
// and answers player lists; commands about the flight's objects go to its
// host (avsessionhost.h).
//
// A client is a stranger until it logs on, and a bad peer never stops the
// session for the others:
// - Before its log-on a client may send only AVNETCMD_LOGON; anything else
//   closes its connection. A second log-on on the same connection, a frame
//   length outside 4..8188 bytes, an unknown command or a payload that is
//   not well formed for its command drops the client: the reason goes to
//   the log, the client gets error 4 where its queue has room, its airplane
//   is declared dead to everyone and the connection closes.
// - A connection that has not logged on within AVSERVER_LOGON_SECONDS of
//   its accepting closes (AdvanceClock).
// - The server stops only by its own operator: AVNETCMD_KILLSERVER from a
//   client is refused (error 3) and logged.
// - A chat line goes out under the sender's logged-on name; a name the
//   client put in front is removed.
// - Texts of peers are never formats, and every text is cut to its field.
// - A frame that must not be dropped is never lost quietly: a client whose
//   queue has no room for one even after a flush and after its droppable
//   frames went is dropped as above, to reconnect and start clean.
//
// Single-threaded: everything runs in the calling loop.

#include "network/avnetframe.h"
#include "network/avnetlog.h"
#include "network/avnetpayload.h"
#include "network/avnetworkconfig.h"
#include "network/avsendqueue.h"
#include "network/avsessionhost.h"
#include "network/kwsocketserver.h"

enum { AVSERVER_SLOTS = 32, AVSERVER_LOGON_SECONDS = 30 };

struct AvServerClientRecord
{
    int loggedOn;
    char userName[AVNET_USERNAME_SIZE];
    unsigned airplaneKey;  // AVEXISTENCE_NO_KEY when the client flies none
    unsigned netVersion;
    double connectedTime;  // s since accepted, while not logged on
    unsigned serial;       // of the connection: a new one on the slot gets another
    AvFrameAssembler received;
    AvSendQueue queue;
};

class AvSocketServer : public KwSocketServer
{
public:
    // The configuration and host must outlive the server (null host: one
    // without a flight). The user name is that of the person at the server.
    AvSocketServer(const AvNetworkConfig &config, const char *userName, AvServerHost *host = nullptr,
                   AvSocketSystem &system = avSocketSystem.Get());

    const char *GetUserName() const
    {
        return userName;
    }
    int IsLoggedOn(int slot) const;
    const char *GetClientName(int slot) const;  // "" for a free slot
    unsigned GetClientVersion(int slot) const;  // 0 for a free slot
    unsigned GetClientAirplane(int slot) const;
    unsigned GetClientSerial(int slot) const;  // 0 for a slot out of range
    // The airplane a logged-on client flies from now on (AVEXISTENCE_NO_KEY:
    // none): 0 for a slot not logged on.
    int SetClientAirplane(int slot, unsigned key);
    const AvSendQueue *GetQueue(int slot) const;  // null out of range
    // The longest any client's queue has been since the last call (bytes).
    int TakeLargestQueue();
    void SetLocked(int on)  // every new log-on refused
    {
        locked = on;
    }
    int IsLocked() const
    {
        return locked;
    }
    AvNetLog &GetLog()
    {
        return serverLog;
    }
    // Counts dt seconds of every connection waiting for its log-on and closes
    // those that waited AVSERVER_LOGON_SECONDS.
    void AdvanceClock(double dt);

    // ---- sending (to logged-on clients through their queues) ----
    // Queues a payload of 4..8188 bytes: 1 when queued; 0 for a client not
    // logged on, a payload too long, or a droppable frame with no room. A
    // newer airplane or ground state replaces the one queued for its object.
    int SendToClient(int slot, int length, const unsigned char *payload);
    int SendToAllExcept(int slot, int length, const unsigned char *payload);  // 1
    // Sends what the client's connection takes within the time-out: 1 when
    // the queue is then empty, 0 otherwise (the rest waits, a started frame
    // first).
    int FlushClient(int slot, int timeoutMs);
    int FlushAll(int timeoutMs);  // every logged-on client; 1
    // A frame ahead of the queued ones (after the rest of a started frame),
    // waiting up to 25 times 50 ms for the connection: 1 when it went or its
    // rest waits as the started frame. A connection that took nothing of it
    // by then is dropped (0).
    int SendPriority(int slot, int length, const unsigned char *payload);
    int SendBare(int slot, int command);
    int SendError(int slot, int code);
    // The log-on messages, by the priority path, each only to clients of
    // the versions that know it.
    int SendVersion(int slot);
    int SendAllowAAMAGM(int slot, int allowed);
    int SendAllowUnguided(int slot, int allowed);
    int SendShowUserName(int slot, int distance);
    int SendConfigLine(int slot, const char *line);
    // A text message; '%' doubled for clients that print texts as formats.
    int SendTextToClient(int slot, const char *text);
    int BroadcastTextMessage(const char *text);  // 1
    // An airplane state in the form the client reads: the short one (when
    // it could be made, shortLength above 0) for clients that know it, else
    // the long one.
    int SendAirplaneState(int slot, const unsigned char *longForm, int longLength, const unsigned char *shortForm,
                          int shortLength);
    // The airplane dead here (the host) and to every logged-on client.
    int BroadcastAirplaneDead(unsigned key, int flag);
    // Declares the client's airplane dead (flag 1), closes the connection and
    // frees the slot: 1; 0 out of range.
    int DisconnectUser(int slot);
    // A client that broke the rules: the reason into the log ("User %s has
    // been disconnected: <reason>"), error 4 where its queue has room, then
    // DisconnectUser. The reason is a text, never a format.
    void RefuseClient(int slot, const char *reason);
    // The log-on of a client (the name as received): 1 when accepted and
    // served, 0 when refused (the client is then disconnected).
    int ReceiveLogOn(int slot, unsigned version, const char *name);
    bool IsUserNameTaken(const char *name) const;  // by the operator or a logged-on user

protected:
    int HandleReceived(int slot, int length, const unsigned char *data) override;
    int HandleTerminating(int slot, int timeoutMs) override;
    int HandleAccepted(int slot) override;
    int HandleClientClosed(int slot) override;

private:
    const AvNetworkConfig &config;
    AvServerHost &host;
    char userName[AVNET_USERNAME_SIZE];
    int locked = 0;
    unsigned connections = 0;
    AvNetLog serverLog;
    AvServerClientRecord records[AVSERVER_SLOTS];

    AvServerClientRecord *Record(int slot);
    const AvServerClientRecord *Record(int slot) const;
    void ResetRecord(int slot);
    void Dispatch(int slot, const unsigned char *payload, int length);
    int Screen(int slot, const unsigned char *payload, int length);
    void DropClient(int slot, const char *farewell);
    int QueueIfRoom(int slot, int length, const unsigned char *payload);
    int MakeRoom(int slot, int length, int command);
    int FinishStarted(int slot, int timeoutMs);
    int SendLogOnMessages(int slot);
    int RefuseVersion(int slot, unsigned version);
    void ReceiveError(int slot, const unsigned char *payload, int length);
    void ReceiveChat(int slot, const unsigned char *payload, int length);
    void ReceiveListPlayers(int slot);
    void ReceiveKillServer(int slot);
};

#endif
