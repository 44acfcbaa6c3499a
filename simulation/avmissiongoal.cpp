/*
 * Keeps a mission's goals as flag bits, with a tag or count beside the bits that need one, and
 * turns them into MSSNGOAL lines and back. Reading adds to what is already held, so a mission is
 * built up line by line after Clear. Evaluate then judges the flight: the duration must have
 * passed and each flagged goal must hold. The tests go by the last recorded states and positions,
 * so the result depends on what the flight has recorded. Sides are told apart by comparing iff
 * with the player's.
 */
#include "simulation/avmissiongoal.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "core/kwlog.h"
#include "core/kwsplit.h"
#include "simulation/avflightfile.h"
#include "simulation/avsimulation.h"
#include "world/airplane/avairplanestate.h"

namespace {

// An airplane still spinning down counts as dead already, so it neither survives nor needs to be
// destroyed again.
int IsDead(int state)
{
    return state == AVSTATE_DEAD || state == AVSTATE_DEADSPIN || state == AVSTATE_DEADFLATSPIN;
}

// Tags are compared exactly, capitals included. Two empty tags are equal, so a goal with an empty
// tag is about the objects without a tag.
int Same(const KwString &a, const KwString &b)
{
    return strcmp(a.GetArray(), b.GetArray()) == 0;
}

int IsAbsolute(const char *name)
{
    // The test for an empty name comes before name[1] is read, which would lie past its end. A
    // second character ':' marks a drive, as in "C:pic.png".
    return name[0] == '/' || name[0] == '\\' || (name[0] != 0 && name[1] == ':');
}

// Just the word is raised to capitals, so the keyword must be passed in capitals or it cannot
// match.
int Upper(const char *word, const char *keyword)
{
    KwString w(word);
    w.ToUpperCase();
    return strcmp(w.GetArray(), keyword) == 0;
}

// " \"text\"" after a keyword when the text is not empty.
void OptionalQuoted(FILE *fp, const char *keyword, const KwString &text)
{
    fprintf(fp, "MSSNGOAL %s", keyword);
    if (text.Strlen() > 0) {
        fprintf(fp, " \"%s\"", AvCleanQuotedText(text.GetArray()).c_str());
    }
    fprintf(fp, "\n");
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

// Each goal gets its own line, and texts are written in their order so that reading appends them
// the same way. The result is 1 on success and 0 if the stream has an error, including one from
// before this call.
int AvMissionGoal::Save(FILE *fp) const
{
    for (int i = 0; i < texts.GetN(); ++i) {
        fprintf(fp, "MSSNGOAL TEXT \"%s\"\n", AvCleanQuotedText(texts[i].GetArray()).c_str());
    }
    if (startPicture.Strlen() > 0) {
        fprintf(fp, "MSSNGOAL STARTPNG \"%s\"\n", AvCleanQuotedText(startPicture.GetArray()).c_str());
    }
    if (flags & AVGOAL_SURVIVE) {
        fprintf(fp, "MSSNGOAL SURVIVE\n");
    }
    if (flags & AVGOAL_LAND) {
        fprintf(fp, "MSSNGOAL LAND");
        if (landingRegion.Strlen() > 0) {
            fprintf(fp, " RGN \"%s\"", AvCleanQuotedText(landingRegion.GetArray()).c_str());
        }
        if (landingCarrier.Strlen() > 0) {
            fprintf(fp, " CARRIER \"%s\"", AvCleanQuotedText(landingCarrier.GetArray()).c_str());
        }
        fprintf(fp, "\n");
    }
    if (flags & AVGOAL_DEFEND_PRIMARY_GROUND) {
        fprintf(fp, "MSSNGOAL DEFPRMGND %d\n", defendPrimaryCount);
    }
    if (flags & AVGOAL_DEFEND_GROUND) {
        OptionalQuoted(fp, "DEFGND", defendGround);
    }
    if (flags & AVGOAL_DEFEND_AIRPLANE) {
        OptionalQuoted(fp, "DEFAIR", defendAirplane);
    }
    if (flags & AVGOAL_DESTROY_PRIMARY_GROUND) {
        fprintf(fp, "MSSNGOAL DESTROYPRMGND %d\n", destroyPrimaryCount);
    }
    if (flags & AVGOAL_DESTROY_GROUND) {
        OptionalQuoted(fp, "DESTROYGND", destroyGround);
    }
    if (flags & AVGOAL_DESTROY_AIRPLANE) {
        OptionalQuoted(fp, "DESTROYAIR", destroyAirplane);
    }
    if (flags & AVGOAL_DESTROY_ALL_AIRPLANE) {
        fprintf(fp, "MSSNGOAL DESTROYALLAIR\n");
    }
    // Zero means no time limit and is not written. Two decimals are kept, so 12.345 loses its last
    // digit.
    if (duration > KwTolerance) {
        fprintf(fp, "MSSNGOAL DURATION %.2lf\n", duration);
    }
    return ferror(fp) ? 0 : 1;
}

int AvMissionGoal::ReadLine(const char *line, const char *fileFolder)
{
    KwArray<KwString, 16> split;
    KwSplitWords(split, line, " \t", ",");
    KwArray<char *, 16> words;
    // The pointers lead into the strings of split, so they are gathered only once split is
    // complete, and split must stay unchanged until ReadWords returns.
    for (int i = 0; i < split.GetN(); ++i) {
        words.Append(split[i].GetArray());
    }
    return ReadWords(words.GetN(), words.GetArray(), fileFolder);
}

// Takes one line already cut into words and returns 1 if it was used, 0 if it is no goal line or
// its keyword is unknown. Keywords match in either case; values are kept as written.
int AvMissionGoal::ReadWords(int count, char *const words[], const char *fileFolder)
{
    if (count < 2 || !Upper(words[0], "MSSNGOAL")) {
        return 0;
    }
    const char *key = words[1];
    if (Upper(key, "SURVIVE")) {
        flags |= AVGOAL_SURVIVE;
        return 1;
    }
    if (Upper(key, "LAND")) {
        flags |= AVGOAL_LAND;
        // A later LAND line replaces the earlier one whole: a name it leaves out is emptied, not
        // kept.
        landingRegion.Set("");
        landingCarrier.Set("");
        // The names come in pairs of keyword and value. RGN "R1" CARRIER "C1" makes six words with
        // the two in front, read at i = 2 and 4; a last keyword without a value is passed over.
        for (int i = 2; i + 1 < count; i += 2) {
            if (Upper(words[i], "RGN")) {
                landingRegion.Set(words[i + 1]);
            } else if (Upper(words[i], "CARRIER")) {
                landingCarrier.Set(words[i + 1]);
            }
        }
        return 1;
    }
    if (Upper(key, "DESTROYALLAIR")) {
        flags |= AVGOAL_DESTROY_ALL_AIRPLANE;
        return 1;
    }
    // The keywords from here on need a value; a line without one is refused and changes nothing.
    if (count < 3) {
        return 0;
    }
    const char *value = words[2];
    // A row fills either a tag or a count and leaves the other null. The loop takes a null tag to
    // mean that count is set, so a new row needs one of them.
    static const struct
    {
        const char *keyword;
        unsigned bit;
        KwString AvMissionGoal::*tag;
        int AvMissionGoal::*count;
    } keys[] = {
        {"DEFPRMGND", AVGOAL_DEFEND_PRIMARY_GROUND, nullptr, &AvMissionGoal::defendPrimaryCount},
        {"DESTROYPRMGND", AVGOAL_DESTROY_PRIMARY_GROUND, nullptr, &AvMissionGoal::destroyPrimaryCount},
        {"DEFGND", AVGOAL_DEFEND_GROUND, &AvMissionGoal::defendGround, nullptr},
        {"DEFAIR", AVGOAL_DEFEND_AIRPLANE, &AvMissionGoal::defendAirplane, nullptr},
        {"DESTROYGND", AVGOAL_DESTROY_GROUND, &AvMissionGoal::destroyGround, nullptr},
        {"DESTROYAIR", AVGOAL_DESTROY_AIRPLANE, &AvMissionGoal::destroyAirplane, nullptr},
    };
    for (const auto &k : keys) {
        if (Upper(key, k.keyword)) {
            flags |= k.bit;
            if (k.tag != nullptr) {
                (this->*k.tag).Set(value);
            } else {
                // A word that is not a number gives 0, and a count of 0 is met as soon as there is
                // a player.
                this->*k.count = atoi(value);
            }
            return 1;
        }
    }
    if (Upper(key, "DURATION")) {
        const double d = atof(value);
        // atof also accepts "inf", a duration no flight could reach; a value that is not finite
        // becomes 0, no limit.
        duration = isfinite(d) ? d : 0.0;
        return 1;
    }
    if (Upper(key, "TEXT")) {
        KwString text(value);
        texts.Append(text);
        return 1;
    }
    if (Upper(key, "STARTPNG")) {
        // The folder is put in front of a relative name as it is, so it must end in its separator:
        // "missions/" and "a.png" give "missions/a.png".
        std::string name = IsAbsolute(value) || fileFolder == nullptr ? std::string(value)
                                                                        : std::string(fileFolder) + value;
        startPicture.Set(name.c_str());
        KwLog(KWLOG_INFO, "STARTPNG=%s", startPicture.GetArray());
        return 1;
    }
    return 0;
}

// Returns 1 if the goals are met and 0 at the first that is not. With no flags set, only the
// duration decides.
int AvMissionGoal::Evaluate(const AvSimulation &sim) const
{
    if (sim.GetLatestRecordTime() < duration) {
        return 0;
    }
    const AvAirplane *player = sim.GetPlayerAirplane();
    // Without a player airplane nobody has survived.
    if ((flags & AVGOAL_SURVIVE) && (player == nullptr || IsDead(player->GetLastRecordedState()))) {
        return 0;
    }
    typedef int (AvMissionGoal::*Test)(const AvSimulation &) const;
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
    // These two tests take a second parameter for the count, so their type does not fit the table
    // and they are called by name.
    if ((flags & AVGOAL_DEFEND_PRIMARY_GROUND) && TestDefendPrimaryGround(sim) != 1) {
        return 0;
    }
    if ((flags & AVGOAL_DESTROY_PRIMARY_GROUND) && TestDestroyPrimaryGround(sim) != 1) {
        return 0;
    }
    for (const auto &t : tests) {
        if ((flags & t.bit) && (this->*t.test)(sim) != 1) {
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
    // The player's position is also taken from its last record, so the ship's last recorded place
    // goes with it. A ship without records is taken where it is now.
    if (r != nullptr) {
        origin = KwVec3(r->x, r->y, r->z);
        att = KwAttitude(r->heading, r->pitch, r->bank);
    }
    KwVec3 local;
    att.WorldToLocal(local, world - origin);
    return local;
}

// Looks through the regions of each field under the point and stops at the first with the tag.
// Just x and z are used, so height does not matter. Regions may overlap, which is why the whole
// list is searched.
int InRegion(const AvSimulation &sim, const KwVec3 &p, const KwString &tag)
{
    for (const AvField *f = sim.FindNextField(nullptr); f != nullptr; f = sim.FindNextField(f)) {
        KwSceneryRegionList regions;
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

int OnCarrier(const AvSimulation &sim, const KwVec3 &p, const KwString &tag)
{
    const KwArray<AvGround *> &carriers = sim.GetIlsList();
    for (int i = 0; i < carriers.GetN(); ++i) {
        const AvGround &g = *carriers[i];
        const AvAircraftCarrierProperty *deck = g.GetProperty().GetAircraftCarrierProperty();
        // Objects in this list need not be carriers, so the deck is tested before it is used. The
        // tag comes before the deck test, which saves the change of axes for other ships.
        if (deck != nullptr && strcmp(g.tag.GetArray(), tag.GetArray()) == 0 &&
            deck->IsInsideDeckLocal(InCarrierAxes(g, p)) == 1) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

int AvMissionGoal::TestLanding(const AvSimulation &sim) const
{
    const AvAirplane *player = sim.GetPlayerAirplane();
    // The airplane must have come to a stop; rolling out or flying over the place is not enough.
    if (player == nullptr || player->GetLastRecordedState() != AVSTATE_STOPPED) {
        return 0;
    }
    const KwVec3 p = player->GetLastRecordedPosition();
    // A region and a carrier may both be named, and then both must hold. With neither, a stop
    // anywhere will do.
    if (landingRegion.Strlen() > 0 && InRegion(sim, p, landingRegion) != 1) {
        return 0;
    }
    return landingCarrier.Strlen() == 0 || OnCarrier(sim, p, landingCarrier) == 1 ? 1 : 0;
}

// Counts the primary targets with the player's iff that still stand, state 0. With a wanted count
// of 2, three targets of which one is lost give 2 and pass. A caller may pass count to get the
// number as well; null leaves it out.
int AvMissionGoal::TestDefendPrimaryGround(const AvSimulation &sim, int *count) const
{
    int n = 0;
    const AvAirplane *player = sim.GetPlayerAirplane();
    // With no player the loop does not start, so the count handed back is 0.
    for (const AvGround *g = sim.FindNextGround(nullptr); player != nullptr && g != nullptr;
         g = sim.FindNextGround(g)) {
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
int AvMissionGoal::TestDestroyPrimaryGround(const AvSimulation &sim, int *count) const
{
    int n = 0;
    const AvAirplane *player = sim.GetPlayerAirplane();
    for (const AvGround *g = sim.FindNextGround(nullptr); player != nullptr && g != nullptr;
         g = sim.FindNextGround(g)) {
        // The mirror of the defending count: another iff and a state other than 0, so a target
        // counts from the moment it leaves its intact state.
        if (g->iff != player->iff && g->primaryTarget == 1 && g->GetLastRecordedState() != 0) {
            ++n;
        }
    }
    if (count != nullptr) {
        *count = n;
    }
    return player != nullptr && n >= destroyPrimaryCount ? 1 : 0;
}

// One standing object with the tag is enough: if two share it and one is lost, the goal still
// holds. If no object has the tag, it fails.
int AvMissionGoal::TestDefendGround(const AvSimulation &sim) const
{
    for (const AvGround *g = sim.FindNextGround(nullptr); g != nullptr; g = sim.FindNextGround(g)) {
        if (Same(g->tag, defendGround) && g->GetLastRecordedState() == 0) {
            return 1;
        }
    }
    return 0;
}

// As for ground objects, one living airplane with the tag is enough, whichever side it is on.
int AvMissionGoal::TestDefendAirplane(const AvSimulation &sim) const
{
    for (const AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
        if (Same(a->tag, defendAirplane) && !IsDead(a->GetLastRecordedState())) {
            return 1;
        }
    }
    return 0;
}

// One destroyed object with the tag meets the goal, even while others with the same tag stand. A
// tag that no object has cannot be met.
int AvMissionGoal::TestDestroyGround(const AvSimulation &sim) const
{
    for (const AvGround *g = sim.FindNextGround(nullptr); g != nullptr; g = sim.FindNextGround(g)) {
        if (Same(g->tag, destroyGround) && g->GetLastRecordedState() != 0) {
            return 1;
        }
    }
    return 0;
}

int AvMissionGoal::TestDestroyAirplane(const AvSimulation &sim) const
{
    for (const AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
        // The goal is met by the first dead airplane with the tag, whoever brought it down.
        if (Same(a->tag, destroyAirplane) && IsDead(a->GetLastRecordedState())) {
            return 1;
        }
    }
    return 0;
}

// Without a player no side is known: the test fails.
int AvMissionGoal::TestDestroyAllAirplane(const AvSimulation &sim) const
{
    const AvAirplane *player = sim.GetPlayerAirplane();
    if (player == nullptr) {
        return 0;
    }
    for (const AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
        // A single living airplane with another iff fails the goal. If there was none from the
        // start, the loop finds nothing and the goal is met.
        if (a->iff != player->iff && !IsDead(a->GetLastRecordedState())) {
            return 0;
        }
    }
    return 1;
}
