// The downward bomb bursts. Of four (manoeuvre 13): the formation climbs
// gently in a shallow bank; one after the other, 1 s apart, each airplane
// rolls hard through about half a roll and breaks away in a 70-degree level
// turn. Of six (14): each airplane in turn flies level for a moment, pulls
// up hard, rolls past the vertical, turns down on a knife edge and breaks
// away in a steep level turn. In both the start is passed down the team
// like a baton: the airplane that goes hands it to the next one and makes
// the rest fly formation on that next one. Smoke is on throughout.
//
// In the burst of six the next airplane starts 3 s after the one before it:
// 1.6 s after, flying level on while the one before slows in its climb, it
// pulled up beneath it into its break turn.

#include <math.h>

#include "autopilot/avairshowlocal.h"
#include "core/kwconstants.h"

namespace {

const double kNextStart = 3.0;  // s from one start of the burst of six to the next

// The burst of four sends the next airplane 1 s after the one before, or
// once the one before has rolled its half roll where it rolls slower: all
// break to one side, and the next one, still in the one before's slot
// picture when it starts, would turn into it while that one still rolls.
double BurstOfFourDelay(const AvAirplane &a)
{
    const double rate = a.GetProperty().GetMaxInputRoll();
    return rate > KwTolerance ? fmax(1.0, KW_PI / rate) : 1.0;
}

// The climb before a break of the burst of four, in a 10-degree bank: the
// leader holds its pitch at 10 degrees, and a member that took the start
// from it climbs on a path of 10 degrees. The pitch law, taking over in
// the climb from the formation's, pulled a pitch-sensitive airplane on to
// nearly 30 degrees at 3 G; the members flying formation on it carried
// the steeper climb to their own start, and one that rolled into its break
// from a steeper climb than the next levelled off at the next one's height
// and met its wing tips as it turned across its path.
void BurstOfFourClimb(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double side)
{
    AvAirplaneProperty &p = a.GetProperty();
    if (c.state.teamPosition == 1) {
        p.SetPitchController(AvDeg(10.0));
    } else {
        c.ControlVerticalSpeed(a, sim, p.GetSpeed() * sin(AvDeg(10.0)), 3.0);
    }
    p.SetBankController(-side * AvDeg(10.0), KW_PI / 6.0);
}

}  // namespace


int AvAirshowControl::DecideBombBurstDownward4(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim,
                                               double dt)
{
    AvAirshowState &m = c.state;
    switch (m.burstPhase) {
    case 0:
        if (m.teamPosition != 1) {
            return AvShowFormationDecision(c, a, sim, dt);
        }
        if (m.timer > 0.0) {
            m.timer -= dt;
        }
        if (AvShowPitch(a) > AvDeg(5.0) && fabs(AvShowBank(a)) > AvDeg(5.0)) {
            m.burstPhase = 10;
        }
        break;
    case 10: {
        m.timer -= dt;
        if (m.timer >= 0.0) {
            break;
        }
        m.burstPhase = 11;
        int hasControl = 0;
        if (AvShowPassBaton(c, sim, 10, BurstOfFourDelay(a), hasControl) == nullptr) {
            AvShowEndChain(c, sim);
        }
        break;
    }
    case 12: AvShowDoneAfter(m, m.timer2, dt); break;
    default: break;
    }
    return 1;
}

int AvAirshowControl::ControlBombBurstDownward4(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim,
                                                double dt)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    AvShowSmoke(a, 1);
    if (m.burstPhase == 0 && m.teamPosition != 1) {
        return AvShowFormationControl(c, a, sim, dt);
    }
    const double side = m.burstFlag == 1 ? 1.0 : -1.0;
    if (m.burstPhase == 0 || m.burstPhase == 10) {
        BurstOfFourClimb(c, a, sim, side);
    } else if (m.burstPhase == 11 || m.burstPhase == 12) {
        m.valueB = fmax(m.valueB, fabs(AvShowBank(a)));
        if (m.valueB < 2.792526803190927) {
            AvShowAileron(a, -side * KW_PI / p.GetMaxInputRoll());
            p.SetGController(1.0);
        } else {
            p.SetBankController(side * AvDeg(70.0), KW_PI);
            c.ControlVerticalSpeed(a, sim, 0.0, 3.0);
        }
    } else {
        return 1;
    }
    p.ClearSpeedController();
    p.SetThrottle(0.9);
    p.SetAfterburner(0);
    return 1;
}

int AvAirshowControl::DecideBombBurstDownward6(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim,
                                               double dt)
{
    AvAirshowState &m = c.state;
    if (m.teamPosition == 1 && m.burstPhase == 0) {
        m.burstPhase = 10;
    }
    switch (m.burstPhase) {
    case 0: return AvShowFormationDecision(c, a, sim, dt);
    case 10: {
        if (!AvShowCountDown(m.timer, dt)) {
            break;
        }
        int hasControl = 0;
        AvShowPassBaton(c, sim, 10, kNextStart, hasControl);
        if (hasControl == 0) {
            m.manoeuvreDone = 1;  // the last of the chain
        }
        m.burstPhase = 11;
        m.entryAltitude = AvShowAltitude(a);
        break;
    }
    case 11:
        if (AvShowPitch(a) > AvDeg(45.0) || AvShowAltitude(a) > m.entryAltitude + 30.0 ||
            AvShowVerticalSpeed(a) > 15.0) {
            m.burstPhase = 12;
            m.valueB = 0.0;
        }
        break;
    case 12:
        m.burstPhase = fabs(AvShowBank(a)) > AvDeg(135.0) ? 13 : 12;
        break;
    case 13:
        if (AvShowVerticalSpeed(a) < 0.0) {
            m.burstPhase = 14;
            m.timer2 = 3.0;
        }
        break;
    case 14: {
        m.timer2 -= dt;
        AvAirshowControl *lead = AvShowMemberControl(c, sim, 1);
        if (m.timer2 < KwTolerance && m.manoeuvreDone == 1 && lead != nullptr) {
            lead->state.manoeuvreDone = 1;
        }
        break;
    }
    default: break;
    }
    return 1;
}

int AvAirshowControl::ControlBombBurstDownward6(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim,
                                                double dt)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    AvShowSmoke(a, 1);
    switch (m.burstPhase) {
    case 0: return AvShowFormationControl(c, a, sim, dt);
    case 10:
        c.ControlVerticalSpeed(a, sim, 0.0, 3.0);
        p.SetBankController(0.0, avNoRollRateLimit);
        break;
    case 11:
        p.SetGController(5.0);
        AvShowAileron(a, 0.0);
        break;
    case 12:
        p.SetGController(fabs(AvShowBank(a)) < AvDeg(90.0) ? 4.0 : 0.0);
        AvShowAileron(a, -0.9);
        break;
    case 13:
        p.SetGController(4.0);
        p.SetBankController(AvDeg(90.0), avNoRollRateLimit);
        break;
    case 14:
        c.ControlVerticalSpeed(a, sim, 0.0, 3.0);
        p.SetBankController(AvDeg(70.0), avNoRollRateLimit);
        break;
    default: return 1;
    }
    p.SetThrottle(0.6);
    p.SetAfterburner(0);
    return 1;
}
