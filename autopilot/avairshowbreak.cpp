// The level break (manoeuvre 21): the leader flies straight and level
// without smoke; positions 2 and 3 climb out of the formation, each rolls
// once above the leader in opposite directions and rejoins, while the
// leader moves 2, 3 and 4 into a wide arrow and lets them close it in
// steps. The pitch-up break (23): at constant altitude and speed, gear as
// the set-up chose, the airplane rocks its wings three times to 45 degrees
// each side and then flies level.
//
// The arrow's steps replace whatever slot changes a wingman still had
// queued, so the three always fit the queue.

#include <math.h>

#include "autopilot/avairshowlocal.h"
#include "core/kwconstants.h"
#include "world/data/avunits.h"

namespace {

const double kBreakRollRate = 2.356194490192345;  // rad/s, 135 degrees a second

double BreakSide(const AvAirshowState &m)
{
    return m.teamPosition == 3 ? -1.0 : 1.0;
}

int IsBelow(const AvAirplane &a, const AvAirplane *other)
{
    return other == nullptr || AvShowAltitude(a) < AvShowAltitude(*other);
}

// The rollers come back from their rolls as mirror images, far below and
// behind, and rejoin at one height: a slow-rolling business jet's pair ran
// past their wide slots into each other on the leader's track. So 3 makes
// for its wide slot a span and a spacing below 2's (wing tips reach half a
// span above and below at any bank, and a spacing stays between them), and
// comes level with 2 at the arrow's first step in, once it sits there.
void OpenArrow(AvAirshowControl &c, const AvAirplane &a, AvAutopilotSimulation *sim)
{
    const double s = AvShowSpacing(a);
    for (int k = 2; k <= 4; ++k) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        KwVec3 p;
        if (w == nullptr || AvSlotFourArrow(p, k, s) != 1) {
            continue;
        }
        const double below = k == 3 ? AvShowSpan(a) + s : 0.0;
        AvShowSetSlot(*w, KwVec3(1.5 * p.x(), p.y() - below, p.z()));
        const KwVec3 steps[3] = {KwVec3(1.25 * p.x(), p.y(), p.z()), KwVec3(1.125 * p.x(), p.y(), p.z()), p};
        AvShowSetTransitions(*w, steps, 3);
    }
    c.state.rollPhase = 2;
}

void BreakLeaderDecision(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    if (m.rollPhase == 0 && AvShowCountDown(m.timer, dt)) {
        for (int k = 2; k <= 4; ++k) {
            AvAirshowControl *w = AvShowMemberControl(c, sim, k);
            if (w != nullptr) {
                w->state.rollPhase = 1;
            }
        }
        m.rollPhase = 1;
    } else if (m.rollPhase == 1 && IsBelow(a, AvShowMember(c, sim, 2)) && IsBelow(a, AvShowMember(c, sim, 3))) {
        OpenArrow(c, a, sim);
    }
}

// The height above the leader a roller climbs to first: 10 m, and what it
// falls in the second half of its roll, flown at 0 G. A slow roller falls
// for longer.
double RollClimb(const AvAirplane &a)
{
    const double rate = fmin(kBreakRollRate, a.GetProperty().GetMaxInputRoll());
    const double half = rate > KwTolerance ? KW_PI / rate : 0.0;
    return 10.0 + 0.5 * avGravity * half * half;
}

// The rate a roller climbs at: 5 m/s, or faster where that climb would
// take longer than kClimbTime. A heavy jet rolling 28 degrees a second
// climbs 212 m; at 5 m/s that took 42 s, and the team, flying straight and
// level meanwhile, left the box before the rolls began.
double RollClimbRate(const AvAirplane &a)
{
    const double kClimbTime = 10.0;  // s
    return fmax(5.0, RollClimb(a) / kClimbTime);
}

