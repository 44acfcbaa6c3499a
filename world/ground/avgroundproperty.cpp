#include "world/ground/avgroundproperty.h"

#include <errno.h>
#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <new>

#include "core/kwconstants.h"
#include "core/kwlog.h"
#include "core/kwreadtext.h"
#include "core/kwtext.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/data/avunits.h"

namespace {

using G = AvGroundProperty;

enum Kind {
    VEC3,        // three length words
    ANGLES,      // three angle words
    LENGTH,
    ANGLE,
    SPEED,
    INTEGER,
    FLAG,        // TRUE/FALSE sets or clears a flag bit
    SET_FLAG,    // no argument: sets a flag bit
    SPECIAL
};

typedef int (*Handler)(G &g, int count, char *const words[]);

struct Rule {
    const char *keyword;
    Kind kind;
    KwVec3 G::*vec;
    double G::*number;
    int G::*integer;
    int bit;
    Handler handler;
};

Rule Vec(const char *k, KwVec3 G::*f) { return Rule{k, VEC3, f, nullptr, nullptr, 0, nullptr}; }
Rule Num(const char *k, Kind kind, double G::*f) { return Rule{k, kind, nullptr, f, nullptr, 0, nullptr}; }
Rule Int(const char *k, int G::*f) { return Rule{k, INTEGER, nullptr, nullptr, f, 0, nullptr}; }
Rule Flag(const char *k, Kind kind, int bit) { return Rule{k, kind, nullptr, nullptr, nullptr, bit, nullptr}; }
Rule Fn(const char *k, Handler h) { return Rule{k, SPECIAL, nullptr, nullptr, nullptr, 0, h}; }

// The integer of the word's leading digits (an optional sign first; 0 when
// there are none), held to the range of int.
int LeadingInteger(const char *word)
{
    errno = 0;
    long v = strtol(word, nullptr, 10);
    if (v > INT_MAX) {
        return INT_MAX;
    }
    if (v < INT_MIN) {
        return INT_MIN;
    }
    return (int)v;
}

int Attitude(G &g, int count, char *const words[])
{
    return AvParseAttitude(g.attitude, count, words);
}

int AllMinPitch(G &g, int, char *const words[])
{
    double a;
    if (AvParseAngle(a, words[1]) != 1) {
        return 0;
    }
    g.gunMinPitch = g.missileMinPitch = g.cannonMinPitch = a;
    return 1;
}

int AllMaxPitch(G &g, int, char *const words[])
{
    double a;
    if (AvParseAngle(a, words[1]) != 1) {
        return 0;
    }
    g.gunMaxPitch = g.missileMaxPitch = g.cannonMaxPitch = a;
    return 1;
}

int Identify(G &g, int, char *const words[])
{
    strncpy(g.identifier, words[1], AVGROUNDPROPERTY_NAME_SIZE - 1);
    g.identifier[AVGROUNDPROPERTY_NAME_SIZE - 1] = 0;
    for (char *c = g.identifier; *c != 0; ++c) {
        if (*c == ' ' || *c == '\t') {
            *c = '_';
        }
    }
    KwToUpperCase(g.identifier);
    return 1;
}

int GroundType(G &g, int, char *const words[])
{
    static const char *const names[] = {"STATIC", "VEHICLE", "TANK", "SHIP", "NAVYSHIP"};
    for (int i = 0; i < 5; ++i) {
        if (strcmp(words[1], names[i]) == 0) {
            g.groundType = i;
            return 1;
        }
    }
    return 0;
}

int GameObject(G &g, int, char *const words[])
{
    int yes = 0;
    int ok = AvParseTrueFalse(yes, words[1]);
    if (ok == 1 && yes == 1) {
        g.flags &= ~AVGROUNDFLAG_NONGAMEOBJECT;
    } else if (ok == 1) {
        g.flags |= AVGROUNDFLAG_NONGAMEOBJECT;
    } else {
        g.flags &= ~AVGROUNDFLAG_NONGAMEOBJECT;
    }
    return ok;
}

int UseAimPoint(G &g, int count, char *const words[])
{
    g.flags |= AVGROUNDFLAG_USEAIMAT;
    return AvParseVec3(g.aimPoint, count, words);
}

int LandingAid(G &g, int, char *const words[])
{
    static const char *const names[][3] = {
        {"NONE", "none", "None"}, {"PAPI", "papi", "Papi"}, {"VASI", "vasi", "Vasi"}};
    for (int i = 0; i < 3; ++i) {
        for (const char *name : names[i]) {
            if (strcmp(words[1], name) == 0) {
                g.landingAid = i;
                return 1;
            }
        }
    }
    return 0;
}

int Dme(G &g, int, char *const words[])
{
    int yes = 0;
    int ok = AvParseTrueFalse(yes, words[1]);
    g.dme = ok == 1 ? yes : 0;
    return ok;
}

int SalvoReload(G &g, int count, char *const words[])
{
    if (count < 3) {
        return 0;
    }
    g.salvoSize = LeadingInteger(words[1]);
    g.reloadTime = atof(words[2]);
    g.salvoCounter = g.salvoSize;
    return 1;
}

// The language; a keyword's position is its index.
const Rule kRules[] = {
    Vec("POSITION", &G::position),  // 0
    Fn("ATTITUDE", Attitude),
    Num("HTRADIUS", LENGTH, &G::hitRadius),
    Int("STRENGTH", &G::strength),
    Int("INITIGUN", &G::gunRounds),
    Int("INITISAM", &G::missileCount),  // 5
    Num("MAXSPEED", SPEED, &G::maxSpeed),
    Num("MAXROTAT", ANGLE, &G::maxTurnRate),
    Fn("MINAIMPI", AllMinPitch),
    Fn("MAXAIMPI", AllMaxPitch),
    Fn("IDENTIFY", Identify),  // 10
    Num("AIMROTAT", ANGLE, &G::aimHeadingRate),
    Num("AIMPITCH", ANGLE, &G::aimPitchRate),
    Num("GUNRANGE", LENGTH, &G::gunRange),
    Num("SAMRANGE", LENGTH, &G::missileRange),
    Int("MINIDAMG", &G::minimumDamage),  // 15
    Flag("ANTIGRND", FLAG, AVGROUNDFLAG_ANTIGROUND),
    Num("CONSTHDG", ANGLE, &G::constHeadingRate),
    Num("CONSTPCH", ANGLE, &G::constPitchRate),
    Num("CONSTBNK", ANGLE, &G::constBankRate),
    Flag("HUGROUND", FLAG, AVGROUNDFLAG_HUGGROUND),  // 20
    Num("VORRANGE", LENGTH, &G::vorRange),
    Num("CANRANGE", LENGTH, &G::cannonRange),
    Int("INITCANO", &G::cannonRounds),
    Fn("GRNDTYPE", GroundType),
    Fn("GAMEOBJE", GameObject),  // 25
    Vec("AAAMOUNT", &G::gunMount),
    Vec("SAMMOUNT", &G::missileMount),
    Vec("CANMOUNT", &G::cannonMount),
    Num("AAAMAXPI", ANGLE, &G::gunMaxPitch),
    Num("AAAMINPI", ANGLE, &G::gunMinPitch),  // 30
    Num("SAMMAXPI", ANGLE, &G::missileMaxPitch),
    Num("SAMMINPI", ANGLE, &G::missileMinPitch),
    Num("CANMAXPI", ANGLE, &G::cannonMaxPitch),
    Num("CANMINPI", ANGLE, &G::cannonMinPitch),
    Flag("CANFLOAT", FLAG, AVGROUNDFLAG_CANFLOAT),  // 35
    Flag("STYUPRIT", FLAG, AVGROUNDFLAG_STAYUPRIGHT),
    Flag("NOSHADOW", FLAG, AVGROUNDFLAG_NOSHADOW),
    Fn("USEAIMAT", UseAimPoint),
    Flag("ASMTARGT", SET_FLAG, AVGROUNDFLAG_ASMTARGET),
    Flag("TRACKAIR", SET_FLAG, AVGROUNDFLAG_TRACKAIR),  // 40
    Flag("TARGTANY", SET_FLAG, AVGROUNDFLAG_TARGETANY),
    Fn("VISLDAID", LandingAid),
    Fn("DISTMESR", Dme),
    Fn("SAMRLOAD", SalvoReload),
};
static_assert(sizeof(kRules) / sizeof(kRules[0]) == AVGROUNDPROPERTY_KEYWORDS,
              "the ground language has 45 keywords");

int KeywordId(const char *word)
{
    if (word[0] == '*') {
        // "*N": N must be the whole rest of the word.
        char *end = nullptr;
        long id = strtol(word + 1, &end, 10);
        if (end == word + 1 || *end != 0 || id < 0 || id >= AVGROUNDPROPERTY_KEYWORDS) {
            return -1;
        }
        return (int)id;
    }
    static KwKeyWordList list;
    return KwLookUpRule(list, kRules, word);
}

// Every keyword but the three that set a flag needs at least one argument
// word; the vector keywords' parsers want three.
int Apply(const Rule &rule, G &g, int count, char *const words[])
{
    if (rule.kind == SET_FLAG) {
        g.flags |= rule.bit;
        return 1;
    }
    if (count < 2) {
        return 0;
    }
    switch (rule.kind) {
    case VEC3: return AvParseVec3(g.*rule.vec, count, words);
    case LENGTH: return AvParseLength(g.*rule.number, words[1]);
    case ANGLE: return AvParseAngle(g.*rule.number, words[1]);
    case SPEED: return AvParseSpeed(g.*rule.number, words[1]);
    case INTEGER: g.*rule.integer = LeadingInteger(words[1]); return 1;
    case FLAG: {
        int yes = 0;
        int ok = AvParseTrueFalse(yes, words[1]);
        if (ok == 1 && yes == 1) {
            g.flags |= rule.bit;
        } else {
            g.flags &= ~rule.bit;
        }
        return ok;
    }
    default: return rule.handler(g, count, words);
    }
}

// 1 when the line was taken; the caller reports a refusal.
int Interpret(G &g, const char *line)
{
    KwLineWords words(line, KwDataWords(32));
    if (words.Count() == 0) {
        return 1;
    }
    int id = KeywordId(words.Word(0));
    if (id < 0) {
        return 0;
    }
    return Apply(kRules[id], g, words.Count(), words.Words());
}

}  // namespace

