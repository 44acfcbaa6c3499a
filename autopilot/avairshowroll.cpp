// The slow roll (manoeuvre 2) and the upward bomb burst of four (7); the
// line-abreast loop (32) flies it too. The airplane pulls up from level
// flight, rolls a full turn at the roll rate, following in the second half
// of the roll the altitudes it flew in the first half, levels off and holds
// the entry altitude. Manoeuvres 7 and 32 move the wingmen's slots at fixed
// points of the roll. Smoke is on while it rolls.

#include <math.h>

#include "autopilot/avairshowfigures.h"
#include "autopilot/avairshowlocal.h"
#include "simulation/avautopilotsimulation.h"

namespace {

const double kRollLevel = 0.05235987755982988;  // 3 degrees
// The pull of the roll takes at most this share of the load factor the
// airplane can hold. A wingman in a slot off the roll axis is swung round
// it: to follow, it must pull more than its leader for a while, and more
// again to curve round the axis. A leader that pulled near all it could
// would leave a wingman of the same airplane nothing to follow with; it
// falls behind the slot, and then out of the roll into the ground.
const double kPullShare = 0.5;
const int kSlowRoll = 2, kBombBurst = 7, kLineAbreastLoop = 32;
// The share of a G at which the slot farthest off the roll axis gains its
// speed round it as the roll begins (of the shares tried on generated
// airplanes, 0.6 left the fewest members meeting or falling out).
const double kBuildUpG = 0.6;
const double kRollEntryPitch = 0.4363323129985824;  // 25 degrees
// The share of a G by which the slowed team roll pulls the slot farthest
// off its axis in toward it (of the shares tried on generated airplanes,
// 0.3 kept every team together; 0.5 and 0.7 left teams meeting).
const double kSwingG = 0.3;

// The line-abreast loop's 2 and 3 close up from the spread to their deep
// slots past 4, a spacing aside of it; they lag through the roll and pass
// it after, a metre or two a second. A fifth of a spacing above 4, as the
// deep slots are, those of the sample carrier and strike jets passed it
// 12.3 m apart for a span of 12 m, wing tips touching by the last bits. So
// they close up this high (spacings, above the leader), 11 m above 4 as
// they pass it, and come down to their slots once there (see the
// line-abreast loop). Of the heights tried, with the trigonometry nudged
// by eight salts, 0.4 and 0.5 left 5 and 2 generated rows failing, 0.3 and
// 0.6 about 40 (a light or aerobatic team that lags apart in the roll meets
// at one height or another).
const double kCloseUpHeight = 0.5;

// The wingmen's slots of the bomb burst and the line-abreast loop at the
// bank the roll has reached; the leader's alone (a line-abreast wingman
// flies the roll too where each airplane rolls on its own).
void MoveWingmen(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double absBank)
{
    const double s = AvShowSpacing(a);
    const int id = c.state.manoeuvreId;
    if (c.state.teamPosition != 1) {
        return;
    }
    if (id == kLineAbreastLoop && absBank > AvDeg(20.0)) {
        for (int k = 2; k <= 3; ++k) {
            AvAirshowControl *w = AvShowMemberControl(c, sim, k);
            if (w != nullptr) {
                w->state.rollPhase = 1;
                AvShowSetSlot(*w, KwVec3(k == 2 ? -s : s, kCloseUpHeight * s, -s));
            }
        }
    }
    if (id == kBombBurst && absBank > AvDeg(45.0)) {
        for (int k = 2; k <= 4; ++k) {
            AvFormation *f = AvShowMemberFormation(c, sim, k);
            if (f != nullptr) {
                const KwVec3 slot = AvShowGetSlot(*f);
                AvShowSetSlot(*f, KwVec3(slot.x(), k == 4 ? -5.0 : -2.5, k == 4 ? -2.0 * s : -s));
            }
        }
    }
    if (id == kLineAbreastLoop && absBank > AvDeg(90.0)) {
        for (int k = 5; k <= 8; ++k) {
            AvAirshowControl *w = AvShowMemberControl(c, sim, k);
            KwVec3 slot;
            if (w != nullptr && AvSlotNineDeep(slot, k, s) == 1) {
                AvShowSetSlot(*w, slot);
            }
        }
    }
}

void Roll(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirshowState &m = c.state;
    const double absBank = fabs(AvShowBank(a));
    MoveWingmen(c, a, sim, absBank);
    int k = (int)(absBank / AvDeg(10.0));
    for (k = k < 0 ? 0 : k; k < AVAIRSHOW_NUM_ALTITUDE; ++k) {
        m.rollAltitudes[k] = AvShowAltitude(a);
    }
    if (absBank > 3.0892327760299634) {
        m.rollPhase = 3;
    }
}

void PullThrough(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    const double pitch = AvShowPitch(a);
    if (pitch > kRollEntryPitch) {
        c.state.rollPhase = 2;
    }
    if (c.state.manoeuvreId != kBombBurst || pitch <= 0.2617993877991494) {
        return;
    }
    const double s = AvShowSpacing(a);
    for (int k = 2; k <= 3; ++k) {
        AvFormation *f = AvShowMemberFormation(c, sim, k);
        if (f != nullptr) {
            const KwVec3 slot = AvShowGetSlot(*f);
            AvShowSetSlot(*f, KwVec3(k == 2 ? -s : s, slot.y(), slot.z()));
        }
    }
}

// The wingmen lag the roll at any bank, swung round the leader's roll axis;
// where the leader's floor breaks the roll off, each flies out beside it
// and rolls upright the short way (through the side away from the leader,
// one just past inverted rolled back against its roll, nose falling,
// into the ground). The farthest of their slots from the roll axis (m);
// 0 without wingmen.
double PrepareWingmen(const AvAirplane &a, AvAutopilotSimulation *sim)
{
    double farthest = 0.0;
    for (AvAirplane *w = sim != nullptr ? sim->FindNextAirplane(nullptr) : nullptr; w != nullptr;
         w = sim->FindNextAirplane(w)) {
        AvFormation *f = AvGetFormation(w);
        if (w != &a && f != nullptr && f->GetLeaderKey() == a.GetSearchKey()) {
            f->wayOut.shortWay = 1;
            const KwVec3 &slot = f->slotPosition;
            farthest = fmax(farthest, sqrt(slot.x() * slot.x() + slot.y() * slot.y()));
        }
    }
    return farthest;
}

// The time (s) in which the slow roll's rate (rad/s) builds up, for a team
// whose slot farthest from the roll axis lies radius (m) off it.
double RollBuildUp(double radius, double rate)
{
    // Once the roll is under way a slot that far off the axis moves round
    // it at radius times the rate, across the wingman's wings, up on one
    // side and down on the other. Begun at once, the roll asked that speed
    // of the wingmen within their roll lag, a pull and a push beyond what
    // the wing of a light or heavy airplane holds near the top of the
    // pull-up: a wingman pushing past its negative stall fell out of its
    // slot into its neighbours. Built up in this time, the farthest gains
    // it at kBuildUpG.
    return fabs(radius * rate) / (kBuildUpG * avGravity);
}

// The line-abreast loop's roll builds up as the slow roll's does where it
// is not hurried (rate, rad/s, no quicker than the figure's given) and the
// airplane's thrust is at least kBuildUpThrust of its weight. Begun at
// once, the spread's members on the side the roll takes down first fell
// out of it, more than 45 degrees off the leader's heading, and rejoined
// from up to 1 km off across the formation: a generated fighter's 7,
// rejoining from 135 m below, met 9 waiting dropped back for it. Built up,
// the generated fighters and carrier jets keep the spread through the
// roll, one member rejoining over three fields. A roll hurried round
// before it falls back (the light and aerobatic airplanes) has no time to
// spare; the business and heavy jets, thrust for about half their weight
// or less, fell out built up as at once, and three rows more met.
const double kBuildUpThrust = 0.9;

int LineAbreastBuildsUp(const AvAirplane &a, double given, double rate)
{
    return rate <= given && a.GetProperty().GetThrustWeightRatio() >= kBuildUpThrust ? 1 : 0;
}

}  // namespace

