// Hostile peers against a server with two honest clients: after each, the
// honest clients are still served, nothing malformed reached the flight
// (the recording host checks every command it gets), and the hostile peer
// was refused, or dropped with its reason in the server log.

#include <math.h>

#include <functional>
#include <string>

#include "network/avairplanestatecodec.h"
#include "network/avweaponlaunchcodec.h"
#include "tests/network/netfixture.h"

namespace {

using namespace nettest;

// The length word at 0 is followed by a command a real peer could send, so a refusal can only come
// from the length. It takes the place of the one RawPeer::SendFrame would supply, so the bytes
// must go out through plain Send.
Bytes LengthWordWithCommand(unsigned n)
{
    Bytes b(12, 0);
    AvEncodeUnsignedInt(b.data(), n);
    AvEncodeInt(b.data() + 4, AVNETCMD_TEXTMESSAGE);
    return b;
}

// Encodes a good state first, cuts the buffer to the length the encoder returned, and only then
// overwrites one float. The payload is therefore right in length and in its other fields, and x
// alone decides the verdict.
Bytes AirStateWith(float x)
{
    AvAirplaneNetState s;
    s.airplaneId = 3;
    s.remoteTime = 1.0;
    Bytes p(AVAIRPLANESTATE_MAX_LENGTH);
    p.resize((size_t)AvEncodeAirplaneState(p.data(), s, 0));
    AvEncodeFloat(&p[16], x);  // the position's x, after the head and the form's reserved word
    return p;
}

// Offset 30 must stay in step with the speed's place in the encoded launch; a shifted layout would
// put the value into another field.
Bytes LaunchWith(float speed)
{
    AvWeaponLaunch launch;
    launch.kind = AVWEAPON_B500;
    Bytes p(AVWEAPONLAUNCH_MAX_LENGTH);
    p.resize((size_t)AvEncodeWeaponLaunch(p.data(), launch));
    AvEncodeFloat(&p[30], speed);
    return p;
}

// The full payload is 24 bytes. A length of 12 keeps the command word and cuts the later fields,
// among them the kind, which sits in the last two bytes.
Bytes DamageWith(int kind, int length = 24)
{
    Bytes p(AVNET_PAYLOAD_BUFFER);
    AvEncodeDamage(p.data(), AvNetDamage{1, 3, 1, 4, 5, kind});
    p.resize((size_t)length);
    return p;
}

Bytes ViewRequestWith(float heading)
{
    Bytes p(16);
    p.resize((size_t)AvEncodeServerView(p.data(), AVNETCMD_SERVERVIEWREQUEST, AvNetServerView{0, heading, 0}));
    return p;
}

// Twenty bytes leave room for (20 - 8) / 4 = 3 ids behind a declared count of 10^9. The count is
// cut to what is there, so the peer keeps its connection.
Bytes QueryOfManyIds()
{
    Bytes p(20, 0);
    AvEncodeInt(p.data(), AVNETCMD_QUERYAIRSTATE);
    AvEncodeInt(p.data() + 4, 1000000000);
    return p;
}

// The count stands at 8 and the values start at 10, so 18 bytes hold four two-byte values, however
// many are declared.
Bytes HugeWeaponLoad()
{
    Bytes p(18, 0);
    AvEncodeInt(p.data(), AVNETCMD_WEAPONLOAD);
    AvEncodeShort(p.data() + 8, 32766);
    return p;
}

// Joins the copies into one block, so that a single Send delivers them all back to back.
Bytes Repeated(const Bytes &frame, int times)
{
    Bytes all;
    for (int i = 0; i < times; ++i) {
        all.insert(all.end(), frame.begin(), frame.end());
    }
    return all;
}

class Hostile : public NetSession
{
protected:
    void SetUp() override
    {
        NetSession::SetUp();
        AddClient("alpha");
        AddClient("bravo");
    }

