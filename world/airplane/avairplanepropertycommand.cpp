// The keyword interpreter of the airplane data-file language.
//
// Each line is one keyword and its arguments, split at blanks and tabs (a
// word in double quotes keeps its blanks). The keyword may be given as "*N",
// keyword N of the table below. Argument kinds: L length, A area, W weight,
// F force, S speed, G angle, P power (with units, avunits.h), B TRUE/FALSE,
// X plain number, I integer, V three lengths x y z; the others are handled
// one by one (avairplanepropertyhandlers.cpp, avairplanepropertyturrets.cpp).

#include <stdlib.h>
#include <string.h>

#include "core/kwkeyword.h"
#include "core/kwreadtext.h"
#include "core/avstdsink.h"
#include "world/airplane/avairplanepropertylocal.h"

namespace {

using namespace avcommand;
using S = AvAirplaneStatus;

// Turns one text line of the airplane data language into a change to an airplane property object.
// A line is split into words, its first word is resolved to a table index, and the table entry at
// that index decides whether a plain value is parsed straight into a member or a handler function
// takes the whole line. The argument kinds below make that choice and also pick the unit parser.
// The name list used for lookup is filled from the same table on first use, so a name and its "*N"
// form reach the same entry. The outcome becomes 1 or 0 for the caller, with bad keywords and bad
// parameters reported on the error stream.
enum Arg {
    ARG_NONE,     // accepted, nothing to do
    ARG_LENGTH,
    ARG_AREA,
    ARG_WEIGHT,
    ARG_FORCE,
    ARG_SPEED,
    ARG_ANGLE,
    ARG_POWER,
    ARG_NUMBER,   // atof
    ARG_BOOL,     // TRUE or FALSE
    ARG_INTEGER,  // atoi
    ARG_VECTOR,   // three lengths
    ARG_SPECIAL   // the handler does it all
};

// What a successfully stored value says about the engine: JET_MARK sets isJet to 1, PROPELLER_MARK
// sets it to 0, and JET_KEEP leaves it alone.
enum { JET_KEEP = 0, JET_MARK = 1, PROPELLER_MARK = 2 };

// One keyword: how its argument is read and where it goes. "lenient": a
// number keyword that is accepted even without its number (nothing stored).
struct Rule {
    const char *keyword;
    // Selects which of the pointers below is used. StoreValue and Apply follow the pointer without
    // a null test, so kind and pointer must agree: ARG_VECTOR needs vector, ARG_BOOL and
    // ARG_INTEGER need integer, ARG_SPECIAL needs handler, and the unit kinds and ARG_NUMBER need
    // number.
    Arg arg;
    double P::*number;
    // Serves both ARG_BOOL and ARG_INTEGER; flags are held as int members.
    int P::*integer;
    KwVec3 P::*vector;
    AvCommandHandler handler;
    int engine;
    int lenient;
};

// For words the language accepts without effect, such as REM. Apply returns before it looks at the
// arguments, so whatever follows the keyword is ignored.
Rule None(const char *k)
{
    return Rule{k, ARG_NONE, nullptr, nullptr, nullptr, nullptr, JET_KEEP, 0};
}
// Takes the unit kinds and ARG_NUMBER only. Passing ARG_BOOL or ARG_INTEGER here would make
// StoreValue go through the null integer pointer.
Rule Num(const char *k, Arg arg, double P::*field, int engine = JET_KEEP, int lenient = 0)
{
    return Rule{k, arg, field, nullptr, nullptr, nullptr, engine, lenient};
}
// Takes ARG_BOOL or ARG_INTEGER only, since with another scalar kind StoreValue would use the null
// number pointer.
Rule Int(const char *k, Arg arg, int P::*field, int engine = JET_KEEP, int lenient = 0)
{
    return Rule{k, arg, nullptr, field, nullptr, nullptr, engine, lenient};
}
Rule Vec(const char *k, KwVec3 P::*field)
{
    return Rule{k, ARG_VECTOR, nullptr, nullptr, field, nullptr, JET_KEEP, 0};
}
// For keywords whose arguments do not fit one value in one member. The handler gets the whole
// split line and its return value becomes the result of Apply, so it must check its own word count
// and set isJet itself if that matters.
Rule Fn(const char *k, AvCommandHandler handler)
{
    return Rule{k, ARG_SPECIAL, nullptr, nullptr, nullptr, handler, JET_KEEP, 0};
}

// The table; its order is part of the language and never changes.
const Rule kRules[] = {
    Int("AFTBURNR", ARG_BOOL, &P::hasAfterburner, JET_MARK),  // 0
    Num("THRAFTBN", ARG_FORCE, &P::thrustAfterburner, JET_MARK),
    Num("THRMILIT", ARG_FORCE, &P::thrustMilitary, JET_MARK),
    Num("WEIGHCLN", ARG_WEIGHT, &P::weightClean),
    Num("WEIGFUEL", ARG_WEIGHT, &P::weightFuel),
    Num("WEIGLOAD", ARG_WEIGHT, &P::weightLoad),  // 5
    Num("FUELABRN", ARG_WEIGHT, &P::fuelAfterburner),
    Num("FUELMILI", ARG_WEIGHT, &P::fuelMilitary),
    Vec("LEFTGEAR", &P::leftGear),
    Vec("RIGHGEAR", &P::rightGear),
    Vec("WHELGEAR", &P::wheelGear),  // 10
    Num("CRITAOAP", ARG_ANGLE, &P::criticalAOAPositive),
    Num("CRITAOAM", ARG_ANGLE, &P::criticalAOANegative),
    Num("CRITSPED", ARG_SPEED, &P::criticalSpeed),
    Num("MAXSPEED", ARG_SPEED, &P::maxSpeed),
    Int("HASSPOIL", ARG_BOOL, &P::hasSpoiler),  // 15
    Int("RETRGEAR", ARG_BOOL, &P::hasRetractableGear),
    Int("VARGEOMW", ARG_BOOL, &P::hasVariableGeometryWing),
    Num("CLVARGEO", ARG_NUMBER, &P::clVariableGeometry),
    Num("CDVARGEO", ARG_NUMBER, &P::cdVariableGeometry),
    Num("CLBYFLAP", ARG_NUMBER, &P::clByFlap),  // 20
    Num("CDBYFLAP", ARG_NUMBER, &P::cdByFlap),
    Num("CDBYGEAR", ARG_NUMBER, &P::cdByGear),
    Num("CDSPOILR", ARG_NUMBER, &P::cdSpoiler),
    Num("WINGAREA", ARG_AREA, &P::wingArea),
    Num("MXIPTAOA", ARG_ANGLE, &P::maxInputAOA),  // 25
    Num("MXIPTSSA", ARG_ANGLE, &P::maxInputSideslip),
    Num("MXIPTROL", ARG_ANGLE, &P::maxInputRoll),
    Num("CPITMANE", ARG_NUMBER, &P::pitchManeuver),
    Num("CPITSTAB", ARG_NUMBER, &P::pitchStability),
    Num("CYAWMANE", ARG_NUMBER, &P::yawManeuver),  // 30
    Num("CYAWSTAB", ARG_NUMBER, &P::yawStability),
    Num("CROLLMAN", ARG_NUMBER, &P::rollManeuver),
    Fn("CTLLDGEA", [](P &p, const L &l) { return BoolPair(p, l, &P::landingGearControl, &S::landingGear); }),
    Fn("CTLBRAKE", [](P &p, const L &l) { return BoolPair(p, l, &P::brakeControl, &S::brake); }),
    Fn("CTLSPOIL", [](P &p, const L &l) { return NumberPair(p, l, &P::spoilerControl, &S::spoiler); }),  // 35
    Fn("CTLABRNR", ControlAfterburner),
    Fn("CTLTHROT", [](P &p, const L &l) { return NumberPair(p, l, &P::throttleControl, &S::throttle); }),
    Fn("CTLIFLAP", [](P &p, const L &l) { return NumberPair(p, l, &P::flapControl, &S::flap); }),
    Fn("CTLINVGW", [](P &p, const L &l) {
        // Passes a control member and the matching status member, as the other NumberPair and
        // BoolPair entries do, so one function serves several keywords.
        return NumberPair(p, l, &P::variableGeometryWingControl, &S::variableGeometryWing);
    }),
    Int("CTLATVGW", ARG_BOOL, &P::autoVariableGeometryWing),  // 40
    Fn("POSITION", Position),
    Fn("ATTITUDE", Attitude),
    Fn("INITFUEL", InitFuel),
    Fn("INITLOAD", [](P &p, const L &l) { return StatusWeight(p, l, &S::payload); }),
    Fn("INITSPED", InitSpeed),  // 45
    Num("REFVCRUS", ARG_SPEED, &P::refCruiseSpeed),
    Num("REFACRUS", ARG_LENGTH, &P::refCruiseAltitude),
    Num("REFVLAND", ARG_SPEED, &P::refLandingSpeed),
    Num("REFAOALD", ARG_ANGLE, &P::refLandingAOA),
    Num("REFLNRWY", ARG_LENGTH, &P::refLandingRunway),  // 50
    None("REM"),
    Vec("COCKPITP", &P::cockpitPosition),
    Num("REFTHRLD", ARG_NUMBER, &P::refLandingThrottle),
    Num("REFTCRUS", ARG_NUMBER, &P::refCruiseThrottle),
    Fn("AUTOCALC", AutoCalc),  // 55
    Fn("IDENTIFY", Identify),
    Num("MANESPD1", ARG_SPEED, &P::maneuverSpeed1),
    Num("MANESPD2", ARG_SPEED, &P::maneuverSpeed2),
    Fn("MACHNGUN", [](P &p, const L &l) { return Gun(p, l, 0); }),
    Vec("SMOKEGEN", &P::smokeGenerator),  // 60
    Num("HTRADIUS", ARG_LENGTH, &P::hitRadius),
    None("TRIGGER1"),
    None("TRIGGER2"),
    None("TRIGGER3"),
    None("TRIGGER4"),  // 65
    Fn("STRENGTH", Strength),
    Num("PROPELLR", ARG_POWER, &P::thrustMilitary, PROPELLER_MARK),
    Vec("VAPORPO0", &P::vaporPoint0),
    Vec("VAPORPO1", &P::vaporPoint1),
    Fn("INITIGUN", InitGun),  // 70
    Fn("INITIAAM", [](P &p, const L &l) { return InitWeapon(p, l, &P::maxNumAAM, AVWEAPON_AIM9); }),
    Fn("INITIAGM", [](P &p, const L &l) { return InitWeapon(p, l, &P::maxNumAGM, AVWEAPON_AGM65); }),
    Num("MANESPD3", ARG_SPEED, &P::maneuverSpeed3),
    Num("RADARCRS", ARG_NUMBER, &P::radarCrossSection, JET_KEEP, 1),
    Fn("MACHNGN2", [](P &p, const L &l) { return Gun(p, l, 1); }),  // 75
    Fn("SMOKEOIL", [](P &p, const L &l) { return StatusWeight(p, l, &S::smokeOil); }),
    Fn("WEAPONCH", WeaponChoice),
    Fn("INITBOMB", [](P &p, const L &l) { return InitWeapon(p, l, &P::maxNumBomb, AVWEAPON_B500); }),
    Fn("MONTRILS", MonitorIls),
    Int("GUNPOWER", ARG_INTEGER, &P::gunPower, JET_KEEP, 1),  // 80
    Fn("CATEGORY", Category),
    Num("VGWSPED1", ARG_SPEED, &P::vgwSpeed1),
    Num("VGWSPED2", ARG_SPEED, &P::vgwSpeed2),
    Fn("GUNDIREC", GunDirection),
    Fn("INITRCKT", [](P &p, const L &l) { return InitWeapon(p, l, &P::maxNumRocket, AVWEAPON_ROCKET); }),  // 85
    Int("MAXNMGUN", ARG_INTEGER, &P::maxNumGun, JET_KEEP, 1),
    Int("MAXNMAAM", ARG_INTEGER, &P::maxNumAAM, JET_KEEP, 1),
    Int("MAXNMAGM", ARG_INTEGER, &P::maxNumAGM, JET_KEEP, 1),
    Int("MAXNMRKT", ARG_INTEGER, &P::maxNumRocket, JET_KEEP, 1),
    // The slot keywords come from before the mid-range missile and the 250 lb
    // bomb: an air-to-air slot takes both missiles, a bomb slot both bombs.
    Fn("AAMSLOT_", [](P &p, const L &l) { return Slot(p, l, AVHARDPOINT_AIM9 | AVHARDPOINT_AIM120); }),  // 90
    Fn("AGMSLOT_", [](P &p, const L &l) { return Slot(p, l, AVHARDPOINT_AGM65); }),
    Fn("RKTSLOT_", [](P &p, const L &l) { return Slot(p, l, AVHARDPOINT_ROCKET); }),
    Fn("BOMBSLOT", [](P &p, const L &l) { return Slot(p, l, AVHARDPOINT_B500 | AVHARDPOINT_B250); }),
    Int("AAMVISIB", ARG_BOOL, &P::aamVisible),
    Int("AGMVISIB", ARG_BOOL, &P::agmVisible),  // 95
    Int("BOMVISIB", ARG_BOOL, &P::bombVisible),
    Int("RKTVISIB", ARG_BOOL, &P::rocketVisible),
    Int("MAXNBOMB", ARG_INTEGER, &P::maxNumBomb, JET_KEEP, 1),
    Vec("ARRESTER", &P::arrester),
    Int("TRSTVCTR", ARG_BOOL, &P::thrustVectoring),  // 100
    Vec("TRSTDIR0", &P::thrustDirection0),
    Vec("TRSTDIR1", &P::thrustDirection1),
    Num("PSTMPTCH", ARG_ANGLE, &P::postStallPitch),
    Num("PSTMYAW_", ARG_ANGLE, &P::postStallYaw),
    Num("PSTMROLL", ARG_ANGLE, &P::postStallRoll),  // 105
    Fn("AIRCLASS", AirClass),
    Num("PROPEFCY", ARG_NUMBER, &P::propellerEfficiency, JET_KEEP, 1),
    Num("PROPVMIN", ARG_SPEED, &P::propellerMinSpeed),
    Int("VRGMNOSE", ARG_BOOL, &P::variableGeometryNose),
    Fn("THRSTREV", ThrustReverser),  // 110
    Int("GUNSIGHT", ARG_BOOL, &P::hasGunSight),
    Fn("HRDPOINT", Hardpoint),
    Fn("LOADWEPN", LoadWeapon),
    Int("LMTBYHDP", ARG_BOOL, &P::limitByHardpoints),
    Fn("UNLOADWP", UnloadWeapons),  // 115
    Fn("INSTPANL", InstrumentPanel),
    Fn("MACHNGN3", [](P &p, const L &l) { return Gun(p, l, 2); }),
    Fn("MACHNGN4", [](P &p, const L &l) { return Gun(p, l, 3); }),
    Fn("MACHNGN5", [](P &p, const L &l) { return Gun(p, l, 4); }),
    Fn("MACHNGN6", [](P &p, const L &l) { return Gun(p, l, 5); }),  // 120
    Fn("MACHNGN7", [](P &p, const L &l) { return Gun(p, l, 6); }),
    Fn("MACHNGN8", [](P &p, const L &l) { return Gun(p, l, 7); }),
    Int("BOMINBAY", ARG_BOOL, &P::bombInBay),
    Num("BMBAYRCS", ARG_NUMBER, &P::bombBayRadarCrossSection, JET_KEEP, 1),
    Fn("INITAAMM", [](P &p, const L &l) { return InitWeapon(p, l, &P::maxNumAIM120, AVWEAPON_AIM120); }),  // 125
    Int("MAXNAAMM", ARG_INTEGER, &P::maxNumAIM120, JET_KEEP, 1),
    Fn("INITB250", [](P &p, const L &l) { return InitWeapon(p, l, &P::maxNumB250, AVWEAPON_B250); }),
    Int("MAXNB250", ARG_INTEGER, &P::maxNumB250, JET_KEEP, 1),
    Fn("GUNINTVL", GunInterval),
    Fn("NMTURRET", TurretCount),  // 130
    Fn("TURRETPO", TurretPlacement),
    Fn("TURRETPT", [](P &p, const L &l) {
        // The three members go in the order minimum, maximum, neutral. They share one type, so a
        // swapped pair would still compile; TURRETHD below keeps the same order.
        return TurretLimits(p, l, &AvTurret::pitchMin, &AvTurret::pitchMax, &AvTurret::pitchNeutral);
    }),
    Fn("TURRETHD", [](P &p, const L &l) {
        return TurretLimits(p, l, &AvTurret::headingMin, &AvTurret::headingMax, &AvTurret::headingNeutral);
    }),
    Fn("TURRETAM", TurretAmmo),
    Fn("TURRETIV", TurretInterval),  // 135
    Fn("TURRETNM", [](P &p, const L &l) { return TurretNodeName(p, l, &AvTurret::turretNode); }),
    Fn("TURRETAR", [](P &p, const L &l) { return TurretKind(p, l, AVTURRET_ANTIAIR, &P::hasAntiAirTurret); }),
    Fn("TURRETGD", [](P &p, const L &l) {
        // Hands over two things: the kind constant for the turret and the airplane-wide flag that
        // belongs to that kind. They must be changed together, as in TURRETAR.
        return TurretKind(p, l, AVTURRET_ANTIGROUND, &P::hasAntiGroundTurret);
    }),
    Fn("TURRETCT", TurretAiming),
    Fn("TURRETRG", TurretRange),  // 140
    Fn("TURRETNH", [](P &p, const L &l) { return TurretNodeName(p, l, &AvTurret::headingNode); }),
    Fn("TURRETNP", [](P &p, const L &l) { return TurretNodeName(p, l, &AvTurret::pitchNode); }),
    Fn("SETCNTRL", SetControl),
    Fn("EXCAMERA", ExtraCamera),
    Fn("NMACHNGN", GunCount),  // 145
};

// The array takes its size from its entries, while the loops and range checks below use the
// constant, so a mismatch would read past the table or hide its last entries. Only the count is
// checked: exchanging two rows still compiles but changes what "*N" means, for example "*51",
// which is REM.
static_assert(sizeof(kRules) / sizeof(kRules[0]) == AVAIRPLANE_KEYWORD_COUNT,
              "the keyword table has 146 entries");

int ParseUnit(Arg arg, double &value, const char *word)
{
    switch (arg) {
    case ARG_LENGTH: return AvParseLength(value, word);
    case ARG_AREA: return AvParseArea(value, word);
    case ARG_WEIGHT: return AvParseWeight(value, word);
    case ARG_FORCE: return AvParseForce(value, word);
    case ARG_SPEED: return AvParseSpeed(value, word);
    case ARG_ANGLE: return AvParseAngle(value, word);
    case ARG_POWER: return AvParsePower(value, word);
    // ARG_NUMBER ends here. The flag, integer and vector kinds do not, because StoreValue deals
    // with them first.
    default: return AvParseNumber(value, word);
    }
}

// Returns 1 when the line is acceptable, which is the only value Apply takes as success. Scalar
// kinds read just the first argument, so further words on the line have no effect.
int StoreValue(const Rule &rule, P &p, const AvCommandLine &line)
{
    // Comes before the word count test because a vector needs more than one argument; the parser
    // is given the count to judge that itself.
    if (rule.arg == ARG_VECTOR) {
        return AvParseVec3(p.*rule.vector, line.count, line.word);
    }
    if (line.count < 2) {
        // With the number missing, "GUNPOWER" alone gives 1 and keeps the old value, while
        // "MAXSPEED" alone gives 0 and ends as a bad parameter.
        return rule.lenient;
    }
    const char *word = line.word[1];
    if (rule.arg == ARG_BOOL) {
        return AvParseTrueFalse(p.*rule.integer, word);
    }
    if (rule.arg == ARG_INTEGER) {
        // atoi reports no failure, so this kind succeeds whenever a word is present; it reads
        // leading digits and stops, so "4x" stores 4.
        p.*rule.integer = atoi(word);
        return 1;
    }
    return ParseUnit(rule.arg, p.*rule.number, word);
}

// Carries out one table entry. Handler results pass through unchanged, while plain values are
// reduced to AVCOMMAND_OK or AVCOMMAND_BAD_PARAMETER.
int Apply(const Rule &rule, P &p, const AvCommandLine &line)
{
    if (rule.arg == ARG_NONE) {
        return AVCOMMAND_OK;
    }
    if (rule.arg == ARG_SPECIAL) {
        return rule.handler(p, line);
    }
    if (StoreValue(rule, p, line) != 1) {
        return AVCOMMAND_BAD_PARAMETER;
    }
    // Done only after the value was stored, so a rejected line does not change the engine type.
    // The mark depends on the keyword and not on the value. THRMILIT and PROPELLR write the same
    // thrust member, so the later of the two lines decides both the thrust and isJet.
    if (rule.engine == JET_MARK) {
        p.isJet = 1;
    } else if (rule.engine == PROPELLER_MARK) {
        p.isJet = 0;
    }
    return AVCOMMAND_OK;
}

// The keyword index of a first word: "*N" names entry N; "HRDPOINT_" is
// HRDPOINT. -1 when the word is no keyword.
int FindKeyword(const char *word)
{
    if (word[0] == '*') {
        // The number is not checked against the table here. Interpret does that: "*112" is
        // HRDPOINT, "*200" becomes a parameter error, and a negative number is treated as an
        // unknown keyword.
        return atoi(word + 1);
    }
    if (strcmp(word, "HRDPOINT_") == 0) {
        word = "HRDPOINT";
    }
    // Needs the list to be built already, which Interpret sees to. The id can index kRules
    // directly because the names were entered in table order.
    return avAirplaneKeyWordList.GetId(word);
}

}  // namespace

