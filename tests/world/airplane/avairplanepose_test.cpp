// Flight-record samples made from and applied to the airplane property, and
// the pose of its articulated model.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "tests/support/testfolder.h"
#include "tests/world/airplane/airplanefixtures.h"
#include "world/airplane/avairplaneproperty.h"
#include "world/airplane/avmodelpose.h"
#include "world/records/avrecordsample.h"

namespace {

const KwVec3 kZero(0.0, 0.0, 0.0);

// Starts from a new record each time, so nothing of an earlier sample remains in it.
AvFlightRecord Sample(const AvAirplaneProperty &p)
{
    AvFlightRecord r;
    p.MakeRecordSample(r);
    return r;
}

// Scaled values are cut toward zero and limited to the field's range; the
// replay divides by the scale again.
TEST(RecordSample, ScaledValuesAreCutTowardZeroAndReplayDivided)
{
    // The gear and brake are stored in 255 steps, the throttle in 99. Half gear is 127.5, stored
    // as 127; half throttle is 49.5, stored as 49; 0.999 of the throttle is 98.9, stored as 98. A
    // value between two steps therefore comes back slightly smaller, while 0 and 1 come back
    // exactly.
    struct Row
    {
        const char *name;
        // Pointers to members let one loop cover several pairs of status value and record field.
        double AvAirplaneStatus::*position;
        unsigned char AvFlightRecord::*field;
        double value;
        int stored;
        // The stored number over its scale, which is what the replayed airplane shows in place of
        // the value that was recorded.
        double replayed;
    } rows[] = {
        {"gear half", &AvAirplaneStatus::landingGear, &AvFlightRecord::landingGear, 0.5, 127, 127.0 / 255.0},
        {"gear down", &AvAirplaneStatus::landingGear, &AvFlightRecord::landingGear, 1.0, 255, 1.0},
        {"gear beyond", &AvAirplaneStatus::landingGear, &AvFlightRecord::landingGear, 1.5, 255, 1.0},
        {"gear below", &AvAirplaneStatus::landingGear, &AvFlightRecord::landingGear, -0.2, 0, 0.0},
        {"throttle half", &AvAirplaneStatus::throttle, &AvFlightRecord::throttle, 0.5, 49, 49.0 / 99.0},
        {"throttle full", &AvAirplaneStatus::throttle, &AvFlightRecord::throttle, 1.0, 99, 1.0},
        {"throttle almost", &AvAirplaneStatus::throttle, &AvFlightRecord::throttle, 0.999, 98, 98.0 / 99.0},
        {"brake", &AvAirplaneStatus::brake, &AvFlightRecord::wheelBrake, 0.3, 76, 76.0 / 255.0},
    };
    for (const Row &r : rows) {
        // Recording and replaying use separate airplanes, so the value found in q can have come
        // only through the sample.
        AvAirplaneProperty p, q;
        p.status.*r.position = r.value;
        AvFlightRecord s = Sample(p);
        EXPECT_EQ(r.stored, s.*r.field) << r.name;
        q.ApplyRecordSample(s, 0.05, 0.0, kZero, kZero, kZero);
        EXPECT_DOUBLE_EQ(r.replayed, q.status.*r.position) << r.name;
    }
}

TEST(RecordSample, SurfacesFlagsAndStateTravelThroughTheSample)
{
    AvAirplaneProperty p;
    p.SetPositionAndAttitude(KwVec3(10.0, 200.0, -30.0), KwAttitude(0.5, 0.1, -0.2));
    p.controls.elevator = -1.0;
    p.controls.elevatorTrim = -0.5;
    p.controls.aileron = 0.25;
    p.controls.rudder = 0.8;
    p.controls.autoRudder = 0.5;  // the sum is limited to 1
    p.status.afterburnerOn = 1;
    p.status.showVelocityIndicator = 1;
    // Wider than the record's field on purpose. Strength is not limited like the scaled values;
    // its low byte is kept, so 0x1234 is stored as 0x34.
    p.status.strength = 0x1234;
    AvFlightRecord s = Sample(p);
    EXPECT_EQ(-99, s.elevator);
    // -0.5 x 99 is -49.5, and cutting toward zero gives -49; rounding down would give -50.
    EXPECT_EQ(-49, s.elevatorTrim);
    EXPECT_EQ(24, s.aileron);
    // 0.8 + 0.5 is limited to 1 before scaling, otherwise 1.3 x 99 would be past the end of the
    // scale.
    EXPECT_EQ(99, s.rudder);
    EXPECT_EQ(AVFLIGHTRECORD_AFTERBURNER | AVFLIGHTRECORD_VELOCITYINDICATOR, s.flags);
    EXPECT_EQ(0x34, s.strength);

    AvAirplaneProperty q;
    // Set beforehand to show that the replay clears it. The recorded rudder already contains the
    // automatic part, which would otherwise be added a second time.
    q.controls.autoRudder = 0.3;
    q.ApplyRecordSample(s, 0.05, 0.0, KwVec3(0.1, 0.2, 0.3), KwVec3(0.0, 9.807 * 10.0, 0.0), kZero);
    // Compared in float precision, as the trip through the record need not keep every digit of a
    // double.
    EXPECT_FLOAT_EQ(200.0f, (float)q.GetPosition().y());
    EXPECT_FLOAT_EQ(0.5f, (float)q.GetAttitude().h());
    EXPECT_DOUBLE_EQ(-1.0, q.controls.elevator);
    EXPECT_DOUBLE_EQ(1.0, q.controls.rudder);
    EXPECT_EQ(0.0, q.controls.autoRudder);
    EXPECT_EQ(1, q.IsAfterburnerOn());
    EXPECT_EQ(0x34, q.GetStrength());
    // The components of the rate vector are yaw, pitch and roll in that order, so pitch comes from
    // the second one.
    EXPECT_DOUBLE_EQ(0.2, q.status.pitchRate);
    EXPECT_DOUBLE_EQ(0.1, q.status.yawRate);
    EXPECT_DOUBLE_EQ(0.3, q.status.rollRate);
}

// A zero direction of travel means straight ahead along the attitude.
TEST(RecordSample, ZeroDirectionFliesAlongTheRecordedAttitude)
{
    AvAirplaneProperty p;
    // A quarter turn, so that the expected velocity differs from that of an airplane left in its
    // default heading.
    p.SetAttitude(KwAttitude(avPi / 2.0, 0.0, 0.0));
    AvFlightRecord s = Sample(p);
    AvAirplaneProperty q;
    q.ApplyRecordSample(s, 0.05, 20.0, kZero, kZero, kZero);
    KwVec3 forward, v;
    q.GetAttitude().ComputeForward(forward);
    q.GetVelocity(v);
    EXPECT_NEAR(0.0, (v - forward * 20.0).Length(), 1e-5);

    // A direction that is not zero wins over the attitude: the same sample now flies straight up
    // at 20.
    q.ApplyRecordSample(s, 0.05, 20.0, kZero, kZero, KwVec3(0.0, 1.0, 0.0));
    q.GetVelocity(v);
    EXPECT_NEAR(20.0, v.y(), 1e-12);
}

// The overrun state sets the flag on replay even when the bit was clear,
// and the cause of a final state replayed from a live one is 0.
TEST(RecordSample, OverrunStateSetsTheFlag)
{
    AvAirplaneProperty p;
    // Set directly rather than through Overrun(), which would raise the flag as well and leave
    // nothing for the replay to show.
    p.status.airplaneState = AVSTATE_OVERRUN;
    AvFlightRecord s = Sample(p);
    ASSERT_EQ(0, s.flags & AVFLIGHTRECORD_OVERRUN);
    AvAirplaneProperty q;
    q.ApplyRecordSample(s, 0.05, 0.0, kZero, kZero, kZero);
    EXPECT_EQ(AVSTATE_OVERRUN, q.GetAirplaneState());
    EXPECT_EQ(1, q.GetOverrunFlag());
    EXPECT_EQ(0, q.GetStateCause());
}

TEST(RecordSample, TurretsTravelWhenTheCountsAgree)
{
    aerotest::ScratchFolder folder("pose");
    AvAirplaneProperty p;
    ASSERT_EQ(1, aerotest::LoadAirplane(p, aerotest::kFullData, folder));
    // Turret 1 is indexed below, so a different count has to end the test here.
    ASSERT_EQ(2, p.weapons.turretStates.GetN());
    p.weapons.turretStates[1].heading = 0.75;
    p.weapons.turretStates[1].pitch = 0.25;
    p.weapons.turretStates[1].stateWord = AVTURRETSTATE_FIRING;
    AvFlightRecord s = Sample(p);
    ASSERT_EQ(2, s.turrets.GetN());

    AvAirplaneProperty q;
    // Loaded from the same data so that both airplanes have two turrets; the recorded turrets are
    // applied only when the counts match.
    ASSERT_EQ(1, aerotest::LoadAirplane(q, aerotest::kFullData, folder));
    q.ApplyRecordSample(s, 0.05, 0.0, kZero, kZero, kZero);
    EXPECT_FLOAT_EQ(0.75f, (float)q.weapons.turretStates[1].heading);
    // The target is set along with the angle, so the replayed turret has no old target left to
    // turn toward.
    EXPECT_FLOAT_EQ(0.75f, (float)q.weapons.turretStates[1].targetHeading);
    EXPECT_FLOAT_EQ(0.25f, (float)q.weapons.turretStates[1].targetPitch);
    EXPECT_EQ((unsigned)AVTURRETSTATE_FIRING, q.weapons.turretStates[1].stateWord);

    AvAirplaneProperty none;  // no turrets: nothing to apply, nothing touched
    none.ApplyRecordSample(s, 0.05, 0.0, kZero, kZero, kZero);
    EXPECT_EQ(0, none.weapons.turretStates.GetN());
}

// ---- model pose ----

// Remembers the last call per class and per part.
class PoseLog : public AvModelPose
{
public:
    // The last SetState call for one class: the two states and the share of the way from the first
    // to the second.
    struct Blend
    {
        int a, b;
        double t;
    };
    std::map<int, Blend> states;
    std::map<int, int> flags;
    std::map<int, double> angles;
    std::map<int, std::pair<double, double>> parts;
    std::map<std::string, int> known;

