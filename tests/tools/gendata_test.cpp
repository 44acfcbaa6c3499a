// The generated data folders: a seed chooses the same airplanes and fields on
// every run, each airplane stays itself when others are added, every data
// file reads through the engine without a word from it and flies like an
// airplane of its class, and every field gives its runway landings, its
// carrier and its hills where they were asked for.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "core/kwconstants.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "tools/sampledata/sdgenfolder.h"
#include "world/airplane/avairplaneproperty.h"
#include "world/airplane/avatmosphere.h"
#include "world/data/avunits.h"
#include "world/ground/avground.h"
#include "world/objects/avfield.h"
#include "world/objects/avstartposition.h"

namespace {

const SdGenOptions &Small()
{
    static const SdGenOptions o = [] {
        SdGenOptions s;
        s.seed = 7;
        s.perClass = 2;
        s.fields = 2;
        return s;
    }();
    return o;
}

const SdFolder &SmallFolder()
{
    static const SdFolder f = SdBuildGeneratedFolder(Small());
    return f;
}

TEST(GeneratedFolder, IsSoundAndTheSameForTheSameSeed)
{
    ASSERT_TRUE(SmallFolder().problems.empty()) << SmallFolder().problems.front();
    EXPECT_EQ(SdHashTree(SdBuildGeneratedFolder(Small()).files), SdHashTree(SmallFolder().files));
    SdGenOptions other = Small();
    other.seed = 8;
    EXPECT_NE(SdHashTree(SdBuildGeneratedFolder(other).files), SdHashTree(SmallFolder().files));
}

// A seed, a class and a number choose an airplane, and a seed and a number a
// field: asking for more, or for fewer classes, leaves them as they were.
TEST(GeneratedFolder, AnAirplaneOrFieldStaysItselfWhenOthersAreAdded)
{
    SdGenOptions more = Small();
    more.perClass = 4;
    more.fields = 3;
    SdGenOptions fighters = Small();
    fighters.classes = {SDGEN_FIGHTER};
    const SdFolder bigger = SdBuildGeneratedFolder(more), fewer = SdBuildGeneratedFolder(fighters);
    for (const char *file : {"aircraft/gen_fighter_02.dat", "aircraft/gen_fighter_02_coll.srf",
                             "scenery/gen_field_02.fld", "scenery/gen_field_01.stp"}) {
        ASSERT_TRUE(SmallFolder().files.count(file)) << file;
        EXPECT_EQ(SmallFolder().files.at(file), bigger.files.at(file)) << file;
        EXPECT_EQ(SmallFolder().files.at(file), fewer.files.at(file)) << file;
    }
    EXPECT_FALSE(fewer.files.count("aircraft/gen_light_01.dat"));
}

TEST(GeneratedFolder, TheGeneratorOfItsOwnGivesFixedNumbers)
{
    // The sequence from the state 0: its first outputs, as published with
    // the method.
    SdRandom raw(0);
    EXPECT_EQ(0xe220a8397b1dcdafULL, raw.Next());
    EXPECT_EQ(0x6e789e6aa1b965f4ULL, raw.Next());
    EXPECT_EQ(0x06c45d188009454fULL, raw.Next());
    SdRandom a(1, 2, 3), b(1, 2, 3), c(1, 2, 4);
    for (int i = 0; i < 8; ++i) {
        const uint64_t x = a.Next();
        EXPECT_EQ(x, b.Next());
        EXPECT_NE(x, c.Next());
    }
    SdRandom r(5, 6, 7);
    for (int i = 0; i < 1000; ++i) {
        const double u = r.Unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        const int k = r.Pick(7);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 7);
    }
}

TEST(GeneratedFolder, RunwayNumbersFollowTheLandingHeading)
{
    const struct
    {
        int heading;
        const char *number;
    } cases[] = {{0, "36"}, {4, "36"}, {5, "01"}, {60, "06"}, {175, "18"}, {240, "24"}, {354, "35"}, {355, "36"},
                 {-90, "27"}, {720 + 90, "09"}};
    for (const auto &c : cases) {
        EXPECT_EQ(c.number, SdRunwayNumber(c.heading)) << c.heading;
    }
}

// ---- the airplanes -----------------------------------------------------------

