/*
 * Checks how numbers are laid out as bytes, low byte first, and how they are read back. The encode
 * and decode calls work at a fixed address, while the pack and unpack calls take the address of a
 * cursor and move it past what they handled. Readers also take the end of the data and return KWOK
 * or KWERR. Two small templates run either kind of reader over a whole buffer, and a chained
 * message reader tries every truncation.
 */
#include "core/avpack.h"

#include <stdint.h>
#include <string.h>

#include <vector>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<unsigned char>;

// Reads the whole of b with a cursor reader; the cursor must end at its end.
template <class T>
long long Unpacked(KWRESULT (*read)(T &, const unsigned char **, const unsigned char *),
                   const Bytes &b)
{
    T value{};
    const unsigned char *p = b.data();
    EXPECT_EQ(KWOK, read(value, &p, b.data() + b.size()));
    EXPECT_EQ(b.data() + b.size(), p);
    // long long holds both -2 and 4294967294, so a signed and an unsigned reading of the same four
    // bytes stay distinct when compared.
    return (long long)value;
}

template <class T>
long long Decoded(KWRESULT (*read)(T &, const unsigned char *, const unsigned char *),
                  const Bytes &b)
{
    T value{};
    EXPECT_EQ(KWOK, read(value, b.data(), b.data() + b.size()));
    return (long long)value;
}

TEST(AvPack, WireLayout)
{
    unsigned char b[4];
    // The arrays compare as addresses here: AvEncodeInt returns the buffer it wrote to, whereas
    // AvEncodeShort below returns the value.
    EXPECT_EQ(b, AvEncodeInt(b, -2));
    EXPECT_EQ((Bytes{0xFE, 0xFF, 0xFF, 0xFF}), Bytes(b, b + 4));
    EXPECT_EQ(-2, Decoded(AvDecodeInt, Bytes(b, b + 4)));
    EXPECT_EQ(4294967294LL, Decoded(AvDecodeUnsignedInt, Bytes(b, b + 4)));

    AvEncodeFloat(b, 1.0f);
    EXPECT_EQ((Bytes{0x00, 0x00, 0x80, 0x3F}), Bytes(b, b + 4));
    EXPECT_EQ(0x1234, AvEncodeShort(b, 0x1234));
    EXPECT_EQ((Bytes{0x34, 0x12}), Bytes(b, b + 2));

    unsigned char packet[16];
    // Each writer moves w by its own size, 2 + 4 + 2 + 1 + 1, so the bytes from packet to w are
    // exactly the ten expected below.
    unsigned char *w = packet;
    AvPackShort(&w, 0x1234);
    EXPECT_EQ(packet + 2, w);
    AvPackUnsignedInt(&w, 0xA1B2C3D4u);
    AvPackUnsignedShort(&w, 0x1FFFF);  // low 16 bits only
    AvPackChar(&w, -1);
    // Only the low byte is kept: 0x180 is written as 0x80.
    AvPackUnsignedChar(&w, 0x180);
    EXPECT_EQ((Bytes{0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1, 0xFF, 0xFF, 0xFF, 0x80}),
              Bytes(packet, w));
}

