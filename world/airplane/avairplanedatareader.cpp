// The keyword table of the airplane data-file language and the reading of
// one line.
//
// Argument kinds: L length, A area, W weight, F force, S speed, G angle,
// P power (with units, avunits.h), B TRUE/FALSE, X plain number, I integer,
// V three lengths x y z; the others are handled one by one
// (avairplanedatahandlers.cpp, avairplanedataturrets.cpp).

#include "world/airplane/avairplanedatareader.h"

#include <string.h>

#include "core/kwkeyword.h"
#include "core/kwreadtext.h"
#include "core/avstdsink.h"
#include "world/airplane/avairplanedatalocal.h"

namespace {

using namespace avcommand;
using S = AvAirplaneStatus;
using D = AvAirplaneData;
using C = AvAirplaneControls;

// Turns one text line into a change to an airplane property. ReadLine splits the line into words,
// FindKeyword turns the first word into an index into kRules, and Apply carries out that row: it
// accepts the line as it is, calls the row's handler, or has StoreValue parse the argument
// straight into the field the row points to. The global keyword list is filled from the same table
// and must be built before a lookup by name. The Arg kind decides which of a row's pointers is
// followed, so the two must agree in each row.
enum Arg {
    ARG_NONE,     // accepted, nothing to do
    ARG_LENGTH,
    ARG_AREA,
    ARG_WEIGHT,
    ARG_FORCE,
    ARG_SPEED,
    ARG_ANGLE,
    ARG_POWER,
    ARG_NUMBER,   // a plain number, any text after it ignored
    ARG_BOOL,     // TRUE or FALSE
    ARG_INTEGER,  // a whole number, held to the int range
    ARG_VECTOR,   // three lengths
    ARG_SPECIAL   // the handler does it all
};

// Effect of a stored value on isJet: KEEP leaves it alone, JET_MARK sets it to 1 and
// PROPELLER_MARK sets it to 0.
enum { JET_KEEP = 0, JET_MARK = 1, PROPELLER_MARK = 2 };

// One keyword: how its argument is read and where it goes. "lenient": a
// number keyword that is accepted even without its number (nothing stored).
struct Rule {
    const char *keyword;
    Arg arg;
    // Of the three member pointers and the handler, a row sets at most one and leaves the others
    // null. Nothing checks for null before use, so the row must be built by the helper that fits
    // its Arg.
    double D::*number;
    // Serves both ARG_BOOL and ARG_INTEGER; flags are kept as int.
    int D::*integer;
    KwVec3 D::*vector;
    AvCommandHandler handler;
    // Read only after StoreValue has succeeded, so it has no effect on rows with a handler or with
    // ARG_NONE.
    int engine;
    int lenient;
};

// For words that must stay legal but do nothing here: Apply returns OK before it looks at the
// arguments, so whatever follows the keyword is accepted.
Rule None(const char *k)
{
    return Rule{k, ARG_NONE, nullptr, nullptr, nullptr, nullptr, JET_KEEP, 0};
}
// The kind must be a unit kind or ARG_NUMBER. With ARG_BOOL or ARG_INTEGER, StoreValue would go
// through the integer pointer, which is null here.
Rule Num(const char *k, Arg arg, double D::*field, int engine = JET_KEEP, int lenient = 0)
{
    return Rule{k, arg, field, nullptr, nullptr, nullptr, engine, lenient};
}
// The kind must be ARG_BOOL or ARG_INTEGER; with another number kind StoreValue would fall through
// to ParseUnit and use the null number pointer.
Rule Int(const char *k, Arg arg, int D::*field, int engine = JET_KEEP, int lenient = 0)
{
    return Rule{k, arg, nullptr, field, nullptr, nullptr, engine, lenient};
}
Rule Vec(const char *k, KwVec3 D::*field)
{
    return Rule{k, ARG_VECTOR, nullptr, nullptr, field, nullptr, JET_KEEP, 0};
}
// Apply returns the handler's result directly, so the handler has to check the word count and
// values itself and set isJet itself if it needs to.
Rule Fn(const char *k, AvCommandHandler handler)
{
    return Rule{k, ARG_SPECIAL, nullptr, nullptr, nullptr, handler, JET_KEEP, 0};
}

// The table; its order is part of the language and never changes.
const Rule kRules[] = {
    Int("AFTBURNR", ARG_BOOL, &D::hasAfterburner, JET_MARK),  // 0
    Num("THRAFTBN", ARG_FORCE, &D::thrustAfterburner, JET_MARK),
    Num("THRMILIT", ARG_FORCE, &D::thrustMilitary, JET_MARK),
    Num("WEIGHCLN", ARG_WEIGHT, &D::weightClean),
    Num("WEIGFUEL", ARG_WEIGHT, &D::weightFuel),
    Num("WEIGLOAD", ARG_WEIGHT, &D::weightLoad),  // 5
    Num("FUELABRN", ARG_WEIGHT, &D::fuelAfterburner),
    Num("FUELMILI", ARG_WEIGHT, &D::fuelMilitary),
    Vec("LEFTGEAR", &D::leftGear),
    Vec("RIGHGEAR", &D::rightGear),
    Vec("WHELGEAR", &D::wheelGear),  // 10
    Num("CRITAOAP", ARG_ANGLE, &D::criticalAOAPositive),
    Num("CRITAOAM", ARG_ANGLE, &D::criticalAOANegative),
    Num("CRITSPED", ARG_SPEED, &D::criticalSpeed),
    Num("MAXSPEED", ARG_SPEED, &D::maxSpeed),
    Int("HASSPOIL", ARG_BOOL, &D::hasSpoiler),  // 15
    Int("RETRGEAR", ARG_BOOL, &D::hasRetractableGear),
    Int("VARGEOMW", ARG_BOOL, &D::hasVariableGeometryWing),
    Num("CLVARGEO", ARG_NUMBER, &D::clVariableGeometry),
    Num("CDVARGEO", ARG_NUMBER, &D::cdVariableGeometry),
    Num("CLBYFLAP", ARG_NUMBER, &D::clByFlap),  // 20
    Num("CDBYFLAP", ARG_NUMBER, &D::cdByFlap),
    Num("CDBYGEAR", ARG_NUMBER, &D::cdByGear),
    Num("CDSPOILR", ARG_NUMBER, &D::cdSpoiler),
    Num("WINGAREA", ARG_AREA, &D::wingArea),
    Num("MXIPTAOA", ARG_ANGLE, &D::maxInputAOA),  // 25
    Num("MXIPTSSA", ARG_ANGLE, &D::maxInputSideslip),
    Num("MXIPTROL", ARG_ANGLE, &D::maxInputRoll),
    Num("CPITMANE", ARG_NUMBER, &D::pitchManeuver),
    Num("CPITSTAB", ARG_NUMBER, &D::pitchStability),
    Num("CYAWMANE", ARG_NUMBER, &D::yawManeuver),  // 30
    Num("CYAWSTAB", ARG_NUMBER, &D::yawStability),
    Num("CROLLMAN", ARG_NUMBER, &D::rollManeuver),
    Fn("CTLLDGEA", [](P &p, const L &l) { return BoolPair(p, l, &C::landingGearControl, &S::landingGear); }),
    Fn("CTLBRAKE", [](P &p, const L &l) { return BoolPair(p, l, &C::brakeControl, &S::brake); }),
    Fn("CTLSPOIL", [](P &p, const L &l) { return NumberPair(p, l, &C::spoilerControl, &S::spoiler); }),  // 35
    Fn("CTLABRNR", ControlAfterburner),
    Fn("CTLTHROT", [](P &p, const L &l) { return NumberPair(p, l, &C::throttleControl, &S::throttle); }),
    Fn("CTLIFLAP", [](P &p, const L &l) { return NumberPair(p, l, &C::flapControl, &S::flap); }),
    Fn("CTLINVGW", [](P &p, const L &l) {
        return NumberPair(p, l, &C::variableGeometryWingControl, &S::variableGeometryWing);
    }),
    Fn("CTLATVGW", [](P &p, const L &l) { return BoolFlag(l, p.controls.autoVariableGeometryWing); }),  // 40
    Fn("POSITION", Position),
    Fn("ATTITUDE", Attitude),
    Fn("INITFUEL", InitFuel),
    Fn("INITLOAD", [](P &p, const L &l) { return StatusWeight(l, p.status.payload); }),
    Fn("INITSPED", InitSpeed),  // 45
    Num("REFVCRUS", ARG_SPEED, &D::refCruiseSpeed),
    Num("REFACRUS", ARG_LENGTH, &D::refCruiseAltitude),
    Num("REFVLAND", ARG_SPEED, &D::refLandingSpeed),
    Num("REFAOALD", ARG_ANGLE, &D::refLandingAOA),
    Num("REFLNRWY", ARG_LENGTH, &D::refLandingRunway),  // 50
    None("REM"),
    Vec("COCKPITP", &D::cockpitPosition),
    Num("REFTHRLD", ARG_NUMBER, &D::refLandingThrottle),
    Num("REFTCRUS", ARG_NUMBER, &D::refCruiseThrottle),
    Fn("AUTOCALC", AutoCalc),  // 55
    Fn("IDENTIFY", Identify),
    Num("MANESPD1", ARG_SPEED, &D::maneuverSpeed1),
    Num("MANESPD2", ARG_SPEED, &D::maneuverSpeed2),
    Fn("MACHNGUN", [](P &p, const L &l) { return Gun(p, l, 0); }),
    Vec("SMOKEGEN", &D::smokeGenerator),  // 60
    Num("HTRADIUS", ARG_LENGTH, &D::hitRadius),
    None("TRIGGER1"),
    None("TRIGGER2"),
    None("TRIGGER3"),
    None("TRIGGER4"),  // 65
    Fn("STRENGTH", Strength),
    Num("PROPELLR", ARG_POWER, &D::thrustMilitary, PROPELLER_MARK),
    Vec("VAPORPO0", &D::vaporPoint0),
    Vec("VAPORPO1", &D::vaporPoint1),
    Fn("INITIGUN", InitGun),  // 70
    Fn("INITIAAM", [](P &p, const L &l) { return InitWeapon(p, l, &D::maxNumAAM, AVWEAPON_AIM9); }),
    Fn("INITIAGM", [](P &p, const L &l) { return InitWeapon(p, l, &D::maxNumAGM, AVWEAPON_AGM65); }),
    Num("MANESPD3", ARG_SPEED, &D::maneuverSpeed3),
    Num("RADARCRS", ARG_NUMBER, &D::radarCrossSection, JET_KEEP, 1),
    Fn("MACHNGN2", [](P &p, const L &l) { return Gun(p, l, 1); }),  // 75
    Fn("SMOKEOIL", [](P &p, const L &l) { return StatusWeight(l, p.weapons.smokeOil); }),
    Fn("WEAPONCH", WeaponChoice),
    Fn("INITBOMB", [](P &p, const L &l) { return InitWeapon(p, l, &D::maxNumBomb, AVWEAPON_B500); }),
    Fn("MONTRILS", MonitorIls),
    Int("GUNPOWER", ARG_INTEGER, &D::gunPower, JET_KEEP, 1),  // 80
    Fn("CATEGORY", Category),
    Num("VGWSPED1", ARG_SPEED, &D::vgwSpeed1),
    Num("VGWSPED2", ARG_SPEED, &D::vgwSpeed2),
    Fn("GUNDIREC", GunDirection),
    Fn("INITRCKT", [](P &p, const L &l) { return InitWeapon(p, l, &D::maxNumRocket, AVWEAPON_ROCKET); }),  // 85
    Int("MAXNMGUN", ARG_INTEGER, &D::maxNumGun, JET_KEEP, 1),
    Int("MAXNMAAM", ARG_INTEGER, &D::maxNumAAM, JET_KEEP, 1),
    Int("MAXNMAGM", ARG_INTEGER, &D::maxNumAGM, JET_KEEP, 1),
    Int("MAXNMRKT", ARG_INTEGER, &D::maxNumRocket, JET_KEEP, 1),
    // The slot keywords come from before the mid-range missile and the 250 lb
    // bomb: an air-to-air slot takes both missiles, a bomb slot both bombs.
    Fn("AAMSLOT_", [](P &p, const L &l) { return Slot(p, l, AVHARDPOINT_AIM9 | AVHARDPOINT_AIM120); }),  // 90
    Fn("AGMSLOT_", [](P &p, const L &l) { return Slot(p, l, AVHARDPOINT_AGM65); }),
    Fn("RKTSLOT_", [](P &p, const L &l) { return Slot(p, l, AVHARDPOINT_ROCKET); }),
    Fn("BOMBSLOT", [](P &p, const L &l) { return Slot(p, l, AVHARDPOINT_B500 | AVHARDPOINT_B250); }),
    Int("AAMVISIB", ARG_BOOL, &D::aamVisible),
    Int("AGMVISIB", ARG_BOOL, &D::agmVisible),  // 95
    Int("BOMVISIB", ARG_BOOL, &D::bombVisible),
    Int("RKTVISIB", ARG_BOOL, &D::rocketVisible),
    Int("MAXNBOMB", ARG_INTEGER, &D::maxNumBomb, JET_KEEP, 1),
    Vec("ARRESTER", &D::arrester),
    Int("TRSTVCTR", ARG_BOOL, &D::thrustVectoring),  // 100
    Vec("TRSTDIR0", &D::thrustDirection0),
    Vec("TRSTDIR1", &D::thrustDirection1),
    Num("PSTMPTCH", ARG_ANGLE, &D::postStallPitch),
    Num("PSTMYAW_", ARG_ANGLE, &D::postStallYaw),
    Num("PSTMROLL", ARG_ANGLE, &D::postStallRoll),  // 105
    Fn("AIRCLASS", AirClass),
    Num("PROPEFCY", ARG_NUMBER, &D::propellerEfficiency, JET_KEEP, 1),
    Num("PROPVMIN", ARG_SPEED, &D::propellerMinSpeed),
    Int("VRGMNOSE", ARG_BOOL, &D::variableGeometryNose),
    Fn("THRSTREV", ThrustReverser),  // 110
    Int("GUNSIGHT", ARG_BOOL, &D::hasGunSight),
    Fn("HRDPOINT", Hardpoint),
    Fn("LOADWEPN", LoadWeapon),
    Int("LMTBYHDP", ARG_BOOL, &D::limitByHardpoints),
    Fn("UNLOADWP", UnloadWeapons),  // 115
    Fn("INSTPANL", InstrumentPanel),
    Fn("MACHNGN3", [](P &p, const L &l) { return Gun(p, l, 2); }),
    Fn("MACHNGN4", [](P &p, const L &l) { return Gun(p, l, 3); }),
    Fn("MACHNGN5", [](P &p, const L &l) { return Gun(p, l, 4); }),
    Fn("MACHNGN6", [](P &p, const L &l) { return Gun(p, l, 5); }),  // 120
    Fn("MACHNGN7", [](P &p, const L &l) { return Gun(p, l, 6); }),
    Fn("MACHNGN8", [](P &p, const L &l) { return Gun(p, l, 7); }),
    Int("BOMINBAY", ARG_BOOL, &D::bombInBay),
    Num("BMBAYRCS", ARG_NUMBER, &D::bombBayRadarCrossSection, JET_KEEP, 1),
    Fn("INITAAMM", [](P &p, const L &l) { return InitWeapon(p, l, &D::maxNumAIM120, AVWEAPON_AIM120); }),  // 125
    Int("MAXNAAMM", ARG_INTEGER, &D::maxNumAIM120, JET_KEEP, 1),
    Fn("INITB250", [](P &p, const L &l) { return InitWeapon(p, l, &D::maxNumB250, AVWEAPON_B250); }),
    Int("MAXNB250", ARG_INTEGER, &D::maxNumB250, JET_KEEP, 1),
    Fn("GUNINTVL", GunInterval),
    Fn("NMTURRET", TurretCount),  // 130
    Fn("TURRETPO", TurretPlacement),
    Fn("TURRETPT", [](P &p, const L &l) {
        // The fields stand in the order of the words on the line: "TURRETPT 0 -10deg 60deg 0deg"
        // gives minimum -10, maximum 60 and neutral 0 degrees.
        return TurretLimits(p, l, &AvTurret::pitchMin, &AvTurret::pitchMax, &AvTurret::pitchNeutral);
    }),
    Fn("TURRETHD", [](P &p, const L &l) {
        return TurretLimits(p, l, &AvTurret::headingMin, &AvTurret::headingMax, &AvTurret::headingNeutral);
    }),
    Fn("TURRETAM", TurretAmmo),
    Fn("TURRETIV", TurretInterval),  // 135
    Fn("TURRETNM", [](P &p, const L &l) { return TurretNodeName(p, l, &AvTurret::turretNode); }),
    Fn("TURRETAR", [](P &p, const L &l) { return TurretKind(p, l, AVTURRET_ANTIAIR, &D::hasAntiAirTurret); }),
    Fn("TURRETGD", [](P &p, const L &l) {
        // TurretKind adds its bit to the mask, so a turret named by both TURRETAR and TURRETGD
        // ends up with both kinds.
        return TurretKind(p, l, AVTURRET_ANTIGROUND, &D::hasAntiGroundTurret);
    }),
    Fn("TURRETCT", TurretAiming),
    Fn("TURRETRG", TurretRange),  // 140
    Fn("TURRETNH", [](P &p, const L &l) { return TurretNodeName(p, l, &AvTurret::headingNode); }),
    Fn("TURRETNP", [](P &p, const L &l) { return TurretNodeName(p, l, &AvTurret::pitchNode); }),
    Fn("SETCNTRL", SetControl),
    Fn("EXCAMERA", ExtraCamera),
    Fn("NMACHNGN", GunCount),  // 145
};

// The loops and range checks below run to AVAIRPLANE_KEYWORD_COUNT, not to the size of the table,
// so a new row needs the constant raised with it. The check sees only the number of rows; two rows
// swapped would compile and silently change what "*N" means.
static_assert(sizeof(kRules) / sizeof(kRules[0]) == AVAIRPLANE_KEYWORD_COUNT,
              "the keyword table has 146 entries");

// Parses the word into the caller's field by reference and hands back the parser's own result,
// which Apply compares with 1.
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
    // ARG_NUMBER lands here; the vector, TRUE/FALSE and integer kinds were dealt with in
    // StoreValue before the call.
    default: return AvParseNumber(value, word);
    }
}