// What an airplane of each class is like, from published figures of such
// airplanes (kg, m/s, the thrust of a jet at full power over its weight with
// full fuel, deg/s), a little wider than the generator's ranges.
struct ClassFigures
{
    int classId;
    double massLo, massHi, stallLo, stallHi, landLo, landHi, topLo, topHi, twLo, twHi, rollLo, rollHi;
    bool gun, propeller;
};

const ClassFigures kFigures[] = {
    {SDGEN_LIGHT, 550, 1300, 18, 36, 20, 35, 50, 85, 0, 0, 50, 110, false, true},
    {SDGEN_AEROBATIC, 500, 1000, 18, 36, 20, 35, 60, 120, 0, 0, 170, 310, false, true},
    {SDGEN_TRAINER, 2500, 7000, 40, 62, 45, 65, 200, 310, 0.3, 0.6, 140, 230, false, false},
    {SDGEN_FIGHTER, 6000, 19000, 55, 75, 55, 75, 280, 430, 0.65, 1.2, 190, 310, true, false},
    {SDGEN_CARRIER, 8000, 22000, 48, 70, 52, 70, 280, 390, 0.65, 1.1, 150, 250, true, false},
    {SDGEN_BIZJET, 4500, 19000, 50, 80, 52, 70, 220, 270, 0.28, 0.45, 40, 75, false, false},
    {SDGEN_HEAVY, 45000, 190000, 55, 80, 58, 77, 225, 270, 0.23, 0.37, 20, 50, false, false},
};

// The airplane's data file read as the engine reads it, with every warning
// and error the engine sends kept.
struct Loaded
{
    AvAirplaneProperty property;
    std::string messages;
};

void Load(Loaded &l, const SdJet &j)
{
    aerotest::CaptureLog log;
    SdLoadJet(l.property, j);
    l.messages = log.Text();
}

// Stall, landing and top speed as the engine's own coefficients give them:
// the clean wing's lift at its critical angle carrying the weight with full
// fuel at sea level.
double StallSpeed(const AvAirplaneProperty &p)
{
    const AvAirplaneData &d = p.data;
    const double weight = (d.weightClean + d.weightFuel) * 9.807;
    const double lift = d.liftCoefficientAtZero + d.liftSlope * d.criticalAOAPositive;
    return std::sqrt(2.0 * weight / (AvGetAirDensity(0.0) * d.wingArea * lift));
}

// The pitch on a runway's glide path (4 degrees for the agile categories,
// 3 for the others) at the landing autopilot's 1.2 times the landing speed,
// with 15 per cent of the fuel and full flaps, from the engine's own
// coefficients: the angle of attack whose lift carries the weight there,
// less the glide path's.
double ApproachPitchDeg(const AvAirplaneProperty &p)
{
    const AvAirplaneData &d = p.data;
    const double weight = (d.weightClean + 0.15 * d.weightFuel + 1.0) * 9.807;
    const double v = 1.2 * d.refLandingSpeed;
    const double lift = weight / (0.5 * AvGetAirDensity(0.0) * v * v * d.wingArea) / (1.0 + d.clByFlap);
    const double aoa = (lift - d.liftCoefficientAtZero) / d.liftSlope;
    const int c = d.category;
    const bool agile = c == AVCATEGORY_UTILITY || c == AVCATEGORY_AEROBATIC || c == AVCATEGORY_FIGHTER ||
                       c == AVCATEGORY_ATTACKER;
    return aoa * KW_DEGREE_PER_RADIAN - (agile ? 4.0 : 3.0);
}

