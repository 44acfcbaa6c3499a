// Every airplane data file of the generated sample folder read, written as
// a peer's lines and read again into a new property: each value the lines
// carry comes back equal, field by field, and the second writing equals
// the first.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testerrorsink.h"
#include "world/airplane/avairplaneproperty.h"

#ifdef AERO_SAMPLE_DATA

// Named: the test files of a program are compiled in batches.
namespace sampleroundtrip {

using P = AvAirplaneProperty;

// One value the written lines carry: the keyword that carries it, the first
// peer version that gets that line, where the value lies, and how far the
// value read back may lie from it: the half step of its line's format, or
// below one for a whole number cut toward zero; 0 for the shortest decimal
// text and for flags.
struct Field
{
    const char *keyword;
    int since;
    double (*get)(const P &p);
    double within;
};

const int kAll = 0;
const int kNew = 20050207;     // the bomb-bay and gun-interval lines
const int kNewest = 20060805;  // the gun count
const double kExact = 0.0;
const double kWhole = 0.9999999;  // "%d"
const double kThree = 0.0005;     // "%.3lf"
const double kTwo = 0.005;        // "%.2lf"

// The lines of the main array, in the order they are written. The second
// gun and the thrust directions are written only with more than one gun and
// with thrust vectoring; the sample files that have neither leave them at
// the defaults the new property starts with.
const Field kFields[] = {
    {"AFTBURNR", kAll, [](const P &p) -> double { return p.data.hasAfterburner; }, kExact},
    {"WEIGHCLN", kAll, [](const P &p) { return p.data.weightClean; }, kWhole},
    {"WEIGFUEL", kAll, [](const P &p) { return p.data.weightFuel; }, kWhole},
    {"WEIGLOAD", kAll, [](const P &p) { return p.data.weightLoad; }, kWhole},
    {"FUELABRN", kAll, [](const P &p) { return p.data.fuelAfterburner; }, kExact},
    {"FUELMILI", kAll, [](const P &p) { return p.data.fuelMilitary; }, kExact},
    {"CRITAOAP", kAll, [](const P &p) { return p.data.criticalAOAPositive; }, kThree},
    {"CRITAOAM", kAll, [](const P &p) { return p.data.criticalAOANegative; }, kThree},
    {"CRITSPED", kAll, [](const P &p) { return p.data.criticalSpeed; }, kExact},
    {"MAXSPEED", kAll, [](const P &p) { return p.data.maxSpeed; }, kExact},
    {"HASSPOIL", kAll, [](const P &p) -> double { return p.data.hasSpoiler; }, kExact},
    {"RETRGEAR", kAll, [](const P &p) -> double { return p.data.hasRetractableGear; }, kExact},
    {"VARGEOMW", kAll, [](const P &p) -> double { return p.data.hasVariableGeometryWing; }, kExact},
    {"CLVARGEO", kAll, [](const P &p) { return p.data.clVariableGeometry; }, kExact},
    {"CDVARGEO", kAll, [](const P &p) { return p.data.cdVariableGeometry; }, kExact},
    {"CLBYFLAP", kAll, [](const P &p) { return p.data.clByFlap; }, kExact},
    {"CDBYFLAP", kAll, [](const P &p) { return p.data.cdByFlap; }, kExact},
    {"CDBYGEAR", kAll, [](const P &p) { return p.data.cdByGear; }, kExact},
    {"CDSPOILR", kAll, [](const P &p) { return p.data.cdSpoiler; }, kExact},
    {"WINGAREA", kAll, [](const P &p) { return p.data.wingArea; }, kExact},
    {"MXIPTAOA", kAll, [](const P &p) { return p.data.maxInputAOA; }, kThree},
    {"MXIPTSSA", kAll, [](const P &p) { return p.data.maxInputSideslip; }, kThree},
    {"MXIPTROL", kAll, [](const P &p) { return p.data.maxInputRoll; }, kThree},
    {"CPITMANE", kAll, [](const P &p) { return p.data.pitchManeuver; }, kExact},
    {"CPITSTAB", kAll, [](const P &p) { return p.data.pitchStability; }, kExact},
    {"CYAWMANE", kAll, [](const P &p) { return p.data.yawManeuver; }, kExact},
    {"CYAWSTAB", kAll, [](const P &p) { return p.data.yawStability; }, kExact},
    {"CROLLMAN", kAll, [](const P &p) { return p.data.rollManeuver; }, kExact},
    {"REFVCRUS", kAll, [](const P &p) { return p.data.refCruiseSpeed; }, kWhole},
    {"REFACRUS", kAll, [](const P &p) { return p.data.refCruiseAltitude; }, kWhole},
    {"REFVLAND", kAll, [](const P &p) { return p.data.refLandingSpeed; }, kExact},
    {"REFAOALD", kAll, [](const P &p) { return p.data.refLandingAOA; }, kThree},
    {"REFLNRWY", kAll, [](const P &p) { return p.data.refLandingRunway; }, kExact},
    {"REFTHRLD", kAll, [](const P &p) { return p.data.refLandingThrottle; }, kExact},
    {"REFTCRUS", kAll, [](const P &p) { return p.data.refCruiseThrottle; }, kExact},
    {"MANESPD1", kAll, [](const P &p) { return p.data.maneuverSpeed1; }, kExact},
    {"MANESPD2", kAll, [](const P &p) { return p.data.maneuverSpeed2; }, kExact},
    {"THRSTREV", kAll, [](const P &p) { return p.data.thrustReverserFactor; }, kExact},
    {"HTRADIUS", kAll, [](const P &p) { return p.data.hitRadius; }, kExact},
    {"STRENGTH", kAll, [](const P &p) -> double { return p.status.strength; }, kExact},
    {"THRAFTBN or PROPELLR", kAll, [](const P &p) -> double { return p.data.isJet; }, kExact},
    {"THRAFTBN", kAll, [](const P &p) { return p.data.thrustAfterburner; }, kExact},
    {"THRMILIT or PROPELLR", kAll, [](const P &p) { return p.data.thrustMilitary; }, kTwo},
    {"PROPEFCY", kAll, [](const P &p) { return p.data.propellerEfficiency; }, kThree},
    {"PROPVMIN", kAll, [](const P &p) { return p.data.propellerMinSpeed; }, kThree},
    {"MANESPD3", kAll, [](const P &p) { return p.data.maneuverSpeed3; }, kExact},
    {"RADARCRS", kAll, [](const P &p) { return p.data.radarCrossSection; }, kExact},
    {"MACHNGN2 x", kAll, [](const P &p) { return p.data.gunPosition[1].x(); }, kTwo},
    {"MACHNGN2 y", kAll, [](const P &p) { return p.data.gunPosition[1].y(); }, kTwo},
    {"MACHNGN2 z", kAll, [](const P &p) { return p.data.gunPosition[1].z(); }, kTwo},
    {"NMACHNGN", kNewest, [](const P &p) -> double { return p.data.numGun; }, kExact},
    {"TRSTVCTR", kAll, [](const P &p) -> double { return p.data.thrustVectoring; }, kExact},
    {"TRSTDIR0 x", kAll, [](const P &p) { return p.data.thrustDirection0.x(); }, kTwo},
    {"TRSTDIR0 y", kAll, [](const P &p) { return p.data.thrustDirection0.y(); }, kTwo},
    {"TRSTDIR0 z", kAll, [](const P &p) { return p.data.thrustDirection0.z(); }, kTwo},
    {"TRSTDIR1 x", kAll, [](const P &p) { return p.data.thrustDirection1.x(); }, kTwo},
    {"TRSTDIR1 y", kAll, [](const P &p) { return p.data.thrustDirection1.y(); }, kTwo},
    {"TRSTDIR1 z", kAll, [](const P &p) { return p.data.thrustDirection1.z(); }, kTwo},
    {"PSTMPTCH", kAll, [](const P &p) { return p.data.postStallPitch; }, kExact},
    {"PSTMYAW_", kAll, [](const P &p) { return p.data.postStallYaw; }, kExact},
    {"PSTMROLL", kAll, [](const P &p) { return p.data.postStallRoll; }, kExact},
    {"AIRCLASS", kAll, [](const P &p) -> double { return p.data.isHelicopter; }, kExact},
    {"GUNPOWER", kAll, [](const P &p) -> double { return p.data.gunPower; }, kExact},
    {"BOMINBAY", kNew, [](const P &p) -> double { return p.data.bombInBay; }, kExact},
    {"BMBAYRCS", kNew, [](const P &p) { return p.data.bombBayRadarCrossSection; }, kExact},
    {"GUNINTVL", kNew, [](const P &p) { return p.data.gunInterval; }, kTwo},
    // What AUTOCALC derives from the values above: the sample's values print
    // exactly in their formats, so the derivation repeats to the bit.
    {"AUTOCALC lift at 0", kAll, [](const P &p) { return p.data.liftCoefficientAtZero; }, kExact},
    {"AUTOCALC lift slope", kAll, [](const P &p) { return p.data.liftSlope; }, kExact},
    {"AUTOCALC least drag", kAll, [](const P &p) { return p.data.dragCoefficientMin; }, kExact},
    {"AUTOCALC drag factor", kAll, [](const P &p) { return p.data.dragFactor; }, kExact},
    {"AUTOCALC drag at MAXSPEED", kAll, [](const P &p) { return p.data.dragCoefficientAtMaxSpeed; }, kExact},
    {"AUTOCALC braking force", kAll, [](const P &p) { return p.data.brakingForce; }, kExact},
    {"AUTOCALC propeller slope", kAll, [](const P &p) { return p.data.propellerLowSpeedSlope; }, kExact},
};

std::vector<std::string> SampleDataFiles()
{
    std::vector<std::string> files;
    for (const auto &entry : std::filesystem::directory_iterator(std::filesystem::path(AERO_SAMPLE_DATA) / "aircraft")) {
        if (entry.path().extension() == ".dat") {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> Texts(const KwArray<KwString> &lines)
{
    std::vector<std::string> v;
    for (int i = 0; i < lines.GetN(); ++i) {
        v.push_back(lines[i].GetArray());
    }
    return v;
}

// The main lines, then the turret lines.
std::vector<std::string> Save(const P &p, int version)
{
    KwArray<KwString> main, turrets;
    EXPECT_EQ(1, p.SaveDataFile(main, turrets, version));
    std::vector<std::string> lines = Texts(main), more = Texts(turrets);
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

void CompareTurrets(const P &a, const P &b)
{
    ASSERT_EQ(a.data.turrets.GetN(), b.data.turrets.GetN());
    for (int i = 0; i < a.data.turrets.GetN(); ++i) {
        SCOPED_TRACE("turret " + std::to_string(i));
        const AvTurret &s = a.data.turrets[i], &t = b.data.turrets[i];
        const double pairs[][2] = {
            {s.position.x(), t.position.x()}, {s.position.y(), t.position.y()}, {s.position.z(), t.position.z()},
            {s.attitude.h(), t.attitude.h()}, {s.attitude.p(), t.attitude.p()}, {s.attitude.b(), t.attitude.b()},
            {s.pitchMin, t.pitchMin},         {s.pitchMax, t.pitchMax},         {s.pitchNeutral, t.pitchNeutral},
            {s.headingMin, t.headingMin},     {s.headingMax, t.headingMax},     {s.headingNeutral, t.headingNeutral},
            {(double)s.maxAmmo, (double)t.maxAmmo}, {s.interval, t.interval}, {(double)s.kindMask, (double)t.kindMask},
            {(double)s.aiming, (double)t.aiming},   {s.range, t.range},
        };
        for (const auto &pair : pairs) {
            EXPECT_EQ(pair[0], pair[1]) << &pair - pairs;
        }
        EXPECT_STREQ(s.turretNode.name.GetArray(), t.turretNode.name.GetArray());
        EXPECT_STREQ(s.headingNode.name.GetArray(), t.headingNode.name.GetArray());
        EXPECT_STREQ(s.pitchNode.name.GetArray(), t.pitchNode.name.GetArray());
    }
}

TEST(AvAirplaneDataRoundTrip, EverySampleAirplaneReadsBackEqualFromItsWrittenLines)
{
    const std::vector<std::string> files = SampleDataFiles();
    EXPECT_GE(files.size(), 6u);  // the six sample airplanes
    for (const std::string &file : files) {
        for (int version : {20060828, 20050206}) {
            SCOPED_TRACE(file + " for version " + std::to_string(version));
            P original, copy;
            ASSERT_EQ(1, original.LoadDataFile(file.c_str()));
            const std::vector<std::string> first = Save(original, version);
            for (const std::string &line : first) {
                EXPECT_EQ(1, copy.SendCommand(line.c_str())) << line;
            }
            for (const Field &f : kFields) {
                if (version >= f.since) {
                    EXPECT_NEAR(f.get(original), f.get(copy), f.within) << f.keyword;
                }
            }
            CompareTurrets(original, copy);
            EXPECT_EQ(first, Save(copy, version));
        }
    }
}

}  // namespace sampleroundtrip

#endif
