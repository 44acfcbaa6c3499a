// Scores of kill credits: a base by the victim's altitude (airplanes) or
// size (ground objects), times a factor of the weapon, in integer arithmetic.

#include "world/weapons/avkillscore.h"

#include <cstdio>

#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"
#include "world/weapons/avweaponworld.h"

namespace {

// A weapon's multiplier as a fraction of integers, with the label printed for it. The label spells
// the factor out as text, so a change to times or by needs the same change there.
struct WeaponFactor
{
    const char *text;
    int times, by;  // points = base * times / by
};

WeaponFactor AirFactor(int weapon)
{
    switch (weapon) {
    case AVWEAPON_GUN: return {" By GUN (Times 1.5) ", 3, 2};
    case AVWEAPON_AIM9: case AVWEAPON_AIM120: return {" By AAM (Times 1.0) ", 1, 1};
    case AVWEAPON_AGM65: return {" By AGM (Times 2.0) ", 2, 1};
    case AVWEAPON_B500: case AVWEAPON_B250: return {" By Bomb (Times 1.2) ", 6, 5};
    case AVWEAPON_ROCKET: return {" By Rocket (Times 2.0) ", 2, 1};
    default: return {" By ? (Times 1.0) ", 1, 1};
    }
}

// Kept apart from the air table because the same weapon can weigh differently: a gun counts 1.5 in
// the air and 1.0 here, a bomb 1.2 there and 1.5 here.
WeaponFactor GroundFactor(int weapon)
{
    switch (weapon) {
    case AVWEAPON_GUN: return {" By GUN (Times 1.0) ", 1, 1};
    case AVWEAPON_AIM9: case AVWEAPON_AIM120: return {" By AAM (Times 1.0) ", 1, 1};
    case AVWEAPON_AGM65: return {" By AGM (Times 1.2) ", 6, 5};
    case AVWEAPON_B500: case AVWEAPON_B250: return {" By Bomb (Times 1.5) ", 3, 2};
    case AVWEAPON_ROCKET: return {" By Rocket (Times 1.5) ", 3, 2};
    default: return {" By ? (Times 1.0) ", 1, 1};
    }
}

// The victim when the player was the killer and the victim is still an
// object of the kind wanted; null otherwise.
AvExistence *Victim(const AvKillCredit &c, const AvWeaponWorld &world, const AvExistence *player, int airplane)
{
    if (player == nullptr || c.killer != player->GetSearchKey()) {
        return nullptr;
    }
    AvExistence *v = world.FindObjectByKey(c.victim);
    return (v != nullptr && v->IsAirplane() == airplane) ? v : nullptr;
}

}  // namespace

int AvScoreAirKill(const AvKillCredit &credit, char *text, int size, const AvWeaponWorld &world,
                   const AvExistence *player)
{
    // Cleared first, so a kill that does not count returns 0 with an empty text. The buffer must
    // hold at least one character.
    text[0] = 0;
    AvExistence *v = Victim(credit, world, player, 1);
    if (v == nullptr) {
        return 0;
    }
    // A victim of the player's own side costs a flat 100, whatever the altitude or weapon.
    if (v->iff == player->iff) {
        snprintf(text, size, "KILLED FRIENDLY AIRPLANE   -100");
        return -100;
    }
    const double y = credit.position.y();
    // Both limits belong to the middle band: 909.1 and 3300.0 each give 20.
    const int base = y < 909.1 ? 10 : (y > 3300.0 ? 30 : 20);
    const char *alt = base == 10 ? " LOW ALT(10) " : (base == 30 ? " HIGH ALT(30) " : " MID ALT(20) ");
    const WeaponFactor f = AirFactor(credit.weapon);
    // Multiplying first keeps the fraction: 10 * 6 / 5 is 12, whereas 6 / 5 alone would be cut to
    // 1 and give 10.
    const int points = base * f.times / f.by;
    // The cast relies on Victim having been asked for airplanes only.
    snprintf(text, size, "KILLED %s%s%s= %d", static_cast<AvAirplane *>(v)->GetProperty().GetIdentifier(), alt,
             f.text, points);
    return points;
}

int AvScoreGroundKill(const AvKillCredit &credit, char *text, int size, const AvWeaponWorld &world,
                      const AvExistence *player)
{
    text[0] = 0;
    AvExistence *v = Victim(credit, world, player, 0);
    if (v == nullptr) {
        return 0;
    }
    if (v->iff == player->iff) {
        snprintf(text, size, "DESTROYED FRIENDLY FACILITY    -200");
        return -200;
    }
    const double r = v->GetApproximatedCollideRadius();
    // Here a limit belongs to the larger class: a radius of exactly 20 gives 10 points and exactly
    // 100 gives 20.
    const int base = r < 20.0 ? 5 : (r < 100.0 ? 10 : 20);
    const char *sizePart = base == 5 ? "(5) " : (base == 10 ? "(10) " : "(20) ");
    const WeaponFactor f = GroundFactor(credit.weapon);
    // Integer division drops the half point: a small target hit by a bomb gives 5 * 3 / 2 = 7, not
    // 7.5.
    const int points = base * f.times / f.by;
    snprintf(text, size, "DESTROYED %s%s%s=%d", static_cast<AvGround *>(v)->GetProperty().GetIdentifier(),
             sizePart, f.text, points);
    return points;
}