TEST(GeneratedAirplanes, EachReadsWithoutAWordAndFliesLikeItsClass)
{
    for (const ClassFigures &c : kFigures) {
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            const SdGenAirplane a = SdGenerateAirplane(seed, c.classId, 0);
            SCOPED_TRACE(testing::Message() << a.jet.identify << " seed " << seed);
            Loaded l;
            Load(l, a.jet);
            EXPECT_EQ("", l.messages);
            const AvAirplaneData &d = l.property.data;
            EXPECT_GT(d.liftSlope, 0.0);
            EXPECT_GT(d.dragFactor, 0.0);
            EXPECT_GT(d.dragCoefficientMin, 0.0);
            EXPECT_LT(d.refCruiseSpeed, d.maxSpeed);
            const double mass = d.weightClean + d.weightFuel;
            EXPECT_GE(mass, c.massLo);
            EXPECT_LE(mass, c.massHi);
            EXPECT_GE(StallSpeed(l.property), c.stallLo);
            EXPECT_LE(StallSpeed(l.property), c.stallHi);
            EXPECT_GE(d.refLandingSpeed, c.landLo);
            EXPECT_LE(d.refLandingSpeed, c.landHi);
            EXPECT_GE(d.maxSpeed, c.topLo);
            EXPECT_LE(d.maxSpeed, c.topHi);
            EXPECT_EQ(c.propeller, l.property.IsJet() != 1);
            if (!c.propeller) {
                EXPECT_GE(l.property.GetThrustWeightRatio(), c.twLo);
                EXPECT_LE(l.property.GetThrustWeightRatio(), c.twHi);
            }
            EXPECT_GE(d.maxInputRoll * KW_DEGREE_PER_RADIAN, c.rollLo);
            EXPECT_LE(d.maxInputRoll * KW_DEGREE_PER_RADIAN, c.rollHi);
            EXPECT_LT(d.refLandingAOA, d.criticalAOAPositive);
            EXPECT_GE(ApproachPitchDeg(l.property), -1.5) << "nose first onto the runway without a flare";
        }
    }
}

// The cruise the data file states is flown at its throttle: thrust and drag
// at zero angle of attack meet there (the engine derives its drag from it),
// and full thrust there is more than the drag at the top speed's share of it.
TEST(GeneratedAirplanes, CruiseAndTopSpeedAreWhereTheThrustMeetsTheDrag)
{
    for (int classId = 0; classId < SDGEN_CLASS_COUNT; ++classId) {
        const SdGenAirplane a = SdGenerateAirplane(3, classId, 1);
        SCOPED_TRACE(a.jet.identify);
        Loaded l;
        Load(l, a.jet);
        const AvAirplaneData &d = l.property.data;
        const double h = d.refCruiseAltitude, v = d.refCruiseSpeed;
        const double q = 0.5 * AvGetAirDensity(h) * v * v * d.wingArea;
        const double thrust = l.property.GetThrust(d.refCruiseThrottle, h, v, 0);
        EXPECT_NEAR(thrust, d.dragCoefficientMin * q, 1e-6 * thrust);
        // The lift at zero angle carries the weight at the cruise.
        EXPECT_NEAR((d.weightClean + d.weightFuel) * 9.807, d.liftCoefficientAtZero * q, 1e-3);
        EXPECT_GE(d.refCruiseThrottle, 0.3);
        EXPECT_LE(d.refCruiseThrottle, 0.9);
    }
}

// Armed classes carry a gun; half of the armed airplanes state no round
// limit (and so no load), which a folder may well do; unarmed ones have no
// gun line at all.
TEST(GeneratedAirplanes, GunsWhereTheClassHasThemWithAndWithoutALimitLine)
{
    int withLimit = 0, withoutLimit = 0;
    for (const ClassFigures &c : kFigures) {
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            const SdJet j = SdGenerateAirplane(seed, c.classId, 0).jet;
            const std::string text = SdJetDataFile(j);
            const bool gun = text.find("MACHNGUN") != std::string::npos;
            if (c.gun) {
                EXPECT_TRUE(gun) << j.identify;
            }
            if (c.classId == SDGEN_LIGHT || c.classId == SDGEN_BIZJET || c.classId == SDGEN_HEAVY) {
                EXPECT_FALSE(gun) << j.identify;
            }
            const bool limit = text.find("MAXNMGUN") != std::string::npos;
            const bool load = text.find("INITIGUN") != std::string::npos;
            const bool none = text.find("INITIGUN 0\n") != std::string::npos;
            EXPECT_TRUE(gun || !limit) << j.identify;
            EXPECT_EQ(!gun || limit, load) << j.identify << ": a load with the limit line, or no gun";
            EXPECT_EQ(!gun, none) << j.identify;
            withLimit += gun && limit ? 1 : 0;
            withoutLimit += gun && !limit ? 1 : 0;
        }
    }
    EXPECT_GT(withLimit, 0);
    EXPECT_GT(withoutLimit, 0);
}

