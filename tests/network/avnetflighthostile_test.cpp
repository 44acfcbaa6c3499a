// Hostile peers against a server that serves a flight to two honest
// clients (alpha and bravo, flying): a peer logs on, joins with an airplane
// of its own and then breaks a rule. After each, the honest clients are
// still served, nothing in the server's world is not finite, and the
// hostile peer was refused, or disconnected with its reason in the log.

#include <math.h>
#include <string.h>

#include <functional>
#include <string>

#include "network/avairplanestatecodec.h"
#include "network/avgroundstatecodec.h"
#include "network/avnetcommand.h"
#include "network/avnetpayload.h"
#include "network/avweaponlaunchcodec.h"
#include "tests/network/netfixture.h"
#include "tests/network/netflight.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"
#include "world/weapons/avweaponholder.h"

using namespace nettest;

namespace {

// The fixture puts alpha and bravo in the air and gives a test one raw peer that writes its own
// bytes, past the client code and its checks. Connect must run before Pump, since Pump reads from
// the peer that Connect makes.
class FlightHostile : public NetFlight
{
public:
    // Both are set in SetUp from the references AddClient returns, and nothing here deletes them.
    ClientPeer *alpha = nullptr, *bravo = nullptr;
    // Null until Connect runs.
    std::unique_ptr<RawPeer> peer;

    void SetUp() override
    {
        // The base builds the server first, because the clients log on to it. A failed assertion
        // in a SetUp keeps the test body from running, so a row can count on two flying airplanes.
        NetFlight::SetUp();
        alpha = &AddClient("alpha");
        bravo = &AddClient("bravo");
        ASSERT_EQ(1, Join(*alpha, "SAMPLE_TEAMJET", "NET01"));
        ASSERT_EQ(1, Join(*bravo, "SAMPLE_NAVYJET", "NET02"));
    }
    // The hostile peer logs on (and joins at NET03 when asked).
    void Connect(bool logOn, bool join)
    {
        // The peer needs frames of the server before it can talk: two to have its connection
        // taken, then six after the log-on and six after the join. The join goes out after the
        // log-on has been handled, so that the server already knows the user's name.
        peer.reset(new RawPeer(sockets, PORT));
        Frames(2);
        if (logOn) {
            peer->SendFrame(LogOnPayload("hostile"));
            Pump();
        }
        if (join) {
            peer->SendFrame(JoinPayload("NET03", 1, 100));
            Pump();
        }
    }
    void Pump(int frames = 6)
    {
        // Reading after every frame drains what the server sends to the peer. The result of Read
        // is dropped here; the test asks for it once more at the end to learn whether the
        // connection still stands.
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            peer->Read();
        }
    }
    static Bytes JoinPayload(const char *start, int iff, int fuel, const char *airplane = "SAMPLE_BIZJET")
    {
        // The IFF is the number on the wire, which counts from 0: the row for an IFF of 8 passes
        // 7, and the server's answer speaks of 1 to 4. The function is static so that the table
        // can call it without a fixture.
        AvNetJoinRequest r;
        memset(&r, 0, sizeof(r));
        r.iff = iff;
        snprintf(r.airplane, sizeof(r.airplane), "%s", airplane);
        snprintf(r.startPosition, sizeof(r.startPosition), "%s", start);
        r.hasLoad = 1;
        r.fuelPercent = fuel;
        Bytes p(AVNET_PAYLOAD_BUFFER);
        // The payload is encoded into a buffer of full size and then cut to the length the encoder
        // returns. The other builders below that resize do the same.
        p.resize((size_t)AvEncodeJoinRequest(p.data(), r));
        return p;
    }
    unsigned Key(ClientPeer &c)
    {
        // The client must be flying, as the airplane is used without a null check.
        return OwnAirplane(c)->GetSearchKey();
    }
    // The airplane the hostile peer flies on the server, or none.
    AvAirplane *HostileAirplane()
    {
        // The airplane is known by its tag, which is the name Connect logs on with. Dead ones are
        // passed over, so the result is null before a join and also after the airplane is lost.
        for (AvAirplane *a = ServerSim().FindNextAirplane(nullptr); a; a = ServerSim().FindNextAirplane(a)) {
            if (strcmp(a->placement.tag.GetArray(), "hostile") == 0 && a->IsAlive() == 1) {
                return a;
            }
        }
        return nullptr;
    }
};

