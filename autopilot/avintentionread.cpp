// The intention-block reader: the factory of every autopilot class. A block
// is "MINIALTI", one or more class lines (the last one wins) and the lines
// that refine the class made, up to "ENDINTEN".
//
// Flight files come from outside, so a line with fewer words than its
// keyword needs, or a word that is not the number it must be, refuses the
// block with one message naming the file and line. Unknown keywords and
// empty lines are passed over, as are refinement lines without their class.

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "autopilot/avdogfight.h"
#include "autopilot/avformation.h"
#include "autopilot/avgroundattack.h"
#include "autopilot/avgotoposition.h"
#include "autopilot/avhovering.h"
#include "autopilot/avlandingautopilot.h"
#include "autopilot/avtakeoff.h"
#include "autopilot/avverticallanding.h"
#include "core/avtext.h"
#include "core/kwconstants.h"
#include "core/kwlog.h"
#include "core/kwreadtext.h"
#include "world/airplane/avautopilot.h"
#include "world/data/avunits.h"
#include "world/records/avintentionkeys.h"

namespace {

// Words each line needs, its keyword included.
const int wordsNeeded[AVINTENTIONKEY_COUNT] = {1, 4, 1, 2, 1, 5, 1, 3, 1, 2, 1, 1, 4, 5, 2, 2, 1, 2};

enum { MAX_WORDS = 32 };

const double maxMagnitude = 1.0e7;  // m: positions, altitudes

class BlockReader
{
public:
    BlockReader(FILE *f, const char *p, int &n) : fp(f), path(p), lineNo(n)
    {
    }
    ~BlockReader()
    {
        delete made;
    }
    int Read(AvAutopilot *&result);

private:
    FILE *fp;
    const char *path;
    int &lineNo;
    AvAutopilot *made = nullptr;
    AvFormation *formation = nullptr;  // made, when it is a formation
    AvGroundAttack *groundAttack = nullptr;  // made, when it is a ground attack
    double minimumAltitude = 300.0;

