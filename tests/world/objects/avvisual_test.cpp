/*
 * Loads small visuals from text written to a scratch folder and checks their kind, states, parts
 * and draw calls. Each text goes through AvVisual::Create, whose result the test owns and deletes.
 * Nothing is rendered: a draw shows up as an entry in the null platform's log, which the tests
 * count and read. That log outlives a single test, so the fixture empties it on both sides, and
 * within a test the counts add up.
 */
#include "world/objects/avvisual.h"

#include <string>

#include <gtest/gtest.h>

#include "geometry/models/kwdnm.h"
#include "platform/null/avnulllog.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"

namespace {

const char kTriangle[] = "V 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nE\nE\n";

// A model of one part of class 3 with three states: x is 0, 1 and -1.
std::string ModelText(const std::string &firstLine)
{
    // The 8 after PCK matches the lines of the packed surface, SURF plus the seven of kTriangle,
    // so the two have to change together.
    return firstLine + "\nDNMVER 1\nPCK PART.SRF 8\nSURF\n" + kTriangle +
           "SRF PART\nFIL PART.SRF\nCLA 3\n"
           "STA 0 0 0 0 0 0 1\nSTA 1 0 0 0 0 0 1\nSTA -1 0 0 0 0 0 1\nPOS 0 0 0 0 0 0\nEND\nEND\n";
}

class VisualTest : public testing::Test
{
protected:
    VisualTest() : folder("visuals")
    {
        AvNullLogClear();
    }
    ~VisualTest() override
    {
        AvNullLogClear();
    }
    // Gives null when the text is not accepted as a visual; otherwise the caller deletes the
    // result.
    AvVisual *Make(const char *name, const std::string &text)
    {
        folder.Write(name, text);
        return AvVisual::Create(folder.File(name).c_str());
    }
    aerotest::ScratchFolder folder;
    aerotest::CaptureLog log;
};

TEST_F(VisualTest, TheFirstLineChoosesTheKind)
{
    const struct {
        const char *name;
        std::string text;
        int type;  // -1: no visual
    } cases[] = {
        {"upper.srf", std::string("SURF\n") + kTriangle, AVVISUAL_STATIC},
        {"lower.srf", std::string("surf\n") + kTriangle, AVVISUAL_STATIC},
        {"model.dnm", ModelText("DYNAMODEL"), AVVISUAL_DYNAMIC},
        {"suffix.dnm", ModelText("DYNAMODEL version two"), AVVISUAL_DYNAMIC},
        {"field.fld", "FIELD\nEND\n", -1},
        {"pict.pc2", "PICT2\nENDPICT\n", -1},
        {"terrain.ter", "TERRMESH\nEND\n", -1},
        {"unknown.txt", "HELLO\n", -1},
        {"empty.srf", "", -1},
    };
    for (const auto &c : cases) {
        AvVisual *v = Make(c.name, c.text);
        if (c.type < 0) {
            EXPECT_EQ(nullptr, v) << c.name;
        } else {
            ASSERT_NE(nullptr, v) << c.name;
            EXPECT_EQ(c.type, v->GetType()) << c.name;
            EXPECT_EQ(0, v->GetFlag());
        }
        // Deleting null does nothing, so the refused cases can come through here too.
        delete v;
    }
    EXPECT_EQ(nullptr, AvVisual::Create(folder.File("missing.srf").c_str()));
}

TEST_F(VisualTest, DynamicStatesAndParts)
{
    AvVisual *v = Make("model.dnm", ModelText("DYNAMODEL"));
    ASSERT_NE(nullptr, v);
    auto *dyn = static_cast<AvVisualDynamic *>(v);
    KwDynamicModel *model = const_cast<KwDynamicModel *>(dyn->GetModel());
    // Reads the part's state afresh at each call, so it shows the effect of the latest change.
    auto x = [&] { return model->GetPart(0)->GetCurrentState().pos.x(); };

    v->SetState(3, 1, 1, 0.75);  // equal states ignore the fraction
    EXPECT_DOUBLE_EQ(1.0, x());
    // A quarter of the way from state 1 (x = 1) to state 2 (x = -1): 1 + 0.25 * (-2) = 0.5.
    v->SetState(3, 1, 2, 0.25);
    EXPECT_DOUBLE_EQ(0.5, x());
    v->SetSingleState(3, 2);
    EXPECT_DOUBLE_EQ(-1.0, x());

    EXPECT_EQ(0, v->FindPart("PART"));
    EXPECT_EQ(-1, v->FindPart("WING"));
    double h = model->GetPart(0)->GetCurrentState().att.h();
    // -1 is what FindPart gives for an unknown name, so passing it on must leave part 0 as it was.
    v->SetPartAngles(-1, 1.0, 1.0);
    EXPECT_EQ(h, model->GetPart(0)->GetCurrentState().att.h());
    delete v;
}

TEST_F(VisualTest, StaticVisualsAnswerNoPartsAndDrawByTheirFlag)
{
    AvVisual *v = Make("a.srf", std::string("SURF\n") + kTriangle);
    ASSERT_NE(nullptr, v);
    EXPECT_EQ(-1, v->FindPart("PART"));
    KwMatrix4x4 view;
    // The triangle 10 m ahead: seen with near 1, far 100, slope 1.
    const KwVec3 pos(0, 0, 10);
    v->Draw(view, 1.0, 100.0, 1.0, pos, KwAttitude(0, 0, 0), 2);
    ASSERT_EQ(1, AvNullLogCountOf("KwShellVisual::DrawAtPosition"));
    // The detail holds the pass first, then the position and the attitude.
    EXPECT_STREQ("2 0 0 10 0 0 0", AvNullLogLastOf("KwShellVisual::DrawAtPosition")->detail);
    // With the flag set, both passes at once whatever the caller asks.
    EXPECT_EQ(1, v->SetFlag(1));
    v->Draw(view, 1.0, 100.0, 1.0, pos, KwAttitude(0, 0, 0), 2);
    ASSERT_EQ(2, AvNullLogCountOf("KwShellVisual::DrawAtPosition"));
    EXPECT_STREQ("3 0 0 10 0 0 0", AvNullLogLastOf("KwShellVisual::DrawAtPosition")->detail);
    // Behind the viewer nothing is drawn.
    v->Draw(view, 1.0, 100.0, 1.0, KwVec3(0, 0, -10), KwAttitude(0, 0, 0), 3);
    EXPECT_EQ(2, AvNullLogCountOf("KwShellVisual::DrawAtPosition"));
    delete v;
}

TEST_F(VisualTest, TheBaseAndAnUnloadedVisualDoNothing)
{
    AvVisual base;
    AvVisualStatic st;
    AvVisualDynamic dyn;
    KwMatrix4x4 view;
    // The casts give the braced list one element type; without them it would mix three pointer
    // types and not compile.
    for (AvVisual *v : {&base, static_cast<AvVisual *>(&st), static_cast<AvVisual *>(&dyn)}) {
        v->SetSingleState(0, 1);
        v->SetPartAngles(0, 1, 1);
        v->Draw(view, 1, 100, 1, KwVec3(0, 0, 10), KwAttitude(0, 0, 0), 3);
        v->DrawShadow(view, KwVec3(0, 0, 10), KwAttitude(0, 0, 0), 0, 1, 100, 1);
        v->DrawSimple(KwVec3(0, 0, 10), KwAttitude(0, 0, 0));
        EXPECT_EQ(-1, v->FindPart("PART"));
    }
    EXPECT_EQ(0, base.Load("whatever"));
    // The position is the one that was drawn in the test above, so the empty log comes from the
    // missing model and not from culling.
    EXPECT_EQ(0, AvNullLogCount());
}

}  // namespace
