/*
 * Runs the buffered reader and writer against temporary files, with buffers smaller and larger
 * than the data, so that refills and flushes fall in the middle of a request. The tests also pin
 * down the states between calls: what works without an open file, when the buffer size may change,
 * and where a write error surfaces. Since writes are held back, an error may appear at Close, at
 * the next Open or in the destructor instead of at Write.
 */
#include "core/kwbufferedfile.h"

#include <string>

#include <gtest/gtest.h>

#include "core/kwerror.h"
#include "core/kwfilename.h"
#include "tests/core/textfixture.h"
#include "tests/support/testalloc.h"
#include "tests/support/testoutput.h"

namespace {

// Makes n letters that cycle through the alphabet, so a lost, repeated or swapped piece shows up
// in a comparison.
std::string Pattern(size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += (char)('a' + i % 26);
    }
    return s;
}

TEST(KwBufferedFileReader, DeliversInPiecesOfAnySize)
{
    std::string bytes = Pattern(37);
    aerotest::TempFile file("kwbuffered_read.tmp", bytes);
    for (int bufferSize : {1, 4, 37, 64}) {
        for (unsigned piece : {1u, 3u, 16u, 100u}) {
            KwBufferedFileReader reader(bufferSize);
            ASSERT_EQ(KWOK, reader.Open(file.Path()));
            std::string got;
            char buf[100];
            unsigned n;
            while ((n = reader.Read(buf, piece)) > 0) {
                got.append(buf, n);
                // A short count marks the end of the file. When the length is a multiple of the
                // piece, as with pieces of 1, the loop ends on a read of 0 instead.
                if (n < piece) {
                    break;
                }
            }
            EXPECT_EQ(bytes, got) << bufferSize << " " << piece;
            EXPECT_EQ(0u, reader.Read(buf, piece));
        }
    }
}

TEST(KwBufferedFileReader, TenBytesThroughAFourByteBuffer)
{
    aerotest::TempFile file("kwbuffered_ten.tmp", "0123456789");
    KwBufferedFileReader reader(4);
    ASSERT_EQ(KWOK, reader.Open(file.Path()));
    char buf[16];
    // One call spans several refills: 4, 4 and then 2 bytes.
    EXPECT_EQ(10u, reader.Read(buf, 16));
    EXPECT_EQ(0u, reader.Read(buf, 16));
    EXPECT_EQ(KWOK, reader.Close());
    EXPECT_EQ(KWERR, reader.Close());
}

TEST(KwBufferedFileReader, CountsKiloBytesAndStates)
{
    aerotest::TempFile file("kwbuffered_kb.tmp", Pattern(5000));
    KwBufferedFileReader reader(512);
    char buf[16];
    EXPECT_EQ(0u, reader.Read(buf, 16));  // no file
    ASSERT_EQ(KWOK, reader.SetBufferSize(1024));  // nothing read yet
    ASSERT_EQ(KWOK, reader.Open(file.Path()));
    std::string all(6000, 0);
    EXPECT_EQ(5000u, reader.Read(&all[0], 6000));
    // Whole kilobytes, rounded down: 5000 / 1024 is 4.88, so 4.
    EXPECT_EQ(4u, reader.GetKiloBytesRead());
    ASSERT_EQ(KWOK, reader.Open(file.Path()));  // reopening starts over
    EXPECT_EQ(0u, reader.GetKiloBytesRead());
    EXPECT_EQ(16u, reader.Read(buf, 16));
    EXPECT_EQ(KWERR, reader.SetBufferSize(64));  // holds bytes from a refill
    reader.Close();
    EXPECT_EQ(KWOK, reader.SetBufferSize(64));

    aerotest::TempFile missing("kwbuffered_missing.tmp");
    EXPECT_EQ(KWERR, reader.Open(missing.Path()));
}

class NameRecorder : public KwErrorHandler
{
public:
    std::string names;
    void Notify(int, const char *function) override
    {
        names += function;
        names += ";";
    }
};

