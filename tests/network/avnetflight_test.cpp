// A server and clients flying one flight through the sessions.

#include <math.h>
#include <string.h>

#include "network/avnetcommand.h"
#include "network/avnetservermissions.h"
#include "simulation/shared/avviewmode.h"
#include "tests/network/netflight.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"
#include "world/input/avcontrolnames.h"
#include "world/weapons/avweaponholder.h"

using namespace nettest;

namespace {

// Every airplane the server knows, found on the client at about the same
// place.
void ExpectSameAirplanes(AvSimulation &server, AvSimulation &client, double tolerance)
{
    EXPECT_EQ(server.GetNumAirplane(), client.GetNumAirplane());
    for (AvAirplane *a = server.FindNextAirplane(nullptr); a != nullptr; a = server.FindNextAirplane(a)) {
        AvAirplane *copy = client.FindAirplaneBySearchKey(a->GetSearchKey());
        ASSERT_NE(nullptr, copy) << a->GetSearchKey();
        EXPECT_EQ(a->IsAlive(), copy->IsAlive());
        EXPECT_LT((a->GetPosition() - copy->GetPosition()).Length(), tolerance) << a->placement.tag.GetArray();
    }
}

}  // namespace

class NetFlightSmoke : public NetFlight
{
};

TEST_F(NetFlightSmoke, ClientsLogOnJoinAndFlyTheSameAirplanes)
{
    ClientPeer &a = AddClient("alpha");
    ClientPeer &b = AddClient("bravo");
    EXPECT_EQ(1, a.mode->GetFlight().IsSceneryDone());
    EXPECT_EQ(1, a.Sim().GetNumField());
    EXPECT_EQ(ServerSim().GetNumGround(), a.Sim().GetNumGround());
    ASSERT_EQ(1, Join(a, "SAMPLE_TEAMJET", "NET01"));
    ASSERT_EQ(1, Join(b, "SAMPLE_NAVYJET", "NET02"));
    Frames(100);
    ExpectSameAirplanes(ServerSim(), a.Sim(), 40.0);
    ExpectSameAirplanes(ServerSim(), b.Sim(), 40.0);
    AvAirplane *own = OwnAirplane(a);
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(0, own->externallyControlled);
    EXPECT_EQ(1, ServerSim().FindAirplaneBySearchKey(own->GetSearchKey())->externallyControlled);
    EXPECT_EQ(1, b.Sim().FindAirplaneBySearchKey(own->GetSearchKey())->externallyControlled);
    EXPECT_STREQ("alpha", b.Sim().FindAirplaneBySearchKey(own->GetSearchKey())->placement.tag.GetArray());
}
// V in the main menu of the server, and of a client that has the field,
// leaves every airplane and watches: no player airplane, the free ghost
// view, whatever view was asked before.
TEST_F(NetFlightSmoke, VInTheMenuWatchesFromTheGhostView)
{
    ClientPeer &a = AddClient("alpha");
    ASSERT_EQ(1, a.mode->GetFlight().IsSceneryDone());
    for (AvSimulation *sim : {&ServerSim(), &a.Sim()}) {
        sim->GetCamera().SetRequestedViewMode(AVVIEW_COCKPIT);
    }
    serverKeys.Press(AvLetterKey('V'));
    a.keys.Press(AvLetterKey('V'));
    Frames(2);
    EXPECT_EQ(AVSERVERMODE_WATCHING, server->GetState());
    EXPECT_EQ(AVCLIENTMODE_WATCHING, a.mode->GetState());
    for (AvSimulation *sim : {&ServerSim(), &a.Sim()}) {
        EXPECT_EQ(nullptr, sim->GetPlayerAirplane());
        EXPECT_EQ(AVVIEW_GHOST, sim->GetCamera().GetRequestedViewMode());
    }
}

// When a mode ends, its session is gone: the flight's weapon store must not
// send through it any more.
TEST_F(NetFlightSmoke, AfterTheModesEndTheirSimulationsLaunchWithoutThem)
{
    ClientPeer &a = AddClient("alpha");
    ASSERT_EQ(1, Join(a, "SAMPLE_TEAMJET", "NET01"));
    AvAirplane *own = OwnAirplane(a);
    a.mode.reset();
    server.reset();
    for (AvSimulation *sim : {&a.Sim(), &ServerSim()}) {
        AvWeaponHolder &weapons = *sim->GetWeaponStore();
        AvAirplane *owner = sim == &a.Sim() ? own : sim->FindNextAirplane(nullptr);
        owner->externallyControlled = 0;
        EXPECT_LE(0, weapons.FireMissile(1.0, AVWEAPON_AIM9, owner->GetPosition(), owner->GetAttitude(), 300.0, 600.0,
                                         5000.0, 1.0, 0.5, 10, owner, nullptr, 1));
        int killed = 0;
        AvWeapon w;
        w.kind = AVWEAPON_GUN;
        w.owner = owner;
        EXPECT_EQ(1, weapons.GiveDamage(killed, owner, 1, AVDAMAGE_BULLET_OR_BOMB, &w));
    }
}

