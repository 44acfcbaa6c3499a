/*
 * Checks that the drawing members of sceneries, 2-D drawings and elevation grids pass their calls
 * to the drawing installed in kwSceneryDrawing. A recorder is installed in place of the current
 * one, each case makes one call, and the recorder's notes are compared with the case. The calls
 * are then repeated with null installed, and the former drawing is put back at the end.
 */
#include "geometry/scenery/kwscenerydraw.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

// Records the last call with the object it came for and one argument that
// shows the arguments came along.
class RecordingSceneryDrawing final : public KwSceneryDrawing
{
public:
    std::string last;
    // Only the address is compared, which lets one field serve three unrelated classes.
    const void *object = nullptr;
    double value = 0;

    void DrawVisual(const KwScenery &scenery, const KwMatrix4x4 &, const KwMatrix4x4 &, const double *,
                    const double *, const double *farDistance, const double *) override
    {
        // The far distance is read through its pointer, so the DrawVisual case must pass a real
        // one. Its other distances may be null because they are ignored here.
        Note(&scenery, "DrawVisual", *farDistance);
    }
    void DrawMap(const KwScenery &scenery, const KwMatrix4x4 &, const KwMatrix4x4 &, int drawPoints,
                 const double *, const double *, const double *, const double *) override
    {
        Note(&scenery, "DrawMap", drawPoints);
    }
    // The style's switches as the digits of one number, so that a switch
    // that lands in another's place shows.
    void Draw2DDrawing(const Kw2DDrawing &drawing, const double *, const double *, const double *,
                       const Kw2DDrawingStyle &s, const double *, const KwMatrix4x4 *) override
    {
        Note(&drawing, "Draw2DDrawing",
             s.drawPoints * 10000 + s.flat * 1000 + s.drawOutlines * 100 + s.drawFills * 10 + s.drawFrame);
    }
    void DrawElevationGrid(const KwElevationGridMesh &grid, double fillBrightness) override
    {
        Note(&grid, "DrawElevationGrid", fillBrightness);
    }

private:
    void Note(const void *o, const char *call, double v)
    {
        object = o;
        last = call;
        value = v;
    }
};

TEST(KwSceneryDrawing, EachMemberReachesTheInstalledDrawingAndTheBaseDrawsNothing)
{
    RecordingSceneryDrawing recorder;
    // Set hands back the drawing installed before. The recorder is a local object, so it must be
    // taken out again before the test returns.
    KwSceneryDrawing *before = kwSceneryDrawing.Set(&recorder);
    KwScenery scenery;
    Kw2DDrawing drawing;
    KwElevationGridMesh grid;
    const KwMatrix4x4 identity;
    const double farDistance = 900;
    Kw2DDrawingStyle style;
    // The digits 5, 4, 3, 2, 1 give 54321. If flat and drawOutlines changed places, the number
    // would be 53421.
    style.drawPoints = 5;
    style.flat = 4;
    style.drawOutlines = 3;
    style.drawFills = 2;
    style.drawFrame = 1;
    struct Case
    {
        std::function<void()> call;
        const void *object;
        const char *expected;
        double value;
    } cases[] = {
        {[&] { scenery.DrawVisual(identity, identity, nullptr, nullptr, &farDistance, nullptr); }, &scenery,
         "DrawVisual", 900},
        {[&] { scenery.DrawMap(identity, identity, 1, nullptr, nullptr, nullptr, nullptr); }, &scenery, "DrawMap",
         1},
        {[&] { drawing.Draw(nullptr, nullptr, nullptr, style, nullptr, nullptr); }, &drawing, "Draw2DDrawing",
         54321},
        {[&] { grid.Draw(0.75); }, &grid, "DrawElevationGrid", 0.75},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        // Cleared for each case, so a call that never arrives cannot pass on an earlier name.
        recorder.last.clear();
        c.call();
        EXPECT_EQ(c.expected, recorder.last);
        EXPECT_EQ(c.object, recorder.object);
        EXPECT_EQ(c.value, recorder.value);
    }
    kwSceneryDrawing.Set(nullptr);
    recorder.last.clear();
    for (const Case &c : cases) {
        c.call();
    }
    // Still empty: with null installed the calls run without trouble and none reaches the
    // recorder.
    EXPECT_EQ("", recorder.last);
    kwSceneryDrawing.Set(before);
}

}  // namespace
