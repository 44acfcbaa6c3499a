// Feeds the input as the byte stream of a server to a client session, in
// pieces of the input's choosing, then has the client send its state and a
// line: a client that is still connected must still speak.

#include <stdint.h>
#include <stdlib.h>

#include "network/avmemorysockets.h"
#include "network/avnetcommand.h"
#include "network/avnetpayload.h"
#include "network/avsocketclient.h"
#include "tests/fuzz/fuzzlog.h"

namespace {

// What reaches the flight must be well formed.
class CheckingHost : public AvClientHost
{
public:
    void ReceiveFlightCommand(AvSocketClient &, const unsigned char *payload, int length) override
    {
        if (AvClassifyFromServer(payload, length) != AVPAYLOAD_WELL_FORMED) {
            abort();
        }
    }
    void Print(const char *) override
    {
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    aerofuzz::SilenceLog();
    AvMemorySockets sockets(1 << 20);
    int listener = sockets.Listen(7915);
    CheckingHost host;
    AvSocketClient client(7915, &host, sockets);
    client.Start();
    client.Connect("localhost");
    int server = sockets.Accept(listener);
    size_t piece = size > 0 ? (size_t)data[0] * 16 + 1 : 1;
    for (size_t at = 1; at < size && client.IsConnected() == 1; at += piece) {
        size_t n = size - at < piece ? size - at : piece;
        sockets.Send(server, data + at, (int)n);
        for (int k = 0; k < 4; ++k) {
            client.Receive();  // at most 4096 bytes each
        }
    }
    if (client.IsConnected() == 1) {
        AvAirplaneNetState state;
        state.airplaneId = 1;
        state.remoteTime = 1.0;
        if (client.SendAirplaneState(state) != 1 || client.SendTextMessage("hello") != 1) {
            abort();
        }
    }
    return 0;
}
