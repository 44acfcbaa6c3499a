// The new-flight sequence on the sample folder: the airplane chooser, then
// the new-flight dialog, played by a script in place of the user.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/kwmessagebox.h"
#include "simulation/chooser/avchooser.h"
#include "simulation/world/avnewflightdialog.h"
#include "tests/simulation/chooser/chooserkeys.h"
#include "tests/simulation/samplesimulation.h"
#include "tests/support/testlogsink.h"
#include "world/seams/avdialogs.h"
#include "world/seams/avnewflightstate.h"

namespace {

using namespace chooserkeys;

// Keys of the chooser runs; 0 ends the draining of keys typed before a
// chooser opens. ESC after the script, so every run ends.
class Keys : public AvChooserInput
{
public:
    explicit Keys(std::vector<int> k) : keys(std::move(k))
    {
    }
    int PopKeyCode() override
    {
        return next < keys.size() ? keys[next++] : ESC;
    }

private:
    std::vector<int> keys;
    // Runs on across choosers within one Run, so a single script can feed two of them in turn, as
    // {0, ENTER, 0, DOWN, ENTER} does.
    size_t next = 0;
};

// The new-flight dialog played step by step: each step may change the
// state as the user would and gives the button pressed. Loading windows
// opened and closed are counted.
class ScriptedDialogs : public AvDialogSystem
{
public:
    std::vector<std::function<int(AvNewFlightDialogState &)>> steps;
    // Copies taken before the step changes the state, so a test sees what the dialog was opened
    // with and not what the step left in it.
    std::vector<AvNewFlightDialogState> shown;
    int opened = 0, updated = 0, closed = 0;

