/*
 * Writes small deck meshes and carrier files into a scratch folder, loads them through a ground
 * property and checks the carrier part that results. That part works from its owner's pose,
 * velocity, strength and limits, so the tests steer it by changing the ground property and then
 * asking the part. MakeCarrier has to run before the part is fetched. Objects on the deck join
 * through AddOccupant, which makes their velocity relative to the deck, are moved by the owner's
 * SetPosition and SetAttitude, and get a world velocity back from RemoveOccupant.
 */
#include "world/ground/avaircraftcarrier.h"

#include <math.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "tests/support/testerrorsink.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "tests/world/ground/carrierfixture.h"
#include "world/ground/avgroundproperty.h"

namespace {

// A carrier folder: a deck 40 m wide and 300 m long 20 m above the
// waterline, a wire zone across its stern and a catapult zone at its bow.
class CarrierTest : public testing::Test
{
protected:
    CarrierTest() : folder("carrier")
    {
        // The arguments are the range across, the range along and the height, in metres, so the
        // stern is at -150 and the bow at 150.
        folder.Write("deck.srf", aerotest::DeckRectangle(-20, 20, -150, 150, 20));
        folder.Write("wire.srf", aerotest::DeckRectangle(-10, 10, -120, -80, 20));
        folder.Write("catapult.srf", aerotest::DeckRectangle(-5, 5, 100, 140, 20));
        std::string twoPolygons = aerotest::DeckRectangle(-20, 20, -150, 150, 20);
        // Puts a second polygon before the end of the mesh: the last "E" line is replaced by a new
        // face, the face's own "E" and a closing "E". This relies on the mesh text ending its last
        // block with "E" and a newline.
        twoPolygons.replace(twoPolygons.rfind("E\n"), 2, "F\nV 0 1 2\nE\nE\n");
        folder.Write("two.srf", twoPolygons);
    }
    // A carrier file: the four names and then the given lines.
    std::string Write(const char *name, const std::string &lines, const char *deck = "deck.srf")
    {
        std::string text = folder.File(deck) + "\n" + folder.File("wire.srf") + "\n" +
                           folder.File("catapult.srf") + "\ncarrier.dnm   \n" + lines;
        folder.Write(name, text);
        return folder.File(name);
    }
    // A ground property with a carrier part read from lines.
    void MakeCarrier(AvGroundProperty &g, const std::string &lines = "")
    {
        // The deck corners lie about 151 m from the origin, so a radius of 200 m takes in the
        // whole deck and leaves room to test points too far above it.
        g.data.hitRadius = 200.0;
        ASSERT_EQ(1, g.LoadAircraftCarrier(Write("ok.acp", lines).c_str()));
        ASSERT_NE(nullptr, g.GetAircraftCarrierProperty());
    }
    aerotest::ScratchFolder folder;
};

TEST_F(CarrierTest, FileWithEveryKeyword)
{
    AvGroundProperty g;
    // The blank line and the REM line must be skipped without ending the file or counting as
    // unknown keywords.
    MakeCarrier(g, "ILS 0m 20m -100m 180deg 3deg 0deg 10km\n\nVIEWPOINT FALSE\n"
                   "ARRESTINGWIRE -10m 20m -100m 10m 20m -100m\nREM the wire\nBRIDGEPOS 15m 40m 0m\n");
    const AvAircraftCarrierProperty &c = *g.GetAircraftCarrierProperty();
    EXPECT_STREQ("carrier.dnm", c.visualFile);
    EXPECT_EQ(4, c.deck.GetN());
    EXPECT_EQ(1, c.hasArrestingWire);
    // The second end of the wire comes from the last three of the six lengths.
    EXPECT_EQ(KwVec3(10, 20, -100), c.wireEnd[1]);
    EXPECT_EQ(KwVec3(15, 40, 0), c.GetBridgePosition());
    EXPECT_EQ(1, c.HasBridgeViewpoint());  // BRIDGEPOS after VIEWPOINT FALSE
    EXPECT_EQ(10000.0, c.ilsRange);
    // The size is the diagonal of the deck, about 302.7 m, and does not follow the hit radius of
    // 200 m set above.
    EXPECT_NEAR(sqrt(40.0 * 40.0 + 300.0 * 300.0), c.size, 1e-9);
    EXPECT_NEAR(20.0, c.GetDeckHeight(), 1e-12);
}

TEST_F(CarrierTest, DefaultsWithoutKeywords)
{
    AvGroundProperty g;
    MakeCarrier(g);
    const AvAircraftCarrierProperty &c = *g.GetAircraftCarrierProperty();
    // Without keywords the bridge view is on, 50 m above the carrier's origin.
    EXPECT_EQ(1, c.HasBridgeViewpoint());
    EXPECT_EQ(KwVec3(0, 50, 0), c.GetBridgePosition());
    EXPECT_EQ(0, c.hasArrestingWire);
}

TEST_F(CarrierTest, RefusedFiles)
{
    const struct {
        const char *name;
        const char *lines;
        const char *deck;
        int line;
    } cases[] = {
        {"two deck polygons", "", "two.srf", 1},
        {"missing deck mesh", "", "none.srf", 1},
        {"REMARK", "REMARK no\n", "deck.srf", 5},
        {"ILS with nine words", "REM\nILS 0m 0m 0m 0deg 0deg 0deg 1km x\n", "deck.srf", 6},
        {"ILS without units", "ILS 0 0 0 0deg 0deg 0deg 1km\n", "deck.srf", 5},
        {"VIEWPOINT MAYBE", "VIEWPOINT MAYBE\n", "deck.srf", 5},
        {"lower-case keyword", "bridgepos 1m 1m 1m\n", "deck.srf", 5},
    };
    for (const auto &c : cases) {
        aerotest::CaptureLog log;
        AvGroundProperty g;
        EXPECT_EQ(0, g.LoadAircraftCarrier(Write("bad.acp", c.lines, c.deck).c_str())) << c.name;
        // A refused file must leave no half-loaded carrier part behind.
        EXPECT_EQ(nullptr, g.GetAircraftCarrierProperty()) << c.name;
        // Must stop the test on failure, because the next check takes the last log entry and an
        // empty log has none.
        ASSERT_LE(1, log.Errors()) << c.name << "\n" << log.AllText();
        EXPECT_EQ(c.line, log.Entries().back().line) << c.name << "\n" << log.AllText();
    }
    aerotest::CaptureLog log;
    folder.Write("short.acp", "deck.srf\nwire.srf\n");
    AvGroundProperty g;
    EXPECT_EQ(0, g.LoadAircraftCarrier(folder.File("short.acp").c_str()));
}

TEST_F(CarrierTest, DeckAndZonesOnOffAndAtTheEdges)
{
    AvGroundProperty g;
    MakeCarrier(g);
    // Away from the origin and turned a quarter, so a zone test that forgot to convert into
    // carrier axes would give wrong answers.
    g.SetPosition(KwVec3(1000, 0, 2000));
    g.SetAttitude(KwAttitude(KW_PI / 2, 0, 0));  // the bow toward world -x
    AvAircraftCarrierProperty &c = *g.GetAircraftCarrierProperty();
    // Carrier axes (across, along) to world: along z maps to -x, x to +z.
    auto world = [](double across, double along, double up) {
        // For example, the spot 100 m astern on the centre line at deck height is (1100, 20, 2000)
        // in the world.
        return KwVec3(1000 - along, up, 2000 + across);
    };
    const struct {
        const char *name;
        KwVec3 p;
        // The zones lie within the deck, so a point in the wire or catapult zone counts as on deck
        // too. A point exactly on the edge counts as outside. Height matters only through the hit
        // radius: (5, 50) at 150 m up is about 158 m from the origin and passes, while (0, 149) at
        // the same height is about 211 m away and fails.
        int deck, wire, catapult;
    } cases[] = {
        {"middle", world(0, 0, 21), 1, 0, 0},
        {"1 m above", world(5, 50, 21), 1, 0, 0},
        {"well above the deck", world(5, 50, 150), 1, 0, 0},
        {"stern wire zone", world(0, -100, 20), 1, 1, 0},
        {"bow catapult", world(0, 120, 20), 1, 0, 1},
        {"beside the deck", world(25, 0, 20), 0, 0, 0},
        {"on the deck's edge", world(20, 0, 20), 0, 0, 0},
        {"just inside the edge", world(19.9, 0, 20), 1, 0, 0},
        {"beyond the bow", world(0, 151, 20), 0, 0, 0},
        {"outside the hit radius", world(0, 149, 150), 0, 0, 0},
    };
    for (const auto &k : cases) {
        EXPECT_EQ(k.deck, c.IsOnDeck(k.p)) << k.name;
        EXPECT_EQ(k.wire, c.IsInArrestingZone(k.p)) << k.name;
        EXPECT_EQ(k.catapult, c.IsInCatapultZone(k.p)) << k.name;
    }
    // Takes a point in carrier axes and ignores its height: 0 is accepted although the deck is at
    // 20.
    EXPECT_EQ(1, c.IsInsideDeckLocal(KwVec3(0, 100, 0)));
    EXPECT_EQ(0, c.IsInsideDeckLocal(KwVec3(30, 0, 0)));
    g.status.strength = 0;
    EXPECT_EQ(0, c.IsOnDeck(world(0, 0, 21))) << "a destroyed carrier has no deck";
}

TEST_F(CarrierTest, TouchDown)
{
    AvGroundProperty g;
    MakeCarrier(g);
    const AvAircraftCarrierProperty &c = *g.GetAircraftCarrierProperty();
    // Only the first gear point is below the deck's 20 m; one such point is enough for a touch.
    const KwVec3 low[3] = {KwVec3(0, 19.9, 0), KwVec3(1, 25, 0), KwVec3(-1, 25, 0)};
    const KwVec3 high[3] = {KwVec3(0, 21, 0), KwVec3(1, 21, 0), KwVec3(-1, 21, 0)};
    // The arguments are the previous position, the present one and the three gear points. Both
    // positions are above the deck here, so it is the low gear that makes the contact.
    EXPECT_EQ(1, c.CheckTouchDeck(KwVec3(0, 22, 0), KwVec3(0, 21, 0), low));
    EXPECT_EQ(0, c.CheckTouchDeck(KwVec3(0, 22, 0), KwVec3(0, 21, 0), high));
    EXPECT_EQ(0, c.CheckTouchDeck(KwVec3(0, 19, 0), KwVec3(0, 18, 0), low));  // came from below
    EXPECT_EQ(0, c.CheckTouchDeck(KwVec3(0, 22, 0), KwVec3(0, 23, 0), low));  // climbing
    EXPECT_EQ(0, c.CheckTouchDeck(KwVec3(50, 22, 0), KwVec3(50, 21, 0), low));  // beside
    // The same without the gear: coming down over the deck from above its
    // height (20 m here), whatever the gear.
    EXPECT_EQ(1, c.IsComingDownOnDeck(KwVec3(0, 22, 0), KwVec3(0, 21, 0)));
    EXPECT_EQ(1, c.IsComingDownOnDeck(KwVec3(0, 22, 0), KwVec3(0, 19, 0)));  // through the deck
    EXPECT_EQ(0, c.IsComingDownOnDeck(KwVec3(0, 19, 0), KwVec3(0, 18, 0)));  // came from below
    EXPECT_EQ(0, c.IsComingDownOnDeck(KwVec3(0, 22, 0), KwVec3(0, 23, 0)));  // climbing
    EXPECT_EQ(0, c.IsComingDownOnDeck(KwVec3(50, 22, 0), KwVec3(50, 21, 0)));  // beside
}

// An object standing on the deck, with its own pose and velocity.
struct Parked : public AvDeckOccupant {
    KwVec3 position, velocity;
    KwAttitude attitude;
    // Set to 1 to play an object whose motion comes from a replay; the carrier must then leave its
    // pose alone.
    int replaying = 0;
    KwVec3 GetDeckVelocity() const override
    {
        return velocity;
    }
    void SetDeckVelocity(const KwVec3 &v) override
    {
        velocity = v;
    }
    void GetDeckPose(KwVec3 &p, KwAttitude &a) const override
    {
        p = position;
        a = attitude;
    }
    void SetDeckPose(const KwVec3 &p, const KwAttitude &a) override
    {
        position = p;
        attitude = a;
    }
    int IsReplaying() const override
    {
        return replaying;
    }
};

TEST_F(CarrierTest, OccupantsKeepTheirVelocityRelativeToTheDeck)
{
    AvGroundProperty g;
    MakeCarrier(g);
    g.status.velocity.Set(0, 0, 10);
    AvAircraftCarrierProperty &c = *g.GetAircraftCarrierProperty();
    const struct {
        // The velocity in the world before boarding, and what remains relative to a deck moving at
        // 10. An object slow enough in the world is taken as standing on the deck: 4.9 becomes 0
        // instead of -5.1, whereas 5 is kept and becomes -5.
        KwVec3 u, relative;
    } cases[] = {
        {KwVec3(0, 0, 4.9), KwVec3(0, 0, 0)},
        {KwVec3(0, 0, 30), KwVec3(0, 0, 20)},
        {KwVec3(0, 0, 5), KwVec3(0, 0, -5)},
    };
    for (const auto &k : cases) {
        Parked a;
        a.velocity = k.u;
        EXPECT_EQ(1, c.AddOccupant(&a));
        // A second add is refused and must not subtract the deck velocity again, or 30 would end
        // as 10 rather than 20.
        EXPECT_EQ(0, c.AddOccupant(&a));
        EXPECT_EQ(1, c.occupants.GetN());
        EXPECT_EQ(k.relative, a.velocity);
        EXPECT_EQ(1, c.RemoveOccupant(&a));
        // A second removal must not add the deck velocity again.
        EXPECT_EQ(0, c.RemoveOccupant(&a));
        // The object leaves with the deck's velocity added, so the one that boarded at 4.9 and
        // came to rest leaves at 10.
        EXPECT_EQ(k.relative + KwVec3(0, 0, 10), a.velocity);
    }
}

TEST_F(CarrierTest, OccupantsAreCarriedAlongAndTurned)
{
    AvGroundProperty g;
    MakeCarrier(g, "ILS 0m 20m -100m 180deg 3deg 0deg 10km\n");
    AvAircraftCarrierProperty &c = *g.GetAircraftCarrierProperty();
    // Placed before anyone boards, so that the later move is a shift of exactly 100 m.
    g.SetPosition(KwVec3(0, 0, 0));
    Parked a, replayed;
    a.position.Set(10, 21, 50);
    replayed.position = a.position;
    replayed.replaying = 1;
    c.AddOccupant(&a);
    c.AddOccupant(&replayed);
    // 10 s at 10 m/s along the carrier's forward axis.
    g.SetPosition(KwVec3(0, 0, 100));
    // SetPosition itself carries the occupants: 50 + 100 = 150 at once, with no time step in
    // between.
    EXPECT_NEAR(150.0, a.position.z(), 1e-9);
    EXPECT_NEAR(10.0, a.position.x(), 1e-9);
    // The replayed object stood on the same spot and was added the same way, yet it has not moved.
    EXPECT_EQ(KwVec3(10, 21, 50), replayed.position);
    // A quarter turn about the carrier's origin: the spot on the deck turns
    // with it, and so does the airplane's heading.
    g.SetAttitude(KwAttitude(KW_PI / 2, 0, 0));
    KwVec3 expected;
    g.GetAttitude().LocalToWorld(expected, KwVec3(10, 21, 50));
    // LocalToWorld of an attitude only rotates, so the carrier's position has to be added
    // afterwards.
    expected += KwVec3(0, 0, 100);
    EXPECT_NEAR(0.0, (a.position - expected).Length(), 1e-9);
    // The occupant started with heading 0 and takes on the whole quarter turn.
    EXPECT_NEAR(KW_PI / 2, a.attitude.h(), 1e-9);
    // The deck ILS sits at its spot of the deck and looks along the turned axis.
    KwVec3 ilsAt;
    KwAttitude ilsAtt;
    c.GetILS().GetLandingPositionAndAttitude(ilsAt, ilsAtt);
    g.GetAttitude().LocalToWorld(expected, KwVec3(0, 20, -100));
    expected += KwVec3(0, 0, 100);
    EXPECT_NEAR(0.0, (ilsAt - expected).Length(), 1e-9);
    // Headings may differ by a full circle: -90 and 270 degrees are the same direction. Adding a
    // turn before taking the remainder brings both to 270, which is the file's 180 plus the
    // carrier's 90.
    EXPECT_NEAR(fmod(KW_PI + KW_PI / 2, 2 * KW_PI), fmod(ilsAtt.h() + 2 * KW_PI, 2 * KW_PI), 1e-9);
    // The 3 degrees from the file stay as they are when the carrier turns about the vertical axis.
    EXPECT_NEAR(3.0 * KW_PI / 180.0, ilsAtt.p(), 1e-9);
}

TEST_F(CarrierTest, PatrolSailsTurnsAboutAndStandsStillWithoutSpeed)
{
    AvGroundProperty g;
    MakeCarrier(g);
    g.data.maxSpeed = 15.0;
    g.data.maxTurnRate = 0.05;
    AvAircraftCarrierProperty &c = *g.GetAircraftCarrierProperty();
    // One second short of the 600-second leg, so the carrier still sails straight at its full 15
    // m/s.
    c.UpdatePatrol(599.0);
    EXPECT_EQ(AVCARRIER_PATROL_SAILING, c.patrol.state);
    EXPECT_EQ(0.0, g.status.turnRate);
    EXPECT_EQ(KwVec3(0, 0, 15), g.status.velocity);
    // The last second uses up the leg and starts the turn at the maximum rate.
    c.UpdatePatrol(1.0);
    EXPECT_EQ(AVCARRIER_PATROL_TURNING, c.patrol.state);
    EXPECT_EQ(0.05, g.status.turnRate);
    // The heading is set by hand to bring the turn close to its end. With 0.01 rad left to the
    // opposite course the carrier keeps turning; with 0.005 left the turn is done.
    g.SetAttitude(KwAttitude(KW_PI - 0.01, 0, 0));
    c.UpdatePatrol(0.1);
    EXPECT_EQ(AVCARRIER_PATROL_TURNING, c.patrol.state);
    g.SetAttitude(KwAttitude(KW_PI - 0.005, 0, 0));
    c.UpdatePatrol(0.1);
    EXPECT_EQ(AVCARRIER_PATROL_SAILING, c.patrol.state);
    // The next leg starts with the full 600 seconds again.
    EXPECT_EQ(600.0, c.patrol.timer);

    g.SendCommand("MAXSPEED 0kt");
    g.SendCommand("MAXROTAT 0deg");
    // Forced into the turning state, because that is where a turn rate would show; with both
    // limits at zero there must be neither speed nor turn.
    c.patrol.state = AVCARRIER_PATROL_TURNING;
    c.UpdatePatrol(1.0);
    EXPECT_EQ(0.0, g.GetSpeed());
    EXPECT_EQ(0.0, g.status.turnRate);
}

TEST_F(CarrierTest, CopiesNeverShareTheCarrierPart)
{
    AvGroundProperty g;
    MakeCarrier(g);
    AvGroundProperty copy(g);
    // The carrier part belongs to one ground property alone, so the copy gets none instead of a
    // pointer to the original's.
    EXPECT_EQ(nullptr, copy.GetAircraftCarrierProperty());
    AvGroundProperty other;
    MakeCarrier(other);
    // The target already has a carrier part of its own; assignment must drop it rather than keep
    // it or share the source's, and the source must keep its own.
    other = g;
    EXPECT_EQ(nullptr, other.GetAircraftCarrierProperty());
    EXPECT_NE(nullptr, g.GetAircraftCarrierProperty());
    g.DeleteAircraftCarrier();
    EXPECT_EQ(0, g.IsAircraftCarrier());
}

}  // namespace
