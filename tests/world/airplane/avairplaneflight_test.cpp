// Headless flights of the sample airplanes through the flight step, each
// checked against figures worked out from the data file and the model's
// formulas: level cruise under the controllers, coordinated turns, the
// take-off and landing rolls, the touchdown judgement, and long flights on
// random controls that must stay finite with an orthonormal attitude.

#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <string>
#include <vector>

#include "core/kwlog.h"
#include "tests/support/testlogsink.h"
#include "tests/support/testerrorsink.h"
#include "tests/support/testfolder.h"
#include "tests/world/airplane/airplanefixtures.h"
#include "tests/world/ground/carrierfixture.h"
#include "tools/sampledata/sampledata.h"
#include "world/airplane/avairplaneproperty.h"
#include "world/airplane/avatmosphere.h"
#include "world/ground/avgroundproperty.h"
#include "world/sky/avweather.h"

namespace {

const double kSubStep = 0.025;  // the simulation's shortest sub-step, s
const double kDegree = avPi / 180.0;
const AvWeather kCalm;

// Collects log messages while alive; the previous sink comes back after.
// A local generator, so the random flights are the same on every system.
class Random
{
public:
    explicit Random(unsigned long long seed) : state(seed * 2862933555777941757ull + 3037000493ull) {}
    double Uniform(double lo, double hi)
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return lo + (hi - lo) * (double)(state >> 11) / 9007199254740992.0;
    }

private:
    unsigned long long state;
};

const SdJet &Jet(const char *stem)
{
    for (const SdJet &j : SdJets()) {
        if (strcmp(j.stem, stem) == 0) {
            return j;
        }
    }
    ADD_FAILURE() << "no sample airplane " << stem;
    return SdJets().front();
}

void Load(AvAirplaneProperty &p, const std::string &text)
{
    aerotest::ScratchFolder folder("flight");
    ASSERT_EQ(1, aerotest::LoadAirplane(p, text.c_str(), folder));
}

void LoadSample(AvAirplaneProperty &p, const char *stem)
{
    Load(p, SdJetDataFile(Jet(stem)));
}

void Step(AvAirplaneProperty &p, double dt = kSubStep)
{
    p.Move(dt, nullptr, 0, kCalm);
}

// Flying straight and level along +z, gear and flaps up.
void StartFlying(AvAirplaneProperty &p, double altitude, double speed)
{
    p.status.airplaneState = AVSTATE_FLYING;
    p.SetPositionAndAttitude(KwVec3(0.0, altitude, 0.0), KwAttitude(0.0, 0.0, 0.0));
    p.SetVelocity(KwVec3(0.0, 0.0, speed));
    p.controls.landingGearControl = 0.0;
    p.status.landingGear = 0.0;
    p.controls.flapControl = 0.0;
    p.status.flap = 0.0;
}

// Standing on its gear at y = 0, pointing along +z.
void StartOnGround(AvAirplaneProperty &p, double speed)
{
    p.status.airplaneState = speed > 0.0 ? AVSTATE_ONGROUND : AVSTATE_STOPPED;
    p.SetPositionAndAttitude(KwVec3(0.0, p.GetLandingGearHeight(), 0.0), KwAttitude(0.0, 0.0, 0.0));
    p.SetVelocity(KwVec3(0.0, 0.0, speed));
    p.controls.landingGearControl = 1.0;
    p.status.landingGear = 1.0;
    p.SavePreviousState();
}

double Density(double altitude)
{
    return AvGetAirDensity(altitude);
}

double TrackAngle(const AvAirplaneProperty &p)
{
    KwVec3 v;
    p.GetVelocity(v);
    return atan2(v.x(), v.z());
}

double Unwrap(double a)
{
    while (a > avPi) {
        a -= 2.0 * avPi;
    }
    while (a < -avPi) {
        a += 2.0 * avPi;
    }
    return a;
}

// ---- level cruise ------------------------------------------------------

struct CruiseCase
{
    const char *stem;
};

class LevelCruise : public testing::TestWithParam<CruiseCase>
{
};

// Cruise is flown at zero angle of attack at full fuel (that is how the
// lift coefficient was derived), so a pitch target of 0 flies level; the
// speed controller's integral keeps the speed on target. The pitch
// controller is a relay (the elevator moves at 2 per second toward the
// pitch predicted a second ahead), so the path keeps a slow oscillation of
// a few degrees: at cruise speed a path angle within 5 degrees over a
// period of about 90 s moves the height by well under 250 m.
TEST_P(LevelCruise, HoldsSpeedAndAltitudeForFiveMinutes)
{
    AvAirplaneProperty p;
    LoadSample(p, GetParam().stem);
    double v = p.GetCruiseSpeed(), h = p.data.refCruiseAltitude;
    StartFlying(p, h, v);
    p.SetThrottle(p.data.refCruiseThrottle);
    p.status.throttle = p.data.refCruiseThrottle;
    p.SetSpeedController(v);
    p.SetPitchController(0.0);
    p.SetBankController(0.0, 1.0e32);
    double worstSpeed = 0.0, worstHeight = 0.0, worstPitch = 0.0;
    for (int i = 0; i < (int)(300.0 / kSubStep); ++i) {
        Step(p);
        if (i * kSubStep > 30.0) {
            worstSpeed = fmax(worstSpeed, fabs(p.GetSpeed() - v));
        }
        worstHeight = fmax(worstHeight, fabs(p.GetPosition().y() - h));
        worstPitch = fmax(worstPitch, fabs(p.GetAttitude().p()));
    }
    EXPECT_EQ(AVSTATE_FLYING, p.GetAirplaneState());
    EXPECT_LT(worstSpeed, 2.0);
    EXPECT_LT(worstHeight, 250.0);
    EXPECT_LT(worstPitch, 5.0 * kDegree);
}

INSTANTIATE_TEST_SUITE_P(SampleAirplanes, LevelCruise,
                         testing::Values(CruiseCase{"teamjet"}, CruiseCase{"navyjet"}, CruiseCase{"bizjet"}),
                         [](const testing::TestParamInfo<CruiseCase> &info) { return info.param.stem; });

// ---- coordinated turn --------------------------------------------------

struct TurnCase
{
    const char *stem;
    double bankDegrees;
};

class CoordinatedTurn : public testing::TestWithParam<TurnCase>
{
};