    int ShowNewFlightDialog(AvNewFlightDialogState &state, const AvTemplateCatalog &, int, int) override
    {
        shown.push_back(state);
        // The copy was just added, so the first call gives step 0.
        const size_t step = shown.size() - 1;
        // Past the end of the script the dialog is cancelled, so a sequence that keeps coming back
        // still ends.
        return step < steps.size() ? steps[step](state) : AVNEWFLIGHT_CANCEL;
    }
    int OpenLoadingWindow(AvLoadingSelection &) override
    {
        opened++;
        return 1;
    }
    void UpdateLoadingWindow(const AvLoadingSelection &) override
    {
        updated++;
    }
    void CloseLoadingWindow() override
    {
        closed++;
    }
};

class Boxes : public KwMessageBox
{
public:
    std::vector<std::string> shown;
    void Show(const char *text, const char *caption) override
    {
        shown.push_back(std::string(caption) + "|" + text);
    }
};

class NewFlightTest : public ::testing::Test
{
protected:
    // Set hands back the object it replaces, so one call both installs the fake and remembers what
    // to restore. The saved pointers are declared after dialogs and boxes, so both fakes are
    // already built when they are installed.
    NewFlightTest() : savedDialogs(avDialogSystem.Set(&dialogs)), savedBox(kwMessageBox.Set(&boxes))
    {
    }
    // This body runs before the members are destroyed, so the globals stop pointing at dialogs and
    // boxes while both still exist.
    ~NewFlightTest() override
    {
        s.world.SetChooserInput(nullptr);
        avDialogSystem.Set(savedDialogs);
        kwMessageBox.Set(savedBox);
    }
    // Plays one whole sequence with the given chooser keys and passes on its result: the tests
    // expect 1 for an accepted flight and 0 for a cancelled one.
    int Run(std::vector<int> keys, AvNewFlightDialogState &out)
    {
        Keys input(std::move(keys));
        s.world.SetChooserInput(&input);
        const int result = AvRunNewFlightDialog(out, s.world, 1, 1);
        // input dies on return, so the world must not keep its address.
        s.world.SetChooserInput(nullptr);
        return result;
    }
    aerotest::CaptureLog log;
    aerotest::SampleSimulation s;
    ScriptedDialogs dialogs;
    Boxes boxes;
    AvDialogSystem *savedDialogs;
    KwMessageBox *savedBox;
};

TEST_F(NewFlightTest, CancellingTheChooserEndsBeforeTheDialog)
{
    AvNewFlightDialogState out;
    // A marker value: finding it unchanged afterwards shows that a cancelled run leaves the
    // caller's state alone.
    out.airplaneName.Set("kept");
    EXPECT_EQ(0, Run({0, ESC}, out));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_STREQ("kept", out.airplaneName.GetArray());
    EXPECT_EQ(1, dialogs.opened);
    EXPECT_EQ(1, dialogs.closed) << "the loading window goes with the chooser";
}

TEST_F(NewFlightTest, StartsFromTheFlightOptionsAndComesBackUntilTheStartsAgree)
{
    dialogs.steps = {
        [](AvNewFlightDialogState &st) {
            // Indexes 0 and 2 are Wingman#1 and Wingman#3 in the message, which counts from one.
            // Both are sent to RW36, so this OK is turned down and the dialog is shown again.
            st.wingmanUsed[0] = st.wingmanUsed[2] = 1;
            st.wingmanStartPosition[0].Set("RW36");
            st.wingmanStartPosition[2].Set("RW36");
            return (int)AVNEWFLIGHT_OK;
        },
        [](AvNewFlightDialogState &st) {
            // Moving index 2 away resolves the conflict. The environment changes in this step too,
            // so the checks on out show that the state of the last dialog is the one returned.
            st.wingmanStartPosition[2].Set("APRON");
            st.environment = 1;
            return (int)AVNEWFLIGHT_OK;
        },
    };
    AvNewFlightDialogState out;
    ASSERT_EQ(1, Run({0, ENTER}, out));
    ASSERT_EQ(2u, dialogs.shown.size());
    const AvNewFlightDialogState &first = dialogs.shown[0];
    EXPECT_STREQ("SAMPLE_TEAMJET", first.airplaneName.GetArray());
    EXPECT_STREQ("SAMPLE_FIELD", first.fieldName.GetArray());
    EXPECT_STREQ("RW18", first.startPosition.GetArray());
    EXPECT_STREQ("RW36", first.wingmanStartPosition[0].GetArray()) << "the field's others, the player's left out";
    EXPECT_EQ(0, first.environment);
    // Comparing the whole list also proves that the second OK raised no box.
    EXPECT_EQ((std::vector<std::string>{
                  "Start Position Conflict|Wingman#3 must choose a different start position from Wingman#1's."}),
              boxes.shown);
    EXPECT_STREQ("APRON", out.wingmanStartPosition[2].GetArray());
    EXPECT_EQ(1, out.wingmanUsed[2]);
    EXPECT_EQ(1, out.environment);
    // Neither step sets the fuel, so this value was in place without the user's help.
    EXPECT_EQ(75, out.fuel);
}

TEST_F(NewFlightTest, TheAirplaneMayBeChosenAgainFromTheDialog)
{
    dialogs.steps = {
        [](AvNewFlightDialogState &) { return (int)AVNEWFLIGHT_CHOOSE_AIRPLANE; },
        [](AvNewFlightDialogState &) { return (int)AVNEWFLIGHT_CANCEL; },
    };
    AvNewFlightDialogState out;
    // Two choosers' worth of keys: 0, ENTER takes the first airplane, then 0, DOWN, ENTER takes
    // the next one after the dialog asks for the chooser again.
    EXPECT_EQ(0, Run({0, ENTER, 0, DOWN, ENTER}, out));
    ASSERT_EQ(2u, dialogs.shown.size());
    EXPECT_STREQ("SAMPLE_TEAMJET", dialogs.shown[0].airplaneName.GetArray());
    EXPECT_STREQ("SAMPLE_NAVYJET", dialogs.shown[1].airplaneName.GetArray());
    EXPECT_STREQ("SAMPLE_FIELD", dialogs.shown[1].fieldName.GetArray()) << "the rest stays";
    EXPECT_EQ(2, dialogs.opened);
    EXPECT_EQ(2, dialogs.closed);
    EXPECT_EQ(1, dialogs.updated) << "the move down changed the airplane the window shows";
    // An airplane was chosen twice, yet the final cancel keeps both choices out of the caller's
    // state.
    EXPECT_STREQ("", out.airplaneName.GetArray());
}

}  // namespace
