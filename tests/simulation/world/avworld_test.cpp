/*
 * Exercises the template catalogue of AvWorld against small data files written to a scratch
 * folder: list files are read or single templates added, then looked up by name, index, category
 * or type. Names are normalised on the way in and on lookup, with different rules for airplanes
 * and fields, and refused entries must be logged without stopping the rest. Visuals and collision
 * shells are loaded on request, after registration, and can be dropped again while the properties
 * stay. The last test stands apart and checks the clean-up of polygon rings in a collision shell.
 */
#include "simulation/world/avworld.h"

#include <string.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/models/kwshellvisual.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "world/data/avunits.h"

namespace {

// Three vertices and one face naming them by index, enough for a file that must load as a visual
// or as a collision shell.
const char kTriangle[] = "SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nE\nE\n";

// The quotes let a name hold spaces, as "Sample jet" does. The engine line alone makes the
// airplane a jet or a propeller one, which the landing demo list depends on.
std::string AirplaneData(const std::string &name, const char *category, bool jet)
{
    return "IDENTIFY \"" + name + "\"\nCATEGORY " + category + "\n" + (jet ? "THRMILIT 1000N\n" : "PROPELLR 1000J/s\n");
}

// A data folder in a scratch folder made current, so that the relative
// names in list lines resolve as in the saver's data folder.
class WorldTest : public testing::Test
{
protected:
    // folder is declared before inFolder, so its path exists when it is made current, and it
    // outlives inFolder on the way out. Swapping the two members would break this.
    WorldTest() : folder("world"), inFolder(folder.Path())
    {
        for (const char *sub : {"aircraft", "ground", "scenery"}) {
            std::filesystem::create_directories(folder.Path() / sub);
        }
        folder.Write("aircraft/a.srf", kTriangle);
        folder.Write("ground/g.srf", kTriangle);
    }
    aerotest::ScratchFolder folder;
    aerotest::InFolder inFolder;
};

TEST_F(WorldTest, AirplaneListsRegisterInSortedFileOrderAndReportRefusedLines)
{
    folder.Write("aircraft/jet.dat", AirplaneData("Sample jet", "FIGHTER", true));
    folder.Write("aircraft/prop.dat", AirplaneData("prop one", "NORMAL", false));
    folder.Write("aircraft/nocat.dat", "IDENTIFY NOCAT\n");
    // "AIRB.LST" sorts after "aira.lst" whatever the case.
    folder.Write("aircraft/AIRB.LST", "aircraft/jet.dat aircraft/a.srf aircraft/a.srf\n");
    folder.Write("aircraft/aira.lst",
                 "aircraft/prop.dat aircraft/a.srf aircraft/a.srf aircraft/a.srf aircraft/a.srf\n"
                 "too short\n"
                 "aircraft/nocat.dat aircraft/a.srf aircraft/a.srf\n"
                 "aircraft/missing.dat aircraft/a.srf aircraft/a.srf\n");
    // Does not start with "air", so it must not be read.
    folder.Write("aircraft/other.lst", "aircraft/jet.dat aircraft/a.srf aircraft/a.srf\n");
    aerotest::CaptureLog log;
    AvWorld world;
    // One airplane from each matching list. The upper case AIRB.LST matches the lower case prefix
    // and extension.
    EXPECT_EQ(2, world.ReadAirplaneTemplateList("aircraft", "air", "lst"));
    ASSERT_EQ(2, world.CountAirplaneTemplates());
    EXPECT_STREQ("PROP_ONE", world.GetAirplaneTemplateName(0));
    EXPECT_STREQ("SAMPLE_JET", world.GetAirplaneTemplateName(1));
    EXPECT_EQ(AVCATEGORY_FIGHTER, world.GetAirplaneTemplateCategory(1));
    // An index outside the list gives null for the name and 0 for the category.
    EXPECT_EQ(nullptr, world.GetAirplaneTemplateName(2));
    EXPECT_EQ(0, world.GetAirplaneTemplateCategory(-1));

    // Must be an ASSERT: a third error would write past the end of lines in the loop below.
    ASSERT_EQ(2, log.Errors()) << log.AllText();
    int lines[2] = {0, 0}, i = 0;
    for (const auto &e : log.Entries()) {
        if (e.level == KWLOG_ERROR) {
            EXPECT_NE(std::string::npos, e.source.find("aira.lst")) << e.source;
            lines[i++] = e.line;
        }
    }
    EXPECT_EQ(3, lines[0]);
    EXPECT_EQ(4, lines[1]);

    const AvAirplaneTemplate *prop = world.GetAirplaneTemplate("prop one");
    ASSERT_NE(nullptr, prop);
    EXPECT_STREQ("aircraft/a.srf", prop->cockpitFile.GetArray());
    EXPECT_STREQ("aircraft/a.srf", prop->lodFile.GetArray());
    // The list line for this airplane has three names, so the optional files stay empty.
    EXPECT_STREQ("", world.GetAirplaneTemplate("SAMPLE_JET")->cockpitFile.GetArray());
    EXPECT_EQ(nullptr, world.GetAirplaneTemplate("SAMPLE"));
    // A tab counts as a space here, so the name becomes SAMPLE_JET.
    EXPECT_STREQ("aircraft/jet.dat", world.GetAirplaneDataFileName("sample\tjet"));
    EXPECT_EQ(nullptr, world.GetAirplaneDataFileName("nothing"));
}

// Both names have 34 characters and differ only in the last three. The second template is still
// accepted, but either name then finds the one added first.
TEST_F(WorldTest, NamesAgreeOverTheirFirst31Characters)
{
    const std::string stem(31, 'A');
    folder.Write("aircraft/one.dat", AirplaneData(stem + "ONE", "NORMAL", true));
    folder.Write("aircraft/two.dat", AirplaneData(stem + "TWO", "NORMAL", true));
    AvWorld world;
    ASSERT_EQ(1, world.AddAirplaneTemplate("aircraft/one.dat", "aircraft/a.srf", "aircraft/a.srf", nullptr, ""));
    ASSERT_EQ(1, world.AddAirplaneTemplate("aircraft/two.dat", "aircraft/a.srf", "aircraft/a.srf", nullptr, ""));
    EXPECT_EQ(world.GetAirplaneTemplate((stem + "TWO").c_str()), world.GetAirplaneTemplate((stem + "ONE").c_str()));
    EXPECT_STREQ("aircraft/one.dat", world.GetAirplaneDataFileName((stem + "TWO").c_str()));
}

TEST_F(WorldTest, GroundAndFieldTemplates)
{
    folder.Write("ground/tank.dat", "IDENTIFY \"little tank\"\nGRNDTYPE TANK\n");
    // An unknown keyword makes the whole file refused.
    folder.Write("ground/bad.dat", "IDENTIFY BAD\nNOSUCHKEYWORD 1\n");
    folder.Write("ground/gro.lst",
                 "ground/tank.dat ground/g.srf ground/g.srf unused ground/g.srf\n"
                 "ground/bad.dat ground/g.srf ground/g.srf\n");
    folder.Write("scenery/field.stp", "N START   \nC POSITION 0m 0m 0m\n");
    // Neither f.fld nor static.txt is ever written, yet MY_FIELD registers: a field needs its
    // start position file at this point, not the others. LOST fails because nostp.stp is absent.
    folder.Write("scenery/sce.lst",
                 "MY_FIELD scenery/f.fld scenery/field.stp scenery/static.txt\n"
                 "LOST scenery/f.fld scenery/nostp.stp\n");
    aerotest::CaptureLog log;
    AvWorld world;
    EXPECT_EQ(1, world.ReadGroundTemplateList("ground", "gro", "lst"));
    EXPECT_EQ(1, world.ReadFieldTemplateList("scenery", "sce", "lst"));
    ASSERT_EQ(1, world.CountGroundTemplates());
    EXPECT_STREQ("LITTLE_TANK", world.GetGroundTemplateName(0));
    EXPECT_EQ(world.GetGroundTemplate(0), world.GetGroundTemplate("Little Tank"));
    EXPECT_EQ(nullptr, world.GetGroundTemplate("BAD"));
    EXPECT_STREQ("ground/g.srf", world.GetGroundTemplate(0)->lodFile.GetArray());

    // The field without its start positions is not offered.
    ASSERT_EQ(1, world.CountFieldTemplates());
    EXPECT_EQ(nullptr, world.GetFieldTemplate("LOST"));
    const AvFieldTemplate *f = world.GetFieldTemplate("MY FIELD");
    ASSERT_NE(nullptr, f);
    // Spaces become underscores in a field name, but its case must match, unlike the names of
    // airplanes and ground objects.
    EXPECT_EQ(nullptr, world.GetFieldTemplate("my_field"));
    ASSERT_EQ(2, f->startPositionLines.GetN());
    // The blanks at the end of the line in field.stp are trimmed.
    EXPECT_STREQ("N START", f->startPositionLines[0].GetArray());
    EXPECT_STREQ("scenery/static.txt", f->staticObjectFile.GetArray());
    EXPECT_NE(std::string::npos, log.AllText().find("nostp.stp")) << log.AllText();
    EXPECT_NE(std::string::npos, log.AllText().find("sce.lst(2): Cannot Load LOST\n")) << log.AllText();
    // Each refusal is a line of its own in the error file.
    EXPECT_NE(std::string::npos, log.AllText().find("Load Error :ground/bad.dat\n")) << log.AllText();

    AvGroundTemplate *t = world.GetGroundTemplate(0);
    EXPECT_EQ(1, world.PrepareGroundTemplate(*t));
    EXPECT_NE(nullptr, t->GetVisual());
    EXPECT_NE(nullptr, t->GetLodVisual());
    ASSERT_NE(nullptr, t->GetCollisionShell());
    // Drops what PrepareGroundTemplate loaded; the template itself stays registered, so t remains
    // valid.
    world.UnprepareTemplates();
    EXPECT_EQ(nullptr, t->GetVisual());
    EXPECT_STREQ("LITTLE_TANK", t->GetName());  // the property stays
}

TEST_F(WorldTest, CategoryAndTypeLists)
{
    AvWorld world;
    const struct {
        const char *name;
        const char *category;
        bool jet;
    } planes[] = {{"N1", "NORMAL", true},  {"F1", "FIGHTER", true}, {"N2", "NORMAL", false},
                  {"N3", "NORMAL", true},  {"N4", "NORMAL", false}, {"N5", "NORMAL", true},
                  {"B1", "HEAVYBOMBER", true}};
    for (const auto &p : planes) {
        const std::string file = std::string("aircraft/") + p.name + ".dat";
        folder.Write(file.c_str(), AirplaneData(p.name, p.category, p.jet));
        ASSERT_EQ(1, world.AddAirplaneTemplate(file.c_str(), "aircraft/a.srf", "aircraft/a.srf", nullptr, nullptr));
    }
    const char *names[8];
    int count = -1;
    // A marker, so that the null found below must have been written by the call.
    names[0] = "x";
    // The size includes the terminator, so one slot holds no name. With four slots, three of the
    // five NORMAL airplanes fit, in the order they were added.
    world.GetAirplaneListByCategory(count, names, 1, AVCATEGORY_NORMAL);
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, names[0]);
    world.GetAirplaneListByCategory(count, names, 4, AVCATEGORY_NORMAL);
    ASSERT_EQ(3, count);
    EXPECT_STREQ("N3", names[2]);
    EXPECT_EQ(nullptr, names[3]);
    const int codes[] = {AVCATEGORY_FIGHTER, AVCATEGORY_HEAVYBOMBER};
    world.GetAirplaneListByCategories(count, names, 8, 2, codes);
    ASSERT_EQ(2, count);
    EXPECT_STREQ("F1", names[0]);
    EXPECT_STREQ("B1", names[1]);

