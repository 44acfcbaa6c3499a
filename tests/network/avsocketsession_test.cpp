// The sessions of server and client talking through the in-memory sockets:
// what each command does on both sides, the log-on by version, names, the
// lock, and the state forms each side chooses for the other.

#include <functional>
#include <string>

#include "network/avairplanestatecodec.h"
#include "tests/network/netfixture.h"

namespace {

using namespace nettest;

// An empty part counts as found, because find then gives 0, so a check through this helper only
// means something with a text to look for.
bool Contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(NetSession, ALogOnIsAnsweredWithTheVersionMessagesAndTheWorld)
{
    // No Pump stands between this call and the checks below, so the log-on has to be complete on
    // both sides by the time AddClient returns.
    HonestClient &c = AddClient("pilot");
    // The checks on the server below address the client by slot number, so the test stops here if
    // the first client did not get slot 0.
    ASSERT_EQ(0, SlotOf("pilot"));
    EXPECT_EQ(AVNET_VERSION, server->GetClientVersion(0));
    EXPECT_EQ(1, serverHost.worlds);
    EXPECT_TRUE(Contains(TakeServerLog(), "User pilot logged on.\n"));
    EXPECT_EQ(AVNET_VERSION, c.session->GetServerVersion());
    EXPECT_EQ(1, c.session->AllowsGuidedMissiles());
    EXPECT_EQ(4000, c.host.showUserName);
    EXPECT_EQ(std::vector<std::string>({"RADARALTI 304.80m"}), c.host.configLines);
    EXPECT_TRUE(c.host.Received(AVNETCMD_SCENERYDONE));
    // The whole client log is compared instead of searched, so an extra line or a changed order of
    // the version and weapon messages fails too.
    EXPECT_EQ("Version check\n  SERVER NET-VERSION : 20060828\n  CLIENT NET-VERSION : 20060828\n"
              "The server allows AAM/AGM.\nThe server allows unguided weapons.\n",
              c.Log());
}

// The options the server forces are lines of the clients' option language.
class NetSessionWithoutOutsideView : public NetSession
{
protected:
    void SetUp() override
    {
        // With the radar altitude off, the RADARALTI line that a default log-on sends (see the
        // test above) must vanish. Both options are set before the base SetUp runs, so they are in
        // place for whatever it builds from config and for every later log-on.
        config.sendRadarAltitude = 0;
        config.noExternalAirplaneView = 1;
        NetSession::SetUp();
    }
};

TEST_F(NetSessionWithoutOutsideView, AServerThatForbidsTheOutsideViewSendsItsOptionLineAlone)
{
    HonestClient &c = AddClient("pilot");
    EXPECT_EQ(std::vector<std::string>({"NOEXAIRVW TRUE"}), c.host.configLines);
}

// One row per command: what one side sends and what both sides then show.
struct SessionRow {
    const char *name;
    // Runs before the sockets are pumped, so it can send and set things up but not yet see an
    // effect. The first client is alpha in slot 0, the second is bravo in slot 1.
    std::function<void(NetSession &, HonestClient &, HonestClient &)> act;
    // Runs after the pump. The last argument is what the server logged during this row, with
    // nothing left over from earlier rows.
    std::function<void(NetSession &, HonestClient &, HonestClient &, const std::string &)> check;
};

// The rows are built by a free function and their lambdas are not members of the fixture, so this
// class gives them public access to the server, its host, the config and the log.
class CommandTable : public NetSession
{
public:
    using NetSession::Pump;
    using NetSession::TakeServerLog;
    AvSocketServer &Server()
    {
        return *server;
    }
    RecordingServerHost &ServerHost()
    {
        return serverHost;
    }
    AvNetworkConfig &Config()
    {
        return config;
    }
    // Clears what a client has recorded, so that a row sees its own effects. The host is assigned
    // in place and keeps its address. State inside the session is not reset: once a row has turned
    // guided missiles off, they stay off for the rows after it.
    void Forget(HonestClient &c)
    {
        c.host = RecordingClientHost();
        c.session->GetLog().Clear();
    }
};

// Lets encode fill a payload and return its length, then sends it to one slot. The cast is
// unchecked, so f must really be a CommandTable, as it is in the test that runs the rows. Nothing
// bounds what encode writes, so it must stay within AVNET_PAYLOAD_MAX bytes.
void SendFromServer(NetSession &f, int slot, const std::function<int(unsigned char *)> &encode)
{
    unsigned char payload[AVNET_PAYLOAD_MAX];
    int n = encode(payload);
    EXPECT_EQ(1, static_cast<CommandTable &>(f).Server().SendToClient(slot, n, payload));
}

std::vector<SessionRow> SessionRows()
{
    // The rows capture this helper by value with [=], because they run after SessionRows has
    // returned. A capture by reference would point at a dead local.
    auto table = [](NetSession &f) -> CommandTable & { return static_cast<CommandTable &>(f); };
    return {
        {"chat goes to everyone under the sender's logged-on name",
         [](NetSession &, HonestClient &a, HonestClient &) { a.session->SendTextMessage("(bravo)hi %s%n"); },
         [=](NetSession &f, HonestClient &a, HonestClient &b, const std::string &log) {
             // The sender claimed to be bravo in "(bravo)hi %s%n". The server replaces that prefix
             // with the logged-on name, giving "(alpha)hi %s%n", and the percent signs pass
             // through unexpanded. The same text reaches the server's host, the sender itself and
             // the other client; the log adds a newline.
             EXPECT_EQ("(alpha)hi %s%n\n", log);
             EXPECT_EQ(std::vector<std::string>({"(alpha)hi %s%n"}), table(f).ServerHost().messages);
             EXPECT_EQ(std::vector<std::string>({"(alpha)hi %s%n"}), a.host.messages);
             EXPECT_EQ(std::vector<std::string>({"(alpha)hi %s%n"}), b.host.messages);
         }},
        {"the player list names the server and every client",
         [=](NetSession &f, HonestClient &a, HonestClient &) {
             table(f).ServerHost().serverAirplane = 42;
             table(f).ServerHost().liveAirplane = 7;
             // Slot 1 is bravo, so its line must read [0007], while the server's airplane 42 reads
             // [0042]. Alpha is given no airplane here and is listed with stars for both the
             // number and the IFF.
             table(f).Server().SetClientAirplane(1, 7);
             a.session->SendRequest(AVNETCMD_LISTPLAYERS);
         },
         [](NetSession &, HonestClient &a, HonestClient &, const std::string &) {
             EXPECT_EQ(std::vector<std::string>(
                           {"[0042] operator (IFF=2) (SERVER)", "[****] alpha (IFF=*) ", "[0007] bravo (IFF=2) "}),
                       a.host.printed);
         }},
        {"an error from a client is logged by its code",
         [](NetSession &, HonestClient &a, HonestClient &) {
             // One buffer serves all three messages, each encoded just before it is sent. Codes 3
             // and 4 have texts of their own, the latter naming the client's slot, while 9 has
             // none and is logged by its number.
             unsigned char p[8];
             a.session->SendToServer(AvEncodeWordPayload(p, AVNETCMD_ERROR, 3), p);
             a.session->SendToServer(AvEncodeWordPayload(p, AVNETCMD_ERROR, 4), p);
             a.session->SendToServer(AvEncodeWordPayload(p, AVNETCMD_ERROR, 9), p);
         },
         [](NetSession &, HonestClient &, HonestClient &, const std::string &log) {
             EXPECT_EQ("ERROR : Request is rejected.\nERROR : Fatal error in the client 0.\nERROR : Eror code 9\n", log);
         }},
        {"a client cannot stop the server",
         [](NetSession &, HonestClient &a, HonestClient &) { a.session->SendRequest(AVNETCMD_KILLSERVER); },
         [=](NetSession &f, HonestClient &a, HonestClient &, const std::string &log) {
             // A refusal has to show on both sides, and it must cost nothing else: the server
             // keeps running and the client that asked stays logged on.
             EXPECT_EQ("User alpha asked to stop the server; refused.\n", log);
             EXPECT_EQ("ERROR : Request is rejected.\n", a.Log());
             EXPECT_EQ(1, table(f).Server().IsStarted());
             EXPECT_EQ(1, table(f).Server().IsLoggedOn(0));
         }},
        {"a command about the flight goes to the server's host",
         [](NetSession &, HonestClient &a, HonestClient &) {
             AvAirplaneNetState s;
             s.airplaneId = 7;
             a.session->SendAirplaneState(s);
             a.session->SendRequest(AVNETCMD_ENVIRONMENT);
         },
         [=](NetSession &f, HonestClient &, HonestClient &, const std::string &) {
             // Each pair is the sender's slot, 0 for alpha, and the command, in the order of
             // sending. The server passes both on to its host and does not answer them itself.
             std::vector<std::pair<int, int>> want = {{0, AVNETCMD_AIRSTATE}, {0, AVNETCMD_ENVIRONMENT}};
             EXPECT_EQ(want, table(f).ServerHost().commands);
         }},
        {"a server without a flight refuses joins and its view",
         [](NetSession &, HonestClient &a, HonestClient &) {
             unsigned char p[AVNET_PAYLOAD_BUFFER];
             a.session->SendToServer(AvEncodeJoinRequest(p, AvNetJoinRequest{1, "SAMPLE_JET", "NORTH", 1, 80, 0}), p);
             a.session->SendToServer(AvEncodeServerView(p, AVNETCMD_SERVERVIEWREQUEST, AvNetServerView{0, 0, 0}), p);
         },
         [](NetSession &, HonestClient &a, HonestClient &, const std::string &) {
             // Taking the flag clears it, so the second call gives 0. The two refused requests
             // leave just one error line between them, which the comparison of the whole log pins
             // down.
             EXPECT_EQ(1, a.session->TakeJoinRejected());
             EXPECT_EQ(0, a.session->TakeJoinRejected());
             EXPECT_EQ("ERROR : Request is rejected.\n", a.Log());
         }},
        {"a command about the flight goes to the client's host",
         [](NetSession &f, HonestClient &, HonestClient &) {
             SendFromServer(f, 0, [](unsigned char *p) {
                 return AvEncodeLoadField(p, AvNetLoadField{"FIELD", 0, {0, 0, 0}, {0, 0, 0}});
             });
         },
         [](NetSession &, HonestClient &a, HonestClient &b, const std::string &) {
             // The field was sent to slot 0 alone, so alpha must hold exactly one command and
             // bravo none. The count is asserted first because the next line reads element 0.
             ASSERT_EQ(1u, a.host.commands.size());
             EXPECT_EQ(AVNETCMD_LOADFIELD, AvPayloadCommand(a.host.commands[0].data()));
             EXPECT_TRUE(b.host.commands.empty());
         }},
        {"the server's answers set the client's flags",
         [](NetSession &f, HonestClient &, HonestClient &) {
             SendFromServer(f, 0, [](unsigned char *p) { return AvEncodeBarePayload(p, AVNETCMD_JOINAPPROVED); });
             // The angles travel as floats and are read back as doubles. 1.5 and -0.5 are exact in
             // binary, so the check can compare them for equality without a tolerance.
             SendFromServer(f, 0, [](unsigned char *p) {
                 return AvEncodeServerView(p, AVNETCMD_SERVERVIEW, AvNetServerView{42, 1.5f, -0.5f});
             });
             SendFromServer(f, 0, [](unsigned char *p) { return AvEncodeWordPayload(p, AVNETCMD_ALLOWAAMAGM, 0); });
         },
         [](NetSession &, HonestClient &a, HonestClient &, const std::string &) {
             EXPECT_EQ(1, a.session->TakeJoinApproved());
             unsigned airplane;
             double heading, pitch;
             // This must be an assertion: the three variables start without a value, and the
             // comparisons below may read them only if the call has filled them.
             ASSERT_EQ(1, a.session->TakeServerView(airplane, heading, pitch));
             EXPECT_EQ(42u, airplane);
             EXPECT_EQ(1.5, heading);
             EXPECT_EQ(-0.5, pitch);
             EXPECT_EQ(0, a.session->AllowsGuidedMissiles());
             EXPECT_EQ("The server doesn't allow AAM/AGM.\n", a.Log());
         }},
        {"the airplane list fills the client's offered names",
         [](NetSession &f, HonestClient &, HonestClient &) {
             SendFromServer(f, 0, [](unsigned char *p) {
                 AvNetAirplaneList list(p);
                 list.Add("SAMPLE_JET");
                 list.Add("SAMPLE_TRAINER");
                 // The length is asked for after both names are in, because the payload sent has
                 // to cover them both.
                 return list.Length();
             });
         },
         [](NetSession &, HonestClient &a, HonestClient &, const std::string &) {
             KwArray<KwString> &names = a.session->GetOfferedAirplanes();
             ASSERT_EQ(2, names.GetN());
             EXPECT_STREQ("SAMPLE_TRAINER", names[1].GetArray());
         }},
        {"an error from the server is logged by its code",
         [](NetSession &f, HonestClient &, HonestClient &) {
             static_cast<CommandTable &>(f).Server().SendError(0, AVNETERR_VERSION_CONFLICT);
         },
         [](NetSession &, HonestClient &a, HonestClient &, const std::string &) {
             // A single error code yields two lines here, the conflict and the advice on how to
             // solve it.
             EXPECT_EQ("ERROR : Version Conflict.\nClient and Server must use the same version.\n", a.Log());
         }},
        {"ignored commands change nothing on either side",
         [](NetSession &f, HonestClient &a, HonestClient &) {
             unsigned char p[4];
             a.session->SendToServer(AvEncodeBarePayload(p, 45), p);
             a.session->SendToServer(AvEncodeBarePayload(p, AVNETCMD_REVIVEGROUND), p);
             SendFromServer(f, 0, [](unsigned char *q) { return AvEncodeBarePayload(q, 52); });
         },
         [=](NetSession &f, HonestClient &a, HonestClient &, const std::string &log) {
             // Ignoring means more than not acting: there is no log line, nothing is passed to
             // either host, and the connection survives a command that the receiver does not
             // handle.
             EXPECT_EQ("", log);
             EXPECT_EQ(1, a.session->IsConnected());
             EXPECT_TRUE(table(f).ServerHost().commands.empty());
             EXPECT_TRUE(a.host.commands.empty());
         }},
        {"with chat disabled the sender alone hears why",
         [=](NetSession &f, HonestClient &a, HonestClient &) {
             // The server handles the text during the Pump between act and check, so the option
             // has to stay on until then. That is why the check turns it off again and not this
             // function.
             table(f).Config().disableChat = 1;
             a.session->SendTextMessage("hello");
         },
         [=](NetSession &f, HonestClient &a, HonestClient &b, const std::string &log) {
             table(f).Config().disableChat = 0;
             EXPECT_EQ("", log);
             EXPECT_EQ(std::vector<std::string>({"** This Server Disables Chat. **", "** Cannot Send the Message. **"}),
                       a.host.messages);
             EXPECT_TRUE(b.host.messages.empty());
         }},
    };
}

TEST_F(CommandTable, EachCommandHasItsEffectOnBothSides)
{
    // The same two clients live through all the rows without a new log-on, so a row must not
    // disconnect them, and what it changes in a session or in the server can still be there for
    // the next one.
    HonestClient &a = AddClient("alpha");
    HonestClient &b = AddClient("bravo");
    ASSERT_EQ(0, SlotOf("alpha"));
    ASSERT_EQ(1, SlotOf("bravo"));
    for (const SessionRow &row : SessionRows()) {
        SCOPED_TRACE(row.name);
        // The result is dropped on purpose: rows compare the whole server log, so text from the
        // log-ons or from the row before would fail them. Both hosts are reset for the same
        // reason, all before act runs.
        TakeServerLog();
        Forget(a);
        Forget(b);
        serverHost = RecordingServerHost();
        row.act(*this, a, b);
        Pump();
        row.check(*this, a, b, TakeServerLog());
        EXPECT_EQ(1, a.session->IsConnected());
        EXPECT_EQ(1, b.session->IsConnected());
    }
}

// What a client of each version gets at its log-on, in order.
TEST_F(NetSession, EachClientVersionGetsTheLogOnMessagesItKnows)
{
    // The two options are set for each case before its log-on. The commands are the complete list
    // the peer must receive, and accepted says whether the connection is still open afterwards.
    struct Case {
        unsigned version;
        int sameVersionOnly, unguided;
        std::vector<int> commands;
        bool accepted;
    };
    const int V = AVNETCMD_VERSION, E = AVNETCMD_ERROR, AA = AVNETCMD_ALLOWAAMAGM, U = AVNETCMD_ALLOWUNGUIDED;
    const int S = AVNETCMD_SHOWUSERNAME, C = AVNETCMD_CONFIGLINE, D = AVNETCMD_SCENERYDONE, T = AVNETCMD_TEXTMESSAGE;
    // Against a server of 20060828, an equal version gets everything, and 20051102 gets all but
    // the option line. The same 20051102 is refused once sameVersionOnly is set. 20040618, run
    // with unguided weapons off, gets a text but neither U nor S, and 20040113 gets none of the
    // three. A newer client, 20060829, is told the version and then the error, while 20000101 gets
    // the error alone.
    const Case cases[] = {
        {20060828, 0, 1, {V, AA, U, S, C, D}, true},
        {20051102, 0, 1, {V, AA, U, S, D}, true},
        {20051102, 1, 1, {V, E}, false},
        {20040618, 0, 0, {V, AA, T, D}, true},
        {20040113, 0, 1, {V, AA, D}, true},
        {20060829, 0, 1, {V, E}, false},
        {20000101, 0, 1, {E}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        // The server is already running here, so these cases depend on it reading the options at
        // each log-on and not keeping those it started with.
        config.sameVersionOnly = c.sameVersionOnly;
        config.useUnguidedWeapon = c.unguided;
        RawPeer &peer = AddRawPeer();
        peer.SendFrame(LogOnPayload("old", c.version));
        Pump();
        // Read collects what has arrived and tells whether the connection is still open, so it has
        // to come before Commands. For a refused peer it gives false, yet the messages sent before
        // the closing are still collected.
        EXPECT_EQ(c.accepted, peer.Read());
        EXPECT_EQ(c.commands, peer.Commands());
        std::string log = TakeServerLog();
        if (!c.accepted) {
            EXPECT_TRUE(Contains(log, "Connection is rejected because of versoin conflict.\n"
                                      "  SERVER NET-VERSION : 20060828\n  CLIENT NET-VERSION : " +
                                          std::to_string(c.version)))
                << log;
        }
        // Every case logs on as "old", so the peer of this one must be gone before the next, or
        // SlotOf could find the wrong connection.
        server->DisconnectUser(SlotOf("old"));
    }
}

TEST_F(NetSession, LogOnNamesAreCutAndTheDefaultNameIsNameless)
{
    struct Case {
        Bytes payload;
        const char *shown;
    };
    Bytes sixteen = LogOnPayload("");
    // The name follows the four bytes of the command, so this fills bytes 4 to 19, the whole
    // field. The server must not read on past it: it keeps 15 letters, as the expected name shows.
    memset(&sixteen[4], 'N', 16);  // no zero in the name field
    const Case cases[] = {
        {LogOnPayload("USERNAME"), "nameless"}, {LogOnPayload(""), "nameless"}, {sixteen, "NNNNNNNNNNNNNNN"},
        {LogOnPayload("%s%n%x"), "%s%n%x"}};
    for (const Case &c : cases) {
        RawPeer &peer = AddRawPeer();
        peer.SendFrame(c.payload);
        Pump();
        EXPECT_TRUE(peer.Read());
        int slot = SlotOf(c.shown);
        EXPECT_GE(slot, 0) << c.shown;
        EXPECT_TRUE(Contains(TakeServerLog(), std::string("User ") + c.shown + " logged on.")) << c.shown;
        server->DisconnectUser(slot);
    }
}

TEST_F(NetSession, ALockedServerRefusesEveryLogOn)
{
    server->SetLocked(1);
    RawPeer &peer = AddRawPeer();
    peer.SendFrame(LogOnPayload("pilot"));
    Pump();
    EXPECT_FALSE(peer.Read());
    // Unlike a refusal over the version, which sends an error first, a locked server closes the
    // connection without a word to the client. The reason stands only in its own log, and no world
    // is sent.
    EXPECT_TRUE(peer.Commands().empty());
    EXPECT_TRUE(Contains(TakeServerLog(), "User pilot is rejected because the server is locked.\n"));
    EXPECT_EQ(0, serverHost.worlds);
}

// Old clients print texts as formats: they get every '%' doubled.
TEST_F(NetSession, ChatReachesOldClientsInTheFormTheyRead)
{
    HonestClient &a = AddClient("alpha");
    RawPeer &old = AddRawPeer();
    old.SendFrame(LogOnPayload("old", 20050207));
    Pump();
    old.Read();
    // The log-on messages are read in and thrown away, so that the chat line is the one payload
    // left to count.
    old.inbox.clear();
    a.session->SendTextMessage("100%");
    Pump();
    ASSERT_TRUE(old.Read());
    std::vector<Bytes> got = old.Payloads();
    ASSERT_EQ(1u, got.size());
    AvNetText text;
    ASSERT_EQ(1, AvDecodeText(text, got[0].data(), (int)got[0].size()));
    // The one text "100%" takes two forms: the old client gets "(alpha)100%%", which its
    // formatting turns back into a single sign, and the current client gets "(alpha)100%" as it
    // was typed.
    EXPECT_STREQ("(alpha)100%%", text.text);
    EXPECT_EQ(std::vector<std::string>({"(alpha)100%"}), a.host.messages);
}

TEST_F(NetSession, AClientThatLeavesTakesItsAirplaneWithIt)
{
    HonestClient &a = AddClient("alpha");
    HonestClient &b = AddClient("bravo");
    // Bravo's host may still hold commands from the log-on. Without this, element 0 below need not
    // be the message about the airplane.
    b.host.commands.clear();
    ASSERT_EQ(1, server->SetClientAirplane(SlotOf("alpha"), 7));
    a.session->Disconnect();
    // The server learns of the closed connection only while the sockets are pumped. It then has
    // its host kill airplane 7, frees the slot and tells the remaining client.
    Pump();
    EXPECT_EQ(std::vector<unsigned>({7u}), serverHost.killed);
    EXPECT_EQ(-1, SlotOf("alpha"));
    ASSERT_EQ(1u, b.host.commands.size());
    AvNetObjectEvent dead;
    ASSERT_EQ(1, AvDecodeObjectEvent(dead, AVNETCMD_AIRPLANEDEAD, b.host.commands[0].data(),
                                     (int)b.host.commands[0].size()));
    EXPECT_EQ(7u, dead.id);
    EXPECT_EQ(1, dead.flag);
    EXPECT_TRUE(Contains(TakeServerLog(), "Connection Closed By #0\n"));
}

AvAirplaneNetState SampleState(int aam)
{
    AvAirplaneNetState s;
    s.airplaneId = 5;
    s.remoteTime = 1.0;
    s.aam = aam;
    return s;
}

// Gives -1 for a payload that does not decode, so a broken one fails the comparison instead of
// passing on whatever the form field held.
int FormOf(const Bytes &payload)
{
    AvAirplaneNetState s;
    return AvDecodeAirplaneState(s, payload.data(), (int)payload.size()) == 1 ? s.form : -1;
}

// A client speaks the short state only to a server that says it reads it;
// the server chooses by each client's version the same way.
TEST_F(NetSession, StatesGoInTheFormThePeerReads)
{
    struct Case {
        int announce;  // 0: the server has said no version yet
        unsigned version;
        int aam;
        int form;
    };
    // The first three rows vary what the client knows of the server: no version, the current one
    // and an older one, and only the current one earns the short form. The last row differs from
    // the second in aam alone, 300 instead of 2, and that is enough to go back to the long form.
    const Case cases[] = {{0, 0, 2, AVAIRPLANESTATE_LONG_FORM},
                          {1, AVNET_VERSION, 2, AVAIRPLANESTATE_SHORT_CLOSED_FORM},
                          {1, 20060804, 2, AVAIRPLANESTATE_LONG_FORM},
                          {1, AVNET_VERSION, 300, AVAIRPLANESTATE_LONG_FORM}};
    // The test plays the server by hand on a port of its own, which lets it stay silent or
    // announce any version, something the real server would not do.
    int listener = sockets.Listen(9000, AvEveryAddress());
    for (const Case &c : cases) {
        RecordingClientHost host;
        AvSocketClient client(9000, &host, sockets);
        ASSERT_EQ(1, client.Start());
        ASSERT_EQ(1, client.Connect("localhost"));
        int end = sockets.Accept(listener);
        if (c.announce == 1) {
            unsigned char p[8];
            // The encoder runs while the arguments are evaluated, so p is filled before Frame
            // reads it.
            Bytes f = Frame(p, AvEncodeWordPayload(p, AVNETCMD_VERSION, c.version));
            sockets.Send(end, f.data(), (int)f.size());
            // The client has to take in the announced version before it sends, because the form is
            // chosen from what it knows by then.
            client.Receive();
        }
        ASSERT_EQ(1, client.SendAirplaneState(SampleState(c.aam)));
        ASSERT_EQ(1, client.FlushQueue(0));
        unsigned char buf[256];
        int n = sockets.Receive(end, buf, sizeof(buf));
        ASSERT_GT(n, 4);
        // The first four bytes belong to the frame and the payload starts after them, hence the
        // check above that more than four arrived.
        EXPECT_EQ(c.form, FormOf(Bytes(buf + 4, buf + n))) << c.version;
        sockets.Close(end);
    }

    RawPeer &old = AddRawPeer();
    old.SendFrame(LogOnPayload("old", 20051102));
    HonestClient &a = AddClient("alpha");
    old.Read();
    old.inbox.clear();
    a.host.commands.clear();
    unsigned char longForm[AVAIRPLANESTATE_MAX_LENGTH], shortForm[AVAIRPLANESTATE_MAX_LENGTH];
    // The last argument permits the short form: 0 forces the long one, 1 allows the other. The
    // caller encodes the state once in each form and hands both to the server, which picks one for
    // each slot.
    int longLength = AvEncodeAirplaneState(longForm, SampleState(2), 0);
    int shortLength = AvEncodeAirplaneState(shortForm, SampleState(2), 1);
    for (int slot : {SlotOf("old"), SlotOf("alpha")}) {
        server->SendAirplaneState(slot, longForm, longLength, shortForm, shortLength);
    }
    Pump();
    ASSERT_TRUE(old.Read());
    ASSERT_EQ(1u, old.Payloads().size());
    EXPECT_EQ(AVAIRPLANESTATE_LONG_FORM, FormOf(old.Payloads()[0]));
    ASSERT_EQ(1u, a.host.commands.size());
    EXPECT_EQ(AVAIRPLANESTATE_SHORT_CLOSED_FORM, FormOf(a.host.commands[0]));
}

}  // namespace
