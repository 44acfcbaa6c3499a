// The intercept mission's generators: attackers that come for the friendly
// primary target from 20 km out, and the player's wingmen from the first
// field's runway start positions.

#include <math.h>
#include <string.h>

#include "core/avrandom.h"
#include "core/kwconstants.h"
#include "core/kwstring.h"
#include "simulation/mission/avmissionpilots.h"
#include "simulation/mission/avsimmissionloops.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/shared/avsimtemplates.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanestate.h"
#include "world/data/avunits.h"
#include "world/ground/avground.h"
#include "world/objects/avtemplate.h"
#include "world/weapons/avweapontype.h"

namespace {

const double kInterceptSpawnDistance = 20000.0;  // m from the defended target
const double kInterceptSpawnHeight = 1515.0;     // m
const double kInterceptSpeed = 300.0;            // m/s
const double kNearTarget = 10000.0;              // m: an attacker this close still counts, armed or not
// Bounds the draws in one call, since a draw the setting bars makes nothing and would otherwise be
// repeated without limit.
const int kInterceptAttempts = 10;
const double kVisibleCrossSection = 0.95;
const int kMaxInterceptTemplates = 64;
const double kWingmanG = 9.0;
const double kInterceptMinimumAltitude = 333.0;  // m

// The first live friendly primary target of IFF 0, or null.
const AvGround *DefendedTarget(const KwArray<AvGround *> &grounds)
{
    for (int i = 0; i < grounds.GetN(); ++i) {
        const AvGround *g = grounds[i];
        if (g->IsAlive() == 1 && g->primaryTarget == 1 && g->iff == 0) {
            return g;
        }
    }
    return nullptr;
}

// One weapon left of one of these four kinds is enough. GenerateInterceptAttacker uses this to
// decide whether a distant airplane still counts as an attacker.
int CarriesStrikeWeapons(const AvAirplaneProperty &p)
{
    return p.GetNumWeapon(AVWEAPON_AGM65) > 0 || p.GetNumWeapon(AVWEAPON_B500) > 0 ||
           p.GetNumWeapon(AVWEAPON_ROCKET) > 0 || p.GetNumWeapon(AVWEAPON_B250) > 0;
}

// The templates of the category the setting allows: visible ones only
// without stealth, only missile or rocket carriers without bombs.
int InterceptTemplates(const AvSimTemplates &world, int category, const AvInterceptMissionSetting &s, const char *out[])
{
    const char *names[kMaxInterceptTemplates + 1];
    int count = 0, n = 0;
    world.GetAirplaneListByCategory(count, names, kMaxInterceptTemplates + 1, category);
    for (int i = 0; i < count; ++i) {
        AvAirplaneTemplate *t = world.GetAirplaneTemplate(names[i]);
        const AvAirplaneProperty *p = t != nullptr ? t->GetProperty() : nullptr;
        // Skips a name without template or property. With bomb at 1 the armament is not examined;
        // otherwise the type must carry at least one AGM65 or rocket, since bombs alone would
        // leave it nothing to attack with.
        if (p == nullptr || (s.stealth != 1 && p->GetRadarCrossSection() < kVisibleCrossSection) ||
            (s.bomb != 1 && p->GetNumWeapon(AVWEAPON_AGM65) <= 0 && p->GetNumWeapon(AVWEAPON_ROCKET) <= 0)) {
            continue;
        }
        out[n++] = names[i];
    }
    return n;
}

// The kind of attacker a draw gives, or 0 when the setting bars it.
int InterceptCategory(int r, const AvInterceptMissionSetting &s)
{
    // The draw runs from 0 to 99: 0 to 9 is a fighter, 10 to 79 an attacker and 80 to 99 a heavy
    // bomber, or 10, 70 and 20 in a hundred. A heavy bomber needs both its own setting and bombs
    // allowed.
    if (r <= 9) {
        return s.airCover == 1 ? AVCATEGORY_FIGHTER : 0;
    }
    if (r <= 79) {
        return AVCATEGORY_ATTACKER;
    }
    return s.heavyBomber == 1 && s.bomb == 1 ? AVCATEGORY_HEAVYBOMBER : 0;
}

}  // namespace

