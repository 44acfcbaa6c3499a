// The base autopilot: who owns it, the per-step driver and the emergency
// checks that every class shares.

#include <string>

#include <gtest/gtest.h>

#include "geometry/scenery/kwscenery.h"
#include "world/objects/avfield.h"
#include "tests/autopilot/flightfixture.h"
#include "tests/support/testfolder.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanestate.h"
#include "world/airplane/avautopilot.h"

namespace {

// Counts its deletions and the steps that reached the decision.
class CountingAutopilot : public AvAutopilot
{
public:
    explicit CountingAutopilot(int *deleted) : deleted(deleted)
    {
    }
    ~CountingAutopilot() override
    {
        ++*deleted;
    }
    int MakeDecision(AvAirplane &, AvAutopilotSimulation *, double) override
    {
        ++decisions;
        return 1;
    }
    int decisions = 0;

private:
    int *deleted;
};

TEST(AutopilotOwnership, TheAirplaneDeletesItsAutopilotAndACopyNeverSharesIt)
{
    int deleted = 0;
    {
        AvAirplane a;
        a.SetAutopilot(new CountingAutopilot(&deleted));
        AvAirplane copy(a);
        EXPECT_EQ(nullptr, copy.GetAutopilot());
        AvAirplane assigned;
        assigned.SetAutopilot(new CountingAutopilot(&deleted));
        assigned = a;  // drops its own, takes none
        EXPECT_EQ(1, deleted);
        EXPECT_EQ(nullptr, assigned.GetAutopilot());
        AvAutopilot *same = a.GetAutopilot();
        a.SetAutopilot(same);  // installing the same one again keeps it
        EXPECT_EQ(1, deleted);
        a.SetAutopilot(new CountingAutopilot(&deleted));
        EXPECT_EQ(2, deleted);
    }
    EXPECT_EQ(3, deleted);
}

TEST(AutopilotOwnership, AReusedAirplaneStartsWithoutAutopilot)
{
    int deleted = 0;
    AvAirplane a;
    a.SetAutopilot(new CountingAutopilot(&deleted));
    a.Initialize();
    EXPECT_EQ(1, deleted);
    EXPECT_EQ(nullptr, a.GetAutopilot());
}

TEST(AutopilotCopy, CopiesEveryFieldButTheClass)
{
    int deleted = 0;
    CountingAutopilot source(&deleted);
    source.emergencyMode = AVEMERGENCY_SPEED;
    source.minimumAltitude = 500.0;
    source.pitchIntegral = 0.25;
    source.rollOverUp = KwVec3(0, -1, 0);
    AvAutopilot copy(source);
    EXPECT_EQ(AVAUTOPILOT_BASE, copy.GetType());
    EXPECT_EQ(AVEMERGENCY_SPEED, copy.emergencyMode);
    EXPECT_EQ(500.0, copy.minimumAltitude);
    EXPECT_EQ(0.25, copy.pitchIntegral);
    EXPECT_EQ(KwVec3(0, -1, 0), copy.rollOverUp);
}

// The sample trainer flying level along +z.
void Flying(AvAirplane &a, double height, double speed, const KwAttitude &attitude = KwAttitude(0, 0, 0))
{
    ASSERT_EQ(1, aerotest::LoadSample(a.GetProperty(), "teamjet"));
    AvAirplaneProperty &p = a.GetProperty();
    aerotest::StartFlying(p, KwVec3(0, height, 0), 0.0, speed);
    p.SetAttitude(attitude);
}

// Speed first: a stall or a speed below the manoeuvring speed recovers
// speed whatever the height; then a pull-up when the pull-up altitude (33 m
// in level flight) exceeds the height above the field.
TEST(AutopilotEmergency, TheBaseCheckChoosesSpeedThenPullUp)
{
    struct Row
    {
        const char *name;
        double height, speedOverManeuver, field;
        int stall, mode;
    } rows[] = {
        {"stalled high up", 3000, 2.0, 0, 1, AVEMERGENCY_SPEED},
        {"slow high up", 3000, 0.9, 0, 0, AVEMERGENCY_SPEED},
        {"exactly the manoeuvring speed", 3000, 1.0, 0, 0, AVEMERGENCY_NONE},
        {"level at 32 m", 32, 2.0, 0, 0, AVEMERGENCY_PULLUP},
        {"level at 33 m", 33, 2.0, 0, 0, AVEMERGENCY_NONE},
        {"32 m above a field at 500 m", 532, 2.0, 500, 0, AVEMERGENCY_PULLUP},
        {"33 m above a field at 500 m", 533, 2.0, 500, 0, AVEMERGENCY_NONE},
    };
    for (const Row &r : rows) {
        AvAirplane a;
        Flying(a, 100, 100);
        AvAirplaneProperty &p = a.GetProperty();
        aerotest::StartFlying(p, KwVec3(0, r.height, 0), 0.0, r.speedOverManeuver * p.GetManeuverSpeed1());
        if (r.stall) {
            p.status.airplaneState = AVSTATE_STALL;
        }
        AvAutopilot ap;
        ap.SetFieldElevation(r.field);
        ap.CheckEmergency(a);
        EXPECT_EQ(r.mode, ap.emergencyMode) << r.name;
    }
}

TEST(AutopilotEmergency, ThePullUpAltitudeRisesInADiveAndASink)
{
    AvAirplane a;
    Flying(a, 1000, 100, KwAttitude(0, -30 * aerotest::kDeg, 0));
    a.GetProperty().SetVelocity(KwVec3(0, -10, 100));
    EXPECT_NEAR(33.0 + 330.0 * 0.5 + 50.0, AvAutopilot::GetPullUpAltitude(330.0, a), 1e-9);
    a.GetProperty().SetAttitude(KwAttitude(0, 0.3, 0));
    a.GetProperty().SetVelocity(KwVec3(0, 20, 100));
    EXPECT_EQ(33.0, AvAutopilot::GetPullUpAltitude(330.0, a));
}

// The step that starts an emergency runs neither decision nor control; the
// following ones run the manoeuvre alone.
TEST(AutopilotDriver, AnEmergencyStepRunsNoDecision)
{
    int deleted = 0;
    AvAirplane a;
    Flying(a, 20, 100);
    CountingAutopilot ap(&deleted);
    EXPECT_EQ(1, ap.RunOneStep(a, nullptr, aerotest::kStep));
    EXPECT_EQ(AVEMERGENCY_PULLUP, ap.emergencyMode);
    EXPECT_EQ(0, ap.decisions);
    EXPECT_EQ(1, ap.RunOneStep(a, nullptr, aerotest::kStep));
    EXPECT_EQ(0, ap.decisions);
    a.GetProperty().SetPosition(KwVec3(0, 3000, 0));
    ap.RunOneStep(a, nullptr, aerotest::kStep);  // the pull-up ends
    EXPECT_EQ(AVEMERGENCY_NONE, ap.emergencyMode);
    ap.RunOneStep(a, nullptr, aerotest::kStep);
    EXPECT_EQ(1, ap.decisions);
}

// A field 500 m high under the airplane: the driver measures heights from
// it, so 520 m is too low.
class HighField : public AvAutopilotTerrain
{
public:
    double GetFieldElevation(const AvAutopilotSimulation *, double, double) override
    {
        return 500.0;
    }
};

TEST(AutopilotDriver, HeightsCountFromTheFieldUnderTheAirplane)
{
    HighField field;
    AvAutopilotTerrain *before = avAutopilotTerrain.Set(&field);
    int deleted = 0;
    AvAirplane a;
    Flying(a, 520, 100);
    CountingAutopilot ap(&deleted);
    ap.RunOneStep(a, nullptr, aerotest::kStep);
    avAutopilotTerrain.Set(before);
    EXPECT_EQ(500.0, ap.GetFieldElevation());
    EXPECT_EQ(20.0, ap.GetHeightAboveField(a));
    EXPECT_EQ(AVEMERGENCY_PULLUP, ap.emergencyMode);
    // With the autopilots installed and no fields, the sea is at 0.
    aerotest::InstalledAutopilots installed;
    aerotest::Flight f;
    ap.emergencyMode = AVEMERGENCY_NONE;
    ap.RunOneStep(a, &f.sim, aerotest::kStep);
    EXPECT_EQ(0.0, ap.GetFieldElevation());
}

// The installed terrain is level, at 0, only where no field's ground can
// rise above the sea: without a simulation or a field, over a field without
// a grid, and over one whose grid lies wholly below 0 (its answers held at
// 0); a grid 100 m high, or a grid 50 m deep placed 60 m up (10 m above the
// sea), is not level. The base terrain knows of none.
TEST(AutopilotDriver, TheTerrainIsLevelOnlyWhereNoGroundRisesAboveTheSea)
{
    const std::string grid = "PCK G.TER 8\nTerrMesh\nNBL 1 1\nTMS 1000 1000\n";
    const std::string placed = "TER\nFIL \"G.TER\"\nPOS 0.00 %s 0.00 0.00 0.00 0.00\nID 0\nEND\n";
    struct Case
    {
        const char *what;
        const char *corners;  // the grid's four heights, none without a grid
        const char *y;        // m the grid is placed up
        int level;
    } cases[] = {
        {"no grid", nullptr, "0.00", 1},
        {"a pit 50 m deep", "BLO -50\nBLO -50\nBLO -50\nBLO -50\nEND\n", "0.00", 1},
        {"a plateau 100 m high", "BLO 100\nBLO 100\nBLO 100\nBLO 100\nEND\n", "0.00", 0},
        {"the pit placed 60 m up", "BLO -50\nBLO -50\nBLO -50\nBLO -50\nEND\n", "60.00", 0},
    };
    aerotest::InstalledAutopilots installed;
    AvAutopilotTerrain &terrain = avAutopilotTerrain.Get();
    double e = -1.0;
    EXPECT_EQ(1, terrain.GetLevelFieldElevation(nullptr, e));
    EXPECT_EQ(0.0, e);
    aerotest::Flight empty;
    e = -1.0;
    EXPECT_EQ(1, terrain.GetLevelFieldElevation(&empty.sim, e)) << "the sea alone";
    EXPECT_EQ(0.0, e);
    for (const Case &c : cases) {
        aerotest::ScratchFolder folder("levelterrain");
        std::string text = "FIELD\nGND 0 0 0\nSKY 0 0 0\n";
        if (c.corners != nullptr) {
            char ter[128];
            snprintf(ter, sizeof(ter), placed.c_str(), c.y);
            text += grid + c.corners + ter;
        }
        folder.Write("f.fld", (text + "ENDF\n").c_str());
        KwScenery scenery;
        ASSERT_EQ(KWOK, scenery.ReadFieldFile(folder.File("f.fld").c_str())) << c.what;
        AvField f;
        f.SetScenery(&scenery);
        aerotest::Flight flight;
        flight.sim.AddField(f, KwVec3(0, 0, 0), KwAttitude(0, 0, 0));
        e = -1.0;
        EXPECT_EQ(c.level, terrain.GetLevelFieldElevation(&flight.sim, e)) << c.what;
        if (c.level == 1) {
            EXPECT_EQ(0.0, e) << c.what;
            EXPECT_EQ(0.0, terrain.GetFieldElevation(&flight.sim, 500.0, 500.0)) << c.what << ", on the grid";
        } else {
            EXPECT_LT(9.0, terrain.GetFieldElevation(&flight.sim, 500.0, 500.0)) << c.what << ", on the grid";
        }
    }
    HighField high;
    EXPECT_EQ(0, high.GetLevelFieldElevation(&empty.sim, e)) << "a terrain of its own";
}

// In a steep dive with more than 30 degrees of bank the pull-up rolls level
// first: throttle 0, no load-factor command.
TEST(AutopilotEmergency, ASteepBankedDiveRollsLevelBeforePulling)
{
    AvAirplane a;
    Flying(a, 20, 150, KwAttitude(0, -40 * aerotest::kDeg, 50 * aerotest::kDeg));
    AvAutopilot ap;
    ap.emergencyMode = AVEMERGENCY_PULLUP;
    ap.ControlEmergency(a);
    const AvAirplaneProperty &p = a.GetProperty();
    EXPECT_EQ(0, p.controllers.gControllerOn);
    EXPECT_EQ(1, p.controllers.bankControllerOn);
    EXPECT_EQ(0.0, p.controls.throttleControl);
    a.GetProperty().SetAttitude(KwAttitude(0, -40 * aerotest::kDeg, 10 * aerotest::kDeg));
    ap.ControlEmergency(a);
    EXPECT_EQ(1, p.controllers.gControllerOn);
    EXPECT_EQ(8.0, p.controllers.gControllerTarget);
}

TEST(AutopilotEmergency, AttitudeRecoveryEndsNearLevelPitch)
{
    AvAirplane a;
    Flying(a, 2000, 150, KwAttitude(0, 40 * aerotest::kDeg, 0));
    AvAutopilot ap;
    ap.emergencyMode = AVEMERGENCY_ATTITUDE;
    ap.ControlEmergency(a);
    EXPECT_EQ(AVEMERGENCY_ATTITUDE, ap.emergencyMode);
    EXPECT_EQ(1, a.GetProperty().controllers.pitchControllerOn);
    a.GetProperty().SetAttitude(KwAttitude(0, 2 * aerotest::kDeg, 0));
    ap.ControlEmergency(a);
    EXPECT_EQ(AVEMERGENCY_NONE, ap.emergencyMode);
    EXPECT_EQ(0, a.GetProperty().controllers.pitchControllerOn);
}

}  // namespace
