// The formation autopilot's decision (leader, slot queue, hold or rejoin),
// its control step by state and its intention lines. The three laws that
// hold the slot are in avformationlaws.cpp.

#include "autopilot/avformation.h"

#include <math.h>
#include <string.h>

#include "autopilot/avlandingautopilot.h"
#include "core/kwclamp.h"
#include "core/kwconstants.h"
#include "core/kwlog.h"
#include "geometry/kwtrig.h"
#include "geometry/mesh/kwshell.h"
#include "simulation/avautopilotsimulation.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanestate.h"
#include "world/airplane/avautopilotmath.h"
#include "world/records/avintentionkeys.h"
#include "world/sky/avweather.h"

namespace {

const double transitionAfter = 1.0;  // s in the slot
const double dropBackHeight = 30.0;  // m
// A landing wingman's slot comes level with the leader while the leader's
// wheels come down from this height (m) to the runway...
const double levelFromHeight = 30.0;
// ...ending this far above it, so that the wingman's wheels meet the runway
// just after the leader's...
const double aboveLeaderAtTouchDown = 0.1;
// ...and lies this far below it once the leader is down (m). It also moves
// back by this part of its distance behind: the wingman touches down after
// the leader, and rolls faster than the braking leader until it brakes too.
const double belowLeaderOnGround = -1.0;
const double backAtTouchDown = 0.5;
// Below this speed (m/s) the leader's velocity gives no direction.
const double slowestPath = 1.0;
// The time (s) in which the slot frame turns from the leader's path through
// the air to its path over the ground once it is on its final approach.
const double toGroundPathTime = 4.0;
// The leader's path over the ground runs along the runway within this angle.
const double linedUpAngle = 0.17453292519943295;
// ...with its wings within this angle of level (rad).
const double levelBank = 0.08726646259971647;

}  // namespace

void AvFormation::FindLeaderRunway(const AvAirplane &lead, AvAutopilotSimulation *sim)
{
    const AvAutopilot *pilot = lead.GetAutopilot();
    const AvGround *ils = pilot != nullptr ? pilot->GetIlsGround(sim) : nullptr;
    runway.known = ils != nullptr && AvGetIlsPose(runway.touchDown, runway.attitude, *ils) == 1 ? 1 : 0;
    runway.attitude.SetP(0.0);
    runway.wind = sim != nullptr ? sim->GetWeather().GetWind() : KwVec3(0.0, 0.0, 0.0);
}

// Once the leader is on its final approach, wings nearly level and its path
// over the ground along the runway, the slot frame turns to that path, and
// stays with it down to the runway; before (and after a go-around) it is the
// path through the air. A frame that turned with the path over the ground
// in the turns of a strong wind would swing the wingmen about the leader.
void AvFormation::TurnToGroundPath(const AvAirplane &lead, double dt)
{
    const AvAutopilot *pilot = lead.GetAutopilot();
    if (runway.known != 1 || pilot == nullptr || pilot->GetLandingPhase() < AVLANDING_FINAL) {
        runway.overGround = KwClamp(runway.overGround - dt / toGroundPathTime, 0.0, 1.0);
        return;
    }
    KwVec3 track, local;
    lead.GetProperty().GetVelocity(track);
    track += runway.wind;
    runway.attitude.WorldToLocal(local, track);
    const int lined = KwAtan2(fabs(local.x()), -local.z()) < linedUpAngle && fabs(lead.GetAttitude().b()) < levelBank;
    if (lined == 1 || runway.overGround > 0.0) {
        runway.overGround = KwClamp(runway.overGround + dt / toGroundPathTime, 0.0, 1.0);
    }
}

namespace {

// Equal to the last bit (+0 and -0 apart).
bool SameBits(const KwVec3 &a, const KwVec3 &b)
{
    return memcmp(&a, &b, sizeof a) == 0;
}

// The frames along a leader's path found last by any wingman of this
// thread, with the coordinate-system model they were found in. Such a frame
// is a function of the leader's attitude and the velocity alone, and every
// wingman of one leader asks for the same frame at each step: the first
// finds it, the others take it as found, its pairs included.
struct SharedPathFrame
{
    int model = -1;
    KwAttitude leadAttitude;
    KwVec3 velocity;
    KwAttitudeSinCos frame;
};
const int kSharedPathFrames = 4;
thread_local SharedPathFrame sharedPathFrames[kSharedPathFrames];
thread_local int nextSharedPathFrame = 0;

}  // namespace

