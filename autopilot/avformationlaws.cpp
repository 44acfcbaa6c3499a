// The three laws that hold a wingman in its slot: the bank law sideways,
// the load-factor law vertically and the speed law along the flight path.
// Each is a PID on its error with memories in the formation's members.

#include <math.h>

#include "autopilot/avformation.h"
#include "autopilot/avlandingautopilot.h"
#include "geometry/kwframeaxes.h"
#include "geometry/kwtrig.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avautopilotmath.h"

namespace {

const double tenThirds = 3.3333333333333335;
// A landing wingman's wheels keep this far (m) above the leader's while its
// own are within wheelsFloorHeight of the runway: from the height where its
// slot starts to come level with the leader, so that a slot that lay below
// the leader's path (its frame pitched with the leader) or a wingman blown
// out of its slot in a crosswind is above the leader before the last
// seconds, not pulled up within the last 5 m. In its slot (within 2.5 m of
// it, as the formation counts its time there) the floor begins higher by
// what the wingman sinks in wheelsFloorLead seconds, so that it is above the
// leader already when the leader comes down to that height: begun there, a
// wingman sinking 6 m/s half a metre under its leader in a crosswind was
// still under it there. Out of its slot it keeps to the height: a wingman
// out of its slot close beside and behind its leader in a late turn onto
// the final, pulled up there, flew into it.
const double wheelsAboveLeader = 0.2;
const double wheelsFloorHeight = 30.0;
const double wheelsFloorLead = 3.0;  // s

// The axis of depths (z) in the frame looking along v: a frame's bank
// turns only the x and y of a vector taken into it, so the depth of a
// vector is its dot product with this. The fallback frame's z axis when v
// is too short to give a direction.
KwVec3 DepthAxisAlong(const KwVec3 &v, const KwAttitudeSinCos &fallback)
{
    KwVec3 axis;
    if (KwDepthAxis(axis, v) != 1) {
        fallback.LocalToWorld(axis, KwVecUnitZ());
    }
    return axis;
}

// The up vector of the attitude with the heading and pitch of forward and
// the bank t, in the frame forward is given in; through the attitude where
// forward gives no heading.
KwVec3 BankedUp(const KwVec3 &forward, double t)
{
    double s, c;
    KwSinCos(t, s, c);
    KwVec3 up;
    if (KwBankedUpAxis(up, forward, s, c) != 1) {
        KwAttitudeSinCos wanted;
        wanted.AlignToForward(forward);
        wanted.SetB(t);
        wanted.ComputeUp(up);
    }
    return up;
}

KwVec3 Up(const KwAttitudeSinCos &a)
{
    KwVec3 u;
    a.ComputeUp(u);
    return u;
}

KwVec3 Forward(const KwAttitudeSinCos &a)
{
    KwVec3 f;
    a.ComputeForward(f);
    return f;
}

KwVec3 Local(const KwAttitudeSinCos &frame, const KwVec3 &v)
{
    KwVec3 out;
    frame.WorldToLocal(out, v);
    return out;
}

const KwAttitudeSinCos &Axes(const AvAirplane &a)
{
    return a.GetProperty().GetAttitudeSines();
}

KwVec3 Velocity(const AvAirplane &a)
{
    KwVec3 v;
    a.GetProperty().GetVelocity(v);
    return v;
}

// The leader's own formation or air-show autopilot; null under any other.
const AvFormation *LeadersFormation(const AvAirplane &lead)
{
    const AvAutopilot *a = lead.GetAutopilot();
    if (a == nullptr || (a->GetType() != AVAUTOPILOT_FORMATION && a->GetType() != AVAUTOPILOT_AIRSHOW)) {
        return nullptr;
    }
    return static_cast<const AvFormation *>(a);
}

// The share of the track-rate damping the leader's figure has its wingmen
// steer with (1 behind a leader without one).
double LeadersTrackDamping(const AvAirplane &lead)
{
    const AvFormation *f = LeadersFormation(lead);
    return f != nullptr ? f->GetWingmenTrackDamping(lead) : 1.0;
}

// 1 where the leader's figure has its wingmen follow its turn.
int LeadersWingmenFollowTurn(const AvAirplane &lead)
{
    const AvFormation *f = LeadersFormation(lead);
    return f != nullptr ? f->GetWingmenFollowTurn(lead) : 0;
}

// n: the leader's load factor.
KwVec3 LeadersEarlierVelocity(const AvAirplane &lead, double n, double seconds)
{
    return AvGetEarlierVelocity(Velocity(lead), Up(Axes(lead)), n, seconds);
}

// An integral step limited to -3..3 and the rate of the error; the error
// becomes the previous one.
double Pid(double e, double &previous, double &integral, double dt)
{
    integral = KwClamp(integral + e * dt, -3.0, 3.0);
    const double rate = (e - previous) / dt;
    previous = e;
    return rate;
}

}  // namespace

