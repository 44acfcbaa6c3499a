// The star cross (manoeuvre 28): the airplanes break out of the formation
// one after another into level turns, each to the side of its direction
// factor, all with smoke; the starts follow 2 s apart, passed down the
// team like a baton. When the last one has gone, all keep turning 8 s.

#include <math.h>

#include "autopilot/avairshowlocal.h"

namespace {

// The airplane breaks; the next one takes the start 2 s later, and after
// the last one the whole team turns on 8 s. A next airplane with another
// pilot ends the chain there.
void Break(AvAirshowControl &c, AvAutopilotSimulation *sim)
{
    c.state.burstPhase = 11;
    int hasControl = 0;
    if (AvShowPassBaton(c, sim, 10, 2.0, hasControl) == nullptr) {
        AvShowEndChain(c, sim);
    }
}

}  // namespace

int AvAirshowControl::DecideStarCross(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    switch (m.burstPhase) {
    case 0:
        if (m.entrySpeed < KwTolerance) {
            m.entrySpeed = a.GetProperty().GetSpeed();
        }
        if (m.teamPosition != 1) {
            return AvShowFormationDecision(c, a, sim, dt);
        }
        if (AvShowCountDownBelowZero(m.timer, dt)) {
            m.burstPhase = 10;
            m.timer = 1.0;
        }
        break;
    case 10:
        if (AvShowCountDownBelowZero(m.timer, dt)) {
            Break(c, sim);
        }
        break;
    case 12: AvShowDoneAfter(m, m.timer2, dt); break;
    default: break;
    }
    return 1;
}

int AvAirshowControl::ControlStarCross(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    AvShowSmoke(a, 1);
    double bank = 0.0;
    if (m.burstPhase == 0 && m.teamPosition != 1) {
        return AvShowFormationControl(c, a, sim, dt);
    }
    if (m.burstPhase == 11 || m.burstPhase == 12) {
        bank = m.turnDirection * (AvShowIsAgile(a) == 1 ? KW_PI / 3.0 : KW_PI * 0.25);
    } else if (m.burstPhase != 0 && m.burstPhase != 10) {
        return 1;
    }
    p.SetBankController(AvShowHoldableBank(a, bank), avNoRollRateLimit);
    p.SetSpeedController(m.entrySpeed);
    c.ControlVerticalSpeed(a, sim, 0.0, 3.0);
    return 1;
}
