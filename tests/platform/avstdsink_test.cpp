/*
 * Prints through the engine's error and message objects and through direct log calls, then looks
 * at the places where the text may land: averr.txt, the null layer's record of message boxes, and
 * the sink behind the error sink. An error ends in the file and a box and goes no further, while
 * warnings and information reach the next sink and leave the file alone. The flags overwrite,
 * noMessageBox and outputEnabled steer this for each printing object, and the global avStderr's
 * flags stand in for errors logged without one. Sink, box and global objects are shared by the
 * whole process, so the fixture swaps them in and out around each test.
 */
#include "core/avstdsink.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/kwlog.h"
#include "core/kwmessagebox.h"
#include "platform/averrorlog.h"
#include "platform/avmessagebox.h"
#include "platform/null/avnulllog.h"
#include "tests/support/testfolder.h"

namespace {

// What the error-file sink passes on: level and formatted text.
class NextSink : public KwLogSink
{
public:
    std::vector<std::pair<int, std::string>> got;
    void Write(const KwLogMessage &m) override
    {
        char buf[KWLOG_TEXT_SIZE + 256];
        KwLogFormatMessage(buf, (int)sizeof(buf), m);
        // The text is copied into a string, so an entry stays readable after the local buffer is
        // gone.
        got.emplace_back(m.level, buf);
    }
};

// Each test runs in a scratch folder (the error file lands in the current
// folder) with the engine's error sink and the null layer's recording box
// installed, an empty call log, and the global flags as the program has
// them; all of it is put back afterwards.
class AvStdSink : public testing::Test
{
protected:
    AvStdSink()
        : folder("avstdsink"), inFolder(folder.Path()), errorSink(&next),
          savedSink(KwSetLogSink(&errorSink)), savedBox(kwMessageBox.Set(AvPlatformMessageBox())),
          savedErr(avStderr), savedOut(avStdout)
    {
        AvNullLogClear();
    }
    ~AvStdSink() override
    {
        // Tests change the flags of the global objects directly, so both are put back whole.
        avStderr = savedErr;
        avStdout = savedOut;
        kwMessageBox.Set(savedBox);
        // This body runs before the members are destroyed, so the process stops pointing at
        // errorSink and next while they still exist.
        KwSetLogSink(savedSink);
        AvNullLogClear();
    }

    std::string ErrorFile() const
    {
        return folder.ReadText("averr.txt");
    }