AvGroundProperty::AvGroundProperty()
    : state(0), position(0.0, 0.0, 0.0), attitude(0.0, 0.0, 0.0), missileCount(8),
      gunRounds(3000), cannonRounds(0), gunTimer(0.0), cannonTimer(0.0), gunFire(0),
      cannonFire(0), strength(10), velocity(0.0, 0.0, 0.0), turnRate(0.0), nextMissileTime(0.0),
      salvoCounter(0), motionClock(0.0), gunAttitude(0.0, 0.0, 0.0),
      missileAttitude(0.0, 0.0, 0.0), cannonAttitude(0.0, 0.0, 0.0), airTarget(nullptr),
      groundTarget(nullptr), identifier{0}, hitRadius(10.0), maxSpeed(0.0), maxTurnRate(0.0),
      constHeadingRate(0.0), constPitchRate(0.0), constBankRate(0.0), salvoSize(0),
      reloadTime(0.0), gunMinPitch(0.0), gunMaxPitch(KW_HALF_PI), missileMinPitch(0.0),
      missileMaxPitch(KW_HALF_PI), cannonMinPitch(0.0), cannonMaxPitch(KW_HALF_PI),
      groundType(AVGROUND_STATIC), flags(0), landingAid(AVLANDINGAID_NONE),
      projectileSpeed(1700.0), gunRange(0.0), cannonRange(0.0), aimHeadingRate(0.0),
      aimPitchRate(0.0), missileRange(0.0), gunMount(0.0, 2.0, 0.0), gunMuzzle(0.0, 0.0, 10.0),
      missileMount(0.0, 2.0, 0.0), missileLaunchOffset(-1.0, 0.0, 3.0),
      cannonMount(0.0, 2.0, 0.0), cannonMuzzle(0.0, 0.0, 10.0), aimPoint(0.0, 0.0, 0.0),
      vorRange(0.0), dme(0), minimumDamage(0), owner(nullptr)
{
}

