// A plain air-show wingman's recovery. Such a wingman flies no figure of its
// own, so the air-show control's recovery does not take it; beside a leader
// rolling slowly it can run out of speed outside the turn or push its wing
// past the stall on its back while holding its slot, and fall. Stalled or too
// slow, it is unloaded, its nose let down until it has its speed again and
// pulled out upright, as the air-show recovery does; then it flies back to
// its slot.

#include "autopilot/avairshowlocal.h"
#include "autopilot/avformation.h"
#include "world/airplane/avairplanestate.h"

namespace {

const double kStalledTime = 0.2;  // s: a stall that lasts is no gust
const double kSlowShare = 1.0;    // of the stall speed: below it, too slow to hold a slot at 1 G
const double kLeaderShare = 1.3;  // of it: a leader slower flies the team slowly itself

}  // namespace

int AvGetFormationRecoveryReason(int airplaneState, double stalledTime, double speed, double stallSpeed,
                                 double leaderSpeed)
{
    if (!(stallSpeed > 0.0) || leaderSpeed < kLeaderShare * stallSpeed) {
        return 0;
    }
    if (airplaneState == AVSTATE_STALL && stalledTime >= kStalledTime) {
        return AVFORMATION_RECOVER_STALL;
    }
    return speed < kSlowShare * stallSpeed ? AVFORMATION_RECOVER_SLOW : 0;
}

const char *AvFormationRecoveryReasonName(int reason)
{
    switch (reason) {
    case AVFORMATION_RECOVER_STALL: return "stalled";
    case AVFORMATION_RECOVER_SLOW: return "too slow";
    default: return "none";
    }
}

// Judged only once the wingman has flown (not on its take-off run) and
// while it is off the ground. Flying level again, it hands back to the slot
// laws with their memories cleared: what they summed up meanwhile is no
// error of the slot.
int AvFormation::GuardStall(AvAirplane &own, const AvAirplane &lead, double dt)
{
    AvFormationRecovery &r = stallRecovery;
    if (r.asked != 1) {
        return 0;
    }
    const AvAirplaneProperty &p = own.GetProperty();
    if (r.phase == 0) {
        const int state = p.GetAirplaneState();
        const int airborne = wasAirborne == 1 && p.IsOnGround() != 1 && state != AVSTATE_ONGROUND ? 1 : 0;
        r.stalled = airborne == 1 && state == AVSTATE_STALL ? r.stalled + dt : 0.0;
        const int reason =
            airborne == 1 ? AvGetFormationRecoveryReason(state, r.stalled, p.GetSpeed(), AvShowStallSpeed(p),
                                                                    lead.GetProperty().GetSpeed())
                           : 0;
        if (reason == 0) {
            return 0;
        }
        r.reason = reason;
        r.phase = AVSHOW_RECOVERY_UNLOAD;
    }
    if (AvShowFlyOutOfStall(own, r.phase) == 1) {
        return 1;
    }
    r.phase = 0;
    r.stalled = 0.0;
    ClearLawMemories();
    return 0;
}
