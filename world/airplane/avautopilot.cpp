// The base autopilot: its fields, the default answers of its virtual
// operations, the per-step driver and the three emergency manoeuvres that
// every class shares.

#include "world/airplane/avautopilot.h"

#include <math.h>

#include "core/kwconstants.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwtrig.h"
#include "geometry/scenery/kwflightfilekeys.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanestate.h"
#include "world/airplane/avautopilotmath.h"
#include "world/records/avintentionkeys.h"

KwInterfaceSlot<AvAutopilotTerrain> avAutopilotTerrain;

double AvAutopilotTerrain::GetFieldElevation(const AvAutopilotSimulation *, double, double)
{
    return 0.0;
}

double AvAutopilotTerrain::GetHighestFieldElevation(const AvAutopilotSimulation *)
{
    return HUGE_VAL;
}

// The elevation is overwritten with 0 even though the answer is 0 (unknown), so a caller cannot
// keep an earlier value across this call; RunOneStep replaces it straight away with
// GetFieldElevation.
int AvAutopilotTerrain::GetLevelFieldElevation(const AvAutopilotSimulation *, double &elevation)
{
    elevation = 0.0;
    return 0;
}

// Until RunOneStep or SetFieldElevation supplies an elevation, heights are measured from y = 0.
AvAutopilot::AvAutopilot()
    : emergencyMode(AVEMERGENCY_NONE), minimumAltitude(330.0), pathAngleIntegral(0.0), pathAnglePrevious(0.0),
      previousBearing(0.0), pitchIntegral(0.0), pitchPrevious(0.0), negativeGTime(0.0), rollOverTimeLeft(0.0),
      rollOverUp(0.0, 1.0, 0.0), fieldElevation(0.0)
{
}

// Delegating first gives each field its default, so a field left out of the assignment below would
// hold that default in a copy instead of garbage.
AvAutopilot::AvAutopilot(const AvAutopilot &other) : AvAutopilot()
{
    *this = other;
}

// The fields are listed by hand: a new field must be added here as well as in the constructor, or
// copies lose it without any error.
AvAutopilot &AvAutopilot::operator=(const AvAutopilot &other)
{
    emergencyMode = other.emergencyMode;
    minimumAltitude = other.minimumAltitude;
    pathAngleIntegral = other.pathAngleIntegral;
    pathAnglePrevious = other.pathAnglePrevious;
    previousBearing = other.previousBearing;
    pitchIntegral = other.pitchIntegral;
    pitchPrevious = other.pitchPrevious;
    negativeGTime = other.negativeGTime;
    rollOverTimeLeft = other.rollOverTimeLeft;
    rollOverUp = other.rollOverUp;
    fieldElevation = other.fieldElevation;
    return *this;
}

AvAutopilot::~AvAutopilot()
{
}

int AvAutopilot::GetType() const
{
    return AVAUTOPILOT_BASE;
}

int AvAutopilot::GetPlayerControlMask() const
{
    return 0;
}

// 1 means success. With these defaults a base pilot still handles emergencies through RunOneStep
// but otherwise commands nothing.
int AvAutopilot::MakeDecision(AvAirplane &, AvAutopilotSimulation *, double)
{
    return 1;
}

int AvAutopilot::ApplyControl(AvAirplane &, AvAutopilotSimulation *, double)
{
    return 1;
}

int AvAutopilot::ReservedQuery() const
{
    return 0;
}

int AvAutopilot::MissionAccomplished(AvAirplane &, AvAutopilotSimulation *) const
{
    return 0;
}

int AvAutopilot::GetLandingPhase() const
{
    return -1;
}

AvGround *AvAutopilot::GetIlsGround(const AvAutopilotSimulation *) const
{
    return nullptr;
}

unsigned AvAutopilot::GetIlsGroundKey() const
{
    return AVEXISTENCE_NO_KEY;
}

int AvAutopilot::GetAirshowStatus(AvAirshowStatus &) const
{
    return 0;
}

int AvAutopilot::GetDogfightStatus(AvDogfightStatus &) const
{
    return 0;
}

int AvAutopilot::SaveIntention(FILE *fp, const AvAutopilotSimulation *) const
{
    fprintf(fp, "%s\n", AvIntentionKeywordText(AVINTENTIONKEY_NOTHING_));
    return 1;
}