    // Jets only; the terminator follows the last kept name, whichever went.
    EXPECT_EQ(1, world.GetLandingDemoAirplaneList(count, names, 8));
    ASSERT_EQ(3, count);
    EXPECT_EQ(nullptr, names[3]);
    std::string kept;
    for (int i = 0; names[i] != nullptr; ++i) {
        kept += names[i];
    }
    // The order fits a removal that moves the last name into the gap: from N1 N2 N3 N4 N5,
    // dropping N2 gives N1 N5 N3 N4, and dropping N4 gives N1 N5 N3.
    EXPECT_EQ("N1N5N3", kept);

    folder.Write("ground/t1.dat", "IDENTIFY T1\nGRNDTYPE TANK\n");
    folder.Write("ground/t2.dat", "IDENTIFY T2\nGRNDTYPE TANK\n");
    folder.Write("ground/s1.dat", "IDENTIFY S1\nGRNDTYPE SHIP\n");
    for (const char *f : {"ground/t1.dat", "ground/s1.dat", "ground/t2.dat"}) {
        ASSERT_EQ(1, world.AddGroundTemplate(f, "ground/g.srf", "ground/g.srf", nullptr, nullptr));
    }
    const char *ground[2] = {nullptr, nullptr};
    // Two tanks fill both slots, so unlike the airplane lists this one gives up no slot for a
    // terminator.
    world.GetGroundListByType(count, ground, 2, AVGROUND_TANK);
    EXPECT_EQ(2, count);
    EXPECT_STREQ("T1", ground[0]);
    EXPECT_STREQ("T2", ground[1]);
}

