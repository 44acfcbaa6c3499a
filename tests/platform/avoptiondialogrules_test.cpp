// The option dialog's font choice, kept in a file of its own.
#include <gtest/gtest.h>

#include <string>

#include "platform/avoptiondialogrules.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"

namespace {

const char *const restart = "Change of font will be effective after restarting WINGMERE.\n";

// Choice 0 is the system's font, and is also the answer for a missing file, an empty one or a name
// that is not known.
TEST(AvFontChoice, TheFirstLineNamesTheFontWhateverItsCase)
{
    struct Case
    {
        const char *text;  // null: no file
        int choice;
    };
    // Trailing blanks and a carriage return are ignored and lines after the first do not count,
    // but the rest must match as a whole: "Arial Black" is not taken for Arial, and leading blanks
    // spoil the name.
    const Case cases[] = {
        {nullptr, 0},       {"", 0},
        {"ARIAL   \n", 1},  {"Times New Roman", 3},
        {"ms sans serif\r\nArial\n", 2},
        {"Arial Black\n", 0}, {"  Arial\n", 0},
    };
    aerotest::ScratchFolder folder("fontchoice");
    for (const Case &c : cases) {
        // Takes away the file of the case before, so that a null text really means no file;
        // removing one that is not there is no error.
        std::filesystem::remove(folder.File("font.cfg"));
        if (c.text != nullptr) {
            folder.Write("font.cfg", c.text);
        }
        EXPECT_EQ(c.choice, AvReadFontChoice(folder.File("font.cfg").c_str())) << (c.text ? c.text : "(no file)");
    }
}

TEST(AvFontChoice, OnlyAChangeTouchesTheFileAndTellsTheUser)
{
    aerotest::ScratchFolder folder("fontsave");
    const std::string file = folder.File("font.cfg");
    struct Step
    {
        int choice;
        const char *content;  // null: no file
        const char *told;
    };
    // The steps build on each other: what one leaves in the file is the current choice the next is
    // compared with. Arial is therefore a change in the second step and none in the third, and
    // their order matters.
    const Step steps[] = {
        {0, nullptr, ""},            // the system's face, no file: nothing changes
        {1, "Arial", restart},       // a face: its name, no line end
        {1, "Arial", ""},            // the same face again
        {3, "Times New Roman", restart},
        {0, nullptr, restart},       // back to the system's: the file goes
        {-1, nullptr, ""},           // nothing chosen
    };
    for (const Step &s : steps) {
        aerotest::CaptureLog log;
        // The return value is 1 exactly when the user is told to restart.
        EXPECT_EQ(s.told[0] != 0 ? 1 : 0, AvSaveFontChoiceIndex(s.choice, file.c_str())) << s.choice;
        EXPECT_EQ(s.told, log.Take()) << s.choice;
        EXPECT_EQ(s.content != nullptr, folder.Exists("font.cfg")) << s.choice;
        if (s.content != nullptr) {
            EXPECT_EQ(s.content, folder.Read("font.cfg"));
        }
    }
}

// Valid indexes run from 0 to 8 for screen modes and from 0 to 3 for fonts; one past the end, or a
// negative mode, gives null, which a caller can use to stop a loop.
TEST(AvScreenModes, NineModesEachWithItsText)
{
    EXPECT_STREQ("NORMAL WINDOW", AvGetScreenModeText(0));
    EXPECT_STREQ("1024x 768 High Color", AvGetScreenModeText(6));
    EXPECT_STREQ("1280x1024 High Color", AvGetScreenModeText(8));
    EXPECT_EQ(nullptr, AvGetScreenModeText(9));
    EXPECT_EQ(nullptr, AvGetScreenModeText(-1));
    EXPECT_STREQ("System default", AvGetFontChoiceText(0));
    EXPECT_EQ(nullptr, AvGetFontChoiceText(4));
}

}  // namespace