TEST(GeneratedAirplanes, ShapesPassTheSampleChecksAndScaleWithTheWing)
{
    for (int classId = 0; classId < SDGEN_CLASS_COUNT; ++classId) {
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            const SdGenAirplane a = SdGenerateAirplane(seed, classId, 0);
            std::vector<std::string> problems;
            SdCheckShell(a.jet, SdJetCollision(a.jet, a.jet.body), problems);
            EXPECT_TRUE(problems.empty()) << a.jet.identify << ": " << (problems.empty() ? "" : problems.front());
            const SdJet &sample = SdSampleOfShape(a.jet.shape);
            const double along = a.jet.length / sample.length, across = a.jet.span / sample.span;
            EXPECT_GE(across / along, 0.7 - 1e-3) << a.jet.identify;
            EXPECT_LE(across / along, 1.4 + 1e-3) << a.jet.identify;
            // The tail-strike angle is the sample's: length and height scale together.
            EXPECT_NEAR(SdTailStrikeAngle(a.jet, SdJetCollision(a.jet, a.jet.body), problems),
                        SdTailStrikeAngle(sample, SdJetCollision(sample, sample.body), problems), 0.05)
                << a.jet.identify;
        }
    }
}

TEST(GeneratedAirplanes, NamesAreTheProjectsOwnAndUnique)
{
    std::set<std::string> names;
    for (const SdGenAirplane &a : SdGenerateAirplanes(Small())) {
        const std::string name = a.jet.identify;
        EXPECT_EQ(0u, name.find("GEN_")) << name;
        EXPECT_TRUE(names.insert(name).second) << name;
    }
    EXPECT_EQ((size_t)(Small().perClass * SDGEN_CLASS_COUNT), names.size());
}

// ---- the fields and the folder in the engine ----------------------------------

class GeneratedWorld : public testing::Test
{
protected:
    GeneratedWorld() : scratch("gendata")
    {
        SdWriteFolder(scratch.Path(), SmallFolder().files);
        inData.reset(new aerotest::InFolder(scratch.Path()));
        world.ReadAirplaneTemplateList("aircraft", "air", "lst");
        world.ReadGroundTemplateList("ground", "gro", "lst");
        world.ReadFieldTemplateList("scenery", "sce", "lst");
    }
    AvSimulation &Fresh(const SdField &f)
    {
        world.TerminateSimulation();
        world.PrepareSimulation();
        EXPECT_NE(nullptr, world.AddField(f.name, KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u)) << f.name;
        return *world.GetSimulation();
    }
    aerotest::ScratchFolder scratch;
    std::unique_ptr<aerotest::InFolder> inData;
    aerotest::CaptureLog log;
    AvWorld world;
};

