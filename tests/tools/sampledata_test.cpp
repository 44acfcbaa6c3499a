// The sample data folder: the generator's output is stable, passes its own
// checks, loads through the engine's readers without a message, and its
// field lets every landing kind find its runway or deck.

#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/kwconstants.h"
#include "core/kwresult.h"
#include "geometry/image/kwbitmap.h"
#include "geometry/kwpolygon.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/models/kwshellvisual.h"
#include "geometry/scenery/kw2ddrawing.h"
#include "geometry/scenery/kwscenery.h"
#include "geometry/scenery/kwsceneryitem.h"
#include "tests/support/testerrorsink.h"
#include "tests/support/testfolder.h"
#include "tests/support/testoutput.h"
#include "tools/sampledata/sampledata.h"
#include "tests/support/testlogsink.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/airplane/avairplaneproperty.h"
#include "world/data/avflightconfig.h"
#include "world/ground/avgroundproperty.h"
#include "world/airplane/avairplanestate.h"
#include "world/objects/avfield.h"
#include "world/objects/avstartposition.h"
#include "simulation/world/avworld.h"
#include "simulation/avsimulation.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"

namespace {

const SdFolder &Sample()
{
    static const SdFolder folder = SdBuildFolder("");
    return folder;
}

// ---- the generator's output ----------------------------------------------

TEST(SampleDataOutput, FolderIsSoundAndStableAndMatchesTheBuiltFolder)
{
    ASSERT_TRUE(Sample().problems.empty()) << Sample().problems.front();
    EXPECT_EQ(SdHashTree(SdBuildFolder("").files), SdHashTree(Sample().files));
    // The build wrote its folder with the generator program; its bytes are
    // the bytes made here.
    SdTree built = SdReadFolder(AERO_SAMPLE_DATA);
    EXPECT_EQ(built.size(), Sample().files.size());
    EXPECT_EQ(SdHashTree(built), SdHashTree(Sample().files));
}

TEST(SampleDataOutput, WrittenFolderReadsBackAsTheTreeAndReplacesOldFiles)
{
    aerotest::ScratchFolder scratch("sampledata");
    scratch.Write("stale.txt", "from an earlier run");
    std::filesystem::path out = scratch.Path();
    ASSERT_TRUE(SdWriteFolder(out, Sample().files));
    EXPECT_EQ(SdHashTree(SdReadFolder(out)), SdHashTree(Sample().files));
}

TEST(SampleDataOutput, StagesChangeOnlyTheSettingsAndFlightOptions)
{
    for (const std::string &stage : SdStageNames()) {
        SdFolder staged = SdBuildFolder(stage);
        ASSERT_TRUE(staged.problems.empty()) << stage;
        for (const auto &file : Sample().files) {
            bool settings = file.first == "driftscsv.cfg" || file.first == "config/flight.cfg";
            EXPECT_EQ(staged.files[file.first] != file.second, settings) << stage << " " << file.first;
        }
    }
    EXPECT_FALSE(SdBuildFolder("nosuchstage").problems.empty());
}

TEST(SampleDataOutput, HashSeesEveryByteAndEveryName)
{
    SdTree a = {{"x/a.txt", "abc"}, {"x/b.txt", "def"}};
    SdTree changedByte = {{"x/a.txt", "abd"}, {"x/b.txt", "def"}};
    SdTree renamed = {{"x/a.txt", "abc"}, {"x/c.txt", "def"}};
    SdTree moved = {{"x/a.txt", "abcdef"}, {"x/b.txt", ""}};
    EXPECT_NE(SdHashTree(a), SdHashTree(changedByte));
    EXPECT_NE(SdHashTree(a), SdHashTree(renamed));
    EXPECT_NE(SdHashTree(a), SdHashTree(moved));
}

TEST(SampleDataOutput, NumbersAreFixedWithoutNegativeZero)
{
    struct Case
    {
        double value;
        int decimals;
        const char *fixed;
        const char *shortest;
    } cases[] = {
        {0.0, 2, "0.00", "0"},         {-0.0, 2, "0.00", "0"},       {-0.00004, 2, "0.00", "0"},
        {1500.0, 6, "1500.000000", "1500"}, {-0.6, 2, "-0.60", "-0.6"}, {0.125, 2, "0.13", "0.125"},
        {2.5e-5, 4, "0.0000", "0"},    {32000.0, 0, "32000", "32000"}, {-1.2345678, 6, "-1.234568", "-1.2346"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SdFixed(c.value, c.decimals), c.fixed) << c.value;
        EXPECT_EQ(SdNum(c.value), c.shortest) << c.value;
    }
}

// ---- the generator's own checks catch bad data ---------------------------

TEST(SampleDataChecks, CollisionShellChecksCatchGroundContactAndTailStrike)
{
    const SdJet &jet = SdJets().front();
    struct Case
    {
        const char *what;
        KwVec3 extra;  // one more shell vertex
        bool fails;
    } cases[] = {
        {"as generated", KwVec3(0.0, 0.0, 0.0), false},
        {"below the rear wheel", KwVec3(0.0, jet.mainGear.y() - 0.1, jet.mainGear.z() - 3.0), true},
        {"too near the ground ahead", KwVec3(0.0, jet.noseGear.y() + 0.5, jet.noseGear.z()), true},
        {"tail strike too early", KwVec3(0.0, jet.mainGear.y() + 0.9, jet.mainGear.z() - 5.0), true},
    };
    for (const Case &c : cases) {
        SdMesh shell = SdJetCollision(jet, jet.body);
        if (c.fails) {
            shell.AddVertex(c.extra);
        }
        std::vector<std::string> problems;
        SdCheckShell(jet, shell, problems);
        EXPECT_EQ(!problems.empty(), c.fails) << c.what;
    }
}

// The airplanes are told apart at a glance: the carrier jet's hook reaches
// its hook point, the business jet and the transport carry their tailplanes
// on top of the fin, the trainer has a propeller before its nose, and only
// the two military jets have a gun.
TEST(SampleDataAirplanes, EachAirplaneHasAShapeOfItsOwn)
{
    for (const SdJet &j : SdJets()) {
        SdMesh visual = SdJetVisual(j), shell = SdJetCollision(j, j.body);
        bool hookReachesPoint = false;
        double highestWideTail = -1e9;  // the highest vertex aft and more than 1.5 m off the centreline
        double foremost = -1e9;
        for (const KwVec3 &v : visual.vertices) {
            hookReachesPoint = hookReachesPoint || (v - j.arrester).Length() < 0.1;
            if (std::fabs(v.x()) > 1.5 && v.z() < -j.length / 2.0 + 3.0) {
                highestWideTail = std::fmax(highestWideTail, v.y());
            }
            foremost = std::fmax(foremost, v.z());
        }
        double shellTail = -1e9;
        for (const KwVec3 &v : shell.vertices) {
            if (std::fabs(v.x()) > 1.5 && v.z() < -j.length / 2.0 + 3.0) {
                shellTail = std::fmax(shellTail, v.y());
            }
        }
        bool tTail = j.shape == SD_BUSINESS_JET || j.shape == SD_TRANSPORT;
        bool gun = (j.shape == SD_DISPLAY_JET || j.shape == SD_CARRIER_JET) && j.airToAir;
        EXPECT_EQ(j.shape == SD_CARRIER_JET, hookReachesPoint) << j.stem;
        EXPECT_EQ(tTail, highestWideTail > j.bodyTop + 2.0) << j.stem;
        EXPECT_EQ(tTail, shellTail > j.bodyTop + 2.0) << j.stem << ": collision shell follows the visual";
        EXPECT_EQ(gun, SdJetDataFile(j).find("MACHNGUN") != std::string::npos) << j.stem;
        EXPECT_EQ(j.shape == SD_PROP_TRAINER, foremost > j.length / 2.0 + 0.3) << j.stem;
        EXPECT_EQ(j.propPower > 0.0, SdJetDataFile(j).find("PROPELLR") != std::string::npos) << j.stem;
    }
}

// The trainer is light and slow, the transport heavy enough for the high
// pattern of heavy airplanes (50 t at landing, with 15 % fuel).
TEST(SampleDataAirplanes, TheTrainerIsLightAndTheTransportHeavy)
{
    for (const SdJet &j : SdJets()) {
        const double landingMass = j.weighCln + 0.15 * j.weigFuel;
        if (j.shape == SD_PROP_TRAINER) {
            EXPECT_LT(landingMass, 1500.0);
            EXPECT_LT(1.2 * j.refVLand, 40.0);
        } else if (j.shape == SD_TRANSPORT) {
            EXPECT_GE(landingMass, 50000.0);
        }
    }
}

TEST(SampleDataChecks, MeshCheckCatchesTwistedAndNormalFreePolygons)
{
    struct Case
    {
        const char *what;
        double cornerLift;  // y of one corner of a unit square at y = 0
        bool dropNormal;
        bool fails;
    } cases[] = {
        {"flat square", 0.0, false, false},
        {"twisted quad", 0.2, false, true},
        {"no normal", 0.0, true, true},
    };
    for (const Case &c : cases) {
        SdMesh m = SdFlatRect(0.0, 0.0, 0.0, 1.0, 1.0, SdRgb{1, 2, 3});
        m.vertices[2].SetY(c.cornerLift);
        if (c.dropNormal) {
            m.polygons[0].normal = KwVec3(0.0, 0.0, 0.0);
        }
        std::vector<std::string> problems;
        SdCheckMesh("m.srf", m, problems);
        EXPECT_EQ(!problems.empty(), c.fails) << c.what;
    }
}

TEST(SampleDataChecks, TextChecksCatchMissingFilesCommentsAndLongLines)
{
    struct Case
    {
        const char *what;
        std::function<void(SdFolder &)> spoil;
    } cases[] = {
        {"named file missing", [](SdFolder &f) { f.files.erase("ground/cv_wire.srf"); }},
        {"comment in a ground file", [](SdFolder &f) { f.files["ground/ils_rwy.dat"] += "REM x\n"; }},
        {"comment in a field file",
         [](SdFolder &f) { f.files["scenery/sample_field.fld"].insert(0, "# x\n"); }},
        {"long line", [](SdFolder &f) { f.files["driftscsv.cfg"] += "REM " + std::string(260, 'x') + "\n"; }},
    };
    for (const Case &c : cases) {
        SdFolder f = Sample();
        c.spoil(f);
        SdCheckTexts(f, SdJets());
        EXPECT_FALSE(f.problems.empty()) << c.what;
    }
}

// ---- the field: runways, regions and obstacles ---------------------------

struct Landing
{
    std::string tag;
    unsigned flags;
    KwVec3 touchDown;  // world
    KwVec3 direction;  // horizontal unit vector of the landing roll
};

// An object's point in world axes: its heading turns the nose toward -x.
KwVec3 Place(const KwVec3 &position, double headingDeg, const KwVec3 &local)
{
    double h = headingDeg * KW_PI / 180.0;
    return position + KwVec3(local.x() * std::cos(h) - local.z() * std::sin(h), local.y(),
                             local.x() * std::sin(h) + local.z() * std::cos(h));
}

// Every ILS the field places, from its ground objects and their carrier
// files, in world axes: each object placed by the field's frame.
std::vector<Landing> Landings(const SdField &field)
{
    std::vector<Landing> out;
    for (const SdGroundPlacement &g : field.objects) {
        const SdIlsLine &ils = std::string(g.name) == "AIRCRAFTCARRIER" ? SdCarrierIls() : SdRunwayIls();
        const double heading = field.frame.headingDeg + g.headingDeg;
        // The ILS forward axis points out along the approach; the roll goes
        // the other way.
        KwVec3 out1 = Place(KwVec3(0.0, 0.0, 0.0), heading + ils.headingDeg, KwVec3(0.0, 0.0, 1.0));
        out.push_back(Landing{g.tag, g.flags, Place(SdPlace(field.frame, g.position), heading, ils.position), -out1});
    }
    return out;
}

// A world point in a region's rectangle: the region lies in the field's
// frame, moved to its position.
bool InRect(const SdField &f, const SdRegion &r, const KwVec3 &p)
{
    KwVec3 d = p - SdPlace(f.frame, r.position);
    double h = -f.frame.headingDeg * KW_RADIAN_PER_DEGREE;
    double x = d.x() * std::cos(h) - d.z() * std::sin(h), z = d.x() * std::sin(h) + d.z() * std::cos(h);
    return r.rect.x0 - 1e-5 <= x && x <= r.rect.x1 + 1e-5 && r.rect.z0 - 1e-5 <= z && z <= r.rect.z1 + 1e-5;
}

bool InRegion(const SdField &f, const KwVec3 &p, std::initializer_list<int> ids)
{
    for (const SdRegion &r : f.regions) {
        for (int id : ids) {
            if (r.id == id && InRect(f, r, p)) {
                return true;
            }
        }
    }
    return false;
}

std::vector<Landing> RunwayLandings(const SdField &field)
{
    std::vector<Landing> runway;
    for (const Landing &l : Landings(field)) {
        if (l.flags & 1) {
            runway.push_back(l);
        }
    }
    return runway;
}

TEST(SampleDataField, TouchDownPointsLeaveTheSettingsRunwayLengthAhead)
{
    double length = SdSettings().runwayLength;
    for (const SdField &field : SdFields()) {
        std::vector<Landing> runway = RunwayLandings(field);
        ASSERT_EQ(runway.size(), 2u) << field.name;
        EXPECT_LT(KwDot3(runway[0].direction, runway[1].direction), -0.99) << "two landing directions";
        for (const Landing &l : runway) {
            EXPECT_NEAR(l.touchDown.y(), 0.0, 1e-9) << l.tag;
            // The landing set-up samples the runway at 0, L/4, L/2, 3L/4 and L.
            for (double k : {0.0, 0.25, 0.5, 0.75, 1.0}) {
                EXPECT_TRUE(InRegion(field, l.touchDown + l.direction * (k * length), {1})) << l.tag << " " << k;
            }
            // Touch-down lies inside the runway, not on its threshold.
            EXPECT_TRUE(InRegion(field, l.touchDown - l.direction * 100.0, {1})) << l.tag;
        }
    }
}

// The second field's runway, and its carrier, lie along no world axis: the
// landings may not rely on one.
TEST(SampleDataField, TheSecondFieldIsTurnedAwayFromTheAxes)
{
    ASSERT_EQ(SdFields().size(), 2u);
    for (const Landing &l : Landings(SdFields()[1])) {
        EXPECT_GT(std::fabs(l.direction.x()), 0.3) << l.tag;
        EXPECT_GT(std::fabs(l.direction.z()), 0.3) << l.tag;
        for (const Landing &first : Landings(SdFields()[0])) {
            EXPECT_LT(std::fabs(KwDot3(l.direction, first.direction)), 0.9) << l.tag << " " << first.tag;
        }
    }
}

TEST(SampleDataField, PavedRegionsCoverTheWholeRollOutOfAFormation)
{
    double length = SdSettings().runwayLength;
    // Wingmen roll 1.1 spans beside the leader; their wing tips half a span
    // further out.
    double half = 0.0;
    for (const std::string &name : SdSettings().formationAirplanes) {
        for (const SdJet &j : SdJets()) {
            if (name == j.identify) {
                half = std::fmax(half, 1.6 * j.span);
            }
        }
    }
    ASSERT_GT(half, 0.0);
    for (const SdField &field : SdFields()) {
        for (const Landing &l : RunwayLandings(field)) {
            KwVec3 side(-l.direction.z(), 0.0, l.direction.x());
            for (double s = 0.0; s <= length; s += 10.0) {
                for (double lateral : {-half, 0.0, half}) {
                    KwVec3 p = l.touchDown + l.direction * s + side * lateral;
                    ASSERT_TRUE(InRegion(field, p, {1, 2})) << l.tag << " at " << s << ", " << lateral;
                }
            }
        }
    }
}

TEST(SampleDataField, NoFieldMeshOrOtherObjectNearAnApproachOrRollOut)
{
    const double margin = 50.0, glideSlopeDeg = 3.0;
    for (const SdField &field : SdFields()) {
        std::vector<KwVec3> path;
        for (const Landing &l : Landings(field)) {
            double range = (l.flags & 2) ? SdCarrierIls().range : SdRunwayIls().range;
            double slope = std::tan(glideSlopeDeg * KW_RADIAN_PER_DEGREE);
            for (double s = -range; s <= SdSettings().runwayLength; s += 50.0) {
                double height = s < 0.0 ? -s * slope : 0.0;
                path.push_back(l.touchDown + l.direction * s + KwVec3(0.0, height, 0.0));
            }
        }
        for (const SdMeshItem &m : field.meshes) {
            KwVec3 lo = SdPlace(field.frame, m.position + m.mesh.vertices.front()), hi = lo;
            for (const KwVec3 &local : m.mesh.vertices) {
                KwVec3 v = SdPlace(field.frame, m.position + local);
                lo = KwVec3(std::fmin(lo.x(), v.x()), std::fmin(lo.y(), v.y()), std::fmin(lo.z(), v.z()));
                hi = KwVec3(std::fmax(hi.x(), v.x()), std::fmax(hi.y(), v.y()), std::fmax(hi.z(), v.z()));
            }
            lo = lo - KwVec3(margin, margin, margin);
            hi = hi + KwVec3(margin, margin, margin);
            for (const KwVec3 &p : path) {
                bool inside = lo.x() <= p.x() && p.x() <= hi.x() && lo.y() <= p.y() && p.y() <= hi.y() &&
                              lo.z() <= p.z() && p.z() <= hi.z();
                ASSERT_FALSE(inside) << field.name << " " << m.file << " near (" << p.x() << ", " << p.y() << ", "
                                     << p.z() << ")";
            }
        }
        // Runway antennas stand beside the runway, clear of the paths as well.
        for (const SdGroundPlacement &g : field.objects) {
            if (g.flags & 1) {
                KwVec3 antenna = SdPlace(field.frame, g.position);
                for (const KwVec3 &p : path) {
                    double dx = p.x() - antenna.x(), dz = p.z() - antenna.z();
                    ASSERT_GT(std::sqrt(dx * dx + dz * dz), 100.0) << g.tag;
                }
            }
        }
    }
}

// A point of carrier axes inside a flat zone polygon (x-z rectangle).
bool InZone(const SdMesh &zone, const KwVec3 &local)
{
    double x0 = 1e30, x1 = -1e30, z0 = 1e30, z1 = -1e30;
    for (const KwVec3 &v : zone.vertices) {
        x0 = std::fmin(x0, v.x()), x1 = std::fmax(x1, v.x());
        z0 = std::fmin(z0, v.z()), z1 = std::fmax(z1, v.z());
    }
    return x0 < local.x() && local.x() < x1 && z0 < local.z() && local.z() < z1;
}

// A world vector in the axes of an object of that heading.
KwVec3 Unplace(double headingDeg, const KwVec3 &world)
{
    double h = -headingDeg * KW_RADIAN_PER_DEGREE;
    return KwVec3(world.x() * std::cos(h) - world.z() * std::sin(h), world.y(),
                  world.x() * std::sin(h) + world.z() * std::cos(h));
}

TEST(SampleDataField, CarrierDeckCatchesTheLandingAndKeepsTheCatapultAway)
{
    int carriers = 0;
    for (const SdField &field : SdFields()) {
        for (const Landing &l : Landings(field)) {
            if (!(l.flags & 2)) {
                continue;
            }
            ++carriers;
            const SdGroundPlacement *cv = nullptr;
            for (const SdGroundPlacement &g : field.objects) {
                cv = g.tag == l.tag ? &g : cv;
            }
            ASSERT_NE(cv, nullptr);
            const double heading = field.frame.headingDeg + cv->headingDeg;
            EXPECT_NEAR(SdNormalHeading(heading), SdNormalHeading(field.carrierHeadingDeg), 1e-9);
            KwVec3 tdp = Unplace(heading, l.touchDown - SdPlace(field.frame, cv->position));  // carrier axes
            KwVec3 roll = Unplace(heading, l.direction);
            EXPECT_NEAR(tdp.y(), sdDeckHeight, 1e-9);
            EXPECT_TRUE(InZone(SdCarrierDeck(), tdp));
            for (double s : {0.0, 20.0}) {
                EXPECT_TRUE(InZone(SdCarrierWireZone(), tdp + roll * s)) << s;
                EXPECT_FALSE(InZone(SdCarrierCatapultZone(), tdp + roll * s)) << s;
            }
        }
    }
    for (const KwVec3 &v : SdCarrierDeck().vertices) {
        EXPECT_LT(v.Length(), sdCarrierHitRadius);
    }
    // The runway antennas' decks lie far under the ground.
    for (const KwVec3 &v : SdFlatRect(-50.0, -0.5, -0.5, 0.5, 0.5, SdRgb{0, 0, 0}).vertices) {
        EXPECT_LT(v.y(), -sdAntennaHitRadius);
    }
    EXPECT_EQ(carriers, 2);
}

// An airplane the wire stops on the deck (70 to 90 m past the touch-down
// point, up to 4 m off the centre line) has the island beside and behind
// its cockpit: it looks along the deck. The island stands clear of the
// landing area and its wing tips.
TEST(SampleDataCarrier, TheIslandStandsBesideAndBehindATrappedAirplane)
{
    const SdMesh shell = SdCarrierCollision();
    KwVec3 lo(1e30, 1e30, 1e30), hi(-1e30, -1e30, -1e30);
    for (const KwVec3 &v : shell.vertices) {
        if (v.y() > sdDeckHeight - 0.5) {  // the hull's box stops under the deck
            lo = KwVec3(std::fmin(lo.x(), v.x()), std::fmin(lo.y(), v.y()), std::fmin(lo.z(), v.z()));
            hi = KwVec3(std::fmax(hi.x(), v.x()), std::fmax(hi.y(), v.y()), std::fmax(hi.z(), v.z()));
        }
    }
    ASSERT_LT(lo.x(), hi.x());
    const SdIlsLine &ils = SdCarrierIls();
    double halfSpan = 0.0, eyeAhead = 0.0;
    for (const std::string &name : SdSettings().carrierAirplanes) {
        for (const SdJet &j : SdJets()) {
            if (name == j.identify) {
                halfSpan = std::fmax(halfSpan, j.span / 2.0);
                eyeAhead = std::fmax(eyeAhead, j.cockpit.z());
            }
        }
    }
    ASSERT_GT(halfSpan, 0.0);
    for (double past : {70.0, 90.0}) {
        for (double across : {-4.0, 4.0}) {
            const KwVec3 eye(ils.position.x() + across, sdDeckHeight + 3.0, ils.position.z() + past + eyeAhead);
            EXPECT_LT(hi.z(), eye.z() - 1.0) << past << " " << across;
        }
    }
    EXPECT_GT(lo.x(), ils.position.x() + 4.0 + halfSpan + 3.0);  // wing tip to island, 3 m at least
    // The bridge camera stands beside the island's after end, outside it.
    const KwVec3 &bridge = SdBridgePosition();
    EXPECT_LT(bridge.z(), lo.z());
    EXPECT_GT(bridge.y(), sdDeckHeight + 10.0);
}

// The flight deck's paint: what lies where, and the top as cells that meet
// edge to edge over the whole deck, all facing up, none over another.
TEST(SampleDataCarrier, TheDeckIsPaintedInCellsThatCoverItOnce)
{
    const struct {
        double x, z;
        SdRgb color;
        const char *what;
    } points[] = {
        {0.0, -143.0, {232, 232, 228}, "a centre line dash"},
        {0.0, -133.0, {66, 68, 72}, "between two dashes"},
        {0.0, -95.0, {34, 34, 36}, "the wire's band"},
        {14.0, -95.0, {226, 190, 40}, "a wire end's pad"},
        {11.5, -60.0, {232, 232, 228}, "the landing area's edge"},
        {14.3, 30.0, {226, 190, 40}, "the foul line"},
        {5.0, 100.0, {124, 126, 128}, "a catapult track"},
        {-21.5, 0.0, {232, 232, 228}, "the port edge"},
        {-8.0, 40.0, {66, 68, 72}, "bare deck"},
    };
    for (const auto &p : points) {
        const SdRgb c = SdDeckPaint(p.x, p.z);
        EXPECT_TRUE(c.r == p.color.r && c.g == p.color.g && c.b == p.color.b) << p.what;
    }
    SdMesh top;
    SdAddDeckTop(top, sdDeckHeight);
    double area = 0.0;
    for (const SdPolygon &poly : top.polygons) {
        ASSERT_EQ(4u, poly.loop.size());
        EXPECT_GT(poly.normal.y(), 0.99);
        KwVec3 lo = top.vertices[poly.loop[0]], hi = lo;
        for (int i : poly.loop) {
            EXPECT_EQ(sdDeckHeight, top.vertices[i].y());
            lo = KwVec3(std::fmin(lo.x(), top.vertices[i].x()), 0.0, std::fmin(lo.z(), top.vertices[i].z()));
            hi = KwVec3(std::fmax(hi.x(), top.vertices[i].x()), 0.0, std::fmax(hi.z(), top.vertices[i].z()));
        }
        area += (hi.x() - lo.x()) * (hi.z() - lo.z());
    }
    EXPECT_NEAR(38.0 * 300.0, area, 1e-6);  // the deck, x -22 to 16 by z -150 to 150, once over
}

// The ground tile shows on the ground: grey around 218, varied enough to
// be seen (a spread of 8 or more), dark nowhere below 170, and it meets
// itself at its edges, as it repeats every 50 m.
TEST(SampleDataTextures, TheGroundTileIsVariedAndWraps)
{
    aerotest::ScratchFolder folder("groundtile");
    folder.Write("groundtile.png", Sample().files.at("misc/groundtile.png"));
    KwRgbaBitmap tile;
    ASSERT_EQ(KWOK, tile.LoadPng(folder.File("groundtile.png").c_str()));
    ASSERT_EQ(64, tile.Width());
    ASSERT_EQ(64, tile.Height());
    double sum = 0.0, squares = 0.0, edge = 0.0, inside = 0.0;
    int darkest = 255;
    const int n = 64;
    auto grey = [&tile](int x, int y) { return (double)tile.PixelAddress(x, y)[0]; };
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            sum += grey(x, y);
            squares += grey(x, y) * grey(x, y);
            darkest = std::min(darkest, (int)grey(x, y));
        }
        edge += std::fabs(grey(n - 1, y) - grey(0, y));    // across the wrap
        inside += std::fabs(grey(n / 2, y) - grey(n / 2 - 1, y));  // a step anywhere
    }
    const double mean = sum / (n * n), spread = std::sqrt(squares / (n * n) - mean * mean);
    EXPECT_NEAR(218.0, mean, 6.0);
    EXPECT_GE(spread, 8.0);
    EXPECT_GE(darkest, 170);
    EXPECT_LT(edge, 2.0 * inside);  // the edges join no worse than neighbours inside
}

