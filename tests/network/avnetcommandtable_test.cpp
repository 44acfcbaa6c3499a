// Each command of the protocol between a server and two clients (alpha and
// bravo, both flying) through the sessions: what one side does, and what
// the command then changed on the other side and on the third peer.

#include <math.h>

#include <functional>
#include <string>

#include "network/avnetcommand.h"
#include "network/avnetpayload.h"
#include "tests/network/netflight.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanestate.h"
#include "world/ground/avground.h"
#include "world/input/avcontrolnames.h"
#include "world/weapons/avweaponholder.h"

using namespace nettest;

namespace {

// Runs one protocol command per row through complete sessions and compares the worlds of the
// server and the clients afterwards. The test body logs on and joins alpha and bravo, wraps them
// with the server's simulation in a scene, then calls the row's act and its check. An act changes
// something on one peer and runs enough frames for the news to travel; the check then finds the
// same object on the other peers by its search key. The scene holds references, so it must not
// outlive the fixture.
struct TableScene
{
    NetFlight &f;
    ClientPeer &alpha, &bravo;
    AvSimulation &server;

    // Needs a player airplane, since the pointer is dereferenced. The leave row still calls this
    // after alpha is back in the menu, so it relies on the simulation keeping that airplane as the
    // player's.
    AvAirplane &Own(ClientPeer &c)
    {
        return *c.Sim().GetPlayerAirplane();
    }
    // The copy of a client's airplane on another peer.
    AvAirplane *Copy(AvSimulation &on, ClientPeer &c)
    {
        // Peers share search keys but not objects, so the key is what pairs the copies. The
        // re-send row depends on a missing copy being reported as null.
        return on.FindAirplaneBySearchKey(Own(c).GetSearchKey());
    }
    // Needs a field with at least one ground object, as the result is dereferenced.
    AvGround &FirstGround(AvSimulation &on)
    {
        return *on.FindNextGround(nullptr);
    }
    AvGround *GroundCopy(AvSimulation &on, const AvGround &g)
    {
        return on.FindGroundBySearchKey(g.GetSearchKey());
    }
    bool Logged(const char *text) const
    {
        return f.ServerLog().find(text) != std::string::npos;
    }
    int WeaponsInFlight(AvSimulation &on)
    {
        return on.GetWeaponStore()->CountUsed();
    }
};

// A row's act must run the frames its command needs, because the test body runs none between act
// and check.
struct CommandRow
{
    const char *name;
    std::function<void(TableScene &)> act;
    std::function<void(TableScene &)> check;
};

// Works on the one airplane object it is given; the copies on other peers stay as they were. The
// two slots, 2 m to either side, are set up before the missile count.
void ArmWithAim9(AvAirplane &a)
{
    a.SendCommand("AAMSLOT_ 2m 0m 0m");
    a.SendCommand("AAMSLOT_ -2m 0m 0m");
    a.SendCommand("INITIAAM 2");
}

// GoogleTest builds a new fixture for each row, so a row may kill airplanes or change settings
// without touching the next. An empty act means that the log-on and join in the test body are
// themselves what is checked.
const CommandRow kCommandRows[] = {
    {"log-on brings the field and every ground object", [](TableScene &) {},
     [](TableScene &s) {
         EXPECT_EQ(1, s.alpha.mode->GetFlight().IsSceneryDone());
         EXPECT_EQ(s.server.GetNumField(), s.alpha.Sim().GetNumField());
         EXPECT_EQ(s.server.GetNumGround(), s.alpha.Sim().GetNumGround());
         EXPECT_TRUE(s.Logged("User alpha logged on."));
     }},
    {"join: the own airplane at home, a remote one elsewhere", [](TableScene &) {},
     [](TableScene &s) {
         EXPECT_EQ(0, s.Own(s.alpha).externallyControlled);
         EXPECT_EQ(1, s.Copy(s.server, s.alpha)->externallyControlled);
         EXPECT_EQ(1, s.Copy(s.bravo.Sim(), s.alpha)->externallyControlled);
         EXPECT_STREQ("alpha", s.Copy(s.bravo.Sim(), s.alpha)->placement.tag.GetArray());
         EXPECT_TRUE(s.Logged("alpha took off (SAMPLE_TEAMJET)"));
     }},
    {"join refused while flying",
     [](TableScene &s) {
         // The request goes straight through the client's connection, since alpha is already
         // flying and not in the menu. The refusal has to come from the server, whose airplane
         // count must stay at two.
         AvNetJoinRequest r = {1, "SAMPLE_TEAMJET", "NET05", 1, 100, 0};
         unsigned char payload[AVNET_PAYLOAD_BUFFER];
         s.alpha.mode->GetClient().SendToServer(AvEncodeJoinRequest(payload, r), payload);
         s.f.Frames(5);
     },
     [](TableScene &s) {
         EXPECT_TRUE(s.Logged("** You are flying an airplane already. **"));
         EXPECT_EQ(2, s.server.GetNumAirplane());
     }},
    {"air state: the move reaches the server and the other client",
     [](TableScene &s) {
         AvAirplaneProperty &p = s.Own(s.alpha).GetProperty();
         p.SetPositionAndAttitude(p.GetPosition() + KwVec3(500, 0, 0), p.GetAttitude());
         s.f.Frames(40);
     },
     [](TableScene &s) {
         const KwVec3 own = s.Own(s.alpha).GetPosition();
         // Copies trail the flying original, so some distance is allowed, but far less than the
         // 500 m jump: a copy that missed the move would fail. The copy on bravo gets more room
         // because its state passes through the server.
         EXPECT_LT((s.Copy(s.server, s.alpha)->GetPosition() - own).Length(), 40.0);
         EXPECT_LT((s.Copy(s.bravo.Sim(), s.alpha)->GetPosition() - own).Length(), 60.0);  // two hops
     }},
    {"leave: the airplane dies everywhere, noticed",
     [](TableScene &s) {
         s.alpha.Sim().GetControls().terminateRequest = 1;
         s.f.Frames(10);
     },
     [](TableScene &s) {
         EXPECT_EQ(AVCLIENTMODE_MENU, s.alpha.mode->GetState());
         // Dead copies are expected to remain in the simulations; had they been deleted, the
         // lookup would give null here.
         EXPECT_EQ(0, s.Copy(s.server, s.alpha)->IsAlive());
         EXPECT_EQ(0, s.Copy(s.bravo.Sim(), s.alpha)->IsAlive());
         EXPECT_TRUE(s.Logged("alpha has left the airplane."));
     }},
    {"airplane dead: a crash is announced",
     [](TableScene &s) {
         // The state is set on bravo's own peer, so the server and alpha can learn of the death
         // through the network alone.
         s.Own(s.bravo).GetProperty().SetAirplaneState(AVSTATE_DEAD, 1);
         s.f.Frames(10);
     },
     [](TableScene &s) {
         EXPECT_EQ(0, s.Copy(s.server, s.bravo)->IsAlive());
         EXPECT_EQ(0, s.Copy(s.server, s.bravo)->alive);
         EXPECT_EQ(0, s.Copy(s.alpha.Sim(), s.bravo)->IsAlive());
     }},
    {"target: a missile target is passed on",
     [](TableScene &s) {
         // All three objects are armed by hand, as arming one does not arm the others.
         for (AvAirplane *a : {&s.Own(s.alpha), s.Copy(s.server, s.alpha), s.Copy(s.bravo.Sim(), s.alpha)}) {
             ArmWithAim9(*a);
         }
         s.f.Frames(10);  // the states from before the arming have arrived
         // alpha locks on to bravo ahead; announced again now that every
         // copy carries the missiles a target needs
         s.Own(s.alpha).lastAirTargetKey = AVEXISTENCE_NO_KEY;
         s.f.Frames(5);
     },
     [](TableScene &s) {
         // Each peer must resolve the target to its own object for bravo: the server to its copy,
         // bravo's client to the very airplane it flies. Hence the pointers are compared, not the
         // keys.
         EXPECT_EQ(s.Copy(s.server, s.bravo), s.Copy(s.server, s.alpha)->GetProperty().GetAAMTarget());
         EXPECT_EQ(&s.Own(s.bravo), s.Copy(s.bravo.Sim(), s.alpha)->GetProperty().GetAAMTarget());
     }},
    {"weapon launch: a missile flies on every peer",
     [](TableScene &s) {
         // Unlike in the target row, just alpha's own airplane is armed. A weapon in flight on the
         // server or on bravo's client must therefore come from the announced launch.
         ArmWithAim9(s.Own(s.alpha));
         s.Own(s.alpha).GetProperty().SetFireAAMButton(1);
         s.f.Frames(3);
         s.Own(s.alpha).GetProperty().SetFireAAMButton(0);
         s.f.Frames(3);
     },
     [](TableScene &s) {
         EXPECT_GE(s.WeaponsInFlight(s.alpha.Sim()), 1);
         EXPECT_GE(s.WeaponsInFlight(s.server), 1);
         EXPECT_GE(s.WeaponsInFlight(s.bravo.Sim()), 1);
     }},
    {"damage: decided by the attacker's peer, taken once everywhere",
     [](TableScene &s) {
         AvWeapon w;
         w.kind = AVWEAPON_GUN;
         w.owner = &s.Own(s.alpha);
         int killed = 0;
         // The hit is given directly to alpha's copy of bravo, so the row needs no aiming or
         // flight of bullets. Bravo's own airplane and the server's copy must hear of it from
         // alpha.
         s.alpha.Sim().GetWeaponStore()->GiveDamage(killed, s.Copy(s.alpha.Sim(), s.bravo), 2,
                                                    AVDAMAGE_BULLET_OR_BOMB, &w);
         s.f.Frames(20);  // until the states from before the damage are overtaken
     },
     [](TableScene &s) {
         // Alpha takes no damage, so its strength serves as the undamaged value. This relies on
         // both airplane types starting with equal strength. If that is 10, the checks expect 8; a
         // hit counted twice would leave 6.
         const int full = s.Own(s.alpha).GetProperty().GetStrength();
         EXPECT_EQ(full - 2, s.Own(s.bravo).GetProperty().GetStrength());
         EXPECT_EQ(full - 2, s.Copy(s.server, s.bravo)->GetProperty().GetStrength());
     }},
    {"airplane command from the server reaches the airplane's own client",
     [](TableScene &s) {
         s.f.server->GetFlight().GetSender().BroadcastAirplaneCommand(s.Own(s.bravo).GetSearchKey(), "STRENGTH 9",
                                                                       AVNETSERVER_NO_SLOT);
         s.f.Frames(20);
     },
     [](TableScene &s) {
         // Alpha's copy must follow as well, so the new strength has to hold on the owner and on
         // an onlooker.
         EXPECT_EQ(9, s.Own(s.bravo).GetProperty().GetStrength());
         EXPECT_EQ(9, s.Copy(s.alpha.Sim(), s.bravo)->GetProperty().GetStrength());
     }},
    {"ground state: a moved ground object moves on the clients",
     [](TableScene &s) {
         AvGround &g = s.FirstGround(s.server);
         g.GetProperty().SetPosition(g.GetPosition() + KwVec3(0, 0, 250));
         s.f.Frames(20);
     },
     [](TableScene &s) {
         AvGround &g = s.FirstGround(s.server);
         // The tolerance is 1 m against a move of 250 m, much tighter than for the airplanes,
         // which keep flying while their states travel.
         EXPECT_LT((s.GroundCopy(s.alpha.Sim(), g)->GetPosition() - g.GetPosition()).Length(), 1.0);
     }},
    {"ground dead, then revived by R",
     [](TableScene &s) {
         s.FirstGround(s.server).GetProperty().SetState(1);
         s.f.Frames(5);
         // Checked inside the act because the revival that follows wipes out this state; the check
         // function would come too late to see it.
         EXPECT_EQ(0, s.GroundCopy(s.alpha.Sim(), s.FirstGround(s.server))->IsAlive());
         s.f.serverKeys.Press(AvLetterKey('R'));
         s.f.Frames(5);
     },
     [](TableScene &s) {
         EXPECT_EQ(1, s.FirstGround(s.server).IsAlive());
         EXPECT_EQ(1, s.GroundCopy(s.bravo.Sim(), s.FirstGround(s.server))->IsAlive());
     }},
    {"text message: the sender named by the server",
     [](TableScene &s) {
         s.alpha.Sim().GetControls().terminateRequest = 1;  // back in the menu, where chat is typed
         s.f.Frames(5);
         s.alpha.keys.Press(AVKEY_F12);
         s.alpha.keys.Type("hello");
         s.alpha.keys.Press(AVKEY_ENTER);
         s.f.Frames(12);
     },
     [](TableScene &s) {
         // Alpha typed just "hello", so the name in front was added on the way.
         EXPECT_TRUE(s.Logged("(alpha)hello"));
         bool heard = false;
         for (int i = 0; i < AVSIMULATION_NUM_TIMED_MESSAGE; ++i) {
             const char *text;
             double left;
             // Get fills text and left for a slot that holds a message, so its result is tested
             // before text is read. Once the line is found, the remaining slots are not asked.
             heard = heard || (s.bravo.Sim().GetMessages().Get(i, text, left) == 1 &&
                               std::string(text) == "(alpha)hello");
         }
         EXPECT_TRUE(heard);
     }},
    {"list players: one line a player",
     [](TableScene &s) {
         s.f.Frames(40);
         // Alpha must be back in the menu before the key is pressed, as in the chat row.
         s.alpha.Sim().GetControls().terminateRequest = 1;
         s.f.Frames(5);
         s.alpha.keys.Press(AvLetterKey('L'));
         s.f.Frames(5);
     },
     [](TableScene &s) {
         EXPECT_TRUE(s.Logged("[****] operator (IFF=*) (SERVER)"));
         // The 2 is the side bravo joined with in the test body. The search starts at the closing
         // bracket, so what stands inside the brackets is left open.
         EXPECT_TRUE(s.Logged("] bravo (IFF=2)"));
     }},
    {"server view: the client looks from the server's airplane",
     [](TableScene &s) {
         // The server has to be flying before alpha asks for its view, otherwise there is no
         // airplane to look from. That is why the server's join and its frames come first.
         s.f.server->GetMenu().Airplanes().SelectByName("SAMPLE_BIZJET");
         s.f.server->GetMenu().StartPositions().SelectByName("NET03");
         s.f.serverKeys.Press(AvLetterKey('J'));
         s.f.Frames(5);
         s.alpha.Sim().GetControls().terminateRequest = 1;
         s.f.Frames(5);
         s.alpha.keys.Press(AVKEY_F1);
         s.f.Frames(5);
     },
     [](TableScene &s) {
         EXPECT_EQ(AVSERVERMODE_FLYING, s.f.server->GetState());
         EXPECT_EQ(AVCLIENTMODE_SERVERVIEW, s.alpha.mode->GetState());
         // Alpha's player airplane is now the server's, so Own(alpha) would no longer give the
         // airplane alpha joined with. The assertion returns from this function before the null
         // pointer could be used.
         ASSERT_NE(nullptr, s.alpha.Sim().GetPlayerAirplane());
         EXPECT_STREQ("operator", s.alpha.Sim().GetPlayerAirplane()->placement.tag.GetArray());
     }},
    {"query air state after a long frame",
     [](TableScene &s) {
         // Alpha alone takes one step of 3 s while the server and bravo stand still; the frames
         // afterwards carry its query to the server.
         s.alpha.mode->Step(3.0);
         s.f.Frames(5);
     },
     [](TableScene &s) { EXPECT_TRUE(s.Logged("ReceiveQueryAirState")); }},
    {"re-send of an airplane: one the client lost comes back",
     [](TableScene &s) {
         // Alpha still flies and the server still has its copy, so states keep coming for a key
         // bravo no longer knows. Receiving one is what makes bravo ask for the airplane again.
         s.bravo.Sim().DeleteAirplane(s.Copy(s.bravo.Sim(), s.alpha));
         s.f.Frames(10);
     },
     [](TableScene &s) {
         ASSERT_NE(nullptr, s.Copy(s.bravo.Sim(), s.alpha));
         EXPECT_TRUE(s.Logged("Airplane Not Found.  Sending Re-send request to server."));
     }},
    {"re-send of a ground object: one the client lost comes back with its next state",
     [](TableScene &s) {
         AvGround &g = s.FirstGround(s.server);
         s.bravo.Sim().DeleteGround(s.GroundCopy(s.bravo.Sim(), g));
         // The move gives the server a new state to send. Bravo notices the loss when that state
         // names an object it cannot find, and then asks for it.
         g.GetProperty().SetPosition(g.GetPosition() + KwVec3(0, 0, 100));
         s.f.Frames(30);
     },
     [](TableScene &s) {
         ASSERT_NE(nullptr, s.GroundCopy(s.bravo.Sim(), s.FirstGround(s.server)));
         EXPECT_TRUE(s.Logged("Ground Object Not Found.  Sending Re-send request to server."));
     }},
    {"environment at log-on: the server's night",
     [](TableScene &s) {
         // Set before charlie is added, since the row tests what a client is told at log-on. Alpha
         // and bravo logged on earlier and are not looked at.
         s.server.SetEnvironment(1);
         s.f.AddClient("charlie");
     },
     [](TableScene &s) { EXPECT_EQ(1, s.f.clients.back()->Sim().GetEnvironment()); }},
    {"allowed weapons at log-on: no missiles",
     [](TableScene &s) {
         // The server is already running, so this works because the setting is consulted at log-on
         // and not just at start.
         s.f.config.useMissile = 0;
         s.f.AddClient("charlie");
     },
     [](TableScene &s) {
         EXPECT_EQ(0, s.f.clients.back()->mode->GetClient().AllowsGuidedMissiles());
         EXPECT_EQ(1, s.f.clients.back()->mode->GetClient().AllowsUnguidedWeapons());
         EXPECT_TRUE(s.Logged("The server doesn't allow AAM/AGM."));
     }},
    {"configuration lines at log-on: user names shown and the radar altitude",
     [](TableScene &s) {
         // The two values come from different places, the network configuration and the flight
         // configuration of the server's simulation, and both must arrive in charlie's flight
         // configuration.
         s.f.config.showUserName = 1234;
         s.server.GetFlightConfig().radarAltitude = 500.0;
         s.f.AddClient("charlie");
     },
     [](TableScene &s) {
         const AvFlightConfig &c = s.f.clients.back()->Sim().GetFlightConfig();
         EXPECT_EQ(1234, c.showUserName);
         EXPECT_NEAR(500.0, c.radarAltitude, 0.01);
     }},
    {"stopping the server is refused",
     [](TableScene &s) {
         s.alpha.mode->GetClient().SendRequest(AVNETCMD_KILLSERVER);
         s.f.Frames(5);
     },
     [](TableScene &s) {
         EXPECT_TRUE(s.Logged("User alpha asked to stop the server; refused."));
         // A step that returns 1 shows that the server goes on running after the request.
         EXPECT_EQ(1, s.f.server->Step(0.05));
         EXPECT_TRUE(s.Logged("ERROR : Request is rejected."));
     }},
    {"test airplane refused",
     [](TableScene &s) {
         s.alpha.mode->GetClient().SendRequest(AVNETCMD_TESTAIRPLANE);
         s.f.Frames(5);
     },
     [](TableScene &s) {
         EXPECT_TRUE(s.Logged("User alpha asked for a test airplane; this server makes none."));
         // The two joined airplanes and no third.
         EXPECT_EQ(2, s.server.GetNumAirplane());
     }},
};

class NetCommandTable : public NetFlight, public ::testing::WithParamInterface<CommandRow>
{
};

TEST_P(NetCommandTable, TakesEffectOnEveryPeer)
{
    ClientPeer &alpha = AddClient("alpha");
    ClientPeer &bravo = AddClient("bravo");
    // Both joins must succeed before the scene is used, because its helpers dereference the player
    // airplanes. The assertions end the test otherwise.
    ASSERT_EQ(1, Join(alpha, "SAMPLE_TEAMJET", "NET01"));
    ASSERT_EQ(1, Join(bravo, "SAMPLE_NAVYJET", "NET05", 2));  // 400 m ahead of alpha, of the other side
    // Some rows add a third client later. The references to alpha and bravo stay valid because the
    // fixture's list holds its clients through pointers.
    TableScene scene{*this, alpha, bravo, ServerSim()};
    GetParam().act(scene);
    GetParam().check(scene);
}

// Stops at the first colon, so "leave: the airplane dies everywhere, noticed" becomes "leave". The
// part before the colon must be unique in the table, as GoogleTest rejects duplicate names.
std::string CommandRowName(const ::testing::TestParamInfo<CommandRow> &info)
{
    std::string name;
    for (const char *c = info.param.name; *c != 0 && *c != ':'; ++c) {
        name += isalnum((unsigned char)*c) ? *c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Commands, NetCommandTable, ::testing::ValuesIn(kCommandRows), CommandRowName);

}  // namespace