// Works in two passes: the first goes over the active enemies, counts those still in the battle
// and retires the rest; the second makes new ones until the count reaches wanted or the attempts
// run out. Without a defended target neither pass runs. Returns 1 if at least one airplane was
// made.
int AvSimMissionLoops::GenerateInterceptAttacker(int wanted, const AvInterceptMissionSetting &setting)
{
    const AvGround *target = DefendedTarget(objects.Grounds());
    AvSimTemplates *world = templates;
    if (target == nullptr || world == nullptr) {
        return 0;
    }
    int count = 0;
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    for (int i = 0; i < airplanes.GetN(); ++i) {
        AvAirplane &a = *airplanes[i];
        AvAirplaneProperty &p = a.GetProperty();
        if (p.IsActive() != 1 || a.iff != AVMISSION_IFF_ENEMY) {
            continue;
        }
        // The distance includes the difference in height. An unarmed bomber 9 km away still
        // counts, one at 11 km does not.
        if (CarriesStrikeWeapons(p) == 1 || (a.GetPosition() - target->GetPosition()).Length() <= kNearTarget) {
            ++count;
        } else if (p.GetAirplaneCategory() == AVCATEGORY_FIGHTER) {
            const AvAutopilot *pilot = a.GetAutopilot();
            // A fighter that already has a dogfight pilot keeps it. This runs every frame of the
            // mission, so without the test the pilot would be replaced each time and lose its
            // state.
            if (pilot == nullptr || pilot->GetType() != AVAUTOPILOT_DOGFIGHT) {
                GiveDogfight(a, 4.0, kInterceptMinimumAltitude, AVEXISTENCE_NO_KEY);
            }
            ++count;
        } else {
            // Not counted, so the loop below may make a replacement in this same call.
            p.SetAirplaneState(AVSTATE_DEAD, 0);  // disarmed and far off: it leaves the battle
        }
    }
    int made = 0;
    // A barred draw costs an attempt but leaves count alone. With air cover and heavy bombers both
    // off, 30 of 100 draws are barred, so a call may end short of wanted; the next frame's call
    // tries again.
    for (int attempt = 0; count < wanted && attempt < kInterceptAttempts; ++attempt) {
        const double a = (AvRand() % 360) * KW_RADIAN_PER_DEGREE;
        const KwVec3 at(target->GetPosition().x() + kInterceptSpawnDistance * cos(a), kInterceptSpawnHeight,
                        target->GetPosition().z() + kInterceptSpawnDistance * sin(a));
        const int category = InterceptCategory(AvRand() % 100, setting);
        if (category == 0) {
            continue;
        }
        const char *names[kMaxInterceptTemplates];
        const int n = InterceptTemplates(*world, category, setting, names);
        ++count;  // a kind without a template is given up as if it were made
        if (n == 0) {
            continue;
        }
        AvAirplane *attacker = AddAirplane(names[AvRand() % n], AVMISSION_IFF_ENEMY);
        if (attacker == nullptr) {
            continue;
        }
        // The height is left at 0 so that the attacker starts level, although it is above or below
        // its target.
        KwVec3 toward(target->GetPosition().x() - at.x(), 0.0, target->GetPosition().z() - at.z());
        KwAttitude attitude(0.0, 0.0, 0.0);
        attitude.AlignToForward(toward);
        // Must come before the velocity is set: the vector is 20000 m long until then, and the
        // speed is its multiple.
        toward.Normalize();
        AvAirplaneProperty &p = attacker->GetProperty();
        p.SetPositionAndAttitude(at, attitude);
        p.SetVelocity(toward * kInterceptSpeed);
        // Gives no flare or one, at even odds.
        p.SetNumWeapon(AVWEAPON_FLARE, AvRand() % 2);
        attacker->SendCommand("CTLLDGEA FALSE");
        // A fighter comes as cover with a dogfight pilot; the other kinds get the ground-attack
        // pilot and keep their bombs if the setting allows them.
        if (category == AVCATEGORY_FIGHTER) {
            attacker->SendCommand("INITIAGM 0");
            attacker->SendCommand("INITBOMB 0");
            GiveDogfight(*attacker, 5.0, kInterceptMinimumAltitude, AVEXISTENCE_NO_KEY);
        } else {
            if (setting.bomb != 1) {
                attacker->SendCommand("INITBOMB 0");
            }
            attacker->SetAutopilot(avMissionPilots.Get().MakeGroundAttack());
        }
        ++made;
    }
    return made > 0 ? 1 : 0;
}

// Wingmen start only at start positions nothing stands on, so that none
// appears inside an airplane rolling there.
int AvSimMissionLoops::GenerateInterceptWingman(const AvInterceptMissionSetting &setting)
{
    const AvAirplane *player = objects.GetPlayerAirplane();
    AvSimTemplates *world = templates;
    if (player == nullptr || world == nullptr || objects.Fields().GetN() == 0) {
        return 0;
    }
    const int state = player->GetProperty().GetAirplaneState();
    // No wingmen join while the player is on the ground or stopped.
    if (state == AVSTATE_ONGROUND || state == AVSTATE_STOPPED) {
        return 0;
    }
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    int count = 0;
    for (int i = 0; i < airplanes.GetN(); ++i) {
        const AvAirplane *a = airplanes[i];
        // Leaves out the player and counts living airplanes of the same side that have fuel. One
        // that has run dry no longer counts, so another may start in its place.
        count += a != player && a->iff == player->iff && a->IsAlive() == 1 && a->GetProperty().GetFuelLeft() > KwTolerance;
    }
    const char *field = objects.Fields()[0]->name.GetArray();
    // The wingmen fly the player's own type.
    const KwString type(player->GetProperty().GetIdentifier());
    const int iff = player->iff;
    int made = 0;
    KwString position;
    // Ends when there are enough wingmen or the first field has no start position of number n.
    // Since n also advances past a rejected position, a call visits each position at most once.
    for (int n = 0; count < setting.numWingman && world->GetStartPositionName(position, field, n) == 1; ++n) {
        KwVec3 runway[4], point;
        // Here the runway and point are not used further; the call serves to check that the
        // position belongs to a runway.
        if (world->FindStartRunway(runway, point, position.GetArray()) != 1 ||
            objects.IsStartPositionFree(0, position.GetArray()) != 1) {
            continue;
        }
        AvAirplane *wingman = AddAirplane(type.GetArray(), iff);
        if (wingman == nullptr) {
            continue;
        }
        // The airplane is already in the simulation by now, so one that cannot be settled is
        // deleted rather than left without a place.
        if (world->SettleAirplane(*wingman, 0, position.GetArray()) != 1) {
            objects.DeleteAirplane(wingman);
            continue;
        }
        wingman->SendCommand("INITIAGM 0");
        wingman->SendCommand("INITBOMB 0");
        // Set to the same 9 G that the pilot's orders carry, so that the airplane's limit and its
        // pilot's agree.
        wingman->gLimitOverride = kWingmanG;
        GiveDogfight(*wingman, kWingmanG, kInterceptMinimumAltitude, AVEXISTENCE_NO_KEY);
        ++count;
        ++made;
    }
    return made > 0 ? 1 : 0;
}