TEST_F(WorldTest, VisualFailuresAreReportedAtEveryRequest)
{
    folder.Write("aircraft/jet.dat", AirplaneData("JET", "FIGHTER", true));
    AvWorld world;
    // The visual file is missing, yet the template is accepted, since visuals are not read until
    // requested.
    ASSERT_EQ(1, world.AddAirplaneTemplate("aircraft/jet.dat", "aircraft/none.srf", "aircraft/a.srf", nullptr,
                                           nullptr));
    aerotest::CaptureLog log;
    EXPECT_EQ(nullptr, world.LoadAirplaneVisual("JET"));
    EXPECT_EQ(nullptr, world.LoadAirplaneVisual("JET"));
    // One error for each request: the failed load is tried and reported again. The property and
    // the collision shell are unaffected by it.
    EXPECT_EQ(2, log.Errors());
    AvAirplaneTemplate *t = world.GetAirplaneTemplate("JET");
    ASSERT_NE(nullptr, t->GetProperty());
    EXPECT_EQ(1, t->GetProperty()->IsJet());
    EXPECT_NE(nullptr, world.GetAirplaneCollisionShell("jet"));
    // The templates are unprepared before the file appears, and the next request then loads it.
    world.UnprepareAirplaneTemplates();
    folder.Write("aircraft/none.srf", kTriangle);
    EXPECT_NE(nullptr, world.LoadAirplaneVisual("JET"));
}