AvGroundProperty::CarrierSlot &AvGroundProperty::CarrierSlot::operator=(const CarrierSlot &other)
{
    if (this != &other) {
        delete part;
        part = nullptr;
    }
    return *this;
}

AvGroundProperty::CarrierSlot::~CarrierSlot()
{
    delete part;
}

int AvGroundProperty::SendCommand(const char *line)
{
    if (Interpret(*this, line) == 1) {
        return 1;
    }
    KwLog(KWLOG_ERROR, "Error:%s\n", line);
    return 0;
}

int AvGroundProperty::LoadDataFile(const char *fileName, char *carrierFile)
{
    carrierFile[0] = 0;
    FILE *fp = fopen(fileName, "r");
    if (fp == nullptr) {
        KwLog(KWLOG_ERROR, "Cannot open %s\n", fileName);
        return 0;
    }
    KwString line;
    const char *text;
    int lineNo = 0;
    while ((text = KwReadDataLine(line, fp)) != nullptr) {
        ++lineNo;
        if (strncmp(text, "CARRIER", 7) == 0) {
            KwLineWords words(text, KwDataWords(32));
            if (words.Count() >= 2) {
                strncpy(carrierFile, words.Word(1), AVGROUNDPROPERTY_NAME_SIZE - 1);
                carrierFile[AVGROUNDPROPERTY_NAME_SIZE - 1] = 0;
            }
            continue;
        }
        if (Interpret(*this, text) != 1) {
            KwLogAt(KWLOG_ERROR, fileName, lineNo, "Error:%s\n", text);
            fclose(fp);
            return 0;
        }
    }
    fclose(fp);
    return 1;
}

