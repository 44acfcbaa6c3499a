// The ground attack's decision: the target, the warnings of missiles aimed
// at the airplane and its flares, airplanes on its tail, and the passes'
// phases.

#include "autopilot/avgroundattack.h"

#include "autopilot/avdogfightground.h"

#include <math.h>
#include <string.h>

#include "core/avrandom.h"
#include "core/avtext.h"
#include "simulation/avautopilotsimulation.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avautopilotmath.h"
#include "world/data/avunits.h"
#include "world/ground/avground.h"
#include "world/records/avintentionkeys.h"
#include "world/weapons/avweapontype.h"

namespace {

const double kTailReach = 900.0;    // m behind
const double kTailCone = 0.5;       // tan of the cone behind and of the heading difference
const double kFlareInterval = 5.0;  // s while a missile stays aimed at the airplane
const double kEvasionTime = 8.0;    // s
const double kPassFloor = 166.6;    // m above the field: a pass lower than this is broken off
const double kLineUp = 0.1;         // |x / z| of the target ahead that starts an attack
// The pull-out the ground attack reckons with (the margins over the ground
// are the combat autopilots' own, avdogfightground.h).
const double kPullOutG = 5.0;
const double kStallMargin = 0.9;     // of the critical angle of attack

// A live game object of another IFF than the airplane's.
int IsTargetable(const AvGround &g, const AvAirplane &airplane)
{
    return g.IsAlive() == 1 && g.GetProperty().IsNotGameObject() != 1 && g.iff != airplane.iff ? 1 : 0;
}

}  // namespace

int AvGroundAttack::CheckEmergency(AvAirplane &)
{
    emergencyMode = AVEMERGENCY_NONE;
    return 1;
}

int AvGroundAttack::IsAgile(const AvAirplane &airplane, int withPropFighters)
{
    const int c = airplane.GetProperty().GetAirplaneCategory();
    return (c >= AVCATEGORY_AEROBATIC && c <= AVCATEGORY_TRAINER) ||
                   (withPropFighters == 1 && c == AVCATEGORY_WW2FIGHTER)
               ? 1
               : 0;
}

AvGround *AvGroundAttack::GetTarget(const AvAutopilotSimulation *sim) const
{
    return sim != nullptr ? sim->FindGroundBySearchKey(targetKey) : nullptr;
}

// The named object first (any IFF, as named); then the nearest primary
// target, then the nearest of anything.
void AvGroundAttack::ChooseGroundTarget(const AvAirplane &airplane, const AvAutopilotSimulation *sim)
{
    const AvGround *named = nullptr, *primary = nullptr, *any = nullptr;
    double primaryDistance = 0.0, anyDistance = 0.0;
    for (const AvGround *g = sim->FindNextGround(nullptr); g != nullptr; g = sim->FindNextGround(g)) {
        if (g->IsAlive() != 1 || g->GetProperty().IsNotGameObject() == 1) {
            continue;
        }
        if (named == nullptr && targetName.Strlen() > 0 && strcmp(g->placement.tag.GetArray(), targetName.GetArray()) == 0) {
            named = g;
        }
        if (IsTargetable(*g, airplane) != 1) {
            continue;
        }
        const double d = (g->GetPosition() - airplane.GetPosition()).GetSquareLength();
        if (g->primaryTarget == 1 && (primary == nullptr || d < primaryDistance)) {
            primary = g;
            primaryDistance = d;
        }
        if (any == nullptr || d < anyDistance) {
            any = g;
            anyDistance = d;
        }
    }
    const AvGround *chosen = named != nullptr ? named : (primary != nullptr ? primary : any);
    if (chosen != nullptr) {
        targetKey = chosen->GetSearchKey();
    }
}

int AvGroundAttack::IsEnemyOnTail(const AvAirplane &airplane, const AvAutopilotSimulation *sim) const
{
    const KwMatrix4x4 &toAirplane = airplane.GetProperty().GetInverseMatrix();
    for (const AvAirplane *a = sim->FindNextAirplane(nullptr); a != nullptr; a = sim->FindNextAirplane(a)) {
        if (a->iff == airplane.iff || a->GetProperty().IsActive() != 1) {
            continue;  // a wreck behind is no threat
        }
        KwVec3 p, forward, d;
        toAirplane.Transform(p, a->GetPosition(), 1.0);
        a->GetAttitude().ComputeForward(forward);
        toAirplane.Transform(d, forward, 0.0);
        const int behind = -kTailReach < p.z() && p.z() < 0.0 && fabs(p.x() / p.z()) < kTailCone &&
                           fabs(p.y() / p.z()) < kTailCone;
        const int along = d.z() > 0.0 && fabs(d.x() / d.z()) < kTailCone && fabs(d.y() / d.z()) < kTailCone;
        if (behind && along) {
            return 1;
        }
    }
    return 0;
}

