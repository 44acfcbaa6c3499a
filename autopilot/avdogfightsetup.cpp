/*
 * Builds a dogfight flight from the user's choice. AvRunDogfightSetup gives the dialog a small
 * object whose SetUp leads to AvSetUpDogfightChoice, which checks the choice, restarts the
 * simulation, adds the field and then fills the slots, the player's slot 0 first. The field has to
 * come before the airplanes, because each one is settled on a start position by the field's id. A
 * failure on the way is shown in a box and passed up as null or 0, and the outermost function then
 * ends the simulation.
 */
#include "autopilot/avdogfightsetup.h"

#include <stdio.h>

#include "autopilot/avdogfight.h"
#include "autopilot/avgotoposition.h"
#include "core/kwmessagebox.h"
#include "simulation/avautopilotsimulation.h"
#include "simulation/world/avworld.h"
#include "world/airplane/avairplane.h"
#include "world/data/avunits.h"
#include "world/seams/avdialogs.h"

namespace {

const double dogfightFloor = 1000.0;  // m, the dogfighters' minimum altitude
const double transitFloor = 2000.0;   // m, that of the others

// The kinds that dogfight; the others fly to a height above their start.
int Dogfights(int category)
{
    return category == AVCATEGORY_AEROBATIC || category == AVCATEGORY_FIGHTER || category == AVCATEGORY_ATTACKER ||
           category == AVCATEGORY_TRAINER || category == AVCATEGORY_WW2FIGHTER;
}

AvAutopilot *NewDogfighter(AvAirplane &airplane, const char *level)
{
    // For a propeller airplane only the part above 1 G shrinks: a value of 9 would give 8 / 1.6 +
    // 1 = 6, while 1 stays 1.
    const double value = AvGetDogfightLevelSkill(level);
    AvDogfight *pilot = new AvDogfight;
    // A propeller airplane pulls less for the same level.
    pilot->gLimit = airplane.GetProperty().IsJet() == 1 ? value : (value - 1.0) / 1.6 + 1.0;
    pilot->minimumAltitude = dogfightFloor;
    // The airplane's own override takes the undivided value, for a propeller airplane too.
    airplane.gLimitOverride = value;
    return pilot;
}

AvAutopilot *NewTransit(AvAirplane &airplane, int slot)
{
    AvGotoPosition *pilot = new AvGotoPosition;
    const AvAirplaneProperty &p = airplane.GetProperty();
    // The target is measured from where the airplane stands now, so it must be settled before this
    // is called.
    pilot->targetPosition = p.GetPosition() + KwVec3(0.0, AvGetDogfightSlot(slot).climbAltitude, 0.0);
    pilot->speed = p.GetCruiseSpeed();
    pilot->minimumAltitude = transitFloor;
    return pilot;
}

// The airplane of the slot, settled on its start position; null after a
// box when either fails.
AvAirplane *AddSettled(AvWorld &world, const AvDogfightChoice &c, int slot, int fieldId)
{
    const char *name = c.airplane[slot].GetArray();
    AvAirplane *a = world.AddAirplane(name, slot == 0 ? 1 : 0, 0);
    if (a != nullptr) {
        a->iff = AvGetDogfightSlot(slot).side;
    }
    // The null test comes first, so a failed add never reaches the settling. An airplane that was
    // added but not settled stays in the world until the caller ends the simulation.
    if (a == nullptr || world.SettleAirplane(*a, fieldId, c.startPosition[slot].GetArray()) != 1) {
        char text[160];
        snprintf(text, sizeof(text), "%s cannot be put on %s.", name, c.startPosition[slot].GetArray());
        KwShowMessageBox(text, "Error");
        return nullptr;
    }
    return a;
}

// Dogfighters of side 1 fly in pairs, in slot order, each knowing the
// other by its search key.
void Pair(AvDogfight *&waiting, AvAirplane *&waitingAirplane, AvDogfight &pilot, AvAirplane &airplane)
{
    // Of three such airplanes the first two are paired, and the third is left waiting with its
    // friendKey untouched.
    if (waiting == nullptr) {
        waiting = &pilot;
        waitingAirplane = &airplane;
        return;
    }
    pilot.keys.friendKey = waitingAirplane->GetSearchKey();
    waiting->keys.friendKey = airplane.GetSearchKey();
    waiting = nullptr;
    waitingAirplane = nullptr;
}

int AddOthers(AvWorld &world, const AvDogfightChoice &c, int fieldId)
{
    AvDogfight *waiting = nullptr;
    AvAirplane *waitingAirplane = nullptr;
    for (int slot = 1; slot < AVDOGFIGHT_SLOTS; slot++) {
        if (AvIsDogfightSlotUsed(c, slot) == 0) {
            continue;
        }
        AvAirplane *a = AddSettled(world, c, slot, fieldId);
        if (a == nullptr) {
            return 0;
        }
        if (Dogfights(a->GetProperty().GetAirplaneCategory()) == 0) {
            a->SetAutopilot(NewTransit(*a, slot));
            continue;
        }
        // The cast holds because NewDogfighter creates nothing but an AvDogfight.
        AvDogfight *pilot = static_cast<AvDogfight *>(NewDogfighter(*a, c.level[slot].GetArray()));
        // Pair uses the pilot after this call, and may keep its address for a later slot, so the
        // object must stay alive meanwhile.
        a->SetAutopilot(pilot);
        if (AvGetDogfightSlot(slot).side == 1) {
            Pair(waiting, waitingAirplane, *pilot, *a);
        }
    }
    return 1;
}

// Keeps a reference and a bare pointer, so the world and the field name must outlive it.
class ChoiceSetup final : public AvDogfightSetup
{
public:
    ChoiceSetup(AvWorld &w, const char *f) : world(w), field(f)
    {
    }
    int SetUp(const AvDogfightChoice &choice) override
    {
        return AvSetUpDogfightChoice(world, field, choice);
    }

private:
    AvWorld &world;
    const char *field;
};

}  // namespace

// A refused set-up leaves no half-made flight behind: the next try starts
// from a fresh simulation.
int AvSetUpDogfightChoice(AvWorld &world, const char *field, const AvDogfightChoice &choice)
{
    KwString problem;
    // Checked before the old simulation is ended, so a choice refused here leaves the world
    // untouched.
    if (AvFindDogfightProblem(choice, problem) == 1) {
        KwShowMessageBox(problem.GetArray(), "Error");
        return 0;
    }
    world.TerminateSimulation();
    world.PrepareSimulation();
    const KwAttitude level(0.0, 0.0, 0.0);
    if (world.AddField(field, KwVec3(0.0, 0.0, 0.0), level, 1, ~0u) == nullptr) {
        char text[160];
        snprintf(text, sizeof(text), "The field %s cannot be loaded.", field != nullptr ? field : "");
        KwShowMessageBox(text, "Error");
        world.TerminateSimulation();
        return 0;
    }
    // The field just added is the last in the list, hence count minus one.
    const int fieldId = world.GetAutopilotSimulation()->GetNumField() - 1;
    if (AddSettled(world, choice, 0, fieldId) == nullptr || AddOthers(world, choice, fieldId) != 1) {
        world.TerminateSimulation();
        return 0;
    }
    world.SetAllowAAM(choice.noMissiles == 1 ? 0 : 1);
    return 1;
}

int AvRunDogfightSetup(AvWorld &world, const char *field)
{
    ChoiceSetup setup(world, field);
    return avDialogSystem.Get().RunDogfightDialog(world, field, setup);
}
