/*
 * Checks that the cockpit's stick, throttle and rudder indicators load their models from the misc
 * folder, take their pose from the flight control and get drawn. The fixture fills a scratch
 * folder with tiny one-part models whose position x shows the pose, and the null platform's log
 * counts the draw calls. The loaded models outlive a single test, so the fixture frees them before
 * and after each one.
 */
#include "world/cockpit/avcontrolindicator.h"

#include <string>

#include <gtest/gtest.h>

#include "geometry/models/kwdnm.h"
#include "platform/null/avnulllog.h"
#include "tests/support/testfolder.h"
#include "world/input/avflightcontrol.h"

namespace {

// A one-part model of one class with three states: the part's position x
// is 0, 1 and -1 in states 0, 1 and 2.
std::string OnePartModel(int classId)
{
    // The 8 after PCK counts the lines of the packed surface, from SURF to the second E; a vertex
    // more means a higher count.
    return "DYNAMODEL\nDNMVER 1\nPCK PART.SRF 8\nSURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nE\nE\n"
           "SRF PART\nFIL PART.SRF\nCLA " + std::to_string(classId) + "\n"
           "STA 0 0 0 0 0 0 1\nSTA 1 0 0 0 0 0 1\nSTA -1 0 0 0 0 0 1\nPOS 0 0 0 0 0 0\nEND\nEND\n";
}

class ControlIndicatorTest : public testing::Test
{
protected:
    ControlIndicatorTest() : folder("indicators"), inFolder(folder.Path().string())
    {
        AvFreeControlIndicators();
        std::filesystem::create_directories(folder.Path() / "misc");
        folder.Write("misc/stick.dnm", OnePartModel(6));
        folder.Write("misc/throttle.dnm", OnePartModel(0));
        AvNullLogClear();
    }
    ~ControlIndicatorTest() override
    {
        // The body of the destructor runs before the members go, so the models are freed while the
        // folder still exists.
        AvFreeControlIndicators();
        AvNullLogClear();
    }
    double PartX(int which)
    {
        // The indicator has to be loaded already; a missing one is null, as the rudder is at first
        // in the test below.
        return AvGetControlIndicator(which)->GetPart(0)->GetCurrentState().pos.x();
    }
    // Members are built in the order of declaration, and inFolder needs the path of folder, so
    // folder stays first.
    aerotest::ScratchFolder folder;
    aerotest::InFolder inFolder;
};

TEST_F(ControlIndicatorTest, AMissingModelLeavesTheOthersWorkingAndIsTriedAgain)
{
    EXPECT_EQ(2, AvLoadControlIndicators());
    AvFlightControl c;
    c.stick.elevator = -0.5;
    c.levers.throttle = 0.25;
    c.stick.rudder = 1.0;
    AvDrawStickIndicator(c, KwVec3(1, 2, 3), KwAttitude(0, 0, 0));
    EXPECT_NEAR(-0.5, PartX(AVINDICATOR_STICK), 1e-9);
    AvDrawThrottleIndicator(c, KwVec3(0, 0, 0), KwAttitude(0, 0, 0));
    EXPECT_NEAR(0.25, PartX(AVINDICATOR_THROTTLE), 1e-9);
    // With no rudder.dnm on the disk this draws nothing, and the count stays at the 2 of stick and
    // throttle.
    AvDrawRudderIndicator(c, KwVec3(0, 0, 0), KwAttitude(0, 0, 0));
    EXPECT_EQ(2, AvNullLogCountOf("KwDynamicModel::DrawAtPositionWithFlags"));
    EXPECT_EQ(nullptr, AvGetControlIndicator(AVINDICATOR_RUDDER));

    folder.Write("misc/rudder.dnm", OnePartModel(8));
    // The draw call itself picks up the new file; the load function is not called again.
    AvDrawRudderIndicator(c, KwVec3(0, 0, 0), KwAttitude(0, 0, 0));
    EXPECT_EQ(3, AvNullLogCountOf("KwDynamicModel::DrawAtPositionWithFlags"));
    EXPECT_NEAR(1.0, PartX(AVINDICATOR_RUDDER), 1e-9);
}

TEST_F(ControlIndicatorTest, StickPosesBothWays)
{
    // A positive elevator moves the part toward state 1 (x = 1), a negative one toward state 2 (x
    // = -1), so -0.25 gives x = -0.25.
    const struct {
        double elevator, x;
    } cases[] = {{0.0, 0.0}, {0.5, 0.5}, {1.0, 1.0}, {-0.25, -0.25}};
    for (const auto &k : cases) {
        AvFlightControl c;
        c.stick.elevator = k.elevator;
        AvDrawStickIndicator(c, KwVec3(0, 0, 0), KwAttitude(0, 0, 0));
        EXPECT_NEAR(k.x, PartX(AVINDICATOR_STICK), 1e-9) << k.elevator;
    }
}

}  // namespace
