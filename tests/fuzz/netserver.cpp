// Feeds the input as the byte stream of one client to a server session that
// also serves an honest client, in pieces of the input's choosing. Whatever
// the stream holds, the server must go on serving the honest client: its
// chat line comes back to it afterwards.

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "network/avmemorysockets.h"
#include "network/avnetcommand.h"
#include "network/avsocketclient.h"
#include "network/avsocketserver.h"
#include "tests/fuzz/fuzzlog.h"

namespace {

class Listener : public AvClientHost
{
public:
    int heard = 0;
    void ShowMessage(const char *text) override
    {
        heard += strcmp(text, "(honest)still there") == 0 ? 1 : 0;
    }
};

void Pump(AvSocketServer &server, AvSocketClient &honest)
{
    for (int i = 0; i < 4; ++i) {
        while (server.AcceptConnection() == 1) {
        }
        server.Receive();
        server.FlushAll(0);
        honest.FlushQueue(0);
        honest.Receive();
        honest.Receive();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    aerofuzz::SilenceLog();
    AvMemorySockets sockets(1 << 20);
    AvNetworkConfig config;
    config.port = 7915;
    AvSocketServer server(config, "operator", nullptr, sockets);
    server.Start();
    Listener listener;
    AvSocketClient honest(7915, &listener, sockets);
    honest.Start();
    honest.Connect("127.0.0.1");
    honest.SendLogOn("honest", AVNET_VERSION);
    Pump(server, honest);
    const AvNetAddress loopback = {{127, 0, 0, 1}};
    int peer = sockets.Connect(loopback, 7915);
    // The first byte sets the piece size, so frames split at every place.
    size_t piece = size > 0 ? (size_t)data[0] * 16 + 1 : 1;
    for (size_t at = 1; at < size; at += piece) {
        size_t n = size - at < piece ? size - at : piece;
        if (sockets.Send(peer, data + at, (int)n) < 0) {
            break;
        }
        Pump(server, honest);
    }
    server.AdvanceClock(1.0);
    honest.SendTextMessage("still there");
    Pump(server, honest);
    if (honest.IsConnected() != 1 || listener.heard != 1) {
        abort();
    }
    return 0;
}