KwVec3 AvGetEarlierVelocity(const KwVec3 &v, const KwVec3 &up, double n, double seconds)
{
    const double kMostTurn = KW_PI / 4.0;  // 45 degrees
    const double speed = v.Length();
    if (speed < 1.0 || seconds <= 0.0) {
        return v;
    }
    const KwVec3 a = up * (n * avGravity) - KwVec3(0.0, avGravity, 0.0);
    const KwVec3 across = a - v * (KwDot3(a, v) / (speed * speed));
    const double pull = across.Length();
    if (pull < KwTolerance) {
        return v;
    }
    const double angle = fmin(pull / speed * seconds, kMostTurn);
    return v * cos(angle) - across * (speed * sin(angle) / pull);
}

double AvFormation::GetWingmenTrackDamping(const AvAirplane &) const
{
    return 1.0;
}

void AvFormation::BankLaw(AvAirplane &own, const AvAirplane &lead, double dt, AvSlotView &view)
{
    AvAirplaneProperty &prop = own.GetProperty();
    const KwVec3 leadVelocity = Velocity(lead);
    const KwAttitudeSinCos &leadAxes = Axes(lead), &ownAxes = Axes(own);
    const KwAttitudeSinCos *slotFrame = runway.known == 1 ? &GetSlotAttitude(lead) : nullptr;
    // Read in place: nothing below finds another path frame or slot frame.
    const KwAttitudeSinCos &frame = slotFrame != nullptr                 ? *slotFrame
                                    : lead.GetProperty().GetSpeed() < 1.0 ? leadAxes
                                        : GetLeaderPathFrame(lead.GetProperty(), leadVelocity);
    view.ownForward = OwnForward(own);
    const KwVec3 r = Local(frame, own.GetPosition() - lead.GetPosition());
    const KwVec3 forward = Local(frame, view.ownForward);
    const KwVec3 velocity = Local(frame, Velocity(own));
    if (slotFrame != nullptr) {
        view.known = 1;
        view.offset = r;
        view.forward = forward;
        view.frame = slotFrame;
    }

    const double track = KwAtan2(-velocity.x(), velocity.z());
    const double trackRate = (track - laws.prevTrackAngle) / dt;
    const double lateralRate = (r.x() - laws.prevLateralOffset) / dt;
    const double speed = prop.GetSpeed(), g = prop.GetG();
    view.g = g;
    const double damping = ((speed > 150.0 || g > 1.0) ? 9.0 * (g / 10.0 + 1.0 + speed / 150.0) : 1.0) *
                           LeadersTrackDamping(lead);
    double t = -damping * trackRate + AvDeg(8.0) * lateralRate + AvDeg(4.0) * (r.x() - slotPosition.x());

    // The leader's roll rate as an equivalent roll input leads the demand.
    KwVec3 rates;
    lead.GetProperty().GetRotationSpeed(rates);
    double w = rates.z();
    const double c = lead.GetProperty().GetMaxInputRoll() * lead.GetProperty().GetRollManeuverability();
    if (fabs(w) > 1e-5 && fabs(c) > 1e-5) {
        w /= c;
    }
    t = KwClamp(t + 0.5 * w, AvDeg(-45.0), AvDeg(45.0));
    if (invertedSlot != 1) {
        t = g < 0.0 ? -t : t;
    } else {
        t = (g > 0.0 ? -t : t) + KW_PI;
    }

    // The wanted attitude has the own heading and pitch and the bank t.
    KwVec3 wantedUpWorld;
    frame.LocalToWorld(wantedUpWorld, BankedUp(forward, t));
    const KwVec3 u = Local(ownAxes, wantedUpWorld);
    const double err = KwClamp(KwAtan2(-u.x(), u.y()), AvDeg(-120.0), AvDeg(120.0));
    double bank = own.GetAttitude().b() + 1.2 * err;
    const double height = GetHeightAboveField(own);
    if (height < 33.0) {
        const double limit = runway.known == 1 ? AvGetWingTipBankLimitAhead(own, height) : AvDeg(fmax(height, 0.0));
        bank = KwClamp(bank, -limit, limit);
    }
    prop.SetBankController(bank, avNoRollRateLimit);
    laws.prevTrackAngle = track;
    laws.prevLateralOffset = r.x();
}

