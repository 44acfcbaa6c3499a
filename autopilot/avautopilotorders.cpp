// The orders of the player's menus: a new autopilot for the player or a
// wingman, and a wingman's slot in the leader's formation.

#include "autopilot/avautopilotorders.h"

#include "autopilot/avcombatorders.h"
#include "autopilot/avformation.h"
#include "autopilot/avgotoposition.h"
#include "autopilot/avhovering.h"
#include "autopilot/avlandingautopilot.h"
#include "autopilot/avtakeoff.h"
#include "autopilot/avverticallanding.h"
#include "core/avrandom.h"
#include "simulation/avautopilotsimulation.h"
#include "world/airplane/avairplane.h"

namespace {

const double kTakeOffClimb = 1500.0;  // m: where a take-off ordered in flight levels off

// Where an airplane holds its place: its own position, at least 1.2 times
// its landing speed.
AvGotoPosition *HoldHere(const AvAirplane &a, int straight)
{
    // The result is not yet installed, so the caller can still change it before handing it to
    // SetAutopilot; HoldOverHere relies on this to replace the target.
    const AvAirplaneProperty &p = a.GetProperty();
    AvGotoPosition *g = new AvGotoPosition;
    g->targetPosition = a.GetPosition();
    // The floor keeps a slow airplane from being told to hold at the speed it happens to have.
    // With a landing speed of 60 the floor is 72: an airplane at 50 gets 72, one at 100 keeps 100.
    const double slowest = 1.2 * p.GetLandingSpeed();
    g->speed = p.GetSpeed() > slowest ? p.GetSpeed() : slowest;
    g->holdWingsLevel = straight;
    return g;
}

// A landing, unless the airplane already flies one.
void ReturnToBase(AvAirplane &airplane)
{
    // An airplane already on a landing autopilot keeps that object and with it the progress of its
    // approach. The plain landing order differs: it installs a new one each time.
    const AvAutopilot *now = airplane.GetAutopilot();
    if (now == nullptr || now->GetType() != AVAUTOPILOT_LANDING) {
        airplane.SetAutopilot(new AvLandingAutopilot);
    }
}

// A holding pattern over its place at 1000, 1165 or 1330 m.
void HoldOverHere(AvAirplane &airplane)
{
    // Wings level is off, so the autopilot may turn toward the point instead of flying straight
    // on. The speed from HoldHere stays, while the target is replaced below by one with the same x
    // and z at a holding height.
    AvGotoPosition *g = HoldHere(airplane, 0);
    KwVec3 goal = airplane.GetPosition();
    goal.SetY(1000.0 + 165.0 * (AvRand() % 3));
    g->targetPosition = goal;
    g->minimumAltitude = 0.0;
    airplane.SetAutopilot(g);
}

}  // namespace

// Returns 1 when a new autopilot is in place or the present landing is kept, and 0 when the order
// is unknown or lacks the airplane it needs. Orders not listed here fall through to
// GiveCombatOrder, the only user of the other airplane.
int AvFlightOrders::GiveOrder(AvAutopilotSimulation &, AvAirplane &airplane, int order, AvAirplane *other)
{
    switch (order) {
    case AVORDER_CIRCLE:
    case AVORDER_STRAIGHT: airplane.SetAutopilot(HoldHere(airplane, order == AVORDER_STRAIGHT ? 1 : 0)); return 1;
    case AVORDER_LANDING: airplane.SetAutopilot(new AvLandingAutopilot); return 1;
    case AVORDER_TAKEOFF: {
        AvTakeOffAutopilot *t = new AvTakeOffAutopilot;
        t->climbOutAltitude = kTakeOffClimb;
        airplane.SetAutopilot(t);
        return 1;
    }
    case AVORDER_HOVER: airplane.SetAutopilot(new AvHoveringAutopilot); return 1;
    case AVORDER_VERTICAL_LANDING: airplane.SetAutopilot(new AvVerticalLandingAutopilot); return 1;
    case AVORDER_RETURN_TO_BASE: ReturnToBase(airplane); return 1;
    case AVORDER_HOLDING: HoldOverHere(airplane); return 1;
    default: return GiveCombatOrder(airplane, order, other);
    }
}