Bytes StateOf(const AvAirplane &a, float x)
{
    // A real state is encoded first, so that everything but one number is well formed. The four
    // bytes at offset 16 are then overwritten with x, the x position: 90000 for bravo's airplane,
    // or NaN for the peer's own.
    Bytes p(AVAIRPLANESTATE_MAX_LENGTH);
    p.resize((size_t)AvEncodeAirplaneState(p.data(), a.GetProperty(), (int)a.GetSearchKey(), 100.0, 0));
    AvEncodeFloat(&p[16], x);
    return p;
}

Bytes EventOf(int command, unsigned key)
{
    // An event is a fixed 12 bytes, the same layout for a dead airplane, a leaving one and a dead
    // ground object; the command alone tells them apart.
    Bytes p(12);
    AvEncodeObjectEvent(p.data(), command, AvNetObjectEvent{key, 0});
    return p;
}

Bytes CommandOf(unsigned key, const char *line)
{
    AvNetAirplaneCommand c;
    // Clearing the struct first leaves no stray bytes behind the line, which snprintf cuts if it
    // is longer than the field.
    memset(&c, 0, sizeof(c));
    c.id = key;
    snprintf(c.line, sizeof(c.line), "%s", line);
    Bytes p(AVNET_PAYLOAD_BUFFER);
    p.resize((size_t)AvEncodeAirplaneCommand(p.data(), c));
    return p;
}

Bytes DamageOf(unsigned victim, int attacker, int damage)
{
    Bytes p(AVNET_PAYLOAD_BUFFER);
    // The dealer of the damage is a signed key, so that a row can pass -1 for nobody. The amount
    // is signed too, which lets a row send -100.
    p.resize((size_t)AvEncodeDamage(p.data(), AvNetDamage{1, (int)victim, 1, attacker, damage, AVWEAPON_GUN}));
    return p;
}

Bytes LaunchOf(int owner)
{
    // Kind, speed and range are plausible values, which leaves the owner as the one thing for the
    // server to object to. An owner of -1 stands for no airplane.
    AvWeaponLaunch launch;
    launch.kind = AVWEAPON_AIM9;
    launch.y = 1000.0f;
    launch.speed = 300.0f;
    launch.range = 5000.0f;
    launch.owner = AvObjectKey{owner, 0};
    Bytes p(AVWEAPONLAUNCH_MAX_LENGTH);
    p.resize((size_t)AvEncodeWeaponLaunch(p.data(), launch));
    return p;
}

Bytes TargetOf(unsigned key, unsigned target)
{
    Bytes p(AVNET_PAYLOAD_BUFFER);
    // The keys go out as signed numbers, so (unsigned)-1 from the table arrives as -1, no
    // airplane.
    p.resize((size_t)AvEncodeTarget(p.data(), AvNetTarget{(int)key, 1, (int)target, 1}));
    return p;
}

Bytes GroundStateOf(const AvGround &g)
{
    // Nothing is altered in this state: the server has to refuse it for who sent it, not for what
    // it holds.
    Bytes p(AVGROUNDSTATE_FULL_MOVING);
    p.resize((size_t)AvEncodeGroundState(p.data(), g.GetProperty(), (int)g.GetSearchKey(), 100.0, 0));
    return p;
}

Bytes Frames(const Bytes &payload, int times)
{
    // All copies are joined into one run of bytes for a single Send, so the flood of 100 joins
    // does not wait for frames in between. Inside the fixture the name Frames means the inherited
    // method that runs frames; this one is reached from the table's free function.
    Bytes all;
    for (int i = 0; i < times; ++i) {
        Bytes f = Frame(payload);
        all.insert(all.end(), f.begin(), f.end());
    }
    return all;
}

Bytes LengthWord(unsigned n)
{
    // The bytes are the length word, then a valid command word, then zeros. They must go out with
    // Send, because SendFrame would put a correct length in front of them.
    Bytes b(12, 0);
    AvEncodeUnsignedInt(b.data(), n);
    AvEncodeInt(b.data() + 4, AVNETCMD_TEXTMESSAGE);
    return b;
}

// One row of the table: the state the peer is brought to, the one rule it breaks, and what must
// follow. The act runs after Connect, and the check runs after the server has had its frames to
// react, so the check sees the settled world.
struct HostileRow
{
    const char *name;
    bool logsOn, joins;
    std::function<void(FlightHostile &)> act;
    bool dropped;
    const char *logged;  // part of the log after the act
    std::function<void(FlightHostile &)> check;
};

// Shared by the rows in which the peer names an airplane that is not its own, whether another
// player flies it or nobody does.
const char *kForeign = "which it does not fly";

// Rows with nothing of their own to check use this, because calling an empty std::function would
// throw.
void Nothing(FlightHostile &)
{
}

