// The corkscrew (manoeuvre 1): positions 5 and 6. Position 5 flies straight
// and level, then rolls inverted and holds level flight upside down while
// position 6, which first kept formation on it, winds around its flight
// path; at the end both break away. A single airplane may also wind around
// its leader (the in-flight command).

#include <math.h>

#include "autopilot/avairshowlocal.h"
#include "geometry/kwline.h"
#include "world/data/avunits.h"

namespace {

const int kPair = 5, kWinder = 6;
const double kInvertedMargin = 1.3;  // G of push an airplane needs to hold level flight on its back

// Whether the airplane can hold level flight on its back at its speed: its
// wing's push at 0.8 of the negative critical angle of attack, beyond its
// weight by the margin. One that cannot flies position 5's pass upright
// (the partner winds round it all the same) rather than stalling on its back.
int HoldsInverted(const AvAirplane &a)
{
    const AvAirplaneProperty &p = a.GetProperty();
    const double weight = p.GetTotalWeight() * avGravity;
    const double push = -p.GetLift(0.8 * p.GetCriticalAOANegative(), p.GetSpeed());
    return weight > KwTolerance && push >= kInvertedMargin * weight ? 1 : 0;
}

// The axis of the helix from the leader: a point on it and its direction.
void RefreshAxis(AvAirshowControl &c, const AvAirplane *leader)
{
    if (leader == nullptr) {
        return;
    }
    KwVec3 axis;
    leader->GetProperty().GetVelocity(axis);
    axis.Normalize();
    c.state.corkscrewCentre = leader->GetPosition();
    c.state.corkscrewAxis = axis;
}

int FootOnAxis(KwVec3 &foot, const AvAirshowControl &c, const AvAirplane &a)
{
    const AvAirshowState &m = c.state;
    return KwProjectPointOntoLine3(foot, m.corkscrewCentre, m.corkscrewCentre + m.corkscrewAxis, a.GetPosition()) ==
                   KWOK
               ? 1
               : 0;
}

// The winding airplane turns in until its nose lies within 75 degrees of the
// circling direction.
void TurnIn(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    const AvAirplane *leader = AvShowLeader(c, sim);
    if (leader == nullptr) {
        return;
    }
    RefreshAxis(c, leader);
    KwVec3 foot, t;
    FootOnAxis(foot, c, a);
    KwCrossProduct(t, foot - a.GetPosition(), c.state.corkscrewAxis);
    t.Normalize();
    if (KwDot3(t, AvShowUp(a.GetAttitude())) < 0.0) {
        t = -t;
    }
    if (KwDot3(t, AvShowForward(a.GetAttitude())) > 0.258819) {
        c.state.corkscrewPhase = 1;
    }
}

void PairDecision(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    AvAirplane *partner = AvShowMember(c, sim, kWinder);
    AvAirshowControl *pc = AvGetAirshowControl(partner);
    if (m.corkscrewPhase == 10 && AvShowCountDown(m.timer, dt)) {
        m.corkscrewPhase = 11;
        m.timer = 20.0;
        if (pc != nullptr) {
            pc->state.corkscrewPhase = 0;
        }
    } else if (m.corkscrewPhase == 11) {
        m.timer -= dt;
        const double bank = partner != nullptr ? fabs(AvShowBank(*partner)) : 0.0;
        if (m.timer < KwTolerance && pc != nullptr && bank > AvDeg(45.0) && bank < KW_PI) {
            m.corkscrewPhase = 12;
            pc->state.corkscrewPhase = 12;
            m.timer = 5.0;
        }
    } else if (m.corkscrewPhase == 12) {
        m.timer -= dt;
        if (m.timer < 0.0) {
            m.manoeuvreDone = 1;
        }
    }
}

}  // namespace

int AvAirshowControl::DecideCorkScrew(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    if (m.teamPosition == kPair) {
        PairDecision(c, a, sim, dt);
    } else if (m.corkscrewPhase == 10) {
        return AvShowFormationDecision(c, a, sim, dt);
    } else if (m.corkscrewPhase == 0) {
        TurnIn(c, a, sim);
    }
    return 1;
}

