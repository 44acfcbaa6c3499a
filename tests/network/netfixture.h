/*
 * Joins one server session, its clients and raw peers through a single set of in-memory sockets,
 * all driven from the test's own thread. The fixture starts the server, and adding a client or
 * peer connects it and pumps. After sending anything more, a test calls Pump before looking at
 * results. Those are read from the recording hosts, the session logs, or a raw peer's inbox once
 * Read has filled it.
 */
#ifndef NETFIXTURE_H
#define NETFIXTURE_H

// A server session and its clients in one process, over the in-memory
// sockets: honest clients are client sessions with recording hosts, a raw
// peer writes whatever bytes a test gives it and reads the frames it gets.
// Pump runs the server's and the clients' polling as their loops would,
// until nothing moves any more.

#include <gtest/gtest.h>

#include <stdio.h>

#include <memory>
#include <string>
#include <vector>

#include "core/avpack.h"
#include "network/avmemorysockets.h"
#include "network/avnetcommand.h"
#include "network/avnetpayload.h"
#include "network/avsocketclient.h"
#include "network/avsocketserver.h"

namespace nettest {

typedef std::vector<unsigned char> Bytes;

inline Bytes Frame(const unsigned char *payload, int length)
{
    // A frame is a four-byte length followed by the payload; the length does not count itself, so
    // a bare command of 4 bytes travels as 8.
    Bytes f((size_t)length + 4);
    AvWriteFrame(f.data(), payload, length);
    return f;
}

inline Bytes Frame(const Bytes &payload)
{
    return Frame(payload.data(), (int)payload.size());
}

inline Bytes Bare(int command)
{
    Bytes p(4);
    AvEncodeInt(p.data(), command);
    return p;
}

inline Bytes LogOnPayload(const char *name, unsigned version = AVNET_VERSION)
{
    Bytes p(24);
    AvNetLogOn logOn;
    // A name too long for the field is cut to fit, terminator included.
    snprintf(logOn.userName, sizeof(logOn.userName), "%s", name);
    logOn.version = version;
    AvEncodeLogOn(p.data(), logOn);
    return p;
}

inline Bytes TextPayload(const char *text)
{
    // Encodes into a buffer of full payload size, then shrinks to the length the encoder returned.
    Bytes p(AVNET_PAYLOAD_BUFFER);
    p.resize((size_t)AvEncodeText(p.data(), text));
    return p;
}

// Every command the server session handed its host, checked on arrival:
// nothing malformed or from a stranger may reach the flight.
class RecordingServerHost : public AvServerHost
{
public:
    std::vector<std::pair<int, int>> commands;  // slot, command
    std::vector<std::string> messages;
    std::vector<unsigned> killed;
    int worlds = 0;
    // The answer SendWorld gives, which a test can change to play another outcome.
    int worldResult = 1;
    // No key means no airplane: both lookups below answer 0 until a test sets one.
    unsigned serverAirplane = AVEXISTENCE_NO_KEY;
    unsigned liveAirplane = AVEXISTENCE_NO_KEY;
    int iff = 2;

    int SendWorld(AvSocketServer &, int) override
    {
        ++worlds;
        return worldResult;
    }
    void ReceiveFlightCommand(AvSocketServer &server, int slot, const unsigned char *payload, int length) override
    {
        EXPECT_EQ(AVPAYLOAD_WELL_FORMED, AvClassifyFromClient(payload, length));
        EXPECT_EQ(1, server.IsLoggedOn(slot));
        commands.emplace_back(slot, AvPayloadCommand(payload));
        // The base class still handles the command after it is recorded, so its normal effects
        // take place. The client's host only records.
        AvServerHost::ReceiveFlightCommand(server, slot, payload, length);
    }
    void KillAirplane(unsigned key) override
    {
        killed.push_back(key);
    }
    int GetLiveAirplane(unsigned key, int &i) const override
    {
        // The iff is filled in even when the answer is 0.
        i = iff;
        return key == liveAirplane ? 1 : 0;
    }
    int GetServerAirplane(unsigned &key, int &i) const override
    {
        key = serverAirplane;
        i = iff;
        return serverAirplane != AVEXISTENCE_NO_KEY ? 1 : 0;
    }
    void ShowMessage(const char *text) override
    {
        messages.push_back(text);
    }
};

class RecordingClientHost : public AvClientHost
{
public:
    std::vector<Bytes> commands;
    std::vector<std::string> messages, configLines, printed;
    // Stays -1 until the session sets a distance.
    int showUserName = -1;

    void ReceiveFlightCommand(AvSocketClient &, const unsigned char *payload, int length) override
    {
        EXPECT_EQ(AVPAYLOAD_WELL_FORMED, AvClassifyFromServer(payload, length));
        // Stores a copy of the bytes, so tests can read them after this call returns.
        commands.emplace_back(payload, payload + length);
    }
    void ShowMessage(const char *text) override
    {
        messages.push_back(text);
    }
    void SetShowUserName(int distance) override
    {
        showUserName = distance;
    }
    void ApplyConfigLine(const char *line) override
    {
        configLines.push_back(line);
    }
    void Print(const char *line) override
    {
        printed.push_back(line);
    }
    // Looks through everything recorded so far; to detect a repeat, a test must clear commands
    // first.
    bool Received(int command) const
    {
        for (const Bytes &b : commands) {
            if (AvPayloadCommand(b.data()) == command) {
                return true;
            }
        }
        return false;
    }
};

struct HonestClient
{
    // Declared before the session, which is given its address, so that it is destroyed after it.
    RecordingClientHost host;
    std::unique_ptr<AvSocketClient> session;