// ---- the lint: every file through the engine's readers -------------------

// One row per file kind. A row without a loader names the reader that is not
// built yet; its issue fills the loader in. Every generated file belongs to
// exactly one row, so a new kind of file cannot go unlinted unnoticed.
// A loader returns what is wrong with the file, or nothing. It reports
// instead of asserting, since the test framework's own failure text would
// land in the captured standard output.
typedef std::function<std::string(const std::string &)> LintLoader;

struct LintRow
{
    const char *kind;
    std::function<bool(const std::string &)> matches;  // by path in the folder
    LintLoader load;                                   // null: reader not built yet
    bool tracesOutput;  // the reader prints progress on standard output
};

std::string Unless(bool good, const std::string &complaint)
{
    return good ? std::string() : complaint + "; ";
}

// Read as the engine reads every model and shell; every polygon keeps the
// normal of the file, so none is drawn two-sided by default.
std::string LoadMesh(const std::string &path)
{
    KwShellVisual visual;
    std::string problems = Unless(visual.ReadSrfFile(path.c_str()) == KWOK, "not read");
    problems += Unless(visual.CountPolygons() > 0, "no polygon");
    for (KwShellPlgHandle p = visual.GetNextPolygon(nullptr); p; p = visual.GetNextPolygon(p)) {
        if (visual.GetPolygon(p)->freeAttribute[0] & KWSHELLVISUAL_TWO_SIDED) {
            return problems + "a polygon without a usable normal; ";
        }
    }
    return problems;
}

