// The figures the air shows take from the airplane: the entry speed
// clamped to what it can fly, whether its loop comes over the top, and the
// airplanes the shows decline.

#include <gtest/gtest.h>

#include <string>

#include "autopilot/avairshowfigures.h"

namespace {

AvShowEnvelope Envelope(int jet, double stall, double top, double push, double thrust)
{
    AvShowEnvelope e;
    e.jet = jet;
    e.stallSpeed = stall;
    e.topSpeed = top;
    e.pushSpeed = push;
    e.thrustRatio = thrust;
    return e;
}

TEST(AirshowFigures, TheEntrySpeedIsTheRowsWhereTheAirplaneCanFlyIt)
{
    // Expected speeds by hand: 140 or 70 where they lie between 1.4 x stall
    // and the lesser of 0.9 x top and the push speed.
    const struct {
        const char *what;
        AvShowEnvelope e;
        double speed;
    } cases[] = {
        {"display jet", Envelope(1, 49.2, 270.0, 0.0, 0.79), 140.0},
        {"propeller trainer, 0.9 x 80 above 70", Envelope(0, 25.4, 80.0, 0.0, 0.35), 70.0},
        {"light tourer: 0.9 x its 64 m/s top", Envelope(0, 23.9, 64.0, 68.0, 0.30), 57.6},
        {"light tourer whose push speed is lower", Envelope(0, 29.9, 69.0, 56.0, 0.28), 56.0},
        {"cambered heavy jet: its push speed", Envelope(1, 65.6, 241.0, 130.0, 0.37), 130.0},
        {"jet stalling at 110: 1.4 x 110", Envelope(1, 110.0, 300.0, 0.0, 0.5), 154.0},
        {"propeller airplane of a jet's wing: 1.4 x 49 below 70", Envelope(0, 49.2, 270.0, 0.0, 0.5), 70.0},
        {"no top speed in the data", Envelope(1, 50.0, 0.0, 0.0, 0.5), 140.0},
        {"crossing: the top wins", Envelope(0, 50.0, 70.0, 0.0, 0.5), 63.0},
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(c.speed, AvShowEntrySpeed(c.e), 1e-9) << c.what;
    }
}

TEST(AirshowFigures, ALoopIsFlownOnlyWhereItComesOverTheTopNoSlowerThanItStalls)
{
    // A made-up airplane stalling at 30 m/s. By hand, v (n - cos) holds
    // along the path: the top comes at entry x (n - 1) / (n + 1).
    const AvShowEnvelope e = Envelope(0, 30.0, 70.0, 0.0, 0.3);
    const struct {
        const char *what;
        double entry, n, top;
        int loops;
    } cases[] = {
        {"4 G: 60 x 3 / 5", 60.0, 4.0, 36.0, 1},
        {"3 G: 60 x 2 / 4, just the stall speed", 60.0, 3.0, 30.0, 1},
        {"just short of it: 59.6 x 2 / 4", 59.6, 3.0, 29.8, 0},
        {"just past it: 60.4 x 2 / 4", 60.4, 3.0, 30.2, 1},
        {"a weak tourer's 2.6 G from 55: 55 x 1.6 / 3.6", 55.0, 2.6, 55.0 * 1.6 / 3.6, 0},
        {"1 G never turns over", 60.0, 1.0, 0.0, 0},
        {"nor half a G", 60.0, 0.5, 0.0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(c.top, AvShowLoopTopSpeed(c.entry, c.n), 1e-9) << c.what;
        EXPECT_EQ(c.loops, AvShowLoopComesOver(e, c.entry, c.n)) << c.what;
    }
}

TEST(AirshowFigures, OnlyAirplanesOutsideADisplayClassAreDeclined)
{
    const struct {
        const char *what;
        AvShowEnvelope e;
        int declines;
        const char *says;
    } cases[] = {
        // The sample's six as the set-up finds them at 150 m.
        {"display jet", Envelope(1, 49.2, 270.0, 0.0, 0.79), 0, ""},
        {"business jet", Envelope(1, 59.2, 240.0, 168.0, 0.46), 0, ""},
        {"propeller trainer", Envelope(0, 25.4, 80.0, 0.0, 0.35), 0, ""},
        {"transport", Envelope(1, 59.3, 240.0, 177.0, 0.37), 0, ""},
        {"just at a quarter", Envelope(1, 60.0, 240.0, 0.0, 0.25), 0, ""},
        {"just at 80 m/s", Envelope(1, 80.0, 300.0, 0.0, 0.5), 0, ""},
        {"a fifth of its weight", Envelope(1, 60.0, 240.0, 0.0, 0.2), 1, "thrust is 0.20"},
        {"stalls at 85", Envelope(1, 85.0, 300.0, 0.0, 0.5), 1, "stalls at 85"},
        // 1.4 x 55 = 77 above 0.9 x 80 = 72.
        {"no room above its stall", Envelope(0, 55.0, 80.0, 0.0, 0.5), 1, "no faster than 72"},
        {"room just above its stall", Envelope(0, 51.0, 80.0, 0.0, 0.5), 0, ""},
    };
    for (const auto &c : cases) {
        char why[200] = "x";
        EXPECT_EQ(c.declines, AvShowDeclines(c.e, why, (int)sizeof(why))) << c.what;
        EXPECT_NE(std::string::npos, std::string(why).find(c.says)) << c.what << ": " << why;
        EXPECT_EQ(c.declines == 1, why[0] != 0) << c.what;
    }
    char small[8];
    EXPECT_EQ(1, AvShowDeclines(Envelope(1, 60.0, 240.0, 0.0, 0.1), small, (int)sizeof(small)));
    EXPECT_EQ(7u, std::string(small).size());
}

}  // namespace