TEST(KwBufferedFile, AllocationFailuresAreNotified)
{
    NameRecorder recorder;
    KwRegisterErrorHandler(&recorder);
    {
        // Both objects are built while allocation fails, so they exist without a buffer. Their
        // later calls must fail cleanly, and the recorder shows which functions gave notice: the
        // two constructors and SetBufferSize, but not Read or Write.
        aerotest::FailAllocations fail;
        KwBufferedFileReader reader(16);
        KwBufferedFileWriter writer(16);
        char buf[4];
        EXPECT_EQ(0u, reader.Read(buf, 4));
        EXPECT_EQ(KWERR, writer.Write("x", 1));
        EXPECT_EQ(KWERR, writer.SetBufferSize(8));
    }
    // The recorder is a local object, so it must be unregistered before it goes out of scope.
    KwRegisterErrorHandler(nullptr);
    EXPECT_EQ("KwBufferedFileReader::KwBufferedFileReader();"
              "KwBufferedFileWriter::KwBufferedFileWriter();"
              "KwBufferedFileWriter::SetBufferSize();",
              recorder.names);
}

TEST(KwBufferedFileWriter, WritesThroughTheBuffer)
{
    aerotest::TempFile first("kwbuffered_w1.tmp");
    aerotest::TempFile second("kwbuffered_w2.tmp");
    std::string bytes = Pattern(23);
    {
        KwBufferedFileWriter writer(4);
        EXPECT_EQ(KWERR, writer.Close());
        ASSERT_EQ(KWOK, writer.Open(first.Path()));
        EXPECT_EQ(KWOK, writer.Write(bytes.data(), 10));
        // Ten bytes through a buffer of four leave 10 - 8 = 2 waiting, and a new size is refused
        // while they do.
        EXPECT_EQ(KWERR, writer.SetBufferSize(8));  // two bytes are buffered
        EXPECT_EQ(KWOK, writer.Write(bytes.data() + 10, 13));
        ASSERT_EQ(KWOK, writer.Open(second.Path()));  // finishes the first file
        EXPECT_EQ(KWOK, writer.Write("xyz", 3));
    }  // the destructor writes the rest
    EXPECT_EQ(bytes, first.Contents());
    EXPECT_EQ("xyz", second.Contents());
}

#ifndef _WIN32
// /dev/full takes the open but fails every write.
TEST(KwBufferedFileWriter, ReportsFailingWrites)
{
    KwBufferedFileWriter writer(4);
    ASSERT_EQ(KWOK, writer.Open("/dev/full"));
    // Three bytes fit in the buffer of four, so nothing reaches the device yet and the call
    // succeeds.
    EXPECT_EQ(KWOK, writer.Write("abc", 3));
    EXPECT_EQ(KWERR, writer.Close());  // the last bytes never arrived

    ASSERT_EQ(KWOK, writer.Open("/dev/full"));
    // Ten bytes overflow the buffer, so this time the write itself meets the error.
    EXPECT_EQ(KWERR, writer.Write("0123456789", 10));
    EXPECT_EQ(KWOK, writer.Close());  // nothing was left buffered

    aerotest::TempFile next("kwbuffered_next.tmp");
    ASSERT_EQ(KWOK, writer.Open("/dev/full"));
    writer.Write("ab", 2);
    EXPECT_EQ(KWERR, writer.Open(next.Path()));  // the old file failed: no new one
    EXPECT_FALSE(KwFileExists(next.Path()));
    // The failed Open leaves the writer with no file at all, neither the old one nor the new.
    EXPECT_EQ(KWERR, writer.Write("x", 1));

    aerotest::CaptureStdout out;
    {
        KwBufferedFileWriter dying(4);
        dying.Open("/dev/full");
        dying.Write("ab", 2);
    }
    // A destructor cannot return a result, so the loss is reported on standard output.
    EXPECT_NE(std::string::npos, out.Take().find("Cannot write the end of the file."));
}
#endif

}  // namespace