// The rows hold functions that take the fixture, not values from it, because the table is built
// before a fixture exists. The airplane counts follow from SetUp: 2 for alpha and bravo, and 3
// once the peer has joined at NET03, so 3 after the flood means that none of its 100 joins added
// an airplane. A strength of 5 is bravo's undamaged value. The first row moves the server's clock
// on by 31 seconds, just past the 30 allowed for logging on.
std::vector<HostileRow> HostileRows()
{
    return {
        {"never logs on", false, false, [](FlightHostile &f) { f.server->GetServer().AdvanceClock(31.0); }, true,
         "did not log on within 30 seconds; closed.", Nothing},
        {"never logs on and stops the server", false, false,
         [](FlightHostile &f) { f.peer->SendFrame(Bare(AVNETCMD_KILLSERVER)); }, true,
         "sent command 15 before logging on; closed.", Nothing},
        {"stops the server", true, false, [](FlightHostile &f) { f.peer->SendFrame(Bare(AVNETCMD_KILLSERVER)); },
         false, "User hostile asked to stop the server; refused.", Nothing},
        {"sends another player's airplane state", true, true,
         [](FlightHostile &f) { f.peer->SendFrame(StateOf(*f.OwnAirplane(*f.bravo), 90000.0f)); }, true, kForeign,
         [](FlightHostile &f) {
             // The state sent put bravo at x = 90000, so an x below 5000 shows that the server did
             // not take it over.
             EXPECT_LT(fabs(f.ServerSim().FindAirplaneBySearchKey(f.Key(*f.bravo))->GetPosition().x()), 5000.0);
         }},
        {"kills someone else's airplane", true, true,
         [](FlightHostile &f) { f.peer->SendFrame(EventOf(AVNETCMD_AIRPLANEDEAD, f.Key(*f.bravo))); }, true,
         kForeign, [](FlightHostile &f) { EXPECT_EQ(1, f.OwnAirplane(*f.bravo)->IsAlive()); }},
        {"leaves with someone else's airplane", true, true,
         [](FlightHostile &f) { f.peer->SendFrame(EventOf(AVNETCMD_LEAVEAIRPLANE, f.Key(*f.alpha))); }, true,
         kForeign, [](FlightHostile &f) { EXPECT_EQ(1, f.OwnAirplane(*f.alpha)->IsAlive()); }},
        {"commands someone else's airplane", true, true,
         [](FlightHostile &f) { f.peer->SendFrame(CommandOf(f.Key(*f.bravo), "STRENGTH 0")); }, true, kForeign,
         [](FlightHostile &f) { EXPECT_LT(0, f.OwnAirplane(*f.bravo)->GetProperty().GetStrength()); }},
        {"aims someone else's missiles", true, true,
         [](FlightHostile &f) { f.peer->SendFrame(TargetOf(f.Key(*f.bravo), f.Key(*f.alpha))); }, true, kForeign,
         Nothing},
        {"launches a missile of someone else", true, true,
         [](FlightHostile &f) { f.peer->SendFrame(LaunchOf((int)f.Key(*f.alpha))); }, true, kForeign,
         [](FlightHostile &f) { EXPECT_EQ(0, f.ServerSim().GetWeaponStore()->CountUsed()); }},
        {"launches a missile of nobody", true, true, [](FlightHostile &f) { f.peer->SendFrame(LaunchOf(-1)); }, true,
         "a launch without an airplane of its own", Nothing},
        {"damages in the name of another", true, true,
         [](FlightHostile &f) { f.peer->SendFrame(DamageOf(f.Key(*f.bravo), (int)f.Key(*f.alpha), 3)); }, true,
         kForeign, [](FlightHostile &f) { EXPECT_EQ(5, f.OwnAirplane(*f.bravo)->GetProperty().GetStrength()); }},
        {"damages with no attacker, flying", true, true,
         [](FlightHostile &f) { f.peer->SendFrame(DamageOf(f.Key(*f.bravo), -1, 3)); }, true,
         "damage that is not its own airplane's, or none",
         [](FlightHostile &f) { EXPECT_EQ(5, f.OwnAirplane(*f.bravo)->GetProperty().GetStrength()); }},
        {"damages with no attacker, flying none", true, false,
         [](FlightHostile &f) { f.peer->SendFrame(DamageOf(f.Key(*f.bravo), -1, 3)); }, true,
         "damage that is not its own airplane's, or none",
         [](FlightHostile &f) { EXPECT_EQ(5, f.OwnAirplane(*f.bravo)->GetProperty().GetStrength()); }},
        {"damages in the name of an airplane nobody flies", true, true,
         [](FlightHostile &f) { f.peer->SendFrame(DamageOf(f.Key(*f.bravo), 987654, 3)); }, true, kForeign,
         [](FlightHostile &f) { EXPECT_EQ(5, f.OwnAirplane(*f.bravo)->GetProperty().GetStrength()); }},
        {"sends the state of an airplane nobody flies", true, true,
         [](FlightHostile &f) {
             // The peer's own state is the base and only the key in bytes 8 to 11 changes, so the
             // refusal can come from nothing but the key.
             Bytes p = StateOf(*f.HostileAirplane(), 10.0f);
             AvEncodeInt(&p[8], 987654);
             f.peer->SendFrame(p);
         },
         true, kForeign, Nothing},
        {"aims the missiles of nothing", true, true,
         [](FlightHostile &f) { f.peer->SendFrame(TargetOf((unsigned)-1, f.Key(*f.alpha))); }, true,
         "a target for no airplane of its own", Nothing},
        {"heals with negative damage", true, true,
         [](FlightHostile &f) {
             // The peer names its own airplane as the dealer, which is allowed, so that the
             // negative amount is what gets it refused.
             f.peer->SendFrame(DamageOf(f.Key(*f.bravo), (int)f.HostileAirplane()->GetSearchKey(), -100));
         },
         true, "damage that is not its own airplane's, or none",
         [](FlightHostile &f) { EXPECT_EQ(5, f.OwnAirplane(*f.bravo)->GetProperty().GetStrength()); }},
        {"moves a ground object", true, true,
         [](FlightHostile &f) { f.peer->SendFrame(GroundStateOf(*f.ServerSim().FindNextGround(nullptr))); }, true,
         "ground objects are the server's", Nothing},
        {"destroys a ground object", true, true,
         [](FlightHostile &f) {
             // FindNextGround(nullptr) gives the first ground object both here and in the check,
             // so the check looks at the object the event named.
             f.peer->SendFrame(EventOf(AVNETCMD_GROUNDDEAD, f.ServerSim().FindNextGround(nullptr)->GetSearchKey()));
         },
         true, "ground objects are the server's",
         [](FlightHostile &f) { EXPECT_EQ(1, f.ServerSim().FindNextGround(nullptr)->IsAlive()); }},
        {"floods the server with joins", true, true,
         [](FlightHostile &f) { f.peer->Send(Frames(FlightHostile::JoinPayload("NET04", 1, 100), 100)); }, true,
         "it went on asking to join faster than once in 5 seconds",
         [](FlightHostile &f) { EXPECT_EQ(3, f.ServerSim().GetNumAirplane()); }},
        {"joins at a start position the field has not", true, false,
         [](FlightHostile &f) { f.peer->SendFrame(FlightHostile::JoinPayload("NOWHERE", 1, 100)); }, false,
         "** There is no start position NOWHERE. **",
         [](FlightHostile &f) { EXPECT_EQ(2, f.ServerSim().GetNumAirplane()); }},
        {"joins with an IFF of 8", true, false,
         [](FlightHostile &f) { f.peer->SendFrame(FlightHostile::JoinPayload("NET04", 7, 100)); }, false,
         "** Choose an IFF of 1 to 4. **", [](FlightHostile &f) { EXPECT_EQ(2, f.ServerSim().GetNumAirplane()); }},
        {"joins with fuel of 65535 %", true, false,
         [](FlightHostile &f) { f.peer->SendFrame(FlightHostile::JoinPayload("NET04", 1, 65535)); }, false,
         "hostile took off",
         [](FlightHostile &f) {
             // The join is accepted, but 65535 % must not become 655 times a full tank. The small
             // margin allows for rounding.
             const AvAirplaneProperty &p = f.HostileAirplane()->GetProperty();
             EXPECT_LE(p.GetFuelLeft(), p.GetMaxFuelWeight() + 1e-6);
         }},
        {"joins with an airplane no one has", true, false,
         [](FlightHostile &f) { f.peer->SendFrame(FlightHostile::JoinPayload("NET04", 1, 100, "NO_SUCH_JET")); },
         false, "User hostile requests unknown airplane NO_SUCH_JET.", Nothing},
        {"asks for a test airplane", true, false,
         [](FlightHostile &f) { f.peer->SendFrame(Bare(AVNETCMD_TESTAIRPLANE)); }, false,
         "this server makes none.", [](FlightHostile &f) { EXPECT_EQ(2, f.ServerSim().GetNumAirplane()); }},
        {"sends its own state with a NaN position", true, true,
         [](FlightHostile &f) { f.peer->SendFrame(StateOf(*f.HostileAirplane(), NAN)); }, true,
         "command 11 with a malformed payload", Nothing},
        {"asks for 10^9 airplane states", true, false,
         [](FlightHostile &f) {
             // The count of 1000000000 is followed by zeros. The peer stays connected, and the
             // chat and position checks of the test show that the server did not get stuck on the
             // request.
             Bytes p(20, 0);
             AvEncodeInt(p.data(), AVNETCMD_QUERYAIRSTATE);
             AvEncodeInt(p.data() + 4, 1000000000);
             f.peer->SendFrame(p);
         },
         false, "", Nothing},
        {"a frame length of 0", true, false, [](FlightHostile &f) { f.peer->Send(LengthWord(0)); }, true,
         "(frame length 0)", Nothing},
        {"a frame length of 3", true, false, [](FlightHostile &f) { f.peer->Send(LengthWord(3)); }, true,
         "(frame length 3)", Nothing},
        {"a frame length of 8 MB", true, false, [](FlightHostile &f) { f.peer->Send(LengthWord(8u << 20)); }, true,
         "(frame length 8388608)", Nothing},
        {"chats a format", true, false, [](FlightHostile &f) { f.peer->SendFrame(TextPayload("%s%n%s%n")); }, false,
         "(hostile)%s%n%s%n", Nothing},
    };
}

