/*
 * Pins the exact numbers AvRand draws after AvSrand, their range, and that a state read with
 * AvRandState can be given back to AvSrand to resume the sequence.
 */
#include "core/avrandom.h"

#include <gtest/gtest.h>

namespace {

// Puts the generator's state back when a test ends.
class AvRandomTest : public testing::Test
{
protected:
    AvRandomTest() : saved(AvRandState())
    {
    }
    ~AvRandomTest() override
    {
        AvSrand(saved);
    }
    unsigned int saved;
};

// The runtime's sequence: from seed 1 it begins 41, 18467, 6334, 26500.
TEST_F(AvRandomTest, KnownSequences)
{
    const struct {
        unsigned seed;
        int first[4];
    } cases[] = {
        {1, {41, 18467, 6334, 26500}},
        {0, {38, 7719, 21238, 2437}},
    };
    for (const auto &c : cases) {
        AvSrand(c.seed);
        for (int v : c.first) {
            EXPECT_EQ(v, AvRand()) << c.seed;
        }
    }
}

TEST_F(AvRandomTest, ResultsStayInRangeAndTheStateCanBePutBack)
{
    AvSrand(12345);
    for (int i = 0; i < 1000; ++i) {
        int v = AvRand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, AVRAND_MAX);
    }
    // The state is read before the draw, so putting it back must repeat that same draw, even 1000
    // draws after seeding.
    unsigned s = AvRandState();
    int a = AvRand();
    AvSrand(s);
    EXPECT_EQ(a, AvRand());
}

}  // namespace