// The collision shell beside an airplane's data file stands clear of the
// ground: the lowest vertex 0.8 m above the wheels, the tail strike (checked
// by the property, which warns about a shell below the rear wheel) between
// 11 and 15 degrees.
std::string CheckShell(AvAirplaneProperty &p, const std::string &dataFile)
{
    std::string file = dataFile.substr(0, dataFile.size() - 4) + "_coll.srf";
    KwShell shell;
    if (shell.ReadSrfFile(file.c_str()) != KWOK) {
        return "collision shell not read";
    }
    double lowest = 0.0;
    for (KwShellVtxHandle v = shell.GetNextVertex(nullptr); v; v = shell.GetNextVertex(v)) {
        lowest = std::fmin(lowest, shell.GetVertex(v)->Position().y());
    }
    std::string problems = Unless(lowest >= 0.8 - p.GetLandingGearHeight(), "shell too low");
    p.CheckCollisionShell(shell);
    double tail = SdDegrees(p.data.tailStrikeAngle);
    return problems + Unless(11.0 <= tail && tail <= 15.0, "tail strike at " + SdNum(tail) + " deg");
}

// Loads, derives positive coefficients, stops from its runway landing speed
// (1.2 x REFVLAND) at landing weight (15 % fuel) on its brakes well within
// the settings' runway length, and has a sound collision shell.
std::string LoadAirplane(const std::string &path)
{
    AvAirplaneProperty p;
    if (p.LoadDataFile(path.c_str()) != 1) {
        return "not read";
    }
    std::string problems = CheckShell(p, path);
    double derived[] = {p.data.liftCoefficientAtZero, p.data.liftSlope,    p.data.dragCoefficientMin,
                        p.data.dragFactor,            p.data.dragCoefficientAtMaxSpeed, p.data.brakingForce};
    for (double d : derived) {
        problems += Unless(d > 0.0, "a derived coefficient not positive");
    }
    problems += Unless(p.data.criticalSpeed < p.data.maxSpeed, "critical speed not below maximum speed");
    double v = 1.2 * p.data.refLandingSpeed, mass = p.data.weightClean + 0.15 * p.data.weightFuel;
    double stop = v * v * mass / (2.0 * p.data.brakingForce);
    problems += Unless(stop + 500.0 < SdSettings().runwayLength, "stops too late: " + SdNum(stop) + " m");
    return problems;
}