// The person at the server starts a mission for everyone: what it adds is
// the server's and reaches the client; T ends it, and a second start
// waits until then.
TEST_F(NetFlightSmoke, AMissionTheServerStartsAddsToEveryPeersWorld)
{
    struct Case {
        char key;
        int kind;
        const char *start;
        bool airplanes;  // else ground targets
    };
    const Case cases[] = {{'E', AVNETMISSION_ENDURANCE, "**** ENDURANCE MODE START ****", true},
                          {'P', AVNETMISSION_CLOSE_AIR_SUPPORT, "**** CLOSE AIR SUPPORT MISSION START ****", false}};
    ClientPeer &a = AddClient("alpha");
    ASSERT_EQ(1, Join(a, "SAMPLE_TEAMJET", "NET01"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        const int airplanes = ServerSim().GetNumAirplane(), grounds = ServerSim().GetNumGround();
        serverKeys.Press(AvLetterKey(c.key));
        serverKeys.Press(AvLetterKey('B'));  // refused while the first runs
        Frames(60);
        EXPECT_EQ(c.kind, server->GetMissions().GetRunning());
        EXPECT_NE(std::string::npos, ServerLog().find(c.start));
        EXPECT_EQ(std::string::npos, ServerLog().find("**** INTERCEPT MISSION START ****"));
        if (c.airplanes) {
            EXPECT_LT(airplanes, ServerSim().GetNumAirplane());
        } else {
            EXPECT_LT(grounds, ServerSim().GetNumGround());
        }
        ExpectSameAirplanes(ServerSim(), a.Sim(), 60.0);
        EXPECT_EQ(ServerSim().GetNumGround(), a.Sim().GetNumGround());
        serverKeys.Press(AvLetterKey('T'));
        Frames(2);
        EXPECT_EQ(AVNETMISSION_NONE, server->GetMissions().GetRunning());
        const size_t end = ServerLog().rfind("is terminated.\n(Already flying airplanes will remain.)");
        EXPECT_NE(std::string::npos, end);
        EXPECT_LT(ServerLog().rfind(c.start), end);
    }
    EXPECT_EQ(1, a.mode->GetClient().IsConnected());
}

// A server that allows one test airplane a client.
class NetFlightSparring : public NetFlight
{
public:
    void SetUp() override
    {
        config.testAirplanes = 1;
        ASSERT_EQ(1, AvSetNetworkConfigText(config.serverStartPosition, "NET05"));
        NetFlight::SetUp();
    }
    int CountTestAirplanes(AvSimulation &sim)
    {
        int n = 0;
        for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
            n += strcmp(a->placement.tag.GetArray(), "TEST AIRPLANE") == 0 && a->IsAlive() == 1 ? 1 : 0;
        }
        return n;
    }
};

// A client gets a sparring partner of its own type, on the enemy side, that
// every peer sees; it asks in vain before it flies and past its limit.
TEST_F(NetFlightSparring, ATestAirplaneComesOnlyToAFlyingClientWithinItsLimit)
{
    ClientPeer &a = AddClient("alpha");
    ClientPeer &b = AddClient("bravo");
    struct Step {
        bool joinFirst;
        int made;  // test airplanes on the server afterwards
        const char *logged;
    };
    const Step steps[] = {{false, 0, "User alpha asked for a test airplane; it flies no airplane."},
                          {true, 1, "User alpha asked for a test airplane; it flies from NET05."},
                          {false, 1, "User alpha asked for a test airplane; it has 1 flying already."}};
    for (const Step &s : steps) {
        SCOPED_TRACE(s.logged);
        if (s.joinFirst) {
            ASSERT_EQ(1, Join(a, "SAMPLE_NAVYJET", "NET01"));
        }
        a.mode->GetClient().SendRequest(AVNETCMD_TESTAIRPLANE);
        Frames(20);
        EXPECT_NE(std::string::npos, ServerLog().find(s.logged));
        EXPECT_EQ(s.made, CountTestAirplanes(ServerSim()));
    }
    Frames(60);
    ExpectSameAirplanes(ServerSim(), b.Sim(), 60.0);
    EXPECT_EQ(1, CountTestAirplanes(b.Sim()));
    for (AvAirplane *t = ServerSim().FindNextAirplane(nullptr); t != nullptr; t = ServerSim().FindNextAirplane(t)) {
        if (strcmp(t->placement.tag.GetArray(), "TEST AIRPLANE") == 0) {
            EXPECT_EQ(3, t->iff);
            EXPECT_STREQ(OwnAirplane(a)->GetProperty().GetIdentifier(), t->GetProperty().GetIdentifier());
            EXPECT_EQ(0, t->externallyControlled);
        }
    }
    EXPECT_EQ(1, a.mode->GetClient().IsConnected());
}

// A client that leaves and comes back cannot pile test airplanes up: the
// one it had leaves when it asks again.
TEST_F(NetFlightSparring, TheTestAirplaneOfAClientThatLeftLeavesWhenItComesBack)
{
    ClientPeer &watcher = AddClient("bravo");
    for (const char *start : {"NET01", "NET02"}) {
        SCOPED_TRACE(start);
        ClientPeer &a = AddClient("alpha");
        ASSERT_EQ(1, Join(a, "SAMPLE_TEAMJET", start));
        a.mode->GetClient().SendRequest(AVNETCMD_TESTAIRPLANE);
        Frames(20);
        EXPECT_EQ(1, CountTestAirplanes(ServerSim()));
        a.mode->Finish();
        Frames(20);
    }
    EXPECT_EQ(1, CountTestAirplanes(ServerSim()));
    Frames(40);
    EXPECT_EQ(1, CountTestAirplanes(watcher.Sim()));
}
