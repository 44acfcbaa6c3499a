/*
 * Exercises KW_CHECK in both of its forms: the value it yields when a condition holds, the printed
 * report and zero when kwCheckAborts is 0, and the stopped process when it is 1. That flag is
 * shared by the whole program, so the tests that change it put the old value back.
 */
#include "core/kwassert.h"

#include <string>

#include <gtest/gtest.h>

#include "core/kwresult.h"
#include "tests/support/testerrorsink.h"

namespace {

// A caller that refuses when its invariant is broken.
int Refuse(int count, int capacity)
{
    if (KW_CHECK(count <= capacity) != 1) {
        return KWERR;
    }
    return KWOK;
}

// Switches a failed check to the release form for one test.
class ReleaseChecks
{
public:
    ReleaseChecks() : saved(kwCheckAborts)
    {
        kwCheckAborts = 0;
    }
    ~ReleaseChecks()
    {
        kwCheckAborts = saved;
    }

private:
    int saved;
};

TEST(KwCheck, AHoldingConditionIsOneAndSilent)
{
    EXPECT_EQ(KWOK, Refuse(3, 4));
    int evaluations = 0;
    EXPECT_EQ(1, KW_CHECK(++evaluations == 1));
    EXPECT_EQ(1, evaluations);  // once, not twice
}

TEST(KwCheck, ReleaseFormReportsConditionFileAndLineAndRefuses)
{
    ReleaseChecks release;
    aerotest::CaptureErrorPrints errors;
    // KW_CHECK reports its own line, so this has to stay directly above the check.
    int line = __LINE__ + 1;
    int r = KW_CHECK(1 + 1 == 3);
    EXPECT_EQ(0, r);
    EXPECT_EQ(KWERR, Refuse(5, 4));
    std::string text = errors.Take();
    std::string expected = std::string(__FILE__) + "(" + std::to_string(line) + "): Check failed: 1 + 1 == 3\n";
    // Position 0 means nothing is printed ahead of the first report.
    EXPECT_EQ(0u, text.find(expected)) << text;
    EXPECT_NE(std::string::npos, text.find("Check failed: count <= capacity\n")) << text;
}

#if GTEST_HAS_DEATH_TEST
TEST(KwCheckDeathTest, DebugFormStops)
{
    int saved = kwCheckAborts;
    kwCheckAborts = 1;
    EXPECT_DEATH(Refuse(5, 4), "");
    kwCheckAborts = saved;
}
#endif

}  // namespace