int AvGroundProperty::IsAlive() const
{
    return state != 1 && strength > 0;
}

int AvGroundProperty::ApplyDamage(int &killed, int damage)
{
    killed = 0;
    if (state == 1 || damage <= minimumDamage) {
        return 0;
    }
    // Subtract without overflow: a strength at or below the damage is gone.
    if (strength <= damage) {
        strength = 0;
    } else {
        strength -= damage;
    }
    if (strength <= 0) {
        state = 1;
        strength = 0;
        killed = 1;
    }
    return 1;
}

KwVec3 AvGroundProperty::GetVelocity() const
{
    KwVec3 world;
    attitude.LocalToWorld(world, velocity);
    return world;
}

void AvGroundProperty::CopyStateFrom(const AvGroundProperty &o)
{
    state = o.state;
    position = o.position;
    attitude = o.attitude;
    missileCount = o.missileCount;
    gunRounds = o.gunRounds;
    cannonRounds = o.cannonRounds;
    gunTimer = o.gunTimer;
    cannonTimer = o.cannonTimer;
    gunFire = o.gunFire;
    cannonFire = o.cannonFire;
    strength = o.strength;
    velocity = o.velocity;
    turnRate = o.turnRate;
    nextMissileTime = o.nextMissileTime;
    salvoCounter = o.salvoCounter;
    motionClock = o.motionClock;
    gunAttitude = o.gunAttitude;
    missileAttitude = o.missileAttitude;
    cannonAttitude = o.cannonAttitude;
    airTarget = o.airTarget;
    groundTarget = o.groundTarget;
}

namespace {

void ToFloats(float out[3], const KwVec3 &v)
{
    out[0] = (float)v.x();
    out[1] = (float)v.y();
    out[2] = (float)v.z();
}

KwAttitude FromFloats(const float in[3])
{
    return KwAttitude(in[0], in[1], in[2]);
}

}  // namespace

void AvGroundProperty::GetRecordSample(AvGroundRecord &s) const
{
    s.x = (float)position.x();
    s.y = (float)position.y();
    s.z = (float)position.z();
    s.heading = (float)attitude.h();
    s.pitch = (float)attitude.p();
    s.bank = (float)attitude.b();
    s.state = (unsigned char)state;
    s.strength = (unsigned char)strength;
    ToFloats(s.gunAttitude, gunAttitude);
    ToFloats(s.missileAttitude, missileAttitude);
    ToFloats(s.cannonAttitude, cannonAttitude);
}

void AvGroundProperty::ApplyRecordSample(const AvGroundRecord &s, double forwardSpeed)
{
    SetPosition(KwVec3(s.x, s.y, s.z));
    SetAttitude(KwAttitude(s.heading, s.pitch, s.bank));
    state = s.state;
    strength = s.strength;
    gunAttitude = FromFloats(s.gunAttitude);
    missileAttitude = FromFloats(s.missileAttitude);
    cannonAttitude = FromFloats(s.cannonAttitude);
    velocity.Set(0.0, 0.0, forwardSpeed);
}

void AvGroundProperty::SetPosition(const KwVec3 &p)
{
    KwMatrix4x4 old = AvPlacementMatrix(position, attitude);
    position = p;
    if (carrierPart.part != nullptr) {
        carrierPart.part->MoveWithCarrier(AvPlacementMatrix(position, attitude), old);
    }
}

void AvGroundProperty::SetAttitude(const KwAttitude &a)
{
    KwMatrix4x4 old = AvPlacementMatrix(position, attitude);
    attitude = a;
    if (carrierPart.part != nullptr) {
        carrierPart.part->MoveWithCarrier(AvPlacementMatrix(position, attitude), old);
    }
}

int AvGroundProperty::LoadAircraftCarrier(const char *fileName)
{
    AvAircraftCarrierProperty *part = new (std::nothrow) AvAircraftCarrierProperty;
    if (part == nullptr) {
        return 0;
    }
    part->owner = this;
    if (part->Load(fileName) != 1) {
        delete part;
        return 0;
    }
    DeleteAircraftCarrier();
    carrierPart.part = part;
    return 1;
}

void AvGroundProperty::DeleteAircraftCarrier()
{
    delete carrierPart.part;
    carrierPart.part = nullptr;
}