// At bank b a lift of 1 / cos(b) times the weight holds the height, and its
// horizontal part turns the path at g tan(b) / v.
TEST_P(CoordinatedTurn, TurnsAtGTanBankOverSpeedWithLoadFactorOneOverCosBank)
{
    AvAirplaneProperty p;
    LoadSample(p, GetParam().stem);
    double bank = GetParam().bankDegrees * kDegree;
    double v = p.GetCruiseSpeed();
    StartFlying(p, p.data.refCruiseAltitude, v);
    p.SetThrottle(p.data.refCruiseThrottle);
    p.status.throttle = p.data.refCruiseThrottle;
    p.SetSpeedController(v);
    p.SetGController(1.0 / cos(bank));
    double track = 0.0, turned = 0.0, g = 0.0, speed = 0.0;
    int samples = 0;
    for (int i = 0; i < (int)(60.0 / kSubStep); ++i) {
        double before = TrackAngle(p);
        p.SetBankController(bank, 1.0e32);  // the bank of the present heading
        Step(p);
        p.ComputeAutoRudder(kSubStep);
        track = TrackAngle(p);
        if (i * kSubStep >= 30.0) {
            turned += Unwrap(track - before);
            g += p.GetG();
            speed += p.GetSpeed();
            ++samples;
        }
    }
    double seconds = samples * kSubStep;
    double expectedRate = avGravity * tan(bank) / (speed / samples);
    EXPECT_NEAR(fabs(turned / seconds), expectedRate, 0.03 * expectedRate);
    EXPECT_NEAR(g / samples, 1.0 / cos(bank), 0.03 / cos(bank));
    EXPECT_NEAR(fabs(p.GetAttitude().b()), bank, 2.0 * kDegree);
}

INSTANTIATE_TEST_SUITE_P(SampleAirplanes, CoordinatedTurn,
                         testing::Values(TurnCase{"teamjet", 30.0}, TurnCase{"teamjet", 60.0},
                                         TurnCase{"navyjet", 30.0}, TurnCase{"navyjet", 60.0},
                                         TurnCase{"bizjet", 30.0}, TurnCase{"bizjet", 60.0}),
                         [](const testing::TestParamInfo<TurnCase> &info) {
                             return std::string(info.param.stem) + "_" +
                                    std::to_string((int)info.param.bankDegrees);
                         });

// ---- take-off and landing rolls ----------------------------------------

class GroundRoll : public testing::TestWithParam<CruiseCase>
{
};

// Lift-off comes between the stall speed (lift at CRITAOAP carries the
// weight) and the speed at which the held angle of attack carries it, with
// a small allowance for the thrust's upward part. The roll length lies
// between v^2 / 2a for the largest and the smallest net acceleration: full
// thrust without drag, and thrust less the drag at lift-off.
TEST_P(GroundRoll, TakesOffBetweenStallAndRotationSpeed)
{
    AvAirplaneProperty p;
    LoadSample(p, GetParam().stem);
    StartOnGround(p, 0.0);
    double hold = p.data.refLandingAOA;
    p.SetThrottle(1.0);
    p.SetAOAController(hold, 9.0);
    double m = p.GetTotalWeight(), mg = m * avGravity;
    double qs = 0.5 * Density(0.0) * p.data.wingArea;
    double stall = sqrt(mg / (qs * (p.data.liftCoefficientAtZero + p.data.liftSlope * p.data.criticalAOAPositive)));
    double rotation = sqrt(mg / (qs * (p.data.liftCoefficientAtZero + p.data.liftSlope * hold)));
    double liftOff = -1.0, roll = 0.0;
    for (int i = 0; i < (int)(120.0 / kSubStep) && liftOff < 0.0; ++i) {
        Step(p);
        if (p.GetAirplaneState() == AVSTATE_FLYING) {
            liftOff = p.GetSpeed();
            roll = p.GetPosition().z();
        }
    }
    ASSERT_GT(liftOff, 0.0) << "never left the ground";
    EXPECT_GT(liftOff, stall);
    EXPECT_LT(liftOff, 1.05 * rotation);
    double thrust = p.GetThrust(1.0, 0.0, 0.0, 0);
    double dragAtLiftOff = p.GetDrag(hold, liftOff);
    EXPECT_GT(roll, liftOff * liftOff * m / (2.0 * thrust));
    EXPECT_LT(roll, liftOff * liftOff * m / (2.0 * (thrust - dragAtLiftOff)));
}

