// The records the engine's dialogs fill: the new-flight state's start
// positions and their conflicts, and the dogfight set-up's checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/kwstring.h"
#include "tests/support/testcatalog.h"
#include "world/seams/avdogfightchoice.h"
#include "world/seams/avnewflightstate.h"

namespace {

// One field, "F", with the start positions given.
aerotest::TestCatalog Catalog(std::vector<std::string> starts)
{
    aerotest::TestCatalog c;
    c.fields = {{"F", std::move(starts), ""}};
    return c;
}

// Copies every wingman slot, empty ones included, so that one comparison also catches a name left
// over in a later slot.
std::vector<std::string> Wingmen(const AvNewFlightDialogState &s)
{
    std::vector<std::string> names;
    for (const KwString &w : s.wingmanStartPosition) {
        names.push_back(w.GetArray());
    }
    return names;
}

TEST(AvNewFlightDialogState, StartPositionsComeFromTheFieldInOrder)
{
    // Ten names for nine places: P goes to the player, W1 to W8 fill the wingmen, and X must not
    // turn up anywhere.
    const aerotest::TestCatalog nine = Catalog({"P", "W1", "W2", "W3", "W4", "W5", "W6", "W7", "W8", "X"});
    const aerotest::TestCatalog three = Catalog({"P", "W1", "W2"});
    AvNewFlightDialogState s;
    // The result is 0 for the long, the short and the unknown field alike, so only the names tell
    // these outcomes apart.
    EXPECT_EQ(0, s.SetStartPositions(nine, "F")) << "the read after the last name";
    EXPECT_STREQ("P", s.startPosition.GetArray());
    EXPECT_EQ((std::vector<std::string>{"W1", "W2", "W3", "W4", "W5", "W6", "W7", "W8"}), Wingmen(s));
    EXPECT_EQ(0, s.SetStartPositions(three, "F"));
    EXPECT_EQ((std::vector<std::string>{"W1", "W2", "", "", "", "", "", ""}), Wingmen(s))
        << "nothing left of the field before";
    EXPECT_EQ(0, s.SetStartPositions(three, "unknown"));
    EXPECT_STREQ("", s.startPosition.GetArray());

    // The position passed in is left out and the others close up in field order: without W1, the
    // list P, W1, W2 becomes P, W2.
    s.SetOtherStartPositions(three, "F", "W1");
    EXPECT_EQ((std::vector<std::string>{"P", "W2", "", "", "", "", "", ""}), Wingmen(s));
    s.SetOtherStartPositions(nine, "F", "P");
    EXPECT_EQ((std::vector<std::string>{"W1", "W2", "W3", "W4", "W5", "W6", "W7", "W8"}), Wingmen(s));

    s.fieldName.Set("F");
    s.airplaneName.Set("A");
    s.weaponLoading.Append(1);
    // The first and the last slot are set, so a Clear that misses either end is noticed.
    s.wingmanUsed[0] = s.wingmanUsed[7] = 1;
    s.Clear();
    EXPECT_STREQ("", s.fieldName.GetArray());
    EXPECT_STREQ("", s.airplaneName.GetArray());
    EXPECT_EQ(0, s.weaponLoading.GetN());
    EXPECT_EQ((std::vector<std::string>(8, "")), Wingmen(s));
    for (int used : s.wingmanUsed) {
        EXPECT_EQ(0, used) << "no wingman takes part";
    }
}

TEST(AvNewFlightDialogState, AWingmanWhoTakesPartStartsApart)
{
    // Both lists may be shorter than eight; slots not listed stay as the constructor leaves them.
    struct Case
    {
        std::vector<int> used;  // wingmen 1 to 8
        std::vector<std::string> starts;
        const char *message;
    };
    // A conflict needs both sides to take part, and the player always does. In the first row
    // wingmen 1 and 3 both hold A, and the message names the higher number first. The last row
    // pairs slots far apart, with the unused wingmen between them left empty.
    const Case cases[] = {
        {{1, 0, 1}, {"A", "B", "A"}, "Wingman#3 must choose a different start position from Wingman#1's."},
        {{0, 1}, {"P", "P"}, "Wingman#2 must choose a different start position from player's."},
        {{0, 1, 0}, {"P", "A", "P"}, ""},  // one who stays behind may share
        {{1, 1, 1}, {"A", "B", "C"}, ""},
        {{1, 1, 0, 0, 0, 0, 0, 1}, {"A", "B", "", "", "", "", "", "B"},
         "Wingman#8 must choose a different start position from Wingman#2's."},
    };
    for (const Case &c : cases) {
        AvNewFlightDialogState s;
        s.startPosition.Set("P");
        for (size_t i = 0; i < c.used.size(); i++) {
            // Slots count from 0 and the messages from 1, so index 2 is Wingman#3.
            s.wingmanUsed[i] = c.used[i];
        }
        for (size_t i = 0; i < c.starts.size(); i++) {
            s.wingmanStartPosition[i].Set(c.starts[i].c_str());
        }
        KwString message;
        // The expected result follows from the text: 1 with a message, 0 with an empty one.
        EXPECT_EQ(c.message[0] != 0 ? 1 : 0, s.FindStartPositionConflict(message));
        EXPECT_STREQ(c.message, message.GetArray());
    }
}

TEST(AvDogfightChoice, TheFirstProblemIsTold)
{
    // Entry 0 is the player. One loop bounded by airplanes indexes both lists, so starts needs at
    // least as many entries.
    struct Case
    {
        std::vector<const char *> airplanes, starts;
        const char *message;
    };
    // Both NONE and an empty name mark a slot without an airplane, and such a slot needs no start
    // position. In the fourth row FOE and FOE2 share S1 and are reported by airplane name. The row
    // with %s%n checks that a name reaches the message unchanged instead of being read as a
    // format.
    const Case cases[] = {
        {{"NONE", "JET"}, {"N1", "N2"}, "You have to choose your airplane."},
        {{"", "JET"}, {"N1", "N2"}, "You have to choose your airplane."},
        {{"JET"}, {"NONE"}, "You have to choose your initial position."},
        {{"JET", "NONE", "NONE", "FOE", "FOE2"}, {"N1", "", "", "S1", "S1"},
         "Start position for FOE is\nidentical to one for FOE2.\nChoose different start position."},
        {{"JET", "NONE", "NONE", "FOE"}, {"N1", "S1", "", "S1"}, ""},  // an empty slot may share
        {{"JET", "MATE"}, {"N1", ""}, "Start position for MATE is not chosen."},
        {{"JET", "%s%n"}, {"N1", ""}, "Start position for %s%n is not chosen."},
        {{"JET", "MATE", "", "FOE"}, {"N1", "N2", "", "S1"}, ""},
    };
    for (const Case &c : cases) {
        // A new choice for each row, so nothing carries over; slots past the end of a row count as
        // unused, or the last row would report a problem.
        AvDogfightChoice choice;
        for (size_t i = 0; i < c.airplanes.size(); i++) {
            choice.airplane[i].Set(c.airplanes[i]);
            choice.startPosition[i].Set(c.starts[i]);
        }
        KwString message;
        EXPECT_EQ(c.message[0] != 0 ? 1 : 0, AvFindDogfightProblem(choice, message));
        EXPECT_STREQ(c.message, message.GetArray());
    }
    EXPECT_EQ(11, AvGetDogfightLevelSkill("LETHAL"));
    EXPECT_EQ(0, AvGetDogfightLevelSkill("TOP-ACE"));
    EXPECT_STREQ("NOVICE", AvGetDogfightLevelName(0));
    // An index past the last level gives null, so callers have to check before using the name.
    EXPECT_EQ(nullptr, AvGetDogfightLevelName(5));
    EXPECT_EQ(1, AvGetDogfightSlot(5).side);
    EXPECT_EQ(4000.0, AvGetDogfightSlot(5).climbAltitude);
    EXPECT_STREQ("NORTH10000_01", AvGetDogfightSlot(0).defaultStartPosition);
}

}  // namespace
