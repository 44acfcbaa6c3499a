/*
 * Turns the goals of a flight into MSSNGOAL lines and back, and judges them from the last records
 * of the flight's objects. ReadWords handles the goals that need no value and passes the others to
 * ReadValue; a goal that is read leaves its bit in flags, with its tag or count in a member beside
 * it. Save writes the goals whose bits are set, and Evaluate runs their tests and gives 0 at the
 * first that fails. The duration has no bit: its value alone tells whether there is a minimum.
 */
#include "simulation/mission/avmissiongoal.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "core/kwlog.h"
#include "core/kwreadtext.h"
#include "core/kwsplit.h"
#include "geometry/scenery/kwflightfilekeys.h"
#include "simulation/recorder/avflightfile.h"
#include "simulation/objects/avsimobjects.h"
#include "world/airplane/avairplanestate.h"

namespace {

// The survive, defend and destroy tests for airplanes share this one definition, so a state added
// here changes them all together. A spinning wreck already counts as dead, before it reaches
// AVSTATE_DEAD.
int IsDead(int state)
{
    return state == AVSTATE_DEAD || state == AVSTATE_DEADSPIN || state == AVSTATE_DEADFLATSPIN;
}

int Same(const KwString &a, const KwString &b)
{
    return strcmp(a.GetArray(), b.GetArray()) == 0;
}

int IsAbsolute(const char *name)
{
    // The second character is looked at only when the first is not the terminator, which keeps an
    // empty name from being read past its end. A drive letter is enough: "C:a.png" counts as
    // absolute although no separator follows the colon.
    return name[0] == '/' || name[0] == '\\' || (name[0] != 0 && name[1] == ':');
}

// The words after MSSNGOAL: the goals, the texts, and the two options of a
// landing. Read in any case, written as they stand here.
enum GoalWord {
    SURVIVE, LAND, DESTROYALLAIR, DEFPRMGND, DESTROYPRMGND, DEFGND, DEFAIR, DESTROYGND, DESTROYAIR, DURATION,
    TEXT, STARTPNG, RGN, CARRIER, GOAL_WORD_COUNT
};
// Indexed by GoalWord, so the order must match the enum exactly; a word out of place would make
// both the reader and the writer use the wrong keyword.
const char *const kGoalWords[GOAL_WORD_COUNT] = {
    "SURVIVE", "LAND", "DESTROYALLAIR", "DEFPRMGND", "DESTROYPRMGND", "DEFGND", "DEFAIR", "DESTROYGND",
    "DESTROYAIR", "DURATION", "TEXT", "STARTPNG", "RGN", "CARRIER"};

// The goals that name a ground object or airplane, or count primary ground
// objects, in the order they are written.
struct NamedGoal {
    GoalWord word;
    unsigned bit;
    // In each row exactly one of tag and count is set and the other is null. WriteNamedGoal and
    // ReadValue pick the member by that null and dereference the other pointer unchecked.
    KwString AvMissionGoal::*tag;
    int AvMissionGoal::*count;
};
const NamedGoal kNamedGoals[] = {
    {DEFPRMGND, AVGOAL_DEFEND_PRIMARY_GROUND, nullptr, &AvMissionGoal::defendPrimaryCount},
    {DEFGND, AVGOAL_DEFEND_GROUND, &AvMissionGoal::defendGround, nullptr},
    {DEFAIR, AVGOAL_DEFEND_AIRPLANE, &AvMissionGoal::defendAirplane, nullptr},
    {DESTROYPRMGND, AVGOAL_DESTROY_PRIMARY_GROUND, nullptr, &AvMissionGoal::destroyPrimaryCount},
    {DESTROYGND, AVGOAL_DESTROY_GROUND, &AvMissionGoal::destroyGround, nullptr},
    {DESTROYAIR, AVGOAL_DESTROY_AIRPLANE, &AvMissionGoal::destroyAirplane, nullptr},
};

int Upper(const char *word, const char *keyword)
{
    // Only the word from the file is raised to upper case, so the keyword passed in must already
    // be upper case to match at all.
    KwString w(word);
    w.ToUpperCase();
    return strcmp(w.GetArray(), keyword) == 0;
}

int IsWord(const char *word, GoalWord goalWord)
{
    return Upper(word, kGoalWords[goalWord]);
}

// "MSSNGOAL WORD" with nothing after it yet.
void StartLine(FILE *fp, GoalWord word)
{
    fprintf(fp, "%s %s", KwFlightFileKeywordText(KWFLIGHTKEY_MSSNGOAL), kGoalWords[word]);
}

// A blank and the text quoted; nothing for an empty text unless told.
void Quoted(FILE *fp, const KwString &text, int evenEmpty = 0)
{
    // A briefing text is written with evenEmpty 1: without the quotes an empty one would leave a
    // line of two words, which ReadWords refuses for lack of a value.
    if (evenEmpty == 1 || text.Strlen() > 0) {
        fprintf(fp, " \"%s\"", AvCleanQuotedText(text.GetArray()).c_str());
    }
}

void WriteNamedGoal(FILE *fp, const AvMissionGoal &g, const NamedGoal &n)
{
    StartLine(fp, n.word);
    if (n.count != nullptr) {
        fprintf(fp, " %d", g.*n.count);
    } else {
        Quoted(fp, g.*n.tag);
    }
    fprintf(fp, "\n");
}

// The goals with a value word (counts, names, duration, texts, picture).
int ReadValue(AvMissionGoal &g, const char *key, const char *value, const char *fileFolder)
{
    for (const NamedGoal &n : kNamedGoals) {
        if (IsWord(key, n.word)) {
            // A goal holds one tag or count, so a second line of the same kind replaces the value
            // of the first. TEXT lines add up instead, in the order they are read.
            g.flags |= n.bit;
            if (n.tag != nullptr) {
                (g.*n.tag).Set(value);
            } else {
                g.*n.count = KwReadInteger(value);
            }
            return 1;
        }
    }
    if (IsWord(key, DURATION)) {
        g.duration = KwReadReal(value);
        return 1;
    }
    if (IsWord(key, TEXT)) {
        KwString text(value);
        g.texts.Append(text);
        return 1;
    }
    if (IsWord(key, STARTPNG)) {
        // The folder and the name are joined without a separator, so the folder must bring its
        // own: "missions/" and "a.png" give "missions/a.png". The joined name is what is kept, and
        // so what Save writes later.
        std::string name = IsAbsolute(value) || fileFolder == nullptr ? std::string(value)
                                                                        : std::string(fileFolder) + value;
        g.startPicture.Set(name.c_str());
        KwLog(KWLOG_INFO, "STARTPNG=%s\n", g.startPicture.GetArray());
        return 1;
    }
    return 0;
}

}  // namespace