// Off an approach the leader's own axes as they are. On one, found again
// only once the leader's attitude or velocity or the runway's state has
// changed since it was found last.
const KwAttitudeSinCos &AvFormation::GetSlotAttitude(const AvAirplane &lead) const
{
    const AvAirplaneProperty &leader = lead.GetProperty();
    AvSlotFrame &last = runway.slotFrame;
    if (runway.known != 1) {
        last.alongPath = -1;  // the leader's own axes, read in place
        return leader.GetAttitudeSines();
    }
    KwVec3 velocity;
    leader.GetVelocity(velocity);  // through the air
    if (leader.GetAirplaneState() == AVSTATE_FLYING) {
        velocity += runway.wind * runway.overGround;
    }
    const int alongPath = velocity.Length() > slowestPath ? 1 : 0;
    if (last.alongPath == alongPath && SameBits(last.leadAttitude, leader.GetAttitude()) &&
        (alongPath == 0 || SameBits(last.velocity, velocity))) {
        return last.frame;
    }
    last.alongPath = alongPath;
    last.leadAttitude = leader.GetAttitude();
    last.velocity = velocity;
    last.frame = alongPath == 1 ? GetLeaderPathFrame(leader, velocity) : leader.GetAttitudeSines();
    return last.frame;
}

// The leader's axes turned to look along the velocity, their up vector
// kept as near as the new forward allows; the axes as they are for a
// velocity too short to give a direction.
const KwAttitudeSinCos &AvFormation::GetLeaderPathFrame(const AvAirplaneProperty &leader, const KwVec3 &velocity)
{
    for (const SharedPathFrame &f : sharedPathFrames) {
        if (f.model == KwCoordinateSystemModel && SameBits(f.leadAttitude, leader.GetAttitude()) &&
            SameBits(f.velocity, velocity)) {
            return f.frame;
        }
    }
    SharedPathFrame &f = sharedPathFrames[nextSharedPathFrame];
    nextSharedPathFrame = (nextSharedPathFrame + 1) % kSharedPathFrames;
    f.model = KwCoordinateSystemModel;
    f.leadAttitude = leader.GetAttitude();
    f.velocity = velocity;
    f.frame = leader.GetAttitudeSines();
    if (velocity.Length() > KwTolerance) {
        KwVec3 up;
        f.frame.ComputeUp(up);
        f.frame.AlignToForwardAndUp(velocity, up);
    }
    double sine, cosine;
    f.frame.GetSinCos(2, sine, cosine);  // every turn by the frame takes all three pairs
    return f.frame;
}

KwVec3 AvFormation::SlotToWorld(const AvAirplane &lead, const KwVec3 &slot, const AvSlotView *view) const
{
    KwVec3 world;
    if (runway.known != 1) {
        lead.GetProperty().GetMatrix().Transform(world, slot, 1.0);
        return world;
    }
    const KwAttitudeSinCos &frame = view != nullptr && view->known == 1 ? *view->frame : GetSlotAttitude(lead);
    frame.LocalToWorld(world, slot);
    return world + lead.GetPosition();
}

KwVec3 AvFormation::WorldToSlot(const AvAirplane &lead, const KwVec3 &world) const
{
    KwVec3 local;
    if (runway.known != 1) {
        lead.GetProperty().GetInverseMatrix().Transform(local, world, 1.0);
        return local;
    }
    GetSlotAttitude(lead).WorldToLocal(local, world - lead.GetPosition());
    return local;
}

int AvFormation::GetPlayerControlMask() const
{
    return (formationState == AVFORMATION_HOLD || formationState == AVFORMATION_REJOIN) ? 260 : 261;
}

int AvFormation::CheckEmergency(AvAirplane &)
{
    return 1;
}

void AvFormation::SetLeader(const AvAirplane *leader)
{
    following.key = leader != nullptr ? leader->GetSearchKey() : AVEXISTENCE_NO_KEY;
    leaderId = -1;
}

int AvFormation::AddTransition(const KwVec3 &slot)
{
    if (numTransitions >= AVFORMATION_MAX_TRANSITIONS) {
        return KWERR;
    }
    transitions[numTransitions++] = slot;
    return KWOK;
}

