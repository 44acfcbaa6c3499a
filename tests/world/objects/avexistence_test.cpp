/*
 * Checks what airplanes and ground objects share through AvExistence: search keys, pose, records,
 * stored commands, the choice of visual and, for ground objects, the placing of the collision
 * shell. The bare base class answers neutral values and logs a warning, while AvAirplane and
 * AvGround answer from their property. Search keys come from one counter shared by all objects, so
 * the tests compare keys with each other and not with fixed numbers. Drawing is observed through a
 * visual that counts its calls.
 */
#include "world/objects/avexistence.h"

#include <string.h>

#include <gtest/gtest.h>

#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"
#include "world/objects/avvisual.h"
#include "tests/support/testlogsink.h"

namespace {

// Counts its draws and keeps the placement of the last one.
class SpyVisual : public AvVisual
{
public:
    int draws = 0, shadows = 0;
    KwVec3 lastPos;
    void Draw(const KwMatrix4x4 &, double, double, double, const KwVec3 &pos, const KwAttitude &, int) override
    {
        ++draws;
        lastPos = pos;
    }
    void DrawShadow(const KwMatrix4x4 &, const KwVec3 &, const KwAttitude &, double, double, double,
                    double) override
    {
        ++shadows;
    }
};

TEST(AvExistenceTest, SearchKeysAreConsecutiveAndTheCounterOnlyGrows)
{
    AvExistence a, b;
    EXPECT_EQ(a.GetSearchKey() + 1, b.GetSearchKey());
    // Peeking does not use the key up: next is still free when it is given to a below.
    const unsigned next = AvExistence::PeekNextSearchKey();
    EXPECT_EQ(b.GetSearchKey() + 1, next);

    EXPECT_EQ(1, a.SetSearchKey(next - 1));  // below the counter: counter stays
    EXPECT_EQ(next, AvExistence::PeekNextSearchKey());
    EXPECT_EQ(1, a.SetSearchKey(next));  // at the counter: moves past it
    EXPECT_EQ(next + 1, AvExistence::PeekNextSearchKey());
    EXPECT_EQ(next, a.GetSearchKey());

    // The one key that would wrap the counter is refused.
    EXPECT_EQ(0, a.SetSearchKey(AVEXISTENCE_NO_KEY));
    EXPECT_EQ(next, a.GetSearchKey());
    EXPECT_EQ(next + 1, AvExistence::PeekNextSearchKey());
}

TEST(AvExistenceTest, TheBaseWarnsAndAnswersNeutralValues)
{
    aerotest::CaptureLog log;
    AvExistence e;
    int killed = 5;
    EXPECT_EQ(KwVec3(0, 0, 0), e.GetPosition());
    EXPECT_EQ(KwAttitude(0, 0, 0), e.GetAttitude());
    EXPECT_EQ(0.0, e.GetApproximatedCollideRadius());
    EXPECT_EQ(0, e.GetDamage(killed, 10, 1));
    EXPECT_EQ(0, e.IsAlive());
    EXPECT_EQ(0, e.IsAirplane());
    // Each of the six calls above logs two entries, the word Warning and then the name of the
    // method, so the last name is at index 11. The assertion stops the test before a short list
    // could be indexed past its end.
    ASSERT_EQ(12u, log.Entries().size());
    EXPECT_EQ("Warning\n", log.Entries()[0].text);
    EXPECT_EQ("AvExistence::GetPosition() is called.\n", log.Entries()[1].text);
    EXPECT_EQ("AvExistence::IsAirplane() is called.\n", log.Entries()[11].text);
    // Called after the entries were counted, so the number 12 says nothing about it.
    EXPECT_EQ(0.0, e.GetCollisionShellRadius());
    EXPECT_STREQ("AvExistence", e.ClassName());
}

TEST(AvExistenceTest, ObjectsAnswerFromTheirProperty)
{
    AvAirplane air;
    AvGround gnd;
    EXPECT_STREQ("AvAirplane", air.ClassName());
    EXPECT_STREQ("AvGround", gnd.ClassName());
    EXPECT_EQ(1, air.IsAirplane());
    EXPECT_EQ(0, gnd.IsAirplane());
    EXPECT_EQ(9.0, air.gLimitOverride);
    // The keys follow the order of construction: air was made first, gnd directly after it.
    EXPECT_EQ(gnd.GetSearchKey(), air.GetSearchKey() + 1);

    air.GetProperty().SetPosition(KwVec3(1, 2, 3));
    EXPECT_EQ(KwVec3(1, 2, 3), air.GetPosition());
    EXPECT_EQ(1, gnd.SetPosition(KwVec3(4, 5, 6)));
    EXPECT_EQ(1, gnd.SetAttitude(KwAttitude(0.5, 0, 0)));
    EXPECT_EQ(KwVec3(4, 5, 6), gnd.GetPosition());
    // With nothing having moved the object since, GetSetPosition and GetSetAttitude return the
    // pose given through SetPosition and SetAttitude.
    EXPECT_EQ(KwVec3(4, 5, 6), gnd.GetSetPosition());
    EXPECT_EQ(KwAttitude(0.5, 0, 0), gnd.GetSetAttitude());
    EXPECT_EQ(&gnd, gnd.GetProperty().owner);

    gnd.GetProperty().data.hitRadius = 7.0;
    EXPECT_EQ(7.0, gnd.GetApproximatedCollideRadius());
}

TEST(AvExistenceTest, CopiesNeverShareTheRecordAndPointTheirPropertyAtThemselves)
{
    AvGround g;
    // The quotes inside the tag check that a copy carries the text over unchanged.
    g.placement.tag.Set("DECK \"1\"");
    g.SendCommand("STRENGTH 5");
    ASSERT_NE(nullptr, g.MakeRecord());
    AvGround copy(g);
    EXPECT_EQ(nullptr, copy.GetRecord());
    EXPECT_EQ(&copy, copy.GetProperty().owner);
    // A copy keeps the key of its source, so a key alone does not tell the two apart.
    EXPECT_EQ(g.GetSearchKey(), copy.GetSearchKey());
    EXPECT_STREQ(g.placement.tag.GetArray(), copy.placement.tag.GetArray());
    EXPECT_EQ(1, copy.GetCommands().GetN());

    AvGround assigned;
    // The target gets a record of its own first, so the test can see that assignment leaves it
    // with none instead of keeping the old one or taking over that of g.
    ASSERT_NE(nullptr, assigned.MakeRecord());
    assigned = g;  // its own record goes, none is shared
    EXPECT_EQ(nullptr, assigned.GetRecord());
    EXPECT_EQ(&assigned, assigned.GetProperty().owner);

    AvAirplane a;
    ASSERT_NE(nullptr, a.MakeRecord());
    // b goes through the copy constructor and c through assignment. Both must end without a
    // record, while a keeps its own.
    AvAirplane b(a), c;
    c = a;
    EXPECT_EQ(nullptr, b.GetRecord());
    EXPECT_EQ(nullptr, c.GetRecord());
    EXPECT_NE(nullptr, a.GetRecord());
}

// A ground object's shell follows its pose: a new position or heading, a
// matrix set on the shell by someone else and another coordinate-system
// model each place it anew. Heading 90 degrees turns +z (the third column)
// onto -x in model 0 and onto +x in model 1.
TEST(AvExistenceTest, GroundShellFollowsThePose)
{
    AvGround g;
    // A reference, so the matrix read below is the present one after each placing.
    const KwShellVisual &shell = g.GetOwnCollisionShell();
    g.SetPosition(KwVec3(1.0, 2.0, 3.0));
    // Setting the pose is followed by this call each time before the matrix is read. Rows and
    // columns of v count from 1, and column 4 holds the position.
    g.PlaceCollisionShellAtPose();
    ASSERT_EQ(1, shell.IsMatrixOn());
    EXPECT_EQ(1.0, shell.GetMatrix().v(1, 4));
    EXPECT_EQ(2.0, shell.GetMatrix().v(2, 4));
    EXPECT_EQ(3.0, shell.GetMatrix().v(3, 4));

    g.SetPosition(KwVec3(4.0, 5.0, 6.0));
    g.PlaceCollisionShellAtPose();
    EXPECT_EQ(4.0, shell.GetMatrix().v(1, 4));
    EXPECT_EQ(6.0, shell.GetMatrix().v(3, 4));

    g.SetAttitude(KwAttitude(KW_PI / 2.0, 0.0, 0.0));
    g.PlaceCollisionShellAtPose();
    EXPECT_NEAR(-1.0, shell.GetMatrix().v(1, 3), 1e-12);
    EXPECT_NEAR(0.0, shell.GetMatrix().v(3, 3), 1e-12);

    // Overwrites the matrix behind the back of g with its pose unchanged; the next placing has to
    // notice this and restore both position and heading.
    g.GetPlacedCollisionShell().SetMatrix(KwMatrix4x4());
    g.PlaceCollisionShellAtPose();
    EXPECT_EQ(4.0, shell.GetMatrix().v(1, 4));
    EXPECT_NEAR(-1.0, shell.GetMatrix().v(1, 3), 1e-12);

    const int model = KwCoordinateSystemModel;
    KwCoordinateSystemModel = 1;
    g.PlaceCollisionShellAtPose();
    // The value is copied out and the global model put back before the check, so the tests that
    // follow run under the model they expect.
    const double turned = shell.GetMatrix().v(1, 3);
    KwCoordinateSystemModel = model;
    EXPECT_NEAR(1.0, turned, 1e-12);
}

TEST(AvExistenceTest, CommandsAreKeptEvenWhenRefused)
{
    aerotest::CaptureLog log;
    AvGround g;
    // The return value 0 reports the refusal, yet the command is stored all the same, so the
    // length of the list does not tell how many commands were accepted.
    EXPECT_EQ(0, g.SendCommand("NOSUCHWORD 1"));
    EXPECT_EQ(1, g.GetCommands().GetN());
    EXPECT_STREQ("NOSUCHWORD 1", g.GetCommands().Get(0));
    EXPECT_EQ(nullptr, g.GetCommands().Get(1));
    EXPECT_EQ(nullptr, g.GetCommands().Get(-1));
}

TEST(AvExistenceTest, LoadingSendsTheWeaponLines)
{
    aerotest::CaptureLog log;
    AvAirplane a;
    // Five values make two pairs, hence two LOADWEPN lines. With UNLOADWP before them and SMOKEOIL
    // and INITFUEL after them, that is the total of five commands.
    const int pairs[] = {1, 2, 3, 4, 5};  // an odd count leaves the last value out
    a.SetLoading(5, pairs, 1, 75);
    ASSERT_EQ(5, a.GetCommands().GetN());
    EXPECT_STREQ("UNLOADWP", a.GetCommands().Get(0));
    // Compares only the nine characters of the word and its space, leaving the weapon and its
    // number open.
    EXPECT_EQ(0, strncmp("LOADWEPN ", a.GetCommands().Get(1), 9));
    EXPECT_EQ(0, strncmp("LOADWEPN ", a.GetCommands().Get(2), 9));
    EXPECT_STREQ("SMOKEOIL 100.0kg", a.GetCommands().Get(3));
    EXPECT_STREQ("INITFUEL 75%", a.GetCommands().Get(4));
}

TEST(AvExistenceTest, TheDetailFlagChoosesTheVisual)
{
    // Declared before the objects that are given their addresses, so they are destroyed after
    // them.
    SpyVisual main, low;
    AvAirplane a;
    AvGround g;
    a.GetProperty().SetPosition(KwVec3(1, 2, 3));
    const KwMatrix4x4 view;
    // Detail 0 draws the main visual and the nonzero values draw the low one. Without a low
    // visual, detail 1 falls back to the main one, so the object does not vanish.
    const struct {
        int detail;
        bool withLow;
        int mainDraws, lowDraws;
    } cases[] = {{0, true, 1, 0}, {1, true, 0, 1}, {2, true, 0, 1}, {1, false, 1, 0}};
    for (const auto &c : cases) {
        for (AvExistence *e : {static_cast<AvExistence *>(&a), static_cast<AvExistence *>(&g)}) {
            // Only the draw counts start again; the shadow counts run on through the whole loop.
            main.draws = low.draws = 0;
            e->SetVisuals(&main, c.withLow ? &low : nullptr);
            e->Draw(c.detail, view, 0.0, 1, 100, 1, 3);
            EXPECT_EQ(c.mainDraws, main.draws) << e->ClassName() << " detail " << c.detail;
            EXPECT_EQ(c.lowDraws, low.draws) << e->ClassName() << " detail " << c.detail;
            e->DrawShadow(view, 0.0, 1, 100, 1);
        }
    }
    // Four cases with two objects each make eight shadows, all cast by the main visual even where
    // the low one was drawn.
    EXPECT_EQ(8, main.shadows);
    EXPECT_EQ(0, low.shadows);
    // The offset is added for this drawing: the airplane at (1, 2, 3) appears at (11, 2, 3). The
    // main visual is still set from the last case of the loop.
    a.DrawWithOffset(0, view, 1, 100, 1, KwVec3(10, 0, 0), 3);
    EXPECT_EQ(KwVec3(11, 2, 3), main.lastPos);
    EXPECT_EQ(0, main.GetFlag());  // not a carrier
}

}  // namespace
