// The ground attack's control step: turning onto the target, the run-in,
// the dive with its firing windows, level bombing with the release on the
// predicted impact, the evasion, the extension, and the circle flown
// without a target.

#include <math.h>

#include "autopilot/avgroundattack.h"
#include "geometry/kwtrig.h"
#include "simulation/avautopilotsimulation.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avautopilotmath.h"
#include "world/data/avunits.h"
#include "world/ground/avground.h"
#include "world/sky/avweather.h"
#include "world/weapons/avweaponholder.h"
#include "world/weapons/avweapontype.h"

namespace {

const double kRunInHeight = 1515.0;   // m above the field
const double kDiveReach = 7000.0;     // m: farther out the dive waits at the run-in height
const double kBayOpenReach = 1500.0;  // m from the predicted impact to the target
const double kStickReach = 200.0;     // m: a heavy bomber's stick starts
const double kStickSpacing = 60.0;    // m between the bombs of a stick
const double kReleaseCircle = 30.0;   // m: a single bomb goes as the impact crosses it
const double kNoTargetHeight = 3000.0;

// One firing window of the dive: the button pressed once per band of
// distance inside it, the pass over once nearer than its near edge.
struct GroundAttackWindow
{
    int kind;
    double nearEdge, farEdge, band;  // m; a band of 0 fires every step
};

const GroundAttackWindow kWindows[] = {
    {AVWEAPON_AGM65, 2850.0, 3050.0, 100.0},
    {AVWEAPON_ROCKET, 2350.0, 2550.0, 40.0},
    {AVWEAPON_GUN, 550.0, 700.0, 0.0},
};

int IsHeavyBomber(const AvAirplane &a)
{
    const int c = a.GetProperty().GetAirplaneCategory();
    return c == AVCATEGORY_HEAVYBOMBER || c == AVCATEGORY_WW2BOMBER ? 1 : 0;
}

double LevelDistance(const KwVec3 &a, const KwVec3 &b)
{
    const double dx = a.x() - b.x(), dz = a.z() - b.z();
    return sqrt(dx * dx + dz * dz);
}

void PressWindowButton(AvAirplaneProperty &p, int kind, int on)
{
    switch (kind) {
    case AVWEAPON_AGM65: p.SetFireAGMButton(on); break;
    case AVWEAPON_ROCKET: p.SetFireRocketButton(on); break;
    default: p.SetFireGunButton(on); break;
    }
}

}  // namespace

int AvGroundAttack::ApplyControl(AvAirplane &airplane, AvAutopilotSimulation *sim, double step)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    p.SetAllButtons(0);
    if (airplane.IsReplaying() != 1) {
        p.SetShowVelocityIndicator(1);
    }
    p.SetDispenseFlareButton(warning.flareRequest);
    if (p.IsOnGround() != 1) {
        p.SetLandingGear(0.0);
    }
    const double distance = geometry.headingFrameHorizontal.Length();
    KwVec3 impact = previousImpactPoint;
    p.ComputeBombImpactPoint(impact, sim->GetWeather().GetWind());
    if (phase != AVGROUNDATTACK_LEVEL_BOMBING) {
        p.SetBombBayDoor(0.0);
    }
    const AvGround *target = GetTarget(sim);
    if (target == nullptr || target->IsAlive() != 1) {
        ControlLevelTurn(airplane, sim, GetFieldElevation() + kNoTargetHeight, AvDeg(90.0));
        p.SetSpeedController(0.6 * p.GetCruiseSpeed());
    } else if (phase == AVGROUNDATTACK_EXTEND) {
        ControlExtend(airplane);
    } else {
        ControlPass(airplane, sim, distance, impact, *target);
    }
    p.ComputeAutoRudder(step);
    previousDistance = distance;
    previousImpactPoint = impact;
    return 1;
}

// Banked toward the target at a set speed, then the phase's own commands.
void AvGroundAttack::ControlPass(AvAirplane &airplane, AvAutopilotSimulation *sim, double distance,
                                 const KwVec3 &impact,
                                 const AvGround &target)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    const double cosBank = cos(airplane.GetAttitude().b());
    const double n = cosBank < 0.1 ? 5.0 : KwClamp(1.0 / cosBank, 0.1, 5.0);
    const KwVec3 &level = geometry.headingFrameHorizontal;
    const double limit = IsAgile(airplane, 0) == 1 ? AvDeg(80.0) : AvDeg(60.0);
    double bank = KwClamp(5.0 * KwAtan2(-level.x(), level.z()), -limit, limit);
    bank = p.GetG() <= 0.0 ? -bank : bank;
    p.SetBankController(bank, avNoRollRateLimit);
    p.SetSpeedController(150.0);
    switch (phase) {
    case AVGROUNDATTACK_RUN_IN: ControlRunIn(airplane, n); break;
    case AVGROUNDATTACK_DIVE: ControlDive(airplane, n, distance); break;
    case AVGROUNDATTACK_LEVEL_BOMBING: ControlLevelBombing(airplane, impact, target); break;
    case AVGROUNDATTACK_EVADE_LEFT: case AVGROUNDATTACK_EVADE_RIGHT: ControlEvasion(airplane, sim); break;
    default: break;
    }
}