// Empty until AvBuildAirplaneKeyWordList has run; code that looks names up directly must call that
// first.
KwKeyWordList avAirplaneKeyWordList;

void AvBuildAirplaneKeyWordList()
{
    // Makes repeated calls cheap, which matters because Interpret calls this for every line that
    // has a word.
    if (avAirplaneKeyWordList.GetN() != 0) {
        return;
    }
    // Static, so the pointer array still exists after the return; the extra element is for the end
    // marker.
    static const char *names[AVAIRPLANE_KEYWORD_COUNT + 1];
    for (int i = 0; i < AVAIRPLANE_KEYWORD_COUNT; ++i) {
        names[i] = kRules[i].keyword;
    }
    // MakeList is given no count, so the null pointer has to mark the end of the names.
    names[AVAIRPLANE_KEYWORD_COUNT] = nullptr;
    avAirplaneKeyWordList.MakeList(names);
}

// The reverse of the lookup: index to name, or nullptr outside 0 to 145. It reads the table
// itself, so it works before the list is built, and the string returned is a constant that the
// caller must not free.
const char *AvGetAirplaneKeyword(int index)
{
    if (index < 0 || index >= AVAIRPLANE_KEYWORD_COUNT) {
        return nullptr;
    }
    return kRules[index].keyword;
}

