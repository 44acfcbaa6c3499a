// The formation autopilot's decision (leader, slot queue, hold or rejoin),
// its control step by state and its intention lines. The three laws that
// hold the slot are in avformationlaws.cpp.

#include "autopilot/avformation.h"

#include <math.h>

#include "core/kwlog.h"
#include "geometry/mesh/kwshell.h"
#include "simulation/avsimulation.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanestate.h"
#include "world/airplane/avautopilotmath.h"
#include "world/records/avintentionkeys.h"

namespace {

const double inSlotRadius = 2.5;  // m
const double transitionAfter = 1.0;  // s in the slot

// The slot point in world co-ordinates.
KwVec3 SlotInWorld(const AvAirplane &lead, const KwVec3 &slot)
{
    KwVec3 world;
    lead.GetProperty().GetMatrix().Transform(world, slot, 1.0);
    return world;
}

}  // namespace

int AvFormation::GetPlayerControlMask() const
{
    return (formationState == AVFORMATION_HOLD || formationState == AVFORMATION_REJOIN) ? 260 : 261;
}

int AvFormation::CheckEmergency(AvAirplane &)
{
    return 1;
}

void AvFormation::SetLeader(const AvAirplane *leader)
{
    leaderKey = leader != nullptr ? leader->GetSearchKey() : AVEXISTENCE_NO_KEY;
    leaderId = -1;
}

int AvFormation::AddTransition(const KwVec3 &slot)
{
    if (numTransitions >= AVFORMATION_MAX_TRANSITIONS) {
        return KWERR;
    }
    transitions[numTransitions++] = slot;
    return KWOK;
}

void AvFormation::AddAfterEntry(int id, const KwVec3 &slot)
{
    afterIds.Append(id);
    afterPositions.Append(slot);
}

// An airplane named as its own leader (a flight file may say so) has none:
// its slot would move with it and never be reached.
AvAirplane *AvFormation::FindLeader(const AvAirplane &own, AvSimulation *sim)
{
    if (sim == nullptr) {
        return nullptr;
    }
    if (leaderId >= 0) {
        SetLeader(sim->GetAirplaneById(leaderId));
    }
    AvAirplane *lead = leaderKey != AVEXISTENCE_NO_KEY ? sim->FindAirplaneBySearchKey(leaderKey) : nullptr;
    return lead != &own ? lead : nullptr;
}

void AvFormation::ClearSpeedMemories()
{
    prevAlongTrackError = alongTrackIntegral = prevDepthError = depthIntegral = 0.0;
}

// The front transition becomes the slot; with the last one the other
// wingmen named by the after-entries get their new slots.
void AvFormation::TakeTransition(AvSimulation *sim)
{
    inSlotTime = 0.0;
    slotPosition = transitions[0];
    for (int i = 1; i < numTransitions; ++i) {
        transitions[i - 1] = transitions[i];
    }
    --numTransitions;
    if (numTransitions > 0 || sim == nullptr) {
        return;
    }
    for (int i = 0; i < afterIds.GetN(); ++i) {
        AvAirplane *other = sim->GetAirplaneById(afterIds[i]);
        AvAutopilot *a = other != nullptr ? other->GetAutopilot() : nullptr;
        if (a != nullptr && a->GetType() == AVAUTOPILOT_FORMATION) {
            static_cast<AvFormation *>(a)->slotPosition = afterPositions[i];
        }
    }
}

