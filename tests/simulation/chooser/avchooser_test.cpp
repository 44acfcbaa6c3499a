/*
 * Drives an AvChooser through key codes, mouse states and direct calls, and checks the choice, the
 * list, the settings and the drawn text that result. The first tests work on a bare chooser filled
 * by hand; the ChooserWorld tests fill it from templates in a scratch folder, and several of them
 * run the AvWorld functions that open a chooser, fed by a scripted input. Drawing is checked
 * through the null platform's call log, which keeps growing, so a test clears it just before the
 * Draw or the run whose calls it wants to read. A return of 1 from ProcessKey or ProcessMouse
 * means that the chooser used the event, 0 that it is left to the caller.
 */
#include <gtest/gtest.h>

#include <ctype.h>
#include <filesystem>
#include <string.h>
#include <string>
#include <vector>

#include "platform/avdialogids.h"
#include "platform/avloadingwindowrules.h"
#include "platform/null/avnulllog.h"
#include "simulation/chooser/avchooser.h"
#include "simulation/world/avworld.h"
#include "tests/simulation/chooser/chooserkeys.h"
#include "tests/simulation/samplesimulation.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "world/airplane/avairplaneproperty.h"
#include "world/weapons/avweapontype.h"

namespace {

using namespace chooserkeys;

// Key codes of letters run on from 12 for A, so F is 12 + 5 = 17. Only capitals give a letter's
// code: a small t would give 12 + 51 = 63.
int Letter(char c)
{
    return 12 + (c - 'A');
}

// The two-digit padding keeps the alphabetical order equal to the index for up to 100 names, so a
// test can read the index off the name: N20 is entry 20.
void Fill(AvChooser &c, int n)
{
    for (int i = 0; i < n; i++) {
        char name[16];
        snprintf(name, sizeof(name), "N%02d", i);
        c.AddName(name);
    }
}

// The texts AvDrawString was given since the log was cleared, with their
// colour as "r g b text".
std::vector<std::string> DrawnTexts()
{
    std::vector<std::string> texts;
    for (int i = 0; i < AvNullLogCount(); i++) {
        const AvNullCall *call = AvNullLogGet(i);
        if (call != nullptr && strcmp(call->function, "AvDrawString") == 0) {
            // %n stores how many characters the position and the space after it took, which makes
            // skip the offset of the colour. If the numbers cannot be read, skip stays 0 and the
            // whole detail is kept.
            int x, y, skip = 0;
            sscanf(call->detail, "%d %d %n", &x, &y, &skip);
            texts.push_back(call->detail + skip);
        }
    }
    return texts;
}

// Compares only the end of each text, so a caller may give the bare text or put the colour before
// it. Whatever stands after a name on its line must be given too: the chosen N20 is followed by
// padding and <<<, so "N20" alone would not find it.
bool Drawn(const std::vector<std::string> &texts, const std::string &text)
{
    for (const std::string &t : texts) {
        if (t.size() >= text.size() && t.compare(t.size() - text.size(), text.size(), text) == 0) {
            return true;
        }
    }
    return false;
}

TEST(AvChooserTest, KeysMoveWithinTheListAndClampAtItsEnds)
{
    struct Case
    {
        const char *what;
        std::vector<int> keys;
        // With 16 entries to a page, 40 names make the pages 0-15, 16-31 and 32-39. Two page-downs
        // therefore go 0, 16, 32, while a page-down from 38 has no further page and goes to the
        // last entry, 39.
        int chosen;
    } cases[] = {
        {"home", {DOWN, DOWN, HOME}, 0},
        {"end", {END}, 39},
        {"page up on the first page", {DOWN, PAGEUP}, 0},
        {"page down on the last page", {END, UP, PAGEDOWN}, 39},
        {"page down twice", {PAGEDOWN, PAGEDOWN}, 32},
        {"up at the top", {UP}, 0},
        {"down past the end", {END, DOWN}, 39},
    };
    for (const Case &c : cases) {
        AvChooser chooser(16);
        Fill(chooser, 40);
        for (int key : c.keys) {
            // A movement key counts as used even when the choice cannot move, as with UP at the
            // top, so the caller never sees it.
            EXPECT_EQ(1, chooser.ProcessKey(key)) << c.what;
        }
        EXPECT_EQ(c.chosen, chooser.GetChosenIndex()) << c.what;
    }
    AvChooser chooser(16);
    Fill(chooser, 3);
    EXPECT_EQ(0, chooser.ProcessKey(ENTER)) << "the caller's key";
    EXPECT_EQ(0, chooser.ProcessKey(ESC)) << "the caller's key";
    EXPECT_EQ(0, chooser.ProcessKey(Letter('U'))) << "no settings outside airplanes";
}

TEST(AvChooserTest, AnEmptyListHasNoChoice)
{
    AvChooser chooser(16);
    EXPECT_STREQ("(Not Chosen Yet)", chooser.GetChosenName());
    EXPECT_EQ(0, chooser.IsChosen());
    // Moving in an empty list is still a used key, but it must not make a choice out of nothing.
    EXPECT_EQ(1, chooser.ProcessKey(DOWN));
    EXPECT_EQ(0, chooser.IsChosen());
    EXPECT_EQ(0, chooser.SelectByName("A"));
    EXPECT_EQ(0, chooser.UpdateWeaponCount());
    EXPECT_EQ(1, chooser.AddName("A"));
    // HOME puts the choice on entry 0, whatever the earlier DOWN on the empty list did.
    EXPECT_EQ(1, chooser.ProcessKey(HOME));
    EXPECT_STREQ("A", chooser.GetChosenName());
    chooser.Clear();
    EXPECT_EQ(0, chooser.GetCount());
    EXPECT_STREQ("(Not Chosen Yet)", chooser.GetChosenName());
}

TEST(AvChooserTest, SelectByNameTakesTheEntryAfterWhichTheNameWouldStand)
{
    struct Case
    {
        const char *name;
        int chosen;
    } cases[] = {{"N05", 5}, {"A", 0}, {"N05X", 5}, {"Z", 9}, {"N0", 0}};
    for (const Case &c : cases) {
        AvChooser chooser(16);
        Fill(chooser, 10);
        // Starting on the last entry makes the cases that expect 0 prove a real move, since a new
        // choice would stand there anyway.
        chooser.ProcessKey(END);
        EXPECT_EQ(1, chooser.SelectByName(c.name)) << c.name;
        EXPECT_EQ(c.chosen, chooser.GetChosenIndex()) << c.name;
    }
}

TEST(AvChooserTest, APageShowsItsEntriesAndTheLinesToTheNeighbouringPages)
{
    AvChooser chooser(16);
    Fill(chooser, 40);
    // Entry 20 lies on the middle page, 16 to 31, the only one of the three with a neighbour on
    // both sides. N15 and N32 are the entries just beyond its two ends.
    chooser.SelectByName("N20");
    AvNullLogClear();
    chooser.Draw(32, 32);
    std::vector<std::string> texts = DrawnTexts();
    EXPECT_TRUE(Drawn(texts, "<<<<PREVIOUS PAGE"));
    EXPECT_TRUE(Drawn(texts, "NEXT PAGE>>>>"));
    EXPECT_TRUE(Drawn(texts, "N16"));
    EXPECT_TRUE(Drawn(texts, "N31"));
    EXPECT_FALSE(Drawn(texts, "N15"));
    EXPECT_FALSE(Drawn(texts, "N32"));
    // The chosen entry is drawn in white, with its name padded to a fixed width between the
    // markers, so the spaces are part of the expected text.
    EXPECT_TRUE(Drawn(texts, "255 255 255 >>>N20                     <<<"));
    EXPECT_TRUE(Drawn(texts, "[ O K ]"));

    chooser.ProcessKey(END);
    AvNullLogClear();
    chooser.Draw(32, 32);
    texts = DrawnTexts();
    EXPECT_FALSE(Drawn(texts, "NEXT PAGE>>>>")) << "the last page";
    chooser.ProcessKey(HOME);
    AvNullLogClear();
    chooser.Draw(32, 32);
    EXPECT_TRUE(Drawn(DrawnTexts(), "255 255 0 -----------------")) << "the first page";
}

TEST(AvChooserTest, TheMouseChoosesOnPressAndOkTakesEffectOnRelease)
{
    AvChooser chooser(16);
    Fill(chooser, 40);
    // The chooser has to be drawn before the mouse is used, because drawing places the buttons.
    // ProcessMouse is then given the same 32, 32 origin as Draw.
    chooser.Draw(32, 32);
    // Row r of the list stands on y = 32 + 16 r; the row line above it
    // belongs to it.
    EXPECT_EQ(1, chooser.ProcessMouse(32, 32, 1, 0, 0, 40, 32 + 3 * 16 - 4));
    EXPECT_EQ(2, chooser.GetChosenIndex());
    // Only the change from up to down counts as a press. Dragging to row 5 with the button held
    // must leave the choice alone, and the button must come up before another press is seen.
    EXPECT_EQ(0, chooser.ProcessMouse(32, 32, 1, 0, 0, 40, 32 + 5 * 16 - 4)) << "held, not pressed";
    EXPECT_EQ(0, chooser.ProcessMouse(32, 32, 0, 0, 0, 40, 32 + 5 * 16 - 4));
    EXPECT_EQ(1, chooser.ProcessMouse(32, 32, 1, 0, 0, 40, 32 + 17 * 16 - 4)) << "next-page line";
    // The page lines move the choice by a whole page and keep its place on it: 2 + 16 = 18, and
    // the previous-page line brings it back to 2.
    EXPECT_EQ(18, chooser.GetChosenIndex());
    chooser.ProcessMouse(32, 32, 0, 0, 0, 0, 0);
    EXPECT_EQ(1, chooser.ProcessMouse(32, 32, 1, 0, 0, 40, 32 - 4)) << "previous-page line";
    EXPECT_EQ(2, chooser.GetChosenIndex());
    chooser.ProcessMouse(32, 32, 0, 0, 0, 0, 0);

    // [ O K ] stands on the line after the search line.
    const int okY = 32 + 16 * 17 + 32 + 16 * 5 + 16 + 16 + 16 - 4;
    chooser.ProcessMouse(32, 32, 1, 0, 0, 40, okY);
    EXPECT_EQ(0, chooser.IsOkClicked()) << "pressed only";
    chooser.ProcessMouse(32, 32, 0, 0, 0, 40, okY);
    EXPECT_EQ(1, chooser.IsOkClicked());
    // Asking also clears the click, so one release is reported once; a caller that needs the
    // answer twice must keep it.
    EXPECT_EQ(0, chooser.IsOkClicked()) << "consumed";
    chooser.ProcessMouse(32, 32, 1, 0, 0, 40, okY);
    // Press and release must both fall on the button. Moving off it, here to x = 400, before
    // letting go takes the press back.
    chooser.ProcessMouse(32, 32, 0, 0, 0, 400, okY);
    EXPECT_EQ(0, chooser.IsOkClicked()) << "released elsewhere";
}

TEST(AvChooserTest, CancelTakesEffectOnReleaseAndOnlyWhileEnabled)
{
    AvChooser chooser(16);
    Fill(chooser, 3);
    const int buttonY = 32 + 16 * 17 + 32 + 16 * 5 + 16 + 16 + 16 - 4;
    chooser.Draw(32, 32);
    // CANCEL shares the line of [ O K ] and is pressed at x = 104, where the tests press OK at x =
    // 40.
    chooser.ProcessMouse(32, 32, 1, 0, 0, 32 + 64 + 8, buttonY);
    chooser.ProcessMouse(32, 32, 0, 0, 0, 32 + 64 + 8, buttonY);
    EXPECT_EQ(0, chooser.IsCancelClicked()) << "not enabled";
    chooser.EnableCancel(1);
    AvNullLogClear();
    // Drawn again after enabling, so that the button appears and has its place before it is
    // pressed.
    chooser.Draw(32, 32);
    EXPECT_TRUE(Drawn(DrawnTexts(), "[CANCEL]"));
    chooser.ProcessMouse(32, 32, 1, 0, 0, 32 + 64 + 8, buttonY);
    EXPECT_EQ(0, chooser.IsCancelClicked()) << "pressed only";
    chooser.ProcessMouse(32, 32, 0, 0, 0, 32 + 64 + 8, buttonY);
    EXPECT_EQ(1, chooser.IsCancelClicked());
    EXPECT_EQ(0, chooser.IsCancelClicked()) << "consumed";
    EXPECT_EQ(0, chooser.IsOkClicked());
}

TEST(AvChooserTest, RemoveEntryKeepsTheOrderOfTheRest)
{
    AvChooser chooser(16);
    Fill(chooser, 4);
    chooser.RemoveEntry(1);
    // Indices outside the list, above or below, are ignored: only N01 has gone, and N02 has moved
    // up to index 1, where one DOWN finds it.
    chooser.RemoveEntry(7);
    chooser.RemoveEntry(-1);
    ASSERT_EQ(3, chooser.GetCount());
    chooser.ProcessKey(DOWN);
    EXPECT_STREQ("N02", chooser.GetChosenName());
}

TEST(AvChooserTest, AFileListFollowsTheChosenEntryWithItsFileName)
{
    aerotest::ScratchFolder folder("chooserfiles");
    std::filesystem::create_directory(folder.File("sub"));
    // Written in reverse order, so that the expected a.dat before b.dat does not simply repeat the
    // order of creation. The txt file must be left out by the extension.
    folder.Write("b.dat", "");
    folder.Write("a.dat", "");
    folder.Write("c.txt", "");
    AvChooser chooser(16);
    EXPECT_EQ(0, chooser.SetFileList(folder.File("missing").c_str(), "new.dat", "dat", 0));
    ASSERT_EQ(1, chooser.SetFileList(folder.Path().string().c_str(), "new.dat", "dat", 0));
    std::vector<std::string> names;
    // The last DOWN is clamped at the end of the list, so the loop leaves the choice on b.dat,
    // where the next check expects it.
    for (int i = 0; i < chooser.GetCount(); i++, chooser.ProcessKey(DOWN)) {
        names.push_back(chooser.GetChosenName());
    }
    EXPECT_EQ((std::vector<std::string>{"*NEWFILE* new.dat", "*DIR* .", "*DIR* ..", "*DIR* sub", "a.dat", "b.dat"}),
              names);
    EXPECT_STREQ("b.dat", chooser.GetFileNameText());
    chooser.ProcessKey(UP);
    EXPECT_STREQ("a.dat", chooser.GetFileNameText());
    chooser.ProcessKey(UP);
    EXPECT_STREQ("", chooser.GetFileNameText()) << "a folder has no file name";
    chooser.ProcessKey(HOME);
    EXPECT_STREQ("new.dat", chooser.GetFileNameText());
    EXPECT_EQ(folder.Path().string(), chooser.GetDirectoryText());
    AvNullLogClear();
    chooser.Draw(32, 32);
    EXPECT_TRUE(Drawn(DrawnTexts(), "FILENAME:" + folder.Path().string() + "/new.dat"));
    EXPECT_TRUE(Drawn(DrawnTexts(), "BS KEY TO GO UP A DIRECTORY"));

    // The last argument set to 1 drops the new-file entry, so the folder itself becomes the first
    // entry.
    ASSERT_EQ(1, chooser.SetFileList(folder.Path().string().c_str(), "new.dat", "dat", 1));
    EXPECT_STREQ("*DIR* .", chooser.GetChosenName()) << "no new-file entry";
}

// Held keys as the test sets them; letters, digits and the space bar type
// their characters.
class Keyboard : public AvChooserInput
{
public:
    // One key code at a time, enough for CTRL or SHIFT; the tests set it back to 0 to let go.
    int held = 0;
    int IsKeyDown(int code) override
    {
        return code == held ? 1 : 0;
    }
    // Gives capitals whatever is held, and 0 for a key that types nothing.
    int KeyToChar(int code, int) override
    {
        if (Letter('A') <= code && code <= Letter('Z')) {
            return 'A' + (code - Letter('A'));
        }
        return code == SPACE ? ' ' : 0;
    }
};

TEST(AvChooserTest, SearchNarrowsTheListAndNeverEmptiesIt)
{
    // F is the same code as Letter('F'), so with CTRL up it would be an ordinary letter.
    enum { F = 17, BS = 55, SHIFT = 58, CTRL = 59 };
    // The chooser is given only the address, and being declared first the keyboard outlives it.
    Keyboard keyboard;
    AvChooser chooser(16);
    chooser.SetInput(&keyboard);
    for (const char *name : {"ALPHA ONE", "ALPHA TWO", "BRAVO ONE", "CHARLIE TWO"}) {
        chooser.AddName(name);
    }
    EXPECT_EQ(0, chooser.ProcessKey(Letter('T'))) << "no typing outside search mode";
    keyboard.held = CTRL;
    EXPECT_EQ(1, chooser.ProcessKey(F));
    keyboard.held = 0;
    EXPECT_EQ(1, chooser.IsSearching());
    // Capitals are needed by Letter, and the keyboard types capitals too, so the search text
    // becomes TWO.
    for (char c : std::string("two")) {
        EXPECT_EQ(1, chooser.ProcessKey(Letter((char)toupper(c))));
    }
    EXPECT_EQ(2, chooser.GetCount());
    EXPECT_STREQ("ALPHA TWO", chooser.GetChosenName());
    // The space starts a second word: TWO still matches two names, but of these only CHARLIE TWO
    // has a C.
    chooser.ProcessKey(SPACE);
    chooser.ProcessKey(Letter('C'));
    EXPECT_EQ(1, chooser.GetCount()) << "every word must match";
    EXPECT_STREQ("CHARLIE TWO", chooser.GetChosenName());

    // The text is now "TWO CX" and matches nothing. The list stays at the last match, so there is
    // still something to choose, and the failure shows only in the drawn text.
    chooser.ProcessKey(Letter('X'));
    EXPECT_EQ(1, chooser.GetCount()) << "no match leaves the list";
    AvNullLogClear();
    chooser.Draw(32, 32);
    EXPECT_TRUE(Drawn(DrawnTexts(), "255 0 0 (No Match)"));
    // Six deletions empty "TWO CX", which shows that the X was kept in the text although it
    // matched nothing.
    for (int i = 0; i < 6; i++) {
        chooser.ProcessKey(BS);
    }
    EXPECT_EQ(4, chooser.GetCount()) << "an empty search shows every name";
    AvNullLogClear();
    chooser.Draw(32, 32);
    EXPECT_FALSE(Drawn(DrawnTexts(), "(No Match)"));

    EXPECT_EQ(1, chooser.ProcessKey(ESC)) << "ESC ends the search, not the choice";
    EXPECT_EQ(0, chooser.IsSearching());
    // With the search over, ESC goes back to being the caller's key.
    EXPECT_EQ(0, chooser.ProcessKey(ESC));

    keyboard.held = SHIFT;
    chooser.ProcessKey(HOME);
    chooser.ProcessKey(DOWN);
    // From entry 0 a step of five would reach 5, but the four names end at 3.
    EXPECT_EQ(3, chooser.GetChosenIndex()) << "five at a time, clamped";
}

// A data folder of airplanes of several categories and of fields that share
// one start-position file, with flight options that name a default field.
class ChooserWorld : public testing::Test
{
protected:
    // The members, world included, are already built when this body runs. The files can therefore
    // be written here only because the world reads them later, when templates are added or a
    // chooser opens.
    ChooserWorld() : folder("chooser"), inFolder(folder.Path())
    {
        const char *const airplanes[][2] = {{"ATTACKER_ONE", "ATTACKER"}, {"BOMBER_ONE", "HEAVYBOMBER"}, {"FIGHTER_ONE", "FIGHTER"},
                                            {"FIGHTER_TWO", "FIGHTER"},  {"PISTON_ONE", "WW2FIGHTER"},  {"TRAINER_ONE", "TRAINER"}};
        folder.Write("a.srf", "SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nE\nE\n");
        for (const auto &a : airplanes) {
            const std::string file = std::string(a[0]) + ".dat";
            folder.Write(file.c_str(), (std::string("IDENTIFY ") + a[0] + "\nCATEGORY " + a[1] + "\n").c_str());
            world.AddAirplaneTemplate(file.c_str(), "a.srf", "a.srf", nullptr, nullptr);
        }
        folder.Write("f.stp", "N NORTH\nC POSITION 0m 0m 0m\nN SOUTH\nC POSITION 0m 0m 9m\nN WEST\n");
        for (const char *field : {"ALPHA", "BRAVO", "CHARLIE"}) {
            world.AddFieldTemplate(field, "nofield.fld", "f.stp", nullptr);
        }
        std::filesystem::create_directory(folder.File("config"));
        // SOUTH is the second position of f.stp and BRAVO the second field, so a preselection can
        // be told from the default first entry.
        folder.Write("config/flight.cfg", "DEFFIELD_ BRAVO\nDEFSTPOS_ SOUTH\n");
    }
    // The chooser shows only its chosen name, so the list is read by walking the choice through
    // it, then going HOME and down again to the old index. Without that restoring, tests that
    // check the choice after calling Names would fail. The const_cast is needed because ProcessKey
    // changes the chooser.
    std::vector<std::string> Names(const AvChooser &c) const
    {
        std::vector<std::string> names;
        AvChooser &chooser = const_cast<AvChooser &>(c);
        const int keep = chooser.GetChosenIndex();
        chooser.ProcessKey(HOME);
        for (int i = 0; i < chooser.GetCount(); i++, chooser.ProcessKey(DOWN)) {
            names.push_back(chooser.GetChosenName());
        }
        chooser.ProcessKey(HOME);
        for (int i = 0; i < keep; i++) {
            chooser.ProcessKey(DOWN);
        }
        return names;
    }
    // The order matters: inFolder is built from folder.Path() and so must come after folder, and
    // world, declared last, is destroyed before the folder and the log it may use.
    aerotest::ScratchFolder folder;
    aerotest::InFolder inFolder;
    aerotest::CaptureLog log;
    AvWorld world;
};

TEST_F(ChooserWorld, CategoryFiltersRebuildTheListAndKeepTheNearestName)
{
    AvChooser chooser(16);
    chooser.SetAirplaneList(world);
    EXPECT_EQ((std::vector<std::string>{"ATTACKER_ONE", "BOMBER_ONE", "FIGHTER_ONE", "FIGHTER_TWO", "PISTON_ONE", "TRAINER_ONE"}), Names(chooser));
    chooser.SelectByName("FIGHTER_TWO");
    EXPECT_EQ(1, chooser.ProcessKey(F4));
    EXPECT_EQ(0, chooser.IsCategoryShown(4));
    // PISTON_ONE stays because WW2FIGHTER is a category of its own. FIGHTER_TWO would now stand
    // after BOMBER_ONE, so the rule of SelectByName picks that name.
    EXPECT_EQ((std::vector<std::string>{"ATTACKER_ONE", "BOMBER_ONE", "PISTON_ONE", "TRAINER_ONE"}), Names(chooser));
    EXPECT_STREQ("BOMBER_ONE", chooser.GetChosenName()) << "the name before the hidden fighters";
    EXPECT_EQ(1, chooser.ProcessKey(F4));
    EXPECT_EQ(6, chooser.GetCount());

    // The filter keys have consecutive codes and each toggles its own filter. All are on at this
    // point, so nine presses turn them all off, and the list falls back to one name instead of
    // becoming empty.
    for (int key = F1; key < F1 + 9; key++) {
        chooser.ProcessKey(key);
    }
    EXPECT_EQ((std::vector<std::string>{"ATTACKER_ONE"}), Names(chooser)) << "every filter off: the first template";

    // The filter lines answer the mouse too (the fourth: fighters).
    chooser.Draw(32, 32);
    // y = 32 + 144 + 48 + 4 = 228 falls on the fourth filter line. The press turns just the
    // fighters back on.
    EXPECT_EQ(1, chooser.ProcessMouse(32, 32, 1, 0, 0, 300, 32 + 144 + 3 * 16 + 4));
    EXPECT_EQ((std::vector<std::string>{"FIGHTER_ONE", "FIGHTER_TWO"}), Names(chooser));

    const KwString allowed[] = {KwString("FIGHTER_TWO"), KwString("TRAINER_ONE")};
    // The name filter works on top of the categories: FIGHTER_ONE is of a shown category but is
    // not on the list, and TRAINER_ONE is on the list but appears only once its category is shown.
    chooser.SetNameFilter(2, allowed);
    chooser.SetNameFilterOn(1);
    chooser.ProcessKey(F1 + 5);  // trainers back on
    EXPECT_EQ((std::vector<std::string>{"FIGHTER_TWO", "TRAINER_ONE"}), Names(chooser)) << "only the allowed names";
}

TEST_F(ChooserWorld, SmokeFuelAndLoadingKeysStayWithinTheirLimits)
{
    AvAirplaneProperty *fighterTwo = world.GetAirplaneTemplate("FIGHTER_TWO")->GetProperty();
    ASSERT_NE(nullptr, fighterTwo);
    // Rockets are given a limit before the chooser loads the airplane, so that there is one weapon
    // it carries to set against the AIM-9.
    fighterTwo->SetMaxNumWeapon(AVWEAPON_ROCKET, 19);
    AvChooser chooser(16);
    chooser.SetAirplaneList(world);
    chooser.SelectByName("FIGHTER_TWO");
    EXPECT_EQ(75, chooser.GetFuelPercent());
    // Each press changes the fuel by five: 75 + 6 * 5 would be 105 and stops at 100, and 25
    // presses down, five more than needed, stop at 0.
    for (int i = 0; i < 6; i++) {
        chooser.ProcessKey(Letter('I'));
    }
    EXPECT_EQ(100, chooser.GetFuelPercent());
    for (int i = 0; i < 25; i++) {
        chooser.ProcessKey(Letter('K'));
    }
    EXPECT_EQ(0, chooser.GetFuelPercent());
    EXPECT_EQ(1, chooser.ProcessKey(Letter('U')));
    EXPECT_EQ(1, chooser.GetSmokeLoaded());
    EXPECT_EQ(1, chooser.ProcessKey(Letter('J')));
    EXPECT_EQ(0, chooser.GetSmokeLoaded());

    EXPECT_EQ(1, chooser.ProcessKey(Letter('Y')));
    EXPECT_EQ(19, chooser.GetLoadedCount(AVWEAPON_ROCKET)) << "a whole load at a time";
    chooser.ProcessKey(Letter('Y'));
    EXPECT_EQ(19, chooser.GetLoadedCount(AVWEAPON_ROCKET)) << "no more than it carries";
    // The loading is a flat array of pairs, weapon type then count. A weapon with nothing loaded
    // has no pair, so removing the rockets leaves the array empty and not with a count of 0.
    EXPECT_EQ((std::vector<int>{AVWEAPON_ROCKET, 19}),
              std::vector<int>(chooser.GetWeaponLoading().GetArray(),
                               chooser.GetWeaponLoading().GetArray() + chooser.GetWeaponLoading().GetN()));
    chooser.ProcessKey(Letter('H'));
    EXPECT_EQ(0, chooser.GetLoadedCount(AVWEAPON_ROCKET));
    EXPECT_EQ(0, chooser.GetWeaponLoading().GetN());
    chooser.ProcessKey(Letter('Q'));
    EXPECT_EQ(0, chooser.GetLoadedCount(AVWEAPON_AIM9)) << "it carries no AIM-9";
    EXPECT_EQ(0, chooser.IsLoadingAllowed(AVWEAPON_AIM9));
    EXPECT_EQ(1, chooser.IsLoadingAllowed(AVWEAPON_ROCKET));

    // The fourth permission is the one for rockets. Without it the key adds nothing, although the
    // airplane could carry 19.
    chooser.SetPermissions(1, 1, 1, 0);
    chooser.ProcessKey(Letter('Y'));
    EXPECT_EQ(0, chooser.GetLoadedCount(AVWEAPON_ROCKET)) << "rockets not permitted";
    AvNullLogClear();
    chooser.Draw(32, 32);
    EXPECT_EQ(0, chooser.IsLoadingAllowed(AVWEAPON_ROCKET));
    const std::vector<std::string> texts = DrawnTexts();
    // Lines of weapons that may not be loaded are red, whether the permission is missing, as for
    // rockets, or the airplane cannot carry them, as for the AIM-9. Fuel is green and still at the
    // 0 left by the K presses.
    EXPECT_TRUE(Drawn(texts, "255 0 0 RKT [0] Y-key:Add  H-key:Remove"));
    EXPECT_TRUE(Drawn(texts, "255 0 0 AAM [0] (Short Range) Q-key:Add  A-key:Remove"));
    EXPECT_TRUE(Drawn(texts, "0 255 0 FUEL[0%] I-key:Add K-key:Reduce"));
}

// The weapon-loading window's buttons on the airplane chooser it shows: a
// whole rocket load at a time and no more than the airplane carries, none
// of what it cannot carry (shown as a dash), fuel in steps of five.
TEST_F(ChooserWorld, TheLoadingWindowsButtonsLoadWhatTheAirplaneCarries)
{
    world.GetAirplaneTemplate("FIGHTER_TWO")->GetProperty()->SetMaxNumWeapon(AVWEAPON_ROCKET, 19);
    AvChooser chooser(16);
    chooser.SetAirplaneList(world);
    chooser.SelectByName("FIGHTER_TWO");
    const struct {
        int id;
        int rockets, aim9, fuel, smoke;
    } presses[] = {
        {IDC_AVLOADROCKETMORE, 19, 0, 75, 0}, {IDC_AVLOADROCKETMORE, 19, 0, 75, 0},
        {IDC_AVLOADROCKETLESS, 0, 0, 75, 0},  {IDC_AVLOADAIM9MORE, 0, 0, 75, 0},
        {IDC_AVFUELMORE, 0, 0, 80, 0},        {IDC_AVFUELLESS, 0, 0, 75, 0},
        {IDC_AVSMOKELOAD, 0, 0, 75, 1},
    };
    for (const auto &p : presses) {
        EXPECT_EQ(1, AvApplyLoadingCommand(chooser, p.id)) << p.id;
        EXPECT_EQ(p.rockets, chooser.GetLoadedCount(AVWEAPON_ROCKET)) << p.id;
        EXPECT_EQ(p.aim9, chooser.GetLoadedCount(AVWEAPON_AIM9)) << p.id;
        EXPECT_EQ(p.fuel, chooser.GetFuelPercent()) << p.id;
        EXPECT_EQ(p.smoke, chooser.GetSmokeLoaded()) << p.id;
    }
    char text[16];
    AvFormatLoadingCount(text, sizeof(text), chooser, 0);
    EXPECT_STREQ("-", text) << "it carries no AIM-9";
    // A row the airplane can carry reads 0 when nothing is loaded, which keeps it apart from the
    // dash of one it cannot.
    AvFormatLoadingCount(text, sizeof(text), chooser, 5);
    EXPECT_STREQ("0", text);
}

// Keys and mouse states of one chooser run, a frame at a time. The key 0
// stands for "the queue is empty", which ends the draining of keys pressed
// before the chooser opened. After the script ESC is pressed for ever, so a
// run always ends.
class ScriptInput : public AvChooserInput
{
public:
    struct Mouse
    {
        int left, x, y;
    };
    ScriptInput(std::vector<int> k, std::vector<Mouse> m = {}) : keys(k), mice(m)
    {
    }
    int PopKeyCode() override
    {
        return next < keys.size() ? keys[next++] : ESC;
    }
    void GetMouseState(int &left, int &middle, int &right, int &x, int &y) override
    {
        // Past the end of the script the mouse rests at 0, 0 with its buttons up, so runs by key
        // alone need no mouse list.
        const Mouse m = frame < mice.size() ? mice[frame] : Mouse{0, 0, 0};
        frame++;
        left = m.left, middle = right = 0, x = m.x, y = m.y;
    }

private:
    std::vector<int> keys;
    std::vector<Mouse> mice;
    // Keys and mouse states are counted apart. The 0 that ends the draining uses up a key but no
    // mouse state, so mouse entry i goes with key i + 1.
    size_t next = 0, frame = 0;
};

TEST_F(ChooserWorld, FieldChooserRunsFromKeySequences)
{
    struct Case
    {
        const char *what;
        std::vector<int> keys;
        int result;
        const char *name;
    } cases[] = {
        {"ESC leaves the buffer", {0, DOWN, ESC}, 0, "untouched"},
        {"the configured field is preselected", {0, ENTER}, 1, "BRAVO"},
        {"down from it", {0, DOWN, SPACE}, 1, "CHARLIE"},
        {"keys pressed before the chooser are dropped", {DOWN, DOWN, 0, ENTER}, 1, "BRAVO"},
        {"empty frames wait", {0, 0, 0, UP, 0, ENTER}, 1, "ALPHA"},
    };
    for (const Case &c : cases) {
        ScriptInput input(c.keys);
        world.SetChooserInput(&input);
        // Filled anew for each case, so a run that ends with ESC can be seen to leave the buffer
        // as it was.
        char name[32] = "untouched";
        EXPECT_EQ(c.result, world.ChooseField(name, sizeof(name))) << c.what;
        EXPECT_STREQ(c.name, name) << c.what;
    }
    ScriptInput input({0, ENTER});
    world.SetChooserInput(&input);
    char small[4] = "";
    EXPECT_EQ(1, world.ChooseField(small, sizeof(small)));
    // Three characters and the ending zero fill the four bytes; the choice still counts as made.
    EXPECT_STREQ("BRA", small) << "cut to the buffer";
    // The world belongs to the fixture and outlives this function's input, so its pointer to the
    // input is dropped here.
    world.SetChooserInput(nullptr);
}

TEST_F(ChooserWorld, AcceptingNothingIsNoChoice)
{
    // A world without templates, though the options in the folder still name BRAVO as the default.
    // ENTER and SPACE have nothing to accept, so the result is 0 and the buffer is not written.
    AvWorld empty;
    ScriptInput input({0, ENTER, SPACE, ENTER, ESC});
    empty.SetChooserInput(&input);
    char name[32] = "untouched";
    EXPECT_EQ(0, empty.ChooseField(name, sizeof(name)));
    EXPECT_STREQ("untouched", name);
    ScriptInput input2({0, ENTER, ESC});
    empty.SetChooserInput(&input2);
    EXPECT_EQ(0, empty.ChooseStartPosition(name, sizeof(name), "NOFIELD"));
    EXPECT_STREQ("untouched", name);
}

TEST_F(ChooserWorld, StartPositionChooserPreselectsOnlyForTheConfiguredField)
{
    struct Case
    {
        const char *field;
        const char *name;
    } cases[] = {{"BRAVO", "SOUTH"}, {"ALPHA", "NORTH"}};
    for (const Case &c : cases) {
        ScriptInput input({0, ENTER});
        world.SetChooserInput(&input);
        char name[32] = "";
        EXPECT_EQ(1, world.ChooseStartPosition(name, sizeof(name), c.field)) << c.field;
        EXPECT_STREQ(c.name, name) << c.field;
    }
    world.SetChooserInput(nullptr);
}

TEST_F(ChooserWorld, AirplaneChooserGivesTheNameAndTheSettings)
{
    world.GetAirplaneTemplate("FIGHTER_ONE")->GetProperty()->SetMaxNumWeapon(AVWEAPON_ROCKET, 8);
    // The first frame draws the list (placing [ O K ]), the next two press
    // and release the left button on it.
    const int okY = 32 + 16 * 17 + 32 + 16 * 5 + 16 + 16 + 16 - 4;
    ScriptInput input({0, DOWN, Letter('Y'), Letter('I'), Letter('U'), 0, 0, 0},
                      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 40, okY}, {0, 40, okY}});
    world.SetChooserInput(&input);
    char name[32] = "";
    KwArray<int> loading;
    int smoke = 0, fuel = 0;
    EXPECT_EQ(1, world.ChooseAirplane(name, sizeof(name), loading, smoke, fuel, "FIGHTER_ONE", 1, 1, 1, 1));
    EXPECT_STREQ("FIGHTER_TWO", name);
    EXPECT_EQ(0, loading.GetN()) << "FIGHTER_TWO carries no rockets";
    EXPECT_EQ(1, smoke);
    // The starting 75 plus one press of I.
    EXPECT_EQ(80, fuel);

    ScriptInput input2({0, Letter('Y'), ENTER});
    world.SetChooserInput(&input2);
    EXPECT_EQ(1, world.ChooseAirplane(name, sizeof(name), loading, smoke, fuel, "FIGHTER_ONE", 1, 1, 1, 1));
    EXPECT_STREQ("FIGHTER_ONE", name);
    // Stops here on a wrong size, because the next lines read both elements.
    ASSERT_EQ(2, loading.GetN());
    EXPECT_EQ(AVWEAPON_ROCKET, loading[0]);
    EXPECT_EQ(8, loading[1]);

    ScriptInput input3({0, DOWN, ESC});
    world.SetChooserInput(&input3);
    EXPECT_EQ(0, world.ChooseAirplane(name, sizeof(name), loading, smoke, fuel, "ATTACKER_ONE", 1, 1, 1, 1));
    EXPECT_STREQ("FIGHTER_ONE", name) << "left as it was";
    world.SetChooserInput(nullptr);
}