// Going from A to B and straight back to A is a spike: 0 1 0 2 3 loses vertex 1 and the repeated
// 0, leaving 0 2 3. A ring left with fewer than three vertices takes its polygon with it.
TEST(AvCleanUpCollisionShellTest, RingsLoseRepeatsAndSpikes)
{
    const struct {
        std::vector<int> ring;  // vertex ids
        std::vector<int> kept;  // empty: the polygon goes
    } cases[] = {
        {{0, 1, 0, 2, 3}, {0, 2, 3}},  // A B A C D
        {{0, 0, 1}, {}},               // A A B: 2 left
        {{0, 1, 2, 3}, {0, 1, 2, 3}},
        {{0, 1, 2, 2}, {0, 1, 2}},
    };
    for (const auto &c : cases) {
        KwShellVisual shell;
        KwShellVtxHandle v[4];
        for (int i = 0; i < 4; ++i) {
            // The points lie on a parabola, so no three are in line and only the repeated ids can
            // make a ring degenerate.
            v[i] = shell.AddVertex(KwVec3(i, i * i, 0));
        }
        KwShellVtxHandle ring[5];
        for (size_t i = 0; i < c.ring.size(); ++i) {
            ring[i] = v[c.ring[i]];
        }
        shell.AddPolygon((int)c.ring.size(), ring);
        // In these cases a clean-up always shortens the ring, so a difference in length tells
        // whether a change must be reported.
        const int changed = c.kept.size() != c.ring.size() ? 1 : 0;
        EXPECT_EQ(changed, AvCleanUpCollisionShell(shell));
        if (c.kept.empty()) {
            EXPECT_EQ(0, shell.CountPolygons());
            continue;
        }
        ASSERT_EQ(1, shell.CountPolygons());
        KwShellPlgHandle p = shell.GetNextPolygon(nullptr);
        ASSERT_EQ((int)c.kept.size(), shell.PolygonVertexCount(p));
        for (size_t i = 0; i < c.kept.size(); ++i) {
            // Compares handles in sequence, so the surviving vertices must keep their order and
            // their starting point.
            EXPECT_EQ(v[c.kept[i]], shell.PolygonVertices(p)[i]);
        }
    }
}

}  // namespace