void AvFormation::AddAfterEntry(int id, const KwVec3 &slot)
{
    afterIds.Append(id);
    afterPositions.Append(slot);
}

// An airplane named as its own leader (a flight file may say so) has none:
// its slot would move with it and never be reached.
AvAirplane *AvFormation::FindLeader(const AvAirplane &own, AvAutopilotSimulation *sim)
{
    if (sim == nullptr) {
        return nullptr;
    }
    if (leaderId >= 0) {
        SetLeader(sim->GetAirplaneById(leaderId));
    }
    const unsigned key = following.key;
    AvAirplane *lead = key != AVEXISTENCE_NO_KEY ? sim->FindAirplaneBySearchKey(key) : nullptr;
    return lead != &own ? lead : nullptr;
}

void AvFormation::ClearSpeedMemories()
{
    laws.prevAlongTrackError = laws.alongTrackIntegral = laws.prevDepthError = laws.depthIntegral = 0.0;
}

void AvFormation::ClearLawMemories()
{
    ClearSpeedMemories();
    laws.prevTrackAngle = laws.prevLateralOffset = 0.0;
    laws.prevHeightError = laws.heightErrorIntegral = laws.prevRelativePitch = 0.0;
}

// The front transition becomes the slot; with the last one the other
// wingmen named by the after-entries get their new slots.
void AvFormation::TakeTransition(AvAutopilotSimulation *sim)
{
    inSlot.time = 0.0;
    slotPosition = transitions[0];
    for (int i = 1; i < numTransitions; ++i) {
        transitions[i - 1] = transitions[i];
    }
    --numTransitions;
    if (numTransitions > 0 || sim == nullptr) {
        return;
    }
    for (int i = 0; i < afterIds.GetN(); ++i) {
        AvAirplane *other = sim->GetAirplaneById(afterIds[i]);
        AvAutopilot *a = other != nullptr ? other->GetAutopilot() : nullptr;
        if (a != nullptr && a->GetType() == AVAUTOPILOT_FORMATION) {
            static_cast<AvFormation *>(a)->slotPosition = afterPositions[i];
        }
    }
}

void AvFormation::KeepDecidedLeader(const AvAutopilotSimulation *sim, AvAirplane *lead)
{
    const double *now = sim != nullptr ? sim->GetCurrentTime() : nullptr;
    AvFormationDecided &d = following.decided;
    d.fresh = now != nullptr && leaderId < 0 ? 1 : 0;
    d.sim = sim;
    d.time = now != nullptr ? *now : 0.0;
    d.leaderKey = following.key;
    d.lead = lead;
}

// Nothing between a decision and its control moves an airplane, deletes
// one or changes a leader's landing, so the leader and its runway are as
// the decision found them; a clock or key that moved means another step or
// another leader.
AvAirplane *AvFormation::TakeDecidedLeader(const AvAutopilotSimulation *sim)
{
    AvFormationDecided &d = following.decided;
    const int fresh = d.fresh;
    d.fresh = 0;
    if (fresh != 1 || sim == nullptr || sim != d.sim || leaderId >= 0 || following.key != d.leaderKey) {
        return nullptr;
    }
    const double *now = sim->GetCurrentTime();
    return now != nullptr && *now == d.time ? d.lead : nullptr;
}

KwVec3 AvFormation::OwnForward(const AvAirplane &own) const
{
    const KwAttitudeSinCos &axes = own.GetProperty().GetAttitudeSines();
    const AvFormationDecided &d = following.decided;
    if (d.model == KwCoordinateSystemModel && SameBits(d.ownAttitude, axes.Attitude())) {
        return d.ownForward;
    }
    KwVec3 f;
    axes.ComputeForward(f);
    return f;
}

namespace {

// The forward vector of a leader found last by any wingman of this thread,
// with the attitude and model it belongs to: the wingmen of one leader all
// ask for it at each decision.
struct SharedForward
{
    int model = -1;
    KwAttitude attitude;
    KwVec3 forward;
};
thread_local SharedForward sharedLeaderForward;

KwVec3 LeaderForward(const AvAirplane &lead)
{
    const KwAttitudeSinCos &axes = lead.GetProperty().GetAttitudeSines();
    SharedForward &f = sharedLeaderForward;
    if (f.model != KwCoordinateSystemModel || !SameBits(f.attitude, axes.Attitude())) {
        axes.ComputeForward(f.forward);
        f.model = KwCoordinateSystemModel;
        f.attitude = axes.Attitude();
    }
    return f.forward;
}

}  // namespace

