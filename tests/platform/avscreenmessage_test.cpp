// The text console's store of lines and the rows it paints.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/avscreenmessage.h"

namespace {

// Swaps the global painter for one that just counts, so the tests see when the console would
// repaint without drawing anything.
struct Console : ::testing::Test
{
    void SetUp() override
    {
        saved = avScreenMessagePainter;
        avScreenMessagePainter = Count;
        paints = 0;
        console.reset(new AvScreenMessage);
    }
    void TearDown() override
    {
        avScreenMessagePainter = saved;
    }
    static void Count(AvScreenMessage &)
    {
        paints++;
    }
    // Static because Count has no fixture object to reach; SetUp sets it back to 0 for each test.
    static int paints;
    AvScreenMessagePainter saved;
    std::unique_ptr<AvScreenMessage> console;
};
int Console::paints = 0;

// The store holds 256 lines and index 0 is the oldest one kept, so an index shifts once the store
// is full.
TEST_F(Console, The257thLineDropsTheFirst)
{
    for (int i = 1; i <= 257; i++) {
        console->Printf("line %d\n", i);
    }
    EXPECT_EQ(257, paints);  // one paint for each line while auto-draw is on
    EXPECT_EQ(256, console->LineCount());
    EXPECT_STREQ("line 2", console->Line(0));
    EXPECT_STREQ("line 257", console->Line(255));
    EXPECT_EQ(nullptr, console->Line(256));
    EXPECT_EQ(nullptr, console->Line(-1));
}

TEST_F(Console, TextsAreCutAndStrippedAsStored)
{
    struct Case
    {
        std::string printed, stored;
    };
    // A line is cut to 255 characters and loses its trailing blanks and line ends, but a line end
    // in the middle stays. Empty text still takes up a line.
    const Case cases[] = {
        {std::string(300, 'a'), std::string(255, 'a')},
        {"ends in blanks \t \n", "ends in blanks"},
        {"two\nlines\n", "two\nlines"},
        {"", ""},
    };
    for (const Case &c : cases) {
        console->Output(c.printed.c_str());
        EXPECT_EQ(c.stored, console->Line(console->LineCount() - 1));
    }
}

// On an empty console there is nothing to replace, so the text becomes the first line. Clear drops
// the lines but keeps what the user is typing.
TEST_F(Console, ReplaceLastLineAddsOnlyWhenEmpty)
{
    console->SetAutoDraw(0);
    console->ReplaceLastLine("first");
    EXPECT_EQ(1, console->LineCount());
    console->Output("second");
    console->ReplaceLastLine("second, done  \n");
    EXPECT_EQ(2, console->LineCount());
    EXPECT_STREQ("second, done", console->Line(1));
    console->inputLine = "typed";
    console->Clear();
    EXPECT_EQ(0, console->LineCount());
    EXPECT_EQ("typed", console->inputLine);
    EXPECT_EQ(0, paints);  // auto-draw off: nothing painted
}

TEST_F(Console, RowsRunUpFromTheBottomWithTheInputLineLowest)
{
    console->SetAutoDraw(0);
    for (int i = 1; i <= 30; i++) {
        console->Printf("line %d", i);
    }
    std::vector<AvScreenMessage::Row> rows;
    console->Layout(480, 0, rows);
    ASSERT_EQ(23u, rows.size());  // y = 460 down to 20
    EXPECT_EQ(460, rows[0].y);
    EXPECT_EQ("line 30", rows[0].text);
    EXPECT_EQ(20, rows[22].y);
    EXPECT_EQ("line 8", rows[22].text);

    struct Case
    {
        long clock;
        const char *input;
    };
    // The cursor shows in the second half of each 1000 clock units: 1999 leaves 999, so it is on,
    // and 2001 leaves 1, so it is off.
    const Case cases[] = {{0, "abc"}, {499, "abc"}, {500, "abc_"}, {1999, "abc_"}, {2001, "abc"}};
    console->inputLine = "abc";
    for (const Case &c : cases) {
        console->Layout(480, c.clock, rows);
        ASSERT_EQ(23u, rows.size());
        EXPECT_EQ(1, rows[0].input);
        EXPECT_EQ(c.input, rows[0].text) << c.clock;
        EXPECT_EQ(440, rows[1].y);
        EXPECT_EQ("line 30", rows[1].text);
    }
    // The underscore goes into the row's copy, not into the text being typed.
    EXPECT_EQ("abc", console->inputLine);
}

}  // namespace
