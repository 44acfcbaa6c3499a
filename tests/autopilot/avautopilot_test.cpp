// The base autopilot: who owns it, the per-step driver and the emergency
// checks that every class shares.

#include <gtest/gtest.h>

#include "world/avairplane.h"
#include "world/avairplanestate.h"
#include "world/avautopilot.h"

namespace {

// Counts its deletions and the steps that reached the decision.
class CountingAutopilot : public AvAutopilot
{
public:
    explicit CountingAutopilot(int *deleted) : deleted(deleted)
    {
    }
    ~CountingAutopilot() override
    {
        ++*deleted;
    }
    int MakeDecision(AvAirplane &, AvSimulation *, double) override
    {
        ++decisions;
        return 1;
    }
    int decisions = 0;

private:
    int *deleted;
};

TEST(AutopilotOwnership, TheAirplaneDeletesItsAutopilotAndACopyNeverSharesIt)
{
    int deleted = 0;
    {
        AvAirplane a;
        a.SetAutopilot(new CountingAutopilot(&deleted));
        AvAirplane copy(a);
        EXPECT_EQ(nullptr, copy.GetAutopilot());
        AvAirplane assigned;
        assigned.SetAutopilot(new CountingAutopilot(&deleted));
        assigned = a;  // drops its own, takes none
        EXPECT_EQ(1, deleted);
        EXPECT_EQ(nullptr, assigned.GetAutopilot());
        AvAutopilot *same = a.GetAutopilot();
        a.SetAutopilot(same);  // installing the same one again keeps it
        EXPECT_EQ(1, deleted);
        a.SetAutopilot(new CountingAutopilot(&deleted));
        EXPECT_EQ(2, deleted);
    }
    EXPECT_EQ(3, deleted);
}

TEST(AutopilotOwnership, AReusedAirplaneStartsWithoutAutopilot)
{
    int deleted = 0;
    AvAirplane a;
    a.SetAutopilot(new CountingAutopilot(&deleted));
    a.Initialize();
    EXPECT_EQ(1, deleted);
    EXPECT_EQ(nullptr, a.GetAutopilot());
}

TEST(AutopilotCopy, CopiesEveryFieldButTheClass)
{
    int deleted = 0;
    CountingAutopilot source(&deleted);
    source.emergencyMode = AVEMERGENCY_SPEED;
    source.minimumAltitude = 500.0;
    source.pitchIntegral = 0.25;
    source.rollOverUp = KwVec3(0, -1, 0);
    AvAutopilot copy(source);
    EXPECT_EQ(AVAUTOPILOT_BASE, copy.GetType());
    EXPECT_EQ(AVEMERGENCY_SPEED, copy.emergencyMode);
    EXPECT_EQ(500.0, copy.minimumAltitude);
    EXPECT_EQ(0.25, copy.pitchIntegral);
    EXPECT_EQ(KwVec3(0, -1, 0), copy.rollOverUp);
}

}  // namespace