// The bank law of the step, which moves neither airplane, has found the load
// factor and the forward vector, and may have found the frame and the offset
// and forward vector in it already (view).
void AvFormation::LoadFactorLaw(AvAirplane &own, const AvAirplane &lead, double dt, const AvSlotView &view)
{
    AvAirplaneProperty &prop = own.GetProperty();
    const KwAttitudeSinCos &frame = view.known == 1 ? *view.frame : GetSlotAttitude(lead), &ownAxes = Axes(own);
    const KwVec3 d = view.known == 1 ? view.offset : Local(frame, own.GetPosition() - lead.GetPosition());
    const KwVec3 f = view.known == 1 ? view.forward : Local(frame, view.ownForward);
    const KwVec3 u = Local(frame, Up(ownAxes));
    const double p = KwAtan2(f.y(), f.z());
    const double pitchRate = (p - laws.prevRelativePitch) / dt;
    laws.prevRelativePitch = p;
    const double a = KwAtan2(fabs(u.x()), u.y());
    if (a == AvDeg(70.0)) {
        prop.SetGController(0.0);
        return;
    }
    const double s = a < AvDeg(70.0) ? 1.0 : -1.0;
    const double e = (slotPosition.y() + slotOffset.y()) - d.y();
    const double eRate = Pid(e, laws.prevHeightError, laws.heightErrorIntegral, dt);
    const double c = s * (e + 0.4 * eRate + 0.1 * laws.heightErrorIntegral);
    const double landing = prop.GetLandingSpeed();
    const double k = KwClamp(landing > KwTolerance ? 0.4 * prop.GetSpeed() / landing : 1.0, 0.4, 1.0);

    // Behind a leader whose figure asks, the path is matched to the
    // leader's path where the slot lies, which the leader flew the slot's
    // depth ago: a wingman 270 m behind a heavy jet in a 60-degree turn
    // flies a heading 13 degrees short of the leader's there, and matched
    // to the leader's velocity now its law demanded several G more than
    // the leader pulls.
    const double behind = fmax(-(slotPosition.z() + slotOffset.z()), 0.0) / fmax(lead.GetProperty().GetSpeed(), 1.0);
    const double leadG = lead.GetProperty().GetG();
    const KwVec3 v = Local(ownAxes, LeadersWingmenFollowTurn(lead) == 1 ? LeadersEarlierVelocity(lead, leadG, behind)
                                                                        : Velocity(lead));
    const double gamma = KwAtan2(v.y(), v.z());
    const double alphaG = prop.GetAOAForG(s * leadG);
    const double beta = KwClamp(AvDeg(s * (e + eRate)), -0.3, 0.3);
    const double x = s * leadG + k * (gamma + alphaG + beta) * KW_DEGREE_PER_RADIAN + c -
                     s * k * pitchRate * KW_DEGREE_PER_RADIAN;
    const double g = view.g;
    double command = g + 1.5 * (x - g);
    if (runway.known == 1) {
        command = fmax(command, GetWheelsAboveLoadFactor(own, lead));
    }
    prop.SetGController(command);
    if (GetHeightAboveField(own) - prop.GetLandingGearHeight() <= 3.0) {
        // Near the ground the pitch stays between level and 90 % of a tail
        // strike.
        const KwVec3 ownVelocity = Velocity(own);
        const double descent = KwAtan2(-ownVelocity.y(), sqrt(ownVelocity.x() * ownVelocity.x() +
                                                               ownVelocity.z() * ownVelocity.z()));
        prop.SetGControllerAOALimit(descent, descent + prop.GetTailStrikeAngle(0.9));
    }
}