// The same bytes go through both kinds of reader: 0x80 is -128 when the sign is extended and 128
// when it is not.
TEST(AvPack, SignedAndUnsignedReadings)
{
    EXPECT_EQ(-1, Unpacked(AvUnpackShort, {0xFF, 0xFF}));
    EXPECT_EQ(65535, Unpacked(AvUnpackUnsignedShort, {0xFF, 0xFF}));
    EXPECT_EQ(-128, Unpacked(AvUnpackChar, {0x80}));
    EXPECT_EQ(128, Unpacked(AvUnpackUnsignedChar, {0x80}));
    EXPECT_EQ(-2, Unpacked(AvUnpackInt, {0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(4294967294LL, Unpacked(AvUnpackUnsignedInt, {0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(-1, Decoded(AvDecodeShort, {0xFF, 0xFF}));
    EXPECT_EQ(65535, Decoded(AvDecodeUnsignedShort, {0xFF, 0xFF}));
    EXPECT_EQ(-128, Decoded(AvDecodeChar, {0x80}));
}

// Floats are compared by their bits because a NaN is not equal to itself and -0.0 equals 0.0, so
// == would fail on the one and miss a lost sign on the other.
uint32_t Bits(float f)
{
    uint32_t u;
    memcpy(&u, &f, 4);
    return u;
}

TEST(AvPack, FloatsComeBackBitForBit)
{
    // Besides ordinary values these include negative zero, the smallest denormal, infinity, the
    // largest negative finite number and a NaN.
    uint32_t patterns[] = {0x3F800000u, 0x80000000u, 0x00000001u, 0x7F800000u,
                           0xFF7FFFFFu, 0x7FC00000u, 0x40490FDBu};
    for (uint32_t bits : patterns) {
        float f;
        memcpy(&f, &bits, 4);
        unsigned char buf[4];
        unsigned char *w = buf;
        AvPackFloat(&w, f);
        const unsigned char *r = buf;
        float back = 0;
        ASSERT_EQ(KWOK, AvUnpackFloat(back, &r, buf + 4));
        EXPECT_EQ(bits, Bits(back)) << std::hex << bits;
        ASSERT_EQ(KWOK, AvDecodeFloat(back, buf, buf + 4));
        EXPECT_EQ(bits, Bits(back)) << std::hex << bits;
    }
}

// Reads the message int, short, float, unsigned char, char (12 bytes) with
// the cursor readers; stops at the first failure.
bool ReadMessage(const unsigned char *data, size_t size, const unsigned char *&cursor)
{
    const unsigned char *end = data + size;
    int i;
    short s;
    float f;
    unsigned char uc;
    signed char c;
    cursor = data;
    // The && chain stops at the first reader that fails, leaving the cursor after the last field
    // that fitted. With 7 bytes the int and the short are read, the float finds one byte left, and
    // the cursor stays at 6.
    return AvUnpackInt(i, &cursor, end) == KWOK && AvUnpackShort(s, &cursor, end) == KWOK &&
           AvUnpackFloat(f, &cursor, end) == KWOK &&
           AvUnpackUnsignedChar(uc, &cursor, end) == KWOK && AvUnpackChar(c, &cursor, end) == KWOK;
}

TEST(AvPack, ReadersRefuseToRunPastTheEnd)
{
    unsigned char message[12];
    unsigned char *w = message;
    AvPackInt(&w, 7);
    AvPackShort(&w, -3);
    AvPackFloat(&w, 2.5f);
    AvPackUnsignedChar(&w, 200);
    AvPackChar(&w, -5);
    ASSERT_EQ(message + 12, w);
    // Every truncation fails, and the cursor never passes the data.
    for (size_t size = 0; size < 12; ++size) {
        // The bytes are copied to a block of exactly this size, so a read too far leaves the block
        // instead of quietly finding the rest of the message.
        std::vector<unsigned char> exact(message, message + size);
        const unsigned char *cursor = nullptr;
        EXPECT_FALSE(ReadMessage(exact.data(), size, cursor)) << size;
        EXPECT_LE(cursor, exact.data() + size) << size;
    }
    const unsigned char *cursor = nullptr;
    EXPECT_TRUE(ReadMessage(message, 12, cursor));
    EXPECT_EQ(message + 12, cursor);
}

TEST(AvPack, AFailedReadLeavesCursorAndValueClear)
{
    const unsigned char three[] = {1, 2, 3};
    const unsigned char *p = three;
    int i = 99;
    EXPECT_EQ(KWERR, AvUnpackInt(i, &p, three + 3));
    EXPECT_EQ(three, p);
    // The old 99 must not survive: a failed read sets the value to 0, so a caller that ignores the
    // result gets no stale number.
    EXPECT_EQ(0, i);
    unsigned u = 99;
    EXPECT_EQ(KWERR, AvDecodeUnsignedInt(u, three, three + 3));
    EXPECT_EQ(0u, u);
    unsigned short us = 99;
    EXPECT_EQ(KWERR, AvDecodeUnsignedShort(us, three + 2, three + 3));
    EXPECT_EQ(KWERR, AvDecodeUnsignedShort(us, three + 2, three));  // end before the data
    EXPECT_EQ(KWERR, AvDecodeUnsignedShort(us, nullptr, nullptr));
    // Two bytes for a short is an exact fit and succeeds: 2 is the low byte and 3 the high one,
    // giving 0x0302.
    EXPECT_EQ(KWOK, AvDecodeUnsignedShort(us, three + 1, three + 3));
    EXPECT_EQ(0x0302, us);
}

}  // namespace
