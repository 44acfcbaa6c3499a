// The server's missions: their starts, generators, clocks and ends.

#include "network/avnetservermissions.h"

#include "geometry/kwvec.h"
#include "network/avnetserversender.h"
#include "network/avsocketserver.h"
#include "simulation/avnetworksimulation.h"
#include "simulation/mission/avsimmissionloops.h"
#include "world/objects/avfield.h"

namespace {

// Runs one timed mission at a time. Start picks the kind and sets the clock to these 900 seconds;
// each Step has Generate ask the simulation for airplanes or ground targets, then takes dt off. At
// zero Step announces the end, while EndAll stops early with a text of its own. GetRunning judges
// by the clock and kind together, and Start refuses until it reports none.
const double kMissionSeconds = 900.0;

struct MissionTexts
{
    const char *start, *end;
};

// Indexed by the mission's number, so the rows must keep the order of the AVNETMISSION values.
const MissionTexts kMissionTexts[] = {
    {"", ""},
    {"**** ENDURANCE MODE START ****", "**** END ENDURANCE MODE ****"},
    {"**** INTERCEPT MISSION START ****", "**** END INTERCEPT MISSION ****"},
    {"**** CLOSE AIR SUPPORT MISSION START ****", "**** END CLOSE AIR SUPPORT MISSION ****"},
};

}  // namespace

AvNetServerMissions::AvNetServerMissions(AvNetworkSimulation &sim, AvSocketServer &server, AvNetServerSender &sender,
                                         int useMissile)
    : sim(sim), server(server), sender(sender), useMissile(useMissile)
{
}

void AvNetServerMissions::LoadSettings(const char *fileName)
{
    settings.Load(fileName);
}

int AvNetServerMissions::GetRunning() const
{
    return timeLeft > KwTolerance ? kind : AVNETMISSION_NONE;
}

int AvNetServerMissions::Start(int which)
{
    if (GetRunning() != AVNETMISSION_NONE || which < AVNETMISSION_ENDURANCE ||
        which > AVNETMISSION_CLOSE_AIR_SUPPORT) {
        return 0;
    }
    kind = which;
    timeLeft = kMissionSeconds;
    // Reset for each mission, so that endurance waves do not go on from the last one's values.
    spawnGLimit = 4.0;
    waveSize = 0;
    sender.BroadcastNotice(kMissionTexts[kind].start);
    return 1;
}

void AvNetServerMissions::EndAll()
{
    kind = AVNETMISSION_NONE;
    timeLeft = 0.0;
    sender.BroadcastNotice("INTERCEPT MISSION/ENDURANCE MODE/CLOSE AIR SUPPORT MISSION is terminated.");
    server.GetLog().Add("(Already flying airplanes will remain.)");
}

void AvNetServerMissions::Step(double dt)
{
    if (GetRunning() == AVNETMISSION_NONE) {
        return;
    }
    // Generating before the clock moves gives the first step an elapsed time of 0.
    Generate();
    timeLeft -= dt;
    if (timeLeft <= KwTolerance) {
        sender.BroadcastNotice(kMissionTexts[kind].end);
        kind = AVNETMISSION_NONE;
        timeLeft = 0.0;
    }
}

void AvNetServerMissions::Generate()
{
    // With 600 seconds left, 300 have passed; the numbers wanted below depend on this.
    const double elapsed = kMissionSeconds - timeLeft;
    switch (kind) {
    case AVNETMISSION_ENDURANCE: sim.GenerateEnduranceWave(waveSize, spawnGLimit, timeLeft, useMissile); break;
    case AVNETMISSION_INTERCEPT:
        sim.GenerateInterceptAttacker(AvInterceptAttackersWanted(elapsed, settings.numAttacker), settings);
        break;
    case AVNETMISSION_CLOSE_AIR_SUPPORT: {
        const AvField *field = sim.FindNextField(nullptr);
        sim.GenerateGroundTarget(AvCloseAirSupportTanksWanted(elapsed), field != nullptr ? field->name.GetArray() : "", 1,
                                 1, 1, AVMISSION_IFF_ENEMY, 6, 4);
        break;
    }
    default: break;
    }
}
