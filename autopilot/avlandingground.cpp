#include <math.h>

#include "autopilot/avlandingautopilot.h"
#include "core/kwclamp.h"
#include "core/kwconstants.h"
#include "core/kwlog.h"
#include "geometry/kwtrig.h"
#include "simulation/avautopilotsimulation.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"

// The control step on the ground: the roll-out after touch-down and leaving
// the runway along its clearing path or onto a taxiway found by probing.

namespace {

// The simulation's runways and taxiways as the turn-off search asks them.
class SimulationPaving : public AvPavedQuery
{
public:
    explicit SimulationPaving(const AvAutopilotSimulation &sim) : sim(sim)
    {
    }
    int IsOnPavedGround(const KwVec3 &point) const override
    {
        return sim.IsOnRunway(point);
    }

private:
    const AvAutopilotSimulation &sim;
};

// How far from the runway axis a clearing airplane may taxi (m).
const double kMaxAxisDistance = 300.0;
// The probe ahead of the front gear (m).
const double kProbeAhead = 12.5;

}  // namespace

void AvSteerAlongRunway(AvAirplaneProperty &prop, const KwAttitude &runway, const KwVec3 &touchDown, double lane,
                        double lookAhead, const KwVec3 &wind)
{
    KwVec3 q, aim, local;
    runway.WorldToLocal(q, prop.GetPosition() - touchDown);
    runway.LocalToWorld(aim, KwVec3(-0.4 * (q.x() - lane), 0.0, -lookAhead));
    const KwVec3 drift = AvLandingPath::GetGroundDrift(wind, prop.GetSpeed(), prop.GetManeuverSpeed2());
    aim.RotateInXZPlane(AvLandingPath::GetWindCorrectionAngle(drift, prop.GetSpeed(), KwAtan2(-aim.x(), aim.z())));
    prop.GetAttitude().WorldToLocal(local, aim);
    prop.SetRudder(KwAtan2(-local.x(), local.z()) * KW_DEGREE_PER_RADIAN / 20.0);
}

// On a runway with its roll-out steering on, and on a carrier's deck always,
// the rudder holds the roll along the axis. On the deck the wire only slows
// the airplane, which rolls on along its nose: with the rudder left alone, an
// airplane that touched down crabbed into a crosswind rolled on the way its
// nose pointed and turned on into the wind, and a wide one struck the island
// with its wing tip.
void AvLandingAutopilot::ControlRollOut(AvAirplane &airplane, AvAutopilotSimulation *sim, double)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    if (steerOnCentreline == 1 || prop.IsOnCarrier() == 1) {
        prop.SetBankController(0.0, 1e32);
        AvSteerAlongRunway(prop, pattern.runwayAttitude, pattern.touchDownPoint, 0.0, params.landingSpeed,
                           GetRelativeWind(sim));
    } else {
        prop.SetRudder(0.0);
    }
    ControlFlare(airplane, sim);
}

void AvLandingAutopilot::ControlClearing(AvAirplane &airplane, AvAutopilotSimulation *sim, double step)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    prop.SetThrustReverser(0.0);
    int pathDone = taxi.clearRwyPath.GetN() > 0 && taxi.clearRwyPathIdx >= taxi.clearRwyPath.GetN();
    if (IsWayAheadClear(airplane, sim) != 1 || pathDone) {
        prop.ClearSpeedController();
        prop.SetThrottle(0.0);
        prop.SetBrake(1.0);
        return;
    }
    prop.SetBrake(0.0);
    prop.SetSpoiler(0.0);
    prop.SetFlap(0.0);
    double taxiSpeed = ChooseTaxiSpeed(airplane, sim, step);
    SteerTaxi(airplane);
    prop.SetSpeedController(taxiSpeed);
    prop.SetBrake(prop.GetSpeed() > taxiSpeed ? 1.0 : 0.0);
}

