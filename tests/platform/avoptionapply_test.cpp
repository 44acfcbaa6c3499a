// Applying the options: the window mode the null layer is asked for, the
// sound player and the demonstration flag.
#include <gtest/gtest.h>

#include <string.h>

#include "platform/avoption.h"
#include "platform/avsoundplayer.h"
#include "platform/null/avnulllog.h"
#include "tests/support/testfolder.h"

namespace {

// AvApplyOption works on globals, the sound player and the demonstration flag, so the fixture puts
// both back to keep one test from changing the next.
class ApplyOption : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AvNullLogClear();
        savedDemo = avOpeningDemo;
    }
    void TearDown() override
    {
        // A test may leave a player behind when sound was on; when there is none the pointer is
        // null and the delete does nothing.
        delete avSoundPlayer;
        avSoundPlayer = nullptr;
        avOpeningDemo = savedDemo;
    }
    int savedDemo = 1;
};

TEST_F(ApplyOption, EachScreenModeAsksForItsWindow)
{
    struct Case
    {
        int mode;
        const char *call;    // the one window call expected, or null
        // Width, height and colour depth as logged, for example "400 300 16"; empty for calls
        // without arguments.
        const char *detail;
    } cases[] = {
        {0, "AvRestoreWindowedMode", ""}, {1, "AvMaximizeWindow", ""},     {2, "AvSetDisplayMode", "400 300 16"},
        {5, "AvSetDisplayMode", "800 600 16"}, {8, "AvSetDisplayMode", "1280 1024 16"},
        {9, nullptr, nullptr}, {-1, nullptr, nullptr},
    };
    const char *const windowCalls[] = {"AvRestoreWindowedMode", "AvMaximizeWindow", "AvSetDisplayMode"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        AvNullLogClear();
        AvOption option;
        option.screenMode = c.mode;
        option.sound = 0;
        option.openingDemo = 0;
        // Set against the option's 0, so that the check at the end of the loop proves the flag was
        // written even for modes 9 and -1, which make no window call.
        avOpeningDemo = 1;
        EXPECT_EQ(1, AvApplyOption(option));
        int calls = 0;
        for (const char *f : windowCalls) {
            // Summing over all three functions also catches a second window call made beside the
            // expected one.
            calls += AvNullLogCountOf(f);
        }
        EXPECT_EQ(c.call ? 1 : 0, calls);
        if (c.call) {
            ASSERT_NE(nullptr, AvNullLogLastOf(c.call));
            EXPECT_STREQ(c.detail, AvNullLogLastOf(c.call)->detail);
        }
        EXPECT_EQ(0, avOpeningDemo);  // applied whatever the mode
    }
}

TEST_F(ApplyOption, SoundMakesOnePlayerAndEndsIt)
{
    AvOption option;
    // Mode 9 asks for no window, which leaves the sound player as the thing under test.
    option.screenMode = 9;
    option.sound = 1;
    AvApplyOption(option);
    AvSoundPlayer *first = avSoundPlayer;
    ASSERT_NE(nullptr, first);
    AvApplyOption(option);
    EXPECT_EQ(first, avSoundPlayer);  // kept, not made again
    option.sound = 0;
    AvApplyOption(option);
    EXPECT_EQ(nullptr, avSoundPlayer);
}

TEST_F(ApplyOption, TheFileIsAppliedOnlyWhenItCanBeRead)
{
    aerotest::ScratchFolder folder("optionapply");
    // AvApplyOptionFile takes no path and looks for config/option.cfg from the current folder, so
    // the test has to work inside the scratch folder.
    aerotest::InFolder inside(folder.Path());
    EXPECT_EQ(0, AvApplyOptionFile());
    // With no file nothing is applied, not even the default window mode, so the log stays empty.
    EXPECT_EQ(0, AvNullLogCount());

    std::filesystem::create_directory(folder.Path() / "config");
    folder.Write("config/option.cfg", "SCREENMOD 1\nSOUND FALSE\nOPENDEMO FALSE\n");
    EXPECT_EQ(1, AvApplyOptionFile());
    EXPECT_EQ(1, AvNullLogCountOf("AvMaximizeWindow"));
    EXPECT_EQ(0, avOpeningDemo);
}

}  // namespace