// Returns 1 when the line is acceptable, which for a lenient row need not mean that something was
// stored.
int StoreValue(const Rule &rule, P &p, const AvCommandLine &line)
{
    // Comes before the word count test because the vector parser gets the count and the whole word
    // array and does its own checking.
    if (rule.arg == ARG_VECTOR) {
        return AvParseVec3(p.data.*rule.vector, line.count, line.word);
    }
    // A count of 1 is the keyword alone. "RADARCRS" by itself is accepted and keeps the old value,
    // as its row is lenient; "MAXSPEED" by itself is refused.
    if (line.count < 2) {
        return rule.lenient;
    }
    const char *word = line.word[1];
    if (rule.arg == ARG_BOOL) {
        return AvParseTrueFalse(p.data.*rule.integer, word);
    }
    if (rule.arg == ARG_INTEGER) {
        // There is no failure result to test here: once a second word is present, an integer line
        // is accepted.
        p.data.*rule.integer = KwReadInteger(word);
        return 1;
    }
    return ParseUnit(rule.arg, p.data.*rule.number, word);
}

int Apply(const Rule &rule, P &p, const AvCommandLine &line)
{
    if (rule.arg == ARG_NONE) {
        return AVCOMMAND_OK;
    }
    if (rule.arg == ARG_SPECIAL) {
        return rule.handler(p, line);
    }
    // Anything but 1 is a failure, and it leaves before the engine mark, so a refused THRAFTBN
    // line does not turn a propeller airplane into a jet.
    if (StoreValue(rule, p, line) != 1) {
        return AVCOMMAND_BAD_PARAMETER;
    }
    // The mark depends on the keyword and not on its value: "AFTBURNR FALSE" also makes the
    // airplane a jet.
    if (rule.engine == JET_MARK) {
        p.data.isJet = 1;
    } else if (rule.engine == PROPELLER_MARK) {
        // PROPELLR stores its power in thrustMilitary, the field THRMILIT uses for a force, and
        // isJet tells which of the two it holds. When both lines are sent, the later one decides
        // the value and the flag together.
        p.data.isJet = 0;
    }
    return AVCOMMAND_OK;
}

