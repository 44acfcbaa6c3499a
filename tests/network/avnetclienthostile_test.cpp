// A client mode against a hostile server: the client chose its server, but
// what the server names is bounded. After each frame the client is still
// running (or closed the connection, when the frame cannot be read), and
// nothing in its world is not finite.

#include <math.h>
#include <string.h>

#include <functional>
#include <string>

#include "network/avnetcommand.h"
#include "network/avnetpayload.h"
#include "tests/network/netfixture.h"
#include "tests/network/netflight.h"
#include "world/airplane/avairplane.h"

using namespace nettest;

namespace {

// Plays the server by hand over in-memory sockets, while the client under test is a real client
// mode with its own world. The fixture listens, starts the client, keeps the accepted end of the
// connection as link and sends one valid airplane as a common starting point. Each row of the
// table then writes its frames into link, the test steps the client so that it reads them, and the
// checks look at the connection, the captured log and the airplanes in the client's world. The
// listener must exist before the client starts.
class HostileServer : public ::testing::Test
{
public:
    HostileServer() : sockets(1 << 20), inFolder(NetSampleFolder())
    {
    }
    void SetUp() override
    {
        config.port = 7916;
        listener = sockets.Listen(config.port, AvEveryAddress());
        mode.reset(new AvClientModeState(*peer.sim, "pilot", config, sockets));
        mode->SetInput(&keys);
        ASSERT_EQ(1, mode->Start("127.0.0.1"));
        link = sockets.Accept(listener);
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_NE(AVSOCKET_NONE, link);
        // Airplane 100 is what the row sending the same id again collides with, and it counts as
        // one of the two airplanes the test allows.
        Send(AddObject(100, "SAMPLE_TEAMJET"));
        Steps(3);
    }
    void TearDown() override
    {
        mode->Finish();
        sockets.Close(link);
        sockets.Close(listener);
    }
    void Send(const Bytes &payload)
    {
        Bytes f = Frame(payload);
        sockets.Send(link, f.data(), (int)f.size());
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i) {
            mode->Step(0.05);
            unsigned char buf[4096];
            // What the client sends is read and thrown away until nothing is left, so its answers
            // do not pile up in the socket between steps.
            while (sockets.Receive(link, buf, sizeof(buf)) > 0) {
            }
        }
    }
    static Bytes AddObject(unsigned id, const char *airplane, float x = 0.0f)
    {
        AvNetAddObject o;
        // Fields not set below go out as zero.
        memset(&o, 0, sizeof(o));
        o.kind = AVNETOBJECT_AIRPLANE;
        o.remote = 1;
        o.id = id;
        o.position[0] = x;
        o.position[1] = 1000.0f;
        snprintf(o.templateName, sizeof(o.templateName), "%s", airplane);
        // The encoder writes into a buffer of the largest payload size and returns the length
        // used; the resize cuts the rest off.
        Bytes p(AVNET_PAYLOAD_BUFFER);
        p.resize((size_t)AvEncodeAddObject(p.data(), o));
        return p;
    }
    std::string Log() const
    {
        std::string all;
        for (const auto &e : log.Entries()) {
            all += e.text;
        }
        return all;
    }

    // Members are destroyed in reverse order, so mode goes before the keys, the world, the config
    // and the sockets it was built with. Keep it declared after them.
    AvMemorySockets sockets;
    aerotest::InFolder inFolder;
    aerotest::CaptureLog log;
    AvNetworkConfig config;
    PeerWorld peer;
    AvScriptedKeys keys;
    std::unique_ptr<AvClientModeState> mode;
    int listener = AVSOCKET_NONE, link = AVSOCKET_NONE;
};

// Builds a list whose count need not match its length. After the command, the kind and the count,
// 12 of the 24 bytes remain, room for three ids of 4 bytes: 5555, 0 and 0. A count of 1000000000
// therefore claims about 4 GB that the payload does not hold.
Bytes IdListOf(int command, unsigned kind, int count)
{
    Bytes p(24, 0);
    AvEncodeInt(p.data(), command);
    AvEncodeUnsignedInt(p.data() + 4, kind);
    AvEncodeInt(p.data() + 8, count);
    AvEncodeInt(p.data() + 12, 5555);
    return p;
}

