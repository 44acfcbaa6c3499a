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
    const void *object = nullptr;
    double value = 0;

    void DrawVisual(const KwScenery &scenery, const KwMatrix4x4 &, const KwMatrix4x4 &, const double *,
                    const double *, const double *farDistance, const double *) override
    {
        Note(&scenery, "DrawVisual", *farDistance);
    }
    void DrawMap(const KwScenery &scenery, const KwMatrix4x4 &, const KwMatrix4x4 &, int drawPoints,
                 const double *, const double *, const double *, const double *) override
    {
        Note(&scenery, "DrawMap", drawPoints);
    }
    void Draw2DDrawing(const Kw2DDrawing &drawing, const double *, const double *, const double *, int, int, int,
                       int, int drawFrame, int, const double *, const KwMatrix4x4 *) override
    {
        Note(&drawing, "Draw2DDrawing", drawFrame);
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
    KwSceneryDrawing *before = kwSceneryDrawing.Set(&recorder);
    KwScenery scenery;
    Kw2DDrawing drawing;
    KwElevationGridMesh grid;
    const KwMatrix4x4 identity;
    const double farDistance = 900;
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
        {[&] { drawing.Draw(nullptr, nullptr, nullptr, 0, 1, 1, 1, 1, 0, nullptr, nullptr); }, &drawing,
         "Draw2DDrawing", 1},
        {[&] { grid.Draw(0.75); }, &grid, "DrawElevationGrid", 0.75},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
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
    EXPECT_EQ("", recorder.last);
    kwSceneryDrawing.Set(before);
}

}  // namespace