// The keyword index of a first word: "*N" names entry N; "HRDPOINT_" is
// HRDPOINT. -1 when the word is no keyword.
int FindKeyword(const char *word)
{
    if (word[0] == '*') {
        // The number is not checked against the table here. "*24" gives WINGAREA, a negative
        // number is reported as a bad keyword, and "*146" passes through to ReadLine, which
        // reports a bad parameter.
        return KwReadInteger(word + 1);
    }
    if (strcmp(word, "HRDPOINT_") == 0) {
        word = "HRDPOINT";
    }
    // Relies on the list having been built; ReadLine does that just before it calls this function.
    return avAirplaneKeyWordList.GetId(word);
}

}  // namespace

// The data writer takes its "*N" numbers from this same list, so what is written and what is read
// agree on the numbering.
KwKeyWordList avAirplaneKeyWordList;

void AvBuildAirplaneKeyWordList()
{
    // A filled list marks the work as done, which lets callers ask for the list before each lookup
    // at little cost.
    if (avAirplaneKeyWordList.GetN() != 0) {
        return;
    }
    // One slot more than there are keywords, for the null that ends the list.
    static const char *names[AVAIRPLANE_KEYWORD_COUNT + 1];
    for (int i = 0; i < AVAIRPLANE_KEYWORD_COUNT; ++i) {
        names[i] = kRules[i].keyword;
    }
    // MakeList is given no count, so this null is what marks the end of the names.
    names[AVAIRPLANE_KEYWORD_COUNT] = nullptr;
    avAirplaneKeyWordList.MakeList(names);
}