AvMissionGoal::AvMissionGoal()
{
    Clear();
}

void AvMissionGoal::Clear()
{
    flags = 0;
    duration = 0.0;
    defendPrimaryCount = 0;
    destroyPrimaryCount = 0;
    defendGround.Set("");
    defendAirplane.Set("");
    destroyGround.Set("");
    destroyAirplane.Set("");
    texts.Resize(0);
    startPicture.Set("");
}

int AvMissionGoal::Save(FILE *fp) const
{
    for (int i = 0; i < texts.GetN(); ++i) {
        StartLine(fp, TEXT);
        Quoted(fp, texts[i], 1);
        fprintf(fp, "\n");
    }
    if (startPicture.Strlen() > 0) {
        StartLine(fp, STARTPNG);
        Quoted(fp, startPicture);
        fprintf(fp, "\n");
    }
    if (flags & AVGOAL_SURVIVE) {
        StartLine(fp, SURVIVE);
        fprintf(fp, "\n");
    }
    if (flags & AVGOAL_LAND) {
        StartLine(fp, LAND);
        if (landingRegion.Strlen() > 0) {
            fprintf(fp, " %s", kGoalWords[RGN]);
            Quoted(fp, landingRegion);
        }
        if (landingCarrier.Strlen() > 0) {
            fprintf(fp, " %s", kGoalWords[CARRIER]);
            Quoted(fp, landingCarrier);
        }
        fprintf(fp, "\n");
    }
    for (const NamedGoal &n : kNamedGoals) {
        if (flags & n.bit) {
            WriteNamedGoal(fp, *this, n);
        }
    }
    if (flags & AVGOAL_DESTROY_ALL_AIRPLANE) {
        StartLine(fp, DESTROYALLAIR);
        fprintf(fp, "\n");
    }
    // Having no bit in flags, the duration is written only when it is above the tolerance; 90 s
    // becomes "DURATION 90.00".
    if (duration > KwTolerance) {
        StartLine(fp, DURATION);
        fprintf(fp, " %.2lf\n", duration);
    }
    // The stream's error flag stays set once a write has failed, so one check here covers all the
    // lines above. Text still in the buffer is not covered; a failure there shows only when the
    // caller flushes or closes the file.
    return ferror(fp) ? 0 : 1;
}

