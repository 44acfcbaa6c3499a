/*
 * Writes a simulation as the text that the flight file reader takes back: the version, the fields,
 * the conditions and goal, then the airplanes and ground objects, and last the weapon, explosion,
 * weather and cloud sections. The order carries meaning: fields precede the objects whose motion
 * paths are looked up in them, and the lines after an AIRPLANE or GROUNDOB line belong to that
 * object. Single writes are not checked. The stream's error flag, the flush and the close decide
 * at the end whether the save succeeded.
 */
#include <stdio.h>
#include <string.h>

#include <string>

#include "core/avtext.h"
#include "core/kwlog.h"
#include "geometry/scenery/kwflightfilekeys.h"
#include "simulation/recorder/avflightfile.h"
#include "simulation/objects/avsimconditions.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/recorder/avsimrecorder.h"
#include "simulation/avsimulation.h"
#include "simulation/shared/avweaponstores.h"
#include "simulation/world/avworld.h"
#include "simulation/world/avworldoperations.h"
#include "world/weapons/avexplosionholder.h"
#include "world/weapons/avweaponholder.h"

std::string AvCleanQuotedText(const char *text)
{
    // The result is a copy, as the text behind GetArray may go with the temporary it comes from.
    return AvWordText(text, 0, AVWORD_ALWAYS_QUOTED).GetArray();
}

