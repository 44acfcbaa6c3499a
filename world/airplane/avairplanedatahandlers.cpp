// Keyword handlers of the airplane data-file language whose effect is more
// than storing one value: controls, position and motion, weapons and
// hardpoints, guns, identity and the coefficient derivation.

#include <string.h>

#include "core/kwreadtext.h"
#include "core/kwtext.h"
#include "world/airplane/avairplanedatalocal.h"

int AvParseFireInterval(double &interval, const char *word)
{
    double seconds = 0.0;
    if (KwReadFiniteReal(seconds, word) != 1) {
        return 0;
    }
    interval = seconds > AVAIRPLANE_MIN_FIRE_INTERVAL ? seconds : AVAIRPLANE_MIN_FIRE_INTERVAL;
    return 1;
}

namespace avcommand {

namespace {

const int OK = AVCOMMAND_OK;
const int BAD = AVCOMMAND_BAD_PARAMETER;

int Result(int parsed)
{
    return parsed == 1 ? OK : BAD;
}

// The integer of an always-accepted count keyword: 1 with the value, 0 when
// the line has none.
int Count(int &n, const AvCommandLine &line)
{
    if (line.count < 2) {
        return 0;
    }
    n = KwReadInteger(line.word[1]);
    return 1;
}

bool Matches(const char *word, const char *const names[])
{
    for (int i = 0; names[i] != nullptr; ++i) {
        if (strcmp(word, names[i]) == 0) {
            return true;
        }
    }
    return false;
}

int HardpointMask(const char *name)
{
    return AvAirplaneStores::GetHardpointBit(AvWeaponTypeFromString(name));
}

}  // namespace

int BoolPair(P &p, const L &line, double AvAirplaneControls::*control, double AvAirplaneStatus::*position)
{
    int on;
    if (line.count < 2 || AvParseTrueFalse(on, line.word[1]) != 1) {
        return BAD;
    }
    p.controls.*control = on;
    p.status.*position = on;
    return OK;
}

int NumberPair(P &p, const L &line, double AvAirplaneControls::*control, double AvAirplaneStatus::*position)
{
    if (line.count < 2) {
        return BAD;
    }
    p.controls.*control = KwReadReal(line.word[1]);
    p.status.*position = p.controls.*control;
    return OK;
}

int StatusWeight(const L &line, double &kg)
{
    return Result(line.count >= 2 ? AvParseWeight(kg, line.word[1]) : 0);
}

int BoolFlag(const L &line, int &flag)
{
    return line.count >= 2 && AvParseTrueFalse(flag, line.word[1]) == 1 ? OK : BAD;
}

int InitWeapon(P &p, const L &line, int AvAirplaneData::*limit, int kind)
{
    int n;
    if (Count(n, line) == 1) {
        p.data.*limit = p.data.*limit > n ? p.data.*limit : n;
        p.Stores().SetNumWeapon(kind, n);
    }
    return OK;
}

int Slot(P &p, const L &line, int mask)
{
    KwVec3 position;
    if (AvParseVec3(position, line.count, line.word) != 1 || p.Stores().AddHardpoint(mask, position) != 1) {
        return BAD;
    }
    return OK;
}

// From the second gun on, the gun count becomes at least k + 1.
int Gun(P &p, const L &line, int k)
{
    KwVec3 position;
    if (AvParseVec3(position, line.count, line.word) != 1) {
        return BAD;
    }
    p.data.gunPosition[k] = position;
    if (k > 0 && p.data.numGun < k + 1) {
        p.data.numGun = k + 1;
    }
    return OK;
}

int ControlAfterburner(AvAirplaneProperty &p, const AvCommandLine &line)
{
    int on;
    if (line.count < 2 || AvParseTrueFalse(on, line.word[1]) != 1) {
        return BAD;
    }
    p.controls.afterburnerControl = on;
    p.status.afterburnerOn = on;
    return OK;
}

int Position(AvAirplaneProperty &p, const AvCommandLine &line)
{
    KwVec3 position;
    if (AvParseVec3(position, line.count, line.word) != 1) {
        return BAD;
    }
    p.SetPosition(position);
    return OK;
}

int Attitude(AvAirplaneProperty &p, const AvCommandLine &line)
{
    KwAttitude attitude;
    if (AvParseAttitude(attitude, line.count, line.word) != 1) {
        return BAD;
    }
    p.SetAttitude(attitude);
    return OK;
}

// A weight, or a percentage of the tank ("50%"), which is always taken.
int InitFuel(AvAirplaneProperty &p, const AvCommandLine &line)
{
    if (line.count < 2) {
        return BAD;
    }
    const char *word = line.word[1];
    size_t n = strlen(word);
    if (n > 0 && word[n - 1] == '%') {
        p.status.fuel = p.data.weightFuel * KwReadReal(word) / 100.0;
        return OK;
    }
    return StatusWeight(line, p.status.fuel);
}

// Along the airplane's nose as the attitude stands, so ATTITUDE comes first.
int InitSpeed(AvAirplaneProperty &p, const AvCommandLine &line)
{
    double speed;
    if (line.count < 2 || AvParseSpeed(speed, line.word[1]) != 1) {
        return BAD;
    }
    KwVec3 velocity;
    p.status.attitude.LocalToWorld(velocity, KwVec3(0.0, 0.0, speed));
    p.SetVelocity(velocity);
    return OK;
}

int MonitorIls(AvAirplaneProperty &p, const AvCommandLine &line)
{
    return Result(line.count >= 2 ? AvParseTrueFalse(p.status.monitorIls, line.word[1]) : 0);
}

int Strength(AvAirplaneProperty &p, const AvCommandLine &line)
{
    Count(p.status.strength, line);
    return OK;
}

int AutoCalc(AvAirplaneProperty &p, const AvCommandLine &line)
{
    return p.AutoCalc(line.source) == 1 ? OK : AVCOMMAND_REFUSED;
}

// Blanks and tabs become "_", letters upper case.
int Identify(AvAirplaneProperty &p, const AvCommandLine &line)
{
    if (line.count < 2) {
        return BAD;
    }
    char *id = p.data.identifier;
    strncpy(id, line.word[1], AVAIRPLANE_IDENTIFIER_SIZE - 1);
    id[AVAIRPLANE_IDENTIFIER_SIZE - 1] = 0;
    for (char *c = id; *c != 0; ++c) {
        if (*c == ' ' || *c == '\t') {
            *c = '_';
        }
    }
    KwToUpperCase(id);
    return OK;
}

// An unknown category word is reported and stored as 0; the line stands.
int Category(AvAirplaneProperty &p, const AvCommandLine &line)
{
    if (line.count < 2) {
        return BAD;
    }
    p.data.category = AvParseCategory(line.word[1]);
    return OK;
}

int AirClass(AvAirplaneProperty &p, const AvCommandLine &line)
{
    static const char *const airplane[] = {"AIRPLANE", "Airplane", "airplane", nullptr};
    static const char *const helicopter[] = {"HELICOPTER", "Helicopter", "helicopter", nullptr};
    if (line.count < 2) {
        return BAD;
    }
    if (Matches(line.word[1], airplane)) {
        p.data.isHelicopter = 0;
    } else if (Matches(line.word[1], helicopter)) {
        p.data.isHelicopter = 1;
    } else {
        return BAD;
    }
    return OK;
}

int InstrumentPanel(AvAirplaneProperty &p, const AvCommandLine &line)
{
    if (p.data.instrumentPanelFile.Set(line.count >= 2 ? line.word[1] : "") != KWOK) {
        return BAD;
    }
    p.data.hasHud = 0;
    return OK;
}

int WeaponChoice(AvAirplaneProperty &p, const AvCommandLine &line)
{
    AvWeaponType kind;
    if (line.count < 2 || AvParseWeaponChoice(kind, line.word[1]) != 1) {
        return BAD;
    }
    p.weapons.weaponOfChoice = kind;
    return OK;
}

int ThrustReverser(AvAirplaneProperty &p, const AvCommandLine &line)
{
    if (line.count >= 2) {
        p.data.thrustReverserFactor = KwClampNanToLow(KwReadReal(line.word[1]), 0.0, 1.0);
    }
    return OK;
}

int GunInterval(AvAirplaneProperty &p, const AvCommandLine &line)
{
    if (line.count < 2 || AvParseFireInterval(p.data.gunInterval, line.word[1]) != 1) {
        return BAD;
    }
    return OK;
}

// The gun positions and directions hold eight guns.
int GunCount(AvAirplaneProperty &p, const AvCommandLine &line)
{
    if (line.count < 2) {
        return BAD;
    }
    int n = KwReadInteger(line.word[1]);
    if (n < 0 || n > AVAIRPLANE_MAX_GUNS) {
        return BAD;
    }
    p.data.numGun = n;
    return OK;
}

// A direction too short to be made a unit vector (0 0 0) leaves the guns
// as they point; one that is not finite would fire bullets nowhere.
int GunDirection(AvAirplaneProperty &p, const AvCommandLine &line)
{
    KwVec3 direction;
    if (AvParseVec3(direction, line.count, line.word) != 1) {
        return BAD;
    }
    if (direction.Normalize() != KWOK) {
        return OK;
    }
    if (direction.IsNormalized() != 1) {
        return BAD;
    }
    for (int i = 0; i < AVAIRPLANE_MAX_GUNS; ++i) {
        p.data.gunDirection[i] = direction;
    }
    return OK;
}

int InitGun(AvAirplaneProperty &p, const AvCommandLine &line)
{
    int n;
    if (Count(n, line) == 1) {
        p.weapons.numGunRound = n;
        p.data.maxNumGun = p.data.maxNumGun > n ? p.data.maxNumGun : n;
    }
    return OK;
}

// HRDPOINT x y z name...: the point takes every named weapon; "FLR" and
// unknown names add nothing.
int Hardpoint(AvAirplaneProperty &p, const AvCommandLine &line)
{
    int mask = 0;
    for (int i = 4; i < line.count; ++i) {
        mask |= HardpointMask(line.word[i]);
    }
    return Slot(p, line, mask);
}

int LoadWeapon(AvAirplaneProperty &p, const AvCommandLine &line)
{
    if (line.count < 3) {
        return BAD;
    }
    AvWeaponType kind = AvWeaponTypeFromString(line.word[1]);
    if (kind == AVWEAPON_NULL) {
        return BAD;
    }
    p.Stores().LoadWeapon(kind, KwReadInteger(line.word[2]));
    return OK;
}

int UnloadWeapons(AvAirplaneProperty &p, const AvCommandLine &)
{
    p.Stores().UnloadAllWeapon();
    return OK;
}

// SETCNTRL word...: "ILS" monitors the ILS, "TRIM:x" sets the elevator trim;
// any other word fails the line once all words are done.
int SetControl(AvAirplaneProperty &p, const AvCommandLine &line)
{
    int result = OK;
    for (int i = 1; i < line.count; ++i) {
        const char *word = line.word[i];
        if (strcmp(word, "ILS") == 0) {
            p.status.monitorIls = 1;
        } else if (strncmp(word, "TRIM:", 5) == 0) {
            p.controls.elevatorTrim = KwClampNanToLow(KwReadReal(word + 5), -1.0, 1.0);
        } else {
            result = BAD;
        }
    }
    return result;
}

// EXCAMERA name x y z h p b INSIDE|OUTSIDE. A camera whose last word is
// neither is kept as an outside camera and the line fails.
int ExtraCamera(AvAirplaneProperty &p, const AvCommandLine &line)
{
    AvExtraCamera camera;
    if (line.count < 9 || AvParseVec3(camera.position, line.count - 1, line.word + 1) != 1 ||
        AvParseAttitude(camera.attitude, line.count - 4, line.word + 4) != 1 ||
        camera.name.Set(line.word[1]) != KWOK) {
        return BAD;
    }
    const char *where = line.word[8];
    camera.inside = strcmp(where, "INSIDE") == 0 ? 1 : 0;
    if (p.data.extraCameras.Append(camera) != KWOK) {
        return BAD;
    }
    return (camera.inside == 1 || strcmp(where, "OUTSIDE") == 0) ? OK : BAD;
}

}  // namespace avcommand