int AvGroundAttack::MakeDecision(AvAirplane &airplane, AvAutopilotSimulation *sim, double step)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    AvGround *target = GetTarget(sim);
    if (target == nullptr || target->IsAlive() != 1) {
        ChooseGroundTarget(airplane, sim);
        target = GetTarget(sim);
        p.SetAGMTarget(target != nullptr && target->IsAlive() == 1 ? target : nullptr);
        phase = AVGROUNDATTACK_EXTEND;
    }
    if (p.HasGroundAttackWeapon() != 1) {
        targetKey = AVEXISTENCE_NO_KEY;
        target = nullptr;
    }
    warning.evasionTimer += step;
    const int evading = phase == AVGROUNDATTACK_EVADE_LEFT || phase == AVGROUNDATTACK_EVADE_RIGHT;
    if (evasive == 1 && !evading && IsEnemyOnTail(airplane, sim) == 1) {
        warning.evasionTimer = 0.0;
        phase = AVGROUNDATTACK_EVADE_LEFT + (AvRand() & 1);
    }
    WatchMissiles(airplane, sim, step);
    if (target == nullptr || target->IsAlive() != 1) {
        return 1;
    }
    MeasureTarget(airplane, *target);
    ChangePhase(airplane, sim);
    if (phase != AVGROUNDATTACK_EXTEND && IsGroundNear(airplane, sim) == 1) {
        phase = AVGROUNDATTACK_EXTEND;  // which climbs away wings level at full power
    }
    return 1;
}

// Lower above the highest terrain ahead than a dive's floor, or than a
// pull-out from the way it flies needs (at the load factor short of the
// stall, within 5 G); or within 100 m of terrain that rises ahead.
int AvGroundAttack::IsGroundNear(const AvAirplane &airplane, const AvAutopilotSimulation *sim) const
{
    const AvAirplaneProperty &p = airplane.GetProperty();
    const double reach = AvReachableLoadFactor(p, p.GetSpeed(), kStallMargin * p.GetCriticalAOAPositive());
    const double loss = AvRecoveryHeightLoss(AvPullOutStateOf(airplane, fmin(reach, kPullOutG)));
    const double need = loss > 0.0 ? kAvGroundMargin + kAvPullOutMargin * loss : 0.0;
    const double above = GetHeightAboveField(airplane);
    if (above >= fmax(need, kPassFloor) + kAvTerrainWatch) {
        return 0;
    }
    const double clearance = airplane.GetPosition().y() - AvTerrainAhead(airplane, sim, kAvTerrainLook);
    const int rises = above - clearance > kAvGroundMargin && clearance < kAvTerrainClearance;
    return clearance < need || rises || (phase == AVGROUNDATTACK_DIVE && clearance < kPassFloor) ? 1 : 0;
}

// A new warning fires a flare at once, a lasting one every 5 s, and each
// flare turns the extension's bank to the other side.
void AvGroundAttack::WatchMissiles(const AvAirplane &airplane, const AvAutopilotSimulation *sim, double step)
{
    AvGroundAttackWarning &w = warning;
    w.previous = w.current;
    w.current = sim->FindWeaponAimedAt(nullptr, nullptr, &airplane);
    if (w.flareTimer > 0.0) {
        w.flareTimer -= step;
        if (w.flareTimer <= KwTolerance) {
            w.evasiveBank = -w.evasiveBank;
        }
    }
    w.flareRequest = 0;
    if (w.current == 1 && (w.previous != 1 || w.flareTimer <= KwTolerance)) {
        w.flareRequest = 1;
        w.flareTimer = kFlareInterval;
    }
}

