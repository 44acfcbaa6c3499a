// Connections that take bytes slowly or not at all: what goes out in
// parts arrives whole and in order, and a client that stops reading is
// dropped rather than losing frames that must arrive.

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
    EXPECT_GT(server->GetQueue(slot)->Started(), 0) << "the connection took part of it";
    ASSERT_EQ(1, server->SendToClient(slot, (int)after.size(), after.data()));
    PumpAndRead(peer);
    EXPECT_EQ(std::vector<Bytes>({priority, queued, after}), peer.Payloads());
}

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
        ++said;
        log += TakeServerLog();  // as the server's loop prints it every frame
    }
    EXPECT_EQ(-1, SlotOf("slow"));
    EXPECT_NE(std::string::npos, log.find("User slow has been disconnected: the send queue is full."));
    EXPECT_EQ((size_t)said, a.host.messages.size()) << "no line to alpha was lost";
}

TEST_F(SlowPeer, AClientThatTakesNoPriorityFrameIsDropped)
{
    RawPeer &peer = LoggedOnPeer();
    int slot = SlotOf("slow");
    const Bytes big = Text(std::string(200, 'b'));
    ASSERT_EQ(1, server->SendPriority(slot, (int)big.size(), big.data()));
    EXPECT_EQ(0, server->SendPriority(slot, (int)big.size(), big.data()));
    EXPECT_EQ(-1, SlotOf("slow"));
    const std::string log = TakeServerLog();
    EXPECT_NE(std::string::npos, log.find("Could not send a priority packet.\nUser slow has been disconnected.")) << log;
    EXPECT_FALSE(peer.Read());
}

}  // namespace