double AvGetWheelsFloorHeight(double verticalSpeed, int inSlot)
{
    return wheelsFloorHeight + (inSlot == 1 ? wheelsFloorLead * fmax(-verticalSpeed, 0.0) : 0.0);
}

// Near the runway a landing wingman's wheels stay above the leader's until
// the leader is down, whatever the slot: the load factor (a proportional and
// derivative law on the wheels' height difference) below which its descent
// would take its wheels under them; 0 where no floor holds.
double AvFormation::GetWheelsAboveLoadFactor(const AvAirplane &own, const AvAirplane &lead) const
{
    const AvAirplaneProperty &o = own.GetProperty(), &l = lead.GetProperty();
    const KwVec3 ownVelocity = Velocity(own);
    const double from = AvGetWheelsFloorHeight(ownVelocity.y(), inSlot.time > 0.0 ? 1 : 0);
    if (l.IsOnGround() == 1 || GetHeightAboveField(own) - o.GetLandingGearHeight() > from) {
        return 0.0;
    }
    const double below = (l.GetPosition().y() - l.GetLandingGearHeight() + wheelsAboveLeader) -
                         (o.GetPosition().y() - o.GetLandingGearHeight());
    const double closing = Velocity(lead).y() - ownVelocity.y();
    return 1.0 + 0.5 * below + 0.5 * closing;
}

namespace {

// 1 while the leader's autopilot flies it out of a dive off its figure.
int LeaderHeldByFloor(const AvAirplane &lead)
{
    const AvFormation *f = LeadersFormation(lead);
    return f != nullptr && f->IsHeldByFloor() != 0 ? 1 : 0;
}

// The bank to roll upright from the back through, chosen once as the way
// out begins: 60 degrees on the far side of the leader, or, with the leader
// within about 15 degrees of the wingman's plane of symmetry, on the side
// the leader's floor rolls it upright through (the short way). Chosen
// afresh at every step, the far side flipped as the roll swung the leader
// across the wingman's axes, and a wingman still rolling from its slot's
// chase went on rolling toward its neighbour.
double BankAwayFrom(const AvAirplane &own, const AvAirplane &lead)
{
    const KwVec3 rel = Local(Axes(own), lead.GetPosition() - own.GetPosition());
    if (fabs(rel.x()) < 0.25 * rel.Length()) {
        return lead.GetAttitude().b() < 0.0 ? AvDeg(-60.0) : AvDeg(60.0);
    }
    return rel.x() > 0.0 ? AvDeg(-60.0) : AvDeg(60.0);
}

// The bank to roll upright from the back through the short way: 60 degrees
// on the side of the present bank. Wingmen swung round a rolling leader's
// axis lag its roll at any bank; one caught 16 degrees past inverted when
// the floor broke the roll off rolled back against its roll through the
// side away from the leader, 136 degrees where rolling on took 104, its
// nose falling unloaded all the while, and met the ground in the pull-out.
double BankShortWay(const AvAirplane &own)
{
    return own.GetAttitude().b() < 0.0 ? AvDeg(-60.0) : AvDeg(60.0);
}

// The bank the roll upright aims at from a bank (rad) on its way to the
// side chosen (60 degrees there): while still on the other side, that 60
// degrees, which sets the way round; once on the side chosen, 15 degrees
// on it, so that the aileron stays hard over until the wings are past the
// knife edge. Aimed at 60, the roll eased off from about 120 degrees on;
// near straight down the nose, still carrying the loop's angle of attack,
// swung through the vertical before the bank was below 90, the bank read
// jumped by 180 degrees, and a carrier jet's wingmen rolled round and
// round unloaded into the ground beside a leader that had pulled out.
double RollUprightTarget(double bank, double side)
{
    const double kOnTheSide = 0.2617993877991494;  // 15 degrees, rad
    if (bank * side <= 0.0) {
        return side;
    }
    return side > 0.0 ? kOnTheSide : -kOnTheSide;
}

}  // namespace

double AvGetBankToLeadersHeading(const AvAirplane &own, const AvAirplane &lead)
{
    const KwVec3 toHeading = Local(Axes(own), Forward(Axes(lead)));
    const double off = KwAtan2(toHeading.x(), fmax(toHeading.z(), KwTolerance));
    return KwClamp(-3.0 * off, AvDeg(-15.0), AvDeg(15.0));
}

