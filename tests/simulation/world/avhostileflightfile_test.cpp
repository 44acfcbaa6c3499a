// Small hostile flight files: each input is built here and must be refused
// at once with one message naming the file and line, or read in full; what
// is read must be written so that it reads back, and the simulation must
// end. Their time and memory bounds are measured by bench_flightfilebounds.

#include <string>

#include <gtest/gtest.h>

#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tests/simulation/hostileflights.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "tests/support/testoutput.h"

namespace {

TEST(HostileFlightFile, ReadsStayWithinTheirBoundsAndWhatIsReadWritesBack)
{
    for (const hostileflights::Input &c : hostileflights::Inputs()) {
        SCOPED_TRACE(c.what);
        aerotest::ScratchFolder folder("hostileflight");
        aerotest::InFolder inFolder(folder.Path());
        for (const hostileflights::DataFile &f : hostileflights::DataFolder()) {
            folder.Write(f.name, f.text);
        }
        folder.Write("in.txt", c.text);
        AvWorld world;
        world.AddAirplaneTemplate("jet.dat", "a.srf", "a.srf", nullptr, nullptr);
        world.AddGroundTemplate("tank.dat", "a.srf", "a.srf", nullptr, nullptr);
        world.AddFieldTemplate("F", "f.fld", "f.stp", nullptr);
        aerotest::CaptureLog log;
        // The library's traces go to standard output, kept apart from the
        // test's own output.
        const auto quietly = [](auto work) {
            aerotest::CaptureStdout quiet;
            return work();
        };
        world.PrepareSimulation();
        EXPECT_EQ(c.result,
                  quietly([&] { return world.ReadFlightFile("in.txt", KwVec3(0, 0, 0), KwAttitude(0, 0, 0)); }));
        if (c.message != nullptr) {
            ASSERT_EQ(1, log.Errors()) << log.AllText();
            const aerotest::CaptureLog::Entry &e = log.Entries().back();
            EXPECT_EQ(0u, e.text.find(c.message)) << e.text;
            EXPECT_EQ('\n', e.text.back()) << "a refusal ends its line: " << e.text;
            EXPECT_EQ("in.txt", e.source);
            EXPECT_EQ(c.line, e.line);
            continue;
        }
        EXPECT_EQ(0, log.Errors()) << log.AllText();
        EXPECT_EQ(c.airplanes, world.GetSimulation()->GetNumAirplane());
        EXPECT_EQ(c.grounds, world.GetSimulation()->GetNumGround());
        ASSERT_EQ(1, quietly([&] { return world.Save("out.txt", AvFlightFilePrecision()); }));
        EXPECT_EQ(1, quietly([&] { return world.TerminateSimulation(); }));
        ASSERT_EQ(1, quietly([&] { return world.Load("out.txt"); })) << log.AllText();
        EXPECT_EQ(c.airplanes, world.GetSimulation()->GetNumAirplane());
        EXPECT_EQ(c.grounds, world.GetSimulation()->GetNumGround());
        EXPECT_EQ(1, quietly([&] { return world.TerminateSimulation(); }));
        EXPECT_EQ(0, log.Errors()) << log.AllText();
    }
}

}  // namespace
