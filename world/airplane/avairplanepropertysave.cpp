// Writing a property back as data-file lines for a network peer, and the
// compact "*N" keyword form of newer peers.

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "core/kwkeyword.h"
#include "core/avtext.h"
#include "core/kwtext.h"
#include "world/airplane/avairplanepropertylocal.h"

// Turns an airplane property into text lines that a network peer can read back as data-file
// commands. SaveDataFile sets up one line writer for the main lines and one for the turrets, and
// the two write functions feed them in a fixed order. Each formatted line passes through the
// compacting step, which swaps a known keyword for its number when the peer's version is new
// enough. Lines that must stay in plain text bypass that step.
int AvCompactDataLine(KwString &out, const char *line, int version)
{
    if (version < 20060805) {
        return out.Set(line);
    }
    // The keyword runs up to the first space or tab, or to the end of the line when there is
    // neither.
    size_t n = strcspn(line, " \t");
    char keyword[AVCOMMAND_LINE_SIZE];
    // Equality is refused too, because the terminator needs one more byte. Such a line travels in
    // full.
    if (n >= sizeof(keyword)) {
        return out.Set(line);
    }
    memcpy(keyword, line, n);
    // memcpy copied the letters without a terminator, and the lookup needs a complete string.
    keyword[n] = 0;
    // The list has to be built before GetId can find anything in it.
    AvBuildAirplaneKeyWordList();
    int id = avAirplaneKeyWordList.GetId(keyword);
    // An unknown keyword is not an error: the line goes out unchanged.
    if (id < 0) {
        return out.Set(line);
    }
    // Room enough for the star, the ten digits of the largest 32-bit int and the terminator.
    char star[16];
    snprintf(star, sizeof(star), "*%d", id);
    // The rest is appended from the separator on, so units and spacing survive. If WEIGHCLN had
    // the number 12, "WEIGHCLN 9000kg" would become "*12 9000kg".
    return (out.Set(star) == KWOK && out.Append(line + n) == KWOK) ? KWOK : KWERR;
}

namespace {

// Collects the lines of one array, each formatted, then compacted unless
// it is one of the lines that travel in full.
class LineWriter
{
public:
    // Keeps a reference to the caller's array, which must outlive the writer. Lines are added at
    // its end.
    LineWriter(KwArray<KwString> &lines, int version) : lines(lines), version(version)
    {
    }

