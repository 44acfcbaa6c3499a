// Feeds the input as the byte stream of a server to a client session that
// flies a flight of its own (the server's commands reach the real flight),
// in pieces of the input's choosing, then has the client send its states
// and a line: a client that is still connected must still speak, and
// nothing in its flight may have become non-finite.

#include <stdint.h>
#include <stdlib.h>

#include <cmath>

#include "network/avmemorysockets.h"
#include "network/avnetclientflight.h"
#include "network/avnetcommand.h"
#include "network/avsocketclient.h"
#include "tests/fuzz/netflightfolder.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    aerofuzz::EnterNetFolder("netclient");
    AvWorld world;
    AvSimulation &sim = aerofuzz::PrepareNetWorld(world);
    AvMemorySockets sockets(1 << 20);
    int listener = sockets.Listen(7915, AvEveryAddress());
    AvNetClientFlight flight(sim);
    AvSocketClient client(7915, &flight, sockets);
    flight.Attach(&client);
    client.Start();
    client.Connect("localhost");
    int server = sockets.Accept(listener);
    unsigned char sink[4096];
    size_t piece = size > 0 ? (size_t)data[0] * 16 + 1 : 1;
    for (size_t at = 1; at < size && client.IsConnected() == 1; at += piece) {
        size_t n = size - at < piece ? size - at : piece;
        sockets.Send(server, data + at, (int)n);
        for (int k = 0; k < 4; ++k) {
            client.Receive();  // at most 4096 bytes each
            flight.DetectStateChanges();
            flight.SendAirplaneStates();
            client.FlushQueue(0);
        }
        while (sockets.Receive(server, sink, sizeof(sink)) > 0) {
        }
    }
    if (aerofuzz::IsFiniteFlight(sim) != 1) {
        abort();
    }
    if (client.IsConnected() == 1 && client.SendTextMessage("hello") != 1) {
        abort();
    }
    flight.Attach(nullptr);
    return 0;
}
