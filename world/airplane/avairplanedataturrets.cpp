// Keyword handlers of the turret lines: NMTURRET n makes n default turrets;
// every other turret keyword names a turret by its number (0 to n - 1)
// first, and a number outside the defined turrets fails the line.
//
//   NMTURRET 1
//   TURRETPO 0 0m 1.5m -4m 180deg 0deg 0deg
//   TURRETPT 0 -10deg 60deg 0deg
//   TURRETCT 0 GUNNER
//   TURRETAR 0

#include <string.h>

#include "core/kwreadtext.h"
#include "world/airplane/avairplanedatalocal.h"

namespace avcommand {

namespace {

// The turret that word 1 names, or null when the line has fewer than the
// needed words or the number is out of range.
AvTurret *Turret(AvAirplaneProperty &p, const AvCommandLine &line, int needWords, int *index = nullptr)
{
    if (line.count < needWords) {
        return nullptr;
    }
    int i = KwReadInteger(line.word[1]);
    if (i < 0 || i >= p.data.turrets.GetN()) {
        return nullptr;
    }
    if (index != nullptr) {
        *index = i;
    }
    return &p.data.turrets[i];
}

}  // namespace

// Three angles from word 2 on: minimum, maximum, neutral.
int TurretLimits(P &p, const L &line, double AvTurret::*min, double AvTurret::*max, double AvTurret::*neutral)
{
    AvTurret *t = Turret(p, line, 5);
    KwAttitude a;  // three angles, read as one triple
    if (t == nullptr || AvParseAttitude(a, line.count - 1, line.word + 1) != 1) {
        return AVCOMMAND_BAD_PARAMETER;
    }
    t->*min = a.x();
    t->*max = a.y();
    t->*neutral = a.z();
    return AVCOMMAND_OK;
}

int TurretNodeName(P &p, const L &line, AvTurretNode AvTurret::*node)
{
    AvTurret *t = Turret(p, line, 3);
    if (t == nullptr || (t->*node).name.Set(line.word[2]) != KWOK) {
        return AVCOMMAND_BAD_PARAMETER;
    }
    return AVCOMMAND_OK;
}

int TurretKind(P &p, const L &line, int kindBit, int AvAirplaneData::*airplaneFlag)
{
    AvTurret *t = Turret(p, line, 2);
    if (t == nullptr) {
        return AVCOMMAND_BAD_PARAMETER;
    }
    t->kindMask |= kindBit;
    p.data.*airplaneFlag = 1;
    return AVCOMMAND_OK;
}

// A flight-record sample holds the states of at most 42 turrets.
int TurretCount(AvAirplaneProperty &p, const AvCommandLine &line)
{
    if (line.count < 2) {
        return AVCOMMAND_BAD_PARAMETER;
    }
    int n = KwReadInteger(line.word[1]);
    if (n < 0 || n > AVAIRPLANE_MAX_TURRETS) {
        return AVCOMMAND_BAD_PARAMETER;
    }
    if (p.data.turrets.Alloc(n, 0) != KWOK || p.weapons.turretStates.Alloc(n, 0) != KWOK) {
        // The two lists stay parallel: no turrets at all.
        p.data.turrets.Set(0, nullptr);
        p.weapons.turretStates.Set(0, nullptr);
        return AVCOMMAND_BAD_PARAMETER;
    }
    for (int i = 0; i < n; ++i) {
        p.data.turrets[i] = AvTurret();
        p.weapons.turretStates[i] = AvTurretState();
    }
    return AVCOMMAND_OK;
}

// TURRETPO i x y z h p b
int TurretPlacement(AvAirplaneProperty &p, const AvCommandLine &line)
{
    AvTurret *t = Turret(p, line, 8);
    KwVec3 position;
    KwAttitude attitude;
    if (t == nullptr || AvParseVec3(position, line.count - 1, line.word + 1) != 1 ||
        AvParseAttitude(attitude, line.count - 4, line.word + 4) != 1) {
        return AVCOMMAND_BAD_PARAMETER;
    }
    t->position = position;
    t->attitude = attitude;
    return AVCOMMAND_OK;
}

int TurretAmmo(AvAirplaneProperty &p, const AvCommandLine &line)
{
    int i;
    AvTurret *t = Turret(p, line, 3, &i);
    if (t == nullptr) {
        return AVCOMMAND_BAD_PARAMETER;
    }
    t->maxAmmo = KwReadInteger(line.word[2]);
    if (i < p.weapons.turretStates.GetN()) {
        p.weapons.turretStates[i].ammo = t->maxAmmo;
    }
    return AVCOMMAND_OK;
}

int TurretInterval(AvAirplaneProperty &p, const AvCommandLine &line)
{
    AvTurret *t = Turret(p, line, 3);
    if (t == nullptr || AvParseFireInterval(t->interval, line.word[2]) != 1) {
        return AVCOMMAND_BAD_PARAMETER;
    }
    return AVCOMMAND_OK;
}

int TurretAiming(AvAirplaneProperty &p, const AvCommandLine &line)
{
    static const char *const pilot[] = {"PILOT", "pilot", "Pilot"};
    static const char *const gunner[] = {"GUNNER", "gunner", "Gunner"};
    AvTurret *t = Turret(p, line, 3);
    if (t == nullptr) {
        return AVCOMMAND_BAD_PARAMETER;
    }
    const char *who = line.word[2];
    for (int i = 0; i < 3; ++i) {
        if (strcmp(who, pilot[i]) == 0) {
            t->aiming = AVTURRET_PILOT;
            p.data.hasPilotControlledTurret = 1;
            return AVCOMMAND_OK;
        }
        if (strcmp(who, gunner[i]) == 0) {
            t->aiming = AVTURRET_GUNNER;
            p.data.hasGunnerControlledTurret = 1;
            return AVCOMMAND_OK;
        }
    }
    return AVCOMMAND_BAD_PARAMETER;
}

int TurretRange(AvAirplaneProperty &p, const AvCommandLine &line)
{
    AvTurret *t = Turret(p, line, 3);
    if (t == nullptr || AvParseLength(t->range, line.word[2]) != 1) {
        return AVCOMMAND_BAD_PARAMETER;
    }
    return AVCOMMAND_OK;
}

}  // namespace avcommand
