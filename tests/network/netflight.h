#ifndef NETFLIGHT_H
#define NETFLIGHT_H

// A server mode and client modes in one process, each on a world of its
// own over the sample data folder, exchanging frames through the in-memory
// sockets. The folder gets extra start positions in the air (NET01 to
// NET12, 1000 m up, 400 m apart) so that many airplanes can join. Keys come
// from scripts, one per peer; the frames run in lockstep, the server first.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "network/avclientmode.h"
#include "network/avmemorysockets.h"
#include "network/avnetworkconfig.h"
#include "network/avservermode.h"
#include "simulation/chooser/avchooserscript.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"

namespace nettest {

const std::filesystem::path &NetSampleFolder();

// The data folder's templates and flight options in a world of its own.
struct PeerWorld
{
    PeerWorld();
    AvWorld world;
    AvSimulation *sim;
};

struct ClientPeer
{
    std::string name;
    std::unique_ptr<PeerWorld> peer;
    AvScriptedKeys keys;
    std::unique_ptr<AvClientModeState> mode;
    AvSimulation &Sim()
    {
        return *peer->sim;
    }
};

// The members are open to the test tables' rows.
class NetFlight : public ::testing::Test
{
public:
    enum { PORT = 7915 };
    NetFlight();
    ~NetFlight() override;
    void SetUp() override;

    ClientPeer &AddClient(const char *name);
    // The client's choosers set and J pressed; the frames until the join
    // was answered. 1 when it flies.
    int Join(ClientPeer &c, const char *airplane, const char *start, int iff = 1);
    void Frames(int n, double dt = 0.05);
    AvSimulation &ServerSim()
    {
        return *serverWorld->sim;
    }
    AvAirplane *OwnAirplane(ClientPeer &c)  // the client's player airplane
    {
        return c.Sim().GetPlayerAirplane();
    }
    // The server log's lines printed so far (the console's), one text.
    std::string ServerLog() const;

    AvMemorySockets sockets;
    aerotest::InFolder inFolder;
    aerotest::CaptureLog log;
    AvNetworkConfig config;
    std::unique_ptr<PeerWorld> serverWorld;
    AvScriptedKeys serverKeys;
    std::unique_ptr<AvServerModeState> server;
    std::vector<std::unique_ptr<ClientPeer>> clients;
};

}  // namespace nettest

#endif
