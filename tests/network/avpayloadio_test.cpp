// The payload kit: the writer defines every byte and packs signed fields as
// two's complement; the reader's error is sticky, so once a read runs past
// the end every later read gives 0, even where bytes remain.

#include "network/avpayloadio.h"

#include <string.h>

#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(AvPayloadKit, TheWriterClearsItsBufferAndPacksLittleEndian)
{
    unsigned char buf[16];
    memset(buf, 0xcd, sizeof buf);
    AvPayloadWriter w(buf, sizeof buf, 0x0102);
    w.S16(-2);
    w.S8(-3);
    w.U8(0x1ff);  // the low 8 bits
    w.F32(1.5);
    w.Skip(1);
    ASSERT_EQ(13, w.Length());
    const std::vector<unsigned char> want = {2, 1, 0, 0, 0xfe, 0xff, 0xfd, 0xff, 0, 0, 0xc0, 0x3f, 0, 0, 0, 0};
    EXPECT_EQ(want, std::vector<unsigned char>(buf, buf + sizeof buf));
}

TEST(AvPayloadKit, TheReaderTakesSignedFieldsAndChecksTheCommand)
{
    const unsigned char p[] = {7, 0, 0, 0, 0xfe, 0xff, 0x80, 0x41};
    AvPayloadReader r(p, sizeof p, 7);
    EXPECT_EQ(-2, r.S16());
    EXPECT_EQ(-128, r.S8());
    EXPECT_EQ(0x41u, r.U8());
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(0, r.Remaining());
    EXPECT_FALSE(AvPayloadReader(p, sizeof p, 8).Ok()) << "another command";
    EXPECT_FALSE(AvPayloadReader(p, 3, 7).Ok()) << "no whole command word";
}

TEST(AvPayloadKit, AReadPastTheEndFailsTheRecordAndEveryReadAfterIt)
{
    // Three bytes after the command: a word does not fit, a short would.
    const unsigned char p[] = {7, 0, 0, 0, 0xfe, 0xff, 0x80};
    AvPayloadReader r(p, sizeof p, 7);
    EXPECT_EQ(0u, r.U32());
    EXPECT_EQ(0, r.S16());
    EXPECT_EQ(0, r.S8());
    EXPECT_EQ(0.0f, r.F32());
    EXPECT_FALSE(r.Ok());
    // A float that is not finite fails the record too.
    const unsigned char nan[] = {7, 0, 0, 0, 0, 0, 0xc0, 0x7f, 1};
    AvPayloadReader q(nan, sizeof nan, 7);
    EXPECT_EQ(0.0f, q.F32());
    EXPECT_EQ(0u, q.U8());
    EXPECT_FALSE(q.Ok());
}

TEST(AvPayloadKit, AWordAtAnOffsetIsZeroUnlessThePayloadHoldsIt)
{
    const unsigned char p[] = {11, 0, 0, 0, 0, 0, 0, 0, 4, 3, 2, 1};
    const struct {
        int length, offset;
        unsigned word;
    } cases[] = {{12, 8, 0x01020304u}, {12, 0, 11u}, {11, 8, 0u}, {12, 9, 0u}, {12, -1, 0u}, {0, 0, 0u}};
    for (const auto &c : cases) {
        EXPECT_EQ(c.word, AvPayloadWordAt(p, c.length, c.offset)) << c.length << " " << c.offset;
    }
    EXPECT_EQ(0u, AvPayloadWordAt(nullptr, 12, 0));
}

}  // namespace