int AvFormation::MakeDecision(AvAirplane &airplane, AvSimulation *sim, double dt)
{
    const AvAirplane *lead = FindLeader(airplane, sim);
    if (airplane.GetProperty().GetAirplaneState() == AVSTATE_FLYING && GetHeightAboveField(airplane) > 30.0) {
        wasAirborne = 1;
    }
    if (lead == nullptr) {
        return 1;
    }
    KwVec3 s;
    airplane.GetProperty().GetInverseMatrix().Transform(s, SlotInWorld(*lead, slotPosition + slotOffset), 1.0);
    const double d2 = s.GetSquareLength();
    const double offAxis = atan2(sqrt(s.x() * s.x() + s.y() * s.y()), fabs(s.z()));
    KwVec3 ownForward, leadForward;
    airplane.GetAttitude().ComputeForward(ownForward);
    lead->GetAttitude().ComputeForward(leadForward);
    const double headingCos = KwDot3(ownForward, leadForward);

    inSlotTime = d2 < inSlotRadius * inSlotRadius ? inSlotTime + dt : 0.0;
    if (inSlotTime >= transitionAfter && numTransitions > 0) {
        TakeTransition(sim);
    }
    if (formationState == AVFORMATION_HOLD) {
        const int landed = airplane.GetProperty().IsOnGround() == 1 && wasAirborne == 1;
        if (!landed && (headingCos < cos(AvDeg(45.0)) || (d2 > 6400.0 && offAxis > AvDeg(30.0)))) {
            formationState = AVFORMATION_REJOIN;
            ClearSpeedMemories();
        }
    } else if (formationState == AVFORMATION_REJOIN) {
        if (offAxis < AvDeg(25.0) && d2 < 4900.0) {
            formationState = AVFORMATION_HOLD;
            ClearSpeedMemories();
            prevTrackAngle = prevLateralOffset = 0.0;
            prevHeightError = heightErrorIntegral = prevRelativePitch = 0.0;
        }
    }
    return 1;
}

void AvFormation::CopyLeaderControls(AvAirplaneProperty &own, const AvAirplaneProperty &lead) const
{
    if (followGear == 1) {
        own.SetLandingGear(lead.GetLandingGear());
    }
    own.SetFlap(lead.GetFlap());
    own.SetSpoiler(lead.GetSpoiler());
    own.SetBrake(lead.IsBrakeOn() == 1 ? 1.0 : 0.0);
    if (syncTriggers != 1) {
        return;
    }
    own.SetFireWeaponButton(lead.GetFireWeaponButton());
    own.SetFireGunButton(lead.GetFireGunButton());
    own.SetFireAAMButton(lead.GetFireAAMButton());
    own.SetFireAGMButton(lead.GetFireAGMButton());
    own.SetFireRocketButton(lead.GetFireRocketButton());
    own.SetDropBombButton(lead.GetDropBombButton());
    own.SetDispenseFlareButton(lead.GetDispenseFlareButton());
    own.SetCycleWeaponButton(0);
    own.SetSmokeButton(lead.GetSmokeButton());
    own.weapons.weaponOfChoice = lead.GetWeaponOfChoice();
}

int AvFormation::ApplyControl(AvAirplane &airplane, AvSimulation *sim, double dt)
{
    const AvAirplane *lead = FindLeader(airplane, sim);
    if (lead == nullptr) {
        return 0;
    }
    AvAirplaneProperty &own = airplane.GetProperty();
    const AvAirplaneProperty &leadProp = lead->GetProperty();
    if (leadProp.GetSpeed() <= 0.5 && own.GetSpeed() <= 0.5) {
        own.SetBrake(1.0);
        own.SetSpeedController(0.0);
        own.SetRudder(0.0);
        own.ComputeAutoRudder(dt);
        return 1;
    }
    const double height = GetHeightAboveField(airplane);
    slotOffset = KwVec3(0, 0, 0);
    if (wasAirborne == 1 && height <= 30.0 && leadProp.GetLandingGear() >= 0.5 && dropBackOnLanding == 1) {
        const double k = (30.0 - fmax(height, 0.0)) / 30.0;
        slotOffset = KwVec3(0.0, k * slotPosition.y(), k * slotPosition.z());
    }
    CopyLeaderControls(own, leadProp);
    if (!(dt > 0.0)) {
        return 1;  // the laws' rates divide by the step
    }
    switch (formationState) {
    case AVFORMATION_HOLD:
        Hold(airplane, *lead, sim, dt);
        break;
    case AVFORMATION_REJOIN:
        Rejoin(airplane, *lead, sim, dt);
        break;
    default:
        own.ClearBankController();
        own.ClearGController();
        own.ClearPitchController();
        break;
    }
    return 1;
}

