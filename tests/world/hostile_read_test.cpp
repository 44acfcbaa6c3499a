// Hostile input for the airplane data and flight option readers, each file
// built here: numbers that are not finite, options out of their range and a
// folder given as a file.

#include <gtest/gtest.h>

#include <math.h>

#include <string>

#include "tests/support/testerrorsink.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "tests/world/airplane/airplanefixtures.h"
#include "world/airplane/avairplaneproperty.h"
#include "world/data/avflightconfig.h"

namespace {

class HostileWorldReadTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test, so every test here gets its own
    // ScratchFolder.
    aerotest::ScratchFolder folder{"hostileworld"};
};

TEST_F(HostileWorldReadTest, AirplaneNumbersThatAreNotFiniteReadAsZero)
{
    AvAirplaneProperty p;
    aerotest::CaptureErrorPrints errors;
    // The load still succeeds: in airplane data a number that is not finite turns into 0 and does
    // not refuse its line. The flight options below behave differently. 1e999 is beyond the range
    // of double and so counts as infinite, with or without a unit behind it.
    ASSERT_EQ(1, aerotest::LoadAirplane(p,
                                        "WEIGHCLN 1e999kg\nCLBYFLAP nan\nREFTHRLD inf\nWINGAREA 1e999m^2\n"
                                        "REFVLAND -1e999m/s\n",
                                        folder));
    EXPECT_EQ(0.0, p.data.weightClean);
    EXPECT_EQ(0.0, p.data.clByFlap);
    EXPECT_EQ(0.0, p.data.refLandingThrottle);
    EXPECT_EQ(0.0, p.data.wingArea);
    EXPECT_EQ(0.0, p.data.refLandingSpeed);
}

TEST_F(HostileWorldReadTest, FlightOptionsOutOfRangeOrNotFiniteAreRefusedAndKeepTheirValue)
{
    // One row serves options of both types. Exactly one of the two member pointers is set and the
    // other is null; that choice tells the loop which field to read.
    struct Row
    {
        const char *line;
        int result;
        double AvFlightConfig::*number;
        int AvFlightConfig::*integer;
        // The value after the line: the new one if it was taken, the default if it was refused.
        // Integers are compared as double too, which is exact for numbers this small. The rows sit
        // on both sides of the limits: SMOKETIME takes 0 and 3600 but not -1 or 3600.5, and
        // SMOKESTEP takes 1 but not 0.
        double expected;
    } rows[] = {
        {"SMOKETIME nan", 0, &AvFlightConfig::smokeTime, nullptr, 30.0},
        {"SMOKETIME inf", 0, &AvFlightConfig::smokeTime, nullptr, 30.0},
        {"SMOKETIME -INFINITY", 0, &AvFlightConfig::smokeTime, nullptr, 30.0},
        {"SMOKETIME 1e999", 0, &AvFlightConfig::smokeTime, nullptr, 30.0},
        {"SMOKETIME -1", 0, &AvFlightConfig::smokeTime, nullptr, 30.0},
        {"SMOKETIME 3600.5", 0, &AvFlightConfig::smokeTime, nullptr, 30.0},
        {"SMOKETIME 0", 1, &AvFlightConfig::smokeTime, nullptr, 0.0},
        {"SMOKETIME 3600", 1, &AvFlightConfig::smokeTime, nullptr, 3600.0},
        {"SMOKESTEP 0", 0, nullptr, &AvFlightConfig::smokeStep, 4},
        {"SMOKESTEP -2", 0, nullptr, &AvFlightConfig::smokeStep, 4},
        {"SMOKESTEP 99999999999", 0, nullptr, &AvFlightConfig::smokeStep, 4},
        {"SMOKESTEP 1", 1, nullptr, &AvFlightConfig::smokeStep, 1},
        {"ZBUFFQUAL 4", 0, nullptr, &AvFlightConfig::zBufferQuality, 1},
        {"ZBUFFQUAL -1", 0, nullptr, &AvFlightConfig::zBufferQuality, 1},
        {"AIRLVODTL 4", 0, nullptr, &AvFlightConfig::airplaneLevelOfDetail, 0},
        {"AIRLVODTL 2", 1, nullptr, &AvFlightConfig::airplaneLevelOfDetail, 2},
        {"GNDLVODTL -1", 0, nullptr, &AvFlightConfig::groundLevelOfDetail, 0},
        {"VISIBILIT infm", 0, &AvFlightConfig::visibility, nullptr, 20000.0},
        {"VISIBILIT 1e999km", 0, &AvFlightConfig::visibility, nullptr, 20000.0},
        {"VISIBILIT 0m", 0, &AvFlightConfig::visibility, nullptr, 20000.0},
        {"RADARALTI -5m", 0, &AvFlightConfig::radarAltitude, nullptr, 304.8},
        {"RADARALTI 1e999ft", 0, &AvFlightConfig::radarAltitude, nullptr, 304.8},
        {"RADARALTI 100m", 1, &AvFlightConfig::radarAltitude, nullptr, 100.0},
    };
    for (const Row &r : rows) {
        // Adds the option line to any failure message from this round of the loop.
        SCOPED_TRACE(r.line);
        // A new object for each row, so a refused line is compared with the default and not with
        // what an earlier row set.
        AvFlightConfig c;
        aerotest::CaptureErrorPrints errors;
        EXPECT_EQ(r.result, c.SendCommand(r.line));
        double value = r.number != nullptr ? c.*r.number : (double)(c.*r.integer);
        EXPECT_EQ(r.expected, value);
    }
}

TEST_F(HostileWorldReadTest, AFlightOptionFileWithANaNKeepsTheDefaultAndFails)
{
    folder.Write("flight.cfg", "SMOKESTEP 2\nSMOKETIME nan\n");
    AvFlightConfig c;
    aerotest::CaptureErrorPrints errors;
    // One bad line makes the whole load answer 0, but the good line before it keeps its effect:
    // smokeStep is 2 while smokeTime stays at its default of 30.
    EXPECT_EQ(0, c.Load(folder.File("flight.cfg").c_str()));
    EXPECT_EQ(2, c.smokeStep);
    EXPECT_EQ(30.0, c.smokeTime);
    EXPECT_EQ(aerotest::Place(folder.File("flight.cfg"), 2) + "Unrecognizable Line : SMOKETIME nan\n", errors.Text());
}

TEST_F(HostileWorldReadTest, AFolderGivenAsADataFileIsRefusedWithAMessage)
{
    std::string dir = folder.Path().string();
    {
        // Each block has its own log, so the second reader cannot pass on the message of the
        // first.
        aerotest::CaptureLog log;
        AvAirplaneProperty p;
        EXPECT_EQ(0, p.LoadDataFile(dir.c_str()));
        const aerotest::CaptureLog::Entry *e = log.FindError("is a folder");
        // FindError gives null when no message matches, so the test has to stop here before e is
        // used.
        ASSERT_NE(nullptr, e) << log.AllText();
        EXPECT_EQ(dir, e->source);
    }
    {
        aerotest::CaptureLog log;
        AvFlightConfig c;
        EXPECT_EQ(0, c.Load(dir.c_str()));
        const aerotest::CaptureLog::Entry *e = log.FindError("is a folder");
        ASSERT_NE(nullptr, e) << log.AllText();
        EXPECT_EQ(dir, e->source);
    }
}

}  // namespace
