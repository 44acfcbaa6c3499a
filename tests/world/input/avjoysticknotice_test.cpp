// The joystick notice: once a run, while the flight options ask for it.
#include <gtest/gtest.h>

#include "tests/support/testfolder.h"
#include "world/input/avjoysticknotice.h"
#include "world/seams/avdialogs.h"

namespace {

// Takes the place of the dialog system and counts the notices it is told to show.
class Notices : public AvDialogSystem
{
public:
    int shown = 0;
    void ShowJoystickNotice() override
    {
        shown++;
    }
};

TEST(AvJoystickNoticeOnce, ShownOnceAndOnlyWhileTheOptionIsOn)
{
    struct Case
    {
        const char *options;  // null: no file (the defaults ask for it)
        int shown;
    };
    const Case cases[] = {{"JSWARNING TRUE\n", 1}, {"JSWARNING FALSE\n", 0}, {nullptr, 1}};
    aerotest::ScratchFolder folder("joysticknotice");
    Notices notices;
    // The dialog system is shared by the whole program while notices is local, so the old one is
    // put back at the end.
    AvDialogSystem *saved = avDialogSystem.Set(&notices);
    for (const Case &c : cases) {
        std::filesystem::remove(folder.File("flight.cfg"));
        if (c.options != nullptr) {
            folder.Write("flight.cfg", c.options);
        }
        notices.shown = 0;
        // The object remembers that it has asked, so each case needs a new one; the second Show
        // must add nothing.
        AvJoystickNoticeOnce once;
        once.Show(folder.File("flight.cfg").c_str());
        once.Show(folder.File("flight.cfg").c_str());
        EXPECT_EQ(c.shown, notices.shown) << (c.options ? c.options : "(no file)");
        // Holds for the FALSE option too: asking counts even when nothing was shown.
        EXPECT_EQ(1, once.WasAsked());
    }
    avDialogSystem.Set(saved);
}

}  // namespace
