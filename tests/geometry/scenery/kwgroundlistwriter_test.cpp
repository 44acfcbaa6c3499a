/*
 * Checks the text of the ground object list that a scenery saves. The tests build a scenery in
 * memory with AddObject, save it through Written into a scratch folder and compare the text read
 * back, either whole or just the lines a case is about. The last two tests also call the writer
 * directly on paths it cannot write, where it must report KWERR.
 */
#include <string>

#include <gtest/gtest.h>

#include "geometry/kwattitude.h"
#include "geometry/scenery/kwscenery.h"
#include "tests/geometry/geotest.h"
#include "tests/support/testfolder.h"

namespace {

using geotest::kPi;

// Angles are held in radians and written in degrees, so 30 * kDeg comes out as 30.00deg.
const double kDeg = kPi / 180.0;

KwSceneryGndObj *AddObject(KwScenery &owner, const char *name, const KwVec3 &pos, const KwAttitude &att)
{
    KwSceneryGndObj *obj = owner.CreateGndObj();
    obj->SetObjectName(name);
    obj->Position() = pos;
    obj->Attitude() = att;
    return obj;
}

// The list the writer makes of the scenery, read back with LF line ends.
std::string Written(const KwScenery &scenery)
{
    aerotest::ScratchFolder folder("gndlist");
    // EXPECT instead of ASSERT, because gtest's ASSERT macros leave with a plain return and do not
    // compile in a function that returns a string.
    EXPECT_EQ(KWOK, scenery.SaveGroundObjectList(folder.File("gob.txt").c_str()));
    return folder.ReadText("gob.txt");
}

TEST(KwGroundListWriter, OneObjectInTheTopScenery)
{
    KwScenery top;
    KwSceneryGndObj *tank = AddObject(top, "TANK", KwVec3(100, 0, 250), KwAttitude(kPi / 2, 0, 0));
    tank->SetIff(1);
    // The whole text is compared, so a line that is added, dropped or moved shows here. The empty
    // line closes the object's record.
    EXPECT_EQ(
        "ZAVVERSI 20050207\n"
        "GROUNDOB \"TANK\"\n"
        "IDENTIFY 1\n"
        "GNDPOSIT 100.00m 0.00m 250.00m\n"
        "GNDATTIT 90.00deg 0.00deg 0.00deg\n"
        "GNDFLAGS 0\n"
        "\n",
        Written(top));
}

TEST(KwGroundListWriter, EmptySceneryGivesTheVersionLineAlone)
{
    KwScenery top;
    // Written also expects KWOK, so having no objects counts as a successful save.
    EXPECT_EQ("ZAVVERSI 20050207\n", Written(top));
}

// Positions and attitudes go through every placement on the way up.
TEST(KwGroundListWriter, PlacementsOfOwnersApply)
{
    // In the first case the quarter turn takes the object's (10, 0, 0) to (0, 0, 10), and the
    // sub-scenery's position then makes it (1000, 0, 10). The object itself is level, so the 90
    // degrees written are the sub-scenery's.
    const struct {
        const char *name;
        KwVec3 subPos;
        KwAttitude subAtt;
        KwVec3 objPos;
        KwAttitude objAtt;
        const char *lines;
    } cases[] = {
        {"turned sub-scenery", KwVec3(1000, 0, 0), KwAttitude(kPi / 2, 0, 0), KwVec3(10, 0, 0), KwAttitude(0, 0, 0),
         "GNDPOSIT 1000.00m 0.00m 10.00m\nGNDATTIT 90.00deg 0.00deg 0.00deg\n"},
        {"pitched object in a turned scenery", KwVec3(0, 5, 0), KwAttitude(30 * kDeg, 0, 0), KwVec3(0, 0, 0),
         KwAttitude(0, 10 * kDeg, 0), "GNDPOSIT 0.00m 5.00m 0.00m\nGNDATTIT 30.00deg 10.00deg 0.00deg\n"},
        {"banked object", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), KwVec3(-3.5, 0, 7.25),
         KwAttitude(-45 * kDeg, 0, 20 * kDeg), "GNDPOSIT -3.50m 0.00m 7.25m\nGNDATTIT -45.00deg 0.00deg 20.00deg\n"},
    };
    for (const auto &c : cases) {
        KwScenery top;
        KwScenery *sub = top.CreateChildScenery();
        sub->Position() = c.subPos;
        sub->Attitude() = c.subAtt;
        AddObject(*sub, "TRUCK", c.objPos, c.objAtt);
        std::string text = Written(top);
        EXPECT_NE(std::string::npos, text.find(c.lines)) << c.name << "\n" << text;
    }
}