TEST_F(GeneratedWorld, EveryTemplateLoadsAndEveryAirplaneIsAdded)
{
    const std::vector<SdGenAirplane> airplanes = SdGenerateAirplanes(Small());
    ASSERT_EQ((int)airplanes.size(), world.CountAirplaneTemplates());
    ASSERT_EQ(Small().fields, world.CountFieldTemplates());
    for (const SdField &f : SdGenerateFields(Small())) {
        Fresh(f);
        for (const SdGenAirplane &a : airplanes) {
            EXPECT_NE(nullptr, world.AddAirplane(a.jet.identify, 0, 0)) << a.jet.identify;
        }
    }
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

// The landing set-up finds both runway ILSes at the settings' runway length
// and the carrier; the runway start positions stand on the runway and are
// named by their landing direction, not "RW...".
TEST_F(GeneratedWorld, RunwaysCarrierAndStartsAreWhereTheFieldSays)
{
    for (const SdField &f : SdGenerateFields(Small())) {
        AvSimulation &sim = Fresh(f);
        ASSERT_EQ(3, sim.GetIlsList().GetN()) << f.name;  // two runway antennas and the carrier's deck
        ASSERT_NE(nullptr, sim.FindGroundByTag(f.carrierTag)) << f.name;
        // The touch-down points lie on the centre line 300 m inside each end,
        // with the settings' runway length ahead.
        const double inside = f.layout.halfLength - 300.0;
        for (double end : {1.0, -1.0}) {
            const KwVec3 touchDown = SdPlace(f.frame, KwVec3(0.0, 0.0, end * inside));
            const KwVec3 ahead = SdPlace(f.frame, KwVec3(0.0, 0.0, -end)) - SdPlace(f.frame, KwVec3(0, 0, 0));
            EXPECT_EQ(1, sim.IsRunwayAlong(touchDown, ahead, SdSettings().runwayLength)) << f.name << " " << end;
        }
        KwString name;
        for (int end = 0; end < 2; ++end) {
            const std::string start = std::string("THR") + f.ends[end];
            AvStartPositionInfo info;
            ASSERT_EQ(1, world.GetStartPositionInfo(info, 0, start.c_str())) << start;
            KwVec3 p;
            KwAttitude a;
            info.GetPositionAndAttitude(p, a);
            EXPECT_EQ(1, sim.IsOnRunway(p)) << start;
        }
        EXPECT_EQ(1, world.GetStartPositionName(name, f.name, 0));
        EXPECT_NE(0, strncmp(name.GetArray(), "RW", 2)) << name.GetArray();
    }
}

// Each hill stands where it was asked for, as high as asked, falling as
// (1 - t^2)^2 (at half its radius 0.5625 of its height); none under an
// approach's centre line or near the carrier.
TEST_F(GeneratedWorld, HillsRiseWhereAskedAndLeaveTheApproachesClear)
{
    int hills = 0;
    for (const SdField &f : SdGenerateFields(Small())) {
        AvSimulation &sim = Fresh(f);
        for (const SdTerrainItem &t : f.terrains) {
            const std::string text = t.text;
            const double height = atof(text.substr(text.find("CBE 0.00 ") + 9).c_str());
            const double cell = atof(text.substr(text.find("TMS ") + 4).c_str());
            const double radius = 8.0 * cell;
            const KwVec3 centre = SdPlace(f.frame, t.position + KwVec3(radius, 0.0, radius));
            // (The field file places the grid to a centimetre.)
            EXPECT_NEAR(height, sim.GetFieldElevation(centre.x(), centre.z()), 0.01) << t.file;
            const KwVec3 half = SdPlace(f.frame, t.position + KwVec3(radius, 0.0, 1.5 * radius));
            EXPECT_NEAR(0.5625 * height, sim.GetFieldElevation(half.x(), half.z()), 0.02 * height) << t.file;
            // The autopilots ask for the height alone: the one found with the
            // normal, to the bit, on the hill's slope.
            double withNormal = -1.0;
            KwVec3 normal;
            sim.GetElevationAndNormal(withNormal, normal, half.x(), half.z());
            const AvAutopilotSimulation &autopilots = sim;
            EXPECT_EQ(withNormal, autopilots.GetFieldElevation(half.x(), half.z())) << t.file;
            ++hills;
        }
        const KwVec3 carrier = SdPlace(f.frame, f.objects.back().position);
        for (double along = 0.0; along <= f.layout.halfLength + 12000.0; along += 100.0) {
            for (double end : {-1.0, 1.0}) {
                const KwVec3 p = SdPlace(f.frame, KwVec3(0.0, 0.0, end * along));
                EXPECT_EQ(0.0, sim.GetFieldElevation(p.x(), p.z())) << f.name << " " << end * along;
            }
        }
        for (double a = 0.0; a < 360.0; a += 15.0) {
            for (double d = 0.0; d <= 3500.0; d += 500.0) {
                const double x = carrier.x() + d * std::cos(a * KW_RADIAN_PER_DEGREE);
                const double z = carrier.z() + d * std::sin(a * KW_RADIAN_PER_DEGREE);
                EXPECT_EQ(0.0, sim.GetFieldElevation(x, z)) << f.name << " near the carrier";
            }
        }
    }
    EXPECT_GE(hills, 2 * Small().fields);
}

TEST(GeneratedSettings, FlyEveryAirplaneAndTheNavyOnTheCarrier)
{
    const std::vector<SdGenAirplane> airplanes = SdGenerateAirplanes(Small());
    const SdSettings s = SdGenSettings(airplanes, SdGenerateFields(Small()));
    EXPECT_EQ(airplanes.size(), s.normalAirplanes.size());
    EXPECT_EQ((size_t)Small().fields, s.fields.size());
    for (const std::string &name : s.carrierAirplanes) {
        EXPECT_EQ(0u, name.find("GEN_NAVY_")) << name;
    }
    EXPECT_EQ((size_t)Small().perClass, s.carrierAirplanes.size());
    for (const std::string &name : s.formationAirplanes) {
        EXPECT_EQ(std::string::npos, name.find("HEAVY")) << name;
        EXPECT_EQ(std::string::npos, name.find("BIZJET")) << name;
    }
}

}  // namespace
