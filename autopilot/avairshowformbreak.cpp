// The formation break (manoeuvre 31) of a nine-ship: the leader flies a
// full level turn at the set-up's bank, holding its start altitude and
// speed; after the first 90 degrees the rear airplanes move, pair by pair
// 2 s apart, into new slots (5 and 6, then 7 and 8, then 2 and 3). The rear
// airplanes trail smoke throughout, 2 and 3 from their move on. After the
// turn the leader rolls out and the show ends 5 s after its wings are level.

#include <math.h>

#include "autopilot/avairshowlocal.h"

namespace {

// The new slots, in spacings (x of the left member of each pair). A
// spacing is less than a small airplane's span, so members crossing the
// formation level with a neighbour's wing tip meet it: 5 and 6 move out at
// their drawn height, then down, before they move back, past 7 and 8 two
// spacings to their side; 7 and 8 sit half a spacing above the line from 5
// and 6 to the leader; and 2 and 3, which fall back past 9 a spacing to its
// side, drop a spacing below it. An outer member of a weak airplane lags
// its slot in the turn by up to a spacing, level with 7 or 8 a spacing
// aside: moving out and down at once, a light tourer's 6 came down through
// the height of 8 less than a span from it, and they met.
const KwVec3 kOuterVia[2] = {KwVec3(-3.0, -0.4, -2.0), KwVec3(-3.0, -1.4, -2.0)};
const KwVec3 kOuter(-3.0, -1.4, -6.4);
const KwVec3 kInner(-2.0, -0.7, -5.6);
const double kFrontDrop = 0.8;

KwVec3 Mirrored(const KwVec3 &slot, double side, double s)
{
    return KwVec3(side * slot.x() * s, slot.y() * s, slot.z() * s);
}

// The pair's new slots, through the n slots of `via` first (as many as
// the slot-change queue holds at most).
void MovePair(AvAirshowControl &c, AvAutopilotSimulation *sim, int position, double s, const KwVec3 &slot,
              const KwVec3 *via, int n)
{
    n = KwClamp(n, 0, (int)AVFORMATION_MAX_TRANSITIONS);
    for (int k = 0; k < 2; ++k) {
        AvFormation *f = AvShowMemberFormation(c, sim, position + k);
        const double side = k == 0 ? 1.0 : -1.0;
        if (f == nullptr) {
            continue;
        }
        KwVec3 path[AVFORMATION_MAX_TRANSITIONS + 1];
        for (int i = 0; i < n; ++i) {
            path[i] = Mirrored(via[i], side, s);
        }
        path[n] = Mirrored(slot, side, s);
        AvShowSetSlot(*f, path[0]);
        if (n > 0) {
            AvShowSetTransitions(*f, path + 1, n);
        }
    }
}

void MoveFrontPair(AvAirshowControl &c, AvAutopilotSimulation *sim, double s)
{
    KwVec3 slot;
    AvSlotNineSpread(slot, 2, s);
    for (int k = 2; k <= 3; ++k) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        if (w != nullptr) {
            AvShowSetSlot(*w, KwVec3(k == 2 ? slot.x() : -slot.x(), slot.y() - kFrontDrop * s, slot.z()));
            w->state.turnPhase = 1;
        }
    }
}

// The leader's roll into the turn and out of it: at most the figure's
// rate (pi / 6 rad/s in, pi / 7 out), and a fifth of the airplane's own
// full roll rate. The spread's outer wingmen, three spacings out, swing
// through tens of metres as the leader rolls; an airplane of little roll
// and pitch authority cannot follow a quick roll and runs into its
// neighbours.
double RollRate(const AvAirplane &a, double figureRate)
{
    return fmin(figureRate, 0.2 * a.GetProperty().GetMaxInputRoll());
}

}  // namespace

int AvAirshowControl::DecideFormationBreak(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    if (m.teamPosition != 1) {
        return AvShowFormationDecision(c, a, sim, dt);
    }
    const double s = AvShowSpacing(a);
    const double h = AvShowHeading(a), cosine = cos(h) * cos(m.turnValue[2]) + sin(h) * sin(m.turnValue[2]);
    switch (m.turnPhase) {
    case 0:
        if (m.turnValue[1] < KwTolerance) {
            m.turnValue[1] = AvShowAltitude(a);
            m.turnValue[2] = h;
        }
        if (AvShowCountDown(m.timer, dt)) {
            m.turnPhase = 1;
            m.turnValue[3] = a.GetProperty().GetSpeed();
        }
        break;
    case 1:
        if (cosine < 0.0) {
            m.timer = 2.0;
            m.turnPhase = 2;
            MovePair(c, sim, 5, s, kOuter, kOuterVia, 2);
        }
        break;
    case 2:
        if (AvShowCountDown(m.timer, dt)) {
            m.timer = 2.0;
            m.turnPhase = 3;
            MovePair(c, sim, 7, s, kInner, nullptr, 0);
        }
        break;
    case 3:
        if (AvShowCountDown(m.timer, dt)) {
            m.timer = 2.0;
            m.turnPhase = 4;
            MoveFrontPair(c, sim, s);
        }
        break;
    case 4:
        if (cosine > cos(0.08726646259971647)) {
            m.turnPhase = 5;
            m.timer = 5.0;
        }
        break;
    case 5:
        // The run-out counts from wings level, so a slow roll-out is
        // flown to its end.
        if (fabs(AvShowBank(a)) < AvDeg(5.0)) {
            AvShowDoneAfter(m, m.timer, dt);
        }
        break;
    default: break;
    }
    return 1;
}

namespace {

// The leader's bank: the set-up's; for a weak airplane (AvShowIsWeak), at
// most what asks half of the load factor it can pull. The outer
// members of a nine-ship turn on a wider circle, faster, and the rear ones
// move to new slots in the turn: an airplane that weak has no power left
// for that behind a leader turning near its limit; they fall behind and
// cut inside, into the next member.
double TurnBank(const AvAirplane &a, double bank)
{
    if (AvShowIsWeak(a) == 0) {
        return bank;
    }
    const double n = 0.5 * AvShowAvailableG(a);
    const double steepest = n > 1.0 ? acos(1.0 / n) : 0.0;
    return KwClamp(bank, -steepest, steepest);
}

}  // namespace

int AvAirshowControl::ControlFormationBreak(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    if (m.teamPosition != 1) {
        const int result = AvShowFormationControl(c, a, sim, dt);
        const int rear = m.teamPosition >= 5 && m.teamPosition <= 9;
        const int moved = (m.teamPosition == 2 || m.teamPosition == 3) && m.turnPhase > 0;
        if (rear || moved) {
            AvShowSmoke(a, 1);
        }
        return result;
    }
    const int turning = m.turnPhase >= 1 && m.turnPhase <= 4;
    AvShowLevelTurn(c, a, sim, turning);
    const double bank = turning ? TurnBank(a, m.turnValue[0] * m.turnDirection) : 0.0;
    a.GetProperty().SetBankController(bank, RollRate(a, turning ? KW_PI / 6.0 : 0.4487989505128276));
    return 1;
}