std::string LoadTexture(const std::string &path)
{
    KwRgbaBitmap bitmap;
    std::string problems = Unless(bitmap.LoadPng(path.c_str()) == KWOK, "not read");
    return problems + Unless(bitmap.Width() * bitmap.Height() > 0, "empty");
}

// A help document names every control of the settings dialog and of its
// viewpoint dialog, and both settings files, in a page that says its own
// character set.
std::string ReadHelpDocument(const std::string &path)
{
    FILE *fp = fopen(path.c_str(), "rb");
    std::string text;
    char buf[4096];
    for (size_t n; fp != nullptr && (n = fread(buf, 1, sizeof(buf), fp)) > 0;) {
        text.append(buf, n);
    }
    if (fp != nullptr) {
        fclose(fp);
    }
    std::string problems = Unless(text.compare(0, 15, "<!DOCTYPE html>") == 0, "no document type");
    problems += Unless(text.find("<meta charset=\"utf-8\">") != std::string::npos, "no character set");
    for (const char *name :
         {"Normal Landing", "Carrier Landing", "Formation Landing", "Select Airplanes", "Select Scenery",
          "Select Viewpoint", "Flare", "Extra Airplane", "Sound", "Environment", "Visibility",
          "Viewpoint Change Interval", "Resolution", "Graphics Quality", "Draw Ordinance", "Fog", "Use Texture",
          "Transparency", "Set Default", "About", "Web Page", "Cockpit View", "ILS View", "Air to Ground View",
          "Ground to Air View", "Air to Air View (1)", "Air to Air View (2)", "Spot Plane View", "driftscsv.cfg",
          "config/flight.cfg"}) {
        problems += Unless(text.find(std::string("<dt>") + name) != std::string::npos ||
                               (name[0] >= 'a' && text.find(name) != std::string::npos),
                           std::string("tells nothing of ") + name);
    }
    return problems;
}