namespace {

// Both break away: position 5 to the side its partner banks, position 6 to
// its own.
void BreakAway(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    const AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    double bank = 0.0;
    const AvAirplane *partner = AvShowMember(c, sim, kWinder);
    if (m.teamPosition == kPair && partner != nullptr) {
        bank = AvShowBank(*partner) < 0.0 ? -AvDeg(60.0) : AvDeg(60.0);
    } else if (m.teamPosition == kWinder) {
        bank = AvShowBank(a) < 0.0 ? -AvDeg(45.0) : AvDeg(45.0);
    }
    p.SetBankController(bank, avNoRollRateLimit);
    c.ControlVerticalSpeed(a, sim, 0.0, 3.0);
    p.SetThrottle(0.6);
    p.SetAfterburner(0);
}

// The pair flies at six tenths of its power, or at full power once it has
// slowed to half again the speed it pulls 1.8 G at: upside down an airplane
// of little power loses its speed at six tenths, and stalls before the
// winder is round.
double PairThrottle(const AvAirplane &a)
{
    return a.GetProperty().GetSpeed() < 1.5 * AvShowFlyableSpeed(a) ? 1.0 : 0.6;
}

double WindingSpeed(const AvAirshowControl &c, const AvAirplane &a, const AvAirplane *leader)
{
    const double slow = 0.6 * a.GetProperty().GetCruiseSpeed();
    if (leader == nullptr) {
        return slow;
    }
    KwVec3 v;
    a.GetProperty().GetVelocity(v);
    v.Normalize();
    const double cosine = fabs(KwDot3(c.state.corkscrewAxis, v));
    if (cosine <= KwTolerance) {
        return slow;
    }
    const double lead = leader->GetProperty().GetSpeed();
    const double behind = AvShowLocal(*leader, a.GetPosition()).z();
    return KwClamp(lead - behind - 60.0, lead - 30.0, lead + 30.0) / cosine;
}

// Around the axis at the radius: the roll puts the axis overhead and turns
// with the circling rate, the load factor pulls toward the radius.
int Wind(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, const KwVec3 &foot)
{
    const AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    p.ClearAllController();
    KwVec3 v, u = foot - a.GetPosition();
    p.GetVelocity(v);
    u.Normalize();
    KwVec3 vt = v - m.corkscrewAxis * KwDot3(v, m.corkscrewAxis);
    const KwVec3 vr = u * KwDot3(u, vt);
    vt = vt - vr;
    const KwVec3 f = AvShowLocal(a, foot);
    const double dist = f.Length();
    double w = vt.Length() / m.corkscrewRadius;
    KwVec3 aheadFoot;
    KwProjectPointOntoLine3(aheadFoot, m.corkscrewCentre, m.corkscrewCentre + m.corkscrewAxis, a.GetPosition() + v);
    if (AvShowLocal(a, aheadFoot).x() - AvShowLocal(a, a.GetPosition() + v).x() > 0.0) {
        w = -w;
    }
    const double rollError = KwClamp(10.0 * atan2(-f.x(), f.y()), -0.9 * fabs(w), 0.9 * fabs(w));
    p.SetAileron((rollError + w) / p.GetMaxInputRoll());
    KwVec3 worldUp;
    a.GetAttitude().WorldToLocal(worldUp, KwVec3(0.0, 1.0, 0.0));
    const double g = 6.0 - KwDot3(vr, u) + 10.0 * (dist - m.corkscrewRadius) / m.corkscrewRadius + worldUp.y();
    p.SetGController(KwClamp(g, 4.0, 8.0));
    p.SetSpeedController(WindingSpeed(c, a, AvShowLeader(c, sim)));
    AvShowSmoke(a, p.GetSmokeOil() > KwTolerance ? 1 : 0);
    return 1;
}

int Winder(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirplaneProperty &p = a.GetProperty();
    RefreshAxis(c, AvShowLeader(c, sim));
    KwVec3 foot;
    if (FootOnAxis(foot, c, a) != 1) {
        return 0;
    }
    if (c.state.corkscrewPhase == 1) {
        return Wind(c, a, sim, foot);
    }
    if (c.state.corkscrewPhase != 0) {
        return 0;
    }
    const KwVec3 f = AvShowLocal(a, foot);
    const double s = f.x() <= 0.0 ? -1.0 : 1.0;
    p.SetBankController(AvShowBank(a) + atan2(s * f.y(), fabs(f.x())), avNoRollRateLimit);
    p.SetGController(4.0);
    return 0;
}

}  // namespace

int AvAirshowControl::ControlCorkScrew(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    const AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    if (m.corkscrewPhase == 12) {
        BreakAway(c, a, sim);
        return 1;
    }
    if (m.teamPosition == kPair) {
        c.ControlVerticalSpeed(a, sim, 0.0, 3.0);
        p.SetThrottle(PairThrottle(a));
        p.SetAfterburner(0);
        if (m.corkscrewPhase == 11 && m.valueA < 0.5) {
            c.state.valueA = HoldsInverted(a) == 1 ? 1.0 : 2.0;  // decided once, at the roll
        }
        p.SetBankController(m.corkscrewPhase == 11 && m.valueA < 1.5 ? KW_PI : 0.0, avNoRollRateLimit);
        AvShowSmoke(a, 1);
        return 1;
    }
    if (m.teamPosition == kWinder && m.corkscrewPhase == 10) {
        return AvShowFormationControl(c, a, sim, dt);
    }
    return Winder(c, a, sim);
}
