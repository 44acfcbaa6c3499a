#include "platform/avstdsink.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/null/avnulllog.h"
#include "tests/support/testerrorsink.h"
#include "tests/support/testfolder.h"
#include "tests/support/testoutput.h"

namespace {

// Each test runs in a scratch folder (the error file lands in the current
// folder) with an empty call log.
class AvStdSink : public testing::Test
{
protected:
    AvStdSink() : folder("avstdsink"), inFolder(folder.Path())
    {
        AvNullLogClear();
    }
    ~AvStdSink() override
    {
        AvNullLogClear();
    }

    std::string ErrorFile() const
    {
        return folder.ReadText("averr.txt");
    }

    aerotest::ScratchFolder folder;
    aerotest::InFolder inFolder;
};

TEST_F(AvStdSink, EachErrorReplacesTheFileAndShowsABox)
{
    AvStderr err;
    err.Printf("Cannot Load %s\n", "a.dat");
    err.Printf("Unrecognizable Line : %s\n", "FOO");
    EXPECT_EQ("Unrecognizable Line : FOO\n", ErrorFile());
    ASSERT_EQ(2, AvNullLogCountOf("AvMessageBox"));
    EXPECT_STREQ("ERROR\nCannot Load a.dat\n", AvNullLogGet(0)->detail);
    EXPECT_STREQ("ERROR\nUnrecognizable Line : FOO\n", AvNullLogGet(1)->detail);
}

TEST_F(AvStdSink, ErrorSinkWithoutOverwriteAppends)
{
    AvStderr err;
    err.overwrite = 0;
    err.noMessageBox = 1;
    err.Printf("one\n");
    err.Printf("two");
    EXPECT_EQ("one\ntwo", ErrorFile());
    EXPECT_EQ(0, AvNullLogCount());
}

TEST_F(AvStdSink, DisabledSinksPrintNothing)
{
    AvStderr err;
    AvStdout out;
    err.outputEnabled = 0;
    out.outputEnabled = 0;
    aerotest::CaptureStdout stdoutText;
    EXPECT_EQ(0, err.Printf("lost\n"));
    EXPECT_EQ(0, out.Printf("lost\n"));
    EXPECT_EQ("", stdoutText.Take());
    EXPECT_FALSE(folder.Exists("averr.txt"));
    EXPECT_EQ(0, AvNullLogCount());
}

TEST_F(AvStdSink, MessageSinkPrintsAndShowsABoxUnlessTold)
{
    AvStdout out;
    aerotest::CaptureStdout stdoutText;
    out.Printf("Hello %d\n", 7);
    out.noMessageBox = 1;
    out.Printf("quiet");
    EXPECT_EQ("Hello 7\nquiet", stdoutText.Take());
    ASSERT_EQ(1, AvNullLogCount());
    EXPECT_STREQ("MESSAGE\nHello 7\n", AvNullLogGet(0)->detail);
    EXPECT_FALSE(folder.Exists("averr.txt"));
}

TEST_F(AvStdSink, GlobalErrorSinkIsDivertedInTests)
{
    aerotest::CaptureErrorPrints errors;
    avStderr.Printf("Load Error :%s\n", "x.srf");
    EXPECT_EQ("Load Error :x.srf\n", errors.Take());
    EXPECT_FALSE(folder.Exists("averr.txt"));
    EXPECT_EQ(0, AvNullLogCount());
}

TEST_F(AvStdSink, GlobalsAndCopiesKeepTheirFlags)
{
    EXPECT_STREQ("AvStdout", avStdout.ClassName());
    EXPECT_STREQ("AvStderr", avStderr.ClassName());
    EXPECT_EQ(0, avStdout.noMessageBox);
    EXPECT_EQ(0, avStderr.noMessageBox);
    EXPECT_EQ(1, avStderr.overwrite);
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