std::string LoadFlightOptions(const std::string &path)
{
    AvFlightConfig config;
    return Unless(config.Load(path.c_str()) == 1, "not read");
}

// Every 2-D drawing of the field has elements (a PC2 package that read as
// nothing would leave the runway undrawn without a message).
std::string CheckDrawings(const KwScenery &field)
{
    int drawings = 0;
    std::string problems;
    for (const KwScenery2DDrawing *m = field.FindNextMap(nullptr); m != nullptr; m = field.FindNextMap(m)) {
        ++drawings;
        problems += Unless(m->GetDrawing().CountElements() > 0, "an empty 2-D drawing");
    }
    return problems + Unless(drawings >= 2, "ground and runway drawings missing");
}

// The sample field whose field file (or start positions) this path is.
const SdField *FieldOf(const std::string &path)
{
    for (const SdField &f : SdFields()) {
        if (path.find(std::string("/") + f.stem + ".") != std::string::npos) {
            return &f;
        }
    }
    return nullptr;
}

// Reads as the engine reads a field, with its embedded drawings and meshes,
// and answers what the landings ask of it: the tagged runway under its
// centre line at ground level, and the antennas and carrier placed.
std::string LoadField(const std::string &path)
{
    KwScenery field;
    const SdField *sample = FieldOf(path);
    if (sample == nullptr || field.ReadFieldFile(path.c_str()) != KWOK) {
        return "not read";
    }
    std::string problems = CheckDrawings(field);
    KwSceneryRegionList regions;
    field.CollectRegionsByTag(regions, SdRunwayTag(*sample).c_str());
    problems += Unless(regions.GetN() == 1 && regions[0]->GetId() == 1, "no runway region");
    problems += Unless(field.GetElevation(KwVec3(0.0, 0.0, 0.0)) == 0.0, "runway not at ground level");
    KwSceneryGndObjList objects;
    field.CollectGroundObjects(objects);
    return problems + Unless(objects.GetN() == 3, "antennas and carrier not placed");
}

