// The big heart (manoeuvre 20) for a team of six. Half a second before the
// leader's start positions 4, 5 and 6 break out of formation; at the start
// the leader and positions 2 and 3 follow. Each position flies its own short
// sequence of pulls, rolls and banked turns with smoke; the leader pulls
// up, rolls once and levels off, and the show ends 8 s after its roll.

#include <math.h>

#include "autopilot/avairshowlocal.h"

namespace {

// Turns a phase number kept in each airplane's state into a flown figure. The decision half moves
// the phase on from height, climb rate, bank or a timer; the control half reads the phase and sets
// bank, load factor, aileron, throttle and smoke. The leader's decision starts the others by
// writing into their states, and from then on each advances by its own readings. Mirrored
// positions share a branch and differ by a sign: 3 and 6 get -1, the rest +1.
double HeartSide(int position)
{
    return position == 3 || position == 6 ? -1.0 : 1.0;
}

// Detects a full roll from the size of the bank alone, in two stages kept in valueB. Passing 135
// degrees sets it to 0.5, and a later call that finds the bank under outBelow reports the roll
// done. valueB has to be near zero when the roll begins, and since nothing here resets it, the
// latch serves one roll.
int RolledOnce(AvAirshowState &m, const AvAirplane &a, double outBelow)
{
    const double absBank = fabs(AvShowBank(a));
    if (m.valueB > 0.49 && absBank < outBelow) {
        return 1;
    }
    if (m.valueB < KwTolerance && absBank > AvDeg(135.0)) {
        m.valueB = 0.5;
    }
    return 0;
}

void Release(AvAirshowControl &c, AvAutopilotSimulation *sim, int from, int to)
{
    for (int k = from; k <= to; ++k) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        // The leader repeats this call on each step of its last half second, so the phase test
        // keeps a member already on its way from being put back to phase 1. The altitude handed
        // over is the leader's, which gives the whole team one reference height.
        if (w != nullptr && w->state.phase == 0) {
            w->state.phase = 1;
            w->state.entryAltitude = c.state.entryAltitude;
        }
    }
}

void HeartLeaderDecision(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    switch (m.phase) {
    case 0:
        if (m.timer < 0.5) {
            Release(c, sim, 4, 6);
        }
        if (m.timer < KwTolerance) {
            Release(c, sim, 2, 3);
            m.phase = 1;
        }
        break;
    case 1:
        // Either limit ends the pull, so a fast climb moves on to the roll before the 60 m are
        // gained.
        if (AvShowAltitude(a) > m.entryAltitude + 60.0 || AvShowVerticalSpeed(a) > 19.614) {
            m.phase = 2;
        }
        break;
    case 2:
        if (RolledOnce(m, a, AvDeg(90.0))) {
            m.phase = 3;
            m.timer = 8.0;
        }
        break;
    case 3:
        AvShowDoneAfter(m, m.timer, dt);
        break;
    default: break;
    }
}

}  // namespace

int AvAirshowControl::DecideBigHeart(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    const int position = m.teamPosition;
    if (m.phase == 0) {
        m.timer -= dt;
        // Refreshed on each step of phase 0, so it freezes at the height where the leader starts.
        m.entryAltitude = AvShowAltitude(a);
        if (position != 1) {
            return AvShowFormationDecision(c, a, sim, dt);
        }
    }
    if (position == 1) {
        HeartLeaderDecision(c, a, sim, dt);
    } else if (position >= 2 && position <= 4) {
        if (m.phase == 1 && RolledOnce(m, a, AvDeg(90.0))) {
            m.phase = 2;
        }
    } else if (position == 5 || position == 6) {
        if (m.phase == 1 && AvShowAltitude(a) > m.entryAltitude + 30.0) {
            m.phase = 2;
        } else if (m.phase == 2 && RolledOnce(m, a, AvDeg(10.0))) {
            // These two roll out almost level, within 10 degrees, where 2 to 4 leave the roll at
            // 90 and let the bank controller finish it.
            m.phase = 3;
        }
    }
    return 1;
}

namespace {

void Level(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double bank)
{
    c.ControlVerticalSpeed(a, sim, 0.0, 3.0);
    a.GetProperty().SetBankController(bank, avNoRollRateLimit);
}

void Commanded(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirplaneProperty &p = a.GetProperty();
    const int position = c.state.teamPosition, phase = c.state.phase;
    const double s = HeartSide(position);
    if (position == 1) {
        if (phase == 1) {
            p.SetGController(4.0);
            p.SetBankController(0.0, avNoRollRateLimit);
        } else if (phase == 2) {
            p.SetGController(1.0);
            AvShowAileron(a, -0.5);
        } else {
            Level(c, a, sim, 0.0);
        }
    } else if (position == 2 || position == 3) {
        if (phase == 1) {
            // Lift toward its own side carries it out of the formation;
            // the rest of the load keeps its height through the roll.
            AvShowAileron(a, 0.8 * s);
            // With s = 1 a bank of 45 degrees asks for 1.41 + 0.71 = 2.12 g if the wing can give
            // it, and 90 degrees for 0 + 1 = 1 g.
            p.SetGController(AvShowRollingG(a) + fmax(0.0, sin(AvShowBank(a)) * s));
            p.ClearSpeedController();
        } else {
            Level(c, a, sim, s * AvDeg(30.0));
        }
    } else if (position == 4) {
        if (phase == 1) {
            p.SetGController(AvShowRollingG(a));
            AvShowAileron(a, 0.5);
            p.ClearSpeedController();
        } else {
            Level(c, a, sim, 0.0);
        }
    } else {
        if (phase == 1) {
            p.SetBankController(s * AvDeg(45.0), avNoRollRateLimit);
            p.SetGController(4.0);
            p.ClearSpeedController();
        } else if (phase == 2) {
            AvShowAileron(a, 0.8 * s);
            p.ClearSpeedController();
        } else {
            Level(c, a, sim, 0.0);
        }
    }
}

}  // namespace

int AvAirshowControl::ControlBigHeart(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    if (m.phase == 0) {
        m.timer -= dt;
        if (m.teamPosition != 1) {
            // Wingmen still in formation leave here, so the throttle and smoke settings below do
            // not reach them.
            return AvShowFormationControl(c, a, sim, dt);
        }
        Level(c, a, sim, 0.0);
    } else if (m.teamPosition >= 1 && m.teamPosition <= 6) {
        Commanded(c, a, sim);
    } else {
        return 1;
    }
    p.SetThrottle(0.8);
    p.SetAfterburner(0);
    AvShowSmoke(a, 1);
    return 1;
}