int AvFormation::MakeDecision(AvAirplane &airplane, AvAutopilotSimulation *sim, double dt)
{
    following.decided.fresh = 0;
    AvAirplane *lead = FindLeader(airplane, sim);
    if (airplane.GetProperty().GetAirplaneState() == AVSTATE_FLYING && GetHeightAboveField(airplane) > 30.0) {
        wasAirborne = 1;
    }
    if (lead == nullptr) {
        return 1;
    }
    FindLeaderRunway(*lead, sim);
    KeepDecidedLeader(sim, lead);
    KwVec3 s;
    airplane.GetProperty().GetInverseMatrix().Transform(s, SlotToWorld(*lead, slotPosition + slotOffset), 1.0);
    const double d2 = s.GetSquareLength();
    // The slot's angle off the nose, found only where a change of state asks
    // for it (a wingman near its slot holds on without it).
    const auto offAxis = [&s] { return KwAtan2(sqrt(s.x() * s.x() + s.y() * s.y()), fabs(s.z())); };
    const KwAttitudeSinCos &ownAxes = airplane.GetProperty().GetAttitudeSines();
    ownAxes.ComputeForward(following.decided.ownForward);
    following.decided.model = KwCoordinateSystemModel;
    following.decided.ownAttitude = ownAxes.Attitude();
    const double headingCos = KwDot3(following.decided.ownForward, LeaderForward(*lead));

    inSlot.time = d2 < inSlot.radius * inSlot.radius ? inSlot.time + dt : 0.0;
    if (inSlot.time >= transitionAfter && numTransitions > 0 && outBeside == 0) {
        TakeTransition(sim);
    }
    if (formationState == AVFORMATION_HOLD) {
        // A slot far off the nose is rejoined only while it lies ahead. The
        // rejoin steers the nose at a point 50 m ahead of the slot; for a
        // slot that has moved back beside and behind the wingman that point
        // lies behind it, and steering at it turns the wingman about at up
        // to -3 G, which takes a heavy airplane's wing past its stall. The
        // hold laws drop it back into such a slot on its own heading.
        const int landed = airplane.GetProperty().IsOnGround() == 1 && wasAirborne == 1;
        const int farOffTheNose = d2 > 6400.0 && offAxis() > AvDeg(30.0) && s.z() > 0.0;
        if (!landed && (headingCos < cos(AvDeg(45.0)) || farOffTheNose)) {
            formationState = AVFORMATION_REJOIN;
            ClearSpeedMemories();
        }
    } else if (formationState == AVFORMATION_REJOIN) {
        if (d2 < 4900.0 && offAxis() < AvDeg(25.0)) {
            formationState = AVFORMATION_HOLD;
            ClearLawMemories();
        }
    }
    return 1;
}

void AvFormation::CopyLeaderControls(AvAirplaneProperty &own, const AvAirplaneProperty &lead) const
{
    if (followGear == 1) {
        own.SetLandingGear(lead.GetLandingGear());
    }
    own.SetFlap(lead.GetFlap());
    own.SetSpoiler(fmax(lead.GetSpoiler(), own.controls.spoilerControl));
    own.SetBrake(lead.IsBrakeOn() == 1 ? 1.0 : 0.0);
    if (syncTriggers != 1) {
        return;
    }
    own.SetFireWeaponButton(lead.GetFireWeaponButton());
    own.SetFireGunButton(lead.GetFireGunButton());
    own.SetFireAAMButton(lead.GetFireAAMButton());
    own.SetFireAGMButton(lead.GetFireAGMButton());
    own.SetFireRocketButton(lead.GetFireRocketButton());
    own.SetDropBombButton(lead.GetDropBombButton());
    own.SetDispenseFlareButton(lead.GetDispenseFlareButton());
    own.SetCycleWeaponButton(0);
    own.SetSmokeButton(lead.GetSmokeButton());
    own.weapons.weaponOfChoice = lead.GetWeaponOfChoice();
}

