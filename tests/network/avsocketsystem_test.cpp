// The socket layer over each socket system: the in-memory one and the one
// the platform installed (POSIX sockets natively, Windows Sockets under
// Wine), both over loopback.

#include "world/seams/avsocketsystem.h"

#include <gtest/gtest.h>

#include <string.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "network/avmemorysockets.h"
#include "network/kwsocketclient.h"
#include "network/kwsocketserver.h"
#include "tests/support/testerrorsink.h"
#include "tests/support/testlogsink.h"

namespace {

TEST(AvParseDottedAddress, TakesFourNumbersUpTo255AndLeavesNamesToTheLookUp)
{
    struct Case {
        const char *text;
        int result;
        unsigned char bytes[4];
    };
    const Case cases[] = {
        {"192.168.1.44", 1, {192, 168, 1, 44}},
        {"0.0.0.0", 1, {0, 0, 0, 0}},
        {"255.255.255.255", 1, {255, 255, 255, 255}},
        {"192.168.1.300", 0, {}},  // not 192.168.1.44
        {"256.1.1.1", 0, {}},
        {"99999999999999999999.1.1.1", 0, {}},
        {"1.2.3", 0, {}},
        {"1..2.3", 0, {}},
        {"1.2.3.", 0, {}},
        {"", 0, {}},
        {"1.2.3.4.5", -1, {}},  // a fourth point makes it a name
        {"localhost", -1, {}},
        {"10.0.0.1a", -1, {}},
    };
    for (const Case &c : cases) {
        // Filled with nines beforehand, so that a failed parse can be seen to leave the first byte
        // as it was.
        AvNetAddress a = {{9, 9, 9, 9}};
        EXPECT_EQ(c.result, AvParseDottedAddress(a, c.text)) << c.text;
        if (c.result == 1) {
            EXPECT_EQ(0, memcmp(c.bytes, a.byte, 4)) << c.text;
        } else {
            EXPECT_EQ(9, a.byte[0]) << c.text;
        }
    }
}

class RecordingServer : public KwSocketServer
{
public:
    RecordingServer(int port, int slots, AvSocketSystem &system) : KwSocketServer(port, slots, system)
    {
    }
    std::vector<int> accepted, closed;
    std::string received;

protected:
    // The slot is ignored and the bytes of all clients go into one string, so a test that compares
    // it should have a single sender. The length is passed on because the data need not end in a
    // zero.
    int HandleReceived(int, int length, const unsigned char *data) override
    {
        received.append((const char *)data, (size_t)length);
        return 1;
    }
    int HandleAccepted(int slot) override
    {
        accepted.push_back(slot);
        return 1;
    }
    int HandleClientClosed(int slot) override
    {
        closed.push_back(slot);
        return 1;
    }
};

class RecordingClient : public KwSocketClient
{
public:
    RecordingClient(int port, AvSocketSystem &system) : KwSocketClient(port, system)
    {
    }
    std::string received;
    // A count and not a flag, so that a closing reported twice would show as 2.
    int serverClosed = 0;

protected:
    int HandleReceived(int length, const unsigned char *data) override
    {
        received.append((const char *)data, (size_t)length);
        return 1;
    }
    int HandleServerClosed() override
    {
        ++serverClosed;
        return 1;
    }
};

// Each test runs on the in-memory sockets and on the installed ones.
class SocketLayer : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        if (GetParam()) {
            system = &avSocketSystem.Get();
            // This Start is a probe for whether the build has system sockets. The Stop below
            // undoes it, so the test's own servers and clients begin from a stopped system. A skip
            // in SetUp also keeps the test body from running.
            if (system->Start() != 1) {
                GTEST_SKIP() << "no system sockets in this build";
            }
            system->Stop();
        } else {
            memory.reset(new AvMemorySockets);
            system = memory.get();
        }
    }

    // A started server on the first free port from 21000 on.
    std::unique_ptr<RecordingServer> StartServer(int slots, const AvNetAddress &address = AvEveryAddress())
    {
        // The loop counts in the member port, which therefore keeps the number that worked, and
        // Connect uses it afterwards. A failed Start on a port in use is expected here, so its
        // error print is captured, and that server is destroyed before the next try.
        for (port = 21000; port < 21500; ++port) {
            std::unique_ptr<RecordingServer> server(new RecordingServer(port, slots, *system));
            server->BindTo(address);
            aerotest::CaptureErrorPrints quiet;
            if (server->Start() == 1) {
                return server;
            }
        }
        // ADD_FAILURE does not end the test, so the caller gets null and has to assert on it
        // before using the server.
        ADD_FAILURE() << "no free port";
        return nullptr;
    }

    // Needs a StartServer before it, which sets the port. It returns without waiting for the
    // server to accept, so tests poll AcceptConnection themselves.
    std::unique_ptr<RecordingClient> Connect()
    {
        std::unique_ptr<RecordingClient> client(new RecordingClient(port, *system));
        EXPECT_EQ(1, client->Start());
        EXPECT_EQ(1, client->Connect("127.0.0.1"));
        return client;
    }

    // Polls until the condition holds (real sockets need a moment); the
    // condition may poll the sockets itself.
    template <class Condition>
    bool Within(Condition done)
    {
        // On installed sockets each failed try sleeps a millisecond, so giving up takes at least
        // five seconds. In memory nothing arrives by waiting, so the tries follow each other at
        // once and only the polling in the condition moves things on.
        for (int i = 0; i < 5000; ++i) {
            if (done()) {
                return true;
            }
            if (GetParam()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return false;
    }

    std::unique_ptr<AvMemorySockets> memory;
    // Borrowed, either from memory above or from the installed system. The servers and clients of
    // a test are locals of its body and so are gone before the fixture that holds the sockets.
    AvSocketSystem *system = nullptr;
    int port = 0;
};

TEST_P(SocketLayer, SlotsFillAndAWaitingConnectionIsAcceptedOnceOneFrees)
{
    std::unique_ptr<RecordingServer> server = StartServer(2);
    ASSERT_TRUE(server != nullptr);
    // Three clients connect to two slots. The third connect succeeds as well, since the connection
    // waits at the listener until a slot is free.
    auto a = Connect(), b = Connect(), c = Connect();
    ASSERT_TRUE(Within([&] {
        server->AcceptConnection();
        return server->IsClientConnected(1) == 1;
    }));
    EXPECT_EQ(0, server->AcceptConnection()) << "every slot is in use";
    EXPECT_EQ(std::vector<int>({0, 1}), server->accepted);
    EXPECT_EQ(1, server->DisconnectClient(0));
    EXPECT_EQ(0, server->DisconnectClient(0));
    ASSERT_TRUE(Within([&] { return server->AcceptConnection() == 1; }));
    // The waiting client takes over the freed slot 0, so the record reads 0, 1, 0. Slot numbers
    // outside the two, here 2 and -1, are answered with 0.
    EXPECT_EQ(std::vector<int>({0, 1, 0}), server->accepted);
    EXPECT_EQ(0, server->IsClientConnected(2));
    EXPECT_EQ(0, server->DisconnectClient(-1));
}

TEST_P(SocketLayer, BytesArriveInOrderAndAClosedPeerIsReportedOnce)
{
    std::unique_ptr<RecordingServer> server = StartServer(4);
    ASSERT_TRUE(server != nullptr);
    auto client = Connect();
    ASSERT_TRUE(Within([&] { return server->AcceptConnection() == 1; }));
    ASSERT_EQ(1, client->Send(5, "hello", 100));
    ASSERT_EQ(1, server->Send(0, 3, "abc", 100));
    // Real sockets may deliver a text in pieces, so both strings grow over several polls until
    // they are whole.
    ASSERT_TRUE(Within([&] {
        server->Receive();
        client->Receive();
        return server->received == "hello" && client->received == "abc";
    }));
    client->Disconnect();
    EXPECT_EQ(-1, client->SendSome("x", 1, 0)) << "nothing goes without a connection";
    ASSERT_TRUE(Within([&] {
        server->Receive();
        return !server->closed.empty();
    }));
    // One more poll after the closing was seen: the slot is free by now, so the record must still
    // hold a single 0.
    server->Receive();
    EXPECT_EQ(std::vector<int>({0}), server->closed);
    EXPECT_EQ(0, server->IsClientConnected(0));
}

// A connection takes what its buffers hold and then nothing, never blocking:
// the caller keeps the rest.
TEST_P(SocketLayer, ASendTakesWhatTheConnectionHoldsAndNoMore)
{
    std::unique_ptr<RecordingServer> server = StartServer(1);
    ASSERT_TRUE(server != nullptr);
    auto client = Connect();
    ASSERT_TRUE(Within([&] { return server->AcceptConnection() == 1; }));
    std::vector<unsigned char> block(65536, 7);
    long long taken = 0;
    int n = 1;
    // The client never reads, so the buffers fill up and SendSome ends at 0. The limit of 4096
    // blocks of 64 KiB, 256 MiB in all, stops the loop should a connection never fill. A result of
    // 0 means full, whereas -1 would mean the connection is lost.
    for (int i = 0; i < 4096 && n > 0; ++i) {
        n = server->SendSome(0, block.data(), (int)block.size(), 0);
        taken += n > 0 ? n : 0;
    }
    EXPECT_EQ(0, n) << "a full connection takes nothing, at once";
    EXPECT_GT(taken, 0);
    EXPECT_EQ(1, server->IsClientConnected(0));
}

TEST_P(SocketLayer, StartingTwiceOrEndingWhatNeverStartedFails)
{
    std::unique_ptr<RecordingServer> server = StartServer(1);
    ASSERT_TRUE(server != nullptr);
    EXPECT_EQ(0, server->Start());
    EXPECT_EQ(1, server->Terminate());
    EXPECT_EQ(0, server->Terminate());
    RecordingClient client(port, *system);
    EXPECT_EQ(0, client.Terminate());
    EXPECT_EQ(0, client.Connect("127.0.0.1")) << "not started";
    ASSERT_EQ(1, client.Start());
    // The connects from here on are meant to fail, and their error prints are captured. Two fail
    // on the address itself, the last because the server above has been terminated.
    aerotest::CaptureErrorPrints quiet;
    EXPECT_EQ(0, client.Connect("127.0.0.300"));
    EXPECT_EQ(0, client.Connect("1.2.3"));
    EXPECT_EQ(0, client.Connect("127.0.0.1")) << "nobody listens any more";
}

// A server bound to loopback, or to every address, takes a loopback client;
// one bound to an address this machine lacks (a documentation address)
// does not start on real sockets, so the address reaches bind.
TEST_P(SocketLayer, AServerListensWhereItIsBound)
{
    const struct {
        AvNetAddress address;
        bool starts;
    } cases[] = {
        {AvEveryAddress(), true},
        {{{127, 0, 0, 1}}, true},
        {{{192, 0, 2, 1}}, !GetParam()},  // in memory every address is this one
    };
    for (const auto &c : cases) {
        const int b0 = c.address.byte[0];
        if (!c.starts) {
            // StartServer tries ports up to 21499, so this one does not collide with its servers.
            // The log is searched for bind() to show that the start failed at that step and not at
            // an earlier one.
            RecordingServer server(21500, 1, *system);
            server.BindTo(c.address);
            aerotest::CaptureLog log;
            EXPECT_EQ(0, server.Start()) << b0;
            EXPECT_NE(std::string::npos, log.AllText().find("Error occured in bind()")) << log.AllText();
            continue;
        }
        std::unique_ptr<RecordingServer> server = StartServer(1, c.address);
        ASSERT_TRUE(server != nullptr) << b0;
        auto client = Connect();
        ASSERT_TRUE(Within([&] { return server->AcceptConnection() == 1; })) << b0;
        ASSERT_EQ(1, client->Send(2, "ok", 100));
        EXPECT_TRUE(Within([&] {
            server->Receive();
            return server->received == "ok";
        })) << b0;
    }
}

TEST_P(SocketLayer, DestroyingAStartedServerClosesItsConnections)
{
    std::unique_ptr<RecordingServer> server = StartServer(1);
    ASSERT_TRUE(server != nullptr);
    auto client = Connect();
    ASSERT_TRUE(Within([&] { return server->AcceptConnection() == 1; }));
    // Destroyed without a Terminate, so closing the connections is up to the destructor. The
    // client finds out on a later Receive.
    server.reset();
    ASSERT_TRUE(Within([&] {
        client->Receive();
        return client->serverClosed == 1;
    }));
    EXPECT_EQ(0, client->IsConnected());
}

INSTANTIATE_TEST_SUITE_P(Systems, SocketLayer, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             // Gives the two runs readable names in place of the indexes 0 and 1.
                             // Names of this kind may hold only letters, digits and underscores.
                             return std::string(info.param ? "Installed" : "InMemory");
                         });

TEST(AvMemorySockets, ABrokenConnectionFailsBothEnds)
{
    AvMemorySockets sockets;
    int listener = sockets.Listen(5, AvEveryAddress());
    // Any address will do, as the in-memory connect finds its listener by the port: 5 has one,
    // while 6 below has none.
    const AvNetAddress any = {{1, 2, 3, 4}};
    int client = sockets.Connect(any, 5);
    int server = sockets.Accept(listener);
    ASSERT_NE(AVSOCKET_NONE, server);
    EXPECT_EQ(AVSOCKET_NONE, sockets.Listen(5, AvEveryAddress())) << "the port is taken";
    sockets.Break(client);
    // Only the client's handle was broken, yet the server's end fails too. The receive below
    // reports -1 without storing a byte, so it can be given a null buffer.
    EXPECT_EQ(-1, sockets.Send(server, "x", 1));
    EXPECT_EQ(-1, sockets.Receive(client, nullptr, 1));
    EXPECT_EQ(AVSOCKET_NONE, sockets.Connect(any, 6)) << "nobody listens there";
}

}  // namespace