void AvFormation::Hold(AvAirplane &airplane, const AvAirplane &lead, AvSimulation *sim, double dt)
{
    AvAirplaneProperty &own = airplane.GetProperty();
    BankLaw(airplane, lead, dt);
    LoadFactorLaw(airplane, lead, dt);
    if (own.IsOnGround() == 1 && wasAirborne == 1) {
        // After the landing: steer after the leader's heading and brake.
        KwVec3 forward, local;
        lead.GetAttitude().ComputeForward(forward);
        airplane.GetAttitude().WorldToLocal(local, forward);
        own.SetRudder(-local.x());
        ControlFlare(airplane, sim);
        return;
    }
    if (own.IsOnGround() == 1) {
        own.SetRudder(0.0);
        own.ComputeAutoRudder(dt);
        SpeedLaw(airplane, lead, dt, 0.0);
        return;
    }
    SpeedLaw(airplane, lead, dt, 0.0);
    own.SetRudder(0.0);
    own.ComputeAutoRudder(dt);
}

void AvFormation::Rejoin(AvAirplane &airplane, const AvAirplane &lead, AvSimulation *sim, double dt)
{
    AvAirplaneProperty &own = airplane.GetProperty();
    const KwVec3 ahead = SlotInWorld(lead, KwVec3(slotPosition.x(), slotPosition.y(), slotPosition.z() + 50.0));
    KwVec3 leadVelocity;
    lead.GetProperty().GetVelocity(leadVelocity);
    const double leadG = lead.GetProperty().GetG(), maxG = 4.0, minG = -3.0;
    ControlToRelativePosition(airplane, sim, ahead, lead.GetAttitude(), leadVelocity, leadG, dt, maxG, minG, 0);
    SpeedLaw(airplane, lead, dt, -40.0);
    own.SetRudder(0.0);
    own.ComputeAutoRudder(dt);
}

int AvFormation::SaveIntention(FILE *fp, const AvSimulation *sim) const
{
    int id = leaderId;
    if (leaderKey != AVEXISTENCE_NO_KEY && sim != nullptr) {
        id = sim->GetAirplaneId(sim->FindAirplaneBySearchKey(leaderKey));
    }
    fprintf(fp, "%s %d %.2f %.2f %.2f\n", AvIntentionKeywordText(AVINTENTIONKEY_FORMATIO), id < 0 ? -1 : id,
            slotPosition.x(), slotPosition.y(), slotPosition.z());
    for (int i = 0; i < numTransitions; ++i) {
        const KwVec3 &t = transitions[i];
        fprintf(fp, "%s %.2f %.2f %.2f\n", AvIntentionKeywordText(AVINTENTIONKEY_FOM_TRNS), t.x(), t.y(), t.z());
    }
    for (int i = 0; i < afterIds.GetN(); ++i) {
        if (afterIds[i] >= 0) {
            const KwVec3 &p = afterPositions[i];
            fprintf(fp, "%s %d %.2f %.2f %.2f\n", AvIntentionKeywordText(AVINTENTIONKEY_FOM_AFTR), afterIds[i], p.x(),
                    p.y(), p.z());
        }
    }
    fprintf(fp, "%s %s\n", AvIntentionKeywordText(AVINTENTIONKEY_FOM_SYNC), syncTriggers != 0 ? "TRUE" : "FALSE");
    return 1;
}

int AvFormation::GetWingmanSlots(KwVec3 &left, KwVec3 &right, const KwShell &shell)
{
    KwVec3 lo, hi;
    if (shell.OwnFrameBoundingBox(lo, hi) != KWOK) {
        return KWERR;
    }
    const double span = hi.x() - lo.x(), length = hi.z() - lo.z();
    if (!(span > KwTolerance && length > KwTolerance)) {
        return KWERR;  // no shell to measure
    }
    left.Set(-1.1 * span, -0.1 * length, -0.9 * length);
    right.Set(1.1 * span, -0.1 * length, -0.9 * length);
    return KWOK;
}