// Reads the table directly, so it works even before the keyword list has been built.
const char *AvGetAirplaneKeyword(int index)
{
    if (index < 0 || index >= AVAIRPLANE_KEYWORD_COUNT) {
        return nullptr;
    }
    return kRules[index].keyword;
}

// Keeps a reference and no copy: the property must outlive the reader, and accepted lines act on
// it at once.
AvAirplaneDataReader::AvAirplaneDataReader(AvAirplaneProperty &target) : target(target)
{
}

// A line is a data line: its first 255 characters count.
int AvAirplaneDataReader::ReadLine(const char *text, const char *source)
{
    KwLineWords words(text, KwDataWords(AVCOMMAND_MAX_WORDS));
    AvCommandLine line;
    line.source = source;
    line.count = words.Count();
    // Runs one step past the last word on purpose, so that the entry after it is carried over as
    // well.
    for (int i = 0; i <= line.count; ++i) {
        line.word[i] = words.Words()[i];
    }
    // Must come before the lookup, which reads the first word. An empty line counts as accepted.
    if (line.count == 0) {
        return 1;
    }
    AvBuildAirplaneKeyWordList();
    int index = FindKeyword(line.word[0]);
    if (index < 0) {
        avStderr.Printf("Error in keyword:%s\n", text);
        return 0;
    }
    // The upper bound is tested here because a "*N" index comes straight from the text; without
    // the test "*146" would read past the last row, 145.
    int result = index < AVAIRPLANE_KEYWORD_COUNT ? Apply(kRules[index], target, line)
                                                  : AVCOMMAND_BAD_PARAMETER;
    // Only a bad parameter prints the message. Any other result that is not OK still returns 0
    // below, but without a message from here.
    if (result == AVCOMMAND_BAD_PARAMETER) {
        avStderr.Printf("Error in parameter:%s\n", text);
    }
    return result == AVCOMMAND_OK ? 1 : 0;
}
