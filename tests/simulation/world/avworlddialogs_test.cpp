// The dialogs on the simulation's records: the intercept options through
// their dialog and the world's replay behind the record-edit window.
#include <gtest/gtest.h>

#include "simulation/mission/avinterceptmissionsetting.h"
#include "simulation/world/avworld.h"
#include "simulation/world/avworlddialogs.h"
#include "world/seams/avdialogs.h"

namespace {

// Changes what the user would and keeps what it was shown.
class Dialogs : public AvDialogSystem
{
public:
    // This is a copy from before the edits below, so a test can tell what came in from what went
    // back.
    AvInterceptChoice shown;
    int wingmenAllowed = -1;
    AvReplayControl *replay = nullptr;
    int EditInterceptSettings(AvInterceptChoice &choice, int allowed) override
    {
        shown = choice;
        wingmenAllowed = allowed;
        choice.heavyBomber = 1;
        choice.stealth = 0;
        choice.numAttacker = 5;
        return 1;
    }
    int OpenRecordEditWindow(AvReplayControl &control) override
    {
        replay = &control;
        return 1;
    }
};

class WorldDialogs : public ::testing::Test
{
protected:
    WorldDialogs() : saved(avDialogSystem.Set(&dialogs))
    {
    }
    ~WorldDialogs() override
    {
        // The destructor body runs before the members are destroyed, so avDialogSystem stops
        // pointing at dialogs while that object still exists.
        avDialogSystem.Set(saved);
    }
    Dialogs dialogs;
    AvDialogSystem *saved;
};

TEST_F(WorldDialogs, TheInterceptOptionsGoThroughTheDialogAndBack)
{
    AvInterceptMissionSetting s;
    s.numWingman = 7;  // more than the dialog offers: kept
    s.airCover = 0;
    EXPECT_EQ(1, AvEditInterceptSettings(s, 0));
    EXPECT_EQ(7, dialogs.shown.numWingman);
    EXPECT_EQ(0, dialogs.shown.airCover);
    // The test sets no stealth value, so this 1 is the setting's own default, and the dialog's 0
    // shows up as a change.
    EXPECT_EQ(1, dialogs.shown.stealth);
    EXPECT_EQ(0, dialogs.wingmenAllowed);
    EXPECT_EQ(1, s.heavyBomber);
    EXPECT_EQ(0, s.stealth);
    EXPECT_EQ(5, s.numAttacker);
    // The dialog leaves numWingman and airCover alone, so both must survive the trip back: 7 stays
    // 7 even with an allowance of 0.
    EXPECT_EQ(7, s.numWingman);
    EXPECT_EQ(0, s.airCover);
}

TEST_F(WorldDialogs, TheRecordEditWindowDrivesTheWorldsReplay)
{
    AvWorld world;
    ASSERT_EQ(1, AvOpenRecordEditWindow(world));
    ASSERT_NE(nullptr, dialogs.replay);
    EXPECT_EQ(0.0, dialogs.replay->GetReplayTime()) << "no simulation: time 0";
    ASSERT_EQ(1, world.PrepareSimulation());
    world.SetReplayTime(2.5);
    // The control is compared with the world's clock and not with 2.5, which shows that both read
    // one time. The next step sets it from the other side.
    EXPECT_EQ(*world.GetSimulationTime(), dialogs.replay->GetReplayTime());
    dialogs.replay->SetReplayTime(4.0);
    EXPECT_EQ(*world.GetSimulationTime(), dialogs.replay->GetReplayTime());
}

}  // namespace