    // The format positions count the hidden this pointer as the first argument, so fmt is the
    // second and the values start at the third.
    void Line(const char *fmt, ...) KW_PRINTF_FORMAT(2, 3)
    {
        va_list ap;
        va_start(ap, fmt);
        char buf[AVCOMMAND_LINE_SIZE];
        KwFormatBounded(buf, sizeof(buf), fmt, ap);
        va_end(ap);
        KwString line;
        AvCompactDataLine(line, buf, version);
        lines.Append(line);
    }
    void Full(const char *text)
    {
        // Skips the compaction, so the keyword stays readable whatever the peer's version.
        lines.Append(KwString(text));
    }
    // "%s" numbers: the shortest decimal text of the value.
    void Number(const char *keyword, double value, const char *unit)
    {
        char text[64];
        KwDoubleToText(text, value);
        Line("%s %s%s", keyword, text, unit);
    }
    void Whole(const char *keyword, double value, const char *unit)
    {
        // Drops the fraction instead of rounding: 9000.9 with unit kg is sent as 9000kg. A NaN is
        // sent as 0.
        Line("%s %d%s", keyword, AvTruncateToInt(value), unit);
    }
    void Fixed3(const char *keyword, double value, const char *unit)
    {
        // Rounds to three decimals, so an angle of 0.34907 rad goes out as 0.349rad.
        Line("%s %.3lf%s", keyword, value, unit);
    }
    void Flag(const char *keyword, int value)
    {
        Line("%s %s", keyword, AvTrueFalseString(value));
    }
    void Vector(const char *keyword, const KwVec3 &v)
    {
        // Components go out in the order x, y, z in metres, rounded to the centimetre.
        Line("%s %.2lfm %.2lfm %.2lfm", keyword, v.x(), v.y(), v.z());
    }

private:
    KwArray<KwString> &lines;
    int version;
};

// Engine, weights, aerodynamic references and limits, guns, thrust
// vectoring, class and the version-gated lines, then AUTOCALC, in the order
// the peers expect them.
void WriteMainLines(LineWriter &w, const AvAirplaneProperty &p, int version)
{
    w.Flag("AFTBURNR", p.data.hasAfterburner);
    w.Whole("WEIGHCLN", p.data.weightClean, "kg");
    w.Whole("WEIGFUEL", p.data.weightFuel, "kg");
    w.Whole("WEIGLOAD", p.data.weightLoad, "kg");
    w.Number("FUELABRN", p.data.fuelAfterburner, "kg");
    w.Number("FUELMILI", p.data.fuelMilitary, "kg");
    w.Fixed3("CRITAOAP", p.data.criticalAOAPositive, "rad");
    w.Fixed3("CRITAOAM", p.data.criticalAOANegative, "rad");
    w.Number("CRITSPED", p.data.criticalSpeed, "m/s");
    w.Number("MAXSPEED", p.data.maxSpeed, "m/s");
    w.Flag("HASSPOIL", p.data.hasSpoiler);
    w.Flag("RETRGEAR", p.data.hasRetractableGear);
    w.Flag("VARGEOMW", p.data.hasVariableGeometryWing);
    w.Number("CLVARGEO", p.data.clVariableGeometry, "");
    w.Number("CDVARGEO", p.data.cdVariableGeometry, "");
    w.Number("CLBYFLAP", p.data.clByFlap, "");
    w.Number("CDBYFLAP", p.data.cdByFlap, "");
    w.Number("CDBYGEAR", p.data.cdByGear, "");
    w.Number("CDSPOILR", p.data.cdSpoiler, "");
    w.Number("WINGAREA", p.data.wingArea, "m^2");
    w.Fixed3("MXIPTAOA", p.data.maxInputAOA, "rad");
    w.Fixed3("MXIPTSSA", p.data.maxInputSideslip, "rad");
    w.Fixed3("MXIPTROL", p.data.maxInputRoll, "rad");
    w.Number("CPITMANE", p.data.pitchManeuver, "");
    w.Number("CPITSTAB", p.data.pitchStability, "");
    w.Number("CYAWMANE", p.data.yawManeuver, "");
    w.Number("CYAWSTAB", p.data.yawStability, "");
    w.Number("CROLLMAN", p.data.rollManeuver, "");
    w.Whole("REFVCRUS", p.data.refCruiseSpeed, "m/s");
    w.Whole("REFACRUS", p.data.refCruiseAltitude, "m");
    w.Number("REFVLAND", p.data.refLandingSpeed, "m/s");
    w.Fixed3("REFAOALD", p.data.refLandingAOA, "rad");
    w.Number("REFLNRWY", p.data.refLandingRunway, "m");
    w.Number("REFTHRLD", p.data.refLandingThrottle, "");
    w.Number("REFTCRUS", p.data.refCruiseThrottle, "");
    w.Number("MANESPD1", p.data.maneuverSpeed1, "m/s");
    w.Number("MANESPD2", p.data.maneuverSpeed2, "m/s");
    w.Number("THRSTREV", p.data.thrustReverserFactor, "");
    w.Number("HTRADIUS", p.data.hitRadius, "m");
    // Strength is taken from status, so the peer receives the present value. The other main lines
    // describe the airplane from its data record.
    w.Line("STRENGTH %d", p.status.strength);
    // The same field, thrustMilitary, is sent as a thrust in newtons for a jet and as a power in
    // J/s for a propeller airplane. The keyword and unit tell the peer which one it is.
    if (p.data.isJet == 1) {
        w.Number("THRAFTBN", p.data.thrustAfterburner, "N");
        w.Number("THRMILIT", p.data.thrustMilitary, "N");
    } else {
        w.Line("PROPELLR %.2lfJ/s", p.data.thrustMilitary);
        w.Line("PROPEFCY %.3lf", p.data.propellerEfficiency);
        w.Line("PROPVMIN %.3lfm/s", p.data.propellerMinSpeed);
    }
    w.Number("MANESPD3", p.data.maneuverSpeed3, "m/s");
    w.Number("RADARCRS", p.data.radarCrossSection, "");
    // The second gun's position is read only if the airplane has more than one gun.
    if (p.data.numGun > 1) {
        w.Vector("MACHNGN2", p.data.gunPosition[1]);
    }
    // This is the same cutoff as in AvCompactDataLine, so peers that get this line also get
    // numbered keywords. Move the two together.
    if (version > 20060804) {
        w.Line("NMACHNGN %d", p.data.numGun);
    }
    w.Flag("TRSTVCTR", p.data.thrustVectoring);
    // The flag above is sent in either case, and the directions follow only when vectoring is
    // fitted.
    if (p.data.thrustVectoring == 1) {
        w.Vector("TRSTDIR0", p.data.thrustDirection0);
        w.Vector("TRSTDIR1", p.data.thrustDirection1);
    }
    w.Number("PSTMPTCH", p.data.postStallPitch, "rad");
    w.Number("PSTMYAW_", p.data.postStallYaw, "rad");
    w.Number("PSTMROLL", p.data.postStallRoll, "rad");
    w.Full(p.data.isHelicopter == 1 ? "AIRCLASS HELICOPTER" : "AIRCLASS AIRPLANE");
    w.Line("GUNPOWER %d", p.data.gunPower);
    if (version > 20050206) {
        w.Flag("BOMINBAY", p.data.bombInBay);
        w.Number("BMBAYRCS", p.data.bombBayRadarCrossSection, "");
        w.Line("GUNINTVL %.2lfsec", p.data.gunInterval);
    }
    w.Full("AUTOCALC");
}

// A node-name line only for a name that is set.
void NodeLine(LineWriter &w, const char *keyword, int i, const AvTurretNode &node)
{
    // An empty name is skipped, so the peer gets no line with empty quotes.
    if (node.name.Strlen() > 0) {
        w.Line("%s %d \"%s\"", keyword, i, node.name.GetArray());
    }
}

// Sends the count first, then a block for each turret whose lines all carry the turret's index.
// With no turrets the result is the single line "NMTURRET 0".
void WriteTurretLines(LineWriter &w, const AvAirplaneProperty &p)
{
    w.Line("NMTURRET %d", p.data.turrets.GetN());
    for (int i = 0; i < p.data.turrets.GetN(); ++i) {
        const AvTurret &t = p.data.turrets[i];
        w.Line("TURRETPO %d %.2lfm %.2lfm %.2lfm %.2lfrad %.2lfrad %.2lfrad", i, t.position.x(),
               t.position.y(), t.position.z(), t.attitude.h(), t.attitude.p(), t.attitude.b());
        w.Line("TURRETPT %d %.2lfrad %.2lfrad %.2lfrad", i, t.pitchMin, t.pitchMax, t.pitchNeutral);
        w.Line("TURRETHD %d %.2lfrad %.2lfrad %.2lfrad", i, t.headingMin, t.headingMax, t.headingNeutral);
        w.Line("TURRETAM %d %d", i, t.maxAmmo);
        w.Line("TURRETIV %d %.2lfsec", i, t.interval);
        NodeLine(w, "TURRETNM", i, t.turretNode);
        // The two kinds are separate bits, so a turret may produce both lines, one of them or
        // neither.
        if ((t.kindMask & AVTURRET_ANTIAIR) != 0) {
            w.Line("TURRETAR %d", i);
        }
        if ((t.kindMask & AVTURRET_ANTIGROUND) != 0) {
            w.Line("TURRETGD %d", i);
        }
        // Other aiming modes have no word here and send no line.
        if (t.aiming == AVTURRET_PILOT || t.aiming == AVTURRET_GUNNER) {
            w.Line("TURRETCT %d %s", i, t.aiming == AVTURRET_PILOT ? "PILOT" : "GUNNER");
        }
        // The range goes through text first because it is sent with its own shortest decimals, not
        // the two fixed ones used above.
        char range[64];
        KwDoubleToText(range, t.range);
        w.Line("TURRETRG %d %sm", i, range);
        NodeLine(w, "TURRETNH", i, t.headingNode);
        NodeLine(w, "TURRETNP", i, t.pitchNode);
    }
}

}  // namespace

// Main and turret lines go to separate arrays so the caller can send them apart. Neither array is
// emptied first, and the result is 1 in each case.
int AvAirplaneProperty::SaveDataFile(KwArray<KwString> &mainLines, KwArray<KwString> &turretLines,
                                     int version) const
{
    LineWriter main(mainLines, version);
    WriteMainLines(main, *this, version);
    LineWriter turret(turretLines, version);
    WriteTurretLines(turret, *this);
    return 1;
}