// Every object of the server's world where a number can stand.
void ExpectFiniteWorld(AvSimulation &sim)
{
    for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
        const KwVec3 &p = a->GetPosition();
        // isfinite is false for NaN and for both infinities, so one bad coordinate is enough to
        // fail.
        EXPECT_TRUE(isfinite(p.x()) && isfinite(p.y()) && isfinite(p.z())) << a->placement.tag.GetArray();
    }
    for (AvGround *g = sim.FindNextGround(nullptr); g != nullptr; g = sim.FindNextGround(g)) {
        const KwVec3 &p = g->GetPosition();
        EXPECT_TRUE(isfinite(p.x()) && isfinite(p.y()) && isfinite(p.z()));
    }
}

// The row comes in through WithParamInterface, which keeps FlightHostile itself free of
// parameters; the table's functions can therefore take it by reference.
class FlightHostileTable : public FlightHostile, public ::testing::WithParamInterface<HostileRow>
{
};

TEST_P(FlightHostileTable, TheBadPeerIsRefusedAndTheOthersFlyOn)
{
    const HostileRow &row = GetParam();
    Connect(row.logsOn, row.joins);
    // Several acts use HostileAirplane() without a null check, so a join that failed has to end
    // the test here.
    if (row.joins) {
        ASSERT_NE(nullptr, HostileAirplane());
    }
    row.act(*this);
    // Ten frames let the act reach the server and the server's answer, or its closing of the
    // connection, reach the peer.
    Pump(10);
    // Read gives false once the connection is closed, so its negation is compared with what the
    // row expects.
    EXPECT_EQ(row.dropped, !peer->Read());
    EXPECT_NE(std::string::npos, ServerLog().find(row.logged)) << row.logged;
    ExpectFiniteWorld(ServerSim());
    row.check(*this);
    // The honest clients fly on and hear each other.
    alpha->mode->GetClient().SendTextMessage("still here");
    // In these frames the chat reaches the server's log and alpha's newer states reach bravo.
    Frames(20);
    EXPECT_EQ(1, alpha->mode->GetClient().IsConnected());
    EXPECT_EQ(1, bravo->mode->GetClient().IsConnected());
    EXPECT_NE(std::string::npos, ServerLog().find("(alpha)still here"));
    const KwVec3 own = OwnAirplane(*alpha)->GetPosition();
    // Bravo's copy trails the original by the time a state takes to arrive, so the two are
    // compared with a tolerance of 60 and not for equality.
    EXPECT_LT((bravo->Sim().FindAirplaneBySearchKey(Key(*alpha))->GetPosition() - own).Length(), 60.0);
}

std::string HostileRowName(const ::testing::TestParamInfo<HostileRow> &info)
{
    std::string name;
    for (const char *c = info.param.name; *c != 0; ++c) {
        // GoogleTest accepts only letters, digits and underscores in a name, so "asks for 10^9
        // airplane states" becomes asks_for_10_9_airplane_states. Two rows must not end up with
        // the same name. The cast keeps isalnum defined for negative chars.
        name += isalnum((unsigned char)*c) ? *c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Peers, FlightHostileTable, ::testing::ValuesIn(HostileRows()), HostileRowName);

}  // namespace