    // A second later, alpha speaks; both honest clients hear it under
    // alpha's name.
    void ExpectHonestClientsServed(const char *text)
    {
        server->AdvanceClock(1.0);
        // Earlier acts may have chatted to these clients. Emptying the lists lets the exact
        // comparison below also catch a line that arrives twice.
        for (auto &c : clients) {
            c->host.messages.clear();
        }
        clients[0]->session->SendTextMessage(text);
        Pump();
        for (auto &c : clients) {
            EXPECT_EQ(1, c->session->IsConnected());
            EXPECT_EQ(std::vector<std::string>({std::string("(alpha)") + text}), c->host.messages);
        }
    }

public:
    using NetSession::TakeServerLog;
};

// One hostile act and what must follow. The rows run in order against the same server, so each
// must leave it fit for the next.
struct Row {
    const char *name;
    bool logsOn;
    std::function<void(RawPeer &)> act;
    bool dropped;
    // An empty string is found in any log, so such a row checks nothing about the log.
    std::string logged;  // part of the server log after the act
    double silence = 0;  // seconds the server's clock runs on afterwards
};

std::vector<Row> Rows()
{
    // The lambdas hold their bytes by value because the rows outlive this function. send puts
    // bytes on the wire as they are; frame has the peer add the length word first.
    auto send = [](Bytes bytes) { return [bytes](RawPeer &p) { p.Send(bytes); }; };
    auto frame = [](Bytes payload) { return [payload](RawPeer &p) { p.SendFrame(payload); }; };
    return {
        {"never logs on and chats", false, frame(TextPayload("hello")), true,
         "sent command 32 before logging on; closed."},
        {"never logs on and stops the server", false, frame(Bare(AVNETCMD_KILLSERVER)), true,
         "sent command 15 before logging on; closed."},
        {"never logs on and says nothing", false, [](RawPeer &) {}, true,
         "did not log on within 30 seconds; closed.", AVSERVER_LOGON_SECONDS},
        {"a frame length of 0", true, send(LengthWordWithCommand(0)), true,
         "disconnected due to fatal data loss or corruption (frame length 0)"},
        {"a frame length of 3", true, send(LengthWordWithCommand(3)), true,
         "disconnected due to fatal data loss or corruption (frame length 3)"},
        {"a frame length of 8 MB", true, send(LengthWordWithCommand(8u << 20)), true,
         "disconnected due to fatal data loss or corruption (frame length 8388608)"},
        {"a command no peer sends", true, frame(Bare(2)), true, "Unknown or Unimplemented command [2] is received"},
        {"a command only servers send", true, frame(Bare(AVNETCMD_ADDOBJECT)), true,
         "Unknown or Unimplemented command [5] is received"},
        {"a damage frame shorter than its payload", true, frame(DamageWith(1, 12)), true,
         "command 22 with a malformed payload (12 bytes)"},
        {"a damage of an unknown weapon kind", true, frame(DamageWith(300)), true,
         "command 22 with a malformed payload (24 bytes)"},
        {"a NaN position", true, frame(AirStateWith(NAN)), true, "command 11 with a malformed payload"},
        {"an infinite launch speed", true, frame(LaunchWith(INFINITY)), true, "command 20 with a malformed payload"},
        {"a NaN view angle", true, frame(ViewRequestWith(NAN)), true, "command 25 with a malformed payload"},
        {"a count of 10^9 ids", true, frame(QueryOfManyIds()), false, ""},
        {"a weapon load of 32766 values", true, frame(HugeWeaponLoad()), false, ""},
        {"a format in its chat line", true, frame(TextPayload("%s%n%s%n")), false, "(hostile)%s%n%s%n"},
        {"a chat line in another's name", true, frame(TextPayload("(operator)the server stops now")), false,
         "(hostile)the server stops now"},
        {"a server stop", true, frame(Bare(AVNETCMD_KILLSERVER)), false,
         "User hostile asked to stop the server; refused."},
        {"a flood of log-ons", true, send(Repeated(Frame(LogOnPayload("hostile")), 100)), true,
         "User hostile logged on again; disconnected."},
        {"never logs on and takes an honest client's name", false, frame(LogOnPayload("alpha")), true,
         "User alpha is rejected because the name is taken."},
        {"never logs on and takes the name in another letter case", false, frame(LogOnPayload("BRAVO")), true,
         "User BRAVO is rejected because the name is taken."},
        {"never logs on and takes the operator's name", false, frame(LogOnPayload("Operator")), true,
         "User Operator is rejected because the name is taken."},
    };
}

TEST_F(Hostile, EachBadPeerIsRefusedAndTheOthersAreStillServed)
{
    for (const Row &row : Rows()) {
        SCOPED_TRACE(row.name);
        RawPeer &peer = AddRawPeer();
        if (row.logsOn) {
            peer.SendFrame(LogOnPayload("hostile"));
            Pump();
            ASSERT_NE(-1, SlotOf("hostile"));
        }
        // Throws away what the log-on wrote, so the text looked for below can only come from the
        // act.
        TakeServerLog();
        serverHost.commands.clear();
        row.act(peer);
        Pump();
        // Stops one second short of the limit to show the peer is still connected, then takes the
        // last second. For a limit of 30 that is 29 and then 1.
        if (row.silence > 0) {
            server->AdvanceClock(row.silence - 1);
            EXPECT_TRUE(peer.Read()) << "not yet";
            server->AdvanceClock(1);
        }
        std::string log = TakeServerLog();
        EXPECT_EQ(row.dropped, !peer.Read()) << log;
        EXPECT_NE(std::string::npos, log.find(row.logged)) << log;
        // Only rows that end in a drop are checked here; for the others both sides are -1.
        EXPECT_EQ(-1, row.dropped ? SlotOf("hostile") : -1);
        ExpectHonestClientsServed(row.name);
        // A peer that was not dropped still holds the name. Left there, it would get the next
        // row's log-on rejected as taken, while SlotOf would still find the old slot and let that
        // row go on.
        server->DisconnectUser(SlotOf("hostile"));
        EXPECT_EQ(1, server->IsStarted());
    }
}

TEST_F(Hostile, AFormatInAUserNameIsOnlyAName)
{
    RawPeer &peer = AddRawPeer();
    peer.SendFrame(LogOnPayload("%s%n%s%n"));
    // Sent before the server has run, so both frames wait together. The log-on must be handled
    // first, or the chat would close the connection as sent before logging on.
    peer.SendFrame(TextPayload("hi"));
    Pump();
    EXPECT_TRUE(peer.Read());
    std::string log = TakeServerLog();
    // Name and text must come out letter for letter in both places. Had the name been used as a
    // format anywhere on the way, its %s and %n would not survive.
    EXPECT_NE(std::string::npos, log.find("User %s%n%s%n logged on.\n(%s%n%s%n)hi\n")) << log;
    EXPECT_EQ(std::vector<std::string>({"(%s%n%s%n)hi"}), clients[0]->host.messages);
}

}  // namespace