void AvGroundAttack::MeasureTarget(const AvAirplane &airplane, const AvGround &target)
{
    AvGroundAttackGeometry &g = geometry;
    g.relative = target.GetPosition() - airplane.GetPosition();
    g.horizontal = KwVec3(g.relative.x(), 0.0, g.relative.z());
    const KwAttitude heading(airplane.GetAttitude().h(), 0.0, 0.0);
    heading.WorldToLocal(g.headingFrame, g.relative);
    heading.WorldToLocal(g.headingFrameHorizontal, g.horizontal);
}

void AvGroundAttack::ChangePhase(AvAirplane &airplane, const AvAutopilotSimulation *sim)
{
    const KwVec3 &level = geometry.headingFrameHorizontal;
    switch (phase) {
    case AVGROUNDATTACK_EXTEND:
        if (level.Length() > (IsAgile(airplane, 1) == 1 ? 5000.0 : 10000.0)) {
            phase = AVGROUNDATTACK_RUN_IN;
        }
        break;
    case AVGROUNDATTACK_RUN_IN:
        passDone = 0;
        if (level.z() > KwTolerance && fabs(level.x() / level.z()) < kLineUp) {
            ChooseAttack(airplane);
        }
        break;
    case AVGROUNDATTACK_DIVE: case AVGROUNDATTACK_LEVEL_BOMBING:
        if (GetHeightAboveField(airplane) < kPassFloor || level.z() < 0.0 || passDone == 1) {
            phase = AVGROUNDATTACK_EXTEND;
        }
        break;
    case AVGROUNDATTACK_EVADE_LEFT: case AVGROUNDATTACK_EVADE_RIGHT:
        if (warning.evasionTimer > kEvasionTime) {
            if (IsEnemyOnTail(airplane, sim) == 1) {
                warning.evasionTimer = 0.0;
                phase = phase == AVGROUNDATTACK_EVADE_LEFT ? AVGROUNDATTACK_EVADE_RIGHT : AVGROUNDATTACK_EVADE_LEFT;
            } else {
                phase = AVGROUNDATTACK_EXTEND;
            }
        }
        break;
    default: break;
    }
}

// Bombs for any airplane, and for the agile ones missiles and rockets too,
// one of what is aboard at random; the gun when nothing else is (a bomber
// without bombs still flies its pass). The weapon is selected, so the
// release button drops it.
void AvGroundAttack::ChooseAttack(AvAirplane &airplane)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    const int agile = IsAgile(airplane, 1);
    const int kinds[] = {AVWEAPON_B500, AVWEAPON_B250, AVWEAPON_AGM65, AVWEAPON_ROCKET};
    int candidates[4], n = 0;
    for (int k = 0; k < 4; ++k) {
        if ((agile == 1 || k < 2) && p.GetNumWeapon(kinds[k]) > 0) {
            candidates[n++] = kinds[k];
        }
    }
    if (n == 0) {
        weapon = agile == 1 ? AVWEAPON_GUN : AVWEAPON_B500;
        phase = agile == 1 ? AVGROUNDATTACK_DIVE : AVGROUNDATTACK_LEVEL_BOMBING;
        p.SelectWeapon(weapon);
        return;
    }
    weapon = candidates[AvRand() % n];
    p.SelectWeapon(weapon);
    phase = weapon == AVWEAPON_AGM65 || weapon == AVWEAPON_ROCKET ? AVGROUNDATTACK_DIVE : AVGROUNDATTACK_LEVEL_BOMBING;
}

int AvGroundAttack::SaveIntention(FILE *fp, const AvAutopilotSimulation *) const
{
    fprintf(fp, "%s\n", AvIntentionKeywordText(AVINTENTIONKEY_GNDATACK));
    if (targetName.Strlen() > 0) {
        const int room = AvIntentionWordRoom(AVINTENTIONKEY_GNDTARGT);
        fprintf(fp, "%s %s\n", AvIntentionKeywordText(AVINTENTIONKEY_GNDTARGT),
                AvWord(targetName.GetArray(), room, AVWORD_QUOTED_WHEN_NEEDED).GetArray());
    }
    if (evasive != 1) {
        fprintf(fp, "%s\n", AvIntentionKeywordText(AVINTENTIONKEY_NOEVASIV));
    }
    if (fabs(releaseAltitude - 1515.0) > KwTolerance) {
        fprintf(fp, "%s %.9gm\n", AvIntentionKeywordText(AVINTENTIONKEY_BOMBRALT), releaseAltitude);
    }
    return 1;
}