int AvPullsThroughTheVertical(const AvAirplaneProperty &p, double sink, double n, double bank)
{
    const double speed = p.GetSpeed();
    if (bank < AvDeg(90.0) || p.GetMaxInputRoll() <= KwTolerance || n <= 1.0 || speed <= KwTolerance) {
        return 0;
    }
    const double dive = asin(KwClamp(sink / speed, 0.0, 1.0));
    const double rollTime = bank / p.GetMaxInputRoll();
    // The pull-through's extra height, about twice the turn radius times
    // cos(dive), against the height the roll costs.
    return 2.0 * speed * speed / (avGravity * (n - 1.0)) * cos(dive) < speed * sin(dive) * rollTime ? 1 : 0;
}

// A plain wingman's way out of a dive beside a leader whose floor holds it
// (an air-show member has a floor of its own: it flies out so only where
// its figure asks, wayOut.asked). On its back it rolls upright through
// the side away from the leader (the short way where its figure asks,
// wayOut.shortWay), chosen as it begins (wayOut.bank), its aileron hard
// over until past the knife edge (RollUprightTarget), unloaded: a pull would steepen its dive, and a push takes the wing of a
// slow heavy airplane past its negative stall and, while it rolls away,
// sideways toward the leader. Near straight down it pulls through the
// vertical instead where the floor would (wayOut.through, also chosen as
// it begins). Upright it pulls what its wing holds on the leader's heading
// (faster than the leader, as tight a turn as the leader's where its wing
// holds that), at full power while no faster than the leader and at idle
// while faster (the leader's floor, which counts the wingman in tow,
// reckons the pull-out at the leader's speed, and may idle its own
// engine). Once the leader flies its figure again the slot is where the
// way out left the wingman, and walks back to the drawn one from there
// (WalkSlotBack); a move to a new slot under way goes on once it is back.
// 0 while it keeps its slot.
int AvFormation::FlyOutBeside(AvAirplane &own, const AvAirplane &lead, double dt)
{
    const int plain =
        (GetType() == AVAUTOPILOT_FORMATION || wayOut.asked == 1) && formationState != AVFORMATION_RELEASED;
    if (plain == 0 || LeaderHeldByFloor(lead) == 0) {
        if (outBeside == 1) {
            outBeside = plain == 1 ? 2 : 0;
            slotPosition = WorldToSlot(lead, own.GetPosition()) - slotOffset;
            wayOut.walked = slotPosition;
            laws = AvFormationMemory();
        } else if (outBeside == 2) {
            outBeside = plain == 1 ? WalkSlotBack(own, dt) : 0;
        }
        return 0;
    }
    if (outBeside == 0) {
        wayOut.slot = slotPosition;
    }
    AvAirplaneProperty &prop = own.GetProperty();
    const double bank = fabs(own.GetAttitude().b());
    const double weight = prop.GetTotalWeight() * avGravity;
    const double lift = prop.GetLift(0.8 * prop.GetCriticalAOAPositive(), prop.GetSpeed());
    const double pull = weight > KwTolerance ? KwClamp(lift / weight, 1.5, 6.0) : 1.5;
    if (outBeside != 1) {
        wayOut.bank = wayOut.shortWay == 1 ? BankShortWay(own) : BankAwayFrom(own, lead);
        wayOut.through = AvPullsThroughTheVertical(prop, -Velocity(own).y(), pull, bank);
    }
    outBeside = 1;
    if (bank < AvDeg(90.0)) {
        prop.SetBankController(AvGetBankToLeadersHeading(own, lead), avNoRollRateLimit);
        // Faster than the leader, it pulls the leader's turn radius where
        // its wing holds that: at the same load factor its wider turn from
        // a slot above and behind in the dive came down onto the leader's
        // path at the bottom of the pull-out.
        const double ratio = prop.GetSpeed() / fmax(lead.GetProperty().GetSpeed(), 1.0);
        const double sameRadius = 1.0 + (lead.GetProperty().GetG() - 1.0) * ratio * ratio;
        const double most = weight > KwTolerance ? fmax(lift / weight, 1.5) : 1.5;
        prop.SetGController(ratio > 1.0 ? KwClamp(sameRadius, pull, most) : pull);
    } else if (wayOut.through == 1) {
        // Near straight down it pulls through as the leader's floor does
        // there (chosen as the way out begins, like the side it would roll
        // through): rolled upright beside a leader pulling through, it
        // pulled out the other way, and turned back toward the leader's
        // heading low over the ground; choosing afresh, it stopped its
        // roll half-way as its dive steepened and pulled out sideways.
        prop.ClearBankController();
        prop.SetAileron(0.0);
        prop.SetGController(pull);
    } else {
        prop.SetBankController(RollUprightTarget(own.GetAttitude().b(), wayOut.bank), avNoRollRateLimit);
        prop.SetGController(0.0);
    }
    prop.SetGControllerAOALimit(prop.GetCriticalAOANegative(), prop.GetCriticalAOAPositive());
    prop.ClearSpeedController();
    prop.SetThrottle(prop.GetSpeed() > lead.GetProperty().GetSpeed() ? 0.0 : 1.0);
    prop.SetRudder(0.0);
    prop.ComputeAutoRudder(dt);
    return 1;
}