// The previews on the sample folder: the field seen from above over its
// whole extent, the airplane's model in front of the eye.
TEST(ChooserPreview, PreviewsDrawTheChosenFieldAndAirplane)
{
    aerotest::CaptureLog log;
    aerotest::SampleSimulation s;
    ScriptInput fieldKeys({0, ENTER});
    s.world.SetChooserInput(&fieldKeys);
    AvNullLogClear();
    char name[64] = "";
    ASSERT_EQ(1, s.world.ChooseField(name, sizeof(name)));
    EXPECT_STREQ(s.world.GetFieldTemplateName(0), name);
    // One hide and one show: the menu bar must come back when the chooser closes.
    EXPECT_EQ(1, AvNullLogCountOf("AvHideMenuBar"));
    EXPECT_EQ(1, AvNullLogCountOf("AvShowMenuBar"));
    int r, g, b;
    // The background is compared through the same conversion to bytes, so the rounding of the grey
    // agrees.
    KwColorGreyLevel(0.25).GetBytes(r, g, b);
    EXPECT_EQ(std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b),
              AvNullLogLastOf("AvBeginFrame")->detail);
    // ENTER ends the run in its first frame, so the preview is drawn exactly once.
    EXPECT_EQ(1, AvNullLogCountOf("KwScenery::DrawMap"));
    double magnification, nearZ, farZ;
    ASSERT_EQ(3, sscanf(AvNullLogLastOf("AvSetPerspective")->detail, "%lg %lg %lg", &magnification, &nearZ, &farZ));
    // The tolerance is relative because the values are read back from printed text.
    EXPECT_NEAR(1.5 * nearZ, farZ, 1e-3 * farZ);
    EXPECT_GT(nearZ, 1000.0) << "the field's extent";

    ScriptInput airplaneKeys({0, ENTER});
    s.world.SetChooserInput(&airplaneKeys);
    AvNullLogClear();
    KwArray<int> loading;
    int smoke = 0, fuel = 0;
    const std::string first = s.world.GetAirplaneTemplateName(0);
    ASSERT_EQ(1, s.world.ChooseAirplane(name, sizeof(name), loading, smoke, fuel, first.c_str(), 1, 1, 1, 1));
    EXPECT_EQ(first, name);
    EXPECT_EQ(75, fuel);
    // The count must hold before the log entry is read below, since the detail comes from that
    // call.
    ASSERT_EQ(1, AvNullLogCountOf("KwShellVisual::DrawPolygonByPolygon"));
    double x, y, z, h;
    ASSERT_EQ(4, sscanf(AvNullLogLastOf("KwShellVisual::DrawPolygonByPolygon")->detail, "%lg %lg %lg %lg", &x, &y, &z, &h));
    EXPECT_EQ(0.0, x);
    EXPECT_GT(z, 0.0) << "in front of the eye";
    // 2.96706 radians is 170 degrees, and with a single frame drawn the heading has not yet had
    // time to turn.
    EXPECT_NEAR(2.96706, h, 1e-5) << "the preview's first heading";
    s.world.SetChooserInput(nullptr);
    EXPECT_EQ(0, log.Errors());
}

}  // namespace
