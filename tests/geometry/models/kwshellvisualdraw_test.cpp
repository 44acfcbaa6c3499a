/*
 * These tests install a drawing in the global kwModelDrawing and check that the visual's and
 * model's own methods end up in it. A recorder stands in for the platform layer and turns each
 * call into a short text plus the address of its object, which the tests compare. A scope guard
 * installs the recorder and restores the earlier drawing. It has to be declared before the visual,
 * because making and ending a visual also call the installed drawing.
 */
#include "geometry/models/kwshellvisualdraw.h"

#include <stdio.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "geometry/models/kwdnm.h"
#include "geometry/models/kwshellvisual.h"

namespace {

// Records the last call with the object it came for.
class RecordingModelDrawing final : public KwModelDrawing
{
public:
    std::string last;
    const void *object = nullptr;

    void CreateBufferHandles(KwShellVisual &visual) override
    {
        Note(&visual, "CreateBufferHandles");
        // The base call is still needed: the base makes the handle objects, and the recorder only
        // adds its note in front.
        KwModelDrawing::CreateBufferHandles(visual);
    }
    void DeleteBufferHandles(KwShellVisual &visual) override
    {
        Note(&visual, "DeleteBufferHandles");
        KwModelDrawing::DeleteBufferHandles(visual);
    }
    void VerifyBufferRelease(KwShellVisual &visual) override
    {
        Note(&visual, "VerifyBufferRelease");
    }
    void DrawShellVisualShadowAt(KwShellVisual &visual, const KwVec3 &pos, const KwAttitude &att,
                                 double groundHeight) override
    {
        Note(&visual, "ShellVisualShadow " + Placement(pos, att) + " " + Number(groundHeight));
    }
    void DrawModelAtPositionWithFlags(KwDynamicModel &model, const KwMatrix4x4 &, const KwVec3 &pos,
                                      const KwAttitude &att, int flags) override
    {
        Note(&model, "ModelAtPosition " + Placement(pos, att) + " " + Number(flags));
    }
    void DrawModelShadowAt(KwDynamicModel &model, const KwVec3 &pos, const KwAttitude &att,
                           double groundHeight) override
    {
        Note(&model, "ModelShadow " + Placement(pos, att) + " " + Number(groundHeight));
    }

private:
    void Note(const void *o, const std::string &call)
    {
        // Each note overwrites the one before, so a test has to look at the result before the next
        // call.
        object = o;
        last = call;
    }
    static std::string Number(double v)
    {
        char text[32];
        // "%g" drops trailing zeros, so -4.0 becomes "-4" and the integer flags 3 become "3", as
        // the expected texts spell them.
        snprintf(text, sizeof(text), "%g", v);
        return text;
    }
    static std::string Placement(const KwVec3 &pos, const KwAttitude &att)
    {
        return Number(pos.x()) + "," + Number(pos.y()) + "," + Number(pos.z()) + "/" + Number(att.h()) + "," +
               Number(att.p()) + "," + Number(att.b());
    }
};

// Installs a drawing for one test and puts back the one before.
class DrawingScope
{
public:
    // Set hands back the drawing it replaces, so scopes can nest as long as they end in reverse
    // order, which block scope ensures.
    explicit DrawingScope(KwModelDrawing *drawing) : before(kwModelDrawing.Set(drawing))
    {
    }
    ~DrawingScope()
    {
        kwModelDrawing.Set(before);
    }

private:
    KwModelDrawing *before;
};

TEST(KwModelDrawing, EachMemberReachesTheInstalledDrawingWithItsObjectAndArguments)
{
    RecordingModelDrawing recorder;
    DrawingScope scope(&recorder);
    KwShellVisual visual;
    KwDynamicModel model;
    // No two of the six numbers are equal, so swapped coordinates or angles would change the text.
    const KwVec3 pos(1, 2, 3);
    const KwAttitude att(0.5, 0.25, -1);
    struct Case
    {
        const char *what;
        std::function<void()> call;
        const void *object;
        const char *expected;
    } cases[] = {
        {"visual shadow", [&] { visual.DrawShadowAt(pos, att, -4); }, &visual, "ShellVisualShadow 1,2,3/0.5,0.25,-1 -4"},
        {"verify", [&] { visual.VerifyBufferRelease(); }, &visual, "VerifyBufferRelease"},
        {"model", [&] { model.DrawAtPositionWithFlags(KwMatrix4x4(), pos, att, 3); }, &model,
         "ModelAtPosition 1,2,3/0.5,0.25,-1 3"},
        {"model shadow", [&] { model.DrawShadowAt(pos, att, 7); }, &model, "ModelShadow 1,2,3/0.5,0.25,-1 7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the text makes a call that reaches no drawing fail, instead of matching what an
        // earlier call left.
        recorder.last.clear();
        c.call();
        EXPECT_EQ(c.expected, recorder.last);
        EXPECT_EQ(c.object, recorder.object);
    }
}

TEST(KwModelDrawing, AVisualMadeAndEndedWhileInstalledGetsAndGivesBackItsHandlesThere)
{
    RecordingModelDrawing recorder;
    DrawingScope scope(&recorder);
    const void *made = nullptr;
    {
        KwShellVisual visual;
        EXPECT_EQ("CreateBufferHandles", recorder.last);
        // The address is kept because the visual is gone by the time the delete is checked; it is
        // compared, not followed.
        made = recorder.object;
        EXPECT_EQ(&visual, made);
    }
    EXPECT_EQ("DeleteBufferHandles", recorder.last);
    EXPECT_EQ(made, recorder.object);
}

// With no platform layer installed the base keeps the handles without
// buffers (their fields are checked with the visual's own tests) and draws
// nothing.
TEST(KwModelDrawing, TheBaseKeepsHandlesAndDrawsNothing)
{
    // A null drawing selects the base behaviour, so handles exist here without any platform
    // buffers.
    DrawingScope scope(nullptr);
    KwShellVisual visual;
    EXPECT_NE(nullptr, visual.d3dSolidLit);
    EXPECT_NE(nullptr, visual.d3dShadow);
    visual.VerifyBufferRelease();
    visual.DrawShadowAt(KwVec3(0, 0, 0), KwAttitude(), 0);
    visual.DeleteBufferHandles();
    EXPECT_EQ(nullptr, visual.d3dSolidLit);
    EXPECT_EQ(nullptr, visual.d3dShadow);
}

}  // namespace