    aerotest::ScratchFolder folder;
    aerotest::InFolder inFolder;
    // Must stay declared before errorSink, which is built with its address, and errorSink before
    // savedSink, whose initialiser installs it.
    NextSink next;
    AvErrorFileLogSink errorSink;
    KwLogSink *savedSink;
    KwMessageBox *savedBox;
    AvStderr savedErr;
    AvStdout savedOut;
};

TEST_F(AvStdSink, EachErrorReplacesTheFileAndShowsABox)
{
    // With overwrite at 1 the second print leaves only its own line in the file, yet both boxes
    // stay recorded, oldest at index 0.
    avStderr.Printf("Cannot Load %s\n", "a.dat");
    avStderr.Printf("Unrecognizable Line : %s\n", "FOO");
    EXPECT_EQ("Unrecognizable Line : FOO\n", ErrorFile());
    ASSERT_EQ(2, AvNullLogCountOf("AvMessageBox"));
    EXPECT_STREQ("ERROR\nCannot Load a.dat\n", AvNullLogGet(0)->detail);
    EXPECT_STREQ("ERROR\nUnrecognizable Line : FOO\n", AvNullLogGet(1)->detail);
    EXPECT_TRUE(next.got.empty());
}

TEST_F(AvStdSink, EveryErrorObjectAndDataErrorTakesTheSamePath)
{
    AvStderr other;
    other.Printf("from another object\n");
    EXPECT_EQ("from another object\n", ErrorFile());
    // Logged with a file name and line and no error object: the place becomes the prefix
    // "a.fld(12): " in the file and in the box alike.
    KwLogAt(KWLOG_ERROR, "a.fld", 12, "Unrecognized line\n");
    EXPECT_EQ("a.fld(12): Unrecognized line\n", ErrorFile());
    ASSERT_EQ(2, AvNullLogCountOf("AvMessageBox"));
    EXPECT_STREQ("ERROR\na.fld(12): Unrecognized line\n", AvNullLogGet(1)->detail);
}

// Each error object's own flags: one with overwrite 0 appends, one with
// its box off shows none, whatever the global object's flags are.
TEST_F(AvStdSink, AnErrorObjectsOwnFlagsDecide)
{
    avStderr.Printf("first\n");
    AvStderr appending;
    appending.overwrite = 0;
    appending.noMessageBox = 1;
    appending.Printf("second\n");
    EXPECT_EQ("first\nsecond\n", ErrorFile());
    EXPECT_EQ(1, AvNullLogCountOf("AvMessageBox")) << "the first only";
    // The global flags now say the opposite of a new object's defaults. That "third" still
    // replaces the file and raises the box count to 2 shows that the printing object decides; the
    // KwLogAt after it has no such object, so it appends and the count stays at 2.
    avStderr.overwrite = 0;
    avStderr.noMessageBox = 1;
    AvStderr replacing;
    replacing.Printf("third\n");
    EXPECT_EQ("third\n", ErrorFile());
    EXPECT_EQ(2, AvNullLogCountOf("AvMessageBox"));
    KwLogAt(KWLOG_ERROR, "a.fld", 3, "not from an error object\n");
    EXPECT_EQ("third\na.fld(3): not from an error object\n", ErrorFile()) << "the global flags";
    EXPECT_EQ(2, AvNullLogCountOf("AvMessageBox"));
}

TEST_F(AvStdSink, GlobalFlagsAppendAndHoldTheBox)
{
    avStderr.overwrite = 0;
    avStderr.noMessageBox = 1;
    avStderr.Printf("one\n");
    // No newline is added or needed: the file holds exactly the two texts end to end.
    avStderr.Printf("two");
    EXPECT_EQ("one\ntwo", ErrorFile());
    EXPECT_EQ(0, AvNullLogCount());
}

TEST_F(AvStdSink, OtherLevelsPassOnWithoutFileOrBox)
{
    KwLog(KWLOG_WARNING, "odd\n");
    KwLog(KWLOG_INFO, "progress\n");
    ASSERT_EQ(2u, next.got.size());
    EXPECT_EQ(KWLOG_WARNING, next.got[0].first);
    EXPECT_EQ("odd\n", next.got[0].second);
    EXPECT_EQ(KWLOG_INFO, next.got[1].first);
    EXPECT_FALSE(folder.Exists("averr.txt"));
    EXPECT_EQ(0, AvNullLogCount());
}

TEST_F(AvStdSink, WithoutAnInstalledBoxNothingOpens)
{
    // A null box is a valid setting, and the file is written regardless of it.
    kwMessageBox.Set(nullptr);
    avStderr.Printf("still written\n");
    EXPECT_EQ("still written\n", ErrorFile());
    EXPECT_EQ(0, AvNullLogCount());
}

TEST_F(AvStdSink, DisabledSinksPrintNothing)
{
    AvStderr err;
    AvStdout out;
    err.outputEnabled = 0;
    out.outputEnabled = 0;
    // A disabled object returns 0 and stops the text before any sink sees it, so file, box and
    // next sink all stay empty.
    EXPECT_EQ(0, err.Printf("lost\n"));
    EXPECT_EQ(0, out.Printf("lost\n"));
    EXPECT_TRUE(next.got.empty());
    EXPECT_FALSE(folder.Exists("averr.txt"));
    EXPECT_EQ(0, AvNullLogCount());
}

TEST_F(AvStdSink, MessageSinkLogsAndShowsABoxUnlessTold)
{
    AvStdout out;
    out.Printf("Hello %d\n", 7);
    // The flag holds back the box only; the second text is still logged, which gives two entries
    // but one box.
    out.noMessageBox = 1;
    out.Printf("quiet");
    ASSERT_EQ(2u, next.got.size());
    EXPECT_EQ(KWLOG_INFO, next.got[0].first);
    EXPECT_EQ("Hello 7\n", next.got[0].second);
    EXPECT_EQ("quiet", next.got[1].second);
    ASSERT_EQ(1, AvNullLogCount());
    EXPECT_STREQ("MESSAGE\nHello 7\n", AvNullLogGet(0)->detail);
    EXPECT_FALSE(folder.Exists("averr.txt"));
}

TEST_F(AvStdSink, ProgramStartUpInstallsTheSinkAndThePlatformBox)
{
    // Takes away what the fixture installed, so that only AvInstallEngineLog can account for the
    // file and the box below. The destructor still restores the settings saved at the start.
    KwSetLogSink(nullptr);
    kwMessageBox.Set(nullptr);
    AvInstallEngineLog();
    EXPECT_EQ(AvPlatformMessageBox(), &kwMessageBox.Get());
    avStderr.Printf("Cannot Write Config File.");
    EXPECT_EQ("Cannot Write Config File.", ErrorFile());
    EXPECT_EQ(1, AvNullLogCountOf("AvMessageBox"));
}

TEST_F(AvStdSink, GlobalsAndCopiesKeepTheirFlags)
{
    EXPECT_STREQ("AvStdout", avStdout.ClassName());
    EXPECT_STREQ("AvStderr", avStderr.ClassName());
    EXPECT_EQ(0, avStdout.noMessageBox);
    EXPECT_EQ(0, avStderr.noMessageBox);
    EXPECT_EQ(1, avStderr.overwrite);
    // Each flag is set away from its default, so a copy that fell back to the defaults would fail.
    AvStderr quiet;
    quiet.noMessageBox = 1;
    quiet.overwrite = 0;
    quiet.outputEnabled = 0;
    AvStderr copy(quiet);
    EXPECT_EQ(1, copy.noMessageBox);
    EXPECT_EQ(0, copy.overwrite);
    EXPECT_EQ(0, copy.outputEnabled);
}

}  // namespace
