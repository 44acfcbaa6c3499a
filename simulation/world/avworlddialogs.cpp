/*
 * Connects two dialogs of the dialog system to simulation data that the dialogs themselves do not
 * know. For the record-edit window, a file-wide adapter turns the window's replay calls into calls
 * on the world it was last given. For the intercept options, the values are copied into a plain
 * choice, edited there and copied back.
 */
#include "simulation/world/avworlddialogs.h"

#include "simulation/mission/avinterceptmissionsetting.h"
#include "simulation/world/avworld.h"
#include "world/seams/avdialogs.h"

namespace {

// The world's replay as the record-edit window drives it.
class WorldReplay final : public AvReplayControl
{
public:
    AvWorld *world = nullptr;

    void SetReplayMode(int mode) override
    {
        world->SetReplayMode(mode);
    }
    void MoveReplayToBeginning() override
    {
        world->MoveReplayToBeginning();
    }
    void MoveReplayToEnd() override
    {
        world->MoveReplayToEnd();
    }
    void SetReplayTime(const double &t) override
    {
        world->SetReplayTime(t);
    }
    double GetReplayTime() const override
    {
        const double *t = world->GetSimulationTime();
        // A world without a time to give reads as 0, so the window always gets a number.
        return t != nullptr ? *t : 0.0;
    }
    int DeleteRecord(const double &t0, const double &t1) override
    {
        return world->DeleteRecord(t0, t1);
    }
};

// Static because the window keeps calling it after AvOpenRecordEditWindow has returned. There is
// one adapter, so opening the window for a second world redirects it to that world.
WorldReplay worldReplay;

}  // namespace

int AvOpenRecordEditWindow(AvWorld &world)
{
    worldReplay.world = &world;
    return avDialogSystem.Get().OpenRecordEditWindow(worldReplay);
}

int AvEditInterceptSettings(AvInterceptMissionSetting &setting, int wingmenAllowed)
{
    struct Option
    {
        int AvInterceptChoice::*shown;
        int AvInterceptMissionSetting::*kept;
    };
    // Each row pairs a dialog field with the setting it stands for, and both copy loops run over
    // this table; a new option needs only a row here.
    static const Option options[] = {
        {&AvInterceptChoice::airCover, &AvInterceptMissionSetting::airCover},
        {&AvInterceptChoice::stealth, &AvInterceptMissionSetting::stealth},
        {&AvInterceptChoice::bomb, &AvInterceptMissionSetting::bomb},
        {&AvInterceptChoice::heavyBomber, &AvInterceptMissionSetting::heavyBomber},
        {&AvInterceptChoice::numWingman, &AvInterceptMissionSetting::numWingman},
        {&AvInterceptChoice::numAttacker, &AvInterceptMissionSetting::numAttacker},
    };
    AvInterceptChoice choice;
    for (const Option &o : options) {
        choice.*o.shown = setting.*o.kept;
    }
    // The dialog's answer is not read: the copy back runs in every case, so a setting stays the
    // same where the dialog left its choice untouched.
    avDialogSystem.Get().EditInterceptSettings(choice, wingmenAllowed);
    for (const Option &o : options) {
        setting.*o.kept = choice.*o.shown;
    }
    return 1;
}