int AvMissionGoal::ReadLine(const char *line, const char *fileFolder)
{
    KwArray<KwString, 16> split;
    KwSplitWords(split, line, " \t", ",");
    KwArray<char *, 16> words;
    for (int i = 0; i < split.GetN(); ++i) {
        // The pointers lead into the strings held by split, which must stay alive and unchanged
        // until ReadWords returns.
        words.Append(split[i].GetArray());
    }
    return ReadWords(words.GetN(), words.GetArray(), fileFolder);
}

int AvMissionGoal::ReadWords(int count, char *const words[], const char *fileFolder)
{
    if (count < 2 || !Upper(words[0], KwFlightFileKeywordText(KWFLIGHTKEY_MSSNGOAL))) {
        return 0;
    }
    const char *key = words[1];
    if (IsWord(key, SURVIVE)) {
        flags |= AVGOAL_SURVIVE;
        return 1;
    }
    if (IsWord(key, LAND)) {
        flags |= AVGOAL_LAND;
        // Both options are emptied first, so a later LAND line replaces an earlier one as a whole
        // and does not mix its carrier with the old region.
        landingRegion.Set("");
        landingCarrier.Set("");
        // Options come in pairs after LAND: in "MSSNGOAL LAND RGN A CARRIER B" the loop stops at
        // words 2 and 4. A last option without a value is ignored, an unknown one is skipped with
        // its value, and the line still counts as understood.
        for (int i = 2; i + 1 < count; i += 2) {
            if (IsWord(words[i], RGN)) {
                landingRegion.Set(words[i + 1]);
            } else if (IsWord(words[i], CARRIER)) {
                landingCarrier.Set(words[i + 1]);
            }
        }
        return 1;
    }
    if (IsWord(key, DESTROYALLAIR)) {
        flags |= AVGOAL_DESTROY_ALL_AIRPLANE;
        return 1;
    }
    // This check comes after the goals that stand alone, because two words are enough for those;
    // from here on words[2] is read.
    return count < 3 ? 0 : ReadValue(*this, key, words[2], fileFolder);
}


