// One peer cannot spoil the server for the others: connections before their
// log-on wait apart from the players' slots, a few per address; what a
// client may have relayed is held to its limits; a client is read only so
// far a frame and not while its answers wait; an idle client gives its slot
// back.

#include <string>
#include <vector>

#include "network/avweaponlaunchcodec.h"
#include "tests/network/netfixture.h"
#include "tests/support/testlogsink.h"

namespace {

using namespace nettest;

AvNetAddress Address(int a, int b, int c, int d)
{
    return AvNetAddress{{(unsigned char)a, (unsigned char)b, (unsigned char)c, (unsigned char)d}};
}

int Count(const std::string &text, const std::string &part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// ---- the lobby ----

TEST_F(NetSession, OneAddressHoldsAFewPlacesAndTheRestAreRefusedAtOnce)
{
    std::vector<RawPeer *> held;
    for (int i = 0; i < 10; ++i) {
        held.push_back(&AddRawPeer(Address(10, 0, 0, 1)));
    }
    EXPECT_EQ(AVLOBBY_PER_ADDRESS, server->CountWaiting());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(i < AVLOBBY_PER_ADDRESS, held[(size_t)i]->Read()) << "connection " << i;
    }
    std::string log = TakeServerLog();
    EXPECT_EQ(6, Count(log, "Connection from 10.0.0.1 refused: 4 of its connections wait for their log-on already."))
        << log;
    HonestClient &c = AddClient("newcomer");  // from 127.0.0.1
    EXPECT_EQ(0, SlotOf("newcomer"));
    EXPECT_TRUE(c.host.Received(AVNETCMD_SCENERYDONE));
    EXPECT_EQ(AVLOBBY_PER_ADDRESS, server->CountWaiting()) << "a log-on leaves the lobby";
}

TEST_F(NetSession, WithEveryPlaceTakenANewAddressTakesTheOldestPlaceOfTheBusiest)
{
    std::vector<RawPeer *> held;
    for (int a = 1; a <= AVLOBBY_PLACES / AVLOBBY_PER_ADDRESS; ++a) {
        for (int i = 0; i < AVLOBBY_PER_ADDRESS; ++i) {
            held.push_back(&AddRawPeer(Address(10, 0, 0, a)));
        }
    }
    ASSERT_EQ(AVLOBBY_PLACES, server->CountWaiting());
    TakeServerLog();
    RawPeer &newcomer = AddRawPeer(Address(10, 0, 1, 1));
    EXPECT_TRUE(newcomer.Read());
    EXPECT_FALSE(held[0]->Read()) << "the oldest place of an address holding four";
    EXPECT_TRUE(held[1]->Read());
    EXPECT_EQ(AVLOBBY_PLACES, server->CountWaiting());
    RawPeer &again = AddRawPeer(Address(10, 0, 0, 1));  // holds three now, as many as any other gives up
    EXPECT_FALSE(again.Read());
    std::string log = TakeServerLog();
    EXPECT_NE(std::string::npos, log.find("Connection from 10.0.0.1 waited while every place was taken; its place "
                                          "went to another address; closed."))
        << log;
    EXPECT_NE(std::string::npos,
              log.find("Connection from 10.0.0.1 refused: all 64 places for connections before their log-on are "
                       "taken."))
        << log;
}

TEST_F(NetSession, WaitingConnectionsLeaveEverySlotToPlayersAndTheOneTooManyIsToldAtOnce)
{
    for (int i = 0; i < AVLOBBY_PER_ADDRESS; ++i) {
        AddRawPeer(Address(10, 0, 0, 9));
    }
    for (int i = 0; i < AVSERVER_SLOTS; ++i) {
        AddClient(("p" + std::to_string(i + 1)).c_str());
    }
    for (int i = 0; i < AVSERVER_SLOTS; ++i) {
        EXPECT_NE(-1, SlotOf(("p" + std::to_string(i + 1)).c_str())) << i;
    }
    TakeServerLog();
    HonestClient &late = AddClient("late");
    EXPECT_EQ(0, late.session->IsConnected());
    EXPECT_EQ(std::vector<std::string>({"** The server is full. **"}), late.host.messages);
    EXPECT_EQ(std::vector<std::string>({"** The server is full. **", "ERROR : Request is rejected."}),
              late.host.printed);
    EXPECT_NE(std::string::npos,
              TakeServerLog().find("User late from 127.0.0.1 is rejected because every slot is taken."));
    EXPECT_EQ(AVLOBBY_PER_ADDRESS, server->CountWaiting());
}

Bytes LengthAndCommand(unsigned length, int command)
{
    Bytes b(8);
    AvEncodeUnsignedInt(b.data(), length);
    AvEncodeInt(b.data() + 4, command);
    return b;
}

TEST_F(NetSession, AFirstFrameThatIsNoLogOnClosesItsConnectionWithTheReason)
{
    struct Case {
        const char *name;
        Bytes bytes;
        bool closeFirst;
        const char *logged;
    };
    Bytes shortLogOn = LengthAndCommand(8, AVNETCMD_LOGON);
    shortLogOn.resize(12, 0);
    const Case cases[] = {
        {"too long for a log-on", LengthAndCommand(AVLOBBY_FRAME_MAX + 1, AVNETCMD_LOGON), false,
         "Connection from 127.0.0.1 sent a frame of length 257 before logging on; closed."},
        {"shorter than a command", LengthAndCommand(3, AVNETCMD_LOGON), false,
         "Connection from 127.0.0.1 sent a frame of length 3 before logging on; closed."},
        {"its length word alone", Bytes({0, 0, 0, 0}), false,
         "Connection from 127.0.0.1 sent a frame of length 0 before logging on; closed."},
        {"another command", LengthAndCommand(4, AVNETCMD_LISTPLAYERS), false,
         "Connection from 127.0.0.1 sent command 37 before logging on; closed."},
        {"a log-on too short", shortLogOn, false, "Connection from 127.0.0.1 sent a malformed log-on (8 bytes); closed."},
        {"a close", Bytes(), true, "Connection from 127.0.0.1 went away before logging on; closed."},
    };
    for (const Case &c : cases) {
        RawPeer &peer = AddRawPeer();
        TakeServerLog();
        if (c.closeFirst) {
            sockets.Close(peer.Socket());
        } else {
            peer.Send(c.bytes);
        }
        Pump();
        if (!c.closeFirst) {
            EXPECT_FALSE(peer.Read()) << c.name;
        }
        EXPECT_NE(std::string::npos, TakeServerLog().find(c.logged)) << c.name;
        EXPECT_EQ(0, server->CountWaiting()) << c.name;
    }
}

// ---- idle clients ----

class IdleSession : public NetSession
{
protected:
    void SetUp() override
    {
        config.idleSeconds = 5;
        NetSession::SetUp();
    }
};

TEST_F(IdleSession, AClientThatSendsNothingGivesItsSlotBackAfterTheIdleTime)
{
    HonestClient &alpha = AddClient("alpha");
    HonestClient &bravo = AddClient("bravo");
    TakeServerLog();
    for (int second = 1; second <= 5; ++second) {
        alpha.session->SendRequest(AVNETCMD_LISTPLAYERS);  // a command a second keeps alpha
        Pump();
        server->AdvanceClock(1.0);
        Pump();
        EXPECT_EQ(second < 5 ? 1 : 0, bravo.session->IsConnected()) << second;
    }
    EXPECT_EQ(1, alpha.session->IsConnected());
    EXPECT_NE(std::string::npos, TakeServerLog().find("User bravo has been disconnected: it sent nothing for 5 seconds."));
    EXPECT_EQ(std::vector<std::string>({"** You sent nothing for 5 seconds; logged out. **"}), bravo.host.messages);
}

RawPeer &LoggedOn(RawPeer &peer, const char *name);
Bytes Requests(int command, int times);

// Its requests wait unread while its answers do: that is no idleness, but
// a connection that takes nothing is dropped as stalled.
TEST_F(IdleSession, AClientWaitingToBeReadIsNotIdleButStalls)
{
    RawPeer &asker = LoggedOn(AddRawPeer(), "asker");
    Pump();
    asker.Read();
    asker.Send(Requests(AVNETCMD_LISTPLAYERS, 7000));
    Pump();
    TakeServerLog();
    server->AdvanceClock(1.0);  // counts what went during the pumps
    for (int second = 1; second <= AVSERVER_STALL_SECONDS; ++second) {
        EXPECT_NE(-1, SlotOf("asker")) << second;
        server->AdvanceClock(1.0);
    }
    EXPECT_EQ(-1, SlotOf("asker"));
    EXPECT_NE(std::string::npos, TakeServerLog().find("User asker has been disconnected: it read nothing for 10 seconds."));
}

TEST_F(NetSession, AnIdleTimeOfNoneKeepsEveryClient)
{
    config.idleSeconds = 0;
    HonestClient &alpha = AddClient("alpha");
    server->AdvanceClock(100000.0);
    Pump();
    EXPECT_EQ(1, alpha.session->IsConnected());
}

// ---- the limits of what a client may have relayed ----

Bytes LaunchPayload()
{
    AvWeaponLaunch launch;
    launch.kind = AVWEAPON_B500;
    Bytes p(AVWEAPONLAUNCH_MAX_LENGTH);
    p.resize((size_t)AvEncodeWeaponLaunch(p.data(), launch));
    return p;
}

Bytes JoinPayload()
{
    Bytes p(AVNET_PAYLOAD_BUFFER);
    p.resize((size_t)AvEncodeJoinRequest(p.data(), AvNetJoinRequest{1, "SAMPLE_JET", "NORTH", 1, 80, 0}));
    return p;
}

// A client sends frames of one kind in a burst, then more after a pause:
// what passes is the burst and the rate the pause refills, by hand from the
// budgets: texts 16 and 4 a second; events 4,800 and 2,400 bytes a second,
// a bomb's launch frame 52 bytes, so 92 at once (4,784 bytes) and, 16
// bytes left, 46 more in the next second (2,392 of 2,416); joins 4 and 1 in
// 5 s.
struct LimitRow {
    const char *name;
    Bytes payload;
    int first, seconds, then;
    int passed;
    bool told, dropped;
    const char *reason;
};

class Limits : public NetSession
{
protected:
    // The frames of the command that passed: relayed chat lines, commands
    // the flight was handed.
    int Passed(int command, HonestClient &listener)
    {
        if (command == AVNETCMD_TEXTMESSAGE) {
            return (int)listener.host.messages.size();
        }
        int n = 0;
        for (const auto &c : serverHost.commands) {
            n += c.second == command ? 1 : 0;
        }
        return n;
    }
};

TEST_F(Limits, WhatAClientMayHaveRelayedIsHeldToItsRateAndBurst)
{
    const Bytes chat = TextPayload("hello");
    const LimitRow rows[] = {
        {"a burst of chat", chat, 16, 0, 0, 16, false, false, ""},
        {"one line over", chat, 17, 0, 0, 16, true, false, ""},
        {"15 lines over", chat, 31, 0, 0, 16, true, false, ""},
        {"16 lines over", chat, 32, 0, 0, 16, true, true, "it went on sending messages faster than 4 a second"},
        {"a burst, then 2 s", chat, 16, 2, 8, 24, false, false, ""},
        {"a burst of launches", LaunchPayload(), 92, 0, 0, 92, false, false, ""},
        {"one launch over", LaunchPayload(), 93, 0, 0, 92, true, false, ""},
        {"15 launches over", LaunchPayload(), 107, 0, 0, 92, true, false, ""},
        {"16 launches over", LaunchPayload(), 108, 0, 0, 92, true, true,
         "it went on sending launches and hits faster than 2400 bytes a second"},
        {"launches, then a second", LaunchPayload(), 92, 1, 47, 138, true, false, ""},
        {"four joins", JoinPayload(), 4, 0, 0, 4, false, false, ""},
        {"a fifth join", JoinPayload(), 5, 0, 0, 4, true, false, ""},
        {"four joins, then 5 s", JoinPayload(), 4, 5, 1, 5, false, false, ""},
    };
    for (const LimitRow &row : rows) {
        SCOPED_TRACE(row.name);
        HonestClient &sender = AddClient("sender");
        HonestClient &listener = AddClient("listener");
        serverHost.commands.clear();
        TakeServerLog();
        aerotest::CaptureLog everything;  // the server log keeps 16 lines a frame
        const int command = AvPayloadCommand(row.payload.data());
        for (int i = 0; i < row.first; ++i) {
            sender.session->SendToServer((int)row.payload.size(), row.payload.data());
        }
        Pump();
        server->AdvanceClock(row.seconds);
        for (int i = 0; i < row.then; ++i) {
            sender.session->SendToServer((int)row.payload.size(), row.payload.data());
        }
        Pump();
        const std::string log = everything.AllText();
        EXPECT_EQ(row.passed, Passed(command, listener));
        const std::string warning = AvClientLimits::Warning(command);
        int told = 0;
        for (const std::string &m : sender.host.messages) {
            told += m == warning ? 1 : 0;
        }
        EXPECT_EQ(row.told ? 1 : 0, told);
        EXPECT_EQ(row.dropped ? 0 : 1, sender.session->IsConnected());
        if (row.dropped) {
            EXPECT_NE(std::string::npos, log.find(std::string("User sender has been disconnected: ") + row.reason))
                << log;
        }
        EXPECT_EQ(1, listener.session->IsConnected());
        server->DisconnectUser(SlotOf("sender"));
        server->DisconnectUser(SlotOf("listener"));
        clients.clear();
        Pump();
    }
}

// ---- reading ----

class BigSockets : public NetSession
{
protected:
    BigSockets() : NetSession(1 << 20)
    {
    }
};

// A raw peer logged on as name, and the frames of a bare command many times.
RawPeer &LoggedOn(RawPeer &peer, const char *name)
{
    peer.SendFrame(LogOnPayload(name));
    return peer;
}

Bytes Requests(int command, int times)
{
    const Bytes request = Frame(Bare(command));
    Bytes all;
    for (int i = 0; i < times; ++i) {
        all.insert(all.end(), request.begin(), request.end());
    }
    return all;
}

// A client sending as fast as it can is read AVSERVER_READ_BUDGET bytes a
// frame; another client's line goes out in that same frame.
TEST_F(BigSockets, AFloodIsReadABudgetAFrameAndOthersAreServedMeanwhile)
{
    HonestClient &alpha = AddClient("alpha");
    HonestClient &bravo = AddClient("bravo");
    RawPeer &flood = LoggedOn(AddRawPeer(), "flood");
    Pump();
    flood.Send(Requests(AVNETCMD_ENVIRONMENT, 12500));  // 100,000 bytes
    alpha.session->SendTextMessage("meanwhile");
    alpha.session->FlushQueue(0);
    server->Receive();
    server->FlushAll(0);
    for (int i = 0; i < 4; ++i) {
        bravo.session->Receive();
    }
    EXPECT_EQ(100000 - 2 * 8192, sockets.Unread(flood.Socket()));
    EXPECT_EQ(std::vector<std::string>({"(alpha)meanwhile"}), bravo.host.messages);
}

// A client that asks and does not read its answers is read no further:
// its requests wait in the system, while others are served.
TEST_F(NetSession, AClientWhoseAnswersWaitIsReadNoFurther)
{
    HonestClient &alpha = AddClient("alpha");
    HonestClient &bravo = AddClient("bravo");
    RawPeer &asker = LoggedOn(AddRawPeer(), "asker");
    Pump();
    asker.Read();
    asker.Send(Requests(AVNETCMD_LISTPLAYERS, 7000));
    Pump();
    const int unread = sockets.Unread(asker.Socket());
    EXPECT_GT(unread, 0);
    EXPECT_GE(server->GetUnsent(SlotOf("asker")), AVSERVER_READ_PAUSE);
    alpha.session->SendTextMessage("still served");
    Pump();
    EXPECT_EQ(unread, sockets.Unread(asker.Socket())) << "not read while its answers wait";
    EXPECT_EQ(std::vector<std::string>({"(alpha)still served"}), bravo.host.messages);
}

}  // namespace
