// Feeds the input as the byte stream of one client to a server session that
// serves the sample field's flight (its commands reach the real flight) and
// also an honest client, in pieces of the input's choosing, sending the
// flight's states every round. Whatever the stream holds, nothing in the
// flight may become non-finite and the server must go on serving the
// honest client: its chat line comes back to it afterwards.

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <cmath>

#include "network/avmemorysockets.h"
#include "network/avnetcommand.h"
#include "network/avnetserverflight.h"
#include "network/avsocketclient.h"
#include "network/avsocketserver.h"
#include "tests/fuzz/netflightfolder.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"
#include "world/weapons/avweaponholder.h"

namespace {

class Listener : public AvClientHost
{
public:
    int heard = 0;
    void ShowMessage(const char *text) override
    {
        heard += strcmp(text, "(honest)still there") == 0 ? 1 : 0;
    }
    void Print(const char *) override
    {
    }
};

// The sample field's flight, made once; each input leaves it as it was.
struct ServedFlight
{
    ServedFlight() : sim(aerofuzz::PrepareNetWorld(world))
    {
        world.AddField("SAMPLE_FIELD", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, 0xffffffffu);
        sim.PrepareSimulation();
    }
    void Restore()
    {
        while (AvAirplane *a = sim.FindNextAirplane(nullptr)) {
            sim.DeleteAirplane(a);
        }
        sim.GetWeaponStore()->Clear();
        sim.ReviveGround();
    }
    AvWorld world;
    AvSimulation &sim;
};

void Pump(AvSocketServer &server, AvNetServerFlight &flight, AvSocketClient &honest)
{
    for (int i = 0; i < 4; ++i) {
        while (server.AcceptConnection() == 1) {
        }
        server.Receive();
        flight.GetSender().DetectStateChanges();
        flight.GetSender().SendAirplaneStates();
        flight.GetSender().SendGroundStates();
        server.FlushAll(0);
        honest.FlushQueue(0);
        honest.Receive();
        honest.Receive();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    aerofuzz::EnterNetFolder("netserver");
    static ServedFlight served;
    AvMemorySockets sockets(1 << 22);
    AvNetworkConfig config;
    config.port = 7915;
    AvNetServerFlight flight(served.sim, config);
    AvSocketServer server(config, "operator", &flight, sockets);
    flight.Attach(&server);
    server.Start();
    Listener listener;
    AvSocketClient honest(7915, &listener, sockets);
    honest.Start();
    honest.Connect("127.0.0.1");
    honest.SendLogOn("honest", AVNET_VERSION);
    Pump(server, flight, honest);
    const AvNetAddress loopback = {{127, 0, 0, 1}};
    int peer = sockets.Connect(loopback, 7915);
    // The first byte sets the piece size, so frames split at every place.
    size_t piece = size > 0 ? (size_t)data[0] * 16 + 1 : 1;
    unsigned char sink[4096];
    for (size_t at = 1; at < size; at += piece) {
        size_t n = size - at < piece ? size - at : piece;
        if (sockets.Send(peer, data + at, (int)n) < 0) {
            break;
        }
        Pump(server, flight, honest);
        while (sockets.Receive(peer, sink, sizeof(sink)) > 0) {
        }
    }
    server.AdvanceClock(1.0);
    honest.SendTextMessage("still there");
    Pump(server, flight, honest);
    if (honest.IsConnected() != 1 || listener.heard != 1 || aerofuzz::IsFiniteFlight(served.sim) != 1) {
        abort();
    }
    flight.Attach(nullptr);
    server.Terminate();
    served.Restore();
    return 0;
}
