// The change-over turn (manoeuvre 8): two figure-of-eight halves in a row.
// Each half pulls up through the vertical and over the top, dives at 35
// degrees, rolls one and a half times on the way down and pulls out at the
// entry altitude; then the airplane holds the entry altitude. The phase is
// loopPhase (1 to 10 the first half, 11 to 20 the second, then 21 and 22);
// the first loop altitude keeps the entry speed.

#include <math.h>

#include "autopilot/avairshowlocal.h"

namespace {

// The next phase of the halves' shared steps (1 to 10 and 11 to 20).
int NextHalfPhase(int phase, const AvAirplane &a)
{
    const int base = phase >= 11 ? 10 : 0, step = phase - base;
    const double pitch = AvShowPitch(a), absBank = fabs(AvShowBank(a));
    switch (step) {
    case 1: return pitch > 1.53588974175501 || absBank > AvDeg(90.0) ? base + 2 : phase;
    case 2: return pitch < 0.0 ? base + 3 : phase;
    case 3: return pitch < -0.6108652381980153 ? base + 4 : phase;
    case 4: return absBank < AvDeg(5.0) ? base + 5 : phase;
    case 5: return absBank > 3.0543261909900763 ? base + 6 : phase;
    case 6: return absBank < AvDeg(45.0) ? base + 10 : phase;
    case 10: return pitch > AvDeg(-2.0) ? base + 11 : phase;
    default: return phase;
    }
}

}  // namespace

int AvAirshowControl::DecideChangeOverTurn(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *, double dt)
{
    AvAirshowState &m = c.state;
    if (m.loopPhase == 0) {
        if (AvShowCountDown(m.timer, dt)) {
            m.entryAltitude = AvShowAltitude(a);
            m.loopAltitudes[0] = a.GetProperty().GetSpeed();
            m.loopPhase = 1;
        }
    } else if (m.loopPhase == 21) {
        if (AvShowPitch(a) > AvDeg(-2.0)) {
            m.timer = 5.0;
            m.loopPhase = 22;
        }
    } else if (m.loopPhase == 22) {
        AvShowDoneAfter(m, m.timer, dt);
    } else if (m.loopPhase <= 20) {
        const int step = m.loopPhase >= 11 ? m.loopPhase - 10 : m.loopPhase;
        // Where the floor breaks off the rolls, the pull-out comes next:
        // rolled upright by it, the airplane would never finish them.
        m.loopPhase = step >= 4 && step <= 6 && c.IsHeldByFloor() == 1 ? m.loopPhase - step + 10
                                                                        : NextHalfPhase(m.loopPhase, a);
    }
    return 1;
}

int AvAirshowControl::ControlChangeOverTurn(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    const int step = m.loopPhase >= 11 && m.loopPhase <= 20 ? m.loopPhase - 10 : m.loopPhase;
    const double entrySpeed = m.loopAltitudes[0];
    if (step == 0) {
        AvShowLevel(c, a, sim, 0.6283185307179586);
        p.SetThrottle(0.9);
        p.SetAfterburner(0);
    } else if (step >= 1 && step <= 3) {
        p.SetGController(5.0);
        AvShowAileron(a, 0.0);
        p.SetThrottle(step == 3 ? 0.5 : 1.0);
        p.SetAfterburner(0);
        if (step == 1) {
            p.ClearSpeedController();
            p.SetSpoiler(0.0);
            AvShowSmoke(a, 1);
        }
    } else if (step >= 4 && step <= 6) {
        // Rolled at the figure's rate where the airplane can, and on the
        // dive's path: at 0 G a slow roll steepens the dive into the ground.
        p.SetGController(cos(AvShowPitch(a)) * AvShowRollingG(a));
        AvShowAileron(a, KwClamp(0.4 * KW_PI / p.GetMaxInputRoll(), 0.0, 1.0) * m.turnDirection);
        p.SetSpeedController(entrySpeed);
    } else if (step == 10) {
        c.ControlPullOut(a, sim, m.entryAltitude, AvDeg(-45.0), 6.0, -2.0);
        p.SetBankController(0.0, avNoRollRateLimit);
        p.SetSpeedController(entrySpeed);
    } else if (m.loopPhase == 21) {
        c.ControlPullOut(a, sim, m.entryAltitude, AvDeg(-45.0), 6.0, -2.0);
        p.SetBankController(0.0, avNoRollRateLimit);
        p.SetThrottle(0.5);
        p.SetAfterburner(0);
        p.SetSpoiler(0.0);
    } else if (m.loopPhase == 22) {
        c.ControlAltitude(a, sim, m.entryAltitude, 0.0, 3.0);
        p.SetBankController(0.0, 0.6283185307179586);
        p.SetThrottle(0.9);
        p.SetAfterburner(0);
        AvShowSmoke(a, 0);
    }
    return 1;
}
