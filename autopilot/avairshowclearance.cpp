// The air-show control's clearance: a member whose path, flown on straight,
// passes another's closer than 0.7 of its spacing within the next 2 s
// moves away from it along its own lift.

#include <math.h>

#include "autopilot/avairshowcontrol.h"
#include "autopilot/avairshowlocal.h"
#include "simulation/avautopilotsimulation.h"
#include "world/airplane/avairplanestate.h"

namespace {

const double kClearAhead = 2.0;   // s of the paths looked along
const double kClearShare = 0.7;   // of the spacing: nearer than any formation position
const double kClearPull = 1.5;    // G added to or taken from what the airplane pulls
const double kClearPush = -1.0;   // G: the most it pushes away
const double kNearlyLevel = 0.866;  // cos 30 degrees: the up vector's height of a nearly level airplane

int Flies(const AvAirplane &a)
{
    return a.IsAlive() == 1 && a.GetProperty().GetAirplaneState() == AVSTATE_FLYING &&
                   a.GetProperty().IsOnGround() != 1
               ? 1
               : 0;
}

// Where the other lies from the airplane at their closest within the look
// ahead (the other minus the airplane: r the positions, vr the velocities),
// and how near that is.
double ClosestAhead(const KwVec3 &r, const KwVec3 &vr, KwVec3 &offset)
{
    const double closing = KwDot3(vr, vr);
    const double t = closing > 1.0e-9 ? fmin(fmax(-KwDot3(r, vr) / closing, 0.0), kClearAhead) : 0.0;
    offset = r + vr * t;
    return offset.Length();
}

// 1 when one axis alone keeps the two more than near apart all through the
// look ahead, by far more than the rounding of ClosestAhead's offset and
// length: ClosestAhead would give near or more. Most members of a large
// formation lie a spacing or more away on some axis.
int ApartOnAnAxis(const KwVec3 &r, const KwVec3 &vr, double near)
{
    for (int i = 0; i < 3; ++i) {
        const double reach = kClearAhead * fabs(vr[i]);
        if (fabs(r[i]) - reach > near + 1.0e-9 * (fabs(r[i]) + reach + fabs(near))) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

int AvAirshowControl::GuardClearance(AvAirplane &a, const AvAutopilotSimulation *sim)
{
    if (sim == nullptr || Flies(a) == 0) {
        return 0;
    }
    double nearest = kClearShare * AvShowSpacing(a);
    const AvAirplane *other = nullptr;
    KwVec3 toward(0, 0, 0), va;
    a.GetProperty().GetVelocity(va);
    const KwArray<AvAirplane *> &airplanes = sim->GetAirplanes();
    for (int i = 0; i < airplanes.GetN(); ++i) {
        const AvAirplane *o = airplanes[i];
        if (o == &a) {
            continue;
        }
        KwVec3 vo, offset;
        o->GetProperty().GetVelocity(vo);
        const KwVec3 r = o->GetPosition() - a.GetPosition(), vr = vo - va;
        if (ApartOnAnAxis(r, vr, nearest) == 0 && Flies(*o) == 1 && ClosestAhead(r, vr, offset) < nearest) {
            nearest = offset.Length();
            toward = offset;
            other = o;
        }
    }
    if (other == nullptr) {
        return 0;
    }
    // The other above the wings: push; below them: pull, no harder than
    // the wing holds. Where two fly within 30 degrees of wings level and
    // the other's closest point lies above one's wings and below the
    // other's (or the other way round), the two would move the same way: a
    // level member and one 5 m beside it, banked 7 degrees away, each found
    // the other below, both pulled, and the level one zoomed out of its slot
    // ahead of the leader and came down onto it. There above and below are
    // where the other lies now along the sum of both up vectors, the same
    // line for both, so one pushes and the other pulls. (Rolling or turning
    // members keep the closest point along their own up.)
    AvAirplaneProperty &p = a.GetProperty();
    const KwVec3 up = AvShowUp(p.GetAttitude()), otherUp = AvShowUp(other->GetAttitude());
    double above = KwDot3(toward, up);
    if ((above > 0.0) != (KwDot3(toward, otherUp) > 0.0) && up.y() > kNearlyLevel && otherUp.y() > kNearlyLevel) {
        above = KwDot3(other->GetPosition() - a.GetPosition(), up + otherUp);
    }
    const double g = above > 0.0 ? fmax(p.GetG() - kClearPull, kClearPush)
                                 : fmin(p.GetG() + kClearPull, fmax(AvShowAvailableG(a), 1.0));
    p.SetGController(g);
    return 1;
}
