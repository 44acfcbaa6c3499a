// The delta roll (manoeuvre 4): a level turn through a full circle at a
// fixed bank, altitude and speed, rolled out onto the entry heading; with
// chainLoop set the airplane goes on into a delta loop.

#include <math.h>

#include "autopilot/avairshowlocal.h"

namespace {

const double kDeltaLevel = 0.05235987755982988;  // 3 degrees
const int kDeltaLoop = 3;
// The loop that follows the turn starts once the airplane has about the
// speed it turned at again: the turn costs an airplane of little power
// much of its speed, and a loop pulled up from there stalls at the top.
const double kRegained = 0.95;

double TurnedCosine(const AvAirplane &a, double reference)
{
    return cos(AvShowHeading(a) - reference);
}

void StartLoop(AvAirshowControl &c, AvAirplane &a)
{
    c.Initialize();
    c.state.entryAltitude = 0.0;
    c.state.manoeuvreId = kDeltaLoop;
    c.state.timer = 2.0;
    a.GetProperty().ClearSpeedController();
}

}  // namespace

int AvAirshowControl::DecideDeltaRoll(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *, double dt)
{
    AvAirshowState &m = c.state;
    if (m.deltaRollSpeed < KwTolerance) {
        m.deltaRollSpeed = a.GetProperty().GetSpeed();
    }
    switch (m.deltaRollPhase) {
    case 0:
        if (m.timer > KwTolerance) {
            m.timer -= dt;
        } else if (fabs(AvShowPathPitch(a)) < kDeltaLevel && fabs(AvShowBank(a)) < kDeltaLevel) {
            m.deltaRollPhase = 1;
            m.deltaRollHeading = AvShowHeading(a);
            m.entryAltitude = AvShowAltitude(a);
        }
        break;
    case 1:
        if (TurnedCosine(a, m.deltaRollHeading) < cos(2.9670597283903604)) {
            m.deltaRollPhase = 2;
        }
        break;
    case 2:
        if (TurnedCosine(a, m.deltaRollHeading) > cos(AvDeg(15.0))) {
            if (m.chainLoop == 1) {
                m.deltaRollPhase = 4;
            } else {
                m.timer2 = 6.0;
                m.deltaRollPhase = 3;
            }
        }
        break;
    case 3:
        if (m.timer2 > 0.0) {
            m.timer2 -= dt;
        } else {
            m.manoeuvreDone = 1;
        }
        break;
    case 4:
        if (a.GetProperty().GetSpeed() >= kRegained * m.deltaRollSpeed) {
            StartLoop(c, a);
        }
        break;
    default: break;
    }
    return 1;
}

int AvAirshowControl::ControlDeltaRoll(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    if (m.deltaRollPhase == 1 || m.deltaRollPhase == 2) {
        p.SetBankController(m.deltaRollAngle * m.turnDirection, avNoRollRateLimit);
        p.SetSpeedController(m.deltaRollSpeed);
        c.ControlAltitude(a, sim, m.entryAltitude, 0.0, 9.0);
    } else if (m.deltaRollPhase == 3) {
        KwVec3 entry(-sin(m.deltaRollHeading), 0.0, cos(m.deltaRollHeading));
        entry = AvShowLevelLocal(a, entry);
        const double e = asin(KwClamp(entry.x(), -1.0, 1.0));
        p.SetBankController(KwClamp(-3.0 * e, -m.deltaRollAngle, m.deltaRollAngle), avNoRollRateLimit);
        p.SetSpeedController(m.deltaRollSpeed);
        c.ControlAltitude(a, sim, m.entryAltitude, 0.0, 9.0);
    } else if (m.deltaRollPhase == 4) {
        p.SetBankController(0.0, avNoRollRateLimit);
        AvShowGainSpeed(c, a, sim, m.deltaRollSpeed);
    } else {
        AvShowLevel(c, a, sim, avNoRollRateLimit);
        p.SetSpeedController(m.deltaRollSpeed);
    }
    AvShowSmoke(a, m.deltaRollPhase != 3 || m.timer2 > KwTolerance ? 1 : 0);
    return 1;
}