// After a way out beside the leader the slot walks back to the drawn one,
// at a twentieth of the airplane's speed, slower as it nears it: taken at
// once, a slot hundreds of metres off ran the business jet's wingmen
// across the formation into the leader. A slot set meanwhile (a figure's,
// a transition's) ends the walk. 2 while on its way, 0 once there.
int AvFormation::WalkSlotBack(const AvAirplane &own, double dt)
{
    const double kFraction = 0.05, kTime = 10.0;  // of the speed; s
    const double kEase = 1.0;                     // m/s
    if ((slotPosition - wayOut.walked).Length() > KwTolerance) {
        return 0;
    }
    const KwVec3 left = wayOut.slot - slotPosition;
    const double gap = left.Length();
    const double step = fmin(kFraction * own.GetProperty().GetSpeed(), gap / kTime + kEase) * dt;
    slotPosition = gap <= step + kEase * dt ? wayOut.slot : slotPosition + left * (step / gap);
    wayOut.walked = slotPosition;
    return slotPosition == wayOut.slot ? 0 : 2;
}

// The bank law of the step, where it found the wingman's offset in the slot
// frame (view), has found where the wingman lies in the slot's frame.
void AvFormation::SpeedLaw(AvAirplane &own, const AvAirplane &lead, double dt, double extra, const AvSlotView *view)
{
    AvAirplaneProperty &prop = own.GetProperty();
    const KwVec3 ownVelocity = Velocity(own);
    const KwVec3 track = DepthAxisAlong(ownVelocity, Axes(own));
    const KwVec3 slot(slotPosition.x() + slotOffset.x(), slotPosition.y() + slotOffset.y(),
                      slotPosition.z() + slotOffset.z() + extra);
    const KwVec3 target = SlotToWorld(lead, slot, view);
    const double a = KwDot3(target - own.GetPosition(), track);
    const double aRate = Pid(a, laws.prevAlongTrackError, laws.alongTrackIntegral, dt);
    const KwVec3 leadVelocity = Velocity(lead);
    const double vz = KwDot3(leadVelocity, track);
    const double s1 = vz + KwClamp(a + tenThirds * laws.alongTrackIntegral + 10.0 * aRate, -100.0, 100.0);

    const KwVec3 inLead = view != nullptr && view->known == 1 ? view->offset : WorldToSlot(lead, own.GetPosition());
    const double b = slot.z() - inLead.z();
    const double bRate = Pid(b, laws.prevDepthError, laws.depthIntegral, dt);
    const double s2 = vz + KwClamp(b + tenThirds * laws.depthIntegral + 10.0 * bRate, -100.0, 100.0);

    double p = 0.0;
    const double ls = leadVelocity.Length(), os = ownVelocity.Length();
    if (ls > KwTolerance && os > KwTolerance) {
        p = KwClamp((KwDot3(leadVelocity, ownVelocity) / (ls * os) - 0.5) / 0.36025, 0.0, 1.0);
    }
    prop.SetSpeedController((1.0 - p) * s1 + p * s2);
}