// All goals must hold together. With no bit set, the flight passes as soon as its records reach
// the duration.
int AvMissionGoal::Evaluate(const AvSimObjects &objects) const
{
    if (objects.GetLatestRecordTime() < duration) {
        return 0;
    }
    const AvAirplane *player = objects.GetPlayerAirplane();
    if ((flags & AVGOAL_SURVIVE) && (player == nullptr || IsDead(player->GetLastRecordedState()))) {
        return 0;
    }
    typedef int (AvMissionGoal::*Test)(const AvSimObjects &) const;
    // The two tests for primary ground objects cannot stand in this table: their extra count
    // parameter gives them another type, default argument or not, so they are called directly
    // below.
    static const struct
    {
        unsigned bit;
        Test test;
    } tests[] = {
        {AVGOAL_LAND, &AvMissionGoal::TestLanding},
        {AVGOAL_DEFEND_GROUND, &AvMissionGoal::TestDefendGround},
        {AVGOAL_DEFEND_AIRPLANE, &AvMissionGoal::TestDefendAirplane},
        {AVGOAL_DESTROY_GROUND, &AvMissionGoal::TestDestroyGround},
        {AVGOAL_DESTROY_AIRPLANE, &AvMissionGoal::TestDestroyAirplane},
        {AVGOAL_DESTROY_ALL_AIRPLANE, &AvMissionGoal::TestDestroyAllAirplane},
    };
    if ((flags & AVGOAL_DEFEND_PRIMARY_GROUND) && TestDefendPrimaryGround(objects) != 1) {
        return 0;
    }
    if ((flags & AVGOAL_DESTROY_PRIMARY_GROUND) && TestDestroyPrimaryGround(objects) != 1) {
        return 0;
    }
    for (const auto &t : tests) {
        if ((flags & t.bit) && (this->*t.test)(objects) != 1) {
            return 0;
        }
    }
    return 1;
}

