// Connections that take bytes slowly or not at all: what goes out in
// parts arrives whole and in order, nothing waits for such a connection,
// and a client that stops reading is dropped rather than losing frames
// that must arrive.

#include <string>

#include "tests/network/netfixture.h"

namespace {

using namespace nettest;

class SlowPeer : public NetSession
{
protected:
    SlowPeer() : NetSession(100)  // each direction holds 100 bytes
    {
    }

    // The server's loop and the peer's reads, until the peer has read all.
    void PumpAndRead(RawPeer &peer, int rounds = 200)
    {
        for (int i = 0; i < rounds; ++i) {
            Pump(1);
            peer.Read();
        }
    }

    RawPeer &LoggedOnPeer()
    {
        RawPeer &peer = AddRawPeer();
        peer.SendFrame(LogOnPayload("slow"));
        PumpAndRead(peer, 20);
        peer.inbox.clear();
        TakeServerLog();
        return peer;
    }
};

Bytes Text(const std::string &text)
{
    return TextPayload(text.c_str());
}

TEST_F(SlowPeer, APriorityFrameTakenInPartsArrivesWholeBeforeTheQueuedOnes)
{
    RawPeer &peer = LoggedOnPeer();
    int slot = SlotOf("slow");
    const Bytes queued = Text("queued first"), priority = Text(std::string(200, 'p')), after = Text("after");
    ASSERT_EQ(1, server->SendToClient(slot, (int)queued.size(), queued.data()));
    ASSERT_EQ(1, server->SendPriority(slot, (int)priority.size(), priority.data()));
    EXPECT_GT(server->GetUnsent(slot), (int)queued.size() + 4) << "the connection took part of it; the rest waits";
    ASSERT_EQ(1, server->SendToClient(slot, (int)after.size(), after.data()));
    PumpAndRead(peer);
    EXPECT_EQ(std::vector<Bytes>({priority, queued, after}), peer.Payloads());
}

// A second of the server's clock for each line: alpha chats within its
// limit, the slow client's connection is full and takes nothing more.
TEST_F(SlowPeer, AClientThatStopsReadingIsDroppedAndTheOthersHearEverything)
{
    HonestClient &a = AddClient("alpha");
    RawPeer &peer = LoggedOnPeer();
    (void)peer;
    const std::string line(200, 'c');
    int said = 0;
    std::string log;
    while (SlotOf("slow") != -1 && said < 200) {
        a.session->SendTextMessage(line.c_str());
        Pump();
        server->AdvanceClock(1.0);
        ++said;
        log += TakeServerLog();  // as the server's loop prints it every frame
    }
    EXPECT_EQ(-1, SlotOf("slow"));
    EXPECT_EQ(AVSERVER_STALL_SECONDS + 1, said) << "the first line's first 100 bytes went, then 10 s nothing";
    EXPECT_NE(std::string::npos, log.find("User slow has been disconnected: it read nothing for 10 seconds."));
    EXPECT_EQ((size_t)said, a.host.messages.size()) << "no line to alpha was lost";
}

// Frames that must arrive wait in the backlog, and nothing waits for the
// connection; a backlog that would pass its bound drops the client.
TEST_F(SlowPeer, AClientThatTakesNothingMoreIsDroppedOnceItsBacklogIsFull)
{
    RawPeer &peer = LoggedOnPeer();
    int slot = SlotOf("slow");
    const Bytes big = Text(std::string(200, 'b'));
    int sent = 0;
    while (server->SendPriority(slot, (int)big.size(), big.data()) == 1) {
        ++sent;
    }
    const int frame = (int)big.size() + 4;
    EXPECT_EQ((AVSERVER_BACKLOG_MAX + 100) / frame, sent) << "100 bytes the connection took, the rest waited";
    EXPECT_EQ(-1, SlotOf("slow"));
    const std::string log = TakeServerLog();
    EXPECT_NE(std::string::npos,
              log.find("Could not send a priority packet.\nUser slow has been disconnected: the send queue is full."))
        << log;
    EXPECT_FALSE(peer.Read());
}

// The server's loop never waits for a connection: every wait it asks the
// sockets for is one that only looks.
TEST_F(SlowPeer, TheServerNeverWaitsForAConnection)
{
    struct Watch final : AvSocketSystem {
        explicit Watch(AvSocketSystem &s) : s(s)
        {
        }
        AvSocketSystem &s;
        int longest = 0;
        int Start() override { return s.Start(); }
        void Stop() override { s.Stop(); }
        int Listen(int port, const AvNetAddress &a) override { return s.Listen(port, a); }
        int Accept(int l) override { return s.Accept(l); }
        int PeerAddress(int k, AvNetAddress &a) override { return s.PeerAddress(k, a); }
        int Connect(const AvNetAddress &a, int port) override { return s.Connect(a, port); }
        int Wait(int k, int ways, int ms) override
        {
            longest = ms > longest ? ms : longest;
            return s.Wait(k, ways, ms);
        }
        int Send(int k, const void *d, int n) override { return s.Send(k, d, n); }
        int Receive(int k, void *b, int n) override { return s.Receive(k, b, n); }
        void Close(int k) override { s.Close(k); }
    } watch(sockets);
    config.port = PORT + 1;
    AvSocketServer other(config, "operator", &serverHost, watch);
    ASSERT_EQ(1, other.Start());
    RawPeer slow(sockets, PORT + 1);
    slow.SendFrame(LogOnPayload("slow"));
    const Bytes big = Text(std::string(200, 'w'));
    for (int frame = 0; frame < 40; ++frame) {
        other.AcceptConnection();
        other.Receive();
        other.SendToClient(0, (int)big.size(), big.data());
        other.SendPriority(0, (int)big.size(), big.data());
        other.AdvanceClock(0.025);
        other.FlushAll(0);
    }
    EXPECT_EQ(1, other.IsLoggedOn(0));
    EXPECT_GT(other.GetUnsent(0), 0) << "bytes wait for the slow client";
    EXPECT_EQ(0, watch.longest) << "a wait of " << watch.longest << " ms";
}

}  // namespace
