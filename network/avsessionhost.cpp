// The hosts without a flight.

#include "network/avsessionhost.h"

#include "core/kwlog.h"
#include "network/avnetcommand.h"
#include "network/avnetframe.h"
#include "network/avsocketserver.h"

// Default host behaviour for a session with no flight: the server side refuses joins and view
// requests, reports no airplanes and drops the rest, while the client side keeps only console
// lines, which it logs.
int AvServerHost::SendWorld(AvSocketServer &, int)
{
    // Success although nothing was sent, because 0 would make the session disconnect the client.
    return 1;
}

void AvServerHost::ReceiveFlightCommand(AvSocketServer &server, int slot, const unsigned char *payload, int)
{
    int command = AvPayloadCommand(payload);
    if (command == AVNETCMD_JOINREQUEST || command == AVNETCMD_RESENDJOIN) {
        server.SendBare(slot, AVNETCMD_JOINREJECTED);
    } else if (command == AVNETCMD_SERVERVIEWREQUEST) {
        server.SendError(slot, AVNETERR_REQUEST_REJECTED);
    }
}

void AvServerHost::KillAirplane(unsigned)
{
}

int AvServerHost::GetLiveAirplane(unsigned, int &iff) const
{
    iff = 0;
    return 0;
}

int AvServerHost::GetServerAirplane(unsigned &key, int &iff) const
{
    // Both outputs are set even though the answer is 0, so a caller never reads an uninitialised
    // key or IFF.
    key = AVEXISTENCE_NO_KEY;
    iff = 0;
    return 0;
}

void AvServerHost::ShowMessage(const char *)
{
}

double AvServerHost::GetRadarAltitude() const
{
    return 304.8;  // the flight configuration's default: 1000 ft
}

void AvClientHost::ReceiveFlightCommand(AvSocketClient &, const unsigned char *, int)
{
}

void AvClientHost::ShowMessage(const char *)
{
}

void AvClientHost::SetShowUserName(int)
{
}

void AvClientHost::ApplyConfigLine(const char *)
{
}

void AvClientHost::Print(const char *line)
{
    KwLog(KWLOG_INFO, "%s\n", line);
}
