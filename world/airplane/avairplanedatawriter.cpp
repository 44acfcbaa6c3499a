// Writing an airplane's type back as data-file lines for a network peer,
// and the compact "*N" keyword form of newer peers.

#include "world/airplane/avairplanedatawriter.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "core/kwkeyword.h"
#include "core/avtext.h"
#include "core/kwtext.h"
#include "world/airplane/avairplanedatalocal.h"
#include "world/airplane/avairplanedatareader.h"

// Turns an airplane's data record back into the text lines the data reader understands. Write
// fills two arrays, one for the airplane and one for its turrets, through a LineWriter each.
// LineWriter formats a line and passes it through AvCompactDataLine, which swaps the keyword for
// its table index when the peer's version is 20060805 or later. For such a peer "WEIGHCLN 1100kg"
// becomes "*3 1100kg"; older peers and unknown keywords get the line unchanged. Line order
// matters, since the receiver applies the lines one after another.
int AvCompactDataLine(KwString &out, const char *line, int version)
{
    if (version < 20060805) {
        return out.Set(line);
    }
    size_t n = strcspn(line, " \t");
    char keyword[AVCOMMAND_LINE_SIZE];
    // A first word this long would leave no room for the closing zero, so the line goes out as it
    // is.
    if (n >= sizeof(keyword)) {
        return out.Set(line);
    }
    memcpy(keyword, line, n);
    keyword[n] = 0;
    // The list may still be empty if no line has been read so far, and then no keyword would be
    // found.
    AvBuildAirplaneKeyWordList();
    int id = avAirplaneKeyWordList.GetId(keyword);
    if (id < 0) {
        return out.Set(line);
    }
    char star[16];
    snprintf(star, sizeof(star), "*%d", id);
    // The rest is appended from the separator on, so the blank or tab is kept; for a keyword
    // without arguments it is just the end of the string.
    return (out.Set(star) == KWOK && out.Append(line + n) == KWOK) ? KWOK : KWERR;
}

namespace {

// Collects the lines of one array, each formatted, then compacted unless
// it is one of the lines that travel in full.
class LineWriter
{
public:
    // Holds a reference to the caller's array, and lines are added after whatever it already
    // contains.
    LineWriter(KwArray<KwString> &lines, int version) : lines(lines), version(version)
    {
    }