// The step in which an emergency starts runs neither the decision nor the
// control: the manoeuvre begins with the next step.
int AvAutopilot::RunOneStep(AvAirplane &airplane, AvAutopilotSimulation *sim, double step)
{
    const KwVec3 &p = airplane.GetPosition();
    AvAutopilotTerrain &terrain = avAutopilotTerrain.Get();
    // A level terrain writes fieldElevation directly and spares the lookup at the airplane's x and
    // z. This has to come before the emergency code, which measures its heights from this field.
    if (terrain.GetLevelFieldElevation(sim, fieldElevation) != 1) {
        fieldElevation = terrain.GetFieldElevation(sim, p.x(), p.z());
    }
    // An emergency under way replaces both the decision and the control step. Even when the
    // manoeuvre ends in this call, normal flying resumes only in the next step, after a fresh
    // CheckEmergency.
    if (emergencyMode != AVEMERGENCY_NONE) {
        return ControlEmergency(airplane);
    }
    // The return value is ignored; only emergencyMode tells whether something was found, so an
    // override has to set that field.
    CheckEmergency(airplane);
    if (emergencyMode != AVEMERGENCY_NONE) {
        return 1;
    }
    if (MakeDecision(airplane, sim, step) != 1) {
        return 0;
    }
    return ApplyControl(airplane, sim, step) == 1 ? 1 : 0;
}

double AvAutopilot::GetHeightAboveField(const AvAirplane &airplane) const
{
    return airplane.GetPosition().y() - fieldElevation;
}

double AvAutopilot::GetPullUpAltitude(double minimum, const AvAirplane &airplane)
{
    KwVec3 v;
    airplane.GetProperty().GetVelocity(v);
    const double pitch = airplane.GetAttitude().p();
    // The faster the sink and the steeper the dive, the earlier the pull-up. With minimum 330,
    // pitch -30 degrees and a sink of 50 m/s the result is 33 + 165 + 250 = 448 m; in level flight
    // or a climb it is the floor of 33 m.
    const double h = 33.0 + minimum * sin(-pitch) - 5.0 * v.y();
    return h > 33.0 ? h : 33.0;
}

int AvAutopilot::CheckEmergency(AvAirplane &airplane)
{
    const AvAirplaneProperty &prop = airplane.GetProperty();
    // Speed is tested first, so a slow or stalled airplane gets speed recovery even when it is
    // also too low. This check never selects AVEMERGENCY_ATTITUDE.
    if (prop.GetSpeed() < prop.GetManeuverSpeed1() || prop.GetAirplaneState() == AVSTATE_STALL) {
        emergencyMode = AVEMERGENCY_SPEED;
    } else if (GetPullUpAltitude(minimumAltitude, airplane) > GetHeightAboveField(airplane)) {
        emergencyMode = AVEMERGENCY_PULLUP;
    }
    return 1;
}

int AvAutopilot::ControlEmergency(AvAirplane &airplane)
{
    switch (emergencyMode) {
    case AVEMERGENCY_PULLUP:
        // The same minimumAltitude that triggered the pull-up is passed on, so entry and exit are
        // judged by one formula.
        PullUp(airplane, minimumAltitude);
        break;
    case AVEMERGENCY_ATTITUDE:
        RecoverAttitude(airplane);
        break;
    case AVEMERGENCY_SPEED:
        RecoverSpeed(airplane);
        break;
    }
    return 1;
}

namespace {

// Full power: speed controller off, throttle 1, afterburner as asked.
void Power(AvAirplaneProperty &prop, double throttle, int afterburner)
{
    // The speed controller is cleared first so that the fixed throttle stands. Callers also pass
    // 0.0, to cut the power in steep dives.
    prop.ClearSpeedController();
    prop.SetThrottle(throttle);
    prop.SetAfterburner(afterburner);
}

}  // namespace

// Picks a command from the present pitch and bank on each call and remembers no stage, so the
// airplane moves from one branch to the next as its nose comes up.
void AvAutopilot::PullUp(AvAirplane &airplane, double minimum)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    const double p = airplane.GetAttitude().p();
    const double b = airplane.GetAttitude().b();
    const double height = GetHeightAboveField(airplane);
    if (height > 3.0 && prop.GetAirplaneState() == AVSTATE_FLYING) {
        prop.SetLandingGear(0.0);
    }
    // Near the vertical, bank is a poor guide, so the roll is left alone and zero load lets the
    // nose fall back.
    if (p > AvDeg(70.0)) {
        prop.ClearBankController();
        prop.SetAileron(0.0);
        Power(prop, 1.0, 1);
        prop.SetSpoiler(0.0);
        prop.SetGController(0.0);
    } else if (p > AvDeg(-5.0)) {
        double target;
        if (height > 33.0) {
            const double degrees = prop.GetSpeed() - 45.0;
            // One degree of pitch for each m/s above 45, held between 15 and 30: 70 m/s gives 25
            // degrees, so a slow airplane climbs at a shallower angle.
            target = AvDeg(degrees < 15.0 ? 15.0 : (degrees > 30.0 ? 30.0 : degrees));
        } else {
            // Close to the ground the pitch stays at 95 percent of the tail-strike angle.
            target = prop.GetTailStrikeAngle(0.95);
        }
        prop.ClearGController();
        prop.SetPitchController(target);
        prop.SetBankController(0.0, avNoRollRateLimit);
        Power(prop, 1.0, 1);
        prop.SetSpoiler(0.0);
    } else if (p < AvDeg(-70.0)) {
        // In a near-vertical dive any bank pulls out equally well, so the pull starts at once,
        // with the power off to keep the speed from building.
        prop.ClearBankController();
        prop.SetAileron(0.0);
        Power(prop, 0.0, 0);
        prop.SetGController(8.0);
    } else if (fabs(b) <= AvDeg(30.0)) {
        prop.SetAileron(0.0);
        Power(prop, 1.0, 0);
        prop.SetGController(8.0);
    } else {
        // Level the wings first; the pull comes on a later step.
        prop.ClearGController();
        prop.SetElevator(0.0);
        prop.SetBankController(0.0, avNoRollRateLimit);
        Power(prop, 0.0, 0);
    }
    // The extra 66 m keeps the manoeuvre from switching on and off around the trigger height: in
    // level flight it starts below 33 m and ends only above 99 m.
    if (height > GetPullUpAltitude(minimum, airplane) + 66.0) {
        emergencyMode = AVEMERGENCY_NONE;
        prop.ClearAllController();
    }
}