double AvShowSlowRollRate(const AvAirplane &a, double rate)
{
    // The pull of the roll lifts the airplane only while it is upright:
    // over the whole turn the roll falls back about as a thrown stone does,
    // from the climb it entered at. A slow airplane, climbing little, has
    // to be round before it falls back through its entry height; the pull
    // of the upright quarters buys it 30 per cent more. The quicker roll
    // keeps to 0.6 of the airplane's own roll rate, leaving its wingmen
    // the rest to follow.
    const double climb = a.GetProperty().GetSpeed() * sin(kRollEntryPitch);
    const double arc = 1.3 * 2.0 * climb / avGravity;
    const double needed = 2.0 * KW_PI / fmax(arc, 1.0);
    return fmax(rate, fmin(needed, 0.6 * a.GetProperty().GetMaxInputRoll()));
}

double AvShowTeamSlowRollRate(const AvAirplane &a, double radius, double rate, double given)
{
    // A slot swung round the roll axis at the rate is pulled in toward it
    // by the radius times the rate squared, across its wingman's wings,
    // beyond the leader's own pull, which the slot laws, reading only the
    // slot's errors, do not lead: rolling at their own 46 degrees a second,
    // a generated aerobatic team's outer slots, 12.5 m off the axis, asked
    // 0.8 G of it, the wingmen on the side going down lagged the roll by
    // 50 to 70 degrees and the team came apart by up to 75 m and met
    // rejoining. At 28 degrees a second they stay within about 25 m. The
    // slower roll lasts longer than its entry climb carries it: an airplane
    // whose full thrust holds that climb against its weight comes round some
    // 35 m lower; the generated light tourers, weaker, some 160 m lower,
    // still 100 m above the field. At their own rate their wingmen fell out
    // of the roll by up to 100 m and met crossing each other's paths back
    // to their slots, by the last bits of the attitude; slowed, they keep
    // together and no lower than 100 m.
    if (radius <= KwTolerance || rate <= given) {
        return rate;
    }
    return fmax(given, fmin(rate, sqrt(kSwingG * avGravity / radius)));
}