// A ground data file reads whole; a carrier file it names reads too and
// gives its part an ILS with a range or a deck of at least a triangle.
std::string LoadGround(const std::string &path)
{
    aerotest::CaptureLog log;
    AvGroundProperty g;
    char carrier[AVGROUNDPROPERTY_NAME_SIZE];
    std::string problems = Unless(g.LoadDataFile(path.c_str(), carrier) == 1, "not read");
    if (carrier[0] != 0) {
        problems += Unless(g.LoadAircraftCarrier(carrier) == 1, "carrier file not read");
    }
    return problems + Unless(log.Entries().empty(), log.AllText());
}

std::string LoadCarrier(const std::string &path)
{
    aerotest::CaptureLog log;
    AvGroundProperty g;
    std::string problems = Unless(g.LoadAircraftCarrier(path.c_str()) == 1, "not read");
    const AvAircraftCarrierProperty *c = g.GetAircraftCarrierProperty();
    problems += Unless(c != nullptr && c->ilsRange > 0.0 && c->deck.GetN() >= 3, "no ILS or no deck");
    return problems + Unless(log.Entries().empty(), log.AllText());
}

// Messages at warning level or above: a list read also logs its progress.
std::string Complaints(const aerotest::CaptureLog &log)
{
    std::string text;
    for (const auto &e : log.Entries()) {
        if (e.level >= KWLOG_WARNING) {
            text += e.source + "(" + std::to_string(e.line) + "): " + e.text + "\n";
        }
    }
    return text;
}

std::string PrepareAirplanes(AvWorld &world)
{
    std::string problems;
    for (int i = 0; i < world.CountAirplaneTemplates(); ++i) {
        AvAirplaneTemplate *t = world.GetAirplaneTemplate(world.GetAirplaneTemplateName(i));
        problems += Unless(t->GetVisual() != nullptr && t->GetCollisionShell() != nullptr &&
                               t->GetProperty() != nullptr,
                           std::string("not prepared: ") + t->name.GetArray());
        problems += Unless(t->cockpitFile.Strlen() == 0 || t->GetCockpitVisual() != nullptr, "no cockpit");
        problems += Unless(t->lodFile.Strlen() == 0 || t->GetLodVisual() != nullptr, "no LOD visual");
    }
    return problems;
}

std::string PrepareGround(AvWorld &world)
{
    std::string problems;
    for (int i = 0; i < world.CountGroundTemplates(); ++i) {
        AvGroundTemplate *t = world.GetGroundTemplate(i);
        problems += Unless(world.PrepareGroundTemplate(*t) == 1 && t->GetCollisionShell() != nullptr,
                           std::string("not prepared: ") + t->GetName());
    }
    return problems;
}

// The list its world reader reads, every template it names prepared whole.
std::string LoadTemplateList(const std::string &path)
{
    aerotest::CaptureLog log;
    AvWorld world;
    const std::string folder = path.substr(0, path.find('/'));
    std::string problems;
    if (folder == "aircraft") {
        problems += Unless(world.ReadAirplaneTemplateList("aircraft", "air", "lst") == (int)SdJets().size(),
                           "not every airplane");
        problems += PrepareAirplanes(world);
    } else if (folder == "ground") {
        problems += Unless(world.ReadGroundTemplateList("ground", "gro", "lst") == 2 + (int)SdTargets().size(), "not every ground object");
        problems += PrepareGround(world);
    } else {
        problems += Unless(world.ReadFieldTemplateList("scenery", "sce", "lst") == (int)SdFields().size(),
                           "not every field");
        for (int i = 0; i < world.CountFieldTemplates(); ++i) {
            AvFieldTemplate *f = world.GetFieldTemplate(i);
            problems += Unless(f != nullptr && world.PrepareFieldScenery(*f) == 1, "field not prepared");
        }
    }
    return problems + Complaints(log);
}

std::string LoadStartPositions(const std::string &path)
{
    aerotest::CaptureLog log;
    AvWorld world;
    const SdField *sample = FieldOf(path);
    const std::string fld = sample != nullptr ? std::string("scenery/") + sample->stem + ".fld" : "";
    std::string problems =
        Unless(world.AddFieldTemplate("F", fld.c_str(), path.c_str(), nullptr) == 1, "not read");
    const AvFieldTemplate *f = world.GetFieldTemplate("F");
    problems += Unless(f != nullptr && f->startPositionLines.GetN() > 0, "no lines");
    return problems + Complaints(log);
}

