// Writing a property back as data-file lines for a network peer, and the
// compact "*N" keyword form of newer peers.

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "core/kwkeyword.h"
#include "core/avtext.h"
#include "core/kwtext.h"
#include "world/airplane/avairplanepropertylocal.h"

int AvCompactDataLine(KwString &out, const char *line, int version)
{
    if (version < 20060805) {
        return out.Set(line);
    }
    size_t n = strcspn(line, " \t");
    char keyword[AVCOMMAND_LINE_SIZE];
    if (n >= sizeof(keyword)) {
        return out.Set(line);
    }
    memcpy(keyword, line, n);
    keyword[n] = 0;
    AvBuildAirplaneKeyWordList();
    int id = avAirplaneKeyWordList.GetId(keyword);
    if (id < 0) {
        return out.Set(line);
    }
    char star[16];
    snprintf(star, sizeof(star), "*%d", id);
    return (out.Set(star) == KWOK && out.Append(line + n) == KWOK) ? KWOK : KWERR;
}

namespace {

// Collects the lines of one array, each formatted, then compacted unless
// it is one of the lines that travel in full.
class LineWriter
{
public:
    LineWriter(KwArray<KwString> &lines, int version) : lines(lines), version(version)
    {
    }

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
        Line("%s %d%s", keyword, AvTruncateToInt(value), unit);
    }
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
void WriteMainLines(LineWriter &w, const AvAirplaneProperty &p, int version)
{
    w.Flag("AFTBURNR", p.hasAfterburner);
    w.Whole("WEIGHCLN", p.weightClean, "kg");
    w.Whole("WEIGFUEL", p.weightFuel, "kg");
    w.Whole("WEIGLOAD", p.weightLoad, "kg");
    w.Number("FUELABRN", p.fuelAfterburner, "kg");
    w.Number("FUELMILI", p.fuelMilitary, "kg");
    w.Fixed3("CRITAOAP", p.criticalAOAPositive, "rad");
    w.Fixed3("CRITAOAM", p.criticalAOANegative, "rad");
    w.Number("CRITSPED", p.criticalSpeed, "m/s");
    w.Number("MAXSPEED", p.maxSpeed, "m/s");
    w.Flag("HASSPOIL", p.hasSpoiler);
    w.Flag("RETRGEAR", p.hasRetractableGear);
    w.Flag("VARGEOMW", p.hasVariableGeometryWing);
    w.Number("CLVARGEO", p.clVariableGeometry, "");
    w.Number("CDVARGEO", p.cdVariableGeometry, "");
    w.Number("CLBYFLAP", p.clByFlap, "");
    w.Number("CDBYFLAP", p.cdByFlap, "");
    w.Number("CDBYGEAR", p.cdByGear, "");
    w.Number("CDSPOILR", p.cdSpoiler, "");
    w.Number("WINGAREA", p.wingArea, "m^2");
    w.Fixed3("MXIPTAOA", p.maxInputAOA, "rad");
    w.Fixed3("MXIPTSSA", p.maxInputSideslip, "rad");
    w.Fixed3("MXIPTROL", p.maxInputRoll, "rad");
    w.Number("CPITMANE", p.pitchManeuver, "");
    w.Number("CPITSTAB", p.pitchStability, "");
    w.Number("CYAWMANE", p.yawManeuver, "");
    w.Number("CYAWSTAB", p.yawStability, "");
    w.Number("CROLLMAN", p.rollManeuver, "");
    w.Whole("REFVCRUS", p.refCruiseSpeed, "m/s");
    w.Whole("REFACRUS", p.refCruiseAltitude, "m");
    w.Number("REFVLAND", p.refLandingSpeed, "m/s");
    w.Fixed3("REFAOALD", p.refLandingAOA, "rad");
    w.Number("REFLNRWY", p.refLandingRunway, "m");
    w.Number("REFTHRLD", p.refLandingThrottle, "");
    w.Number("REFTCRUS", p.refCruiseThrottle, "");
    w.Number("MANESPD1", p.maneuverSpeed1, "m/s");
    w.Number("MANESPD2", p.maneuverSpeed2, "m/s");
    w.Number("THRSTREV", p.thrustReverserFactor, "");
    w.Number("HTRADIUS", p.hitRadius, "m");
    w.Line("STRENGTH %d", p.status.strength);
    if (p.isJet == 1) {
        w.Number("THRAFTBN", p.thrustAfterburner, "N");
        w.Number("THRMILIT", p.thrustMilitary, "N");
    } else {
        w.Line("PROPELLR %.2lfJ/s", p.thrustMilitary);
        w.Line("PROPEFCY %.3lf", p.propellerEfficiency);
        w.Line("PROPVMIN %.3lfm/s", p.propellerMinSpeed);
    }
    w.Number("MANESPD3", p.maneuverSpeed3, "m/s");
    w.Number("RADARCRS", p.radarCrossSection, "");
    if (p.numGun > 1) {
        w.Vector("MACHNGN2", p.gunPosition[1]);
    }
    if (version > 20060804) {
        w.Line("NMACHNGN %d", p.numGun);
    }
    w.Flag("TRSTVCTR", p.thrustVectoring);
    if (p.thrustVectoring == 1) {
        w.Vector("TRSTDIR0", p.thrustDirection0);
        w.Vector("TRSTDIR1", p.thrustDirection1);
    }
    w.Number("PSTMPTCH", p.postStallPitch, "rad");
    w.Number("PSTMYAW_", p.postStallYaw, "rad");
    w.Number("PSTMROLL", p.postStallRoll, "rad");
    w.Full(p.isHelicopter == 1 ? "AIRCLASS HELICOPTER" : "AIRCLASS AIRPLANE");
    w.Line("GUNPOWER %d", p.gunPower);
    if (version > 20050206) {
        w.Flag("BOMINBAY", p.bombInBay);
        w.Number("BMBAYRCS", p.bombBayRadarCrossSection, "");
        w.Line("GUNINTVL %.2lfsec", p.gunInterval);
    }
    w.Full("AUTOCALC");
}

// A node-name line only for a name that is set.
void NodeLine(LineWriter &w, const char *keyword, int i, const AvTurretNode &node)
{
    if (node.name.Strlen() > 0) {
        w.Line("%s %d \"%s\"", keyword, i, node.name.GetArray());
    }
}

void WriteTurretLines(LineWriter &w, const AvAirplaneProperty &p)
{
    w.Line("NMTURRET %d", p.turrets.GetN());
    for (int i = 0; i < p.turrets.GetN(); ++i) {
        const AvTurret &t = p.turrets[i];
        w.Line("TURRETPO %d %.2lfm %.2lfm %.2lfm %.2lfrad %.2lfrad %.2lfrad", i, t.position.x(),
               t.position.y(), t.position.z(), t.attitude.h(), t.attitude.p(), t.attitude.b());
        w.Line("TURRETPT %d %.2lfrad %.2lfrad %.2lfrad", i, t.pitchMin, t.pitchMax, t.pitchNeutral);
        w.Line("TURRETHD %d %.2lfrad %.2lfrad %.2lfrad", i, t.headingMin, t.headingMax, t.headingNeutral);
        w.Line("TURRETAM %d %d", i, t.maxAmmo);
        w.Line("TURRETIV %d %.2lfsec", i, t.interval);
        NodeLine(w, "TURRETNM", i, t.turretNode);
        if ((t.kindMask & AVTURRET_ANTIAIR) != 0) {
            w.Line("TURRETAR %d", i);
        }
        if ((t.kindMask & AVTURRET_ANTIGROUND) != 0) {
            w.Line("TURRETGD %d", i);
        }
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

int AvAirplaneProperty::SaveDataFile(KwArray<KwString> &mainLines, KwArray<KwString> &turretLines,
                                     int version) const
{
    LineWriter main(mainLines, version);
    WriteMainLines(main, *this, version);
    LineWriter turret(turretLines, version);
    WriteTurretLines(turret, *this);
    return 1;
}