int AvAirshowControl::DecideSlowRoll(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    switch (m.rollPhase) {
    case 0:
        if (m.timer > KwTolerance) {
            m.timer -= dt;
        } else if (fabs(AvShowPathPitch(a)) < kRollLevel && fabs(AvShowBank(a)) < kRollLevel) {
            m.rollPhase = 1;
            m.entryAltitude = AvShowAltitude(a);
            const double given = m.rollRate;
            m.rollRate = AvShowSlowRollRate(a, m.rollRate);
            // The bomb burst moves its slots at fixed banks of a roll begun
            // at once, and the line-abreast loop where it cannot build up.
            const double farthest = PrepareWingmen(a, sim);
            if (m.manoeuvreId == kSlowRoll) {
                m.rollRate = AvShowTeamSlowRollRate(a, farthest, m.rollRate, given);
            }
            const int buildsUp = m.manoeuvreId == kSlowRoll ||
                                 (m.manoeuvreId == kLineAbreastLoop && LineAbreastBuildsUp(a, given, m.rollRate));
            m.rollBuildUp = buildsUp ? RollBuildUp(farthest, m.rollRate) : 0.0;
        }
        return 1;
    case 1: PullThrough(c, a, sim); break;
    case 2: Roll(c, a, sim); break;
    case 3:
        if (fabs(AvShowBank(a)) < kRollLevel) {
            m.rollPhase = 10;
            m.timer2 = 8.0;
        }
        break;
    case 10:
        if (m.timer2 > 0.0) {
            m.timer2 -= dt;
        } else {
            m.timer2 = 0.0;
            m.manoeuvreDone = 1;
        }
        return 1;
    default: return 1;
    }
    if (m.rollPullG < fmin(3.0, kPullShare * AvShowAvailableG(a))) {
        m.rollPullG += dt;
    }
    return 1;
}

namespace {

// The second half of the roll: the altitude profile of the first half.
void FollowRollProfile(AvAirshowControl &c, AvAirplane &a)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    const double d = m.rollRate * m.turnDirection / p.GetMaxInputRoll();
    const double absBank = fabs(AvShowBank(a));
    p.ClearBankController();
    const double expected = AvShowProfileAltitude(m.rollAltitudes, m.entryAltitude, absBank);
    const int low = expected > AvShowAltitude(a) ? 1 : 0;
    if (absBank > AvDeg(90.0)) {
        p.SetGController(m.rollPullG + (low ? -0.3 : 0.3));
    }
    p.SetAileron(low ? 1.2 * d : 0.8 * d);
    p.SetThrottle(low ? 0.6 : 0.8);
    if (absBank >= AvDeg(90.0)) {
        return;
    }
    KwVec3 velocity;
    p.GetVelocity(velocity);
    KwAttitude path = a.GetAttitude();
    path.AlignToForwardAndUp(velocity, AvShowUp(a.GetAttitude()));
    const double h = -absBank / 2.0;
    if (path.p() < h) {
        p.SetGController(m.rollPullG + fmin(2.0, AvShowDegrees(h - path.p()) / 5.0));
    } else {
        p.SetGController(m.rollPullG);
    }
}

void RollAileron(AvAirshowControl &c, AvAirplane &a, double dt)
{
    AvAirshowState &m = c.state;
    double d = m.rollRate * m.turnDirection / a.GetProperty().GetMaxInputRoll();
    const double step = d * dt, absBank = fabs(AvShowBank(a));
    if (absBank > AvDeg(90.0) && (KW_PI - absBank) / 2.0 > AvShowPitch(a)) {
        d *= 1.2;
    }
    if (m.rollBuildUp > dt) {
        AvShowBuildUpAileron(a, d, fabs(d) * dt / m.rollBuildUp);
    } else {
        AvShowRampAileron(a, d, step);
    }
}

}  // namespace

int AvAirshowControl::ControlSlowRoll(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    switch (m.rollPhase) {
    case 1:
        p.SetGController(m.rollPullG);
        p.SetBankController(0.0, avNoRollRateLimit);
        p.SetThrottle(0.8);
        break;
    case 2:
        p.SetGController(m.rollPullG);
        p.ClearBankController();
        RollAileron(c, a, dt);
        p.SetThrottle(0.8);
        break;
    case 3: FollowRollProfile(c, a); break;
    case 10:
        c.ControlAltitude(a, sim, m.entryAltitude, 0.0, 3.0);
        p.SetBankController(0.0, m.rollRate);
        p.SetThrottle(0.8);
        break;
    default:
        c.ControlVerticalSpeed(a, sim, 0.0, 3.0);
        p.SetBankController(0.0, m.rollRate);
        p.SetThrottle(0.8);
        break;
    }
    const int off = m.manoeuvreId == kLineAbreastLoop || (m.rollPhase == 10 && m.timer2 <= KwTolerance);
    AvShowSmoke(a, off ? 0 : 1);
    return 1;
}
