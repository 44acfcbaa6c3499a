#include <gtest/gtest.h>

#include "tests/world/airplane/airplanefixtures.h"
#include "world/airplane/avairplaneproperty.h"
#include "world/airplane/model/avairplanemodels.h"
#include "world/airplane/model/avcontrollermodel.h"

namespace {

class AvAirplaneModels : public testing::Test
{
protected:
    AvAirplaneModels() : folder("models")
    {
    }
    void Load(AvAirplaneProperty &p)
    {
        ASSERT_EQ(1, aerotest::LoadAirplane(p, aerotest::kFullData, folder));
    }
    aerotest::ScratchFolder folder;
};

// The step's controllers stage leaves the settings and the controllers
// exactly as the whole binding's run does: with no controller on (the wing
// sweeping alone, or nothing at all) and with one on.
TEST_F(AvAirplaneModels, ControllersStageRunsAsTheWholeBinding)
{
    struct Row {
        double speed;
        int autoWing, bankOn;
    } rows[] = {{30.0, 1, 0}, {150.0, 1, 0}, {500.0, 1, 0}, {150.0, 0, 0}, {150.0, 1, 1}, {150.0, 0, 1}};
    for (const Row &r : rows) {
        AvAirplaneProperty stage, whole;
        Load(stage);
        Load(whole);
        for (AvAirplaneProperty *p : {&stage, &whole}) {
            p->status.speed = r.speed;
            p->controls.autoVariableGeometryWing = r.autoWing;
            p->controls.variableGeometryWingControl = 0.25;
            if (r.bankOn == 1) {
                AvControllerModel::SetBankController(p->controllers, p->status.AttitudeSines(), 0.5, 1.0);
            }
        }
        AvRunControllersOf(stage, 0.025);
        AvControllersOf(whole).Run(whole.controllers, whole.controls, 0.025);
        EXPECT_EQ(whole.controls.variableGeometryWingControl, stage.controls.variableGeometryWingControl) << r.speed;
        EXPECT_EQ(whole.controls.aileron, stage.controls.aileron) << r.speed << " " << r.bankOn;
        EXPECT_EQ(whole.controls.elevator, stage.controls.elevator) << r.speed << " " << r.bankOn;
    }
}

// Out of fuel the engine is cut; with fuel the throttle and afterburner stay.
TEST_F(AvAirplaneModels, StoppedEngineAndAfterburnerStages)
{
    struct Row {
        double fuel;
        int afterburnerSetting;
        double throttle;
        int afterburner;
    } rows[] = {{0.0, 1, 0.0, 0}, {500.0, 1, 0.75, 1}, {500.0, 0, 0.75, 0}};
    for (const Row &r : rows) {
        AvAirplaneProperty p;
        Load(p);
        p.status.fuel = r.fuel;
        p.status.throttle = 0.75;
        p.controls.afterburnerControl = r.afterburnerSetting;
        AvEngageAfterburnerOf(p);
        AvCutStoppedEngineOf(p);
        EXPECT_EQ(r.throttle, p.status.throttle) << r.fuel;
        EXPECT_EQ(r.afterburner, p.status.afterburnerOn) << r.fuel;
    }
}

}  // namespace
