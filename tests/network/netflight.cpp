/*
 * Runs a server mode and its client modes in one process and moves them by hand for the network
 * tests. SetUp starts the server in a world of its own, AddClient adds a started client, and Join
 * takes it into an airplane. Frames is the only thing that steps the modes, so whatever one peer
 * sends is answered only while frames run. All modes are given the same sockets and config, which
 * is why SetUp sets the port before it makes the first mode.
 */
#include "tests/network/netflight.h"

#include <stdio.h>

#include "tools/sampledata/sampledata.h"
#include "world/input/avcontrolnames.h"

namespace nettest {

const std::filesystem::path &NetSampleFolder()
{
    // Built on the first call and kept until the process ends, so all fixtures share one folder
    // and the returned reference stays good.
    static std::unique_ptr<aerotest::ScratchFolder> folder;
    if (folder == nullptr) {
        folder.reset(new aerotest::ScratchFolder("netsample"));
        SdTree files = SdBuildFolder("").files;
        std::string &stp = files["scenery/sample_field.stp"];
        // Three rows of four: i = 1 gives -600 and -400, i = 6 gives -200 and 0, i = 12 gives 600
        // and 400.
        for (int i = 1; i <= 12; ++i) {
            char block[256];
            snprintf(block, sizeof(block),
                     "N NET%02d\nC POSITION %dm 1000m %dm\nC ATTITUDE 0deg 0deg 0deg\nC INITSPED 300kt\n"
                     "C CTLLDGEA FALSE\nC CTLTHROT 0.8\n",
                     i, ((i - 1) % 4) * 400 - 600, ((i - 1) / 4) * 400 - 400);
            stp += block;
        }
        SdWriteFolder(folder->Path(), files);
    }
    return folder->Path();
}

PeerWorld::PeerWorld()
{
    world.PrepareSimulation();
    sim = world.GetSimulation();
    world.ReadAirplaneTemplateList("aircraft", "air", "lst");
    world.ReadGroundTemplateList("ground", "gro", "lst");
    world.ReadFieldTemplateList("scenery", "sce", "lst");
    sim->LoadFlightConfig("config/flight.cfg");
}

NetFlight::NetFlight() : sockets(1 << 22), inFolder(NetSampleFolder())
{
}

NetFlight::~NetFlight()
{
    // The modes finish here, clients before the server, because the sockets and worlds they refer
    // to are destroyed only after this body. The server is null if SetUp did not get that far.
    for (auto &c : clients) {
        if (c->mode != nullptr) {
            c->mode->Finish();
        }
    }
    if (server != nullptr) {
        server->Finish();
    }
}

void NetFlight::SetUp()
{
    config.port = PORT;
    serverWorld.reset(new PeerWorld);
    server.reset(new AvServerModeState(ServerSim(), "operator", config, sockets));
    server->SetInput(&serverKeys);
    // No field named: the server takes the data folder's first, the sample's
    // field.
    ASSERT_EQ(1, server->Start(""));
    char loaded[256] = "";
    ServerSim().GetLoadedField(loaded, sizeof(loaded), nullptr, nullptr, 0);
    ASSERT_STREQ("SAMPLE_FIELD", loaded);
}

ClientPeer &NetFlight::AddClient(const char *name)
{
    clients.emplace_back(new ClientPeer);
    ClientPeer &c = *clients.back();
    c.name = name;
    c.peer.reset(new PeerWorld);
    c.mode.reset(new AvClientModeState(c.Sim(), name, config, sockets));
    c.mode->SetInput(&c.keys);
    // A fatal ASSERT cannot stand in a function that returns a value, so a failed start is
    // recorded and the test goes on.
    EXPECT_EQ(1, c.mode->Start("127.0.0.1"));
    Frames(20);
    return c;
}

int NetFlight::Join(ClientPeer &c, const char *airplane, const char *start, int iff)
{
    c.mode->GetMenu().Airplanes().SelectByName(airplane);
    c.mode->GetMenu().StartPositions().SelectByName(start);
    c.mode->GetStatusFields().iff = iff;
    c.keys.Press(AvLetterKey('J'));
    // The first frame always runs, since J is only read during a step and no join is pending
    // before it. An unanswered join gives up after 40 frames, two seconds at 0.05 s each.
    for (int i = 0; i < 40 && (i == 0 || c.mode->IsJoinPending() == 1); ++i) {
        Frames(1);
    }
    Frames(4);
    return c.mode->GetState() == AVCLIENTMODE_FLYING ? 1 : 0;
}

void NetFlight::Frames(int n, double dt)
{
    for (int i = 0; i < n; ++i) {
        if (server != nullptr) {
            server->Step(dt);
        }
        for (auto &c : clients) {
            if (c->mode != nullptr) {
                c->mode->Step(dt);
            }
        }
    }
}

std::string NetFlight::ServerLog() const
{
    std::string all;
    for (const auto &e : log.Entries()) {
        all += e.text;
    }
    return all;
}

}  // namespace nettest