TEST(KwGroundListWriter, OptionalLines)
{
    // An id or a tag alone is enough for IDANDTAG, which then writes both. The mps flag shows just
    // as the TRUE or FALSE of MOTNPATH: the first case sets it without a path and gets no line.
    // Flags are written as a signed number, so 0xffffffff reads -1.
    const struct {
        int id;
        const char *tag;
        int pmt;
        unsigned flags;
        const char *path;
        int mps;
        const char *lines;
    } cases[] = {
        {0, "", 0, 0, "", 1, "GNDFLAGS 0\n\n"},
        {0, "A", 0, 0, "", 0, "IDANDTAG 0 \"A\"\nGNDFLAGS 0\n\n"},
        {7, "", 1, 0, "", 0, "IDANDTAG 7 \"\"\nPRTARGET\nGNDFLAGS 0\n\n"},
        {0, "", 0, 0xffffffffu, "ROAD", 1, "GNDFLAGS -1\nMOTNPATH \"ROAD\" TRUE\n\n"},
        {0, "", 0, 5, "ROAD", 0, "GNDFLAGS 5\nMOTNPATH \"ROAD\" FALSE\n\n"},
    };
    for (const auto &c : cases) {
        KwScenery top;
        KwSceneryGndObj *obj = AddObject(top, "SAM", KwVecOrigin(), KwAttitude(0, 0, 0));
        obj->SetId(c.id);
        obj->SetTag(c.tag);
        obj->SetPmtFlag(c.pmt);
        obj->SetFlags(c.flags);
        obj->SetMotionPathName(c.path);
        obj->SetMpsFlag(c.mps);
        std::string text = Written(top);
        std::string head = "GNDATTIT 0.00deg 0.00deg 0.00deg\n";
        size_t at = text.find(head);
        // Must stop here on a miss: npos plus the length of head wraps round to a small offset,
        // and substr would compare the wrong text.
        ASSERT_NE(std::string::npos, at);
        // Comparing up to the end of the text also proves that the optional lines a case does not
        // expect are absent.
        EXPECT_EQ(c.lines, text.substr(at + head.size())) << text;
    }
}

// The writer works in the flight file's model 0 and gives the caller's
// model back, also after a failed call.
TEST(KwGroundListWriter, CoordinateModelIsGivenBack)
{
    for (int model : {0, 1}) {
        geotest::ModelScope scope(model);
        KwScenery top;
        AddObject(top, "TANK", KwVecOrigin(), KwAttitude(kPi / 2, 0, 0));
        std::string text = Written(top);
        // The same heading is expected under both models, so the text does not depend on the
        // caller's model.
        EXPECT_NE(std::string::npos, text.find("GNDATTIT 90.00deg 0.00deg 0.00deg\n")) << "model " << model;
        EXPECT_EQ(model, KwCoordinateSystemModel);

        aerotest::ScratchFolder folder("gndlistbad");
        EXPECT_EQ(KWERR, top.SaveGroundObjectList(folder.File("missing/gob.txt").c_str()));
        EXPECT_FALSE(folder.Exists("missing"));
        EXPECT_EQ(model, KwCoordinateSystemModel);
    }
}

#ifdef __linux__
// A write that fails at the flush is a failure.
TEST(KwGroundListWriter, FullDiskIsAFailure)
{
    KwScenery top;
    for (int i = 0; i < 200; ++i) {
        AddObject(top, "TANK", KwVec3(i, 0, 0), KwAttitude(0, 0, 0));
    }
    // Linux lets /dev/full be opened and then fails writes to it for lack of space, so checking
    // the open alone would report success.
    EXPECT_EQ(KWERR, top.SaveGroundObjectList("/dev/full"));
}
#endif

}  // namespace
