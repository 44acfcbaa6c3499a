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
// - Connections wait for their log-on apart from the slots, a few per
//   remote address (avserverlobby.h), and may send only AVNETCMD_LOGON;
//   anything else closes them. A whole log-on takes a free slot, or is
//   refused at once when every slot is taken. A connection that has not
//   logged on within AVSERVER_LOGON_SECONDS of its accepting closes
//   (AdvanceClock).
// - A second log-on on the same connection, a frame length outside
//   4..8188 bytes, an unknown command or a payload that is not well formed
//   for its command drops the client: the reason goes to the log, the
//   client gets error 4 where its queue has room, its airplane is declared
//   dead to everyone and the connection closes.
// - Every client is served alike: at most AVSERVER_READ_BUDGET bytes of
//   it are read a frame, none while AVSERVER_READ_PAUSE bytes or more of
//   the server's wait for it (its requests wait in the system until it has
//   read the answers), and what it may have relayed to everyone is held to
//   the rates of avclientlimits.h.
// - Nothing waits for a client: every send takes what the connection takes
//   now. What its queue cannot hold waits in its backlog (avsendbacklog.h)
//   in stream order. A client whose backlog would pass
//   AVSERVER_BACKLOG_MAX bytes, or whose connection took nothing for
//   AVSERVER_STALL_SECONDS while bytes waited for it, is dropped.
// - A logged-on client that sent no command for the configuration's idle
//   time (IDLELOGOUT) is logged out; the time it waits to be read (its
//   answers unread) does not count.
// - The server stops only by its own operator: AVNETCMD_KILLSERVER from a
//   client is refused (error 3) and logged.
// - A chat line goes out under the sender's logged-on name; a name the
//   client put in front is removed.
// - Texts of peers are never formats, and every text is cut to its field.
// - A frame that must not be dropped is never lost quietly: a client whose
//   backlog is full, and whose queue has no room for one even after its
//   droppable frames went, is dropped as above, to reconnect and start
//   clean.
//
// Single-threaded: everything runs in the calling loop.

#include "network/avclientlimits.h"
#include "network/avnetframe.h"
#include "network/avnetlog.h"
#include "network/avnetpayload.h"
#include "network/avnetworkconfig.h"
#include "network/avsendbacklog.h"
#include "network/avsendqueue.h"
#include "network/avserverlobby.h"
#include "network/avsessionhost.h"
#include "network/kwsocketserver.h"

enum {
    AVSERVER_SLOTS = 32,
    AVSERVER_LOGON_SECONDS = AVLOBBY_SECONDS,
    // An honest client sends a few hundred bytes a frame, and at most its
    // queue and a started frame.
    AVSERVER_READ_BUDGET = 2 * AVNET_FRAME_MAX,
    AVSERVER_READ_PAUSE = 32768,
    // Four times the world a client of 32 airplanes is sent at its log-on.
    AVSERVER_BACKLOG_MAX = 262144,
    AVSERVER_STALL_SECONDS = 10,
    AVSERVER_ACCEPTS_PER_FRAME = 256
};

struct AvServerClientRecord
{
    int loggedOn;
    char userName[AVNET_USERNAME_SIZE];
    unsigned airplaneKey;  // AVEXISTENCE_NO_KEY when the client flies none
    unsigned netVersion;
    unsigned serial;       // of the connection: a new one on the slot gets another
    double idleSeconds;    // since the last command taken from it
    double stalledSeconds; // its connection took nothing while bytes waited for it
    long long taken, takenBefore;  // bytes its connection took, now and at the last clock
    AvClientLimits limits;
    AvFrameAssembler received;
    AvSendQueue queue;
    AvSendBacklog backlog{AVSERVER_BACKLOG_MAX};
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
    int GetUnsent(int slot) const;  // bytes of the queue and the backlog; 0 out of range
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
    // Counts dt seconds: closes the connections that waited
    // AVSERVER_LOGON_SECONDS for their log-on, refills the clients' limits,
    // drops those whose connection stalled and logs out the idle ones.
    void AdvanceClock(double dt);
    int CountWaiting() const  // connections waiting for their log-on
    {
        return lobby.Count();
    }

    // ---- sending (to logged-on clients through their queues) ----
    // Queues a payload of 4..8188 bytes: 1 when queued; 0 for a client not
    // logged on, a payload too long, or a droppable frame with no room. A
    // newer airplane or ground state replaces the one queued for its object.
    int SendToClient(int slot, int length, const unsigned char *payload);
    int SendToAllExcept(int slot, int length, const unsigned char *payload);  // 1
    // Sends what the client's connection takes: the rest of a started
    // frame, the backlog, then the queue, the queue waiting up to the
    // time-out for the connection (the server's loop gives 0). 1 when
    // everything went, 0 otherwise (the rest waits in order).
    int FlushClient(int slot, int timeoutMs);
    int FlushAll(int timeoutMs);  // every logged-on client; 1
    // A frame ahead of the queued ones (after the rest of a started frame
    // and the backlog), sent as far as the connection takes it now; the rest
    // waits at the end of the backlog. 1; 0 when the client was dropped (its
    // backlog full) or is not connected.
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
    int MayAccept() override  // the lobby holds or refuses every connection
    {
        return 1;
    }
    void HandleNewConnection(int socket) override;
    void ReceiveWaiting() override;
    int ReadBudget(int slot, int spent) override;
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
    AvServerLobby lobby;
    AvServerClientRecord records[AVSERVER_SLOTS];

    AvServerClientRecord *Record(int slot);
    const AvServerClientRecord *Record(int slot) const;
    void ResetRecord(int slot);
    void Dispatch(int slot, const unsigned char *payload, int length);
    int Screen(int slot, const unsigned char *payload, int length);
    void DropClient(int slot, const char *farewell);
    void Welcome(int socket, const AvNetAddress &from, const unsigned char *payload, int length);
    void CheckConnection(int slot, double dt);
    int QueueIfRoom(int slot, int length, const unsigned char *payload);
    int MakeRoom(int slot, int length, int command);
    int SendLogOnMessages(int slot);
    int RefuseVersion(int slot, unsigned version);
    void ReceiveError(int slot, const unsigned char *payload, int length);
    void ReceiveChat(int slot, const unsigned char *payload, int length);
    void ReceiveListPlayers(int slot);
    void ReceiveKillServer(int slot);
};

#endif