int AvFormation::ApplyControl(AvAirplane &airplane, AvAutopilotSimulation *sim, double dt)
{
    const AvAirplane *kept = TakeDecidedLeader(sim);
    const AvAirplane *lead = kept != nullptr ? kept : FindLeader(airplane, sim);
    if (lead == nullptr) {
        return 0;
    }
    AvAirplaneProperty &own = airplane.GetProperty();
    const AvAirplaneProperty &leadProp = lead->GetProperty();
    if (leadProp.GetSpeed() <= 0.5 && own.GetSpeed() <= 0.5) {
        own.SetBrake(1.0);
        own.SetSpeedController(0.0);
        own.SetRudder(0.0);
        own.ComputeAutoRudder(dt);
        return 1;
    }
    if (kept == nullptr) {
        FindLeaderRunway(*lead, sim);
    }
    TurnToGroundPath(*lead, dt);
    SetSlotOffset(airplane, *lead);
    CopyLeaderControls(own, leadProp);
    if (!(dt > 0.0)) {
        return 1;  // the laws' rates divide by the step
    }
    if (GuardStall(airplane, *lead, dt) == 1 || FlyOutBeside(airplane, *lead, dt) == 1) {
        return 1;
    }
    switch (formationState) {
    case AVFORMATION_HOLD:
        Hold(airplane, *lead, sim, dt);
        break;
    case AVFORMATION_REJOIN:
        Rejoin(airplane, *lead, sim, dt);
        break;
    default:
        own.ClearBankController();
        own.ClearGController();
        own.ClearPitchController();
        break;
    }
    return 1;
}

// The landing drop-back: below 30 m with the leader's gear down the slot
// moves back (and, behind a leader that flies no approach, down), twice as
// far at the ground. Behind a leader on an approach the slot comes up level
// with it as its wheels near the runway, and goes below it once it is down;
// the height error's memory moves with the slot, so that its step is not
// taken for a rate.
void AvFormation::SetSlotOffset(const AvAirplane &own, const AvAirplane &lead)
{
    const AvAirplaneProperty &leadProp = lead.GetProperty();
    const double height = GetHeightAboveField(own);
    double k = 0.0;
    if (wasAirborne == 1 && height <= dropBackHeight && leadProp.GetLandingGear() >= 0.5 && dropBackOnLanding == 1) {
        k = (dropBackHeight - fmax(height, 0.0)) / dropBackHeight;
    }
    if (runway.known != 1) {
        slotOffset = KwVec3(0.0, k * slotPosition.y(), k * slotPosition.z());
        return;
    }
    double up = 0.0, back = 0.0;
    if (wasAirborne == 1) {
        const double wheels = GetHeightAboveField(lead) - leadProp.GetLandingGearHeight();
        const double level = 1.0 - KwClamp(wheels / levelFromHeight, 0.0, 1.0);
        const double target = leadProp.IsOnGround() == 1 ? belowLeaderOnGround : aboveLeaderAtTouchDown;
        up = level * (target - slotPosition.y());
        back = level * backAtTouchDown * slotPosition.z();
    }
    laws.prevHeightError += up - slotOffset.y();
    laws.prevDepthError += back - slotOffset.z();
    slotOffset = KwVec3(0.0, up, fmin(back, k * slotPosition.z()));
}

// After the landing: along the runway in the wingman's lane, as the landing
// airplane steers its roll; without a runway, after the leader's path over
// the ground. The lane lies the slot's side away from the runway axis, or
// from the leader when that is farther out: a leader that touched down off
// the axis and steers back to it does not run into the wingman on that side.
void AvFormation::SteerOnRunway(AvAirplane &own, const AvAirplane &lead)
{
    AvAirplaneProperty &prop = own.GetProperty();
    KwVec3 local;
    if (runway.known == 1) {
        KwVec3 landing, leader, side;
        runway.attitude.LocalToWorld(landing, KwVec3(0.0, 0.0, -1.0));
        runway.attitude.WorldToLocal(side, KwVec3(landing.z(), 0.0, -landing.x()) * slotPosition.x());
        runway.attitude.WorldToLocal(leader, lead.GetPosition() - runway.touchDown);
        const double besideLeader = leader.x() + side.x();
        const double lane = side.x() < 0.0 ? fmin(side.x(), besideLeader) : fmax(side.x(), besideLeader);
        AvSteerAlongRunway(prop, runway.attitude, runway.touchDown, lane, 1.2 * prop.GetLandingSpeed(), runway.wind);
        return;
    }
    KwVec3 path;
    lead.GetProperty().GetVelocity(path);
    if (path.Length() <= slowestPath) {
        lead.GetAttitude().ComputeForward(path);
    }
    path.Normalize();
    own.GetAttitude().WorldToLocal(local, path);
    prop.SetRudder(-local.x());
}

