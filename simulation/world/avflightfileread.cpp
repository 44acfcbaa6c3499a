/*
 * Reads a flight file line by line into a prepared simulation. The first word of a line picks its
 * handler, and lines about an object apply to the airplane or ground object that the last AIRPLANE
 * or GROUNDOB line made. Records, intentions and sections take their further lines from the same
 * stream, so each handler must leave it at the start of the next keyword line. The first refused
 * line ends the read with 0, and what was added before it stays. After a complete read, the new
 * airplanes are put at their start positions.
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <unordered_set>

#include "core/kwlog.h"
#include "core/kwreadtext.h"
#include "geometry/scenery/kwflightfilekeys.h"
#include "simulation/avsimulation.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/weapons/avexplosionholder.h"
#include "world/data/avflightconfig.h"
#include "world/weapons/avweaponholder.h"
#include "simulation/recorder/avflightfile.h"
#include "simulation/avintentionhook.h"
#include "simulation/world/avworld.h"
#include "simulation/world/avworldoperations.h"

namespace {

// The turret line takes one count and three numbers per turret, which sets the size of the number
// arrays in the sample readers.
enum { MAX_WORDS = 32, MAX_NUMBERS = 3 + 3 * AVFLIGHTFILE_MAX_TURRETS };

// The text after the keyword and one blank.
const char *RestOfLine(const char *line)
{
    // A keyword with nothing after it gives the empty text at the terminator, not null. Further
    // blanks after the first stay in the result.
    const char *s = line;
    while (*s != 0 && *s != ' ' && *s != '\t') {
        ++s;
    }
    return *s != 0 ? s + 1 : s;
}

// The counts include the keyword, so 4 for GNDPOSIT means three coordinates. ObjectLine checks
// this before its cases index words, so a new case that reads words[2] needs an entry of 3 here.
int WordsNeeded(int k)
{
    switch (k) {
    case KWFLIGHTKEY_IDENTIFY: case KWFLIGHTKEY_USERNAME: case KWFLIGHTKEY_GNDFLAGS:
        return 2;
    case KWFLIGHTKEY_STARTPOS: case KWFLIGHTKEY_NUMRECOR: case KWFLIGHTKEY_NUMGDREC: case KWFLIGHTKEY_MOTNPATH:
    case KWFLIGHTKEY_IDANDTAG:
        return 3;
    case KWFLIGHTKEY_GNDPOSIT: case KWFLIGHTKEY_GNDATTIT:
        return 4;
    }
    return 1;
}

// An option word of the field line: "IFF:13" or "IFF:" and then "13".
const char *OptionValue(int &i, int n, char *words[], const char *option)
{
    // In the two-word form i moves on to the value, so the caller's loop does not take the value
    // for an option. An option at the end of the line with no value gives an empty text, while
    // null means another option.
    const size_t len = strlen(option);
    if (strncmp(words[i], option, len) != 0) {
        return nullptr;
    }
    if (words[i][len] == 0 && i + 1 < n) {
        return words[++i];
    }
    return words[i] + len;
}

// The state of one read. An object serves one file, since the line count and the list of added
// airplanes are not reset.
class FlightFileReader
{
public:
    // The path is kept as a pointer, so the caller's file name must outlive the reader. The
    // placement is turned into a matrix once and then applied to each GNDPOSIT and GNDATTIT line.
    FlightFileReader(AvWorld &w, AvSimulation &s, const char *fileName, const KwVec3 &p, const KwAttitude &a,
                     int staticFile)
        : world(w), sim(s), path(fileName), offset(AvPlacementMatrix(p, a)), staticObjects(staticFile)
    {
        const char *slash = strrchr(fileName, '/');
        const char *backslash = strrchr(fileName, '\\');
        const char *end = slash > backslash ? slash : backslash;
        // The separator itself is kept: "missions/a.txt" gives "missions/", and a bare file name
        // gives an empty folder.
        folder.assign(fileName, end != nullptr ? end + 1 - fileName : 0);
    }
    int Read(FILE *fp);
    void SettleAdded();

private:
    AvWorld &world;
    AvSimulation &sim;
    const char *path;
    std::string folder;  // of the file, up to its last separator
    KwMatrix4x4 offset;
    // Not 0 for a file that may not add a field.
    int staticObjects;
    // Borrowed from the caller of Read, which also closes it.
    FILE *fp = nullptr;
    int lineNo = 0;
    // At most one of airplane and ground is set, as making either kind clears the other. Both are
    // null before the first object and after a creation that failed.
    AvAirplane *airplane = nullptr;
    AvGround *ground = nullptr;
    KwArray<unsigned> added;  // search keys of the airplanes this read made

    int Refuse(const char *fmt, const char *text);
    int Line(int n, char *words[], const char *line);
    int ObjectLine(int k, int n, char *words[], const char *line);
    int FieldLine(int n, char *words[]);
    int AddAirplaneLine(int n, char *words[]);
    int AddGroundLine(int n, char *words[]);
    int SectionLine(int k);
    int PlaceGround(int k, int n, char *words[]);
    int MotionPath(int n, char *words[]);
    int NumberLine(double v[], int min, int max);
    int IntentionBlock(const char *line);
    template <class T>
    int RecordBlock(AvRecord<T> &record, int count, int version, int (FlightFileReader::*sample)(T &, double &, int));
    int FlightSample(AvFlightRecord &r, double &t, int version);
    int GroundSample(AvGroundRecord &r, double &t, int version);
};

// The format must hold one %s for the text. The result is 0 so that a handler can report and give
// up in one return.
int FlightFileReader::Refuse(const char *fmt, const char *text)
{
    KwLogLineAt(KWLOG_ERROR, path, lineNo, fmt, text);
    return 0;
}

// A blank line is counted but not handled, which keeps the line numbers in messages true to the
// file.
int FlightFileReader::Read(FILE *file)
{
    fp = file;
    KwString line;
    while (KwReadDataLine(line, fp) != nullptr) {
        ++lineNo;
        KwLineWords words(line.GetArray(), KwDataWords(MAX_WORDS));
        if (words.Count() > 0 && Line(words.Count(), words.Words(), line.GetArray()) != 1) {
            return 0;
        }
    }
    return 1;
}

// A line of numbers only; 0 after a message when it has fewer than min or
// more than max, or a word that is no number or one that the record's fixed
// form could not write back (KwReadFixedReal).
int FlightFileReader::NumberLine(double v[], int min, int max)
{
    // The numbers are stored before their count is checked, so v must have room for MAX_NUMBERS
    // even when max is 1.
    KwString line;
    if (KwReadDataLine(line, fp) == nullptr) {
        ++lineNo;
        return Refuse("The file ends inside a record%s.", "");
    }
    ++lineNo;
    KwLineWords numbers(line.GetArray(), KwDataWords(MAX_NUMBERS));
    const int n = numbers.Count();
    for (int i = 0; i < n; ++i) {
        if (KwReadFixedReal(v[i], numbers.Word(i)) != 1) {
            // Refuse gives 0, so a bad line gives -1 and the end of the file gives 0. Callers that
            // compare with the count they expect take both as failure.
            return Refuse("Not a number in a record line:%s", line.GetArray()) - 1;
        }
    }
    if (n < min || n > max) {
        return Refuse("Wrong count of numbers in a record line:%s", line.GetArray()) - 1;
    }
    return n;
}

// A result of 1 lets the read go on, even where the line was only skipped or warned about.
int FlightFileReader::Line(int n, char *words[], const char *line)
{
    const int k = KwFindFlightFileKeyword(words[0]);
    switch (k) {
    case -1:
        return Refuse("Unrecognized:%s", line);
    case KWFLIGHTKEY_REM: case KWFLIGHTKEY_MESSAGE_: case KWFLIGHTKEY_CAMERA__: case KWFLIGHTKEY_SHOWINFO:
    case KWFLIGHTKEY_EXTRAFNC:
        return 1;
    case KWFLIGHTKEY_PLAYRPLN: case KWFLIGHTKEY_PLAYRPOS:
        KwLogAt(KWLOG_WARNING, path, lineNo, "The command %s is no longer supported.\n", KwFlightFileKeywordText(k));
        return 1;
    case KWFLIGHTKEY_GDINTENT:
        KwLogAt(KWLOG_WARNING, path, lineNo, "%s", "GDINTENT is not implemented yet.\n");
        return 1;
    // An equal or older version passes, and so does a line without a number.
    case KWFLIGHTKEY_ZAVVERSI:
        return (n >= 2 && atol(words[1]) > AVFLIGHTFILE_VERSION)
                   ? Refuse("%s", "ZAV version is newer than the version\nof this executable.\n"
                                  "Please download the newest version.")
                   : 1;
    case KWFLIGHTKEY_FIELDNAM:
        return FieldLine(n, words);
    case KWFLIGHTKEY_AIRPLANE:
        return AddAirplaneLine(n, words);
    case KWFLIGHTKEY_GROUNDOB:
        return AddGroundLine(n, words);
    case KWFLIGHTKEY_ALLOWAAM:
        // The result of SetAllowAAM becomes the result of the line, so a value other than 1 would
        // end the read.
        return n >= 2 ? sim.SetAllowAAM(AvCmdTrueFalse(words[1])) : Refuse("Too few words:%s", line);
    case KWFLIGHTKEY_ENVIRONM:
        // Any other word leaves the environment as it is and is no error.
        if (n >= 2 && strcmp(words[1], "DAY") == 0) {
            sim.SetEnvironment(0);
        } else if (n >= 2 && strcmp(words[1], "NIGHT") == 0) {
            sim.SetEnvironment(1);
        }
        return 1;
    case KWFLIGHTKEY_WEATHERX: case KWFLIGHTKEY_CLOUDCFG: case KWFLIGHTKEY_SLDCLOUD:
    case KWFLIGHTKEY_BULRECOR: case KWFLIGHTKEY_EXPRECOR:
        return SectionLine(k);
    case KWFLIGHTKEY_MSSNGOAL:
        return sim.GetMissionGoal().ReadLine(line, folder.c_str()) == 1
                   ? 1
                   : Refuse("Error in mission goal description:%s", line);
    case KWFLIGHTKEY_INTENTIO:
        return IntentionBlock(line);
    default:
        return ObjectLine(k, n, words, line);
    }
}

// Lines about the current airplane or ground object; a line that needs one
// while there is none is refused.
int FlightFileReader::ObjectLine(int k, int n, char *words[], const char *line)
{
    // This comes first because the cases below use words[1] to words[3] without looking at n.
    if (n < WordsNeeded(k)) {
        return Refuse("Too few words:%s", line);
    }
    const int forAirplane = k == KWFLIGHTKEY_STARTPOS || k == KWFLIGHTKEY_NUMRECOR || k == KWFLIGHTKEY_AIRPCMND ||
                            k == KWFLIGHTKEY_USERNAME || k == KWFLIGHTKEY_ARTARGET;
    const int forGround = k == KWFLIGHTKEY_NUMGDREC || k == KWFLIGHTKEY_GRNDCMND || k == KWFLIGHTKEY_GNDPOSIT ||
                          k == KWFLIGHTKEY_GNDATTIT || k == KWFLIGHTKEY_PRTARGET || k == KWFLIGHTKEY_GNDFLAGS;
    AvExistence *current = airplane != nullptr ? static_cast<AvExistence *>(airplane) : ground;
    // The last test covers the lines that suit either kind, such as IDENTIFY and MOTNPATH. As both
    // pointers are null after a failed creation, the first such line that follows it is refused
    // and ends the read.
    if ((forAirplane && airplane == nullptr) || (forGround && ground == nullptr) || current == nullptr) {
        return Refuse("No object for the line:%s", line);
    }
    switch (k) {
    case KWFLIGHTKEY_STARTPOS:
        // The start position is only noted here. SettleAdded applies it once the whole file is
        // read.
        airplane->placement.startFieldId = KwReadInteger(words[1]);
        airplane->placement.startPosition.Set(words[2]);
        return 1;
    case KWFLIGHTKEY_IDENTIFY:
        // The writer has a line for IFF 0 to 3 only.
        if (KwReadWholeNumber(current->iff, words[1], 0, 3) != 1) {
            return Refuse("An IFF outside 0 to 3:%s", line);
        }
        return 1;
    case KWFLIGHTKEY_NUMRECOR:
        // The version indexes the four widths in FlightSample, so 3 is the highest it can take.
        // RecordBlock refuses the negative ones.
        if (KwReadInteger(words[2]) > 3) {
            return Refuse("Unknown flight-record version:%s", line);
        }
        return RecordBlock(*airplane->MakeRecord(), KwReadInteger(words[1]), KwReadInteger(words[2]),
                           &FlightFileReader::FlightSample);
    case KWFLIGHTKEY_NUMGDREC:
        if (KwReadInteger(words[2]) > 1) {
            return Refuse("Unknown ground-record version:%s", line);
        }
        return RecordBlock(*ground->MakeRecord(), KwReadInteger(words[1]), KwReadInteger(words[2]),
                           &FlightFileReader::GroundSample);
    case KWFLIGHTKEY_AIRPCMND:
        // The command is taken from the raw line, not from the split words, so its own blanks
        // survive.
        airplane->AddCommand(RestOfLine(line));
        return 1;
    case KWFLIGHTKEY_GRNDCMND:
        ground->SendCommand(RestOfLine(line));
        return 1;
    case KWFLIGHTKEY_GNDPOSIT: case KWFLIGHTKEY_GNDATTIT:
        return PlaceGround(k, n, words);
    case KWFLIGHTKEY_PRTARGET: case KWFLIGHTKEY_ARTARGET:
        current->primaryTarget = 1;
        return 1;
    case KWFLIGHTKEY_USERNAME:
        // IDANDTAG sets the same tag, so the later of the two lines counts.
        airplane->placement.tag.Set(words[1]);
        return 1;
    case KWFLIGHTKEY_GNDFLAGS:
        ground->objectFlags = (int)KwReadUnsigned(words[1]);
        return 1;
    case KWFLIGHTKEY_MOTNPATH:
        return MotionPath(n, words);
    case KWFLIGHTKEY_IDANDTAG:
        current->placement.sceneryId = KwReadInteger(words[1]);
        current->placement.tag.Set(words[2]);
        return 1;
    }
    return Refuse("Unrecognized:%s", line);
}

// The block's autopilot flies the current airplane; one it already had is
// replaced.
int FlightFileReader::IntentionBlock(const char *line)
{
    if (airplane == nullptr) {
        return Refuse("No object for the line:%s", line);
    }
    // When the block cannot be read, the airplane keeps the autopilot it had.
    AvAutopilot *made = nullptr;
    if (avIntentionReader.Get().ReadIntention(made, fp, path, lineNo) != KWOK) {
        return 0;
    }
    airplane->SetAutopilot(made);
    return 1;
}

// The section readers take their own lines, count them and name the file
// and line in their messages.
int FlightFileReader::SectionLine(int k)
{
    switch (k) {
    case KWFLIGHTKEY_WEATHERX:
        return sim.LoadWeatherSection(fp, path, lineNo);
    case KWFLIGHTKEY_CLOUDCFG:
        return sim.LoadCloudSection(fp, path, lineNo);
    case KWFLIGHTKEY_SLDCLOUD:
        return sim.LoadSolidCloudSection(fp, path, lineNo);
    case KWFLIGHTKEY_BULRECOR:
        return sim.LoadWeaponRecord(fp, path, lineNo);
    }
    // EXPRECOR has no case of its own and ends here. A section key added in Line needs a case
    // above, or its lines would be read as explosions.
    return sim.LoadExplosionRecord(fp, path, lineNo);
}

// The words are the keyword, the name, six numbers in words[2] to words[7], an optional load flag
// in words[8] and options from words[9] on.
int FlightFileReader::FieldLine(int n, char *words[])
{
    if (staticObjects) {
        return Refuse("%s", "A static-object file cannot add a field.");
    }
    double v[6];
    // A short line fills only part of v. The check of n below returns before the unset rest is
    // used.
    for (int i = 0; i < 6 && i + 2 < n; ++i) {
        if (KwReadFixedReal(v[i], words[i + 2]) != 1) {
            return Refuse("Not a number in the field line:%s", words[i + 2]);
        }
    }
    if (n < 8) {
        return Refuse("Too few words in the field line of %s", words[1]);
    }
    // Without an IFF option all bits stay set.
    unsigned mask = ~0u;
    int groundFire = 1;
    for (int i = 9; i < n; ++i) {
        const char *value;
        if ((value = OptionValue(i, n, words, "IFF:")) != nullptr) {
            mask = 0;
            // Each digit is one IFF and sets one bit: "IFF:13" sets bits 1 and 3, which gives 2 +
            // 8 = 10. It is not read as thirteen, and the first character that is no digit ends
            // the list.
            for (const char *d = value; *d >= '0' && *d <= '9'; ++d) {
                mask |= 1u << (*d - '0');
            }
        } else if ((value = OptionValue(i, n, words, "GNDFIRE:")) != nullptr) {
            groundFire = AvCmdTrueFalse(value);
        }
    }
    // A line that ends after the six numbers loads the field's objects.
    const int loadObjects = n >= 9 ? AvCmdTrueFalse(words[8]) : 1;
    world.AddField(words[1], KwVec3(v[0], v[1], v[2]), KwAttitude(v[3], v[4], v[5]), loadObjects, mask);
    if (groundFire == 0) {
        world.DisableGroundFire();
    }
    return 1;
}

int FlightFileReader::AddAirplaneLine(int n, char *words[])
{
    // The old ground object is dropped even if the creation fails, so that later lines cannot
    // change the wrong object.
    ground = nullptr;
    airplane = n >= 3 ? world.AddAirplane(words[1], AvCmdTrueFalse(words[2]), 0) : nullptr;
    if (airplane == nullptr) {
        KwLogAt(KWLOG_ERROR, path, lineNo, "Cannot create an airplane %s\n", n >= 2 ? words[1] : "");
        // A failed creation is logged but does not itself end the read.
        return 1;
    }
    // The key marks the airplane as one of this read for SettleAdded.
    added.Append(airplane->GetSearchKey());
    return 1;
}

int FlightFileReader::AddGroundLine(int n, char *words[])
{
    // Ground objects are not put in the added list, as their place comes from their own GNDPOSIT
    // and GNDATTIT lines.
    airplane = nullptr;
    ground = n >= 2 ? world.AddGround(words[1], 0) : nullptr;
    if (ground == nullptr) {
        KwLogAt(KWLOG_ERROR, path, lineNo, "Cannot create a ground object %s\n", n >= 2 ? words[1] : "");
    }
    return 1;
}

int FlightFileReader::PlaceGround(int k, int n, char *words[])
{
    if (k == KWFLIGHTKEY_GNDPOSIT) {
        KwVec3 p;
        if (AvParseVec3(p, n, words) != 1) {
            return Refuse("Bad position:%s", words[1]);
        }
        KwVec3 placed;
        // The weight 1.0 makes the matrix turn and shift the point. The directions below use 0.0,
        // which leaves out the shift.
        offset.Transform(placed, p, 1.0);
        ground->SetPosition(placed);
        return 1;
    }
    KwAttitude a;
    if (AvParseAttitude(a, n, words) != 1) {
        return Refuse("Bad attitude:%s", words[1]);
    }
    // Heading, pitch and bank cannot simply be added to those of the placement. The forward and up
    // axes are turned instead, and the angles are taken back from the two.
    KwVec3 forward, up;
    offset.Transform(forward, a * KwVec3(0, 0, 1), 0.0);
    offset.Transform(up, a * KwVec3(0, 1, 0), 0.0);
    a.AlignToForwardAndUp(forward, up);
    ground->SetAttitude(a);
    return 1;
}

int FlightFileReader::MotionPath(int, char *words[])
{
    // Only fields already added are searched, so the field line must come before this one. The
    // first field that has the tag wins, and its first point set is used.
    for (AvField *f = sim.FindNextField(nullptr); f != nullptr; f = sim.FindNextField(f)) {
        KwSceneryPointSetList sets;
        if (f->GetPointSetsByTag(sets, words[1]) == 1 && sets.GetN() > 0) {
            AvExistence *current = airplane != nullptr ? static_cast<AvExistence *>(airplane) : ground;
            current->path.motionPath = sets[0];
            current->path.motionPathOption = AvCmdTrueFalse(words[2]);
            return 1;
        }
    }
    // A tag that no field knows leaves the path unset and the read goes on.
    return 1;
}

// Samples not later than the newest one held are dropped.
template <class T>
void AppendForced(AvRecord<T> &record, const T &sample, double t)
{
    double last;
    // An empty record takes any sample, and last is not looked at then. Samples at 1.0, 1.0, 0.5
    // and 2.0 leave those at 1.0 and 2.0, so the times held rise strictly.
    if (record.GetLastElement(last) == nullptr || t > last) {
        record.AddElement(sample, t);
    }
}

// Samples read one by one: a count larger than the file ends at the end of
// the file, with a message, and nothing is reserved for it beforehand.
template <class T>
int FlightFileReader::RecordBlock(AvRecord<T> &record, int count, int version,
                                  int (FlightFileReader::*sample)(T &, double &, int))
{
    // A negative version would index before the width table in FlightSample. The upper limit is
    // checked in ObjectLine for each kind of record.
    if (count < 0 || version < 0) {
        return Refuse("Bad record count or version%s", "");
    }
    for (int i = 0; i < count; ++i) {
        T r;
        double t;
        if ((this->*sample)(r, t, version) != 1) {
            // The samples read before the bad one stay in the record.
            return 0;
        }
        AppendForced(record, r, t);
    }
    return 1;
}

int FlightFileReader::FlightSample(AvFlightRecord &r, double &t, int version)
{
    // The count of whole numbers in a sample, indexed by version.
    static const int intCount[4] = {10, 15, 18, 18};
    double v[MAX_NUMBERS];
    if (NumberLine(v, 1, 1) != 1) {
        return 0;
    }
    t = v[0];
    const int values = version == 0 ? 6 : 7;
    if (NumberLine(v, values, values) != values) {
        return 0;
    }
    // Version 0 has no seventh number, so g gets 10000 instead of what v[6] happens to hold.
    float *pose[] = {&r.x, &r.y, &r.z, &r.heading, &r.pitch, &r.bank, &r.g};
    for (int i = 0; i < 7; ++i) {
        *pose[i] = i < values ? (float)v[i] : 10000.0f;
    }
    if (NumberLine(v, intCount[version], intCount[version]) != intCount[version]) {
        return 0;
    }
    // Numbers that an older version lacks stay 0: version 0 gives ten, so everything from the
    // throttle on is 0.
    int n[18] = {0};
    for (int i = 0; i < intCount[version]; ++i) {
        n[i] = (int)v[i];
    }
    // In version 0 the ninth number only tells zero from not zero, so it is reduced to the lowest
    // bit of the flags.
    if (version == 0) {
        n[8] = n[8] != 0 ? 1 : 0;
    }
    // The order is that of WriteFlightSample, and both must change together. The casts cut to the
    // width of the field: 300 in an unsigned char becomes 44.
    r.state = (unsigned char)n[0];
    r.variableGeometryWing = (unsigned char)n[1];
    r.spoiler = (unsigned char)n[2];
    r.landingGear = (unsigned char)n[3];
    r.flap = (unsigned char)n[4];
    r.wheelBrake = (unsigned char)n[5];
    r.smoke = (unsigned char)n[6];
    r.highG = (unsigned char)n[7];
    r.flags = (unsigned short)n[8];
    r.strength = (signed char)n[9];
    r.throttle = (unsigned char)n[10];
    r.elevator = (signed char)n[11];
    r.aileron = (signed char)n[12];
    r.rudder = (signed char)n[13];
    r.elevatorTrim = (signed char)n[14];
    r.thrustVector = (unsigned char)n[15];
    r.thrustReverser = (unsigned char)n[16];
    r.bombBayDoor = (unsigned char)n[17];
    // Older versions have no turret line. Reading one would swallow the time of the next sample.
    if (version < 3) {
        return 1;
    }
    const int got = NumberLine(v, 1, MAX_NUMBERS);
    const int turrets = got >= 1 ? (int)v[0] : -1;
    // The line must hold just what its count announces: 2 turrets need 1 + 6 = 7 numbers. This is
    // checked before anything is allocated, and a negative got was already reported by NumberLine.
    if (turrets < 0 || turrets > AVFLIGHTFILE_MAX_TURRETS || got != 1 + 3 * turrets) {
        return got < 0 ? 0 : Refuse("Bad turret line%s", "");
    }
    r.turrets.Alloc(turrets);
    for (int i = 0; i < turrets; ++i) {
        // Turret 1 takes v[4], v[5] and v[6].
        r.turrets[i].heading = (float)v[1 + 3 * i];
        r.turrets[i].pitch = (float)v[2 + 3 * i];
        r.turrets[i].stateWord = (unsigned)v[3 + 3 * i];
    }
    return 1;
}

// Version 1 keeps the three mount attitudes apart; version 0 has one for all.
int FlightFileReader::GroundSample(AvGroundRecord &r, double &t, int version)
{
    double v[MAX_NUMBERS];
    if (NumberLine(v, 1, 1) != 1) {
        return 0;
    }
    t = v[0];
    if (NumberLine(v, 6, 6) != 6) {
        return 0;
    }
    float *pose[] = {&r.x, &r.y, &r.z, &r.heading, &r.pitch, &r.bank};
    for (int i = 0; i < 6; ++i) {
        *pose[i] = (float)v[i];
    }
    if (NumberLine(v, 2, 2) != 2) {
        return 0;
    }
    r.state = (unsigned char)v[0];
    r.strength = (unsigned char)v[1];
    const int mounts = version == 1 ? 9 : 3;
    // Up to 12 numbers are accepted because WriteGroundSample puts three zeros after the nine. The
    // extra ones are not used.
    if (NumberLine(v, mounts, 12) < mounts) {
        return 0;
    }
    for (int i = 0; i < 3; ++i) {
        // For i = 2, version 1 takes v[2], v[5] and v[8], while version 0 takes v[2] for all three
        // mounts.
        r.gunAttitude[i] = (float)v[i];
        r.missileAttitude[i] = (float)v[version == 1 ? 3 + i : i];
        r.cannonAttitude[i] = (float)v[version == 1 ? 6 + i : i];
    }
    return 1;
}

// Only the airplanes of this read: those of an earlier read fly on.
void FlightFileReader::SettleAdded()
{
    // One walk over the airplanes: looking each key up would cost the
    // square of a file's airplanes.
    std::unordered_set<unsigned> keys;
    for (int i = 0; i < added.GetN(); ++i) {
        keys.insert(added[i]);
    }
    for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
        if (keys.count(a->GetSearchKey()) == 0) {
            continue;
        }
        // An airplane without a STARTPOS line is not moved.
        if (a->placement.startPosition.Strlen() > 0) {
            world.SettleAirplane(*a, a->placement.startFieldId, a->placement.startPosition.GetArray());
        }
        // The commands were given while the file was still being read, before the airplane had its
        // place, so they are sent again after it is settled.
        a->ResendCommands();
    }
}

}  // namespace

// Gives 1 when the whole file was read. A missing simulation or a file that cannot be opened gives
// 0 without a message from here.
int AvReadFlightFile(AvWorld &world, const char *fileName, const KwVec3 &offsetPosition,
                     const KwAttitude &offsetAttitude, int staticObjects)
{
    AvSimulation *simulation = world.GetSimulation();
    if (simulation == nullptr) {
        return 0;
    }
    FILE *fp = fopen(fileName, "r");
    if (fp == nullptr) {
        return 0;
    }
    FlightFileReader reader(world, *simulation, fileName, offsetPosition, offsetAttitude, staticObjects);
    const int ok = reader.Read(fp);
    fclose(fp);
    // Settling waits for the end of the file, so a start position may belong to a field whose line
    // comes after the airplane.
    if (ok == 1) {
        reader.SettleAdded();
    }
    return ok;
}

int AvLoadFlightFile(AvWorld &world, const char *fileName)
{
    // The simulation must exist first, since reading without one fails at once. If the read fails
    // it is ended again, so no half-read flight stays behind.
    world.PrepareSimulation();
    if (world.ReadFlightFile(fileName, KwVec3(0, 0, 0), KwAttitude(0, 0, 0)) != 1) {
        world.TerminateSimulation();
        return 0;
    }
    return 1;
}