// Clear unless traffic or an obstacle in the lattice cells around the probe
// 12.5 m ahead of the front gear lies within the hit radii of the probe, the ground 2.5 m ahead is not
// paved, or the airplane is far from the runway axis.
int AvLandingAutopilot::IsWayAheadClear(const AvAirplane &airplane, const AvAutopilotSimulation *sim) const
{
    const AvAirplaneProperty &prop = airplane.GetProperty();
    KwVec3 forward, gear;
    prop.GetAttitude().ComputeForward(forward);
    prop.GetFrontGearPosition(gear);
    KwVec3 probe = gear + kProbeAhead * forward;
    double ownRadius = prop.GetHitRadius();
    // Only what the lattice lists around the probe can stand in the way.
    KwArray<AvExistence *> around;
    sim->CollectObjectsAround(around, probe);
    for (int i = 0; i < around.GetN(); ++i) {
        const AvExistence *o = around[i];
        const double radius = o->IsAirplane() == 1 ? static_cast<const AvAirplane *>(o)->GetProperty().GetHitRadius()
                                                   : static_cast<const AvGround *>(o)->GetProperty().GetHitRadius();
        if (o != &airplane && o->IsAlive() == 1 && (o->GetPosition() - probe).Length() <= radius + ownRadius) {
            return 0;
        }
    }
    if (sim->IsOnRunway(gear + 2.5 * forward) != 1) {
        return 0;
    }
    return fabs(ToIls(prop.GetPosition()).x()) > kMaxAxisDistance ? 0 : 1;
}

double AvLandingAutopilot::ChooseTaxiSpeed(const AvAirplane &airplane, AvAutopilotSimulation *sim, double step)
{
    const AvAirplaneProperty &prop = airplane.GetProperty();
    const KwVec3 &position = prop.GetPosition();
    if (taxi.clearRwyPath.GetN() > 0) {
        taxi.followDirection = 1;
        KwVec3 next = taxi.clearRwyPath[taxi.clearRwyPathIdx];
        KwVec3 to(next.x() - position.x(), 0.0, next.z() - position.z());
        taxi.taxiDirection = to;
        taxi.taxiDirection.Normalize();
        if (to.Length() < 5.0) {
            ++taxi.clearRwyPathIdx;
            KwLog(KWLOG_VERBOSE, "taxi.clearRwyPathIdx++\n");
        }
        if (taxi.clearRwyPathIdx != 0) {
            return 2.0;
        }
        KwVec3 ahead;
        prop.GetAttitude().WorldToLocal(ahead, next - position);
        return ahead.z() > 40.0 ? 8.0 : 4.0;
    }
    if (taxi.taxiDirection.GetSquareLength() > 0.0) {
        return 2.0;
    }
    taxi.taxiTimer -= step;
    if (taxi.taxiTimer <= KwTolerance) {
        KwVec3 velocity;
        prop.GetVelocity(velocity);
        SearchTurnOff(position, velocity, SimulationPaving(*sim));
        taxi.taxiTimer = 1.5;
    }
    return 4.0;
}

void AvLandingAutopilot::SteerTaxi(AvAirplane &airplane)
{
    if (taxi.taxiDirection.GetSquareLength() <= 0.0) {
        return;
    }
    AvAirplaneProperty &prop = airplane.GetProperty();
    KwVec3 d;
    if (taxi.followDirection == 1) {
        prop.GetAttitude().WorldToLocal(d, taxi.taxiDirection);
        prop.SetRudder(KwClamp(KwAtan2(-d.x(), d.z()) / (5.0 * KW_RADIAN_PER_DEGREE), -0.6, 0.6));
        return;
    }
    double rate = prop.GetGroundSteeringRate(0.6);
    double k = rate > KwTolerance ? 2.0 / rate : 0.0;
    prop.GetAttitude().WorldToLocal(d, taxi.turnOffPoint - prop.GetPosition());
    if (d.z() < k) {
        taxi.followDirection = 1;
    }
}
