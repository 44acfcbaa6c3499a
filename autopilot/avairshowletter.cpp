// The letter eight (manoeuvre 27): the formation opens into a fan of five
// on diverging headings (20 degrees either side for positions 2 and 3,
// then 10 degrees for the leader and position 4, straight on for 5), all
// with smoke; 4 s later the whole team rolls once with top rudder in the
// knife edges when the airplane type allows it, and flies on for 6 s.

#include <math.h>

#include "autopilot/avairshowlocal.h"
#include "core/kwconstants.h"

namespace {

// Runs the fan and the roll through a phase in each airplane's state. Up to phase 2 the leader
// alone keeps the time, and it sends members off by writing their phase and heading; until then
// they fly formation. From phase 3 on each airplane watches its own roll and counts its own
// closing seconds. Control only reads the phase and the stored heading and speed.
void OpenFan(AvAirshowControl &c, AvAutopilotSimulation *sim, int position, double heading)
{
    AvAirshowControl *w = AvShowMemberControl(c, sim, position);
    if (w != nullptr) {
        w->state.phase = 2;
        w->state.entryHeading = heading;
    }
}

void FanLeaderDecision(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    const double h = AvShowHeading(a);
    // The timer stands in the second half of each condition, so it runs only in the phase it
    // belongs to.
    if (m.phase == 0 && AvShowCountDownBelowZero(m.timer, dt)) {
        OpenFan(c, sim, 2, h + 0.3490658503988659);
        OpenFan(c, sim, 3, h - 0.3490658503988659);
        m.phase = 1;
        m.timer = 1.0;
    } else if (m.phase == 1 && AvShowCountDownBelowZero(m.timer, dt)) {
        OpenFan(c, sim, 1, h + AvDeg(10.0));
        OpenFan(c, sim, 4, h - AvDeg(10.0));
        OpenFan(c, sim, 5, h);
        m.phase = 2;
        m.timer = 4.0;
    } else if (m.phase == 2 && AvShowCountDownBelowZero(m.timer, dt)) {
        // The leader's type decides for the whole team. If it cannot roll, only the leader moves
        // to the closing phase, and the others keep flying their headings in phase 2.
        if (AvShowIsAgile(a) == 1) {
            for (int k = 1; k <= AVAIRSHOW_TEAM_SIZE; ++k) {
                AvAirshowControl *w = AvShowMemberControl(c, sim, k);
                if (w != nullptr) {
                    w->state.phase = 3;
                }
            }
        } else {
            m.phase = 4;
            m.timer = 6.0;
        }
    }
}

}  // namespace

int AvAirshowControl::DecideLetterEight(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    const double absBank = fabs(AvShowBank(a));
    // Zero marks a speed not yet stored, so the speed is taken once and later phases return to it.
    if (m.phase == 0 && m.entrySpeed < KwTolerance) {
        m.entrySpeed = a.GetProperty().GetSpeed();
    }
    if (m.teamPosition == 1 && m.phase <= 2) {
        FanLeaderDecision(c, a, sim, dt);
    } else if (m.phase == 0) {
        AvShowFormationDecision(c, a, sim, dt);
    } else if (m.phase == 3) {
        // valueB remembers that the bank has passed 162 degrees; only then does a bank under 126
        // end the roll. Without it the phase would end at once, as the roll begins near level.
        if (m.valueB > 0.4 && absBank < 2.199114857512855) {
            m.phase = 4;
            m.timer = 6.0;
        } else if (m.valueB < KwTolerance && absBank > 2.827433388230814) {
            m.valueB = 0.5;
        }
    } else if (m.phase == 4 && AvShowCountDownBelowZero(m.timer, dt)) {
        m.manoeuvreDone = 1;
    }
    return 1;
}

int AvAirshowControl::ControlLetterEight(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    switch (m.phase) {
    case 0:
    case 1:
        if (m.teamPosition != 1) {
            return AvShowFormationControl(c, a, sim, dt);
        }
        p.SetSpeedController(m.entrySpeed);
        AvShowLevel(c, a, sim, avNoRollRateLimit);
        break;
    case 2:
        AvShowBankToHeading(a, m.entryHeading, 5.0, KW_PI / 3.0);
        p.SetSpeedController(m.entrySpeed);
        c.ControlVerticalSpeed(a, sim, 0.0, 3.0);
        break;
    case 3:
        AvShowAileron(a, 0.6 * m.turnDirection);
        // Gives 2 g upright, 1 g in the knife edge and 0 g inverted.
        p.SetGController(1.0 + cos(AvShowBank(a)));
        p.SetRudder(AvShowKnifeEdgeRudder(AvShowBank(a)));
        break;
    case 4:
        p.SetSpeedController(m.entrySpeed);
        p.SetBankController(0.0, KW_PI / 4.0);
        c.ControlVerticalSpeed(a, sim, 0.0, 3.0);
        break;
    default: return 1;
    }
    AvShowSmoke(a, 1);
    return 1;
}