bool EndsWith(const std::string &s, const char *tail)
{
    std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

std::function<bool(const std::string &)> Suffix(const char *tail)
{
    return [tail](const std::string &p) { return EndsWith(p, tail); };
}

std::function<bool(const std::string &)> Under(const char *folder, const char *tail)
{
    return [folder, tail](const std::string &p) {
        return p.compare(0, strlen(folder), folder) == 0 && EndsWith(p, tail);
    };
}

std::function<bool(const std::string &)> Exactly(const char *name)
{
    return [name](const std::string &p) { return p == name; };
}

const std::vector<LintRow> &LintRows()
{
    static const std::vector<LintRow> rows = {
        {"mesh (SRF)", Suffix(".srf"), LoadMesh, false},
        {"mesh named by a field (SRF)", Suffix(".SRF"), LoadMesh, false},
        {"field (FLD, with 2-D drawings)", Suffix(".fld"), LoadField, false},
        {"start positions (STP)", Suffix(".stp"), LoadStartPositions, false},
        {"airplane data", Under("aircraft/", ".dat"), LoadAirplane, false},
        {"ground data", Under("ground/", ".dat"), LoadGround, false},
        {"carrier", Suffix(".acp"), LoadCarrier, false},
        {"template list", Suffix(".lst"), LoadTemplateList, true},
        {"sound (WAV)", Suffix(".wav"), nullptr, false},
        {"texture (PNG)", Suffix(".png"), LoadTexture, true},
        {"saver settings", Exactly("driftscsv.cfg"), nullptr, false},
        {"flight options", Exactly("config/flight.cfg"), LoadFlightOptions, false},
        {"help document (HTML)", Under("document/", ".html"), ReadHelpDocument, false},
    };
    return rows;
}

TEST(SampleDataLint, EveryFileBelongsToExactlyOneRow)
{
    for (const auto &file : Sample().files) {
        int rows = 0;
        for (const LintRow &r : LintRows()) {
            rows += r.matches(file.first) ? 1 : 0;
        }
        EXPECT_EQ(rows, 1) << file.first;
    }
}

TEST(SampleDataLint, EveryFileLoadsWithoutAMessage)
{
    std::string folder = AERO_SAMPLE_DATA;
    aerotest::InFolder inData(folder);  // the engine's paths are relative to it
    for (const LintRow &row : LintRows()) {
        if (!row.load) {
            continue;
        }
        int files = 0;
        for (const auto &file : Sample().files) {
            if (!row.matches(file.first)) {
                continue;
            }
            ++files;
            aerotest::CaptureErrorPrints errors;
            aerotest::CaptureStdout output;
            std::string problems = row.load(file.first);
            std::string traced = output.Take();
            EXPECT_EQ(problems, "") << row.kind << ": " << file.first;
            EXPECT_TRUE(row.tracesOutput || traced.empty()) << row.kind << ": " << file.first << "\n" << traced;
            EXPECT_EQ(errors.Text(), "") << row.kind << ": " << file.first;
        }
        EXPECT_GT(files, 0) << row.kind;
    }
}

}  // namespace

// ---- the world on the sample folder ------------------------------------------

class SampleWorld : public testing::Test
{
protected:
    SampleWorld() : inData(std::string(AERO_SAMPLE_DATA))
    {
        world.ReadAirplaneTemplateList("aircraft", "air", "lst");
        world.ReadGroundTemplateList("ground", "gro", "lst");
        world.ReadFieldTemplateList("scenery", "sce", "lst");
        world.PrepareSimulation();
    }
    aerotest::InFolder inData;  // the engine's paths are relative to it
    aerotest::CaptureLog log;
    AvWorld world;
};