namespace {

const char *Key(int keyword)
{
    return KwFlightFileKeywordText(keyword);
}

std::string Cleaned(const char *text)
{
    return AvCleanQuotedText(text);
}

// A number with the decimals asked, trailing zeros of the fraction removed
// down to one digit after the point.
std::string Number(double v, int decimals)
{
    char buf[64];
    snprintf(buf, sizeof(buf), "%.*f", decimals, v);
    std::string s(buf);
    // Only a fraction loses zeros: 1.500 becomes 1.5 and 2.000 becomes 2.0, but 100 written
    // without decimals stays 100.
    if (s.find('.') != std::string::npos) {
        while (s.size() >= 2 && s.back() == '0' && s[s.size() - 2] != '.') {
            s.pop_back();
        }
    }
    // A small negative value can round to zero, as -0.04 does with one decimal, and would keep its
    // sign. The zeros are already trimmed, so these two forms are enough.
    return s == "-0.0" ? "0.0" : (s == "-0" ? "0" : s);
}

std::string Join(const std::string &a, const std::string &b)
{
    // The first piece gets no blank before it.
    return a.empty() ? b : a + " " + b;
}

const char *TrueFalse(int v)
{
    return v != 0 ? "TRUE" : "FALSE";
}

// A zero of either sign as 0: turning an attitude back from its vectors on
// reading may give -0, which would print otherwise than the 0 read.
double Zeroed(double v)
{
    // The comparison also holds for -0.0, so the positive literal replaces it.
    return v == 0.0 ? 0.0 : v;
}

void WriteTime(FILE *fp, double t)
{
    // Nine significant digits are kept. Times of 12345.67891 and 12345.67893 both print as
    // 12345.6789, and the reader then drops the later sample.
    fprintf(fp, "%.9g\n", t);
}

void WriteCommon(FILE *fp, const AvExistence &e)
{
    // The reader refuses an IFF outside 0 to 3 and would stop there, so for such a value the line
    // is left out.
    if (0 <= e.iff && e.iff <= 3) {
        fprintf(fp, "%s %d\n", Key(KWFLIGHTKEY_IDENTIFY), e.iff);
    }
    if (e.placement.sceneryId != 0 || e.placement.tag.Strlen() > 0) {
        fprintf(fp, "%s %d \"%s\"\n", Key(KWFLIGHTKEY_IDANDTAG), e.placement.sceneryId,
                Cleaned(e.placement.tag.GetArray()).c_str());
    }
}

void WriteMotionPath(FILE *fp, const AvExistence &e)
{
    if (e.path.motionPath != nullptr) {
        // The path is named by its tag, which the reader looks up in the fields loaded so far.
        fprintf(fp, "%s \"%s\" %s\n", Key(KWFLIGHTKEY_MOTNPATH), Cleaned(e.path.motionPath->GetTag()).c_str(),
                TrueFalse(e.path.motionPathOption));
    }
}

// x y z with the position decimals, heading pitch bank with the attitude's.
std::string PoseLine(const float pose[6], int positionDecimals, int attitudeDecimals)
{
    std::string line;
    for (int i = 0; i < 6; ++i) {
        line = Join(line, Number(pose[i], i < 3 ? positionDecimals : attitudeDecimals));
    }
    return line;
}

// A sample is four lines: the time, the pose with g, eighteen whole numbers and the turrets. This
// is the version 3 layout, and FlightSample reads the numbers in the same order.
void WriteFlightSample(FILE *fp, const AvFlightRecord &r, double t, const AvFlightFilePrecision &p)
{
    WriteTime(fp, t);
    const float pose[] = {r.x, r.y, r.z, r.heading, r.pitch, r.bank};
    fprintf(fp, "%s\n", Join(PoseLine(pose, p.flightPosition, p.flightAttitude), Number(r.g, 1)).c_str());
    fprintf(fp, "%d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d\n", r.state, r.variableGeometryWing,
            r.spoiler, r.landingGear, r.flap, r.wheelBrake, r.smoke, r.highG, r.flags, r.strength, r.throttle,
            r.elevator, r.aileron, r.rudder, r.elevatorTrim, r.thrustVector, r.thrustReverser, r.bombBayDoor);
    // The line is written even without turrets, as a lone 0, because the reader expects it in each
    // version 3 sample.
    std::string turrets = std::to_string(r.turrets.GetN());
    for (int i = 0; i < r.turrets.GetN(); ++i) {
        turrets += " " + Number(r.turrets[i].heading, p.flightAttitude) + " " +
                   Number(r.turrets[i].pitch, p.flightAttitude) + " " + std::to_string(r.turrets[i].stateWord);
    }
    fprintf(fp, "%s\n", turrets.c_str());
}

void WriteGroundSample(FILE *fp, const AvGroundRecord &r, double t, const AvFlightFilePrecision &p)
{
    WriteTime(fp, t);
    const float pose[] = {r.x, r.y, r.z, r.heading, r.pitch, r.bank};
    fprintf(fp, "%s\n%d %d\n", PoseLine(pose, p.groundPosition, p.groundAttitude).c_str(), r.state, r.strength);
    const float *mounts[] = {r.gunAttitude, r.missileAttitude, r.cannonAttitude};
    for (const float *m : mounts) {
        fprintf(fp, "%.2f %.2f %.2f ", m[0], m[1], m[2]);
    }
    // These zeros bring the line to twelve numbers. The reader allows for them and uses the first
    // nine.
    fprintf(fp, "0 0 0\n");
}

template <class T, class Writer>
void WriteRecord(FILE *fp, AvRecord<T> *record, const char *keyword, int version, Writer write,
                 const AvFlightFilePrecision &p)
{
    // Without a record there is no header line either.
    if (record == nullptr) {
        return;
    }
    // The reader takes this many samples and then expects a keyword, so the count must match the
    // samples written below.
    fprintf(fp, "%s %d %d\n", keyword, record->GetNumElement(), version);
    for (int i = 0; i < record->GetNumElement(); ++i) {
        double t;
        const T *sample = record->GetElement(t, i);
        write(fp, *sample, t, p);
    }
}

void WriteAirplane(FILE *fp, const AvAutopilotSimulation &pilots, const AvAirplane *player, const AvAirplane &a,
                   const AvFlightFilePrecision &p)
{
    fprintf(fp, "%s \"%s\" %s\n", Key(KWFLIGHTKEY_AIRPLANE), Cleaned(a.GetProperty().GetIdentifier()).c_str(),
            TrueFalse(&a == player));
    if (a.placement.startPosition.Strlen() > 0) {
        fprintf(fp, "%s %d \"%s\"\n", Key(KWFLIGHTKEY_STARTPOS), a.placement.startFieldId,
                Cleaned(a.placement.startPosition.GetArray()).c_str());
    }
    WriteCommon(fp, a);
    // WriteCommon has already written this tag in the IDANDTAG line. The reader stores both in the
    // same place, so they must agree.
    if (a.placement.tag.Strlen() > 0) {
        fprintf(fp, "%s \"%s\"\n", Key(KWFLIGHTKEY_USERNAME), Cleaned(a.placement.tag.GetArray()).c_str());
    }
    if (a.primaryTarget) {
        fprintf(fp, "%s\n", Key(KWFLIGHTKEY_ARTARGET));
    }
    for (int i = 0; i < a.GetCommands().GetN(); ++i) {
        // The command stands without added quotation marks, since the reader takes the whole rest
        // of the line.
        fprintf(fp, "%s %s\n", Key(KWFLIGHTKEY_AIRPCMND), Cleaned(a.GetCommands().Get(i)).c_str());
    }
    WriteMotionPath(fp, a);
    if (a.GetAutopilot() != nullptr) {
        a.GetAutopilot()->SaveIntentionBlock(fp, &pilots);
    }
    // The 3 must match the layout of WriteFlightSample, as the reader chooses its line widths by
    // it.
    WriteRecord(fp, a.GetRecord(), Key(KWFLIGHTKEY_NUMRECOR), 3, WriteFlightSample, p);
}

void WriteGround(FILE *fp, const AvGround &g, const AvFlightFilePrecision &p)
{
    fprintf(fp, "%s \"%s\"\n", Key(KWFLIGHTKEY_GROUNDOB), Cleaned(g.GetProperty().GetIdentifier()).c_str());
    WriteCommon(fp, g);
    for (int i = 0; i < g.GetCommands().GetN(); ++i) {
        fprintf(fp, "%s %s\n", Key(KWFLIGHTKEY_GRNDCMND), Cleaned(g.GetCommands().Get(i)).c_str());
    }
    WriteMotionPath(fp, g);
    const KwVec3 &pos = g.GetSetPosition();
    const KwAttitude &att = g.GetSetAttitude();
    // The units are written with the numbers, metres here and radians for the attitude.
    fprintf(fp, "%s %.9gm %.9gm %.9gm\n", Key(KWFLIGHTKEY_GNDPOSIT), Zeroed(pos.x()), Zeroed(pos.y()), Zeroed(pos.z()));
    fprintf(fp, "%s %.9grad %.9grad %.9grad\n", Key(KWFLIGHTKEY_GNDATTIT), Zeroed(att.h()), Zeroed(att.p()),
            Zeroed(att.b()));
    if (g.primaryTarget) {
        fprintf(fp, "%s\n", Key(KWFLIGHTKEY_PRTARGET));
    }
    // Printed unsigned, so flags with the top bit set do not come out negative. The reader reads
    // them unsigned and casts back to int.
    fprintf(fp, "%s %u\n", Key(KWFLIGHTKEY_GNDFLAGS), (unsigned)g.objectFlags);
    // Version 1 tells the reader that the gun, missile and cannon attitudes are stored apart.
    WriteRecord(fp, g.GetRecord(), Key(KWFLIGHTKEY_NUMGDREC), 1, WriteGroundSample, p);
}

}  // namespace