// With full brakes and the engine idle, braking alone would stop the
// airplane in v^2 m / 2B; drag only shortens that.
TEST_P(GroundRoll, BrakesToAStopWithinTheBrakingDistance)
{
    AvAirplaneProperty p;
    LoadSample(p, GetParam().stem);
    double v = p.GetLandingSpeed();
    StartOnGround(p, v);
    p.SetThrottle(0.0);
    p.status.throttle = 0.0;
    p.SetBrake(1.0);
    p.status.brake = 1.0;
    p.controls.flapControl = 1.0;
    p.status.flap = 1.0;
    double m = p.GetTotalWeight();
    for (int i = 0; i < (int)(120.0 / kSubStep) && p.GetAirplaneState() != AVSTATE_STOPPED; ++i) {
        Step(p);
        ASSERT_TRUE(p.IsOnGround());
    }
    ASSERT_EQ(AVSTATE_STOPPED, p.GetAirplaneState());
    double brakesOnly = v * v * m / (2.0 * p.data.brakingForce);
    double withDrag = v * v * m / (2.0 * (p.data.brakingForce + p.GetDrag(0.0, v)));
    EXPECT_LT(p.GetPosition().z(), brakesOnly + v * kSubStep);
    EXPECT_GT(p.GetPosition().z(), withDrag - v * kSubStep);
    EXPECT_NEAR(p.GetPosition().x(), 0.0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(SampleAirplanes, GroundRoll,
                         testing::Values(CruiseCase{"teamjet"}, CruiseCase{"navyjet"}, CruiseCase{"bizjet"}),
                         [](const testing::TestParamInfo<CruiseCase> &info) { return info.param.stem; });

// ---- touchdown ---------------------------------------------------------

struct TouchdownCase
{
    const char *name;
    double gear;          // gear position
    double sinkRate;      // m/s
    double bankDegrees;
    double pitchDegrees;
    int good;
    int cause;
};

class Touchdown : public testing::TestWithParam<TouchdownCase>
{
};

// Flown onto the ground from just above the gear: the judgement
// takes the attitude of the step before contact. Gear is tested first, then
// bank (limit 20 degrees), then pitch (-5 to 18 degrees).
TEST_P(Touchdown, JudgesTheAttitudeOfTheStepBeforeContact)
{
    const TouchdownCase &c = GetParam();
    for (const SdJet &jet : SdJets()) {
        AvAirplaneProperty p;
        LoadSample(p, jet.stem);
        double v = p.GetLandingSpeed();
        KwAttitude attitude(0.0, c.pitchDegrees * kDegree, c.bankDegrees * kDegree);
        // The lowest gear point 2 cm up: contact comes on the first step.
        p.status.airplaneState = AVSTATE_FLYING;
        p.SetPositionAndAttitude(KwVec3(0.0, 0.0, 0.0), attitude);
        double lowest = 1e9;
        for (const KwVec3 &g : {p.data.leftGear, p.data.rightGear, p.data.wheelGear}) {
            KwVec3 w;
            p.GetMatrix().Transform(w, g, 1.0);
            lowest = fmin(lowest, w.y());
        }
        p.SetPositionAndAttitude(KwVec3(0.0, 0.02 - lowest, 0.0), attitude);
        KwVec3 velocity(0.0, -c.sinkRate, v);
        p.SetVelocity(velocity);
        p.controls.landingGearControl = c.gear;
        p.status.landingGear = c.gear;
        p.controls.elevatorTrim = 0.0;
        int steps = 0;
        while (p.IsJustTouchedDown() == 0 && steps < 400) {
            Step(p);
            ++steps;
        }
        ASSERT_EQ(1, p.IsJustTouchedDown()) << jet.stem;
        EXPECT_EQ(1, p.GetTouchdownFlag());
        int cause = 0;
        EXPECT_EQ(c.good, p.CheckTouchdown(cause)) << jet.stem;
        EXPECT_EQ(c.good == 1 ? 0 : c.cause, cause) << jet.stem;
    }
}

INSTANTIATE_TEST_SUITE_P(Causes, Touchdown,
                         testing::Values(TouchdownCase{"good", 1.0, 2.0, 0.0, 4.0, 1, 0},
                                         TouchdownCase{"gearUp", 0.0, 2.0, 0.0, 4.0, 0, 2},
                                         TouchdownCase{"gearUpAndBanked", 0.5, 3.0, 30.0, 4.0, 0, 2},
                                         TouchdownCase{"bankedRight", 1.0, 2.0, 25.0, 4.0, 0, 3},
                                         TouchdownCase{"bankedLeft", 1.0, 4.0, -25.0, 4.0, 0, 3},
                                         TouchdownCase{"noseDown", 1.0, 5.0, 0.0, -7.0, 0, 4},
                                         TouchdownCase{"tailDown", 1.0, 1.0, 0.0, 20.0, 0, 4},
                                         TouchdownCase{"bankedAndNoseDown", 1.0, 2.0, 25.0, -7.0, 0, 3}),
                         [](const testing::TestParamInfo<TouchdownCase> &info) { return info.param.name; });

// The limits themselves, on the snapshot: 18 degrees is still good.
TEST(TouchdownLimits, EdgesOfGearBankAndPitch)
{
    struct Row
    {
        double gear, bankDegrees, pitchDegrees;
        int good, cause;
    } rows[] = {
        {0.9, 0.0, 0.0, 1, 0},   {0.89, 0.0, 0.0, 0, 2}, {0.89, 40.0, 30.0, 0, 2},
        {1.0, 20.0, 0.0, 1, 0},  {1.0, -20.0, 0.0, 1, 0}, {1.0, 20.1, 0.0, 0, 3},
        {1.0, 0.0, 18.0, 1, 0},  {1.0, 0.0, 18.1, 0, 4},  {1.0, 0.0, -5.0, 1, 0},
        {1.0, 0.0, -5.1, 0, 4},
    };
    for (const Row &r : rows) {
        AvAirplaneProperty p;
        p.status.landingGear = r.gear;
        p.status.touchdownState.attitude = KwAttitude(0.0, r.pitchDegrees * kDegree, r.bankDegrees * kDegree);
        int cause = 0;
        EXPECT_EQ(r.good, p.CheckTouchdown(cause)) << r.gear << " " << r.bankDegrees << " " << r.pitchDegrees;
        EXPECT_EQ(r.cause, cause) << r.gear << " " << r.bankDegrees << " " << r.pitchDegrees;
    }
}

// Above 1.25 x REFVLAND the gear throws the airplane back up at 0.6 of its
// sink rate; at or below that the sink is stopped.
TEST(GroundContact, BouncesOnlyAboveOneAndAQuarterLandingSpeeds)
{
    struct Row
    {
        double speedFactor, sinkRate, vyAfter;
    } rows[] = {{1.3, 3.0, 1.8}, {1.2, 3.0, 0.0}, {1.3, 0.0, 0.0}};
    for (const Row &r : rows) {
        AvAirplaneProperty p;
        LoadSample(p, "teamjet");
        StartOnGround(p, r.speedFactor * p.GetLandingSpeed());
        p.status.airplaneState = AVSTATE_FLYING;
        p.SetPosition(KwVec3(0.0, p.GetLandingGearHeight() - 0.05, 0.0));
        KwVec3 v(0.0, -r.sinkRate, r.speedFactor * p.GetLandingSpeed());
        p.SetVelocity(v);
        p.status.velocity = v;
        p.status.speed = v.Length();
        p.UpdateGroundContact(kSubStep);
        EXPECT_EQ(AVSTATE_ONGROUND, p.GetAirplaneState()) << r.speedFactor;
        KwVec3 after;
        p.GetVelocity(after);
        EXPECT_NEAR(r.vyAfter, after.y(), 1e-9) << r.speedFactor;
    }
}

// Rolling at taxi speed with the rudder held, the track turns by the
// steering rate per metre (the autopilot clearing the runway leans on it).
TEST(GroundSteering, TrackTurnsAtTheSteeringRatePerMetre)
{
    const double speeds[] = {4.0, 8.0};
    for (const SdJet &jet : SdJets()) {
        for (double speed : speeds) {
            AvAirplaneProperty p;
            LoadSample(p, jet.stem);
            StartOnGround(p, speed);
            p.SetRudder(0.6);
            p.SetSpeedController(speed);
            for (int i = 0; i < 80; ++i) {
                Step(p);
            }
            double rate = p.GetGroundSteeringRate(0.6);
            double turned = 0.0, rolled = 0.0;
            for (int i = 0; i < 40; ++i) {
                KwVec3 before = p.GetPosition();
                double track = TrackAngle(p);
                Step(p);
                turned += Unwrap(TrackAngle(p) - track);
                KwVec3 d = p.GetPosition() - before;
                rolled += sqrt(d.x() * d.x() + d.z() * d.z());
            }
            EXPECT_NEAR(fabs(turned) / rolled, rate, 0.1 * rate) << jet.stem << " at " << speed;
            EXPECT_EQ(AVSTATE_ONGROUND, p.GetAirplaneState());
        }
    }
}

// ---- robustness --------------------------------------------------------

bool IsFinite(const KwVec3 &v)
{
    return isfinite(v.x()) && isfinite(v.y()) && isfinite(v.z());
}

// Largest deviation of the rotation part of the matrix from orthonormal.
double OrthonormalError(const KwMatrix4x4 &m)
{
    double worst = 0.0;
    for (int a = 1; a <= 3; ++a) {
        for (int b = 1; b <= 3; ++b) {
            double dot = 0.0;
            for (int r = 1; r <= 3; ++r) {
                dot += m.v(r, a) * m.v(r, b);
            }
            worst = fmax(worst, fabs(dot - (a == b ? 1.0 : 0.0)));
        }
    }
    return worst;
}

struct DataCase
{
    const char *name;
    std::string text;
};

std::vector<DataCase> AllAirplanes()
{
    std::vector<DataCase> all;
    for (const SdJet &j : SdJets()) {
        all.push_back({j.stem, SdJetDataFile(j)});
    }
    all.push_back({"trainer", aerotest::kTrainerData});
    all.push_back({"transport", aerotest::kTransportData});
    all.push_back({"gunship", aerotest::kFullData});
    return all;
}

// Random controls every half second, the controllers switched on and off
// at random, for ten simulated minutes from a low, slow start: crashes into
// the ground, stalls and spins included, nothing may leave the finite range.
TEST(FlightRobustness, TenMinutesOfRandomControlsStayFiniteAndOrthonormal)
{
    unsigned long long seed = 1;
    for (const DataCase &c : AllAirplanes()) {
        AvAirplaneProperty p;
        Load(p, c.text);
        StartFlying(p, 300.0, p.GetCruiseSpeed() * 0.6 + 10.0);
        Random rnd(seed++);
        double worst = 0.0;
        bool finite = true;
        for (int i = 0; i < (int)(600.0 / kSubStep) && finite; ++i) {
            if (i % 20 == 0) {
                p.SetElevator(rnd.Uniform(-1.0, 1.0));
                p.SetAileron(rnd.Uniform(-1.0, 1.0));
                p.SetRudder(rnd.Uniform(-1.0, 1.0));
                p.SetThrottle(rnd.Uniform(0.0, 1.0));
                p.SetAfterburner(rnd.Uniform(0.0, 1.0) < 0.3 ? 1 : 0);
                p.SetBrake(rnd.Uniform(0.0, 1.0));
                p.SetSpoiler(rnd.Uniform(0.0, 1.0));
                p.SetFlap(rnd.Uniform(0.0, 1.0));
                p.SetLandingGear(rnd.Uniform(0.0, 1.0));
                p.SetThrustVector(rnd.Uniform(0.0, 1.0));
                p.SetThrustReverser(rnd.Uniform(0.0, 1.0) < 0.1 ? 1.0 : 0.0);
                double pick = rnd.Uniform(0.0, 6.0);
                if (pick < 1.0) {
                    p.SetSpeedController(rnd.Uniform(0.0, 300.0));
                } else if (pick < 2.0) {
                    p.SetGController(rnd.Uniform(-3.0, 9.0));
                } else if (pick < 3.0) {
                    p.SetPitchController(rnd.Uniform(-1.5, 1.5));
                } else if (pick < 4.0) {
                    p.SetAOAController(rnd.Uniform(-0.5, 0.5), 9.0);
                } else if (pick < 4.5) {
                    p.SetBankController(rnd.Uniform(-3.0, 3.0), rnd.Uniform(0.0, 4.0));
                } else {
                    p.ClearAllController();
                }
            }
            if (i % 4000 == 2000 && p.IsOnGround()) {
                StartFlying(p, 300.0, p.GetCruiseSpeed() * 0.6 + 10.0);  // back into the air
            }
            Step(p);
            p.ComputeAutoRudder(kSubStep);
            const AvAirplaneStatus &s = p.status;
            finite = IsFinite(s.position) && IsFinite(s.velocity) && IsFinite(s.attitude) &&
                     IsFinite(s.aeroForce) && isfinite(s.pitchRate) && isfinite(s.yawRate) &&
                     isfinite(s.rollRate) && isfinite(s.angleOfAttack) && isfinite(s.sideslip) &&
                     isfinite(s.speed) && isfinite(s.lateralForce) && isfinite(p.GetG()) &&
                     isfinite(p.controls.elevator) && isfinite(p.controls.aileron) && isfinite(p.controls.autoRudder) &&
                     isfinite(p.controls.throttleControl) && isfinite(s.fuel);
            worst = fmax(worst, OrthonormalError(s.matrix));
        }
        EXPECT_TRUE(finite) << c.name;
        EXPECT_LT(worst, 1e-9) << c.name;
    }
}

// A data file with nothing to weigh, or with references that AUTOCALC
// cannot use: the step neither divides by the mass nor lets NaN in.
TEST(FlightRobustness, ZeroMassAndUnusableDataStayFinite)
{
    const char *const files[] = {
        "IDENTIFY NOTHING\nTHRMILIT 1000N\nWINGAREA 10m^2\n",
        "IDENTIFY NOTHING\nWEIGHCLN 0kg\nWEIGFUEL 0kg\nTHRMILIT 1000N\nAUTOCALC\n",
        "IDENTIFY ODD\nWEIGHCLN 1000kg\nWEIGFUEL 100kg\nTHRMILIT 1000N\nWINGAREA 0m^2\nMANESPD1 50m/s\n"
        "MANESPD2 50m/s\nCPITMANE 1e300\nCYAWSTAB 0\nMXIPTAOA 0deg\nMXIPTSSA 0deg\nCRITSPED 10m/s\nMAXSPEED 10m/s\n",
        "IDENTIFY HUGE\nWEIGHCLN 1000kg\nWEIGFUEL 100kg\nINITFUEL 100%\nTHRMILIT 1e308N\nWINGAREA 10m^2\n",
    };
    for (const char *text : files) {
        AvAirplaneProperty p;
        aerotest::ScratchFolder folder("flight");
        folder.Write("odd.dat", text);
        {
            aerotest::CaptureErrorPrints refusals;
            p.LoadDataFile(folder.File("odd.dat").c_str());
        }
        aerotest::CaptureLog log;  // what the steps report
        StartFlying(p, 100.0, 60.0);
        p.SetElevator(1.0);
        p.SetThrottle(1.0);
        p.SetGController(3.0);
        p.SetSpeedController(100.0);
        for (int i = 0; i < 2000; ++i) {
            Step(p);
            p.ComputeAutoRudder(kSubStep);
            ASSERT_TRUE(IsFinite(p.status.position) && IsFinite(p.status.velocity) &&
                        IsFinite(p.status.attitude) && isfinite(p.GetG()) && isfinite(p.controls.elevator))
                << text << " step " << i;
        }
        if (!(p.GetTotalWeight() > 0.0)) {
            ASSERT_EQ(1u, log.Entries().size()) << text;  // once, not every step
            EXPECT_NE(std::string::npos, log.Entries()[0].text.find("total mass")) << log.Entries()[0].text;
        }
        if (strcmp(p.GetIdentifier(), "HUGE") == 0) {  // speed overflows: the steps are undone
            ASSERT_EQ(1u, log.Entries().size());
            EXPECT_NE(std::string::npos, log.Entries()[0].text.find("non-finite")) << log.Entries()[0].text;
        }
    }
}

// The control positions follow their commands at fixed rates.
TEST(FlightStep, ControlsRampAtTheirRates)
{
    struct Row
    {
        const char *name;
        double seconds;  // from 0 to 1
        double AvAirplaneStatus::*position;
        void (*command)(AvAirplaneProperty &);
    } rows[] = {
        {"throttle", 0.5, &AvAirplaneStatus::throttle, [](AvAirplaneProperty &p) { p.SetThrottle(1.0); }},
        {"flap", 2.0, &AvAirplaneStatus::flap, [](AvAirplaneProperty &p) { p.SetFlap(1.0); }},
        {"wing", 5.0, &AvAirplaneStatus::variableGeometryWing,
         [](AvAirplaneProperty &p) { p.SetVariableGeometryWing(1.0); }},
        {"bomb bay", 3.0, &AvAirplaneStatus::bombBayDoor, [](AvAirplaneProperty &p) { p.SetBombBayDoor(1.0); }},
        {"brake", 0.5, &AvAirplaneStatus::brake, [](AvAirplaneProperty &p) { p.SetBrake(1.0); }},
    };
    for (const Row &r : rows) {
        AvAirplaneProperty p;
        LoadSample(p, "navyjet");
        StartFlying(p, 3000.0, 150.0);
        p.status.*r.position = 0.0;
        p.SetAutoVariableGeometryWing(0);
        r.command(p);
        int steps = (int)(r.seconds / kSubStep + 0.5);
        for (int i = 0; i < steps - 1; ++i) {
            Step(p);
        }
        EXPECT_LT(p.status.*r.position, 1.0) << r.name;
        Step(p);
        EXPECT_NEAR(1.0, p.status.*r.position, 1e-9) << r.name;
    }
}

// A step accelerates the airplane by the force on it over what it weighs
// after the step's own burn, two missiles of 90 kg on board, and its load
// factor is the force along its up axis over that weight. Before the burn it
// weighs about 1e-6 more, which leaves the velocity 1e-7 m/s apart.
TEST(FlightStep, AcceleratesAndLoadsByTheWeightAfterItsBurn)
{
    const double dt = 0.1;
    AvAirplaneProperty p;
    LoadSample(p, "navyjet");
    StartFlying(p, 3000.0, 150.0);
    p.weapons.numAIM9 = 2;
    p.SetThrottle(1.0);
    Step(p, dt);
    const double fuelBefore = p.status.fuel;
    const KwVec3 v0 = p.status.velocity;
    Step(p, dt);
    ASSERT_GT(fuelBefore - p.status.fuel, 1e-3);
    const double m = p.data.weightClean + p.status.fuel + p.status.payload + p.weapons.smokeOil + 2.0 * 90.0;
    const KwVec3 expected = v0 + (p.status.aeroForce / m + KwVec3(0.0, -avGravity, 0.0)) * dt;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(expected[i], p.status.velocity[i], 1e-10) << i;
    }
    KwVec3 up;
    p.GetAttitude().ComputeUp(up);
    EXPECT_NEAR(KwDot3(p.status.aeroForce, up) / (m * avGravity), p.status.loadFactorHistory[0], 1e-11);
}

// Fixed gear stays down whatever is commanded; on the ground the gear
// cannot be raised.
TEST(FlightStep, FixedGearStaysDownAndGearStaysDownOnTheGround)
{
    AvAirplaneProperty p;
    Load(p, aerotest::kTrainerData);
    StartFlying(p, 1000.0, 50.0);
    p.controls.landingGearControl = 0.0;
    Step(p);
    EXPECT_EQ(1.0, p.GetLandingGear());

    AvAirplaneProperty q;
    LoadSample(q, "teamjet");
    StartOnGround(q, 0.0);
    EXPECT_EQ(1, q.SetLandingGear(0.0));
    EXPECT_EQ(1.0, q.controls.landingGearControl);
}

// An overrun airplane is held: no speed, no thrust, engine cut.
TEST(FlightStep, OverrunHoldsTheAirplaneStill)
{
    AvAirplaneProperty p;
    LoadSample(p, "bizjet");
    StartOnGround(p, 20.0);
    p.SetThrottle(1.0);
    p.Overrun();
    for (int i = 0; i < 40; ++i) {
        Step(p);
    }
    EXPECT_EQ(AVSTATE_OVERRUN, p.GetAirplaneState());
    EXPECT_EQ(0.0, p.GetThrottle());
    EXPECT_NEAR(0.0, p.status.velocity.x(), 1e-12);
    EXPECT_NEAR(0.0, p.status.velocity.z(), 1e-12);
    EXPECT_NEAR(0.0, p.GetPosition().z(), 1e-9);
}

// ---- carrier deck ------------------------------------------------------

// A carrier lying still at the origin along +z: a deck 30 m wide from
// z = -150 to +150 at height 20, the wire zone over its first 100 m, the
// catapult over z = 0 to 90 near the middle.
class TestCarrier
{
public:
    explicit TestCarrier(const char *name) : folder(name)
    {
        folder.Write("deck.srf", aerotest::DeckRectangle(-15, 15, -150, 150, height));
        folder.Write("wire.srf", aerotest::DeckRectangle(-15, 15, -150, -50, height));
        folder.Write("catapult.srf", aerotest::DeckRectangle(-15, 15, 0, 90, height));
        folder.Write("carrier.acp", folder.File("deck.srf") + "\n" + folder.File("wire.srf") + "\n" +
                                        folder.File("catapult.srf") + "\ncarrier.dnm\n");
        ground.data.hitRadius = 200.0;
        loaded = ground.LoadAircraftCarrier(folder.File("carrier.acp").c_str());
    }
    AvAircraftCarrierProperty &Part()
    {
        return *ground.GetAircraftCarrierProperty();
    }
    int Carries(AvAirplaneProperty &p)
    {
        return Part().IsOccupant(&p);
    }

    const double height = 20.0;
    aerotest::ScratchFolder folder;
    AvGroundProperty ground;
    int loaded;
};

void StartOnDeck(AvAirplaneProperty &p, const TestCarrier &carrier, double x, double z, double speed)
{
    StartOnGround(p, speed);
    p.SetPosition(KwVec3(x, carrier.height + p.GetLandingGearHeight(), z));
    p.SavePreviousState();
}

// The sample navy jet standing on the deck of the loaded carrier.
void ParkNavyJet(AvAirplaneProperty &p, const TestCarrier &carrier, double x, double z)
{
    ASSERT_EQ(1, carrier.loaded);
    LoadSample(p, "navyjet");
    StartOnDeck(p, carrier, x, z, 0.0);
}

void StepOverDeck(AvAirplaneProperty &p, TestCarrier &carrier)
{
    AvGroundProperty *carriers[] = {&carrier.ground};
    p.Move(kSubStep, carriers, 1, kCalm);
}

// The wire takes the airplane's own speed off each second, so from v it
// rolls at most v x 1 s after the catch; the brakes only shorten that.
// Rolled onto the deck, or flown onto it sinking at 2 m/s, the airplane is
// caught and stops on the deck as one of the carrier's occupants.
TEST(CarrierDeck, WireStopsTheAirplaneWithinOneSecondOfItsSpeed)
{
    struct Row
    {
        const char *name;
        double above, sink;  // m above the deck, m/s downward at the start
    } rows[] = {{"rolling onto the wire", 0.0, 0.0}, {"flown onto the deck", 0.3, 2.0}};
    for (const Row &r : rows) {
        TestCarrier carrier("deckwire");
        ASSERT_EQ(1, carrier.loaded);
        AvAirplaneProperty p;
        LoadSample(p, "navyjet");
        double v = 1.1 * p.GetLandingSpeed();
        StartOnDeck(p, carrier, 0.0, -140.0, v);
        if (r.above > 0.0) {
            p.status.airplaneState = AVSTATE_FLYING;
            p.SetPosition(p.GetPosition() + KwVec3(0.0, r.above, 0.0));
            p.SetVelocity(KwVec3(0.0, -r.sink, v));
            p.SavePreviousState();
        }
        p.SetBrake(1.0);
        p.status.brake = 1.0;
        double caughtAt = 0.0;
        for (int i = 0; i < (int)(60.0 / kSubStep) && p.GetAirplaneState() != AVSTATE_STOPPED; ++i) {
            StepOverDeck(p, carrier);
            if (r.above == 0.0) {
                ASSERT_EQ(&carrier.ground, p.GetCarrier()) << r.name;
            }
            if (p.contact.arrestingWireCaught == 1 && caughtAt == 0.0) {
                caughtAt = p.GetPosition().z();
            }
            if (p.GetCarrier() != nullptr) {
                EXPECT_EQ(1, p.contact.arrestingWireCaught) << r.name;
                EXPECT_EQ(0.0, p.GetThrottle()) << r.name;
            }
        }
        EXPECT_EQ(AVSTATE_STOPPED, p.GetAirplaneState()) << r.name;
        ASSERT_NE(0.0, caughtAt) << r.name << ": never caught";
        EXPECT_LT(p.GetPosition().z() - caughtAt, v * 1.0) << r.name;
        EXPECT_NEAR(carrier.height + p.GetLandingGearHeight(), p.GetPosition().y(), 0.05) << r.name;
        EXPECT_EQ(&carrier.ground, p.GetCarrier()) << r.name;
        EXPECT_EQ(1, carrier.Carries(p)) << r.name;
    }
}

// From rest the catapult adds nothing until the thrust has the airplane
// rolling; then dv/dt = T/m + 0.28 v. Without drag that reaches
// v = (a/c)(e^(ct) - 1) after x = (a/c^2)(e^(ct) - 1) - (a/c) t, which
// bounds the speed at the deck's end from above; the stall speed bounds
// it from below.
TEST(CarrierDeck, CatapultLaunchReachesFlyingSpeedByTheEndOfTheDeck)
{
    TestCarrier carrier("deckcatapult");
    AvAirplaneProperty p;
    ParkNavyJet(p, carrier, 0.0, 0.0);
    p.SetThrottle(1.0);
    double speedAtEnd = -1.0;
    bool engaged = false;
    for (int i = 0; i < (int)(30.0 / kSubStep) && speedAtEnd < 0.0; ++i) {
        StepOverDeck(p, carrier);
        engaged = engaged || p.contact.catapultEngaged == 1;
        if (p.GetCarrier() == nullptr) {
            speedAtEnd = p.GetSpeed();
        }
    }
    EXPECT_TRUE(engaged);
    ASSERT_GT(speedAtEnd, 0.0) << "never left the deck";
    double m = p.GetTotalWeight(), a = p.GetThrust(1.0, carrier.height, 0.0, 0) / m, c = 0.28;
    double t = 0.0;
    while ((a / (c * c)) * (exp(c * t) - 1.0) - (a / c) * t < 150.0) {
        t += 0.001;
    }
    double upper = (a / c) * (exp(c * t) - 1.0);
    double qs = 0.5 * Density(carrier.height) * p.data.wingArea;
    const AvAirplaneData &d = p.data;
    double stall = sqrt(m * avGravity / (qs * (d.liftCoefficientAtZero + d.liftSlope * d.criticalAOAPositive)));
    EXPECT_GT(speedAtEnd, stall);
    EXPECT_LT(speedAtEnd, 1.02 * upper);
    EXPECT_EQ(0, carrier.Carries(p));
}

TEST(CarrierDeck, HoldsAndLinkFollowTheirRules)
{
    struct Row
    {
        const char *name;
        double z, brake, throttle;
        int wire, catapult;
    } rows[] = {
        {"hook down in the wire zone", -120.0, 1.0, 0.0, 1, 0},
        {"hook up in the wire zone", -120.0, 0.4, 0.0, 0, 0},
        {"throttle exactly 0.95 on the catapult", 10.0, 0.0, 0.95, 0, 1},
        {"throttle below 0.95 on the catapult", 10.0, 0.0, 0.9, 0, 0},
        {"full throttle outside the catapult", 120.0, 0.0, 1.0, 0, 0},
    };
    for (const Row &r : rows) {
        TestCarrier carrier("deckholds");
        AvAirplaneProperty p;
        ParkNavyJet(p, carrier, 0.0, r.z);
        p.status.brake = r.brake;
        p.status.throttle = r.throttle;
        AvGroundProperty *carriers[] = {&carrier.ground};
        p.UpdateCarrier(kSubStep, carriers, 1);
        EXPECT_EQ(&carrier.ground, p.GetCarrier()) << r.name;
        EXPECT_EQ(r.wire, p.contact.arrestingWireCaught) << r.name;
        EXPECT_EQ(r.catapult, p.contact.catapultEngaged) << r.name;
    }
}

TEST(CarrierDeck, LeavingTheDeckOrTheCarrierDropsTheLink)
{
    TestCarrier first("deckfirst"), second("decksecond");
    ASSERT_EQ(1, second.loaded);
    AvAirplaneProperty p;
    ParkNavyJet(p, first, 0.0, 0.0);
    AvGroundProperty *carriers[] = {nullptr, &first.ground, &second.ground};
    p.UpdateCarrier(kSubStep, carriers, 3);
    EXPECT_EQ(&first.ground, p.GetCarrier()) << "the first deck that accepts wins";
    EXPECT_EQ(1, first.Carries(p));
    EXPECT_EQ(0, second.Carries(p));

    p.SetPosition(KwVec3(0.0, first.height + p.GetLandingGearHeight() + 1.5, 0.0));
    p.UpdateCarrier(kSubStep, carriers, 3);
    EXPECT_EQ(nullptr, p.GetCarrier()) << "more than a metre above the deck";
    EXPECT_EQ(0, first.Carries(p));

    p.SetPosition(KwVec3(0.0, first.height + p.GetLandingGearHeight(), 0.0));
    p.UpdateCarrier(kSubStep, carriers, 3);
    ASSERT_EQ(&first.ground, p.GetCarrier());
    p.LeaveCarrier();
    EXPECT_EQ(nullptr, p.GetCarrier()) << "left on request";
    EXPECT_EQ(0, first.Carries(p));

    p.UpdateCarrier(kSubStep, carriers, 3);
    ASSERT_EQ(&first.ground, p.GetCarrier());
    first.ground.DeleteAircraftCarrier();
    p.UpdateCarrier(kSubStep, carriers, 1);
    EXPECT_EQ(nullptr, p.GetCarrier()) << "a lost carrier part drops the link";
    EXPECT_EQ(0, p.contact.arrestingWireCaught + p.contact.catapultEngaged);
}

// A parked airplane stays at its spot of a deck that sails at 10 m/s while
// turning at 2 degrees a second, and turns with it: the carrier's motion
// step carries it, its own step sees it standing still on the deck.
TEST(CarrierDeck, ParkedAirplaneMovesAndTurnsWithTheDeck)
{
    TestCarrier carrier("deckmoving");
    AvAirplaneProperty p;
    ParkNavyJet(p, carrier, 5.0, 30.0);
    p.SetBrake(1.0);
    p.status.brake = 1.0;
    for (int i = 0; i < 20; ++i) {  // settled on the deck
        StepOverDeck(p, carrier);
    }
    ASSERT_EQ(&carrier.ground, p.GetCarrier());
    KwVec3 spot;
    carrier.ground.GetAttitude().WorldToLocal(spot, p.GetPosition() - carrier.ground.GetPosition());
    double heading = p.GetAttitude().h();

    carrier.ground.status.velocity.Set(0.0, 0.0, 10.0);
    const double turnRate = 2.0 * kDegree;
    const double seconds = 20.0;
    for (int i = 0; i < (int)(seconds / kSubStep); ++i) {
        KwVec3 sail = carrier.ground.GetVelocity() * kSubStep;
        carrier.ground.SetPosition(carrier.ground.GetPosition() + sail);
        KwAttitude turned = carrier.ground.GetAttitude();
        turned.SetH(turned.h() + turnRate * kSubStep);
        carrier.ground.SetAttitude(turned);
        StepOverDeck(p, carrier);
        ASSERT_EQ(&carrier.ground, p.GetCarrier()) << "step " << i;
    }
    KwVec3 now;
    carrier.ground.GetAttitude().WorldToLocal(now, p.GetPosition() - carrier.ground.GetPosition());
    EXPECT_NEAR(0.0, (now - spot).Length(), 0.05);
    EXPECT_NEAR(heading + turnRate * seconds, p.GetAttitude().h(), 1e-3);
    EXPECT_GT(carrier.ground.GetPosition().Length(), 0.9 * 10.0 * seconds);
    EXPECT_LT(p.GetSpeed(), 0.1) << "no motion of its own on the deck";
    EXPECT_EQ(AVSTATE_STOPPED, p.GetAirplaneState());
}

// The fourth-order step converges: ten steps of 0.2 s land within 2 cm of
// two hundred steps of 0.01 s on a pulled, rolling glide, where the
// first-order flight step of 0.2 s is more than twenty times as far off.
TEST(FlightStep, RungeKuttaConvergesWithTheStepLength)
{
    auto glide = [](AvAirplaneProperty &p) {
        LoadSample(p, "bizjet");
        StartFlying(p, 2000.0, 120.0);
        p.controls.elevator = 0.3;
        p.controls.aileron = 0.2;
        p.status.airDensity = Density(2000.0);
    };
    AvAirplaneProperty coarse, fine, euler;
    glide(coarse);
    glide(fine);
    glide(euler);
    for (int i = 0; i < 10; ++i) {
        coarse.MoveRungeKutta(0.2);
        coarse.UpdateMatrix();
        euler.Move(0.2, nullptr, 0, kCalm);
    }
    for (int i = 0; i < 200; ++i) {
        fine.MoveRungeKutta(0.01);
        fine.UpdateMatrix();
    }
    double error = (coarse.GetPosition() - fine.GetPosition()).Length();
    EXPECT_LT(error, 0.02);
    EXPECT_GT((euler.GetPosition() - fine.GetPosition()).Length(), 20.0 * error);
    EXPECT_NEAR(fine.GetAttitude().b(), coarse.GetAttitude().b(), 1e-3);
}

// The wind carries a flying airplane along; on the ground it fades with the
// fifth power of the speed over MANESPD2, so a parked airplane stays put.
// Pending network corrections are spread over their remaining time.
TEST(FlightStep, WindDriftAndPositionCorrections)
{
    const KwVec3 wind(3.0, 0.0, -2.0);
    struct Row
    {
        const char *name;
        bool onGround;
        double speedFactor;  // of MANESPD2
        double drift;        // fraction of wind x time
    } rows[] = {{"flying", false, 1.0, 1.0}, {"parked", true, 0.0, 0.0}, {"rolling at half", true, 0.5, 1.0 / 32.0}};
    for (const Row &r : rows) {
        AvAirplaneProperty calm, windy;
        for (AvAirplaneProperty *p : {&calm, &windy}) {
            LoadSample(*p, "teamjet");
            if (r.onGround) {
                StartOnGround(*p, r.speedFactor * p->GetManeuverSpeed2());
            } else {
                StartFlying(*p, 3000.0, p->GetCruiseSpeed());
            }
        }
        AvWeather weather;
        weather.SetWind(wind);
        calm.Move(kSubStep, nullptr, 0, kCalm);
        windy.Move(kSubStep, nullptr, 0, weather);
        KwVec3 d = windy.GetPosition() - calm.GetPosition();
        EXPECT_NEAR(r.drift * wind.x() * kSubStep, d.x(), 1e-3 * kSubStep) << r.name;
        EXPECT_NEAR(r.drift * wind.z() * kSubStep, d.z(), 1e-3 * kSubStep) << r.name;
    }

    AvAirplaneProperty plain, corrected;
    for (AvAirplaneProperty *p : {&plain, &corrected}) {
        LoadSample(*p, "navyjet");
        StartFlying(*p, 3000.0, 200.0);
    }
    corrected.status.positionCorrection[1].Set(10.0, 0.0, 0.0);
    corrected.status.positionCorrectionTime[1] = 4.0 * kSubStep;
    for (int i = 1; i <= 5; ++i) {
        plain.Move(kSubStep, nullptr, 0, kCalm);
        corrected.Move(kSubStep, nullptr, 0, kCalm);
        double expected = i < 4 ? 2.5 * i : 10.0;
        EXPECT_NEAR(expected, corrected.GetPosition().x() - plain.GetPosition().x(), 1e-9) << "step " << i;
    }
}

// A wing beyond its critical angle stalls; back up more than a metre above
// the ground the next step flies again until the test finds the angle
// outside once more. An airplane hanging on upward thrust below MANESPD1
// does not stall.
TEST(FlightStep, StallComesAndGoesWithTheAngleOfAttack)
{
    AvAirplaneProperty p;
    LoadSample(p, "teamjet");
    StartFlying(p, 2000.0, 100.0);
    double beyond = p.data.criticalAOAPositive + 2.0 * kDegree;
    p.SetVelocity(KwVec3(0.0, -100.0 * sin(beyond), 100.0 * cos(beyond)));
    Step(p);
    EXPECT_EQ(AVSTATE_STALL, p.GetAirplaneState());
    p.SetVelocity(KwVec3(0.0, 0.0, 100.0));
    Step(p);
    EXPECT_EQ(AVSTATE_FLYING, p.GetAirplaneState());

    AvAirplaneProperty hover;
    Load(hover, aerotest::kFullData);  // thrust vectored up to (0, 0.5, 1)
    hover.data.thrustDirection1.Set(0.0, 1.0, 0.0);
    StartFlying(hover, 2000.0, 5.0);
    hover.status.nozzle = 1.0;
    hover.controls.thrustVectorControl = 1.0;
    hover.SetVelocity(KwVec3(0.0, -5.0, 0.1));
    Step(hover);
    EXPECT_EQ(AVSTATE_FLYING, hover.GetAirplaneState());
}

// A slow airplane on the ground settles onto its three gear points: put
// down nose high, it comes to rest level with every wheel on the ground.
TEST(FlightStep, SlowAirplaneSettlesLevelOntoItsGear)
{
    for (const SdJet &jet : SdJets()) {
        AvAirplaneProperty p;
        LoadSample(p, jet.stem);
        StartOnGround(p, 0.0);
        p.SetPositionAndAttitude(KwVec3(0.0, p.GetLandingGearHeight() + 0.5, 0.0), KwAttitude(0.3, 4.0 * kDegree, 2.0 * kDegree));
        p.SetBrake(1.0);
        for (int i = 0; i < 400; ++i) {
            Step(p);
        }
        EXPECT_EQ(AVSTATE_STOPPED, p.GetAirplaneState()) << jet.stem;
        EXPECT_NEAR(0.0, p.GetAttitude().p(), 0.1 * kDegree) << jet.stem;
        EXPECT_NEAR(0.0, p.GetAttitude().b(), 0.1 * kDegree) << jet.stem;
        for (const KwVec3 &g : {p.data.leftGear, p.data.rightGear, p.data.wheelGear}) {
            KwVec3 w;
            p.GetMatrix().Transform(w, g, 1.0);
            EXPECT_NEAR(0.0, w.y(), 0.02) << jet.stem;
        }
    }
}

// Rolling backward the wheels keep the airplane on its axis, backward.
TEST(FlightStep, RollingBackwardStaysOnTheAxis)
{
    AvAirplaneProperty p;
    LoadSample(p, "bizjet");
    StartOnGround(p, 0.0);
    p.status.airplaneState = AVSTATE_ONGROUND;
    p.SetVelocity(KwVec3(0.5, 0.0, -3.0));
    for (int i = 0; i < 20; ++i) {
        Step(p);
    }
    KwVec3 local;
    p.GetAttitude().WorldToLocal(local, p.status.velocity);
    EXPECT_LT(local.z(), -2.0);
    EXPECT_NEAR(0.0, local.x(), 1e-9);
    EXPECT_NEAR(0.0, p.GetAOA(), 1e-9);
}

// Empty tanks: no thrust, the throttle forced shut; a spinning wreck that
// reaches the ground is dead; the propeller turns a little every step.
TEST(FlightStep, EmptyTanksSpinsAndThePropeller)
{
    AvAirplaneProperty p;
    LoadSample(p, "navyjet");
    StartFlying(p, 3000.0, 150.0);
    p.status.fuel = 0.0;
    p.SetThrottle(1.0);
    p.status.throttle = 1.0;
    Step(p);
    EXPECT_EQ(0.0, p.GetThrottle());
    KwVec3 local;
    p.GetInverseMatrix().Transform(local, p.status.aeroForce, 0.0);
    EXPECT_LT(local.z(), 0.0) << "drag only";

    double before = p.status.propellerAngle;
    p.Move(0.0, nullptr, 0, kCalm);
    EXPECT_NEAR(0.06283185307179587, p.status.propellerAngle - before, 1e-15);

    AvAirplaneProperty spin;
    LoadSample(spin, "teamjet");
    StartFlying(spin, 200.0, 60.0);
    spin.SetAirplaneState(AVSTATE_DEADSPIN, 1);
    for (int i = 0; i < (int)(60.0 / kSubStep) && spin.GetAirplaneState() == AVSTATE_DEADSPIN; ++i) {
        Step(spin);
    }
    EXPECT_EQ(AVSTATE_DEAD, spin.GetAirplaneState());
    EXPECT_EQ(1, spin.GetStateCause());
    EXPECT_EQ(0, spin.GetTouchdownFlag());
}

}  // namespace