namespace {

// The point carried from where the carrier was recorded last into its deck's
// own axes.
KwVec3 InCarrierAxes(const AvGround &carrier, const KwVec3 &world)
{
    const AvGroundRecord *r = carrier.GetLastRecordedElement();
    KwVec3 origin = carrier.GetPosition();
    KwAttitude att = carrier.GetAttitude();
    // The airplane's position comes from its last record, so the carrier must be taken from its
    // own last record too; a carrier that has since moved would slide out from under an airplane
    // that stopped on deck. The present position serves only when nothing was recorded.
    if (r != nullptr) {
        origin = KwVec3(r->x, r->y, r->z);
        att = KwAttitude(r->heading, r->pitch, r->bank);
    }
    KwVec3 local;
    // The offset is taken first and then turned: a carrier at (1000, 0, 5000) and a point at
    // (1010, 20, 5030) give (10, 20, 30) before the rotation.
    att.WorldToLocal(local, world - origin);
    return local;
}

int InRegion(const AvSimObjects &objects, const KwVec3 &p, const KwString &tag)
{
    for (const AvField *f = objects.FindNextField(nullptr); f != nullptr; f = objects.FindNextField(f)) {
        KwSceneryRegionList regions;
        // Only x and z are asked about, so the height of the point plays no part.
        if (f->GetRegionsAt(regions, p.x(), p.z()) != 1) {
            continue;
        }
        for (int i = 0; i < regions.GetN(); ++i) {
            if (strcmp(regions[i]->GetTag(), tag.GetArray()) == 0) {
                return 1;
            }
        }
    }
    return 0;
}

int OnCarrier(const AvSimObjects &objects, const KwVec3 &p, const KwString &tag)
{
    const KwArray<AvGround *> &carriers = objects.GetIlsList();
    for (int i = 0; i < carriers.GetN(); ++i) {
        const AvGround &g = *carriers[i];
        const AvAircraftCarrierProperty *deck = g.GetProperty().GetAircraftCarrierProperty();
        // The list can hold ground objects that are not carriers, hence the null test before the
        // deck is used. Tags are compared with their letter case, and when several carriers share
        // the tag, any one of their decks will do.
        if (deck != nullptr && strcmp(g.placement.tag.GetArray(), tag.GetArray()) == 0 &&
            deck->IsInsideDeckLocal(InCarrierAxes(g, p)) == 1) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

int AvMissionGoal::TestLanding(const AvSimObjects &objects) const
{
    const AvAirplane *player = objects.GetPlayerAirplane();
    // Touching down is not enough: the last record must show the airplane stopped. After that, a
    // region and a carrier that are both given must both hold, and with neither given any place
    // will do.
    if (player == nullptr || player->GetLastRecordedState() != AVSTATE_STOPPED) {
        return 0;
    }
    const KwVec3 p = player->GetLastRecordedPosition();
    if (landingRegion.Strlen() > 0 && InRegion(objects, p, landingRegion) != 1) {
        return 0;
    }
    return landingCarrier.Strlen() == 0 || OnCarrier(objects, p, landingCarrier) == 1 ? 1 : 0;
}

int AvMissionGoal::TestDefendPrimaryGround(const AvSimObjects &objects, int *count) const
{
    int n = 0;
    const AvAirplane *player = objects.GetPlayerAirplane();
    for (const AvGround *g = objects.FindNextGround(nullptr); player != nullptr && g != nullptr;
         g = objects.FindNextGround(g)) {
        // A recorded state of 0 counts as still standing. With a required count of 2 and three
        // primary objects on the player's side, losing one leaves n at 2 and passes; losing two
        // fails.
        if (g->iff == player->iff && g->primaryTarget == 1 && g->GetLastRecordedState() == 0) {
            ++n;
        }
    }
    if (count != nullptr) {
        *count = n;
    }
    return player != nullptr && n >= defendPrimaryCount ? 1 : 0;
}

// Without a player there is no side to judge by: the test fails.
int AvMissionGoal::TestDestroyPrimaryGround(const AvSimObjects &objects, int *count) const
{
    int n = 0;
    const AvAirplane *player = objects.GetPlayerAirplane();
    for (const AvGround *g = objects.FindNextGround(nullptr); player != nullptr && g != nullptr;
         g = objects.FindNextGround(g)) {
        // Any IFF other than the player's counts as the other side here, not just one particular
        // enemy.
        if (g->iff != player->iff && g->primaryTarget == 1 && g->GetLastRecordedState() != 0) {
            ++n;
        }
    }
    if (count != nullptr) {
        *count = n;
    }
    return player != nullptr && n >= destroyPrimaryCount ? 1 : 0;
}

int AvMissionGoal::TestDefendGround(const AvSimObjects &objects) const
{
    for (const AvGround *g = objects.FindNextGround(nullptr); g != nullptr; g = objects.FindNextGround(g)) {
        // One standing object with the tag is enough, even if others that share it are lost; when
        // no object has the tag, the goal fails.
        if (Same(g->placement.tag, defendGround) && g->GetLastRecordedState() == 0) {
            return 1;
        }
    }
    return 0;
}

int AvMissionGoal::TestDefendAirplane(const AvSimObjects &objects) const
{
    for (const AvAirplane *a = objects.FindNextAirplane(nullptr); a != nullptr; a = objects.FindNextAirplane(a)) {
        if (Same(a->placement.tag, defendAirplane) && !IsDead(a->GetLastRecordedState())) {
            return 1;
        }
    }
    return 0;
}

int AvMissionGoal::TestDestroyGround(const AvSimObjects &objects) const
{
    for (const AvGround *g = objects.FindNextGround(nullptr); g != nullptr; g = objects.FindNextGround(g)) {
        if (Same(g->placement.tag, destroyGround) && g->GetLastRecordedState() != 0) {
            return 1;
        }
    }
    return 0;
}

int AvMissionGoal::TestDestroyAirplane(const AvSimObjects &objects) const
{
    for (const AvAirplane *a = objects.FindNextAirplane(nullptr); a != nullptr; a = objects.FindNextAirplane(a)) {
        // One dead airplane with the tag is enough. If two share a tag and one is down, this test
        // and TestDefendAirplane both pass for that tag.
        if (Same(a->placement.tag, destroyAirplane) && IsDead(a->GetLastRecordedState())) {
            return 1;
        }
    }
    return 0;
}

// Without a player no side is known: the test fails.
int AvMissionGoal::TestDestroyAllAirplane(const AvSimObjects &objects) const
{
    const AvAirplane *player = objects.GetPlayerAirplane();
    if (player == nullptr) {
        return 0;
    }
    for (const AvAirplane *a = objects.FindNextAirplane(nullptr); a != nullptr; a = objects.FindNextAirplane(a)) {
        // Only death counts, so an enemy that has landed and stopped still fails the goal. A
        // flight with no airplane of another IFF passes.
        if (a->iff != player->iff && !IsDead(a->GetLastRecordedState())) {
            return 0;
        }
    }
    return 1;
}