int AvFlightOrders::GiveCombatOrder(AvAirplane &airplane, int order, AvAirplane *other)
{
    switch (order) {
    case AVORDER_DOGFIGHT: AvSetDogfightAutopilot(airplane); return 1;
    case AVORDER_GROUND_ATTACK: AvSetGroundAttackAutopilot(airplane); return 1;
    case AVORDER_COVER:
        // Covering needs an airplane to defend, and the pointer is dereferenced just below. On
        // null the order is refused before anything is installed, so the airplane keeps its
        // present autopilot.
        if (other == nullptr) {
            return 0;
        }
        AvSetEscortDogfightAutopilot(airplane, *other);
        return 1;
    default: return 0;
    }
}

int AvFlightOrders::FormOnWing(AvAutopilotSimulation &sim, AvAirplane &wingman, AvAirplane &leader, int flag)
{
    KwArray<AvWingSlot> members;
    // Collects the slots already taken behind this leader. The wingman itself is left out, or its
    // old slot would count as occupied when it is ordered to form up again.
    for (const AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
        const AvAutopilot *pilot = a->GetAutopilot();
        // The order of the tests matters: the null check comes before GetType, and the type check
        // before the cast to AvFormation, which is valid only for that type.
        if (a == &leader || a == &wingman || a->GetProperty().IsActive() != 1 || a->externallyControlled == 1 ||
            pilot == nullptr || pilot->GetType() != AVAUTOPILOT_FORMATION ||
            static_cast<const AvFormation *>(pilot)->GetLeaderKey() != leader.GetSearchKey()) {
            continue;
        }
        members.Append(AvWingSlot{static_cast<const AvFormation *>(pilot)->slotPosition,
                                  a->GetProperty().GetHitRadius()});
    }
    // The slot is chosen and all fields are filled before SetAutopilot, so the wingman does not
    // start flying a half-configured formation.
    AvFormation *f = new AvFormation;
    f->SetLeader(&leader);
    f->slotPosition = AvChooseWingSlot(members, wingman.GetProperty().GetHitRadius(), leader.GetProperty().GetHitRadius());
    f->syncTriggers = flag;
    wingman.SetAutopilot(f);
    return 1;
}

// x right, y up, z forward of the leader; h the hit radii.
KwVec3 AvChooseWingSlot(const KwArray<AvWingSlot> &m, double own, double leader)
{
    const int n = m.GetN();
    // This is the first wingman's place, left of the leader, and its z also serves the second.
    // With both radii 10, x is -11 and z is -20 / 1.1 = -18.18.
    double x = -1.1 * own, z = -(own + leader) / 1.1;
    if (n == 1) {
        x = m[0].slot.x() < 0.0 ? 1.1 * own : -1.1 * own;
    } else if (n == 2) {
        // The third slot must clear the larger of the two wingmen ahead, so the wider radius
        // counts twice, as a full diameter. With all radii 10, z is -40 / 1.1 = -36.36.
        const double wider = m[0].radius > m[1].radius ? m[0].radius : m[1].radius;
        x = 0.0;
        z = -(2.0 * wider + leader + own) / 1.1;
    } else if (n == 3 || n == 4) {
        // Here the rearmost member is the one whose front edge, slot z plus radius, lies farthest
        // back; a tie keeps the earlier one. With slots at -18.18, -18.18 and -36.36 and radii 10,
        // that edge s is -26.36, so z becomes -36.36 / 1.1 = -33.06.
        int rear = 0;
        for (int i = 1; i < n; ++i) {
            rear = m[i].slot.z() + m[i].radius < m[rear].slot.z() + m[rear].radius ? i : rear;
        }
        const double s = m[rear].slot.z() + m[rear].radius;
        x = 1.1 * (own + m[rear].radius);
        z = (s - own) / 1.1;
        if (n == 4 && m[2].slot.z() + m[3].slot.z() > 0.0) {
            x = -x;
        }
    } else if (n >= 5) {
        // From the sixth wingman on the rear edge counts instead, slot z minus radius, because the
        // new airplane goes straight behind and must clear the whole member. A rearmost slot at
        // -36.36 with radii 10 gives z = -56.36 / 1.1 = -51.24.
        int rear = 0;
        for (int i = 1; i < n; ++i) {
            rear = m[i].slot.z() - m[i].radius < m[rear].slot.z() - m[rear].radius ? i : rear;
        }
        x = 0.0;
        z = (m[rear].slot.z() - m[rear].radius - own) / 1.1;
    }
    // The height follows from z alone, so a slot farther back also differs more in height: z =
    // -18.18 gives y = -3.64.
    return KwVec3(x, z / 5.0, z);
}