    // A second call for the same class replaces the first, so the checks see the final pose and
    // not the number of calls.
    void SetState(int c, int a, int b, double t) override { states[c] = {a, b, t}; }
    void SetClassFlag(int c, int v) override { flags[c] = v; }
    void SetClassAngle1(int c, double a) override { angles[c] = a; }
    void SetPartAngles(int part, double a1, double a2) override
    {
        // FindPart answers -1 for a name it doesn't know. Dropping such calls keeps parts limited
        // to the names a test has listed, which lets the test check its size.
        if (part >= 0) {
            parts[part] = {a1, a2};
        }
    }
    int FindPart(const char *name) const override
    {
        // Matches the name exactly, including its case, so the entries in known must be spelled as
        // the pose code asks for them.
        auto it = known.find(name);
        return it == known.end() ? -1 : it->second;
    }
};

// When both states are the same the share has no effect on the picture, so it is not compared; the
// 0.0 in such rows is just a filler.
void ExpectBlend(const PoseLog &log, int c, int a, int b, double t, const char *why)
{
    // Looks the class up without inserting it, so a class that was never posed fails here instead
    // of passing as a blend of zeros.
    auto it = log.states.find(c);
    ASSERT_NE(log.states.end(), it) << "class " << c << " " << why;
    EXPECT_EQ(a, it->second.a) << "class " << c << " " << why;
    EXPECT_EQ(b, it->second.b) << "class " << c << " " << why;
    if (a != b) {
        EXPECT_NEAR(t, it->second.t, 1e-12) << "class " << c << " " << why;
    }
}

TEST(ModelPose, GearAndItsDoorsFollowTheGearPosition)
{
    // Class 0 moves between gear positions 0.2 and 0.8: at 0.7 the share is (0.7 - 0.2) / 0.6 =
    // 5/6. Class 14 goes to its second state over the first 0.2 of the travel, stays there, and
    // returns over the last 0.2, so 0.1 and 0.9 both give 0.5. Class 15 gets there by 0.6 and
    // stays, so 0.5 gives 0.5 / 0.6.
    struct Row
    {
        double gear;
        int a0, b0;
        double t0;
        int a14, b14;
        double t14;
        int a15, b15;
        double t15;
    } rows[] = {
        {0.0, 0, 0, 0.0, 0, 1, 0.0, 0, 1, 0.0},
        {0.1, 0, 0, 0.0, 0, 1, 0.5, 0, 1, 0.1 / 0.6},
        {0.5, 0, 1, 0.5, 1, 1, 0.0, 0, 1, 0.5 / 0.6},
        {0.7, 0, 1, 5.0 / 6.0, 1, 1, 0.0, 1, 1, 0.0},
        {0.9, 1, 1, 0.0, 0, 1, 0.5, 1, 1, 0.0},
        {1.0, 1, 1, 0.0, 0, 1, 0.0, 1, 1, 0.0},
    };
    for (const Row &r : rows) {
        AvAirplaneProperty p;
        p.status.landingGear = r.gear;
        // A new log per row, so a class the pose leaves out can't be answered by an earlier row's
        // entry.
        PoseLog log;
        p.PoseVisual(log);
        std::string why = "gear " + std::to_string(r.gear);
        ExpectBlend(log, 0, r.a0, r.b0, r.t0, why.c_str());
        ExpectBlend(log, 14, r.a14, r.b14, r.t14, why.c_str());
        ExpectBlend(log, 15, r.a15, r.b15, r.t15, why.c_str());
    }
}

TEST(ModelPose, SurfacesEngineAndTurretParts)
{
    aerotest::ScratchFolder folder("pose");
    AvAirplaneProperty p;
    ASSERT_EQ(1, aerotest::LoadAirplane(p, aerotest::kFullData, folder));
    // Together with the trim this makes -1.5, which has to be limited to a full deflection.
    p.controls.elevator = -1.0;
    p.controls.elevatorTrim = -0.5;
    p.controls.aileron = 0.4;
    p.controls.rudder = -0.3;
    p.status.throttle = 0.45;
    p.status.nozzle = 0.2;
    p.status.afterburnerOn = 1;
    p.status.propellerAngle = 12.5;
    p.weapons.turretStates[0].heading = 0.5;
    p.weapons.turretStates[0].pitch = 0.2;
    PoseLog log;
    // Only the parts of turret 0 are listed; any other name is answered with -1.
    log.known = {{"TAIL GUN", 7}, {"TAIL HEADING", 8}, {"TAIL PITCH", 9}};  // the data's names, upper-cased
    p.PoseVisual(log);
    // The sign picks the state and the size gives the share: negative values blend toward state 2,
    // positive ones toward state 1. A rudder of -0.3 is thus 0.3 of the way to state 2.
    ExpectBlend(log, 6, 0, 2, 1.0, "elevator and trim beyond -1");
    ExpectBlend(log, 7, 0, 1, 0.4, "aileron");
    ExpectBlend(log, 8, 0, 2, 0.3, "rudder");
    ExpectBlend(log, 2, 1, 1, 0.0, "afterburner");
    ExpectBlend(log, 10, 0, 1, 0.2, "thrust vector");
    // 0.2 x 2.5 = 0.5, while class 10 takes the same nozzle value unscaled.
    ExpectBlend(log, 13, 0, 1, 0.5, "nozzle x 2.5");
    EXPECT_EQ(1, log.flags[18]);
    EXPECT_EQ(1, log.flags[20]);
    EXPECT_DOUBLE_EQ(12.5, log.angles[3]);
    // Exactly the three known names were used, each with angles.
    ASSERT_EQ(3u, log.parts.size());
    // The gun part takes both angles; the two parts after it take one each, with 0.0 in the other
    // place.
    EXPECT_EQ(std::make_pair(0.5, 0.2), log.parts[7]);
    EXPECT_EQ(std::make_pair(0.5, 0.0), log.parts[8]);
    EXPECT_EQ(std::make_pair(0.0, 0.2), log.parts[9]);
}

}  // namespace