    int Refuse(const char *fmt, const char *text);
    int Line(int k, int n, char *words[], const char *line);
    void Replace(AvAutopilot *a);
    int Number(double &v, const char *word, const char *line);
    int Integer(int &v, const char *word, const char *line);
    int Landing(char *words[], const char *line);
    int Vector(KwVec3 &v, char *const words[], const char *line);
    int GotoPosition(char *words[], const char *line);
    int Formation(char *words[], const char *line);
    int TakeOff(char *words[], const char *line);
    int Hovering(int n, char *words[], const char *line);
    int FormationLine(int k, char *words[], const char *line);
    int Dogfight(int n, char *words[], const char *line);
    int DogfightWord(AvDogfight &d, const char *word, const char *line);
    int GroundAttackLine(int k, char *words[], const char *line);
};

int BlockReader::Refuse(const char *fmt, const char *text)
{
    KwLogLineAt(KWLOG_ERROR, path, lineNo, fmt, text);
    return KWERR;
}

// A number and nothing after it, within the world's extent, so that what
// is written back fits a line.
int BlockReader::Number(double &v, const char *word, const char *line)
{
    if (KwReadFixedReal(v, word) != 1) {
        return Refuse("Not a number in an intention line:%s", line);
    }
    if (fabs(v) > maxMagnitude) {
        return Refuse("A number out of range in an intention line:%s", line);
    }
    return KWOK;
}

int BlockReader::Integer(int &v, const char *word, const char *line)
{
    if (KwReadWholeNumber(v, word, -1000000, 1000000) != 1) {
        return Refuse("Not an id in an intention line:%s", line);
    }
    return KWOK;
}

// Three numbers from the given words on.
int BlockReader::Vector(KwVec3 &v, char *const words[], const char *line)
{
    double x, y, z;
    if (Number(x, words[0], line) != KWOK || Number(y, words[1], line) != KWOK || Number(z, words[2], line) != KWOK) {
        return KWERR;
    }
    v.Set(x, y, z);
    return KWOK;
}

// A later class line takes the place of an earlier one, whose refinement
// lines then no longer apply.
void BlockReader::Replace(AvAutopilot *a)
{
    delete made;
    made = a;
    formation = nullptr;
    groundAttack = nullptr;
}

int BlockReader::GotoPosition(char *words[], const char *line)
{
    KwVec3 target;
    if (Vector(target, words + 1, line) != KWOK) {
        return KWERR;
    }
    AvGotoPosition *a = new AvGotoPosition;
    a->targetPosition = target;
    Replace(a);
    return KWOK;
}

int BlockReader::Formation(char *words[], const char *line)
{
    int id;
    KwVec3 slot;
    if (Integer(id, words[1], line) != KWOK || Vector(slot, words + 2, line) != KWOK) {
        return KWERR;
    }
    AvFormation *f = new AvFormation;
    f->leaderId = id;
    f->slotPosition = slot;
    Replace(f);
    formation = f;
    return KWOK;
}

// A plain number is metres; a number with a unit is converted.
int BlockReader::TakeOff(char *words[], const char *line)
{
    double altitude = 0.0;
    if (KwReadFixedReal(altitude, words[1]) != 1 && AvParseLength(altitude, words[1]) != 1) {
        return Refuse("Not a length in an intention line:%s", line);
    }
    if (!isfinite(altitude) || fabs(altitude) > maxMagnitude) {
        return Refuse("Not a length in an intention line:%s", line);
    }
    AvTakeOffAutopilot *a = new AvTakeOffAutopilot;
    a->climbOutAltitude = altitude;
    Replace(a);
    return KWOK;
}

// The hover point, when the line has one, is held again as it was saved.
int BlockReader::Hovering(int n, char *words[], const char *line)
{
    KwVec3 point;
    if (n > 1 && n < 4) {
        return Refuse("Too few words in an intention line:%s", line);
    }
    if (n >= 4 && Vector(point, words + 1, line) != KWOK) {
        return KWERR;
    }
    AvHoveringAutopilot *a = new AvHoveringAutopilot;
    if (n >= 4) {
        a->hoverPosition = point;
        a->positionCaptured = 1;
    }
    Replace(a);
    return KWOK;
}

// The formation's queue is bounded: a transition beyond it is dropped with a
// warning.
int BlockReader::FormationLine(int k, char *words[], const char *line)
{
    if (k == AVINTENTIONKEY_FOM_SYNC) {
        int sync;
        if (AvParseTrueFalse(sync, words[1]) != 1) {
            return Refuse("Neither TRUE nor FALSE in an intention line:%s", line);
        }
        if (formation != nullptr) {
            formation->syncTriggers = sync;
        }
        return KWOK;
    }
    int id = 0;
    KwVec3 slot;
    if (k == AVINTENTIONKEY_FOM_AFTR && Integer(id, words[1], line) != KWOK) {
        return KWERR;
    }
    if (Vector(slot, words + (k == AVINTENTIONKEY_FOM_AFTR ? 2 : 1), line) != KWOK) {
        return KWERR;
    }
    if (formation == nullptr) {
        return KWOK;
    }
    if (k == AVINTENTIONKEY_FOM_AFTR) {
        formation->AddAfterEntry(id, slot);
    } else if (formation->AddTransition(slot) != KWOK) {
        KwLogAt(KWLOG_WARNING, path, lineNo, "A formation holds %d slot changes; dropped:%s\n",
                (int)AVFORMATION_MAX_TRANSITIONS, line);
    }
    return KWOK;
}

// Every word after the keyword is known by its first letter, in either
// case: the G limit, the break angle in degrees, the friend's id, and one
// of the holds (a distance to hold or circle until an enemy comes near, or
// seconds to wait).
int BlockReader::Dogfight(int n, char *words[], const char *line)
{
    AvDogfight *d = new AvDogfight;
    for (int i = 1; i < n; ++i) {
        if (DogfightWord(*d, words[i], line) != KWOK) {
            delete d;
            return KWERR;
        }
    }
    Replace(d);
    return KWOK;
}

int BlockReader::DogfightWord(AvDogfight &d, const char *word, const char *line)
{
    const char *value = word + 1;
    double v = 0.0;
    switch (word[0]) {
    case 'G': case 'g': return Number(d.gLimit, value, line);
    case 'B': case 'b':
        if (Number(v, value, line) != KWOK) {
            return KWERR;
        }
        d.breakAngle = v * KW_RADIAN_PER_DEGREE;
        return KWOK;
    case 'F': case 'f': return Integer(d.keys.pendingFriendId, value, line);
    case 'R': case 'r': case 'S': case 's':
        if (AvParseLength(v, value) != 1 || !isfinite(v) || fabs(v) > maxMagnitude) {
            return Refuse("Not a length in an intention line:%s", line);
        }
        d.holdValue = v;
        d.mode = word[0] == 'R' || word[0] == 'r' ? AVDOGFIGHT_HOLD_UNTIL_NEAR : AVDOGFIGHT_CIRCLE_UNTIL_NEAR;
        return KWOK;
    case 'W': case 'w':
        if (Number(d.holdValue, value, line) != KWOK) {
            return KWERR;
        }
        d.mode = AVDOGFIGHT_WAIT;
        return KWOK;
    default: return Refuse("An unknown word in a dogfight line:%s", line);
    }
}

// The target's name, no evasion, the release height: each only after the
// block's ground-attack line.
int BlockReader::GroundAttackLine(int k, char *words[], const char *line)
{
    double altitude = 0.0;
    if (k == AVINTENTIONKEY_BOMBRALT &&
        (AvParseLength(altitude, words[1]) != 1 || !isfinite(altitude) || fabs(altitude) > maxMagnitude)) {
        return Refuse("Not a length in an intention line:%s", line);
    }
    if (groundAttack == nullptr) {
        return KWOK;
    }
    switch (k) {
    case AVINTENTIONKEY_GNDTARGT:
        // Kept as its word reads back (core/avtext.h), so that the block
        // writes it back whole.
        groundAttack->targetName.Set(
            AvWordText(words[1], AvIntentionWordRoom(AVINTENTIONKEY_GNDTARGT), AVWORD_QUOTED_WHEN_NEEDED).GetArray());
        break;
    case AVINTENTIONKEY_NOEVASIV: groundAttack->evasive = 0; break;
    default: groundAttack->releaseAltitude = altitude; break;
    }
    return KWOK;
}

int BlockReader::Landing(char *words[], const char *line)
{
    int check = 0, clearing = 0;
    if (Integer(check, words[1], line) != KWOK || Integer(clearing, words[2], line) != KWOK) {
        return KWERR;
    }
    AvLandingAutopilot *landing = new AvLandingAutopilot;
    landing->checkRunwayClear = check;
    landing->useClearingPath = clearing;
    Replace(landing);
    return KWOK;
}

int BlockReader::Read(AvAutopilot *&result)
{
    result = nullptr;
    KwString line;
    while (KwReadDataLine(line, fp) != nullptr) {
        ++lineNo;
        KwLineWords split(line.GetArray(), KwDataWords(MAX_WORDS));
        const int n = split.Count();
        char **words = split.Words();
        const int k = n > 0 ? AvFindIntentionKeyword(words[0]) : -1;
        if (k < 0) {
            continue;
        }
        if (n < wordsNeeded[k]) {
            return Refuse("Too few words in an intention line:%s", line.GetArray());
        }
        if (k == AVINTENTIONKEY_ENDINTEN) {
            if (made != nullptr) {
                made->minimumAltitude = minimumAltitude;
            }
            result = made;
            made = nullptr;
            return KWOK;
        }
        if (Line(k, n, words, line.GetArray()) != KWOK) {
            return KWERR;
        }
    }
    return Refuse("%s", "The file ends inside an intention block.");
}

int BlockReader::Line(int k, int n, char *words[], const char *line)
{
    switch (k) {
    case AVINTENTIONKEY_MINIALTI:
        return Number(minimumAltitude, words[1], line);
    case AVINTENTIONKEY_NOTHING_:
        Replace(new AvAutopilot);
        return KWOK;
    case AVINTENTIONKEY_AIRSHOW_:
        Replace(nullptr);
        return KWOK;
    case AVINTENTIONKEY_GOTOPOSI:
        return GotoPosition(words, line);
    case AVINTENTIONKEY_FORMATIO:
        return Formation(words, line);
    case AVINTENTIONKEY_TAKEOFF_:
        return TakeOff(words, line);
    case AVINTENTIONKEY_HOVER___:
        return Hovering(n, words, line);
    case AVINTENTIONKEY_VERTLAND:
        Replace(new AvVerticalLandingAutopilot);
        return KWOK;
    case AVINTENTIONKEY_FOM_TRNS: case AVINTENTIONKEY_FOM_AFTR: case AVINTENTIONKEY_FOM_SYNC:
        return FormationLine(k, words, line);
    case AVINTENTIONKEY_LANDING_:
        return Landing(words, line);
    case AVINTENTIONKEY_DOGFIGHT:
        return Dogfight(n, words, line);
    case AVINTENTIONKEY_GNDATACK: {
        AvGroundAttack *g = new AvGroundAttack;
        Replace(g);
        groundAttack = g;
        return KWOK;
    }
    case AVINTENTIONKEY_GNDTARGT: case AVINTENTIONKEY_NOEVASIV: case AVINTENTIONKEY_BOMBRALT:
        return GroundAttackLine(k, words, line);
    }
    return KWOK;
}

}  // namespace

int AvAutopilot::ReadIntention(AvAutopilot *&made, FILE *fp, const char *path, int &lineNo)
{
    BlockReader reader(fp, path, lineNo);
    return reader.Read(made);
}