int AvAirplaneProperty::SendCommand(const char *line)
{
    // A command sent this way has no source, so handlers find a null pointer in line.source.
    return Interpret(line, nullptr);
}

// A line is a data line: its first 255 characters count.
int AvAirplaneProperty::Interpret(const char *text, const char *source)
{
    // Stays in scope until the end of the function, so the word pointers copied from it below
    // remain usable while a handler runs.
    KwLineWords words(text, KwDataWords(AVCOMMAND_MAX_WORDS));
    AvCommandLine line;
    line.source = source;
    line.count = words.Count();
    // Runs to count inclusive, taking the entry after the last word as well, so line.word needs
    // room for one more than the largest count.
    for (int i = 0; i <= line.count; ++i) {
        line.word[i] = words.Words()[i];
    }
    // A blank line is a success and prints nothing. The test must precede FindKeyword, which reads
    // the first word.
    if (line.count == 0) {
        return 1;
    }
    AvBuildAirplaneKeyWordList();
    int index = FindKeyword(line.word[0]);
    if (index < 0) {
        avStderr.Printf("Error in keyword:%s\n", text);
        return 0;
    }
    // The upper bound is tested here because "*N" can name any number; without it kRules would be
    // read past its end.
    int result = index < AVAIRPLANE_KEYWORD_COUNT ? Apply(kRules[index], *this, line)
                                                  : AVCOMMAND_BAD_PARAMETER;
    // Prints the whole line as given, not just the faulty word. A handler result that is neither
    // this nor AVCOMMAND_OK returns 0 without a message from here.
    if (result == AVCOMMAND_BAD_PARAMETER) {
        avStderr.Printf("Error in parameter:%s\n", text);
    }
    return result == AVCOMMAND_OK ? 1 : 0;
}