    // The format is argument 2 because the hidden this pointer counts as argument 1.
    void Line(const char *fmt, ...) KW_PRINTF_FORMAT(2, 3)
    {
        va_list ap;
        va_start(ap, fmt);
        char buf[AVCOMMAND_LINE_SIZE];
        KwFormatBounded(buf, sizeof(buf), fmt, ap);
        va_end(ap);
        KwString line;
        // Compacting follows formatting because it needs the finished line to find where the
        // keyword ends.
        AvCompactDataLine(line, buf, version);
        lines.Append(line);
    }
    // Skips AvCompactDataLine, so the keyword is spelled out for new peers too.
    void Full(const char *text)
    {
        lines.Append(KwString(text));
    }
    // "%s" numbers: the shortest decimal text of the value.
    void Number(const char *keyword, double value, const char *unit)
    {
        char text[64];
        KwDoubleToText(text, value);
        Line("%s %s%s", keyword, text, unit);
    }
    // The value goes out as an int, so its fraction does not travel: a cruise speed of 61.7
    // arrives as 61m/s.
    void Whole(const char *keyword, double value, const char *unit)
    {
        Line("%s %d%s", keyword, AvTruncateToInt(value), unit);
    }
    // Three decimals: an angle of 0.349066 is sent as 0.349rad.
    void Fixed3(const char *keyword, double value, const char *unit)
    {
        Line("%s %.3lf%s", keyword, value, unit);
    }
    void Flag(const char *keyword, int value)
    {
        Line("%s %s", keyword, AvTrueFalseString(value));
    }
    void Vector(const char *keyword, const KwVec3 &v)
    {
        Line("%s %.2lfm %.2lfm %.2lfm", keyword, v.x(), v.y(), v.z());
    }

private:
    KwArray<KwString> &lines;
    int version;
};

// Engine, weights, aerodynamic references and limits, guns, thrust
// vectoring, class and the version-gated lines, then AUTOCALC, in the order
// the peers expect them.
void WriteMainLines(LineWriter &w, const AvAirplaneData &d, const AvAirplaneStatus &status, int version)
{
    // Must stay ahead of PROPELLR. The reader marks the airplane as a jet on any valid AFTBURNR
    // line, even FALSE, and the PROPELLR line further down sets a propeller airplane right again.
    w.Flag("AFTBURNR", d.hasAfterburner);
    w.Whole("WEIGHCLN", d.weightClean, "kg");
    w.Whole("WEIGFUEL", d.weightFuel, "kg");
    w.Whole("WEIGLOAD", d.weightLoad, "kg");
    w.Number("FUELABRN", d.fuelAfterburner, "kg");
    w.Number("FUELMILI", d.fuelMilitary, "kg");
    w.Fixed3("CRITAOAP", d.criticalAOAPositive, "rad");
    w.Fixed3("CRITAOAM", d.criticalAOANegative, "rad");
    w.Number("CRITSPED", d.criticalSpeed, "m/s");
    w.Number("MAXSPEED", d.maxSpeed, "m/s");
    w.Flag("HASSPOIL", d.hasSpoiler);
    w.Flag("RETRGEAR", d.hasRetractableGear);
    w.Flag("VARGEOMW", d.hasVariableGeometryWing);
    w.Number("CLVARGEO", d.clVariableGeometry, "");
    w.Number("CDVARGEO", d.cdVariableGeometry, "");
    w.Number("CLBYFLAP", d.clByFlap, "");
    w.Number("CDBYFLAP", d.cdByFlap, "");
    w.Number("CDBYGEAR", d.cdByGear, "");
    w.Number("CDSPOILR", d.cdSpoiler, "");
    w.Number("WINGAREA", d.wingArea, "m^2");
    w.Fixed3("MXIPTAOA", d.maxInputAOA, "rad");
    w.Fixed3("MXIPTSSA", d.maxInputSideslip, "rad");
    w.Fixed3("MXIPTROL", d.maxInputRoll, "rad");
    w.Number("CPITMANE", d.pitchManeuver, "");
    w.Number("CPITSTAB", d.pitchStability, "");
    w.Number("CYAWMANE", d.yawManeuver, "");
    w.Number("CYAWSTAB", d.yawStability, "");
    w.Number("CROLLMAN", d.rollManeuver, "");
    w.Whole("REFVCRUS", d.refCruiseSpeed, "m/s");
    w.Whole("REFACRUS", d.refCruiseAltitude, "m");
    w.Number("REFVLAND", d.refLandingSpeed, "m/s");
    w.Fixed3("REFAOALD", d.refLandingAOA, "rad");
    w.Number("REFLNRWY", d.refLandingRunway, "m");
    w.Number("REFTHRLD", d.refLandingThrottle, "");
    w.Number("REFTCRUS", d.refCruiseThrottle, "");
    w.Number("MANESPD1", d.maneuverSpeed1, "m/s");
    w.Number("MANESPD2", d.maneuverSpeed2, "m/s");
    w.Number("THRSTREV", d.thrustReverserFactor, "");
    w.Number("HTRADIUS", d.hitRadius, "m");
    // The one value here taken from the status and not from the data record.
    w.Line("STRENGTH %d", status.strength);
    // thrustMilitary holds newtons for a jet and power in J/s for a propeller airplane, so isJet
    // picks the keyword and the unit. The keyword also sets isJet on the receiving side.
    if (d.isJet == 1) {
        w.Number("THRAFTBN", d.thrustAfterburner, "N");
        w.Number("THRMILIT", d.thrustMilitary, "N");
    } else {
        w.Line("PROPELLR %.2lfJ/s", d.thrustMilitary);
        w.Line("PROPEFCY %.3lf", d.propellerEfficiency);
        w.Line("PROPVMIN %.3lfm/s", d.propellerMinSpeed);
    }
    w.Number("MANESPD3", d.maneuverSpeed3, "m/s");
    w.Number("RADARCRS", d.radarCrossSection, "");
    // Index 1 is the second gun, the one MACHNGN2 places.
    if (d.numGun > 1) {
        w.Vector("MACHNGN2", d.gunPosition[1]);
    }
    // The same limit as in AvCompactDataLine: a peer that gets this line also gets the "*N" form.
    if (version > 20060804) {
        w.Line("NMACHNGN %d", d.numGun);
    }
    w.Flag("TRSTVCTR", d.thrustVectoring);
    if (d.thrustVectoring == 1) {
        w.Vector("TRSTDIR0", d.thrustDirection0);
        w.Vector("TRSTDIR1", d.thrustDirection1);
    }
    w.Number("PSTMPTCH", d.postStallPitch, "rad");
    w.Number("PSTMYAW_", d.postStallYaw, "rad");
    w.Number("PSTMROLL", d.postStallRoll, "rad");
    w.Full(d.isHelicopter == 1 ? "AIRCLASS HELICOPTER" : "AIRCLASS AIRPLANE");
    w.Line("GUNPOWER %d", d.gunPower);
    if (version > 20050206) {
        w.Flag("BOMINBAY", d.bombInBay);
        w.Number("BMBAYRCS", d.bombBayRadarCrossSection, "");
        w.Line("GUNINTVL %.2lfsec", d.gunInterval);
    }
    // Stays last, so that the receiver calculates from the values sent above and not from its
    // earlier ones.
    w.Full("AUTOCALC");
}

// A node-name line only for a name that is set.
void NodeLine(LineWriter &w, const char *keyword, int i, const AvTurretNode &node)
{
    // The name is put in quotes so that one containing blanks is still read as a single word.
    if (node.name.Strlen() > 0) {
        w.Line("%s %d \"%s\"", keyword, i, node.name.GetArray());
    }
}

void WriteTurretLines(LineWriter &w, const AvAirplaneData &d)
{
    // Has to come first: on the receiver it replaces all turrets with n default ones, and a line
    // for a turret number not yet defined is refused.
    w.Line("NMTURRET %d", d.turrets.GetN());
    for (int i = 0; i < d.turrets.GetN(); ++i) {
        const AvTurret &t = d.turrets[i];
        w.Line("TURRETPO %d %.2lfm %.2lfm %.2lfm %.2lfrad %.2lfrad %.2lfrad", i, t.position.x(),
               t.position.y(), t.position.z(), t.attitude.h(), t.attitude.p(), t.attitude.b());
        // Angles are sent in radians with two decimals, so limits of -10, 60 and 0 degrees go out
        // as -0.17rad 1.05rad 0.00rad.
        w.Line("TURRETPT %d %.2lfrad %.2lfrad %.2lfrad", i, t.pitchMin, t.pitchMax, t.pitchNeutral);
        w.Line("TURRETHD %d %.2lfrad %.2lfrad %.2lfrad", i, t.headingMin, t.headingMax, t.headingNeutral);
        // The reader also sets the turret's current ammunition to this number, so the peer's
        // turret starts out full.
        w.Line("TURRETAM %d %d", i, t.maxAmmo);
        w.Line("TURRETIV %d %.2lfsec", i, t.interval);
        NodeLine(w, "TURRETNM", i, t.turretNode);
        // Two separate tests and not a choice, since the mask can hold both bits; the reader adds
        // them up again.
        if ((t.kindMask & AVTURRET_ANTIAIR) != 0) {
            w.Line("TURRETAR %d", i);
        }
        if ((t.kindMask & AVTURRET_ANTIGROUND) != 0) {
            w.Line("TURRETGD %d", i);
        }
        // For any other aiming value no line is sent, and the receiver keeps the default made by
        // NMTURRET.
        if (t.aiming == AVTURRET_PILOT || t.aiming == AVTURRET_GUNNER) {
            w.Line("TURRETCT %d %s", i, t.aiming == AVTURRET_PILOT ? "PILOT" : "GUNNER");
        }
        char range[64];
        KwDoubleToText(range, t.range);
        w.Line("TURRETRG %d %sm", i, range);
        NodeLine(w, "TURRETNH", i, t.headingNode);
        NodeLine(w, "TURRETNP", i, t.pitchNode);
    }
}

}  // namespace

AvAirplaneDataWriter::AvAirplaneDataWriter(const AvAirplaneData &data, const AvAirplaneStatus &status)
    : data(data), status(status)
{
}

// Does not clear the arrays first, so a caller who wants only these lines must pass empty ones.
// The result is 1 in every case.
int AvAirplaneDataWriter::Write(KwArray<KwString> &mainLines, KwArray<KwString> &turretLines, int version) const
{
    LineWriter main(mainLines, version);
    WriteMainLines(main, data, status, version);
    LineWriter turret(turretLines, version);
    WriteTurretLines(turret, data);
    return 1;
}