// Steep attitudes are pulled through at 8 G; once the nose is within 70 degrees of the horizon,
// the bank and pitch controllers bring it level.
void AvAutopilot::RecoverAttitude(AvAirplane &airplane)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    const double p = airplane.GetAttitude().p();
    if (p > AvDeg(70.0)) {
        prop.SetAileron(0.0);
        prop.SetGController(8.0);
        Power(prop, 1.0, 1);
    } else if (p < AvDeg(-70.0)) {
        prop.SetAileron(0.0);
        prop.SetGController(8.0);
        Power(prop, 0.0, 0);
    } else {
        // With the nose more than 30 degrees up the airplane is rolled inverted, so that it can
        // come down to the horizon under positive load; lower than that, the wings are levelled.
        prop.SetBankController(p > AvDeg(30.0) ? KW_PI : 0.0, avNoRollRateLimit);
        prop.SetPitchController(0.0);
    }
    // Only pitch ends the recovery; bank is not tested.
    if (AvDeg(-5.0) < p && p < AvDeg(5.0)) {
        emergencyMode = AVEMERGENCY_NONE;
        prop.ClearBankController();
        prop.ClearPitchController();
        prop.ClearGController();
    }
}

void AvAutopilot::RecoverSpeed(AvAirplane &airplane)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    prop.ClearBankController();
    prop.ClearPitchController();
    prop.ClearGController();
    // Neutral elevator and ailerons spend no energy on manoeuvring while full power builds speed.
    prop.SetElevator(0.0);
    prop.SetAileron(0.0);
    Power(prop, 1.0, 1);
    // The margin of 1.2 over the entry speed prevents an immediate relapse: a limit of 60 m/s is
    // left only above 72 m/s.
    if (prop.GetSpeed() > 1.2 * prop.GetManeuverSpeed1() && prop.GetAirplaneState() != AVSTATE_STALL) {
        emergencyMode = AVEMERGENCY_NONE;
    }
}

double AvAutopilot::GetRelativeBank(const KwAttitude &attitude, const KwAttitude &reference)
{
    KwVec3 up, local;
    attitude.ComputeUp(up);
    // Seen in the reference's frame, the up vector's lean in the x-y plane is the bank: 0 when it
    // matches the reference's up, positive when it leans toward -x.
    reference.WorldToLocal(local, up);
    return KwAtan2(-local.x(), local.y());
}

int AvAutopilot::GetAttitudeRelativeToAirplane(KwAttitude &out, const KwAttitude &attitude,
                                                const AvAirplane &airplane)
{
    KwVec3 forward, up;
    attitude.ComputeForward(forward);
    attitude.ComputeUp(up);
    KwMatrix4x4 m;
    airplane.GetAttitude().GetMatrix(m);
    // Inverting the airplane's matrix makes it take world directions into the airplane's frame.
    m.Invert();
    KwVec3 f, u;
    // The last argument 0.0 leaves out translation, since these are directions and not points.
    // Both vectors are needed because forward alone would leave the bank open.
    m.Transform(f, forward, 0.0);
    m.Transform(u, up, 0.0);
    out.AlignToForwardAndUp(f, u);
    return 1;
}

// Numbers keep nine significant digits, so a block reads back the same.
int AvAutopilot::SaveIntentionBlock(FILE *fp, const AvAutopilotSimulation *sim) const
{
    fprintf(fp, "%s\n", KwFlightFileKeywordText(KWFLIGHTKEY_INTENTIO));
    // Of the base fields only minimumAltitude is written; emergency and controller state is not
    // saved.
    fprintf(fp, "%s %.9g\n", AvIntentionKeywordText(AVINTENTIONKEY_MINIALTI), minimumAltitude);
    SaveIntention(fp, sim);
    fprintf(fp, "%s\n", AvIntentionKeywordText(AVINTENTIONKEY_ENDINTEN));
    return 1;
}
