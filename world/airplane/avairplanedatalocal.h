#ifndef AVAIRPLANEDATALOCAL_H
#define AVAIRPLANEDATALOCAL_H

// Shared inside the files of the airplane data-file language
// (avairplanedata*.cpp): the split command line that the keyword handlers
// receive, the handlers that the keyword table names, and the reading of a
// firing interval. Not for use outside them.

#include "world/airplane/avairplanepropertylocal.h"

enum { AVCOMMAND_MAX_WORDS = 32, AVCOMMAND_LINE_SIZE = 256 };

// One command line cut into words; word[0] is the keyword.
struct AvCommandLine
{
    int count;
    char *word[AVCOMMAND_MAX_WORDS + 1];
    const char *source;  // the data file being read, or null
};

// What a keyword handler reports.
enum {
    AVCOMMAND_BAD_PARAMETER = 0,  // the interpreter prints the parameter message
    AVCOMMAND_OK = 1,
    AVCOMMAND_REFUSED = -1        // refused; the handler printed its own message
};

typedef int (*AvCommandHandler)(AvAirplaneProperty &p, const AvCommandLine &line);

// Handlers of the keywords whose effect is more than storing one value
// (avairplanedatahandlers.cpp, avairplanedataturrets.cpp). The
// parameterised ones serve several keywords through the table's lambdas.
namespace avcommand {
typedef AvAirplaneProperty P;
typedef AvCommandLine L;

// A control and its position set together, from TRUE/FALSE or a number.
int BoolPair(P &p, const L &line, double AvAirplaneControls::*control, double AvAirplaneStatus::*position);
int NumberPair(P &p, const L &line, double AvAirplaneControls::*control, double AvAirplaneStatus::*position);
int ControlAfterburner(P &p, const L &line);
int Position(P &p, const L &line);
int Attitude(P &p, const L &line);
int InitFuel(P &p, const L &line);
int InitSpeed(P &p, const L &line);
int StatusWeight(const L &line, double &kg);
int BoolFlag(const L &line, int &flag);  // TRUE or FALSE
int MonitorIls(P &p, const L &line);
int Strength(P &p, const L &line);
int AutoCalc(P &p, const L &line);
int Identify(P &p, const L &line);
int Category(P &p, const L &line);
int AirClass(P &p, const L &line);
int InstrumentPanel(P &p, const L &line);
int WeaponChoice(P &p, const L &line);
int ThrustReverser(P &p, const L &line);
int GunInterval(P &p, const L &line);
int GunCount(P &p, const L &line);
int GunDirection(P &p, const L &line);
int Gun(P &p, const L &line, int k);  // gun k, 0 to 7
int InitGun(P &p, const L &line);
// n weapons of the kind; the kind's limit is raised to at least n.
int InitWeapon(P &p, const L &line, int AvAirplaneData::*limit, int kind);
int Slot(P &p, const L &line, int mask);  // a hardpoint taking the mask
int Hardpoint(P &p, const L &line);
int LoadWeapon(P &p, const L &line);
int UnloadWeapons(P &p, const L &line);
int SetControl(P &p, const L &line);
int ExtraCamera(P &p, const L &line);

int TurretCount(P &p, const L &line);
int TurretPlacement(P &p, const L &line);
int TurretLimits(P &p, const L &line, double AvTurret::*min, double AvTurret::*max, double AvTurret::*neutral);
int TurretAmmo(P &p, const L &line);
int TurretInterval(P &p, const L &line);
int TurretNodeName(P &p, const L &line, AvTurretNode AvTurret::*node);
// The turret shoots at that kind of target; the airplane flag is set.
int TurretKind(P &p, const L &line, int kindBit, int AvAirplaneData::*airplaneFlag);
int TurretAiming(P &p, const L &line);
int TurretRange(P &p, const L &line);
}  // namespace avcommand

enum { AVAIRPLANE_KEYWORD_COUNT = 146 };

// The gun and turret loops fire while their timer is not above 0 and add the
// interval each round: an interval of 0 or less would never end them, and
// the engine's own writer prints a short one as "0.00sec".
#define AVAIRPLANE_MIN_FIRE_INTERVAL 0.01

// The seconds of the word, raised to AVAIRPLANE_MIN_FIRE_INTERVAL; 0, the
// interval untouched, when the number is not finite.
int AvParseFireInterval(double &interval, const char *word);

#endif