struct ServerRow
{
    const char *name;
    std::function<void(HostileServer &)> act;
    // True when the client is expected to have dropped the connection by the end of the steps.
    bool closes;
    const char *logged;
};

// Rows that close are those whose frame is malformed or carries a command the client does not
// take; a readable frame with an unusable content leaves the connection open. The key 0xfffffffe
// appears in the log as 4294967294. The text with formats must turn up in the log unchanged, which
// shows it was not used as a format string.
std::vector<ServerRow> ServerRows()
{
    return {
        {"an object with a key beyond the range",
         [](HostileServer &s) { s.Send(HostileServer::AddObject(0xfffffffeu, "SAMPLE_TEAMJET")); }, false,
         "NOTICE : Object #4294967294 cannot be added."},
        {"the same object twice",
         [](HostileServer &s) { s.Send(HostileServer::AddObject(100, "SAMPLE_BIZJET")); }, false,
         "NOTICE : Air #100 already exists."},
        {"an airplane this client has no template for",
         [](HostileServer &s) { s.Send(HostileServer::AddObject(101, "NO_SUCH_JET")); }, false,
         "Unknown Airplane is specified."},
        {"an object at a NaN place",
         [](HostileServer &s) { s.Send(HostileServer::AddObject(102, "SAMPLE_TEAMJET", NAN)); }, true,
         "Command 5 with a malformed payload"},
        {"an alive list of 10^9 ids", [](HostileServer &s) { s.Send(IdListOf(AVNETCMD_GROUNDALIVE, 1, 1000000000)); },
         false, ""},
        {"an airplane list of 255 names without names",
         [](HostileServer &s) {
             // Byte 5 announces 255 names, yet the payload ends two bytes later.
             Bytes p(8, 0);
             AvEncodeInt(p.data(), AVNETCMD_AIRPLANELIST);
             p[4] = 1;
             p[5] = 255;
             s.Send(p);
         },
         false, ""},
        {"a command no server sends", [](HostileServer &s) { s.Send(Bare(AVNETCMD_LOGON)); }, true,
         "Unknown or Unimplemented command is received."},
        {"a text with formats", [](HostileServer &s) { s.Send(TextPayload("%s%n%s%n")); }, false, "%s%n%s%n"},
        {"a field this client cannot load",
         [](HostileServer &s) {
             AvNetLoadField f;
             memset(&f, 0, sizeof(f));
             snprintf(f.field, sizeof(f.field), "NO_SUCH_FIELD");
             Bytes p(AVNET_PAYLOAD_BUFFER);
             p.resize((size_t)AvEncodeLoadField(p.data(), f));
             s.Send(p);
         },
         false, "ERROR: Field Not Available."},
    };
}

class HostileServerTable : public HostileServer, public ::testing::WithParamInterface<ServerRow>
{
};

TEST_P(HostileServerTable, TheClientBoundsWhatTheServerSends)
{
    GetParam().act(*this);
    Steps(5);
    EXPECT_EQ(GetParam().closes, mode->GetClient().IsConnected() != 1);
    EXPECT_NE(std::string::npos, Log().find(GetParam().logged)) << GetParam().logged;
    for (AvAirplane *a = peer.sim->FindNextAirplane(nullptr); a != nullptr; a = peer.sim->FindNextAirplane(a)) {
        EXPECT_TRUE(isfinite(a->GetPosition().x()) && isfinite(a->GetPosition().y()));
        EXPECT_LE(a->GetSearchKey(), AVNET_KEY_MAX);
    }
    // The airplane from SetUp and at most one more from the row.
    EXPECT_LE(peer.sim->GetNumAirplane(), 2);
}

// GoogleTest takes letters, digits and underscores in a parameter name, so other characters become
// underscores: "10^9 ids" gives "10_9_ids". The cast keeps isalnum defined for negative char
// values.
std::string ServerRowName(const ::testing::TestParamInfo<ServerRow> &info)
{
    std::string name;
    for (const char *c = info.param.name; *c != 0; ++c) {
        name += isalnum((unsigned char)*c) ? *c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Servers, HostileServerTable, ::testing::ValuesIn(ServerRows()), ServerRowName);

}  // namespace