void AvGroundAttack::ControlRunIn(AvAirplane &airplane, double loadFactor)
{
    const double pitch = airplane.GetAttitude().p();
    double w = KwClamp((kRunInHeight - GetHeightAboveField(airplane)) / 33.0, -2.0, 2.0);
    w = pitch > AvDeg(15.0) ? -0.8 : (pitch < AvDeg(-15.0) ? 2.0 : w);
    airplane.GetProperty().SetGController(loadFactor + w);
}

// Down the line of sight to the target, a little steeper by the angle of
// attack; the weapon of the pass fires inside its window.
void AvGroundAttack::ControlDive(AvAirplane &airplane, double loadFactor, double distance)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    const double pitch = airplane.GetAttitude().p();
    if (distance < kDiveReach) {
        const double dive = KwClamp(KwAtan2(geometry.headingFrame.y(), distance) + p.GetAOA(), AvDeg(-30.0), 0.0);
        p.SetGController(loadFactor + KwClamp(10.0 * (dive - pitch), -2.0, 2.0));
    } else {
        p.SetPitchController(KwClamp((kRunInHeight - GetHeightAboveField(airplane)) / 100.0 * AvDeg(10.0),
                                     AvDeg(-10.0), AvDeg(10.0)));
    }
    for (const GroundAttackWindow &w : kWindows) {
        if (w.kind != weapon) {
            continue;
        }
        const int newBand = w.band <= 0.0 || floor(distance / w.band) != floor(previousDistance / w.band);
        if (w.nearEdge < distance && distance < w.farEdge && newBand) {
            PressWindowButton(p, w.kind, 1);
        }
        if (distance < w.nearEdge) {
            passDone = 1;
            PressWindowButton(p, w.kind, 0);
        }
    }
}

// Level at the release height; the bay opens as the predicted impact comes
// near, and the bomb goes as it crosses the circle round the target (a
// heavy bomber lays a stick across it).
void AvGroundAttack::ControlLevelBombing(AvAirplane &airplane, const KwVec3 &impact, const AvGround &target)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    p.SetPitchController(
        KwClamp((releaseAltitude - GetHeightAboveField(airplane)) / 300.0 * AvDeg(3.0), 0.0, AvDeg(3.0)));
    const double before = LevelDistance(previousImpactPoint, target.GetPosition());
    const double now = LevelDistance(impact, target.GetPosition());
    if (before < kBayOpenReach) {
        p.SetBombBayDoor(1.0);
    }
    int release;
    if (IsHeavyBomber(airplane) == 1) {
        release = before < kStickReach && floor(now / kStickSpacing) != floor(before / kStickSpacing);
    } else {
        release = (now - kReleaseCircle) * (before - kReleaseCircle) < 0.0;
    }
    if (release) {
        p.SetFireWeaponButton(1);
    }
}

// A hard turn to the phase's side; a loaded airplane sheds a bomb each step
// while it carries more than it needs.
void AvGroundAttack::ControlEvasion(AvAirplane &airplane, AvAutopilotSimulation *sim)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    const double side = phase == AVGROUNDATTACK_EVADE_LEFT ? 1.0 : -1.0;
    const double pitch = airplane.GetAttitude().p();
    if (IsHeavyBomber(airplane) == 1) {
        p.SetBankController(side * AvDeg(45.0), avNoRollRateLimit);
        p.SetPitchController(AvDeg(3.0));
        return;
    }
    if (fabs(pitch) < AvDeg(70.0)) {
        p.SetBankController(side * KwClamp(pitch + AvDeg(60.0), 0.0, AvDeg(90.0)), avNoRollRateLimit);
    } else {
        p.ClearBankController();
        p.SetAileron(0.0);
    }
    p.SetGController(5.0);
    const int b500 = p.GetNumWeapon(AVWEAPON_B500);
    const int spare = (b500 > 0 && (p.GetNumWeapon(AVWEAPON_AGM65) > 0 || p.GetNumWeapon(AVWEAPON_ROCKET) > 10)) ||
                      b500 > 2;
    int bayRequest;
    if (spare && sim->GetWeaponStore() != nullptr) {
        p.FireWeapon(bayRequest, *sim->GetCurrentTime(), *sim->GetWeaponStore(), &airplane, AVWEAPON_B500);
    }
}

// Away at full power toward the run-in height, weaving while a missile is
// aimed at the airplane.
void AvGroundAttack::ControlExtend(AvAirplane &airplane)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    p.ClearSpeedController();
    p.SetAfterburner(1);
    p.SetThrottle(1.0);
    p.SetBankController(warning.current == 1 ? warning.evasiveBank : 0.0, avNoRollRateLimit);
    p.SetPitchController(KwClamp((kRunInHeight - GetHeightAboveField(airplane)) / 100.0 * AvDeg(15.0),
                                 AvDeg(-15.0), AvDeg(15.0)));
}
