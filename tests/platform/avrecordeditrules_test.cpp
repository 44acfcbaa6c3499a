// The record-edit window's buttons on a replay, and where the window sits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/kwstring.h"
#include "platform/avdialogids.h"
#include "platform/avrecordeditrules.h"
#include "world/seams/avdialogs.h"
#include "world/seams/avwindow.h"

namespace {

// A replay of records from 0 to `end` seconds that keeps what was asked.
class FakeReplay : public AvReplayControl
{
public:
    double now = 0.0, end = 60.0;
    // Stays -1 until SetReplayMode is called.
    int mode = -1;
    // The spans in the order they were asked for, which the trim test depends on.
    std::vector<std::pair<double, double>> deleted;

    void SetReplayMode(int m) override
    {
        mode = m;
    }
    void MoveReplayToBeginning() override
    {
        now = 0.0;
    }
    void MoveReplayToEnd() override
    {
        now = end;
    }
    void SetReplayTime(const double &t) override
    {
        now = t;
    }
    double GetReplayTime() const override
    {
        return now;
    }
    // Records the span but leaves the time alone, so any move of `now` in the tests comes from the
    // button code itself.
    int DeleteRecord(const double &t0, const double &t1) override
    {
        deleted.emplace_back(t0, t1);
        return 1;
    }
};

// Answers yes or no to every question, and keeps them.
class Answers : public AvWindowSystem
{
public:
    int yes = 1;
    std::vector<std::string> questions;
    int AskYesNo(const char *text, const char *caption) override
    {
        // Caption and text are joined by a bar, so the expected questions that begin with "|" have
        // an empty caption.
        questions.push_back(std::string(caption) + "|" + text);
        return yes;
    }
};

// Puts a scripted yes/no window system in place for the length of a test, so a button that asks
// for confirmation gets its answer at once.
class RecordEditTest : public ::testing::Test
{
protected:
    // Set hands back the system that was in place, which the destructor restores while `answers`
    // still exists; otherwise the global would point at a destroyed object.
    RecordEditTest() : saved(avWindowSystem.Set(&answers))
    {
    }
    ~RecordEditTest() override
    {
        avWindowSystem.Set(saved);
    }
    // Fills both time fields and presses one button. The fields are passed on as members because
    // the take buttons write the replay's time back into them. The result is 1 for a button the
    // rules know, even if nothing came of it, and 0 for any other id.
    int Press(int id, const char *start, const char *end)
    {
        startText.Set(start);
        endText.Set(end);
        return AvApplyRecordEditButton(replay, id, startText, endText);
    }
    Answers answers;
    AvWindowSystem *saved;
    FakeReplay replay;
    KwString startText, endText;
};

// Cutting 10 to 20 pulls a time at or after the end back by the span's length, so 25 becomes 15
// and 20 becomes 10. A time before the span, such as 5, stays, and so does 15 within it. Start and
// end given the wrong way round are swapped before the question is asked.
TEST_F(RecordEditTest, ACutTakesTheSpanOutAndKeepsTheReplayOnWhatFollows)
{
    struct Case
    {
        const char *start, *end;
        double now, after;
        const char *question;
    };
    const Case cases[] = {
        {"10", "20", 25.0, 15.0, "|Delete 10.00 to 20.00?"},
        {"20", "10", 15.0, 15.0, "|Delete 10.00 to 20.00?"},
        {"10", "20", 5.0, 5.0, "|Delete 10.00 to 20.00?"},
        {"10", "20", 20.0, 10.0, "|Delete 10.00 to 20.00?"},
    };
    for (const Case &c : cases) {
        // A fresh replay for each case, since the deleted spans pile up and exactly one is
        // expected.
        replay = FakeReplay();
        replay.now = c.now;
        replay.mode = AVREPLAY_PLAY;
        answers.questions.clear();
        EXPECT_EQ(1, Press(IDC_AVCUT, c.start, c.end));
        EXPECT_EQ((std::vector<std::string>{c.question}), answers.questions);
        ASSERT_EQ(1u, replay.deleted.size());
        EXPECT_EQ(10.0, replay.deleted[0].first);
        EXPECT_EQ(20.0, replay.deleted[0].second);
        EXPECT_EQ(c.after, replay.now) << "at " << c.now;
        EXPECT_EQ(AVREPLAY_PLAY, replay.mode) << "the mode stays";
    }
}

// After a trim, time counts from the start of the kept span and is held within it: with 10 to 20
// kept, 15 becomes 5, 25 stops at the end, 10, and 5 stops at 0. The fields are given in reverse
// here, so the swap is covered too.
TEST_F(RecordEditTest, KeepingASpanMovesTheReplayIntoWhatIsLeft)
{
    struct Case
    {
        double now, after;
    };
    const Case cases[] = {{25.0, 10.0}, {5.0, 0.0}, {15.0, 5.0}, {10.0, 0.0}, {20.0, 10.0}};
    for (const Case &c : cases) {
        replay = FakeReplay();
        replay.now = c.now;
        answers.questions.clear();
        EXPECT_EQ(1, Press(IDC_AVTRIM, "20", "10"));
        EXPECT_EQ((std::vector<std::string>{"|Delete beginning to 10.00 and 20.00 to end?"}), answers.questions);
        ASSERT_EQ(2u, replay.deleted.size());
        // The order matters: deleting the beginning first would move the later records forward,
        // and 20 would no longer mark the same place.
        EXPECT_EQ(20.0, replay.deleted[0].first) << "the end goes first";
        EXPECT_EQ(1e32, replay.deleted[0].second);
        EXPECT_EQ(0.0, replay.deleted[1].first);
        EXPECT_EQ(10.0, replay.deleted[1].second);
        EXPECT_EQ(c.after, replay.now) << "at " << c.now;
    }
}

// A refused question and an unreadable field both leave the replay untouched, yet the press still
// counts as handled and returns 1.
TEST_F(RecordEditTest, NoOrNoNumberChangesNothing)
{
    answers.yes = 0;
    replay.now = 25.0;
    EXPECT_EQ(1, Press(IDC_AVCUT, "10", "20"));
    EXPECT_EQ(1, Press(IDC_AVTRIM, "10", "20"));
    answers.yes = 1;
    EXPECT_EQ(1, Press(IDC_AVCUT, "ten", "20"));
    // An empty field is no number either, so the replay is not sent to 0.
    EXPECT_EQ(1, Press(IDC_AVGOSTART, "", "20"));
    EXPECT_TRUE(replay.deleted.empty());
    EXPECT_EQ(25.0, replay.now);
    EXPECT_EQ(2u, answers.questions.size()) << "a span that is no number asks nothing";
}

TEST_F(RecordEditTest, ButtonsWindTheReplayAndTakeItsTime)
{
    struct Case
    {
        int id, mode;
        double now;
    };
    // The play and wind buttons set a mode and leave the time at 30. The four that jump, to either
    // end or to a typed time, also pause the replay so that it stays where it was put.
    const Case cases[] = {
        {IDC_AVREPLAYPLAY, AVREPLAY_PLAY, 30.0},
        {IDC_AVREPLAYPAUSE, AVREPLAY_PAUSE, 30.0},
        {IDC_AVREPLAYFASTFORWARD, AVREPLAY_FAST_FORWARD, 30.0},
        {IDC_AVREPLAYVERYFASTFORWARD, AVREPLAY_VERY_FAST_FORWARD, 30.0},
        {IDC_AVREPLAYFASTREWIND, AVREPLAY_FAST_REWIND, 30.0},
        {IDC_AVREPLAYVERYFASTREWIND, AVREPLAY_VERY_FAST_REWIND, 30.0},
        {IDC_AVREPLAYBEGINNING, AVREPLAY_PAUSE, 0.0},
        {IDC_AVREPLAYEND, AVREPLAY_PAUSE, 60.0},
        {IDC_AVGOSTART, AVREPLAY_PAUSE, 12.5},
        {IDC_AVGOEND, AVREPLAY_PAUSE, 40.0},
    };
    for (const Case &c : cases) {
        replay = FakeReplay();
        replay.now = 30.0;
        EXPECT_EQ(1, Press(c.id, "12.5", "40"));
        EXPECT_EQ(c.mode, replay.mode) << c.id;
        EXPECT_EQ(c.now, replay.now) << c.id;
    }
    // The take buttons copy the replay's time into their own field, replacing the old text, and
    // leave the other field as it was.
    replay.now = 33.25;
    EXPECT_EQ(1, Press(IDC_AVTAKESTART, "0.0", "0.0"));
    EXPECT_STREQ("33.25", startText.GetArray());
    EXPECT_STREQ("0.0", endText.GetArray());
    EXPECT_EQ(1, Press(IDC_AVTAKEEND, "1", "0.0"));
    EXPECT_STREQ("33.25", endText.GetArray());
    // An id that is none of these buttons returns 0, which leaves it to the caller.
    EXPECT_EQ(0, Press(1, "1", "2"));
}

TEST(AvPlaceRecordEditWindow, ItsBottomStandsAboveTheOwnersUnlessThatLiftsIt)
{
    // The arguments are the owner's top, the window's height and the owner's bottom, with a gap of
    // 8 kept below the window.
    EXPECT_EQ(592 - 8 - 100, AvPlaceRecordEditWindow(0, 100, 592));
    // Here 600 - 8 - 400 gives 192, above the owner's top at 300, so the top wins.
    EXPECT_EQ(300, AvPlaceRecordEditWindow(300, 400, 600)) << "never above its own top";
}

}  // namespace