TEST_F(SampleWorld, EachFieldComesWithItsAntennasAndCarrier)
{
    EXPECT_EQ((int)SdJets().size(), world.CountAirplaneTemplates());
    EXPECT_EQ(2 + (int)SdTargets().size(), world.CountGroundTemplates());  // the ILS, the carrier, the targets
    ASSERT_EQ((int)SdFields().size(), world.CountFieldTemplates());
    for (const SdField &sample : SdFields()) {
        world.TerminateSimulation();
        world.PrepareSimulation();
        ASSERT_NE(nullptr, world.AddField(sample.name, KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u));
        AvSimulation *sim = world.GetSimulation();
        EXPECT_EQ(3, sim->GetNumGround());
        ASSERT_EQ(3, sim->GetIlsList().GetN());  // two runway antennas and the carrier's deck
        const AvGround *cv = sim->FindGroundByTag(sample.carrierTag);
        ASSERT_NE(nullptr, cv) << sample.name;
        EXPECT_NE(nullptr, cv->GetProperty().GetAircraftCarrierProperty());
        EXPECT_NEAR(0.0, (SdPlace(sample.frame, KwVec3(15000.0, 0.0, 0.0)) - cv->GetPosition()).Length(), 1e-2);
        const double heading = sample.carrierHeadingDeg * KW_RADIAN_PER_DEGREE;
        EXPECT_NEAR(0.0, remainder(cv->GetAttitude().h() - heading, 2.0 * KW_PI), 1e-4);
        for (int end = 0; end < 2; ++end) {
            const AvGround *ils = sim->FindGroundByTag(SdIlsTag(sample, end).c_str());
            ASSERT_NE(nullptr, ils) << SdIlsTag(sample, end);
            EXPECT_NE(nullptr, ils->GetVisual()) << SdIlsTag(sample, end);
        }
    }
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

// The carrier view looks from the bridge position: outside the ship, with
// the touch-down point and the approach (on the glide path, 0.5 to 3 km
// out) in the clear from there.
TEST_F(SampleWorld, TheBridgeCameraStandsClearOfTheShipAndSeesTheApproach)
{
    ASSERT_NE(nullptr, world.AddField("SAMPLE_FIELD", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u));
    const AvGround *cv = world.GetSimulation()->FindGroundByTag("CV1");
    ASSERT_NE(nullptr, cv);
    const KwShell *shell = cv->GetCollisionShell();
    ASSERT_NE(nullptr, shell);
    const KwVec3 bridge = cv->GetProperty().GetAircraftCarrierProperty()->GetBridgePosition();
    EXPECT_NE(KWSIDE_INSIDE, shell->IsInsideSolid(bridge, 0));
    const SdIlsLine &ils = SdCarrierIls();
    const double slope = tan(ils.pitchDeg * KW_PI / 180.0);
    for (double out : {0.0, 500.0, 1500.0, 3000.0}) {
        // The ILS looks aft (heading 180): the approach lies at lower z.
        const KwVec3 point = ils.position + KwVec3(0.0, 3.0 + out * slope, -out);
        KwVec3 hit;
        EXPECT_EQ(nullptr, shell->CastRay(hit, bridge, point - bridge)) << out << " m out";
    }
}

TEST_F(SampleWorld, EveryStartPositionSettlesAnAirplaneWhereItSays)
{
    for (const SdField &sample : SdFields()) {
        world.TerminateSimulation();
        world.PrepareSimulation();
        ASSERT_NE(nullptr, world.AddField(sample.name, KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u));
        AvSimulation *sim = world.GetSimulation();
        const AvGround *cv = sim->FindGroundByTag(sample.carrierTag);
        ASSERT_NE(nullptr, cv);
        KwString name;
        int n = 0;
        for (; world.GetStartPositionName(name, sample.name, n) == 1; ++n) {
            AvAirplane *a = world.AddAirplane(world.GetAirplaneTemplateName(0), 0, 0);
            ASSERT_NE(nullptr, a);
            ASSERT_EQ(1, world.SettleAirplane(*a, 0, name.GetArray())) << name.GetArray();
            AvStartPositionInfo info;
            ASSERT_EQ(1, world.GetStartPositionInfo(info, 0, name.GetArray()));
            const AvAirplaneProperty &p = a->GetProperty();
            EXPECT_STREQ(name.GetArray(), a->placement.startPosition.GetArray());
            if (info.onCarrier) {
                const AvAircraftCarrierProperty *deck = cv->GetProperty().GetAircraftCarrierProperty();
                EXPECT_EQ(1, deck->IsOccupant(a)) << name.GetArray();
                EXPECT_EQ(AVSTATE_ONGROUND, p.GetAirplaneState());
                EXPECT_NEAR(deck->GetDeckHeight() + p.GetLandingGearHeight(), p.GetPosition().y(), 1e-6);
                KwVec3 onDeck;
                cv->GetAttitude().LocalToWorld(onDeck, info.carrierPosition);
                EXPECT_NEAR(cv->GetPosition().x() + onDeck.x(), p.GetPosition().x(), 1e-3) << name.GetArray();
                EXPECT_NEAR(cv->GetPosition().z() + onDeck.z(), p.GetPosition().z(), 1e-3) << name.GetArray();
                EXPECT_NEAR(0.0, remainder(cv->GetAttitude().h() - p.GetAttitude().h(), 2.0 * KW_PI), 1e-6);
            } else {
                KwVec3 pos;
                KwAttitude att;
                info.GetPositionAndAttitude(pos, att);
                EXPECT_NEAR(0.0, (pos - p.GetPosition()).Length(), 1e-6) << name.GetArray();
                EXPECT_NEAR(0.0, remainder(att.h() - p.GetAttitude().h(), 2.0 * KW_PI), 1e-6) << name.GetArray();
            }
        }
        EXPECT_EQ(5, n) << sample.name;
    }
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

TEST_F(SampleWorld, ACarrierOnPatrolTurnsAndKeepsItsOccupants)
{
    ASSERT_NE(nullptr, world.AddField("SAMPLE_FIELD", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u));
    AvSimulation *sim = world.GetSimulation();
    AvGround *cv = sim->FindGroundByTag("CV1");
    ASSERT_NE(nullptr, cv);
    cv->SendCommand("MAXSPEED 20kt");
    cv->SendCommand("MAXROTAT 1deg");
    AvAirplane *a = world.AddAirplane(world.GetAirplaneTemplateName(0), 0, 0);
    ASSERT_NE(nullptr, a);
    ASSERT_EQ(1, world.SettleAirplane(*a, 0, "CARRIER_CV1"));
    // The airplane's place in the carrier's frame, before and after.
    auto onDeck = [&] {
        KwVec3 local;
        AvPlacementMatrix(cv->GetPosition(), cv->GetAttitude()).InverseTransform(local, a->GetPosition(), 1.0);
        return local;
    };
    const KwVec3 before = onDeck();
    const double heading = cv->GetAttitude().h();
    for (int i = 0; i < 800; ++i) {
        cv->MoveAlongPath(sim, 1.0);
    }
    EXPECT_GT(fabs(remainder(cv->GetAttitude().h() - heading, 2.0 * KW_PI)), 0.5);  // it turned about
    EXPECT_GT((cv->GetPosition() - KwVec3(15000, 0, 0)).Length(), 1000.0);
    EXPECT_NEAR(0.0, (onDeck() - before).Length(), 1e-3);
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

TEST_F(SampleWorld, ADestroyedGroundObjectComesBackWhereItStands)
{
    ASSERT_NE(nullptr, world.AddField("SAMPLE_FIELD", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u));
    AvGround *ils = world.GetSimulation()->FindGroundByTag("ILS18");
    ASSERT_NE(nullptr, ils);
    const KwVec3 moved = ils->GetPosition() + KwVec3(30, 0, -40);
    ils->SetPosition(moved);
    int killed = 0;
    ils->GetDamage(killed, 1000000, 0);
    ils->alive = 0;
    world.ReloadGroundProperty(*ils);
    EXPECT_EQ(1, ils->alive);
    EXPECT_EQ(1, ils->IsAlive());
    EXPECT_NEAR(0.0, (ils->GetPosition() - moved).Length(), 1e-9);
    EXPECT_NE(nullptr, ils->GetProperty().GetAircraftCarrierProperty());  // its own part stays
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

TEST_F(SampleWorld, ANewTypeKeepsTheStartAndTheCommands)
{
    ASSERT_NE(nullptr, world.AddField("SAMPLE_FIELD", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u));
    AvAirplane *a = world.AddAirplane("SAMPLE_TEAMJET", 0, 0);
    ASSERT_NE(nullptr, a);
    KwString start;
    ASSERT_EQ(1, world.GetStartPositionName(start, "SAMPLE_FIELD", 0));
    ASSERT_EQ(1, world.SettleAirplane(*a, 0, start.GetArray()));
    const KwVec3 settled = a->GetPosition();
    a->SendCommand("INITFUEL 37%");
    const unsigned key = a->GetSearchKey();
    EXPECT_EQ(0, world.ReplaceAirplaneType(*a, "NO_SUCH_AIRPLANE"));
    ASSERT_EQ(1, world.ReplaceAirplaneType(*a, "SAMPLE_BIZJET"));
    EXPECT_STREQ("SAMPLE_BIZJET", a->GetProperty().GetIdentifier());
    EXPECT_EQ(world.GetAirplaneTemplate("SAMPLE_BIZJET")->GetVisual(), a->GetVisual());
    EXPECT_EQ(key, a->GetSearchKey());
    EXPECT_NEAR(0.0, (a->GetPosition() - settled).Length(), 5.0);  // same place, its own gear height
    EXPECT_NEAR(0.37, a->GetProperty().GetFuelLeft() / a->GetProperty().GetMaxFuelWeight(), 0.01);
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

TEST_F(SampleWorld, TheMaskAndTheLoadFlagChooseTheSceneryObjects)
{
    const struct {
        int load;
        unsigned mask;
        int grounds;
    } cases[] = {{1, ~0u, 3}, {1, 1u, 3}, {1, 0u, 0}, {1, ~1u, 0}, {0, ~0u, 0}};
    for (const auto &c : cases) {
        world.TerminateSimulation();
        world.PrepareSimulation();
        ASSERT_NE(nullptr, world.AddField("SAMPLE_FIELD", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), c.load, c.mask));
        EXPECT_EQ(c.grounds, world.GetSimulation()->GetNumGround()) << c.load << " " << c.mask;
    }
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}
