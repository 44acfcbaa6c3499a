/*
 * Reads a ground object's data language and keeps its state: damage, pose, record samples and the
 * optional carrier part. A line is split into words, the first word picks a rule from one table,
 * and the rule either names the field to fill or calls a handler. Data files and single commands
 * share this path, so both accept the same keywords. Pose changes go through the setters, which
 * tell the carrier part the old and the new placement. The property owns that part, and assigning
 * one property to another does not carry it over.
 */
#include "world/ground/avgroundproperty.h"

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
using D = AvGroundData;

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

// Returns 1 when the words were taken and 0 to refuse the line. Apply has already made sure that
// words[1] exists.
typedef int (*Handler)(G &g, int count, char *const words[]);

// One keyword of the language. The kind tells which of the remaining members is meaningful: vec,
// number or integer point into AvGroundData, bit is a flag, and handler serves keywords that write
// elsewhere or need more than a plain conversion.
struct Rule {
    const char *keyword;
    Kind kind;
    KwVec3 D::*vec;
    double D::*number;
    int D::*integer;
    int bit;
    Handler handler;
};

// These builders leave the members their kind does not use at null or 0, so Apply must choose by
// kind before it follows a pointer.
Rule Vec(const char *k, KwVec3 D::*f) { return Rule{k, VEC3, f, nullptr, nullptr, 0, nullptr}; }
Rule Num(const char *k, Kind kind, double D::*f) { return Rule{k, kind, nullptr, f, nullptr, 0, nullptr}; }
Rule Int(const char *k, int D::*f) { return Rule{k, INTEGER, nullptr, nullptr, f, 0, nullptr}; }
Rule Flag(const char *k, Kind kind, int bit) { return Rule{k, kind, nullptr, nullptr, nullptr, bit, nullptr}; }
Rule Fn(const char *k, Handler h) { return Rule{k, SPECIAL, nullptr, nullptr, nullptr, 0, h}; }

// The integer keywords of the status and the arms: the word's leading
// digits (0 when there are none), held to the range of int.
int LeadingIntegerInto(int &value, char *const words[])
{
    value = KwReadInteger(words[1]);
    return 1;
}

int Attitude(G &g, int count, char *const words[])
{
    return AvParseAttitude(g.status.attitude, count, words);
}

int AllMinPitch(G &g, int, char *const words[])
{
    double a;
    // The angle is read into a local first, so a refused word leaves all three limits as they
    // were. Later lines win: a MINAIMPI after an AAAMINPI overwrites the gun's own limit.
    if (AvParseAngle(a, words[1]) != 1) {
        return 0;
    }
    g.data.gunMinPitch = g.data.missileMinPitch = g.data.cannonMinPitch = a;
    return 1;
}

int AllMaxPitch(G &g, int, char *const words[])
{
    double a;
    if (AvParseAngle(a, words[1]) != 1) {
        return 0;
    }
    g.data.gunMaxPitch = g.data.missileMaxPitch = g.data.cannonMaxPitch = a;
    return 1;
}

int Identify(G &g, int, char *const words[])
{
    // strncpy writes no terminator when the word fills the space, so the last byte is set by hand.
    // Blanks then become underscores and letters upper case: my tank is stored as MY_TANK.
    strncpy(g.data.identifier, words[1], AVGROUNDPROPERTY_NAME_SIZE - 1);
    g.data.identifier[AVGROUNDPROPERTY_NAME_SIZE - 1] = 0;
    for (char *c = g.data.identifier; *c != 0; ++c) {
        if (*c == ' ' || *c == '\t') {
            *c = '_';
        }
    }
    KwToUpperCase(g.data.identifier);
    return 1;
}

int GroundType(G &g, int, char *const words[])
{
    // The order must match AvGroundType, because the index found is stored as the type. The
    // comparison is exact, so lower-case words are refused.
    static const char *const names[] = {"STATIC", "VEHICLE", "TANK", "SHIP", "NAVYSHIP"};
    for (int i = 0; i < 5; ++i) {
        if (strcmp(words[1], names[i]) == 0) {
            g.data.groundType = i;
            return 1;
        }
    }
    return 0;
}

