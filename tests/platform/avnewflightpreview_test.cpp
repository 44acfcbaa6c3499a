// The field preview behind the new-flight dialogs, on the null layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/kwstring.h"
#include "platform/avnewflightpreview.h"
#include "platform/null/avnulllog.h"
#include "tests/support/testcatalog.h"

namespace {

TEST(NewFlightPreview, ANewFieldLoadsOnceAtTheNextPaint)
{
    aerotest::TestCatalog fields;  // no scenery to load
    AvWin32NewFlightDialogPaintCallback preview(fields);
    preview.SetField("A");
    preview.SetField("B");
    preview.SetField("C");
    EXPECT_TRUE(fields.loads.empty()) << "nothing before a paint";
    AvNullLogClear();
    preview.Paint();
    preview.Paint();
    EXPECT_EQ((std::vector<std::string>{"C"}), fields.loads);
    EXPECT_STREQ("C", preview.GetField());
    // A field that cannot be loaded leaves the frame empty, but shown.
    EXPECT_EQ(2, AvNullLogCountOf("AvBeginFrame"));
    EXPECT_EQ(2, AvNullLogCountOf("AvShowFrame"));
    EXPECT_EQ(0, AvNullLogCountOf("AvSetPerspective"));
    preview.SetField("C");
    preview.Paint();
    EXPECT_EQ((std::vector<std::string>{"C", "C"}), fields.loads) << "set again: loaded again";
}

}  // namespace