void AvFormation::Hold(AvAirplane &airplane, const AvAirplane &lead, AvAutopilotSimulation *sim, double dt)
{
    AvAirplaneProperty &own = airplane.GetProperty();
    AvSlotView view;
    BankLaw(airplane, lead, dt, view);
    LoadFactorLaw(airplane, lead, dt, view);
    if (own.IsOnGround() == 1 && wasAirborne == 1) {
        SteerOnRunway(airplane, lead);
        ControlFlare(airplane, sim);
        return;
    }
    if (own.IsOnGround() == 1) {
        own.SetRudder(0.0);
        own.ComputeAutoRudder(dt);
        SpeedLaw(airplane, lead, dt, 0.0, &view);
        return;
    }
    SpeedLaw(airplane, lead, dt, 0.0, &view);
    own.SetRudder(0.0);
    own.ComputeAutoRudder(dt);
}

void AvFormation::Rejoin(AvAirplane &airplane, const AvAirplane &lead, AvAutopilotSimulation *sim, double dt)
{
    AvAirplaneProperty &own = airplane.GetProperty();
    const KwVec3 ahead = SlotToWorld(lead, KwVec3(slotPosition.x(), slotPosition.y(), slotPosition.z() + 50.0));
    KwVec3 leadVelocity;
    lead.GetProperty().GetVelocity(leadVelocity);
    const double leadG = lead.GetProperty().GetG(), maxG = 4.0, minG = -3.0;
    ControlToRelativePosition(airplane, sim, ahead, lead.GetAttitude(), leadVelocity, leadG, dt, maxG, minG, 0);
    SpeedLaw(airplane, lead, dt, -40.0, nullptr);
    own.SetRudder(0.0);
    own.ComputeAutoRudder(dt);
}

int AvFormation::SaveIntention(FILE *fp, const AvAutopilotSimulation *sim) const
{
    int id = leaderId;
    if (following.key != AVEXISTENCE_NO_KEY && sim != nullptr) {
        id = sim->GetAirplaneId(sim->FindAirplaneBySearchKey(following.key));
    }
    fprintf(fp, "%s %d %.2f %.2f %.2f\n", AvIntentionKeywordText(AVINTENTIONKEY_FORMATIO), id < 0 ? -1 : id,
            slotPosition.x(), slotPosition.y(), slotPosition.z());
    for (int i = 0; i < numTransitions; ++i) {
        const KwVec3 &t = transitions[i];
        fprintf(fp, "%s %.2f %.2f %.2f\n", AvIntentionKeywordText(AVINTENTIONKEY_FOM_TRNS), t.x(), t.y(), t.z());
    }
    for (int i = 0; i < afterIds.GetN(); ++i) {
        if (afterIds[i] >= 0) {
            const KwVec3 &p = afterPositions[i];
            fprintf(fp, "%s %d %.2f %.2f %.2f\n", AvIntentionKeywordText(AVINTENTIONKEY_FOM_AFTR), afterIds[i], p.x(),
                    p.y(), p.z());
        }
    }
    fprintf(fp, "%s %s\n", AvIntentionKeywordText(AVINTENTIONKEY_FOM_SYNC), syncTriggers != 0 ? "TRUE" : "FALSE");
    return 1;
}

int AvFormation::GetWingmanSlots(KwVec3 &left, KwVec3 &right, const KwShell &shell)
{
    KwVec3 lo, hi;
    if (shell.OwnFrameBoundingBox(lo, hi) != KWOK) {
        return KWERR;
    }
    const double span = hi.x() - lo.x(), length = hi.z() - lo.z();
    if (!(span > KwTolerance && length > KwTolerance)) {
        return KWERR;  // no shell to measure
    }
    left.Set(-1.1 * span, -0.1 * length, -0.9 * length);
    right.Set(1.1 * span, -0.1 * length, -0.9 * length);
    return KWOK;
}
