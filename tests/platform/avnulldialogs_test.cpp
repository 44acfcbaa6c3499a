// The null layer's dialogs: each call recorded, each answered as by a user
// who cancels.
#include <gtest/gtest.h>

#include "core/kwstring.h"
#include "platform/null/avnulllog.h"
#include "tests/support/testcatalog.h"
#include "tests/support/testloading.h"
#include "world/seams/avdialogs.h"
#include "world/seams/avnewflightstate.h"

namespace {

TEST(NullDialogs, EveryDialogIsRecordedAndCancelled)
{
    // The log is emptied first because the counts and last records read below would otherwise
    // include calls logged by earlier tests.
    AvNullLogClear();
    KwString path("old");
    EXPECT_EQ(0, AvOpenFileDialogMain(path, "Import", nullptr, "*.asn"));
    // The path does not survive a cancel: it went in as "old" and comes back empty, unlike the
    // number and the field name below.
    EXPECT_STREQ("", path.GetArray());
    // The recorded arguments are joined by "|", and the null third argument shows as an empty part
    // between two bars.
    EXPECT_STREQ("Import||*.asn", AvNullLogLastOf("AvOpenFileDialogMain")->detail);
    double value = 4.0;
    EXPECT_EQ(0, AvAskNumber(value, 3.5));
    // The 3.5 passed in is recorded but not stored: the variable keeps its own 4.0.
    EXPECT_EQ(4.0, value);
    EXPECT_STREQ("3.5", AvNullLogLastOf("AvAskNumber")->detail);
    aerotest::TestCatalog catalog;
    KwString name("kept");
    EXPECT_EQ(0, AvChooseFieldFromList(name, catalog));
    EXPECT_STREQ("kept", name.GetArray());
    AvNewFlightDialogState state;
    state.fieldName.Set("F");
    EXPECT_EQ(AVNEWFLIGHT_CANCEL, avDialogSystem.Get().ShowNewFlightDialog(state, catalog, 1, 1));
    EXPECT_STREQ("F", AvNullLogLastOf("AvShowNewFlightDialog")->detail);
    AvInterceptChoice intercept;
    EXPECT_EQ(1, avDialogSystem.Get().EditInterceptSettings(intercept, 1)) << "it has no Cancel";
    AvWeatherChoice weather;
    EXPECT_EQ(0, AvEditWeather(weather));
    EXPECT_EQ(0, AvRunOptionDialog());
    aerotest::TestLoading loading;
    EXPECT_EQ(0, AvOpenLoadingWindow(&loading));
    EXPECT_EQ(0, AvIsLoadingWindowOpen());
    EXPECT_EQ(0, AvOpenLoadingWindow(nullptr)) << "no selection: nothing asked";
    // Two calls were made, but the one given a null selection returns before it is recorded.
    EXPECT_EQ(1, AvNullLogCountOf("AvOpenLoadingWindow"));
    for (const char *f : {"AvChooseFieldFromList", "AvEditInterceptSettings", "AvEditWeather", "AvRunOptionDialog"}) {
        EXPECT_EQ(1, AvNullLogCountOf(f)) << f;
    }
}

}  // namespace
