// The dogfight set-up of the dialog on the sample folder: its checks, the
// autopilots by kind, the pairs of side 1, the missiles allowed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autopilot/avautopilots.h"
#include "autopilot/avdogfight.h"
#include "autopilot/avdogfightsetup.h"
#include "autopilot/avgotoposition.h"
#include "core/kwmessagebox.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tests/support/samplejetvariant.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "world/airplane/avairplane.h"
#include "world/seams/avdialogs.h"

namespace {

// Runs the dogfight set-up on the sample field, first by handing choices straight to
// AvSetUpDogfightChoice and then through a scripted dialog, and checks what comes out. The fixture
// loads the templates and puts a recording message box in place of the global one, so a refusal
// shows up as text to compare. Each test builds its input with Choice, then reads the result back
// from the simulation through Airplane and Dogfighter.
class Boxes : public KwMessageBox
{
public:
    std::vector<std::string> shown;
    void Show(const char *text, const char *caption) override
    {
        // Caption and text are joined so that one string comparison checks both, as in "Error|You
        // have to choose your airplane."
        shown.push_back(std::string(caption) + "|" + text);
    }
};

// Refuses a choice first, as a user who mended it would try again.
class ScriptedDialog : public AvDialogSystem
{
public:
    std::vector<AvDogfightChoice> choices;
    std::vector<int> answers;
    // Tries the choices in order and keeps each answer; it stops at the first one accepted, and
    // returns 0 if all are refused or there are none.
    int RunDogfightDialog(const AvTemplateCatalog &, const char *, AvDogfightSetup &setup) override
    {
        for (const AvDogfightChoice &c : choices) {
            answers.push_back(setup.SetUp(c));
            if (answers.back() == 1) {
                return 1;
            }
        }
        return 0;
    }
};

class DogfightSetup : public testing::Test
{
protected:
    // Set returns the box it replaces, which the destructor needs to put back.
    DogfightSetup()
        : folder("dogfightsetup"), inData(std::string(AERO_SAMPLE_DATA)), savedBox(kwMessageBox.Set(&boxes))
    {
        AvInstallAutopilots();
        world.ReadAirplaneTemplateList("aircraft", "air", "lst");
        world.ReadGroundTemplateList("ground", "gro", "lst");
        world.ReadFieldTemplateList("scenery", "sce", "lst");
        // The line added to each variant is what the autopilot test depends on: the propeller
        // lowers the G limit, and the heavy bomber category brings a go-to-position autopilot
        // instead of a dogfighting one.
        aerotest::AddSampleJetVariant(world, folder, "navyjet", "PROPFIGHTER", "PROPELLR 900000J/s\n");
        aerotest::AddSampleJetVariant(world, folder, "bizjet", "HEAVYJET", "CATEGORY HEAVYBOMBER\n");
    }
    ~DogfightSetup() override
    {
        // Both calls must come before the members are destroyed, or the global would be left
        // pointing at a dead box.
        world.TerminateSimulation();
        kwMessageBox.Set(savedBox);
    }
    // Slots from 0 on: airplane, start position, level.
    static AvDogfightChoice Choice(const std::vector<std::vector<const char *>> &slots, int noMissiles = 0)
    {
        AvDogfightChoice c;
        // Every slot needs at least an airplane and a start position, and there may be no more
        // slots than the choice has room for.
        for (size_t i = 0; i < slots.size(); i++) {
            c.airplane[i].Set(slots[i][0]);
            c.startPosition[i].Set(slots[i][1]);
            c.level[i].Set(slots[i].size() > 2 ? slots[i][2] : "");
        }
        c.noMissiles = noMissiles;
        return c;
    }
    AvAirplane *Airplane(int n) const  // in the order added
    {
        AvAirplane *a = nullptr;
        // Starting from null, n + 1 steps reach airplane n, so n = 2 takes three. Keep n below the
        // number of airplanes: the walk gives null after the last one, and a further step from
        // null begins again at the first.
        for (int i = 0; i <= n; i++) {
            a = world.GetSimulation()->FindNextAirplane(a);
        }
        return a;
    }
    static const AvDogfight *Dogfighter(const AvAirplane *a)
    {
        // The type is compared before the cast; a missing airplane, no autopilot or another kind
        // all give null, which callers can assert on.
        return a != nullptr && a->GetAutopilot() != nullptr && a->GetAutopilot()->GetType() == AVAUTOPILOT_DOGFIGHT
                   ? static_cast<const AvDogfight *>(a->GetAutopilot())
                   : nullptr;
    }