void BreakRollerDecision(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    const AvAirplane *leader = AvShowLeader(c, sim);
    const double absBank = fabs(AvShowBank(a));
    switch (m.rollPhase) {
    case 0: AvShowFormationDecision(c, a, sim, dt); break;
    case 1:
        if (leader != nullptr && AvShowAltitude(a) >= AvShowAltitude(*leader) + RollClimb(a)) {
            m.rollPhase = 2;
            m.valueB = 0.0;
        }
        break;
    case 2:
        if (m.valueB > 0.49 && absBank < AvDeg(90.0)) {
            m.rollPhase = 3;
        } else if (m.valueB < KwTolerance && absBank > AvDeg(135.0)) {
            m.valueB = 0.5;
        }
        break;
    case 3:
        if (absBank < AvDeg(20.0)) {
            m.rollPhase = 4;
            m.timer = 6.0;
        }
        break;
    case 4: {
        AvAirshowControl *lead = AvGetAirshowControl(leader);
        if (AvShowCountDown(m.timer, dt) && lead != nullptr) {
            lead->state.manoeuvreDone = 1;
        }
        break;
    }
    default: break;
    }
}

}  // namespace

int AvAirshowControl::DecideLevelBreak(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    const int position = c.state.teamPosition;
    if (position == 1) {
        BreakLeaderDecision(c, a, sim, dt);
    } else if (position == 2 || position == 3) {
        BreakRollerDecision(c, a, sim, dt);
    }
    return 1;
}

int AvAirshowControl::ControlLevelBreak(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    if (m.teamPosition == 1) {
        AvShowLevel(c, a, sim, avNoRollRateLimit);
        p.SetThrottle(0.6);
        p.SetAfterburner(0);
        AvShowSmoke(a, 0);
        return 1;
    }
    AvShowSmoke(a, 1);
    if ((m.teamPosition != 2 && m.teamPosition != 3) || m.rollPhase == 0 || m.rollPhase == 4) {
        return AvShowFormationControl(c, a, sim, dt);
    }
    if (m.rollPhase == 1) {
        c.ControlVerticalSpeed(a, sim, RollClimbRate(a), 3.0);
        p.ClearSpeedController();
        p.SetThrottle(0.6);
        p.SetAfterburner(0);
        p.SetBankController(0.0, avNoRollRateLimit);
    } else if (m.rollPhase == 2) {
        AvShowAileron(a, BreakSide(m) * kBreakRollRate / p.GetMaxInputRoll());
        p.SetGController(m.valueB > KwTolerance ? 0.0 : 1.0);
        p.SetThrottle(0.5);
        p.SetAfterburner(0);
    } else if (m.rollPhase == 3) {
        AvShowLevel(c, a, sim, avNoRollRateLimit);
        p.SetThrottle(0.6);
        p.SetAfterburner(0);
    }
    return 1;
}

int AvAirshowControl::DecidePitchUpBreak(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *, double dt)
{
    AvAirshowState &m = c.state;
    if (m.rockPhase == 0) {
        if (m.entrySpeed < KwTolerance) {
            m.entrySpeed = a.GetProperty().GetSpeed();
        }
        if (m.entryAltitude < KwTolerance) {
            m.entryAltitude = AvShowAltitude(a);
        }
        if (AvShowCountDown(m.timer, dt)) {
            m.rockPhase = 1;
            m.timer = 5.0;
        }
    } else if (m.rockPhase >= 1 && m.rockPhase <= 6) {
        const double d = (m.rockPhase & 1) != 0 ? 1.0 : -1.0;
        if (AvShowBank(a) * d > AvDeg(45.0)) {
            ++m.rockPhase;
        }
    } else if (m.rockPhase == 7 && AvShowCountDown(m.timer, dt)) {
        m.manoeuvreDone = 1;
    }
    return 1;
}

int AvAirshowControl::ControlPitchUpBreak(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    c.ControlAltitude(a, sim, m.entryAltitude, 0.0, 3.0);
    p.SetSpeedController(m.entrySpeed);
    p.SetLandingGear(m.rockGearDown == 1 ? 1.0 : 0.0);
    if (m.rockPhase >= 1 && m.rockPhase <= 6) {
        const double d = (m.rockPhase & 1) != 0 ? 1.0 : -1.0;
        p.SetBankController(d * AvDeg(45.0), KW_PI / 4.0);
        p.SetRudder(-AvShowBank(a) / AvDeg(45.0));
    } else {
        p.SetBankController(0.0, avNoRollRateLimit);
        p.SetRudder(0.0);
    }
    return 1;
}