int AvSimRecorder::SaveFlight(FILE *fp, const AvFlightFilePrecision &p)
{
    const AvWeather &weather = conditions.GetWeather();
    const AvClouds &clouds = conditions.GetClouds();
    const AvSolidClouds &solidClouds = conditions.GetSolidClouds();
    const int environment = conditions.GetEnvironment();
    // The FALSE at the end of the line keeps the field from loading its own objects on reading.
    // The ground objects of the simulation have their own lines below and would otherwise appear
    // twice.
    for (const AvField *f = objects.FindNextField(nullptr); f != nullptr; f = objects.FindNextField(f)) {
        const KwVec3 &x = f->GetPosition();
        const KwAttitude &a = f->GetAttitude();
        fprintf(fp, "%s %s %.9g %.9g %.9g %.9g %.9g %.9g FALSE\n", Key(KWFLIGHTKEY_FIELDNAM), f->name.GetArray(),
                x.x(), x.y(), x.z(), a.h(), a.p(), a.b());
    }
    // For another value no line is written, and the reader then leaves its environment alone.
    if (environment == 0 || environment == 1) {
        fprintf(fp, "%s %s\n", Key(KWFLIGHTKEY_ENVIRONM), environment == 1 ? "NIGHT" : "DAY");
    }
    fprintf(fp, "%s %s\n", Key(KWFLIGHTKEY_ALLOWAAM), TrueFalse(conditions.GetAllowAAM() == 1));
    goal.Save(fp);
    for (const AvAirplane *a = objects.FindNextAirplane(nullptr); a != nullptr; a = objects.FindNextAirplane(a)) {
        WriteAirplane(fp, pilots, objects.GetPlayerAirplane(), *a, p);
    }
    for (const AvGround *g = objects.FindNextGround(nullptr); g != nullptr; g = objects.FindNextGround(g)) {
        WriteGround(fp, *g, p);
    }
    // Either store may be absent, and its section is then left out.
    if (stores.weapons != nullptr) {
        stores.weapons->SaveRecord(fp, objects, p.weaponPosition, p.weaponAttitude);
    }
    if (stores.explosions != nullptr) {
        stores.explosions->SaveRecord(fp, objects);
    }
    weather.Save(fp);
    // Clouds that are not ready get no section.
    if (clouds.IsReady()) {
        clouds.SaveSection(fp);
    }
    if (solidClouds.IsReady()) {
        solidClouds.SaveSection(fp);
    }
    // The error flag stays set once a write fails, so one look here covers all the lines above.
    return ferror(fp) ? 0 : 1;
}

int AvSaveFlightFile(const AvWorld &world, const char *fileName, const AvFlightFilePrecision &precision)
{
    AvSimulation *simulation = world.GetSimulation();
    if (simulation == nullptr) {
        return 0;
    }
    // Opening empties an existing file at once, before it is known whether the save will succeed.
    FILE *fp = fopen(fileName, "w");
    if (fp == nullptr) {
        return 0;
    }
    // The version comes first, so that a reader too old for the file refuses it before it adds
    // anything.
    fprintf(fp, "%s %d\n", Key(KWFLIGHTKEY_ZAVVERSI), AVFLIGHTFILE_VERSION);
    // A full or lost medium shows at any of these: the save then fails
    // rather than leave a cut file reported as written.
    int ok = simulation->SaveFlight(fp, precision);
    // The flush brings out errors still hidden in the buffer. From here on ok can only fall to 0,
    // and the file is closed whether or not the save failed.
    ok = fflush(fp) == 0 && !ferror(fp) ? ok : 0;
    ok = fclose(fp) == 0 ? ok : 0;
    if (ok != 1) {
        KwLog(KWLOG_ERROR, "Cannot write the flight file %s\n", fileName);
    }
    return ok;
}