    std::string Log() const
    {
        std::string all;
        for (int i = 0; i < session->GetLog().Count(); ++i) {
            all += std::string(session->GetLog().Line(i)) + "\n";
        }
        return all;
    }
};

// A peer that speaks bytes, not the protocol.
class RawPeer
{
public:
    RawPeer(AvMemorySockets &sockets, int port, const AvNetAddress &from = AvNetAddress{{127, 0, 0, 1}})
        : sockets(sockets)
    {
        const AvNetAddress loopback = {{127, 0, 0, 1}};
        socket = sockets.ConnectFrom(from, loopback, port);
    }
    void Send(const Bytes &bytes)
    {
        // A partial send fails the test, but the assertion leaves only this function; the caller
        // carries on.
        ASSERT_EQ((int)bytes.size(), sockets.Send(socket, bytes.data(), (int)bytes.size()));
    }
    void SendFrame(const Bytes &payload)
    {
        Send(Frame(payload));
    }
    // Reads what arrived; false once the server closed the connection.
    bool Read()
    {
        unsigned char buf[4096];
        int n;
        // A negative result means nothing is waiting and ends the loop with true; 0 means closed.
        while ((n = sockets.Receive(socket, buf, sizeof(buf))) > 0) {
            inbox.insert(inbox.end(), buf, buf + n);
        }
        return n == 0;
    }
    // The payloads of the whole frames received so far.
    std::vector<Bytes> Payloads() const
    {
        std::vector<Bytes> out;
        // Needs 8 bytes, the length and a command. Reading does not consume the inbox, so each
        // call starts again from the first frame.
        for (size_t at = 0; at + 8 <= inbox.size();) {
            int n = 0;
            AvDecodeInt(n, &inbox[at], inbox.data() + inbox.size());
            // Lengths below 4 are rejected before the cast to size_t, which would turn a negative
            // one huge. The second test leaves an incomplete last frame for a later call.
            if (n < 4 || at + 4 + (size_t)n > inbox.size()) {
                break;
            }
            out.emplace_back(inbox.begin() + (long)at + 4, inbox.begin() + (long)at + 4 + n);
            at += 4 + (size_t)n;
        }
        return out;
    }
    std::vector<int> Commands() const
    {
        std::vector<int> out;
        for (const Bytes &p : Payloads()) {
            out.push_back(AvPayloadCommand(p.data()));
        }
        return out;
    }
    int Socket() const
    {
        return socket;
    }

    Bytes inbox;

private:
    AvMemorySockets &sockets;
    int socket;
};

class NetSession : public ::testing::Test
{
protected:
    enum { PORT = 7915 };

    explicit NetSession(int capacity = 65536) : sockets(capacity)
    {
    }
    void SetUp() override
    {
        config.port = PORT;
        server.reset(new AvSocketServer(config, "operator", &serverHost, sockets));
        ASSERT_EQ(1, server->Start());
    }

    HonestClient &AddClient(const char *name, unsigned version = AVNET_VERSION)
    {
        // Each client is allocated on its own, so references returned earlier stay valid when the
        // vector grows.
        clients.emplace_back(new HonestClient);
        HonestClient &c = *clients.back();
        c.session.reset(new AvSocketClient(PORT, &c.host, sockets));
        // These checks do not stop on failure, because an ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_EQ(1, c.session->Start());
        EXPECT_EQ(1, c.session->Connect("127.0.0.1"));
        EXPECT_EQ(1, c.session->SendLogOn(name, version));
        Pump();
        return c;
    }

    RawPeer &AddRawPeer(const AvNetAddress &from = AvNetAddress{{127, 0, 0, 1}})
    {
        peers.emplace_back(new RawPeer(sockets, PORT, from));
        Pump();
        return *peers.back();
    }

    // The loops of the server and of every client, a few rounds.
    void Pump(int rounds = 8)
    {
        // The server goes first, so what a client sends in one round is read by the server in the
        // next. The number of rounds is fixed, and a longer exchange needs a higher count. Raw
        // peers are not polled here.
        for (int i = 0; i < rounds; ++i) {
            while (server->AcceptConnection() == 1) {
            }
            server->Receive();
            server->FlushAll(0);
            for (auto &c : clients) {
                c->session->FlushQueue(0);
                for (int k = 0; k < 4; ++k) {
                    c->session->Receive();
                }
            }
        }
    }

    // The server log as one text, emptied.
    std::string TakeServerLog()
    {
        std::string all;
        AvNetLog &log = server->GetLog();
        for (int i = 0; i < log.Count(); ++i) {
            all += std::string(log.Line(i)) + "\n";
        }
        // Clearing makes the next call return only newer lines.
        log.Clear();
        return all;
    }

    int SlotOf(const char *name) const
    {
        for (int slot = 0; slot < AVSERVER_SLOTS; ++slot) {
            // The login is checked before the name, so a slot not logged on never matches. The
            // result is -1 when nobody has the name.
            if (server->IsLoggedOn(slot) == 1 && std::string(server->GetClientName(slot)) == name) {
                return slot;
            }
        }
        return -1;
    }

    // Declared first and so destroyed last, after the server, clients and peers that use it.
    AvMemorySockets sockets;
    AvNetworkConfig config;
    RecordingServerHost serverHost;
    std::unique_ptr<AvSocketServer> server;
    std::vector<std::unique_ptr<HonestClient>> clients;
    std::vector<std::unique_ptr<RawPeer>> peers;
};

}  // namespace nettest

#endif