    aerotest::ScratchFolder folder;
    aerotest::InFolder inData;
    aerotest::CaptureLog log;
    // Must stay declared above savedBox, whose initializer hands out the address of this member.
    Boxes boxes;
    KwMessageBox *savedBox;
    // Declared last, so it is destroyed first, while the log and the scratch folder still exist.
    AvWorld world;
};

TEST_F(DogfightSetup, AProblemIsToldAndNothingIsSetUp)
{
    struct Case
    {
        AvDogfightChoice choice;
        const char *field;
        const char *box;
    };
    // In the second case slots 3 and 4 share APRON, while the two NONE slots with equal empty
    // positions raise no clash.
    const Case cases[] = {
        {Choice({{"NONE", "RW18"}, {"SAMPLE_NAVYJET", "RW36", "ACE"}}), "SAMPLE_FIELD",
         "Error|You have to choose your airplane."},
        {Choice({{"SAMPLE_TEAMJET", "RW18"}, {"NONE", ""}, {"NONE", ""}, {"SAMPLE_NAVYJET", "APRON", "ACE"},
                 {"PROPFIGHTER", "APRON", "ACE"}}),
         "SAMPLE_FIELD",
         "Error|Start position for SAMPLE_NAVYJET is\nidentical to one for PROPFIGHTER.\nChoose different start position."},
        {Choice({{"SAMPLE_TEAMJET", "NOWHERE"}}), "SAMPLE_FIELD", "Error|SAMPLE_TEAMJET cannot be put on NOWHERE."},
        {Choice({{"SAMPLE_TEAMJET", "RW18"}}), "NO_SUCH_FIELD", "Error|The field NO_SUCH_FIELD cannot be loaded."},
    };
    for (const Case &c : cases) {
        boxes.shown.clear();
        EXPECT_EQ(0, AvSetUpDogfightChoice(world, c.field, c.choice));
        // Comparing the whole list also fails if a second box is shown.
        EXPECT_EQ((std::vector<std::string>{c.box}), boxes.shown);
        EXPECT_EQ(0, world.IsSimulationReady()) << c.box;
    }
}

TEST_F(DogfightSetup, EachAirplaneGetsTheAutopilotOfItsKind)
{
    // NONE slots add no airplane, so slots 3, 4 and 5 become Airplane(1), Airplane(2) and
    // Airplane(3). The final 1 forbids missiles, hence the 0 expected from GetAllowAAM.
    const AvDogfightChoice c = Choice({{"SAMPLE_TEAMJET", "RW18"},
                                       {"NONE", ""},
                                       {"NONE", ""},
                                       {"SAMPLE_NAVYJET", "RW36", "LETHAL"},
                                       {"PROPFIGHTER", "APRON", "LETHAL"},
                                       {"HEAVYJET", "FINAL18_10KM", "VETERAN"}},
                                      1);
    ASSERT_EQ(1, AvSetUpDogfightChoice(world, "SAMPLE_FIELD", c));
    EXPECT_TRUE(boxes.shown.empty());
    AvSimulation *sim = world.GetSimulation();
    ASSERT_EQ(4, sim->GetNumAirplane());
    ASSERT_EQ(1, sim->GetNumField());
    EXPECT_EQ(Airplane(0), sim->GetPlayerAirplane());
    EXPECT_EQ(0, Airplane(0)->iff);
    EXPECT_EQ(0, sim->GetConditions().GetAllowAAM());

    const AvDogfight *jet = Dogfighter(Airplane(1));
    const AvDogfight *prop = Dogfighter(Airplane(2));
    ASSERT_NE(nullptr, jet);
    ASSERT_NE(nullptr, prop);
    EXPECT_EQ(1, Airplane(1)->iff);
    EXPECT_EQ(11.0, jet->gLimit);
    EXPECT_DOUBLE_EQ(7.25, prop->gLimit) << "(11 - 1) / 1.6 + 1 for a propeller";
    EXPECT_EQ(11.0, Airplane(2)->gLimitOverride) << "the level itself kept with the airplane";
    EXPECT_EQ(1000.0, prop->minimumAltitude);
    EXPECT_EQ(Airplane(2)->GetSearchKey(), jet->keys.friendKey) << "side 1 fights in pairs";
    EXPECT_EQ(Airplane(1)->GetSearchKey(), prop->keys.friendKey);

    AvAirplane *heavy = Airplane(3);
    ASSERT_NE(nullptr, heavy->GetAutopilot());
    ASSERT_EQ(AVAUTOPILOT_GOTOPOSITION, heavy->GetAutopilot()->GetType());
    const AvGotoPosition *go = static_cast<const AvGotoPosition *>(heavy->GetAutopilot());
    // Nothing has stepped the simulation yet, so the current position is still the start position,
    // and the target lies 4000 above it.
    const KwVec3 &start = heavy->GetProperty().GetPosition();
    EXPECT_NEAR(start.y() + 4000.0, go->targetPosition.y(), 1e-6);
    EXPECT_NEAR(start.x(), go->targetPosition.x(), 1e-6);
    EXPECT_EQ(2000.0, go->minimumAltitude);
    EXPECT_EQ(heavy->GetProperty().GetCruiseSpeed(), go->speed);
}

TEST_F(DogfightSetup, AThirdFighterOfSideOneHasNoPartner)
{
    // Slots 0 and 1 are side 0, slots 3 to 5 side 1. Side 1 therefore becomes Airplane(2) to
    // Airplane(4): the first two pair up and the third is left over.
    const AvDogfightChoice c = Choice({{"SAMPLE_TEAMJET", "RW18"},
                                       {"SAMPLE_NAVYJET", "FINAL18_10KM", "ACE"},
                                       {"NONE", ""},
                                       {"SAMPLE_NAVYJET", "RW36", "NOVICE"},
                                       {"SAMPLE_NAVYJET", "APRON", "NOVICE"},
                                       {"PROPFIGHTER", "CARRIER_CV1", "NOVICE"}});
    ASSERT_EQ(1, AvSetUpDogfightChoice(world, "SAMPLE_FIELD", c));
    EXPECT_EQ(1, world.GetSimulation()->GetConditions().GetAllowAAM());
    const AvDogfight *mate = Dogfighter(Airplane(1));
    ASSERT_NE(nullptr, mate);
    EXPECT_EQ(0, Airplane(1)->iff);
    EXPECT_EQ(7.0, mate->gLimit);
    EXPECT_EQ(AVEXISTENCE_NO_KEY, mate->keys.friendKey) << "side 0 flies alone";
    EXPECT_EQ(Airplane(3)->GetSearchKey(), Dogfighter(Airplane(2))->keys.friendKey);
    ASSERT_NE(nullptr, Dogfighter(Airplane(4)));
    EXPECT_EQ(AVEXISTENCE_NO_KEY, Dogfighter(Airplane(4))->keys.friendKey);
}

TEST_F(DogfightSetup, TheDialogKeepsAskingUntilAChoiceSetsUp)
{
    ScriptedDialog dialog;
    // The first choice lacks a start position and is refused with a box; the second is complete.
    dialog.choices = {Choice({{"SAMPLE_TEAMJET", ""}}), Choice({{"SAMPLE_TEAMJET", "RW36"}})};
    // The dialog is a local, so the saved one has to go back before the test returns. Use no
    // ASSERT between the two Set calls, since a failing one would return early and skip the
    // restore.
    AvDialogSystem *saved = avDialogSystem.Set(&dialog);
    EXPECT_EQ(1, AvRunDogfightSetup(world, "SAMPLE_FIELD"));
    avDialogSystem.Set(saved);
    EXPECT_EQ((std::vector<int>{0, 1}), dialog.answers);
    EXPECT_EQ((std::vector<std::string>{"Error|You have to choose your initial position."}), boxes.shown);
    // A count of one shows that the refused attempt left no airplane behind.
    EXPECT_EQ(1, world.GetSimulation()->GetNumAirplane());
}

}  // namespace