int GameObject(G &g, int, char *const words[])
{
    int yes = 0;
    int ok = AvParseTrueFalse(yes, words[1]);
    // The flag has the opposite sense of the keyword: TRUE clears the non-game bit and FALSE sets
    // it. An unreadable word clears it too, and the line is still refused.
    if (ok == 1 && yes == 1) {
        g.data.flags &= ~AVGROUNDFLAG_NONGAMEOBJECT;
    } else if (ok == 1) {
        g.data.flags |= AVGROUNDFLAG_NONGAMEOBJECT;
    } else {
        g.data.flags &= ~AVGROUNDFLAG_NONGAMEOBJECT;
    }
    return ok;
}

int UseAimPoint(G &g, int count, char *const words[])
{
    g.data.flags |= AVGROUNDFLAG_USEAIMAT;
    return AvParseVec3(g.data.aimPoint, count, words);
}

int LandingAid(G &g, int, char *const words[])
{
    // The row index is stored as the AVLANDINGAID_ value, so the rows must keep that order. Just
    // these three spellings of a name match.
    static const char *const names[][3] = {
        {"NONE", "none", "None"}, {"PAPI", "papi", "Papi"}, {"VASI", "vasi", "Vasi"}};
    for (int i = 0; i < 3; ++i) {
        for (const char *name : names[i]) {
            if (strcmp(words[1], name) == 0) {
                g.data.landingAid = i;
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
    // A refused word leaves the station without distance measuring, whatever it had before.
    g.data.dme = ok == 1 ? yes : 0;
    return ok;
}

int SalvoReload(G &g, int count, char *const words[])
{
    // The count includes the keyword itself, so 3 means two arguments.
    if (count < 3) {
        return 0;
    }
    g.data.salvoSize = KwReadInteger(words[1]);
    g.data.reloadTime = KwReadReal(words[2]);
    // The counter starts at a full salvo, as firing counts it down and reloads at zero. SAMRLOAD 4
    // 30 thus allows four missiles before the 30 s reload.
    g.arms.salvoCounter = g.data.salvoSize;
    return 1;
}

// The language; a keyword's position is its index.
const Rule kRules[] = {
    Fn("POSITION", [](G &g, int n, char *const w[]) { return AvParseVec3(g.status.position, n, w); }),  // 0
    Fn("ATTITUDE", Attitude),
    Num("HTRADIUS", LENGTH, &D::hitRadius),
    Fn("STRENGTH", [](G &g, int, char *const w[]) { return LeadingIntegerInto(g.status.strength, w); }),
    Fn("INITIGUN", [](G &g, int, char *const w[]) { return LeadingIntegerInto(g.arms.gunRounds, w); }),
    Fn("INITISAM", [](G &g, int, char *const w[]) { return LeadingIntegerInto(g.arms.missileCount, w); }),  // 5
    Num("MAXSPEED", SPEED, &D::maxSpeed),
    Num("MAXROTAT", ANGLE, &D::maxTurnRate),
    Fn("MINAIMPI", AllMinPitch),
    Fn("MAXAIMPI", AllMaxPitch),
    Fn("IDENTIFY", Identify),  // 10
    Num("AIMROTAT", ANGLE, &D::aimHeadingRate),
    Num("AIMPITCH", ANGLE, &D::aimPitchRate),
    Num("GUNRANGE", LENGTH, &D::gunRange),
    Num("SAMRANGE", LENGTH, &D::missileRange),
    Int("MINIDAMG", &D::minimumDamage),  // 15
    Flag("ANTIGRND", FLAG, AVGROUNDFLAG_ANTIGROUND),
    Num("CONSTHDG", ANGLE, &D::constHeadingRate),
    Num("CONSTPCH", ANGLE, &D::constPitchRate),
    Num("CONSTBNK", ANGLE, &D::constBankRate),
    Flag("HUGROUND", FLAG, AVGROUNDFLAG_HUGGROUND),  // 20
    Num("VORRANGE", LENGTH, &D::vorRange),
    Num("CANRANGE", LENGTH, &D::cannonRange),
    Fn("INITCANO", [](G &g, int, char *const w[]) { return LeadingIntegerInto(g.arms.cannonRounds, w); }),
    Fn("GRNDTYPE", GroundType),
    Fn("GAMEOBJE", GameObject),  // 25
    Vec("AAAMOUNT", &D::gunMount),
    Vec("SAMMOUNT", &D::missileMount),
    Vec("CANMOUNT", &D::cannonMount),
    Num("AAAMAXPI", ANGLE, &D::gunMaxPitch),
    Num("AAAMINPI", ANGLE, &D::gunMinPitch),  // 30
    Num("SAMMAXPI", ANGLE, &D::missileMaxPitch),
    Num("SAMMINPI", ANGLE, &D::missileMinPitch),
    Num("CANMAXPI", ANGLE, &D::cannonMaxPitch),
    Num("CANMINPI", ANGLE, &D::cannonMinPitch),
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
// The constant also bounds the numbers that KeywordId accepts, so it has to grow with the table.
// New keywords belong at the end: one inserted earlier shifts the number of each rule after it.
static_assert(sizeof(kRules) / sizeof(kRules[0]) == AVGROUNDPROPERTY_KEYWORDS,
              "the ground language has 45 keywords");

int KeywordId(const char *word)
{
    if (word[0] == '*') {
        // "*N": N must be the whole rest of the word.
        int id = -1;
        // A number stands for the keyword at that index, so *5 8 does the same as INITISAM 8.
        // Numbers run from 0 to 44; anything else gives -1, an unknown keyword.
        return KwReadWholeNumber(id, word + 1, 0, AVGROUNDPROPERTY_KEYWORDS - 1) == 1 ? id : -1;
    }
    static KwKeyWordList list;
    return KwLookUpRule(list, kRules, word);
}

// Every keyword but the three that set a flag needs at least one argument
// word; the vector keywords' parsers want three.
int Apply(const Rule &rule, G &g, int count, char *const words[])
{
    // This comes before the word count is checked, since ASMTARGT and its like stand alone on
    // their line.
    if (rule.kind == SET_FLAG) {
        g.data.flags |= rule.bit;
        return 1;
    }
    if (count < 2) {
        return 0;
    }
    switch (rule.kind) {
    // The count goes along so that the parser itself can refuse a vector with too few words.
    case VEC3: return AvParseVec3(g.data.*rule.vec, count, words);
    case LENGTH: return AvParseLength(g.data.*rule.number, words[1]);
    case ANGLE: return AvParseAngle(g.data.*rule.number, words[1]);
    case SPEED: return AvParseSpeed(g.data.*rule.number, words[1]);
    case INTEGER: g.data.*rule.integer = KwReadInteger(words[1]); return 1;
    case FLAG: {
        int yes = 0;
        int ok = AvParseTrueFalse(yes, words[1]);
        if (ok == 1 && yes == 1) {
            g.data.flags |= rule.bit;
        } else {
            // Reached for FALSE and for an unreadable word alike; the return value tells the two
            // apart.
            g.data.flags &= ~rule.bit;
        }
        return ok;
    }
    // Rules made by Fn end here. A new kind needs its own case above, or this would call through a
    // null handler.
    default: return rule.handler(g, count, words);
    }
}

// 1 when the line was taken; the caller reports a refusal.
int Interpret(G &g, const char *line)
{
    KwLineWords words(line, KwDataWords(32));
    // A line without words is accepted and changes nothing.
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

AvGroundProperty::AvGroundProperty() : owner(nullptr)
{
}

// A carrier part has one owner, so assignment drops the part held here and leaves the other's
// alone; copying the pointer would delete the part twice. The test for self-assignment keeps a
// property from losing its own carrier.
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
    // The caller's buffer must hold AVGROUNDPROPERTY_NAME_SIZE characters. It is emptied first, so
    // an empty name afterwards means that no carrier file was given. When a line is refused, what
    // the lines before it set stays in place.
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
        // CARRIER is not in the rule table: the name is only noted here, and loading the part is
        // left to the caller. The last such line with a name wins.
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
    return status.state != 1 && status.strength > 0;
}

// Returns 1 when the hit counted and sets killed only for the one that destroys the object. With a
// minimum damage of 5 and a strength of 10, a hit of 5 is ignored, a first hit of 6 leaves 4, and
// a second one kills.
int AvGroundProperty::ApplyDamage(int &killed, int damage)
{
    killed = 0;
    if (status.state == 1 || damage <= data.minimumDamage) {
        return 0;
    }
    // Subtract without overflow: a strength at or below the damage is gone.
    if (status.strength <= damage) {
        status.strength = 0;
    } else {
        status.strength -= damage;
    }
    if (status.strength <= 0) {
        // From here on the state test at the top turns further hits away, so a kill is reported
        // once.
        status.state = 1;
        status.strength = 0;
        killed = 1;
    }
    return 1;
}

KwVec3 AvGroundProperty::GetVelocity() const
{
    KwVec3 world;
    // The stored velocity is in the object's own axes, so it has to be turned by the attitude
    // before it is compared with world motion.
    status.attitude.LocalToWorld(world, status.velocity);
    return world;
}

void AvGroundProperty::CopyStateFrom(const AvGroundProperty &o)
{
    // Takes the changing state but neither the kind's data nor the carrier part. The pose is
    // assigned directly, so MoveWithCarrier is not called, and the target pointers are copied as
    // they are.
    status = o.status;
    arms = o.arms;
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
    // The counterpart of ToFloats: both must keep the same order of the three numbers, or recorded
    // mounts replay turned about the wrong axes.
    return KwAttitude(in[0], in[1], in[2]);
}

}  // namespace

void AvGroundProperty::GetRecordSample(AvGroundRecord &s) const
{
    // Velocity is not part of the sample, which is why replay has to be given a forward speed.
    s.x = (float)status.position.x();
    s.y = (float)status.position.y();
    s.z = (float)status.position.z();
    s.heading = (float)status.attitude.h();
    s.pitch = (float)status.attitude.p();
    s.bank = (float)status.attitude.b();
    s.state = (unsigned char)status.state;
    s.strength = (unsigned char)status.strength;
    ToFloats(s.gunAttitude, arms.gunAttitude);
    ToFloats(s.missileAttitude, arms.missileAttitude);
    ToFloats(s.cannonAttitude, arms.cannonAttitude);
}

void AvGroundProperty::ApplyRecordSample(const AvGroundRecord &s, double forwardSpeed)
{
    // The setters are used instead of plain assignment so that a replayed carrier takes its
    // occupants and deck ILS along.
    SetPosition(KwVec3(s.x, s.y, s.z));
    SetAttitude(KwAttitude(s.heading, s.pitch, s.bank));
    status.state = s.state;
    status.strength = s.strength;
    arms.gunAttitude = FromFloats(s.gunAttitude);
    arms.missileAttitude = FromFloats(s.missileAttitude);
    arms.cannonAttitude = FromFloats(s.cannonAttitude);
    // The motion is taken as straight ahead, along the object's own z axis.
    status.velocity.Set(0.0, 0.0, forwardSpeed);
}

void AvGroundProperty::SetPosition(const KwVec3 &p)
{
    // The old placement has to be built before the position is overwritten, since the carrier part
    // needs both to move its occupants by the difference.
    KwMatrix4x4 old = AvPlacementMatrix(status.position, status.attitude);
    status.position = p;
    if (carrierPart.part != nullptr) {
        carrierPart.part->MoveWithCarrier(AvPlacementMatrix(status.position, status.attitude), old);
    }
}

void AvGroundProperty::SetAttitude(const KwAttitude &a)
{
    // Only the rotation differs between the two placements here, so a pose change made with both
    // setters reaches the carrier part in two moves, each starting where the other ended.
    KwMatrix4x4 old = AvPlacementMatrix(status.position, status.attitude);
    status.attitude = a;
    if (carrierPart.part != nullptr) {
        carrierPart.part->MoveWithCarrier(AvPlacementMatrix(status.position, status.attitude), old);
    }
}

int AvGroundProperty::LoadAircraftCarrier(const char *fileName)
{
    AvAircraftCarrierProperty *part = new (std::nothrow) AvAircraftCarrierProperty;
    if (part == nullptr) {
        return 0;
    }
    // The owner is set before loading, so the part already has it while its file is read.
    part->owner = this;
    if (part->Load(fileName) != 1) {
        delete part;
        return 0;
    }
    // The old part goes only after the new one has loaded, so a failed load leaves the present
    // carrier in use.
    DeleteAircraftCarrier();
    carrierPart.part = part;
    return 1;
}

void AvGroundProperty::DeleteAircraftCarrier()
{
    delete carrierPart.part;
    // The pointer is cleared because the setters test it and the slot's destructor deletes it
    // again; deleting null does nothing.
    carrierPart.part = nullptr;
}
